#include "screens/fm/pick_list.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/theme.h"

#include <QPainter>

namespace zentrix::fm {

void PickListModel::setSelectedKey(const QString &key)
{
    if (key == m_selected)
        return;
    m_selected = key;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

bool PickListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount();
}

QVariant PickListModel::itemData(const PickItem &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return item.title;
    case SubtitleRole:
        return item.subtitle;
    case SelectedRole:
        return !m_selected.isEmpty() && item.key == m_selected;
    case Qt::AccessibleTextRole:
        return item.title + QStringLiteral(", ") + item.subtitle;
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics pickMetrics()
{
    CardDelegate::Metrics m;
    m.inset = 4;
    m.gap = 2;
    m.radius = 6;
    return m;
}

} // namespace

PickCardDelegate::PickCardDelegate(QObject *parent) : CardDelegate(pickMetrics(), parent) {}

int PickCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFont title = card::font(option.font, AppTheme::fontBody, QFont::Medium);
    const QFont sub = card::font(option.font, AppTheme::fontCaption);
    return QFontMetrics(title).height() + QFontMetrics(sub).height() + 14;
}

QColor PickCardDelegate::cardBackground(const QModelIndex &index) const
{
    return index.data(PickListModel::SelectedRole).toBool() ? AppTheme::primaryContainer : AppTheme::surface;
}

void PickCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const bool selected = index.data(PickListModel::SelectedRole).toBool();
    const QRect inner = content.adjusted(10, 6, selected ? -34 : -10, -6);
    const QFont title = card::font(option.font, AppTheme::fontBody, QFont::Medium);
    const QFont sub = card::font(option.font, AppTheme::fontCaption);
    const int titleHeight = QFontMetrics(title).height();
    card::paintLine(painter, QRect(inner.left(), inner.top(), inner.width(), titleHeight),
                    index.data(Qt::DisplayRole).toString(), title, AppTheme::textPrimary);
    card::paintLine(painter, QRect(inner.left(), inner.top() + titleHeight + 2, inner.width(), QFontMetrics(sub).height()),
                    index.data(CardListModel::SubtitleRole).toString(), sub, AppTheme::textSecondary);
    if (selected)
        card::paintLine(painter, QRect(content.right() - 30, content.top(), 24, content.height()),
                        QStringLiteral("✓"), card::bold(option.font), AppTheme::primary, Qt::AlignCenter);
}

} // namespace zentrix::fm
