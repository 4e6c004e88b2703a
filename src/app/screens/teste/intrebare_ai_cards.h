#pragma once

#include "models/teste/teste_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

namespace zentrix::teste {

// The generated questions under review, in order; each card carries the
// remove button. A row is named "Întrebarea N: <text>" and described by
// its other lines.
class IntrebareAiListModel : public CardItemsModel<teste::IntrebareAI> {
    Q_OBJECT
public:
    static inline const QString kSterge = QStringLiteral("sterge");

    using CardItemsModel<teste::IntrebareAI>::CardItemsModel;

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;
    // What the card shows besides the question (its type, formula,
    // diagram, and each variant with whether it is correct), read by
    // assistive technology as the card's description.
    static QString description(const teste::IntrebareAI &item);

protected:
    QVariant itemData(const teste::IntrebareAI &item, int row, int role) const override;
};

// The label of a variant: "A" to "H" for the first eight, then the position
// (9, 10, ...).
QString variantLabel(int index);

// A generated question: its position, "UNIC" or "MULTI", the text (wrapped),
// the formula's LaTeX source, the diagram's description, and one row per
// variant with its label, text, formula and a check mark when correct
// (correct variants green, the others grey).
class IntrebareAiCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit IntrebareAiCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::teste
