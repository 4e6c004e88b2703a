#pragma once

#include "services/documents/pdf/pdf_element.h"
#include "services/documents/pdf/pdf_style.h"

#include <QMarginsF>

#include <optional>

namespace zentrix::pdf {

// A column's width: fixed in points, a fraction of the table's width, or a
// share (by factor) of what the others leave.
struct TableColumn {
    enum class Kind { Fixed, Fraction, Flex };
    Kind kind = Kind::Flex;
    qreal value = 1;

    static TableColumn fixed(qreal points) { return {Kind::Fixed, points}; }
    static TableColumn fraction(qreal part) { return {Kind::Fraction, part}; }
    static TableColumn flex(qreal factor = 1) { return {Kind::Flex, factor}; }
};

struct TableCell {
    Node content;
    // Its own fill over the row's; invalid: the row's shows.
    QColor fill;
    // Its own padding; unset: the table's.
    std::optional<QMarginsF> padding;
    // Where the content sits in the cell (by default across the whole
    // cell width, at the top).
    Qt::Alignment alignment = {};
};

struct TableRow {
    std::vector<TableCell> cells;
    QColor fill;
};

struct TableStyle {
    std::vector<TableColumn> columns;
    // Lines around and between all cells.
    Stroke border{0.5, QColor(0xE0, 0xE0, 0xE0)};
    QMarginsF cellPadding{4, 4, 4, 4};
    // The first rows, repeated at the top of every page the table runs onto.
    int headerRows = 0;
};

// A grid of cells with filled header rows, zebra and total rows (their row
// fills), per-cell fills and padding. A table whose columns are all fixed is
// as wide as they are; otherwise it takes the whole width. It splits between
// body rows and repeats its header rows on every page.
class Table : public Element {
public:
    Table(TableStyle style, std::vector<TableRow> rows);

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    Split split(qreal width, qreal height, bool mustPlace) const override;

    std::vector<qreal> columnWidths(qreal width) const;
    int rowCount() const { return int(m_rows.size()); }

private:
    qreal rowHeight(const TableRow &row, const std::vector<qreal> &widths) const;
    QMarginsF padding(const TableCell &cell) const;

    TableStyle m_style;
    std::vector<TableRow> m_rows;
};

// A cell holding one paragraph.
TableCell cell(const QString &content, const TextStyle &style = {}, Qt::Alignment alignment = Qt::AlignLeft);
Node table(TableStyle style, std::vector<TableRow> rows);

} // namespace zentrix::pdf
