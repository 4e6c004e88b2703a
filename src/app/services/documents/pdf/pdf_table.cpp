#include "services/documents/pdf/pdf_table.h"

#include "services/documents/pdf/pdf_text.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

namespace zentrix::pdf {

namespace {

constexpr qreal kTableEpsilon = 0.01;

bool allFixed(const std::vector<TableColumn> &columns)
{
    return std::all_of(columns.begin(), columns.end(),
                       [](const TableColumn &c) { return c.kind == TableColumn::Kind::Fixed; });
}

} // namespace

Table::Table(TableStyle style, std::vector<TableRow> rows)
    : m_style(std::move(style))
    , m_rows(std::move(rows))
{
    m_style.headerRows = std::clamp(m_style.headerRows, 0, int(m_rows.size()));
}

std::vector<qreal> Table::columnWidths(qreal width) const
{
    std::vector<qreal> result(m_style.columns.size(), 0);
    qreal free = width;
    qreal flexSum = 0;
    for (size_t i = 0; i < result.size(); ++i) {
        const TableColumn &c = m_style.columns[i];
        if (c.kind == TableColumn::Kind::Fixed)
            result[i] = c.value;
        else if (c.kind == TableColumn::Kind::Fraction)
            result[i] = c.value * width;
        else
            flexSum += c.value;
        free -= result[i];
    }
    for (size_t i = 0; i < result.size(); ++i) {
        if (m_style.columns[i].kind == TableColumn::Kind::Flex)
            result[i] = std::max<qreal>(0, free) * m_style.columns[i].value / flexSum;
    }
    return result;
}

QMarginsF Table::padding(const TableCell &cell) const
{
    return cell.padding.value_or(m_style.cellPadding);
}

qreal Table::rowHeight(const TableRow &row, const std::vector<qreal> &widths) const
{
    qreal height = 0;
    for (size_t i = 0; i < row.cells.size() && i < widths.size(); ++i) {
        const TableCell &c = row.cells[i];
        const QMarginsF pad = padding(c);
        const qreal inner = std::max<qreal>(0, widths[i] - pad.left() - pad.right());
        const qreal content = c.content ? c.content->measure(inner).height() : 0;
        height = std::max(height, content + pad.top() + pad.bottom());
    }
    return height;
}

QSizeF Table::measure(qreal width) const
{
    const std::vector<qreal> widths = columnWidths(width);
    qreal height = 0;
    for (const TableRow &row : m_rows)
        height += rowHeight(row, widths);
    const qreal used = allFixed(m_style.columns) ? std::accumulate(widths.begin(), widths.end(), 0.0) : width;
    return {std::min(width, used), height};
}

void Table::paint(QPainter &painter, const QRectF &rect) const
{
    const std::vector<qreal> widths = columnWidths(rect.width());
    const qreal tableWidth = std::accumulate(widths.begin(), widths.end(), 0.0);
    painter.save();
    painter.setPen(Qt::NoPen);
    std::vector<qreal> rowTops;
    std::vector<qreal> heights;
    qreal y = rect.top();
    // The fills first, then the contents: a cell's content stays inside its
    // cell, so nothing covers anything else, and the pen changes only where
    // the texts' colour does (not twice for every row's fill).
    for (const TableRow &row : m_rows) {
        const qreal h = rowHeight(row, widths);
        rowTops.push_back(y);
        heights.push_back(h);
        if (row.fill.isValid())
            painter.fillRect(QRectF(rect.left(), y, tableWidth, h), row.fill);
        qreal x = rect.left();
        for (size_t i = 0; i < widths.size() && i < row.cells.size(); ++i) {
            if (row.cells[i].fill.isValid())
                painter.fillRect(QRectF(x, y, widths[i], h), row.cells[i].fill);
            x += widths[i];
        }
        y += h;
    }
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const TableRow &row = m_rows[r];
        const qreal h = heights[r];
        y = rowTops[r];
        qreal x = rect.left();
        for (size_t i = 0; i < widths.size(); ++i) {
            if (i < row.cells.size()) {
                const TableCell &c = row.cells[i];
                const QRectF cellRect(x, y, widths[i], h);
                if (c.content) {
                    const QRectF inner = cellRect.marginsRemoved(padding(c));
                    QRectF place = inner;
                    const QSizeF size = c.content->measure(inner.width());
                    if (c.alignment & Qt::AlignVCenter)
                        place.setTop(inner.top() + (inner.height() - size.height()) / 2);
                    else if (c.alignment & Qt::AlignBottom)
                        place.setTop(inner.bottom() - size.height());
                    place.setHeight(size.height());
                    c.content->paint(painter, place);
                }
            }
            x += widths[i];
        }
    }
    y = rowTops.empty() ? rect.top() : rowTops.back() + heights.back();
    rowTops.push_back(y);
    if (m_style.border.visible() && !m_rows.empty()) {
        QPen pen(m_style.border.color, m_style.border.width);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        for (qreal top : rowTops)
            painter.drawLine(QPointF(rect.left(), top), QPointF(rect.left() + tableWidth, top));
        qreal x = rect.left();
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, y));
        for (qreal w : widths) {
            x += w;
            painter.drawLine(QPointF(x, rect.top()), QPointF(x, y));
        }
    }
    painter.restore();
}

Split Table::split(qreal width, qreal height, bool mustPlace) const
{
    const std::vector<qreal> widths = columnWidths(width);
    const size_t header = size_t(m_style.headerRows);
    qreal used = 0;
    for (size_t i = 0; i < header; ++i)
        used += rowHeight(m_rows[i], widths);
    size_t fit = header;
    while (fit < m_rows.size()) {
        const qreal h = rowHeight(m_rows[fit], widths);
        if (used + h > height + kTableEpsilon)
            break;
        used += h;
        ++fit;
    }
    if (fit == m_rows.size())
        return {self(), nullptr};
    if (fit == header) {
        if (!mustPlace)
            return {nullptr, self()};
        fit = header + 1;
        if (fit == m_rows.size())
            return {self(), nullptr};
    }
    std::vector<TableRow> head(m_rows.begin(), m_rows.begin() + qsizetype(fit));
    std::vector<TableRow> tail(m_rows.begin(), m_rows.begin() + qsizetype(header));
    tail.insert(tail.end(), m_rows.begin() + qsizetype(fit), m_rows.end());
    return {std::make_shared<Table>(m_style, std::move(head)), std::make_shared<Table>(m_style, std::move(tail))};
}

TableCell cell(const QString &content, const TextStyle &style, Qt::Alignment alignment)
{
    return {text(content, style, alignment & Qt::AlignHorizontal_Mask), {}, std::nullopt,
            alignment & Qt::AlignVertical_Mask};
}

Node table(TableStyle style, std::vector<TableRow> rows)
{
    return std::make_shared<Table>(std::move(style), std::move(rows));
}

} // namespace zentrix::pdf
