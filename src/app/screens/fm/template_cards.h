#pragma once

#include "models/fm_template.h"
#include "widgets/card_delegate.h"
#include "widgets/card_list_model.h"

#include <QColor>

namespace zentrix::fm {

// "Primar", "Gimnazial", "Liceal", "I-VIII (combinat)".
QString nivelLabel(NivelFM nivel);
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

    enum Role { NivelRole = FirstKindRole, DetailsRole };

    using CardItemsModel<TemplateDisciplineSummary>::CardItemsModel;

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const TemplateDisciplineSummary &item, int row, int role) const override;
};

// A template's card: its name in bold; under it the level's label in a
// tinted box, the number of subjects and when it last changed.
class TemplateCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit TemplateCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::fm
