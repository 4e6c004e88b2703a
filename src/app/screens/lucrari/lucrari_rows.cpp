#include "screens/lucrari/lucrari_rows.h"

#include "models/lucrari/lucrare.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace zentrix::lucrari {

namespace {

QColor lucrariBlockedSelection()
{
    QColor c = AppTheme::primary;
    c.setAlpha(110);
    return c;
}

} // namespace

void LucrariListModel::setSelectedId(std::optional<int> id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

bool LucrariListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QVariant LucrariListModel::itemData(const LucrareRezumat &item, int, int role) const
{
    const bool blocat = item.blocat;
    switch (role) {
    case Qt::DisplayRole:
        return item.titlu;
    case Qt::AccessibleTextRole: {
        const QString title = item.titlu;
        return title.isEmpty() ? QStringLiteral("Lucrare fără titlu") : title;
    }
    case Qt::AccessibleDescriptionRole: {
        QStringList parts;
        parts << QStringLiteral("Data ") + item.data;
        const QString mesaj = item.mesaj;
        if (!mesaj.isEmpty())
            parts << mesaj;
        // The chosen work is the card's selected state (SelectedRole).
        if (blocat)
            parts << QStringLiteral("blocată (citire)");
        return parts.join(QStringLiteral(", "));
    }
    case PressNameRole:
        return QStringLiteral("Selectează");
    case DataRole:
        return item.data;
    case MesajRole:
        return item.mesaj;
    case BlocatRole:
        return blocat;
    case SelectedRole:
        return m_selected.has_value() && *m_selected == item.idSauZero();
    default:
        return {};
    }
}

LucrareRowDelegate::LucrareRowDelegate(QObject *parent)
    : CardDelegate(
          [] {
              Metrics m;
              m.inset = 0;
              m.gap = 0;
              m.radius = 0;
              m.trailing = 0;
              return m;
          }(),
          parent)
{
}

bool LucrareRowDelegate::hasFrame(const QModelIndex &) const
{
    return false;
}

int LucrareRowDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics metrics(card::font(option.font, AppTheme::fontCaption, QFont::Bold));
    return metrics.height() + 8 + 12;
}

void LucrareRowDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const bool blocat = index.data(LucrariListModel::BlocatRole).toBool();
    const bool selected = index.data(LucrariListModel::SelectedRole).toBool();
    QColor selectedFill = AppTheme::primary;
    selectedFill.setAlpha(38);
    QColor background = index.row() % 2 ? AppTheme::surfaceSoft : AppTheme::surface;
    if (blocat)
        background = AppTheme::blockedRow;
    painter->fillRect(content, AppTheme::surface);
    painter->fillRect(content, background);
    if (selected) {
        // The selection's blue over the row; a blocked row stays dark
        // enough for its white text, with a blue bar at its left.
        painter->fillRect(content, blocat ? lucrariBlockedSelection() : selectedFill);
        if (blocat)
            painter->fillRect(QRect(content.left(), content.top(), 4, content.height()), AppTheme::primary);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(AppTheme::primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(content.adjusted(1, 1, -1, -1));
    }
    const QColor ink = blocat ? AppTheme::onPrimary : AppTheme::textPrimary;
    const QFont bold = card::font(option.font, AppTheme::fontCaption, QFont::Bold);
    const QRect row = content.adjusted(kPadH, 6, -kPadH, -6);

    // The date in a blue badge.
    const QString date = index.data(LucrariListModel::DataRole).toString();
    const QFontMetrics metrics(bold);
    const int badgeWidth = std::min(kDateWidth, metrics.horizontalAdvance(date) + 12);
    if (!date.isEmpty()) {
        const QRectF badge(row.left(), row.top(), badgeWidth, row.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppTheme::primary);
        painter->drawRoundedRect(badge, 3, 3);
        painter->restore();
        card::paintLine(painter, badge.toRect().adjusted(6, 0, -6, 0), date, bold, AppTheme::onPrimary);
    }

    QRect title(row.left() + kDateWidth + kGap, row.top(), kTitleWidth, row.height());
    if (blocat) {
        card::paintGlyph(painter, QRect(title.left(), title.top() + (title.height() - 12) / 2, 12, 12), glyphs::kLock,
                         AppTheme::onPrimary, 12);
        title.setLeft(title.left() + 16);
    }
    card::paintLine(painter, title, index.data(Qt::DisplayRole).toString(), bold, ink);
    const QRect message(row.left() + kDateWidth + kGap + kTitleWidth + kGap, row.top(),
                        std::max(0, row.right() - (row.left() + kDateWidth + 2 * kGap + kTitleWidth)), row.height());
    card::paintLine(painter, message, index.data(LucrariListModel::MesajRole).toString(), bold, ink);
}

} // namespace zentrix::lucrari
