#pragma once

#include "models/cadre/disciplina_catalog.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

namespace zentrix::cadre {

// The teacher's subjects, in server order: a switch (its state as the
// button) and a "⋮" menu on each card.
class DisciplinaListModel : public CardItemsModel<DisciplinaCatalog> {
    Q_OBJECT
public:
    static inline const QString kActivate = QStringLiteral("activate");
    static inline const QString kDeactivate = QStringLiteral("deactivate");
    static inline const QString kMenu = QStringLiteral("menu");

    enum Role { ValidRole = FirstKindRole };

    using CardItemsModel<DisciplinaCatalog>::CardItemsModel;

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const DisciplinaCatalog &disciplina, int row, int role) const override;
};

// The teacher's subjects on a pupil's progress tab: an active one offers
// its progress sheet.
class ProgresDisciplinaModel : public CardItemsModel<DisciplinaCatalog> {
    Q_OBJECT
public:
    static inline const QString kFisa = QStringLiteral("fisa");

    using CardItemsModel<DisciplinaCatalog>::CardItemsModel;

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const DisciplinaCatalog &disciplina, int row, int role) const override;
};

// A subject: the name (grey and struck through when inactive) over "Apare
// la notare" / "Nu apare la notare"; an inactive card is grey.
class DisciplinaCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit DisciplinaCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

} // namespace zentrix::cadre
