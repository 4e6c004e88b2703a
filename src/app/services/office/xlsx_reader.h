#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zentrix::office {

// A workbook the reader refuses: not an XLSX package, damaged, too large,
// or with a DOCTYPE. text() is the Romanian reason.
class XlsxError : public ZentrixError {
public:
    explicit XlsxError(QString reason);
    QString text() const override;

private:
    QString m_reason;
};

enum class CellType { Text, Integer, Decimal, Boolean, Date, Time, Error };

// One cell that holds a value. text is the value's text form: a text cell
// its text (the runs of rich text joined), an integer its digits, a
// decimal number its shortest decimal with ".0" when whole, a date or date
// and time ISO 8601 in UTC with milliseconds, a time "HH:mm:ss", a boolean
// "true" or "false", an error its code ("#N/A"). A formula cell holds the
// value the workbook saved for it.
struct Cell {
    int column = 0; // from 0 (column A)
    CellType type = CellType::Text;
    QString text;
    // The number behind a number, date or time (the date serial), 1 or 0
    // for a boolean.
    double number = 0;
};

// One row that holds at least one cell; its cells by column, without the
// cells that hold no value.
struct Row {
    int index = 0; // from 0 (row 1)
    QList<Cell> cells;

    const Cell *cell(int column) const;
};

// A worksheet's rows in order, without the rows that hold no value (gaps).
class Worksheet {
public:
    QString name;
    QList<Row> rows;

    // One past the last row that holds a value (0 for an empty sheet).
    int rowCount() const { return rows.isEmpty() ? 0 : rows.constLast().index + 1; }
    // The row at an index from 0; null for a gap.
    const Row *row(int index) const;
    // A cell's text trimmed of white space; "" for a cell or row that is
    // missing or holds no value.
    QString text(int row, int column) const;
};

// What the reader accepts. Past any of these the workbook is refused.
struct XlsxLimits {
    qint64 maxFileBytes = 64LL * 1024 * 1024;
    int maxEntries = 10000;
    // Uncompressed, counted as the bytes come (sizes the archive declares
    // are not trusted).
    qint64 maxPartBytes = 64LL * 1024 * 1024;
    qint64 maxTotalBytes = 256LL * 1024 * 1024;
    int maxSheets = 1000;
    int maxSharedStrings = 1000000;
    qint64 maxCells = 2000000;
    // Rows that hold a value, in one worksheet.
    int maxRows = 1048576;
};

struct XlsxPackage;

// One worksheet read a slice at a time (XlsxReader::readSheet), for a
// caller that keeps its window answering: each step unpacks 1 MiB or
// reads 128 KiB of XML, so the work is linear in the cells and can be
// stopped between two steps. Lives no longer than its XlsxReader.
class SheetReading {
public:
    ~SheetReading();
    SheetReading(const SheetReading &) = delete;
    SheetReading &operator=(const SheetReading &) = delete;

    // Does the next slice; true once the worksheet is read. Throws
    // XlsxError.
    bool step();
    // How far the reading is, from 0 to 100.
    int percent() const;
    // The worksheet, after step() answered true.
    Worksheet take();

private:
    friend class XlsxReader;
    struct State;
    explicit SheetReading(std::unique_ptr<State> state);
    std::unique_ptr<State> d;
};

// Reads the values of an XLSX workbook (Office Open XML spreadsheet):
// worksheets in workbook order, shared strings (rich text included), inline
// strings, numbers, booleans, errors, dates and times told by the cells'
// number formats and the workbook's 1904 flag. It reads values only, no
// formatting, and evaluates no formula. Every XML part with a DOCTYPE is
// refused, so no entity is ever declared or expanded. The parts are
// unpacked through the office kit's ZipArchive and read with its
// XmlScanner; rows and cells out of order are sorted once at the end.
class XlsxReader {
public:
    // Opens the package and reads the workbook part, its relationships
    // and the styles; the shared strings are read with the first
    // worksheet. Throws XlsxError.
    explicit XlsxReader(QByteArray bytes, XlsxLimits limits = {});
    ~XlsxReader();
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    // Reads a file of at most limits.maxFileBytes. Throws XlsxError.
    static std::unique_ptr<XlsxReader> fromFile(const QString &path, XlsxLimits limits = {});

    bool date1904() const;
    // The worksheets' names, in workbook order (chart sheets left out).
    QStringList sheetNames() const;
    // Reads one worksheet (from 0). Throws XlsxError.
    Worksheet sheet(int index);
    // The same, a slice at a time. Throws XlsxError.
    std::unique_ptr<SheetReading> readSheet(int index);

private:
    std::unique_ptr<XlsxPackage> m;
};

} // namespace zentrix::office
