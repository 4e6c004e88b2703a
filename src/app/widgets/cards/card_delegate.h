#pragma once

#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_painter.h"

#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <optional>

namespace zentrix {

// Paints one kind of card of a CardListView: the frame (outline, focus and
// hover borders), the card's own content and its buttons (at the right
// edge, one square each, drawn from cached icons). Subclasses give the card
// height and paint the content; nothing is a widget.
class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Metrics {
        // Space left and right of the card inside the list.
        int inset = 12;
        // Space below each card.
        int gap = 6;
        int radius = 12;
        // Side of a button square and of its icon.
        int buttonSize = 36;
        int iconSize = 22;
        // Space between the last button and the card's right edge.
        int trailing = 8;
    };

    explicit CardDelegate(QObject *parent = nullptr);
    CardDelegate(const Metrics &metrics, QObject *parent);

    const Metrics &metrics() const { return m_metrics; }

    // How the button of an action looks: a glyph in color; with a label,
    // an outlined button holding the glyph and the label (as wide as they
    // need).
    void setActionLook(const QString &actionId, const QString &glyph, const QColor &color,
                       const QString &label = {});
    // The action's button is a switch, shown on or off (turned on in
    // onColor).
    void setActionSwitch(const QString &actionId, bool on, const QColor &onColor);
    // Whether index's card carries a switch among its buttons, and whether
    // it is on: the card reports it as its checked state.
    std::optional<bool> switchState(const QModelIndex &index) const;
    // Whether the button of an action is a switch.
    bool isSwitch(const QString &actionId) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const final;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const final;

    // The card inside a row's rectangle.
    QRect cardRect(const QRect &rowRect) const;
    // Where the buttons of index's actions lie, in the order of the model's
    // actions, for a row drawn in rowRect.
    virtual QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const;
    // The action whose button is at pos, or "" for the card itself.
    QString actionAt(const QRect &rowRect, const QModelIndex &index, const QPoint &pos) const;
    // What the pointer at pos tells: the name of the button there (the words
    // its accessible action uses), the trailing mark's words, or "" for the
    // rest of the card.
    QString toolTipAt(const QRect &rowRect, const QModelIndex &index, const QPoint &pos) const;
    // Where the words of toolTipAt(pos) apply (the button or the mark).
    QRect toolTipRect(const QRect &rowRect, const QModelIndex &index, const QPoint &pos) const;

    // The button under the mouse, drawn with a light background.
    void setHovered(const QModelIndex &index, const QString &actionId);
    // The button the keyboard stays on (CardListView::keyboardButton): on
    // the card of record (else of index), drawn as under the mouse while
    // the view has the keyboard and the card is current.
    void setKeyboardButton(const QVariant &record, const QModelIndex &index, const QString &actionId);

protected:
    // Height of the card (without the gap) for the width of option.rect.
    virtual int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    // Paints the content; content is the card minus the buttons' strip.
    virtual void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const = 0;
    // Width kept at the right of the buttons (a chevron, for instance) and
    // what is drawn there.
    virtual int trailingWidth(const QModelIndex &index) const;
    virtual void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const;
    // The words of what paintTrailing draws, shown under the pointer; none
    // by default.
    virtual QString trailingToolTip(const QModelIndex &index) const;
    virtual QColor cardBackground(const QModelIndex &index) const;
    // Paints the button of action in rect (hovered: under the mouse): by
    // default a light disc while hovered and the action's icon.
    virtual void paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                             const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Whether the row is drawn as a card (frame and background); a heading
    // between cards is not.
    virtual bool hasFrame(const QModelIndex &index) const;
    // Whether the card's buttons stand in a strip at its right edge, beside
    // its content (the default), or inside the content, where the card's
    // own actionRects() place them (a header that opens part of the card).
    virtual bool buttonsBesideContent(const QModelIndex &index) const;

    static const CardListModel *cardModel(const QModelIndex &index);
    // The width of a card in the list that option comes from.
    int cardWidth(const QStyleOptionViewItem &option) const;

private:
    struct Look {
        QString glyph;
        QColor color;
        QString label;
        enum class Kind { Glyph, SwitchOn, SwitchOff } kind = Kind::Glyph;
    };
    // The width of an action's button.
    int actionWidth(const QString &actionId) const;
    QRect trailingRect(const QRect &rowRect, const QModelIndex &index) const;

    Metrics m_metrics;
    QHash<QString, Look> m_looks;
    QPersistentModelIndex m_hoveredIndex;
    QString m_hoveredAction;
    QVariant m_keyRecord;
    QPersistentModelIndex m_keyIndex;
    QString m_keyAction;
};

} // namespace zentrix
