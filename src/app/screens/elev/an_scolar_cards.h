#pragma once

#include "models/elev/carnet_entry.h"
#include "models/elev/nota_catalog.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

namespace zentrix::elev {

// "" stays ""; an ISO date or date-time becomes dd.MM.yyyy; anything else
// is shown as it came.
QString formatDate(const QString &text);

// A grade chip: "8 (15.01.2025) T" for a term paper.
struct FoldChip {
    QString text;
    bool teza = false;
};

// A labelled value in the open part of a card.
struct FoldInfo {
    QString label;
    QString value;
    QColor color; // invalid: the text colour
};

// A card that opens in place: a circle with the subject's first letter,
// the subject, a line under it and, when open, the grades as chips and the
// counts (and, for the year's situation, one line per absence).
struct FoldCard {
    QString letter;
    QString title;
    QString subtitle;
    // Above the chips; no chips block when empty.
    QString chipsCaption;
    QList<FoldChip> chips;
    // Shown instead of the chips when there are none ("Note" "-").
    QList<FoldInfo> noChips;
    // Blocks after the chips, each after a divider.
    QList<QList<FoldInfo>> blocks;
    // The counters in a row (Total, Motivate, Nemotivate).
    QList<FoldInfo> counters;
    // A part of the open card that opens in its turn (the absences one by
    // one), under its caption.
    QString detailsCaption;
    QList<FoldInfo> details;
    // Shown alone when the card has nothing else.
    QString emptyText;

    // The title and the line under it, as assistive technology reads them.
    QString accessibleText() const;
    // What the open card shows under its head, in words ("Note: 9, 10.
    // Media: 8.50. Total absențe: 1. …"); the details' lines only while
    // they are open.
    QString openText(bool detailsOpen = true) const;
};

// The first character upper-cased; "?" for an empty text.
QString firstLetter(const QString &text);

// One card per record-book line, in the server's order: the teacher, the
// grades (one chip per non-blank line), the average when given, and the
// absences, excused and unexcused (which may be negative).
QList<FoldCard> carnetCards(const QList<CarnetEntry> &entries);
// The year's grades and absences grouped by subject ("Necunoscut" for
// none), groups sorted by UTF-16 code units, items in the server's order.
QList<FoldCard> situatieCards(const QList<NotaCatalog> &items);

class FoldCardModel : public CardItemsModel<FoldCard> {
    Q_OBJECT
public:
    enum Role { OpenRole = FirstKindRole, DetailsOpenRole };
    // The button of an open card's details: their caption, which opens and
    // folds them.
    static inline const QString kDetailsAction = QStringLiteral("detalii");

    using CardItemsModel<FoldCard>::CardItemsModel;

    void setCards(QList<FoldCard> cards);
    bool isOpen(int row) const { return m_open.contains(row); }
    // Opens a closed card and closes an open one (its details folded).
    void toggle(int row);
    bool isDetailsOpen(int row) const { return m_detailsOpen.contains(row); }
    // Opens an open card's details, or folds them.
    void toggleDetails(int row);

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const FoldCard &card, int row, int role) const override;

private:
    void changed(int row);

    QSet<int> m_open;
    QSet<int> m_detailsOpen;
};

class FoldCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit FoldCardDelegate(QObject *parent = nullptr);

    // The details' caption lies inside the open card, across its width.
    QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const override;

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    bool buttonsBesideContent(const QModelIndex &index) const override;
    void paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                     const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Lays out (and, with a painter, paints) the open part; answers its
    // height. The details' caption is left to paintAction.
    int layoutBody(QPainter *painter, const QRect &area, const QStyleOptionViewItem &option, const FoldCard &card,
                   bool detailsOpen) const;
    // Where the open part of a card drawn in content lies.
    static QRect bodyArea(const QRect &content);
};

} // namespace zentrix::elev

Q_DECLARE_METATYPE(zentrix::elev::FoldCard)
