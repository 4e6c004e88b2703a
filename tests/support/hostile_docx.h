#pragma once

// Word templates a hostile server could hand out, built in memory for the
// tests of the office kit and of the screens that read templates.

#include "services/office/zip_writer.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace zentrix::testing {

inline const QByteArray kHostileWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

inline QByteArray hostileWordPart(const QByteArray &root, const QByteArray &body)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "<w:" + root + R"( xmlns:w=")"
           + kHostileWordNs + R"(">)" + body + "</w:" + root + ">";
}

// A package of word/document.xml and `headers` headers, each part about
// partBytes long: paragraphs of one run each holding "{{nume}} text".
// Small compressed (the parts repeat), and as large unpacked as asked.
inline QByteArray heavyTemplate(int headers, qint64 partBytes)
{
    const QByteArray paragraph = "<w:p><w:r><w:t xml:space=\"preserve\">{{nume}} text</w:t></w:r></w:p>";
    const QByteArray paragraphs = paragraph.repeated(qsizetype(std::max<qint64>(1, (partBytes - 200) / paragraph.size())));
    office::ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"),
            R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)");
    zip.add(QStringLiteral("word/document.xml"), hostileWordPart("document", "<w:body>" + paragraphs + "</w:body>"));
    for (int i = 1; i <= headers; ++i)
        zip.add(QStringLiteral("word/header%1.xml").arg(i), hostileWordPart("hdr", paragraphs));
    return zip.finish();
}

// Four parts of 63 MiB each in well under a MiB: far past the kit's
// limits, which refuse it from what the archive declares, before anything
// is unpacked.
inline QByteArray oversizedTemplate()
{
    const QByteArray part = hostileWordPart(
        "document", "<w:body><w:p><w:r><w:t>{{nume}}" + QByteArray(qsizetype(63) * 1024 * 1024, 'x')
                        + "</w:t></w:r></w:p></w:body>");
    office::ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"),
            R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)");
    zip.add(QStringLiteral("word/document.xml"), part);
    for (int i = 1; i <= 3; ++i)
        zip.add(QStringLiteral("word/header%1.xml").arg(i), part);
    return zip.finish();
}

} // namespace zentrix::testing
