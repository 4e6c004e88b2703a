#pragma once

// Word packages for the DOCX tests: parts built by hand the way Word
// writes them, and what python3-docx reads back from a package.
#include "services/office/zip_writer.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtDebug>

namespace zentrix::testing::docx {

inline const QByteArray kMainNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A part whose root is the given element of the main namespace, holding
// inner, on one line as Word writes it.
inline QByteArray wordPart(const QByteArray &root, const QByteArray &inner)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\r\n<w:" + root + R"( xmlns:w=")" + kMainNs
           + R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" + inner + "</w:" + root
           + ">";
}

inline QByteArray documentPart(const QByteArray &body)
{
    return wordPart("document", "<w:body>" + body + "</w:body>");
}

// A run of text with optional run properties.
inline QByteArray run(const QByteArray &text, const QByteArray &properties = {})
{
    QByteArray out = R"(<w:r w:rsidR="00A1">)";
    if (!properties.isEmpty())
        out += "<w:rPr>" + properties + "</w:rPr>";
    const bool blank = text.startsWith(' ') || text.endsWith(' ');
    out += (blank ? R"(<w:t xml:space="preserve">)" : "<w:t>") + text + "</w:t></w:r>";
    return out;
}

inline QByteArray paragraph(const QByteArray &inner)
{
    return R"(<w:p w:rsidR="00B2"><w:pPr><w:spacing w:after="0"/></w:pPr>)" + inner + "</w:p>";
}

inline const QByteArray kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"
    R"(<Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/>)"
    R"(</Types>)";

inline const QByteArray kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

inline const QByteArray kDocumentRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
    R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/>)"
    R"(</Relationships>)";

// The section properties that tie header1 and footer1 to the body.
inline const QByteArray kSectionWithHeaderFooter =
    R"(<w:sectPr><w:headerReference w:type="default" r:id="rId8"/><w:footerReference w:type="default" r:id="rId9"/>)"
    R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1417" w:right="1417" w:bottom="1417" w:left="1417" w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>)";

// A template package: the body (section properties added), a header and
// a footer, plus any further entries.
inline QByteArray templatePackage(const QByteArray &body, const QByteArray &headerInner, const QByteArray &footerInner,
                                  const QList<QPair<QString, QByteArray>> &more = {})
{
    office::ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), kContentTypes);
    zip.add(QStringLiteral("_rels/.rels"), kPackageRels);
    zip.add(QStringLiteral("word/document.xml"), documentPart(body + kSectionWithHeaderFooter));
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), kDocumentRels);
    zip.add(QStringLiteral("word/header1.xml"), wordPart("hdr", headerInner));
    zip.add(QStringLiteral("word/footer1.xml"), wordPart("ftr", footerInner));
    for (const auto &[name, content] : more)
        zip.add(name, content);
    return zip.finish();
}

// What python3-docx reads from a package: the body's paragraphs (text,
// alignment, runs with bold and size), the tables' cells, the first
// section's header and footer paragraphs.
inline const char *kPythonDocxDump = R"PY(
import json, sys
import docx
d = docx.Document(sys.argv[1])
def para(p):
    return {"text": p.text,
            "align": str(p.alignment) if p.alignment is not None else None,
            "before": p.paragraph_format.space_before.pt if p.paragraph_format.space_before is not None else None,
            "runs": [{"text": r.text, "bold": r.bold,
                      "size": r.font.size.pt if r.font.size is not None else None,
                      "font": r.font.name} for r in p.runs]}
out = {"paragraphs": [para(p) for p in d.paragraphs],
       "tables": [[[c.text for c in row.cells] for row in t.rows] for t in d.tables],
       "styles": sorted(s.name for s in d.styles),
       "header": [p.text for p in d.sections[0].header.paragraphs] if d.sections else [],
       "footer": [p.text for p in d.sections[0].footer.paragraphs] if d.sections else []}
print(json.dumps(out))
)PY";

// Debian's interpreter, where python3-docx is installed. An empty object
// when the package cannot be read (the error is printed).
inline QJsonObject pythonDocxDump(const QByteArray &package)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.docx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(package) != package.size())
        return {};
    file.close();
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kPythonDocxDump), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace zentrix::testing::docx
