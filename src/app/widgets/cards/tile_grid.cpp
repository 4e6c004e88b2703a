#include "widgets/cards/tile_grid.h"

#include "widgets/item_press.h"
#include "widgets/accessible_marks.h"

#include <QKeyEvent>
#include <QResizeEvent>

#include <cmath>

namespace zentrix {

TileGrid::TileGrid(QWidget *parent)
    : QListView(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QListView::clicked, this, &TileGrid::tileActivated);
}

void TileGrid::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    relayout();
}

void TileGrid::setGap(int gap)
{
    m_gap = std::max(0, gap);
    relayout();
}

void TileGrid::setAspectRatio(double ratio)
{
    m_ratio = ratio > 0 ? ratio : 1.0;
    relayout();
}

int TileGrid::cellWidth() const
{
    // QListView wraps an item that reaches the viewport's right edge
    // exactly: one pixel is kept free so the last column stays on its row.
    return std::max(1, (viewport()->width() - 1) / m_columns);
}

QSize TileGrid::tileSize() const
{
    const int cellWidth = this->cellWidth();
    const int tileWidth = std::max(1, cellWidth - m_gap);
    return QSize(tileWidth, int(std::lround(tileWidth / m_ratio)));
}

QRect TileGrid::tileRect(const QRect &cell) const
{
    const int half = m_gap / 2;
    return QRect(cell.topLeft() + QPoint(half, half), tileSize());
}

int TileGrid::heightForRows() const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    const int rows = (count + m_columns - 1) / m_columns;
    return rows * (tileSize().height() + m_gap);
}

QSize TileGrid::sizeHint() const
{
    return QSize(QListView::sizeHint().width(), heightForRows());
}

void TileGrid::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    // A tile's accessible action activates it, as a click does.
    pressOnAccessibleToggle(
        this, [](const QModelIndex &) { return true; }, [this](const QModelIndex &index) { Q_EMIT tileActivated(index); });
    nameRowPress(
        this, QStringLiteral("Deschide"), [](const QModelIndex &index) { return index.isValid(); },
        [this](const QModelIndex &index) { Q_EMIT tileActivated(index); });
}

QSize TileGrid::minimumSizeHint() const
{
    return QSize(0, heightForRows());
}

void TileGrid::relayout()
{
    const QSize tile = tileSize();
    setGridSize(QSize(cellWidth(), tile.height() + m_gap));
    setFixedHeight(heightForRows());
    doItemsLayout();
}

void TileGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        relayout();
}

void TileGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid()) {
            Q_EMIT tileActivated(currentIndex());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

} // namespace zentrix
