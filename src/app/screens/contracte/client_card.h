#pragma once

#include "widgets/cards/card_delegate.h"

#include <QString>

namespace zentrix::contracte {

// What a client's card answers as its badge (CardListModel::BadgeRole):
// "PF" for a natural person, "PJ" for a company.
QString clientBadge(bool persoanaFizica);
// The same kind in words, as the tree reads it.
QString clientKindWords(bool persoanaFizica);

// A client's card, in the clients list and in the client picker: a round
// avatar (a person in teal, a company, a building, in blue), the name in
// bold and the identifying line (SubtitleRole) under it.
class ClientCardDelegate : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

    // The avatar's side.
    static constexpr int kAvatar = 40;

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::contracte
