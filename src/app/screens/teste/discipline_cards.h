#pragma once

#include "models/teste/teste_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace zentrix::teste {

// "1 capitol", "0 capitole", "3 capitole".
QString capitoleText(int count);

// One row of the subjects page: a subject card's header, one of its
// chapters, the "Niciun capitol" line or the "Adauga capitol" row.
struct DisciplinaRow {
    enum class Kind { Disciplina, Capitol, FaraCapitole, AdaugaCapitol };
    Kind kind = Kind::Disciplina;
    ElementDenumit disciplina;
    ElementDenumit capitol;
    int nrCapitole = 0;
    bool deschis = false;
};

// A subject header opens or closes its card and has a menu; a chapter row
// has "Editeaza" and "Sterge"; the "Adauga capitol" row opens the dialog.
class DisciplineListModel : public CardItemsModel<DisciplinaRow> {
    Q_OBJECT
public:
    static inline const QString kMenu = QStringLiteral("menu");
    static inline const QString kEdit = QStringLiteral("edit");
    static inline const QString kDelete = QStringLiteral("delete");
    enum Role { KindRole = FirstKindRole, DeschisRole };

    using CardItemsModel<DisciplinaRow>::CardItemsModel;
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const DisciplinaRow &row, int position, int role) const override;
};

class DisciplineCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit DisciplineCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

} // namespace zentrix::teste
