#include "pdf_probe.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace zentrix::testing {

namespace {

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

QString written(QTemporaryDir &dir, const QByteArray &pdf)
{
    const QString path = dir.filePath(QStringLiteral("probe.pdf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pdf);
    return path;
}

} // namespace

QStringList pdfPageTexts(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QByteArray out = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), written(dir, pdf),
                                QStringLiteral("-")});
    QStringList pages = QString::fromUtf8(out).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList pdfPageLines(const QByteArray &pdf)
{
    QStringList pages = pdfPageTexts(pdf);
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (QString &page : pages)
        page = page.replace(space, QStringLiteral(" ")).trimmed();
    return pages;
}

QString pdfInfo(const QByteArray &pdf, bool meta)
{
    QTemporaryDir dir;
    QStringList arguments;
    if (meta)
        arguments << QStringLiteral("-meta");
    arguments << written(dir, pdf);
    return QString::fromUtf8(run(QStringLiteral("pdfinfo"), arguments));
}

QImage renderPdfPage(const QByteArray &pdf, int page, int dpi, const QString &name)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), written(dir, pdf),
                                     prefix});
    QImage image(prefix + QStringLiteral(".png"));
    const QString shots = qEnvironmentVariable("ZENTRIX_SCREENSHOT_DIR");
    if (!shots.isEmpty() && !name.isEmpty() && !image.isNull()) {
        QDir().mkpath(shots);
        image.save(shots + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(page)
                   + QStringLiteral(".png"));
    }
    return image;
}

QList<PdfWord> pdfPageWords(const QByteArray &pdf, int page)
{
    QTemporaryDir dir;
    const QByteArray out = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                                QString::number(page), QStringLiteral("-l"), QString::number(page), written(dir, pdf),
                                QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(QString::fromUtf8(out)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

} // namespace zentrix::testing
