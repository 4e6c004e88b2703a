#pragma once

#include "models/cadre/student.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

namespace zentrix::cadre {

// The pupils of a class, in server order. A pupil blocked by the
// administrator is marked and does not open; the others open their grade
// book and offer the whole grade book.
class ElevListModel : public CardItemsModel<Student> {
    Q_OBJECT
public:
    static inline const QString kAllGrades = QStringLiteral("allGrades");

    enum Role { BlockedRole = FirstKindRole };

    using CardItemsModel<Student>::CardItemsModel;

    bool isOpenable(int row) const override;
    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const Student &student, int row, int role) const override;
};

// A pupil's card: the position in a round badge, the name (struck through
// with "Blocat de administrator" under it for a blocked pupil), the whole
// grade book button and a chevron.
class ElevCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit ElevCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
};

} // namespace zentrix::cadre
