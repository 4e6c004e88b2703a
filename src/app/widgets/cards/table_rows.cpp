#include "widgets/cards/table_rows.h"

#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace zentrix {

namespace {

constexpr int kButton = 32;
constexpr int kIcon = 20;
constexpr int kMinRowHeight = 40;

// The heading row: the columns' titles on the primary colour, scrolled
// with the rows.
class TableHeading : public QWidget {
public:
    TableHeading(QListView *list, TableRowDelegate *delegate, QWidget *parent)
        : QWidget(parent), m_list(list), m_delegate(delegate)
    {
        setObjectName(QStringLiteral("tableHeading"));
        setFixedHeight(TableRowDelegate::kHeadingHeight);
        setAccessibleName(delegate->titles().mid(1).join(QStringLiteral(", ")));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int available = m_list->viewport()->width() - 2 * TableRowDelegate::kInset;
        const QRect band(TableRowDelegate::kInset, 0, available, height());
        painter.setClipRect(band);
        painter.fillRect(band, AppTheme::primary);
        const QList<int> widths = m_delegate->widths(available);
        const QStringList titles = m_delegate->titles();
        painter.setFont(card::font(font(), AppTheme::fontBody, QFont::Bold));
        painter.setPen(AppTheme::onPrimary);
        int left = band.left() - m_delegate->offset();
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QRect cell(left + TableRowDelegate::kPadding, 0, widths.at(c) - 2 * TableRowDelegate::kPadding,
                             height());
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(titles.at(c), Qt::ElideRight, cell.width()));
            left += widths.at(c);
        }
    }

private:
    QListView *m_list;
    TableRowDelegate *m_delegate;
};

} // namespace

CardDelegate::Metrics TableRowDelegate::tableMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.inset = TableRowDelegate::kInset;
    metrics.gap = 0;
    metrics.radius = 0;
    metrics.buttonSize = kButton;
    metrics.iconSize = kIcon;
    metrics.trailing = 0;
    return metrics;
}

TableRowDelegate::TableRowDelegate(QList<TableColumn> columns, int cellsRole, QObject *parent)
    : CardDelegate(tableMetrics(), parent), m_columns(std::move(columns)), m_cellsRole(cellsRole)
{
}

QStringList TableRowDelegate::titles() const
{
    QStringList titles;
    for (const TableColumn &column : m_columns)
        titles << column.title;
    return titles;
}

int TableRowDelegate::minimumWidth() const
{
    int total = 0;
    for (const TableColumn &column : m_columns)
        total += column.width;
    return total;
}

int TableRowDelegate::tableWidth(int available) const
{
    return std::max(available, minimumWidth());
}

QList<int> TableRowDelegate::widths(int available) const
{
    QList<int> widths;
    int growing = 0;
    int last = -1;
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        widths << m_columns.at(c).width;
        if (m_columns.at(c).grows) {
            growing += m_columns.at(c).width;
            last = int(c);
        }
    }
    const int extra = tableWidth(available) - minimumWidth();
    if (extra <= 0 || growing <= 0)
        return widths;
    int given = 0;
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).grows)
            continue;
        const int add = int(qint64(extra) * m_columns.at(c).width / growing);
        widths[c] += add;
        given += add;
    }
    widths[last] += extra - given;
    return widths;
}

QRect TableRowDelegate::cellRect(const QRect &rowRect, int column) const
{
    const QRect row = cardRect(rowRect);
    const QList<int> widths = this->widths(row.width());
    int left = row.left() - m_offset;
    for (int c = 0; c < column && c < widths.size(); ++c)
        left += widths.at(c);
    return QRect(left, row.top(), widths.value(column), row.height());
}

QList<QRect> TableRowDelegate::actionRects(const QRect &rowRect, const QModelIndex &index) const
{
    QList<QRect> rects;
    const CardListModel *model = cardModel(index);
    if (!model)
        return rects;
    const qsizetype count = model->actions(index.row()).size();
    const QRect cell = cellRect(rowRect, 0);
    int left = cell.left() + kPadding;
    const int top = cell.top() + (cell.height() - kButton) / 2;
    for (qsizetype i = 0; i < count; ++i, left += kButton)
        rects << QRect(left, top, kButton, kButton);
    return rects;
}

bool TableRowDelegate::hasFrame(const QModelIndex &) const
{
    return false;
}

int TableRowDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return std::max(kMinRowHeight, QFontMetrics(card::font(option.font, AppTheme::fontBody)).height() + 20);
}

void TableRowDelegate::paintCard(QPainter *painter, const QRect &, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QRect row = cardRect(option.rect);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->fillRect(row, hovered ? AppTheme::surfaceSoft : AppTheme::surface);
    painter->setPen(AppTheme::outline);
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(AppTheme::primary, 2));
        painter->drawRect(row.adjusted(1, 1, -1, -1));
    }
    // Cells and buttons stay inside the row when it is scrolled sideways.
    painter->setClipRect(row);
    const QStringList cells = index.data(m_cellsRole).toStringList();
    for (int c = 1; c < int(m_columns.size()); ++c) {
        const QRect cell = cellRect(option.rect, c).adjusted(kPadding, 0, -kPadding, 0);
        if (cell.right() < row.left() || cell.left() > row.right())
            continue;
        paintCell(painter, cell, c, cells.value(c), option, index);
    }
}

void TableRowDelegate::paintCell(QPainter *painter, const QRect &cell, int, const QString &text,
                                 const QStyleOptionViewItem &option, const QModelIndex &) const
{
    card::paintLine(painter, cell, text, card::font(option.font, AppTheme::fontBody), AppTheme::textPrimary);
}

TableFrame::TableFrame(CardListView *list, TableRowDelegate *delegate, QWidget *parent)
    : QWidget(parent), m_list(list), m_delegate(delegate), m_heading(new TableHeading(list, delegate, this)),
      m_sideways(new QScrollBar(Qt::Horizontal, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_heading);
    column->addWidget(m_list, 1);
    column->addWidget(m_sideways);
    m_sideways->setObjectName(QStringLiteral("tableSideways"));
    m_sideways->setAccessibleName(QStringLiteral("Derulare orizontală"));
    m_sideways->setVisible(false);
    connect(m_sideways, &QScrollBar::valueChanged, this, &TableFrame::setOffset);
    m_list->viewport()->installEventFilter(this);
}

void TableFrame::showTable(bool table)
{
    m_table = table;
    m_heading->setVisible(table);
    if (!table)
        m_sideways->setValue(0);
    updateRange();
}

void TableFrame::setOffset(int offset)
{
    m_delegate->setOffset(offset);
    m_heading->update();
    m_list->viewport()->update();
}

void TableFrame::updateRange()
{
    const int available = m_list->viewport()->width() - 2 * TableRowDelegate::kInset;
    const int range = std::max(0, m_delegate->minimumWidth() - available);
    m_sideways->setRange(0, range);
    m_sideways->setPageStep(std::max(1, available));
    m_sideways->setSingleStep(40);
    m_sideways->setVisible(m_table && range > 0);
    m_heading->update();
}

bool TableFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::Resize) {
            updateRange();
        } else if (event->type() == QEvent::Wheel && m_table && m_sideways->maximum() > 0) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            const QPoint delta = wheel->angleDelta();
            const int sideways = wheel->modifiers().testFlag(Qt::ShiftModifier) ? delta.y() : delta.x();
            if (sideways != 0) {
                m_sideways->setValue(m_sideways->value() - sideways / 3);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zentrix
