#pragma once

#include "models/fm_elev.h"
#include "widgets/card_delegate.h"
#include "widgets/card_list_model.h"

namespace zentrix::fm {

// The own base's pupils of one page, in server order, each with "Editează"
// and "Șterge" (none while the screen is busy).
class BazaProprieListModel : public CardItemsModel<BazaProprieElev> {
    Q_OBJECT
public:
    static inline const QString kEdit = QStringLiteral("edit");
    static inline const QString kDelete = QStringLiteral("delete");

    enum Role { CnpRole = FirstKindRole, DetailsRole };

    using CardItemsModel<BazaProprieElev>::CardItemsModel;

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

    // "Născut(ă): 14-05-2010, Bacău · Naționalitate: Română · Inițială tată:
    // M · Matricol: 3/145/12", the parts that are not empty.
    static QString details(const BazaProprieElev &elev);

protected:
    QVariant itemData(const BazaProprieElev &elev, int row, int role) const override;

private:
    bool m_busy = false;
};

// A pupil's card: the full name in bold, "CNP: " and the CNP in a
// monospace font, then the details line; the edit and delete buttons.
class BazaProprieCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit BazaProprieCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::fm
