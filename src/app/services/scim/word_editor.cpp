#include "services/scim/word_editor.h"

#include "core/errors.h"
#include "core/platform.h"
#include "services/documents/output_folder.h"
#include "services/platform/qt_platform.h"
#include "services/platform/word_processor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBoundaryFinder>

namespace zentrix::scim {

namespace {

const QString kScimSha = QStringLiteral("sha256");
const QString kScimWritten = QStringLiteral("scris");
const QString kScimDocx = QStringLiteral(".docx");

QString scimFolderPath(Platform &platform)
{
    return platform.documentsDir() + QLatin1Char('/') + WordEditor::kTempFolderName;
}

bool isScimControl(QChar c)
{
    const auto category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

qsizetype scimEncodedSize(QStringView text)
{
    return QFile::encodeName(text.toString()).size();
}

// The longest start of text (whole characters, a letter with its accents
// kept together) within maxChars characters and maxBytes bytes.
QString scimBounded(const QString &text, int maxChars, qsizetype maxBytes)
{
    if (text.size() <= maxChars && scimEncodedSize(text) <= maxBytes)
        return text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    qsizetype used = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        const qsizetype size = scimEncodedSize(QStringView(text).mid(end, next - end));
        if (next > maxChars || used + size > maxBytes)
            break;
        used += size;
        end = next;
    }
    return text.left(end);
}

QByteArray scimChecksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The checksum of a file's content; empty when it cannot be read.
QByteArray scimFileChecksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QJsonObject readWrittenList(const QString &folder)
{
    QFile file(folder + QLatin1Char('/') + WordEditor::kWrittenListName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool saveWrittenList(const QString &folder, const QJsonObject &list)
{
    return !writeDocument(folder, WordEditor::kWrittenListName, QJsonDocument(list).toJson(QJsonDocument::Compact))
                .isEmpty();
}

} // namespace

QString WordEditor::getTempDir(Platform &platform)
{
    const QString folder = ensurePrivateDir(scimFolderPath(platform));
    if (folder.isEmpty())
        throw ServiceError(QStringLiteral("Dosarul pentru modelele SCIM nu poate fi folosit: ")
                           + QDir::toNativeSeparators(scimFolderPath(platform)));
    return folder;
}

QString WordEditor::sanitizeName(const QString &name, int maxBytes)
{
    static const QRegularExpression reserved(QStringLiteral("[\\\\/:*?\"<>|]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString safe = name;
    safe.replace(reserved, QStringLiteral("_"));
    safe.replace(blanks, QStringLiteral("_"));
    safe.removeIf(isScimControl);
    return scimBounded(safe, kMaxModelNameLength, maxBytes);
}

QString WordEditor::tempFileName(int templateId, const QString &name, qint64 msecs)
{
    const QString suffix = QStringLiteral("_t") + QString::number(templateId) + QLatin1Char('_')
        + QString::number(msecs) + kScimDocx;
    return sanitizeName(name, int(255 - scimEncodedSize(suffix))) + suffix;
}

QString WordEditor::writeTempFile(Platform &platform, int templateId, const QString &name, const QByteArray &bytes,
                                  qint64 msecs)
{
    const QString folder = getTempDir(platform);
    const QString fileName = tempFileName(templateId, name, msecs);
    QString error;
    const QString path = writeDocument(folder, fileName, bytes, &error);
    if (path.isEmpty())
        throw ServiceError(error);
    QJsonObject written = readWrittenList(folder);
    written.insert(fileName, QJsonObject{{kScimSha, QString::fromLatin1(scimChecksum(bytes))},
                                         {kScimWritten, QDateTime::currentMSecsSinceEpoch()}});
    // Without its note the model only stays after the next clean-up.
    saveWrittenList(folder, written);
    return path;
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

QCoro::Task<bool> WordEditor::openWithDefault(Platform &platform, QString path)
{
    co_return co_await WordProcessor::openWithDefault(platform, path);
}

QCoro::Task<std::optional<QString>> WordEditor::openBest(Platform &platform, QString path)
{
    const std::optional<WordProcessor::Application> opened = co_await WordProcessor::openBest(platform, path);
    if (!opened)
        co_return std::nullopt;
    co_return WordProcessor::name(*opened);
}

QCoro::Task<int> WordEditor::cleanupOldDocxFiles(Platform &platform, QDateTime startedAt)
{
    const QString folder = scimFolderPath(platform);
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir() || folderInfo.isSymLink())
        co_return 0;
    const qint64 started = startedAt.toMSecsSinceEpoch();
    QJsonObject written = readWrittenList(folder);
    const QJsonObject before = written;
    int deleted = 0;
    // Direct entries only; folders (even one named "x.docx") stay.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!entry.isFile() || entry.isSymLink() || !entry.fileName().toLower().endsWith(kScimDocx))
            continue;
        const QJsonObject note = written.value(entry.fileName()).toObject();
        const QString sha = note.value(kScimSha).toString();
        // Unknown, written after the clean-up began, or changed since:
        // the user's file stays.
        if (sha.isEmpty() || note.value(kScimWritten).toDouble() >= double(started)
            || entry.lastModified().toMSecsSinceEpoch() >= started
            || scimFileChecksum(entry.absoluteFilePath()) != sha.toLatin1())
            continue;
        if (QFile::remove(entry.absoluteFilePath())) {
            ++deleted;
            written.remove(entry.fileName());
        }
    }
    // Notes of files that are gone.
    for (const QString &name : written.keys())
        if (!QFileInfo::exists(folder + QLatin1Char('/') + name))
            written.remove(name);
    if (written != before)
        saveWrittenList(folder, written);
    co_return deleted;
}

} // namespace zentrix::scim
