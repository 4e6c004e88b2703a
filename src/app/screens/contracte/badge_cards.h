#pragma once

#include "widgets/cards/card_delegate.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace zentrix::contracte {

// What the round badge of a card holds: its BadgeRole text (a text module's
// place) or a drawn sign (a category, a service).
enum class BadgeSign { Text, Category, Wrench };

// A card of the module's libraries and reference lists (text modules,
// contract categories, priced services): a round badge at the left, the
// title in bold and one line under it. The line keeps its room when it is
// empty, so every card of a list has the same height and its title the
// same place.
class BadgeCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    // diameter: the badge's size in pixels.
    BadgeCardDelegate(BadgeSign sign, int diameter, QObject *parent = nullptr);

    // The badge of a card drawn in content (the card without its buttons).
    QRectF badgeRect(const QRect &content) const;

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;

private:
    BadgeSign m_sign;
    int m_diameter;
};

// The badge's colours: a light blue disc under a dark blue sign or text.
QColor badgeFill();
QColor badgeInk();

// A drawn sign filling box (its side about 24 units): a category (a
// triangle over a square and a disc) or a wrench. Nothing for Text.
void paintBadgeSign(QPainter *painter, const QRectF &box, BadgeSign sign, const QColor &ink);

} // namespace zentrix::contracte
