#pragma once

#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QString>

namespace zentrix {

// One row of the secretariat lists: an optional leading badge (a position),
// a title, up to two lines under it and an optional trailing pill.
struct TextCard {
    QString title;
    QString line1;
    QString line2;
    QString badge;
    QString pill;
    bool pillStrong = false; // filled pill (something to open) or muted
    bool openable = true;
};

class TextCardsModel : public CardItemsModel<TextCard> {
    Q_OBJECT
public:
    enum Role { Line2Role = FirstKindRole, PillRole, PillStrongRole, RowRole };
    using CardItemsModel<TextCard>::CardItemsModel;

    bool isOpenable(int row) const override;
    // Marks one row as the chosen one (-1: none), read from SelectedRole
    // by the card's look and the accessibility tree; a list never given a
    // choice has no value there.
    void setSelected(int row);
    int selected() const { return m_selected; }

protected:
    QVariant itemData(const TextCard &card, int row, int role) const override;

private:
    int m_selected = -1;
    bool m_choice = false;
};

// Paints a TextCard; zebra: every second unselected row grey.
class TextCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit TextCardDelegate(bool zebra, QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;

private:
    bool m_zebra;
};

} // namespace zentrix
