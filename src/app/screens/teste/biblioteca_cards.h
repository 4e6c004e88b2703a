#pragma once

#include "models/teste/teste_models.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QColor>
#include <QList>
#include <QString>

namespace zentrix::teste {

// A questionnaire's state, from its launches.
namespace stare {
inline const QString kNelansat = QStringLiteral("nelansat");
inline const QString kFaraRaspunsuri = QStringLiteral("fara_raspunsuri");
inline const QString kActiv = QStringLiteral("activ");
inline const QString kCuRaspunsuri = QStringLiteral("cu_raspunsuri");
} // namespace stare

// The four states in their order: key, badge text, badge colour, card
// background and the filter chip's label.
struct StareInfo {
    QString key;
    QString badge;
    QColor badgeColor;
    QColor background;
    QString chip;
};
const QList<StareInfo> &stari();
const StareInfo &stareInfo(const QString &key);

// None of the launches: "nelansat"; any active: "activ"; any with handed-in
// work: "cu_raspunsuri"; otherwise "fara_raspunsuri".
QString stareChestionar(const teste::Chestionar &chestionar, const QList<teste::Trimitere> &trimiteri);

// One row of the library: the questionnaire and its state key.
struct ChestionarRow {
    teste::Chestionar chestionar;
    QString stare;
};

// The shown questionnaires; each opens in the editor and has a menu with
// "Sterge".
class BibliotecaListModel : public CardItemsModel<ChestionarRow> {
    Q_OBJECT
public:
    static inline const QString kMenu = QStringLiteral("menu");
    enum Role { StareRole = FirstKindRole, DescriereRole, IntrebariRole };

    using CardItemsModel<ChestionarRow>::CardItemsModel;
    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const ChestionarRow &row, int position, int role) const override;
};

// The card: title, "disciplina - capitol", the description in at most two
// lines, the state badge and the question count, on the state's background.
class BibliotecaCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit BibliotecaCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
};

} // namespace zentrix::teste
