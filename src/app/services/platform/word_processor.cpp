#include "services/platform/word_processor.h"

#include "core/errors.h"
#include "core/platform.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace zentrix {

namespace {

QString wordProcessorAbsolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

QString wordProcessorLibreProgram(Platform &platform)
{
    QString program = platform.findExecutable(QStringLiteral("libreoffice"));
    if (program.isEmpty())
        program = platform.findExecutable(QStringLiteral("soffice"));
    return program;
}

// "open -a <application> <path>", waited for.
QCoro::Task<bool> wordProcessorOpenMac(Platform &platform, QString application, QString path)
{
    const QString program = QStringLiteral("open");
    const QStringList arguments{QStringLiteral("-a"), application, wordProcessorAbsolute(path)};
    const ProcessResult result = co_await platform.runProcess(program, arguments);
    if (!result.started)
        throw ServiceError(QStringLiteral("Aplicația %1 nu a putut fi pornită.").arg(application));
    co_return result.exitCode == 0;
}

} // namespace

QString WordProcessor::name(Application application)
{
    switch (application) {
    case Application::Word:
        return kWord;
    case Application::LibreOffice:
        return kLibreOffice;
    case Application::DefaultApp:
        break;
    }
    return kDefaultApp;
}

bool WordProcessor::wordInstalled(Platform &platform)
{
    return platform.isMacOS() && platform.hasMacApplication(kWord);
}

bool WordProcessor::libreOfficeInstalled(Platform &platform)
{
    if (platform.isMacOS())
        return platform.hasMacApplication(kLibreOffice);
    return !wordProcessorLibreProgram(platform).isEmpty();
}

QCoro::Task<bool> WordProcessor::openInWord(Platform &platform, QString path)
{
    if (!wordInstalled(platform))
        co_return false;
    const QString application = kWord;
    co_return co_await wordProcessorOpenMac(platform, application, path);
}

QCoro::Task<bool> WordProcessor::openInLibreOffice(Platform &platform, QString path)
{
    if (platform.isMacOS()) {
        if (!platform.hasMacApplication(kLibreOffice))
            co_return false;
        const QString application = kLibreOffice;
        co_return co_await wordProcessorOpenMac(platform, application, path);
    }
    const QString program = wordProcessorLibreProgram(platform);
    if (program.isEmpty())
        co_return false;
    co_return platform.startDetached(program, QStringList{wordProcessorAbsolute(path)});
}

QCoro::Task<bool> WordProcessor::openWithDefault(Platform &platform, QString path)
{
    const OpenResult opened = co_await platform.openFile(path);
    co_return opened.ok;
}

QCoro::Task<bool> WordProcessor::openWith(Platform &platform, Application application, QString path)
{
    switch (application) {
    case Application::Word:
        co_return co_await openInWord(platform, path);
    case Application::LibreOffice:
        co_return co_await openInLibreOffice(platform, path);
    case Application::DefaultApp:
        break;
    }
    co_return co_await openWithDefault(platform, path);
}

QCoro::Task<std::optional<WordProcessor::Application>> WordProcessor::openBest(Platform &platform, QString path)
{
    if (wordInstalled(platform)) {
        const bool opened = co_await openInWord(platform, path);
        if (opened)
            co_return Application::Word;
    }
    if (libreOfficeInstalled(platform)) {
        const bool opened = co_await openInLibreOffice(platform, path);
        if (opened)
            co_return Application::LibreOffice;
    }
    const bool opened = co_await openWithDefault(platform, path);
    if (opened)
        co_return Application::DefaultApp;
    co_return std::nullopt;
}

QCoro::Task<bool> WordProcessor::openAppStoreForWord(Platform &platform)
{
    const QUrl address(kWordAppStoreUrl);
    const OpenResult opened = co_await platform.openUrl(address);
    co_return opened.ok;
}

} // namespace zentrix
