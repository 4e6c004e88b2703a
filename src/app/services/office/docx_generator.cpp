#include "services/office/docx_generator.h"

#include "services/office/docx_package.h"
#include "services/office/zip_writer.h"

#include <QJsonObject>
#include <QVariantMap>

namespace zentrix::office {

namespace {

const QLatin1StringView kDocxDeclaration(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                         "\n");

const QLatin1StringView kDocxContentTypes(
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(</Types>)");

const QLatin1StringView kDocxPackageRels(
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)");

const QLatin1StringView kDocxDocumentRels(
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)");

#define ZENTRIX_DOCX_ARIAL R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>)"

// Normal gives the defaults (Arial 11 pt, 6 pt after, 1.15 lines); the
// body repeats its own formatting on every paragraph and run.
const QLatin1StringView kDocxStyles(
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)"
    R"(<w:rPr>)" ZENTRIX_DOCX_ARIAL R"(<w:sz w:val="22"/></w:rPr>)"
    R"(<w:pPr><w:spacing w:after="120" w:line="276" w:lineRule="auto"/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/>)"
    R"(<w:pPr><w:jc w:val="center"/><w:spacing w:before="240" w:after="120"/></w:pPr>)"
    R"(<w:rPr>)" ZENTRIX_DOCX_ARIAL R"(<w:b/><w:sz w:val="32"/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/>)"
    R"(<w:pPr><w:spacing w:before="200" w:after="80"/></w:pPr>)"
    R"(<w:rPr>)" ZENTRIX_DOCX_ARIAL R"(<w:b/><w:sz w:val="24"/></w:rPr></w:style>)"
    R"(</w:styles>)");

const QLatin1StringView kDocxTableStart(
    R"(<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>)"
    R"(<w:top w:val="none" w:sz="0" w:space="0" w:color="auto"/>)"
    R"(<w:left w:val="none" w:sz="0" w:space="0" w:color="auto"/>)"
    R"(<w:bottom w:val="none" w:sz="0" w:space="0" w:color="auto"/>)"
    R"(<w:right w:val="none" w:sz="0" w:space="0" w:color="auto"/>)"
    R"(<w:insideH w:val="none" w:sz="0" w:space="0" w:color="auto"/>)"
    R"(<w:insideV w:val="none" w:sz="0" w:space="0" w:color="auto"/>)"
    R"(</w:tblBorders></w:tblPr>)"
    // The grid the format requires (readers refuse a table without it):
    // two equal columns of an A4 page's text width; the cells' percentages
    // decide.
    R"(<w:tblGrid><w:gridCol w:w="4513"/><w:gridCol w:w="4513"/></w:tblGrid><w:tr>)");

const QLatin1StringView kDocxCellStart(R"(<w:tc><w:tcPr><w:tcW w:w="2500" w:type="pct"/></w:tcPr>)");

const QLatin1StringView kDocxSignatureLine("_________________________");

QString docxRunProperties(bool bold, int size)
{
    return QStringLiteral(ZENTRIX_DOCX_ARIAL) + (bold ? QStringLiteral("<w:b/>") : QString())
           + QStringLiteral(R"(<w:sz w:val="%1"/>)").arg(size);
}

#undef ZENTRIX_DOCX_ARIAL

// A plain paragraph; the text is inserted as it is (escaped by the caller).
QString docxPara(const QString &text, bool bold = false, int size = 22, int spacingBefore = 0)
{
    const QString properties = docxRunProperties(bold, size);
    QString out = QStringLiteral("<w:p><w:pPr>");
    if (spacingBefore > 0)
        out += QStringLiteral(R"(<w:spacing w:before="%1"/>)").arg(spacingBefore);
    out += QStringLiteral("<w:rPr>") + properties + QStringLiteral("</w:rPr></w:pPr><w:r><w:rPr>") + properties
           + QStringLiteral(R"(</w:rPr><w:t xml:space="preserve">)") + text + QStringLiteral("</w:t></w:r></w:p>");
    return out;
}

// A centred bold paragraph; the text is inserted as it is.
QString docxParaCenter(const QString &text, int size)
{
    const QString properties = docxRunProperties(true, size);
    return QStringLiteral(R"(<w:p><w:pPr><w:jc w:val="center"/><w:rPr>)") + properties
           + QStringLiteral("</w:rPr></w:pPr><w:r><w:rPr>") + properties
           + QStringLiteral(R"(</w:rPr><w:t xml:space="preserve">)") + text + QStringLiteral("</w:t></w:r></w:p>");
}

QString docxParaEmpty()
{
    return QStringLiteral("<w:p><w:pPr/></w:p>");
}

QString docxSectionText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

QVariantMap docxModuleMap(const QVariant &item)
{
    if (item.metaType() == QMetaType::fromType<QJsonObject>())
        return item.toJsonObject().toVariantMap();
    return item.toMap();
}

} // namespace

QString DocxGenerator::esc(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < size && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
            continue; // unpaired
        }
        if (c.isLowSurrogate())
            continue; // unpaired
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF)
            continue;
        switch (u) {
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        case u'"':
            out += QLatin1StringView("&quot;");
            break;
        case u'\'':
            out += QLatin1StringView("&apos;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QList<DocxSection> DocxGenerator::sections(const QVariantList &module)
{
    QList<DocxSection> out;
    out.reserve(module.size());
    for (const QVariant &item : module) {
        const QVariantMap map = docxModuleMap(item);
        DocxSection section;
        const auto titlu = map.constFind(QStringLiteral("titlu"));
        if (titlu != map.cend() && !titlu->isNull()) {
            if (titlu->metaType() != QMetaType::fromType<QString>())
                throw DocxError(QStringLiteral("Titlul unei secțiuni nu este text."));
            section.titlu = titlu->toString();
        }
        section.continut = docxSectionText(map.value(QStringLiteral("continut")));
        out << section;
    }
    return out;
}

QString DocxGenerator::document(const std::optional<QString> &beneficiar, const QString &data,
                                const QList<DocxSection> &module, const QString &numar, const DocxFrame &frame)
{
    QString body;
    body += docxParaCenter(esc(frame.title), 32);
    const QString numberLine = frame.numberLine ? esc(*frame.numberLine)
                                                : QStringLiteral("NR: ") + esc(numar) + QStringLiteral(" din ") + esc(data);
    body += docxParaCenter(numberLine, 26);
    body += docxParaEmpty();
    for (const DocxSection &section : module) {
        body += docxPara(esc(section.titlu), true, 24, 200);
        // Every line its own paragraph, empty lines included.
        const QStringList lines = section.continut.split(QLatin1Char('\n'));
        for (const QString &line : lines)
            body += docxPara(esc(line), false, 22);
    }
    body += docxParaEmpty();
    body += docxParaEmpty();

    body += kDocxTableStart;
    body += kDocxCellStart;
    if (frame.singleSignatory) {
        body += docxParaEmpty();
        body += QStringLiteral("</w:tc>");
        body += kDocxCellStart;
        body += docxPara(esc(frame.singleSignatory->function), true, 20);
        body += docxParaEmpty();
        body += docxParaEmpty();
        body += docxPara(kDocxSignatureLine, false, 22);
        body += docxPara(esc(frame.singleSignatory->name), false, 22);
    } else {
        body += docxPara(esc(frame.providerCaption), true, 20);
        body += docxParaEmpty();
        body += docxParaEmpty();
        body += docxPara(kDocxSignatureLine, false, 22);
        body += QStringLiteral("</w:tc>");
        body += kDocxCellStart;
        body += docxPara(esc(frame.beneficiaryCaption), true, 20);
        body += docxPara(esc(beneficiar.value_or(QString())), false, 22);
        body += docxPara(esc(frame.beneficiaryRole), false, 22);
        body += docxParaEmpty();
        body += docxPara(kDocxSignatureLine, false, 22);
    }
    body += QStringLiteral("</w:tc></w:tr></w:tbl>");

    return QString(kDocxDeclaration)
           + QStringLiteral(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)")
           + body + QStringLiteral("</w:body></w:document>");
}

QByteArray DocxGenerator::genereaza(const std::optional<QString> &beneficiar, const QString &data,
                                    const QList<DocxSection> &module, const QString &numar, const DocxFrame &frame)
{
    ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), (QString(kDocxDeclaration) + kDocxContentTypes).toUtf8());
    zip.add(QStringLiteral("_rels/.rels"), (QString(kDocxDeclaration) + kDocxPackageRels).toUtf8());
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), (QString(kDocxDeclaration) + kDocxDocumentRels).toUtf8());
    zip.add(QStringLiteral("word/styles.xml"), (QString(kDocxDeclaration) + kDocxStyles).toUtf8());
    zip.add(QStringLiteral("word/document.xml"), document(beneficiar, data, module, numar, frame).toUtf8());
    QByteArray bytes = zip.finish();
    if (bytes.isEmpty())
        throw DocxError(QStringLiteral("Documentul Word nu a putut fi scris."));
    return bytes;
}

QByteArray DocxGenerator::genereaza(const std::optional<QString> &beneficiar, const QString &data,
                                    const QVariantList &module, const QString &numar, const DocxFrame &frame)
{
    return genereaza(beneficiar, data, sections(module), numar, frame);
}

} // namespace zentrix::office
