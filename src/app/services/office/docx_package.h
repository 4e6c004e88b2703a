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
    explicit DocxError(QString reason, bool tooLarge = false);
    QString text() const override;
    // Refused for passing DocxLimits (the package may be sound).
    bool tooLarge() const { return m_tooLarge; }

private:
    QString m_reason;
    bool m_tooLarge;
};

// What a DOCX package may hold: far more than a real template or document
// (a contract's body is tens of KiB of XML; its pictures a few hundred KiB
// each). Past any of these it is refused. Sizes are uncompressed: the
// sizes the archive declares are checked when it is opened, so a package
// that says it is too large is refused before anything is unpacked, and
// the bytes are counted again as they come, whatever it declared.
struct DocxLimits {
    qint64 maxFileBytes = 32LL * 1024 * 1024;
    int maxEntries = 1000;
    // An XML part (".xml", ".rels"): what the kit reads and searches.
    qint64 maxPartBytes = 8LL * 1024 * 1024;
    // Any other entry (a picture, an embedded object), copied as it is.
    qint64 maxMediaBytes = 16LL * 1024 * 1024;
    qint64 maxTotalBytes = 48LL * 1024 * 1024;
};

// A DOCX package held in memory, opened through the kit's ZipArchive
// under DocxLimits. Every entry read is counted against the total.
class DocxPackage {
public:
    // Throws DocxError when the bytes are not a ZIP archive or pass the
    // limits, the sizes its entries declare included.
    explicit DocxPackage(const QByteArray &bytes, DocxLimits limits = {});

    const QList<ZipArchive::Entry> &entries() const { return m_zip.entries(); }
    // Whether the entry is a folder ("word/").
    static bool isDirectory(const ZipArchive::Entry &entry);

    // The entry's bytes. Throws DocxError.
    QByteArray read(const ZipArchive::Entry &entry);
    // Whether the entry is an XML part (".xml", ".rels"), held to
    // maxPartBytes; any other entry is held to maxMediaBytes.
    static bool isXmlPart(const ZipArchive::Entry &entry);
    // The sizes the archive declares, added up.
    qint64 declaredBytes() const { return m_declared; }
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
    qint64 m_declared = 0;
};

// Counts a document written from a package (a filled template) against
// DocxLimits as its parts are made, so one that filling took past them is
// refused before it is kept or sent anywhere: "Documentul Word completat
// depășește limitele acceptate (o parte depășește 8 MiB)." (tooLarge).
class DocxWrittenSize {
public:
    explicit DocxWrittenSize(DocxLimits limits) : m_limits(limits) {}
    // A part as written: its own cap (maxPartBytes for an XML part,
    // maxMediaBytes otherwise), and the parts together maxTotalBytes.
    // Throws DocxError.
    void addPart(const ZipArchive::Entry &entry, qint64 bytes);
    // The whole file, maxFileBytes. Throws DocxError.
    void checkFile(qint64 bytes) const;

private:
    DocxLimits m_limits;
    qint64 m_total = 0;
};

// Whether bytes are a Word document's package: a ZIP archive (its local
// file signature first) holding "[Content_Types].xml" and
// "word/document.xml". An HTML page or a damaged archive is not.
bool isDocxPackage(const QByteArray &bytes);

// Throws DocxError naming the part when its bytes are not valid UTF-8.
void checkDocxUtf8(const QByteArray &bytes, const QString &partName);
// Throws DocxError naming the XML part when its XML declaration is not in
// its own form at the very start (XmlScanner's rule: version, then
// encoding, then standalone; "xml" in small letters), or when it declares
// an encoding other than UTF-8 (UTF-16 only for a part that begins with a
// UTF-16 byte-order mark). A part without a declaration passes.
void checkDocxDeclaration(const QByteArray &bytes, const QString &partName);

} // namespace zentrix::office
