#include "screens/cadre/class_tile_delegate.h"

#include "widgets/behaviour/focus_ring.h"
#include "widgets/theme/theme.h"
#include "widgets/cards/tile_grid.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix::cadre {

namespace {

constexpr double kTileRadius = 12;

} // namespace

ClassTileDelegate::ClassTileDelegate(TileGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void ClassTileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cell = m_grid->tileRect(option.rect);
    const QRectF tile = QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && m_grid->hasFocus();
    const QColor border = option.state.testFlag(QStyle::State_MouseOver) ? AppTheme::focusHalo : AppTheme::outline;
    painter->setPen(QPen(border, 1));
    painter->setBrush(AppTheme::surface);
    painter->drawRoundedRect(tile, kTileRadius, kTileRadius);

    QFont nameFont = option.font;
    nameFont.setPixelSize(AppTheme::fontDisplaySmall);
    nameFont.setBold(true);
    QFont pupilsFont = option.font;
    pupilsFont.setPixelSize(AppTheme::fontCaption);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics pupilsMetrics(pupilsFont);
    const QRectF inner = tile.adjusted(12, 12, -12, -12);
    const qreal height = nameMetrics.height() + 4 + pupilsMetrics.height();
    const qreal top = inner.top() + (inner.height() - height) / 2;
    const QString name = index.data(Qt::DisplayRole).toString();
    painter->setFont(nameFont);
    painter->setPen(AppTheme::accentBlue);
    painter->drawText(QRectF(inner.left(), top, inner.width(), nameMetrics.height()), Qt::AlignCenter,
                      nameMetrics.elidedText(name, Qt::ElideRight, int(inner.width())));
    painter->setFont(pupilsFont);
    painter->setPen(AppTheme::textSecondary);
    painter->drawText(QRectF(inner.left(), top + nameMetrics.height() + 4, inner.width(), pupilsMetrics.height()),
                      Qt::AlignCenter, index.data(kClassTilePupilsRole).toString());
    // Last, over the tile's edge: the tile the keyboard is on.
    if (focused)
        FocusRing::paint(painter, QRectF(cell), kTileRadius);
    painter->restore();
}

QSize ClassTileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_grid->tileSize() + QSize(m_grid->gap(), m_grid->gap());
}

} // namespace zentrix::cadre
