#include "xlsx_fixture.h"

#include "services/office/zip_writer.h"

#include <QFile>
#include <QSaveFile>

namespace zentrix::testing {

namespace {

const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A ZIP archive of the parts: the package relationships stored, the rest
// deflated.
QByteArray zipOf(const QMap<QString, QByteArray> &parts)
{
    office::ZipWriter zip;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        zip.add(it.key(), it.value(),
                it.key() == QLatin1String("_rels/.rels") ? office::ZipWriter::Method::Store : office::ZipWriter::Method::Deflate);
    return zip.finish();
}

QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

const char kStyles[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="4">
<numFmt numFmtId="164" formatCode="dd.mm.yyyy"/>
<numFmt numFmtId="165" formatCode="[h]:mm"/>
<numFmt numFmtId="166" formatCode="[Blue]&quot;Data: &quot;dd/mm/yyyy"/>
<numFmt numFmtId="167" formatCode="0&quot; dy&quot;"/>
</numFmts>
<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>
<fills count="1"><fill><patternFill patternType="none"/></fill></fills>
<borders count="1"><border/></borders>
<cellStyleXfs count="1"><xf numFmtId="14" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="9">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="22" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="21" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="166" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="167" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
</cellXfs>
<dxfs count="1"><dxf><numFmt numFmtId="168" formatCode="yyyy"/></dxf></dxfs>
</styleSheet>)";

} // namespace

XlsxFixture &XlsxFixture::date1904(bool on)
{
    m_date1904 = on;
    return *this;
}

int XlsxFixture::sharedItem(const QString &innerXml)
{
    m_shared << innerXml;
    return int(m_shared.size() - 1);
}

int XlsxFixture::shared(const QString &text)
{
    return sharedItem(QStringLiteral("<t xml:space=\"preserve\">%1</t>").arg(escaped(text)));
}

XlsxFixture &XlsxFixture::sheet(const QString &name, const QString &rowsXml)
{
    m_sheets.append(Sheet{name, rowsXml, false});
    return *this;
}

XlsxFixture &XlsxFixture::chartSheet(const QString &name)
{
    m_sheets.append(Sheet{name, QString(), true});
    return *this;
}

XlsxFixture &XlsxFixture::part(const QString &name, const QByteArray &content)
{
    m_overrides.insert(name, content);
    return *this;
}

QByteArray XlsxFixture::bytes() const
{
    QMap<QString, QByteArray> parts;
    QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>");
    parts.insert(QStringLiteral("_rels/.rels"),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                "</Relationships>")
                     .arg(QLatin1String(kRel))
                     .toUtf8());
    QString sheets;
    QString rels = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (int i = 0; i < m_sheets.size(); ++i) {
        const Sheet &s = m_sheets.at(i);
        const QString id = QStringLiteral("rId%1").arg(i + 10);
        sheets += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"%3\"/>").arg(escaped(s.name)).arg(i + 1).arg(id);
        if (s.chart) {
            rels += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2/chartsheet\" Target=\"chartsheets/sheet%3.xml\"/>")
                        .arg(id, QLatin1String(kRel))
                        .arg(i + 1);
            parts.insert(QStringLiteral("xl/chartsheets/sheet%1.xml").arg(i + 1),
                         QStringLiteral("<?xml version=\"1.0\"?><chartsheet xmlns=\"%1\"/>").arg(QLatin1String(kMain)).toUtf8());
            continue;
        }
        // The second and later worksheets are named by an absolute target.
        rels += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2/worksheet\" Target=\"%3worksheets/sheet%4.xml\"/>")
                    .arg(id, QLatin1String(kRel), i == 0 ? QString() : QStringLiteral("/xl/"))
                    .arg(i + 1);
        parts.insert(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                     QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                    "<worksheet xmlns=\"%1\" xmlns:r=\"%2\"><sheetData>%3</sheetData></worksheet>")
                         .arg(QLatin1String(kMain), QLatin1String(kRel), s.rowsXml)
                         .toUtf8());
        types += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                     .arg(i + 1);
    }
    rels += QStringLiteral("<Relationship Id=\"rId1\" Type=\"%1/styles\" Target=\"styles.xml\"/>").arg(QLatin1String(kRel));
    parts.insert(QStringLiteral("xl/styles.xml"), QByteArray(kStyles));
    if (!m_shared.isEmpty()) {
        rels += QStringLiteral("<Relationship Id=\"rId2\" Type=\"%1/sharedStrings\" Target=\"sharedStrings.xml\"/>")
                    .arg(QLatin1String(kRel));
        QString items;
        for (const QString &item : m_shared)
            items += QStringLiteral("<si>") + item + QStringLiteral("</si>");
        parts.insert(QStringLiteral("xl/sharedStrings.xml"),
                     QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                    "<sst xmlns=\"%1\" count=\"%2\" uniqueCount=\"%2\">%3</sst>")
                         .arg(QLatin1String(kMain))
                         .arg(m_shared.size())
                         .arg(items)
                         .toUtf8());
    }
    rels += QStringLiteral("</Relationships>");
    parts.insert(QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8());
    parts.insert(QStringLiteral("xl/workbook.xml"),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<workbook xmlns=\"%1\" xmlns:r=\"%2\">%3<sheets>%4</sheets></workbook>")
                     .arg(QLatin1String(kMain), QLatin1String(kRel),
                          m_date1904 ? QStringLiteral("<workbookPr date1904=\"1\"/>") : QStringLiteral("<workbookPr/>"),
                          sheets)
                     .toUtf8());
    types += QStringLiteral("</Types>");
    parts.insert(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    for (auto it = m_overrides.cbegin(); it != m_overrides.cend(); ++it)
        parts.insert(it.key(), it.value());

    return zipOf(parts);
}

bool XlsxFixture::save(const QString &path) const
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes()) >= 0 && file.commit();
}

QString XlsxFixture::escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString XlsxFixture::inlineCell(const QString &ref, const QString &text)
{
    return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, escaped(text));
}

QString XlsxFixture::numberCell(const QString &ref, const QString &value, int style)
{
    return QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>")
        .arg(ref, style ? QStringLiteral(" s=\"%1\"").arg(style) : QString(), value);
}

QString XlsxFixture::sharedCell(const QString &ref, int index)
{
    return QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(index);
}

QString XlsxFixture::boolCell(const QString &ref, bool value)
{
    return QStringLiteral("<c r=\"%1\" t=\"b\"><v>%2</v></c>").arg(ref, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString XlsxFixture::row(int number, const QString &cellsXml)
{
    return QStringLiteral("<row r=\"%1\">%2</row>").arg(number).arg(cellsXml);
}

QString XlsxFixture::textRow(int number, const QStringList &texts)
{
    QString cells;
    for (int c = 0; c < texts.size(); ++c)
        if (!texts.at(c).isEmpty())
            cells += inlineCell(columnName(c) + QString::number(number), texts.at(c));
    return row(number, cells);
}

QString XlsxFixture::reportRows(const QList<QStringList> &rows)
{
    QString xml = textRow(1, siiirHeader());
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &values = rows.at(i);
        const int number = i + 2;
        QString cells;
        for (int c = 0; c < values.size(); ++c) {
            const QString &value = values.at(c);
            if (value.isEmpty())
                continue;
            const QString ref = columnName(c) + QString::number(number);
            bool digits = c == 0;
            for (const QChar ch : value)
                digits = digits && ch.isDigit();
            cells += digits ? numberCell(ref, value) : inlineCell(ref, value);
        }
        xml += row(number, cells);
    }
    return xml;
}

QStringList siiirHeader()
{
    return {QStringLiteral("CNP"), QStringLiteral("NUME"), QStringLiteral("INITIALA TATĂLUI"),
            QStringLiteral("PRENUME1"), QStringLiteral("PRENUME2"), QStringLiteral("PRENUME3"),
            QStringLiteral("DATA NAȘTERII"), QStringLiteral("LOCALITATE NAȘTERE"), QStringLiteral("NAȚIONALITATE"),
            QStringLiteral("VOLUM"), QStringLiteral("NUMĂR"), QStringLiteral("PAGINA")};
}

} // namespace zentrix::testing
