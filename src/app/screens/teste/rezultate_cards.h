#pragma once

#include "models/teste/teste_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"


namespace zentrix::teste {

// The pupils of a launch, one row each in server order; a row whose paper
// has a PDF carries the "pdf" action, its main one (Return and Space run
// it: the row does not open).
class RezultateListModel : public CardItemsModel<RezultatElev> {
    Q_OBJECT
public:
    static inline const QString kPdfAction = QStringLiteral("pdf");

    enum Role {
        ClasaRole = FirstKindRole,
        // The score's text, "—" when missing.
        PunctajRole,
        HasPunctajRole,
        StatusLabelRole,
        StatusColorRole,
        PdfRole,
    };

    using CardItemsModel<RezultatElev>::CardItemsModel;

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const RezultatElev &row, int position, int role) const override;
};

// A pupil's row: name, class, score, the status pill and the PDF column
// (the paper's button, or a grey dash in its place, so every row keeps its
// columns where the heading has them); zebra rows.
class RezultatCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit RezultatCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
};

} // namespace zentrix::teste
