#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

namespace zentrix::office {

// The rows of a sheet whose cells are all texts: how many, each row's cells
// from column A on (read twice while the workbook is written, once to
// measure the sheet and once to write it, so the same row must answer the
// same texts), and how many rows from the top are in bold.
struct TextSheetRows {
    qsizetype count = 0;
    std::function<std::span<const QString>(qsizetype row)> row;
    qsizetype boldRows = 0;
};

// Excel's last row and column.
inline constexpr qsizetype kXlsxMaxRows = 1048576;
inline constexpr qsizetype kXlsxMaxColumns = 16384;

// A workbook of one sheet of texts, written without libxlsxwriter: the
// sheet's XML is made row by row while ZipWriter packs it at zlib's fastest
// level, never held whole. What a user sees is what libxlsxwriter writes for
// the same cells: one sheet, every cell an inline text (never a number),
// Calibri 11, the bold rows in its bold face; but an empty text is a text
// cell holding nothing (libxlsxwriter leaves it out, so the cell is blank);
// characters XML cannot hold (controls other than tab, line feed and
// carriage return, U+FFFE, U+FFFF) written as Excel's "_xHHHH_", a lone
// surrogate as U+FFFD. For exports of many plain cells, where
// libxlsxwriter's formatted writing and its default deflate level cost most
// of the time. The bytes of the workbook; empty when it could not be built
// (more rows or columns than Excel holds).
QByteArray xlsxTextWorkbook(const QString &sheetName, const TextSheetRows &rows);

} // namespace zentrix::office
