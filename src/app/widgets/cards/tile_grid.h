#pragma once

#include <QListView>

namespace zentrix {

// A grid of equal tiles painted by a delegate, laid out inside a page's
// own scrolling: it is as tall as its rows and never scrolls itself.
// Columns, gap and aspect ratio (width to height) set the tile size from
// the grid's width. A tile is activated by a click, Enter or Space
// (tileActivated); each row's Qt::AccessibleTextRole names it for
// assistive technology.
class TileGrid : public QListView {
    Q_OBJECT
public:
    explicit TileGrid(QWidget *parent = nullptr);

    void setColumns(int columns);
    int columns() const { return m_columns; }
    void setGap(int gap);
    int gap() const { return m_gap; }
    void setAspectRatio(double ratio);
    // The painted tile (its cell without the gap).
    QSize tileSize() const;
    int cellWidth() const;
    // The tile's rectangle inside the cell the view hands a delegate.
    QRect tileRect(const QRect &cell) const;

    void setModel(QAbstractItemModel *model) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tileActivated(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void relayout();
    int heightForRows() const;

    int m_columns = 2;
    int m_gap = 8;
    double m_ratio = 1.6;
};

} // namespace zentrix
