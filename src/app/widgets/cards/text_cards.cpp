#include "widgets/cards/text_cards.h"

#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix {

namespace {

constexpr int kBadgeWidth = 35;

CardDelegate::Metrics compact()
{
    CardDelegate::Metrics m;
    m.inset = 6;
    m.gap = 3;
    m.radius = 8;
    return m;
}

} // namespace

bool TextCardsModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount() && item(row).openable;
}

void TextCardsModel::setSelected(int row)
{
    const int old = m_selected;
    m_selected = row;
    m_choice = true;
    for (const int changed : {old, row})
        if (changed >= 0 && changed < rowCount())
            Q_EMIT dataChanged(index(changed), index(changed), {SelectedRole});
}

QVariant TextCardsModel::itemData(const TextCard &card, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return card.title;
    case BadgeRole:
        return card.badge;
    case SubtitleRole:
        return card.line1;
    case Line2Role:
        return card.line2;
    case PillRole:
        return card.pill;
    case PillStrongRole:
        return card.pillStrong;
    case SelectedRole:
        return m_choice ? QVariant(row == m_selected) : QVariant();
    case RowRole:
        return row;
    case Qt::AccessibleTextRole: {
        QStringList parts{card.title};
        for (const QString &part : {card.line1, card.line2, card.pill})
            if (!part.isEmpty())
                parts << part;
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

TextCardDelegate::TextCardDelegate(bool zebra, QObject *parent)
    : CardDelegate(compact(), parent), m_zebra(zebra)
{
}

int TextCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int lines = (index.data(CardListModel::SubtitleRole).toString().isEmpty() ? 0 : 1)
        + (index.data(TextCardsModel::Line2Role).toString().isEmpty() ? 0 : 1);
    const int line = QFontMetrics(card::font(option.font, AppTheme::fontHint)).height();
    return 36 + lines * (line + 2);
}

QColor TextCardDelegate::cardBackground(const QModelIndex &index) const
{
    if (index.data(TextCardsModel::SelectedRole).toBool())
        return AppTheme::primaryContainer;
    if (m_zebra && index.row() % 2 == 1)
        return AppTheme::surfaceSoft;
    return AppTheme::surface;
}

void TextCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QRect inner = content.adjusted(10, 6, -10, -6);
    const QString badge = index.data(CardListModel::BadgeRole).toString();
    const QFont titleFont = card::font(option.font, AppTheme::fontBody, QFont::Medium);
    const QFont lineFont = card::font(option.font, AppTheme::fontHint);
    if (!badge.isEmpty()) {
        card::paintLine(painter, QRect(inner.left(), inner.top(), kBadgeWidth, inner.height()), badge, titleFont,
                        AppTheme::textSecondary);
        inner.setLeft(inner.left() + kBadgeWidth);
    }
    const QString pill = index.data(TextCardsModel::PillRole).toString();
    if (!pill.isEmpty()) {
        const QFont pillFont = card::bold(card::font(option.font, AppTheme::fontCaption));
        const int width = QFontMetrics(pillFont).horizontalAdvance(pill) + 20;
        const QRectF rect(inner.right() - width, inner.center().y() - 12, width, 24);
        const bool strong = index.data(TextCardsModel::PillStrongRole).toBool();
        card::paintBadge(painter, rect, 12, strong ? AppTheme::schoolAccount : AppTheme::outline, pill, pillFont,
                         strong ? AppTheme::onPrimary : AppTheme::textLabel);
        inner.setRight(int(rect.left()) - 8);
    }
    const int titleHeight = QFontMetrics(titleFont).height();
    const int lineHeight = QFontMetrics(lineFont).height();
    const QString line1 = index.data(CardListModel::SubtitleRole).toString();
    const QString line2 = index.data(TextCardsModel::Line2Role).toString();
    const int total = titleHeight + (line1.isEmpty() ? 0 : lineHeight + 2) + (line2.isEmpty() ? 0 : lineHeight + 2);
    int top = inner.top() + (inner.height() - total) / 2;
    card::paintLine(painter, QRect(inner.left(), top, inner.width(), titleHeight),
                    index.data(Qt::DisplayRole).toString(), titleFont, AppTheme::textPrimary);
    top += titleHeight + 2;
    for (const QString &line : {line1, line2}) {
        if (line.isEmpty())
            continue;
        card::paintLine(painter, QRect(inner.left(), top, inner.width(), lineHeight), line, lineFont,
                        AppTheme::textLabel);
        top += lineHeight + 2;
    }
}

} // namespace zentrix
