#include "screens/contracte/client_card.h"

#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace zentrix::contracte {

QString clientBadge(bool persoanaFizica)
{
    return persoanaFizica ? QStringLiteral("PF") : QStringLiteral("PJ");
}

QString clientKindWords(bool persoanaFizica)
{
    return persoanaFizica ? QStringLiteral("persoană fizică") : QStringLiteral("persoană juridică");
}

int ClientCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return kAvatar + 20;
}

void ClientCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const bool pf = index.data(CardListModel::BadgeRole).toString() == clientBadge(true);
    const QRect badge(content.left() + 12, content.top() + (content.height() - kAvatar) / 2, kAvatar, kAvatar);
    card::paintBadge(painter, badge, kAvatar / 2.0, pf ? AppTheme::tealTrack : AppTheme::blueLight, {}, option.font,
                     {});
    card::paintGlyph(painter, badge, pf ? glyphs::kPerson : glyphs::kBusiness,
                     pf ? AppTheme::teal : AppTheme::primaryLight, 22);
    const int left = badge.right() + 14;
    const QRect text(left, content.top() + 10, content.right() - 8 - left, content.height() - 20);
    const QString subtitle = index.data(CardListModel::SubtitleRole).toString();
    const QFont title = card::font(option.font, AppTheme::fontBody, QFont::Bold);
    const QFont line = card::font(option.font, AppTheme::fontHint);
    const int titleHeight = QFontMetrics(title).height();
    const int lineHeight = subtitle.isEmpty() ? 0 : QFontMetrics(line).height() + 2;
    const int top = text.top() + (text.height() - titleHeight - lineHeight) / 2;
    card::paintLine(painter, QRect(text.left(), top, text.width(), titleHeight), index.data(Qt::DisplayRole).toString(),
                    title, AppTheme::textPrimary);
    if (!subtitle.isEmpty())
        card::paintLine(painter, QRect(text.left(), top + titleHeight + 2, text.width(), lineHeight - 2), subtitle,
                        line, AppTheme::textLabel);
}

} // namespace zentrix::contracte
