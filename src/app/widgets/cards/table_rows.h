#pragma once

#include "widgets/cards/card_delegate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QScrollBar;

namespace zentrix {

class CardListView;

// A column of a painted table: its title, its narrowest width and whether
// it takes a share of the room the table has beyond its narrowest width.
struct TableColumn {
    QString title;
    int width = 100;
    bool grows = false;
};

// The rows of a table drawn in a CardListView: the model's cells (a
// QStringList under cellsRole, one text per column, the first column's
// ignored) each on one line in its column, the row's card buttons in the
// first column. A table narrower than its columns scrolls sideways by
// offset (see TableFrame); the list itself scrolls up and down.
class TableRowDelegate : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int kInset = 16;
    static constexpr int kPadding = 8;
    static constexpr int kHeadingHeight = 44;

    TableRowDelegate(QList<TableColumn> columns, int cellsRole, QObject *parent = nullptr);

    // The sizes of a table row: square corners, no gap between rows,
    // 32-pixel buttons with 20-pixel icons.
    static Metrics tableMetrics();

    const QList<TableColumn> &columns() const { return m_columns; }
    QStringList titles() const;
    // The narrowest table (the columns' widths added up).
    int minimumWidth() const;
    // Every column's width for a table width of available: the growing
    // columns share what is beyond the narrowest width, in proportion.
    QList<int> widths(int available) const;
    // The table's width in a list whose cards are available wide.
    int tableWidth(int available) const;

    // How far the table is scrolled sideways.
    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }

    QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const override;

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    bool hasFrame(const QModelIndex &index) const override;
    // Paints the text of column in cell (the cell less its padding); by
    // default one line, cut with "…" when too long.
    virtual void paintCell(QPainter *painter, const QRect &cell, int column, const QString &text,
                           const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Where the cell of column lies in a row drawn in rowRect (scrolled).
    QRect cellRect(const QRect &rowRect, int column) const;

private:
    QList<TableColumn> m_columns;
    int m_cellsRole;
    int m_offset = 0;
};

// A table over a CardListView: the painted heading row with the columns'
// titles above the list, and a sideways scroll bar under it while the list
// is narrower than the table (Shift and the wheel scroll sideways too).
// showTable(false) hides both, for a list that shows cards instead.
class TableFrame : public QWidget {
    Q_OBJECT
public:
    TableFrame(CardListView *list, TableRowDelegate *delegate, QWidget *parent = nullptr);

    CardListView *list() const { return m_list; }
    QWidget *heading() const { return m_heading; }
    QScrollBar *sideways() const { return m_sideways; }
    void showTable(bool table);
    bool isTableShown() const { return m_table; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateRange();
    void setOffset(int offset);

    CardListView *m_list;
    TableRowDelegate *m_delegate;
    QWidget *m_heading;
    QScrollBar *m_sideways;
    bool m_table = true;
};

} // namespace zentrix
