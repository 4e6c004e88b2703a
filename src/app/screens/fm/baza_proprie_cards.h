#pragma once

#include "models/fm/fm_elev.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/table_rows.h"

namespace zentrix::fm {

// The own base's pupils of one page, in server order, each with "Editează"
// and "Șterge" (none while the screen is busy); shown as a table, the CNP
// cell is a button too ("Copiază CNP").
class BazaProprieListModel : public CardItemsModel<BazaProprieElev> {
    Q_OBJECT
public:
    static inline const QString kEdit = QStringLiteral("edit");
    static inline const QString kDelete = QStringLiteral("delete");
    static inline const QString kCopyCnp = QStringLiteral("copyCnp");

    // CellsRole: the table's cells, in column order (the actions' empty).
    enum Role { CnpRole = FirstKindRole, DetailsRole, CellsRole };

    using CardItemsModel<BazaProprieElev>::CardItemsModel;

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setTable(bool table);
    bool isTable() const { return m_table; }

    // The birth date of the table: "-" for none; a text of three parts
    // split at "-" written the other way round joined by "." (2010-05-14
    // gives 14.05.2010); any other text as it is.
    static QString dataAfisare(const std::optional<QString> &data);
    static QStringList cellTexts(const BazaProprieElev &elev);

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

    // "Născut(ă): 14-05-2010, Bacău · Naționalitate: Română · Inițială tată:
    // M · Matricol: 3/145/12", the parts that are not empty.
    static QString details(const BazaProprieElev &elev);

protected:
    QVariant itemData(const BazaProprieElev &elev, int row, int role) const override;

private:
    bool m_busy = false;
    bool m_table = false;
};

// The table's columns: "Acțiuni", "CNP", "Nume", "Tată", "Prenume",
// "Data nașt.", "Loc nașt.", "Naț.", "Vol/Nr/Pag".
struct BazaColumns {
    enum Column { Actiuni, Cnp, Nume, Tata, Prenume, Data, Loc, Nat, Matricol, Count };
    static QList<TableColumn> columns();
};

// A pupil as a table row: the cells in their columns, the CNP in a
// monospace font (the "Copiază CNP" button), the register smaller.
class BazaProprieTableDelegate : public TableRowDelegate {
    Q_OBJECT
public:
    explicit BazaProprieTableDelegate(QObject *parent = nullptr);

    QList<QRect> actionRects(const QRect &rowRect, const QModelIndex &index) const override;

protected:
    void paintCell(QPainter *painter, const QRect &cell, int column, const QString &text,
                   const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                     const QStyleOptionViewItem &option, const QModelIndex &index) const override;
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
