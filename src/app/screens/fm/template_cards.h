#pragma once

#include "models/fm/fm_template.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/table_rows.h"

#include <QColor>

namespace zentrix::fm {

// The tint and the text colour of a level's label.
QColor nivelSurface(NivelFM nivel);
QColor nivelText(NivelFM nivel);
// "dd.MM.yyyy HH:mm" of a server date-time; "" when missing or unreadable.
QString modificatText(const std::optional<QString> &dataModificare);

// The templates of one filter, in server order, each with "Editează",
// "Duplică" and "Șterge".
class TemplateListModel : public CardItemsModel<TemplateDisciplineSummary> {
    Q_OBJECT
public:
    static inline const QString kEdit = QStringLiteral("edit");
    static inline const QString kDuplicate = QStringLiteral("duplicate");
    static inline const QString kDelete = QStringLiteral("delete");

    // CellsRole: the table's cells, in column order (the actions' empty).
    enum Role { NivelRole = FirstKindRole, DetailsRole, CellsRole };

    using CardItemsModel<TemplateDisciplineSummary>::CardItemsModel;

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

    static QStringList cellTexts(const TemplateDisciplineSummary &item);

protected:
    QVariant itemData(const TemplateDisciplineSummary &item, int row, int role) const override;
};

// The template table's columns: "Acțiuni", "Denumire", "Nivel",
// "Nr. discipline", "Modificat".
struct TemplateColumns {
    enum Column { Actiuni, Denumire, Nivel, NrDiscipline, Modificat, Count };
    static QList<TableColumn> columns();
};

// A template as a table row: its cells, the level's label in a tinted box,
// the edit, duplicate and delete buttons in the first column.
class TemplateTableDelegate : public TableRowDelegate {
    Q_OBJECT
public:
    explicit TemplateTableDelegate(QObject *parent = nullptr);

protected:
    void paintCell(QPainter *painter, const QRect &cell, int column, const QString &text,
                   const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace zentrix::fm
