#include "services/contracte/contract_files.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/platform.h"
#include "core/safe_file_name.h"
#include "services/documents/copy_lock.h"
#include "services/documents/output_folder.h"
#include "services/platform/qt_platform.h"
#include "services/platform/word_processor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QObject>
#include <QSet>

#include <algorithm>

namespace zentrix::contracte {

namespace {

// The open dialog's table: extension -> what the filter offers.
const QStringList &contractFilesTableOrder()
{
    static const QStringList order{QStringLiteral("pdf"), QStringLiteral("doc"),  QStringLiteral("docx"),
                                   QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("txt"),
                                   QStringLiteral("rtf"), QStringLiteral("odt")};
    return order;
}

QString contractFilesSuffix(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

} // namespace

const QStringList &documentExtensions()
{
    static const QStringList extensions{QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("odt"),
                                        QStringLiteral("rtf"),  QStringLiteral("pdf"), QStringLiteral("xlsx"),
                                        QStringLiteral("xls"),  QStringLiteral("txt")};
    return extensions;
}

bool isDocumentExtension(const QString &extension)
{
    return documentExtensions().contains(extension.toLower());
}

QString documentExtension(const QString &fileName)
{
    const QString suffix = contractFilesSuffix(fileName);
    return isDocumentExtension(suffix) ? suffix : QStringLiteral("docx");
}

// FilePickerHelper ---------------------------------------------------------

QString FilePickerHelper::typeFilter(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions) {
        const QString lower = extension.toLower();
        if (!contractFilesTableOrder().contains(lower))
            continue;
        const QString lowerPattern = QStringLiteral("*.") + lower;
        if (patterns.contains(lowerPattern))
            continue;
        // Both cases: file systems that tell them apart show "ACT.PDF" too.
        patterns << lowerPattern << QStringLiteral("*.") + lower.toUpper();
    }
    if (patterns.isEmpty())
        return {};
    return QStringLiteral("Documente (%1)").arg(patterns.join(QLatin1Char(' ')));
}

std::optional<PickedFile> FilePickerHelper::pickDocument(Platform &platform, QWidget *parent,
                                                         const QStringList &extensions, const QString &prompt)
{
    const QString path = platform.openFileDialog(parent, prompt, platform.documentsDir(), typeFilter(extensions)).trimmed();
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw ServiceError(QStringLiteral("Fișierul ales nu poate fi citit."));
    PickedFile picked;
    picked.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    picked.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ServiceError(QStringLiteral("Fișierul ales nu poate fi citit."));
    return picked;
}

std::optional<QString> FilePickerHelper::saveAs(Platform &platform, QWidget *parent, const QString &defaultName,
                                                const QString &prompt)
{
    const QString name = safeBaseName(defaultName, QStringLiteral("document"));
    const QString filter = typeFilter({contractFilesSuffix(name)});
    const QString path = platform.saveFileDialog(parent, prompt, platform.documentsDir() + QLatin1Char('/') + name, filter)
                             .trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// PlatformPaths ------------------------------------------------------------

QString PlatformPaths::homeDir(Platform &platform)
{
    return platform.homeDir();
}

QString PlatformPaths::desktopDir(Platform &platform)
{
    return platform.desktopDir();
}

QString PlatformPaths::documentsDir(Platform &platform)
{
    return platform.documentsDir();
}

QString PlatformPaths::desktopFile(Platform &platform, const QString &fileName)
{
    return desktopDir(platform) + QLatin1Char('/') + safeBaseName(fileName, QStringLiteral("document"));
}

QString PlatformPaths::ensureDesktop(Platform &platform)
{
    const QString folder = desktopDir(platform);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

QString PlatformPaths::saveToDesktop(Platform &platform, const QString &fileName, const QByteArray &bytes)
{
    const QString folder = ensureDesktop(platform);
    if (folder.isEmpty())
        throw ServiceError(QStringLiteral("Folderul Desktop nu a putut fi creat."));
    QString error;
    const QString path = writeDocument(folder, safeBaseName(fileName, QStringLiteral("document")), bytes, &error);
    if (path.isEmpty())
        throw ServiceError(error);
    return path;
}

QCoro::Task<bool> PlatformPaths::openWithDefault(Platform &platform, QString path)
{
    const QFileInfo info(path);
    if (!isDocumentExtension(info.suffix()) || !info.isFile())
        co_return false;
    const QString absolute = info.absoluteFilePath();
    const OpenResult opened = co_await platform.openFile(absolute);
    co_return opened.ok;
}

// WordEditor ---------------------------------------------------------------

QString WordEditor::editFolder(Platform &platform)
{
    const QString documents = platform.documentsDir();
    if (documents.isEmpty())
        return {};
    return ensurePrivateDir(documents + QLatin1Char('/') + kEditFolderName);
}

int WordEditor::purgeEditFolder(Platform &platform)
{
    const QString documents = platform.documentsDir();
    if (documents.isEmpty())
        return 0;
    const QString folder = documents + QLatin1Char('/') + kEditFolderName;
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return 0;
    const QDir dir(folder);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    int removed = 0;
    // The copies first: one whose lock is held stays, in use.
    QSet<QString> kept;
    for (const QFileInfo &copy : dir.entryInfoList({kCopyPrefix + QLatin1Char('*')}, files)) {
        if (copy.fileName().endsWith(kCopyLockSuffix))
            continue;
        if (removeCopyUnlessInUse(copy.absoluteFilePath()))
            ++removed;
        else
            kept.insert(copy.fileName());
    }
    // Then the lock files of copies no longer there: ours (when no one
    // holds it), and the word processors' (Word's "~$" in place of a long
    // name's first two characters, LibreOffice's ".~lock.<name>#").
    const auto keptCopy = [&kept](const QString &lockName) {
        if (lockName.startsWith(QLatin1String(".~lock.")) && lockName.endsWith(QLatin1Char('#'))) {
            return kept.contains(lockName.mid(7, lockName.size() - 8));
        }
        const QString rest = lockName.mid(2);
        return std::any_of(kept.cbegin(), kept.cend(),
                           [&rest](const QString &copy) { return copy == rest || copy.mid(2) == rest; });
    };
    for (const QFileInfo &file : dir.entryInfoList({kCopyPrefix + QLatin1Char('*') + kCopyLockSuffix}, files)) {
        if (!kept.contains(file.fileName().chopped(kCopyLockSuffix.size())))
            removeEndedCopyLock(file.absoluteFilePath());
    }
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("~$*"), QStringLiteral(".~lock.*#")}, files))
        if (!keptCopy(file.fileName()))
            QFile::remove(file.absoluteFilePath());
    return removed;
}

QString WordEditor::tempFilePath(Platform &platform, qint64 id, const QString &fileName)
{
    const QString folder = editFolder(platform);
    if (folder.isEmpty())
        throw ServiceError(QStringLiteral("Folderul pentru editare nu a putut fi creat."));
    return folder + QLatin1Char('/') + kCopyPrefix + QString::number(id) + QLatin1Char('_')
           + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('.') + documentExtension(fileName);
}

std::unique_ptr<QLockFile> WordEditor::lockCopy(const QString &copyPath)
{
    std::unique_ptr<QLockFile> lock = takeCopyLock(copyPath);
    if (!lock)
        throw ServiceError(QStringLiteral("Copia pentru editare nu a putut fi pregătită."));
    return lock;
}

QString WordEditor::writeLockedTempFile(Platform &platform, qint64 id, const QString &fileName, const QByteArray &bytes,
                                        QObject *holder)
{
    const QFileInfo target(tempFilePath(platform, id, fileName));
    // The lock first, so no purge takes the copy between its writing and
    // its locking; a copy that is not written lets it go at once.
    std::unique_ptr<QLockFile> lock = lockCopy(target.absoluteFilePath());
    QString error;
    const QString path = writeDocument(target.absolutePath(), target.fileName(), bytes, &error);
    if (path.isEmpty())
        throw ServiceError(error);
    holdCopyLock(std::move(lock), holder);
    return path;
}

QString WordEditor::writeTempFile(Platform &platform, qint64 id, const QString &fileName, const QByteArray &bytes)
{
    const QFileInfo target(tempFilePath(platform, id, fileName));
    QString error;
    const QString path = writeDocument(target.absolutePath(), target.fileName(), bytes, &error);
    if (path.isEmpty())
        throw ServiceError(error);
    return path;
}

qint64 WordEditor::lastModified(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? modified.toMSecsSinceEpoch() : 0;
}

std::optional<QByteArray> WordEditor::readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void WordEditor::cleanup(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

bool WordEditor::wordInstalled(Platform &platform)
{
    return WordProcessor::wordInstalled(platform);
}

bool WordEditor::libreOfficeInstalled(Platform &platform)
{
    return WordProcessor::libreOfficeInstalled(platform);
}

QCoro::Task<bool> WordEditor::openInWord(Platform &platform, QString path)
{
    co_return co_await WordProcessor::openInWord(platform, path);
}

QCoro::Task<bool> WordEditor::openInLibreOffice(Platform &platform, QString path)
{
    co_return co_await WordProcessor::openInLibreOffice(platform, path);
}

void WordEditor::openAppStoreForWord(Platform &platform)
{
    startTaskIgnoringResult(WordProcessor::openAppStoreForWord(platform));
}

// EditCopy -----------------------------------------------------------------

EditCopy::EditCopy(Platform &platform, qint64 id, const QString &fileName, const QByteArray &bytes)
{
    const QFileInfo target(WordEditor::tempFilePath(platform, id, fileName));
    // The lock first, so no purge takes the copy between its writing and
    // its locking.
    m_lock = WordEditor::lockCopy(target.absoluteFilePath());
    QString error;
    m_path = writeDocument(target.absolutePath(), target.fileName(), bytes, &error);
    if (m_path.isEmpty())
        throw ServiceError(error); // the lock goes with the object
    m_modified = WordEditor::lastModified(m_path);
}

EditCopy::~EditCopy()
{
    // The copy goes before its lock, so a purge never meets it unlocked.
    WordEditor::cleanup(m_path);
}

bool EditCopy::changed() const
{
    return WordEditor::lastModified(m_path) != m_modified;
}

std::optional<QByteArray> EditCopy::readBack() const
{
    return WordEditor::readBytes(m_path);
}

} // namespace zentrix::contracte
