#include "screens/cadre/elev_cards.h"

#include "widgets/cards/card_chevron.h"

#include "widgets/theme/theme.h"
#include "widgets/theme/glyph_icon.h"

#include <QPainter>

namespace zentrix::cadre {

namespace {

const QString kBlockedText = QStringLiteral("Blocat de administrator");
constexpr int kElevBadge = 36;
constexpr int kChevron = 22;

} // namespace

bool ElevListModel::isOpenable(int row) const
{
    return row >= 0 && row < rowCount() && !item(row).blocat;
}

QList<CardAction> ElevListModel::actions(int row) const
{
    if (!isOpenable(row))
        return {};
    return {CardAction{kAllGrades, QStringLiteral("Vizualizare note"), false}};
}

QVariant ElevListModel::itemData(const Student &student, int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return student.displayName();
    case BadgeRole:
        return QString::number(row + 1);
    case SubtitleRole:
        return student.blocat ? kBlockedText : QString();
    case BlockedRole:
        return student.blocat;
    case Qt::AccessibleTextRole:
        return student.blocat ? student.displayName() + QStringLiteral(", ") + kBlockedText : student.displayName();
    case Qt::ToolTipRole:
        return student.blocat ? kBlockedText : QString();
    default:
        return {};
    }
}

namespace {

CardDelegate::Metrics pupilMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.buttonSize = 30;
    return metrics;
}

} // namespace

ElevCardDelegate::ElevCardDelegate(QObject *parent) : CardDelegate(pupilMetrics(), parent)
{
    setActionLook(ElevListModel::kAllGrades, glyphs::kBook, AppTheme::primary);
}

int ElevCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 54;
}

int ElevCardDelegate::trailingWidth(const QModelIndex &index) const
{
    return index.data(ElevListModel::BlockedRole).toBool() ? 0 : chevronTrailingWidth(kChevron);
}

void ElevCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const bool blocked = index.data(ElevListModel::BlockedRole).toBool();
    const QRect inner = content.adjusted(13, 9, -8, -9);
    const QRectF badge(inner.left(), inner.center().y() - kElevBadge / 2.0 + 1, kElevBadge, kElevBadge);
    card::paintBadge(painter, badge, kElevBadge / 2.0, blocked ? AppTheme::errorContainer : AppTheme::primaryContainer,
                     index.data(CardListModel::BadgeRole).toString(), card::bold(option.font),
                     blocked ? AppTheme::onErrorContainer : AppTheme::onPrimaryContainer);

    const QRect texts(int(badge.right()) + 12, inner.top(), inner.right() - int(badge.right()) - 12, inner.height());
    const QFont nameFont = card::font(option.font, AppTheme::fontTileTitle, QFont::Medium);
    const QString name = index.data(Qt::DisplayRole).toString();
    if (!blocked) {
        card::paintLine(painter, texts, name, nameFont, option.palette.color(QPalette::Text));
    } else {
        const QFont noteFont = card::font(option.font, AppTheme::fontCaption);
        const int nameHeight = QFontMetrics(nameFont).height();
        const int noteHeight = QFontMetrics(noteFont).height();
        const int top = texts.top() + (texts.height() - nameHeight - 2 - noteHeight) / 2;
        card::paintLine(painter, QRect(texts.left(), top, texts.width(), nameHeight), name, nameFont,
                        AppTheme::textSecondary, Qt::AlignLeft | Qt::AlignVCenter, true);
        card::paintLine(painter, QRect(texts.left(), top + nameHeight + 2, texts.width(), noteHeight),
                        index.data(CardListModel::SubtitleRole).toString(), noteFont, AppTheme::onErrorContainer);
    }
}

void ElevCardDelegate::paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                                      const QModelIndex &) const
{
    paintTrailingChevron(painter, trailing, kChevron);
}

} // namespace zentrix::cadre
