#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zentrix::testing {

// Small XLSX workbooks written part by part, for the reader's and the
// import's tests: the sheet XML is given as it stands in the file, so a
// test can place cells with gaps, rich text, inline strings, any style.
//
// Cell styles (the s attribute) of every fixture:
//   0 General, 1 built-in date (14), 2 "dd.mm.yyyy", 3 built-in date and
//   time (22), 4 built-in time (21), 5 "[h]:mm", 6 "0.00", 7 a date format
//   with quoted text and a colour ("[Blue]\"Data: \"dd/mm/yyyy"), 8 "0"
//   with the letters "d" and "y" quoted ("0\" dy\"").
class XlsxFixture {
public:
    XlsxFixture &date1904(bool on = true);
    // A shared string item's inner XML ("<t>text</t>" or rich runs);
    // answers its index.
    int sharedItem(const QString &innerXml);
    // A shared plain text; answers its index.
    int shared(const QString &text);
    // A worksheet whose <sheetData> holds rowsXml.
    XlsxFixture &sheet(const QString &name, const QString &rowsXml);
    // A chart sheet (not a worksheet) in the workbook's order.
    XlsxFixture &chartSheet(const QString &name);
    // Replaces (or adds) one part of the package.
    XlsxFixture &part(const QString &name, const QByteArray &content);

    QByteArray bytes() const;
    bool save(const QString &path) const;

    // Cell XML helpers.
    static QString escaped(const QString &text);
    static QString inlineCell(const QString &ref, const QString &text);
    static QString numberCell(const QString &ref, const QString &value, int style = 0);
    static QString sharedCell(const QString &ref, int index);
    static QString boolCell(const QString &ref, bool value);
    static QString row(int number, const QString &cellsXml);
    // A row of inline texts from column A on; an empty text leaves a gap.
    static QString textRow(int number, const QStringList &texts);
    // A SIIIR report's header and rows: CNP (a number cell when it is all
    // digits, else text), then the other eleven columns as texts.
    static QString reportRows(const QList<QStringList> &rows);

private:
    bool m_date1904 = false;
    QStringList m_shared;
    struct Sheet {
        QString name;
        QString rowsXml;
        bool chart = false;
    };
    QList<Sheet> m_sheets;
    QMap<QString, QByteArray> m_overrides;
};

// The SIIIR report's header row.
QStringList siiirHeader();

} // namespace zentrix::testing
