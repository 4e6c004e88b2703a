#pragma once

#include "core/errors.h"
#include "services/office/zip_archive.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::office {

// A Word document the kit refuses: not a DOCX package, damaged, too large,
// encrypted, or with a part that is not UTF-8 or not well-formed XML.
// text() is the Romanian reason.
class DocxError : public ZentrixError {
public:
    explicit DocxError(QString reason);
    QString text() const override;

private:
    QString m_reason;
};

// What a DOCX package may hold. Past any of these it is refused. Sizes
// are uncompressed and counted as the bytes come, whatever the archive
// declares.
struct DocxLimits {
    qint64 maxFileBytes = 64LL * 1024 * 1024;
    int maxEntries = 10000;
    qint64 maxPartBytes = 64LL * 1024 * 1024;
    qint64 maxTotalBytes = 256LL * 1024 * 1024;
};

// A DOCX package held in memory, opened through the kit's ZipArchive
// under DocxLimits. Every entry read is counted against the total.
class DocxPackage {
public:
    // Throws DocxError when the bytes are not a ZIP archive or pass the
    // limits.
    explicit DocxPackage(const QByteArray &bytes, DocxLimits limits = {});

    const QList<ZipArchive::Entry> &entries() const { return m_zip.entries(); }
    // Whether the entry is a folder ("word/").
    static bool isDirectory(const ZipArchive::Entry &entry);

    // The entry's bytes. Throws DocxError.
    QByteArray read(const ZipArchive::Entry &entry);
    // The first entry named exactly so; throws DocxError when there is none.
    QByteArray readPart(const QString &name);

    // The paragraphs of a WordprocessingML part in document order (tables'
    // paragraphs included, cell by cell), each as its text: the texts of
    // its runs joined, a tab as "\t", a line break as "\n". Deleted text
    // and field instructions are left out. Throws DocxError.
    static QStringList paragraphTexts(const QByteArray &partXml);

private:
    DocxLimits m_limits;
    ZipArchive m_zip;
    qint64 m_bytesRead = 0;
};

// Throws DocxError naming the part when its bytes are not valid UTF-8.
void checkDocxUtf8(const QByteArray &bytes, const QString &partName);

} // namespace zentrix::office
