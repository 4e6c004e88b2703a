#pragma once

#include "models/cadre/absence.h"
#include "models/cadre/grade.h"
#include "models/cadre/observatie.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QDate>

#include <optional>

namespace zentrix::cadre {

// A date as the grade book shows it: "" stays "", an ISO date or date-time
// becomes dd/MM/yyyy, anything else is shown as it came.
QString gradeBookDate(const QString &text);
// What a grade's menu is for: "Acțiuni pentru nota 9 de la Matematică".
QString gradeActionsName(const Grade &grade);

// A pupil's grades, in server order; each card has a "⋮" menu (edit,
// delete).
class GradeListModel : public CardItemsModel<Grade> {
    Q_OBJECT
public:
    static inline const QString kMenu = QStringLiteral("menu");

    using CardItemsModel<Grade>::CardItemsModel;

    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const Grade &grade, int row, int role) const override;
};

// A pupil's absences, in server order; one recorded today can be deleted.
class AbsenceListModel : public CardItemsModel<Absence> {
    Q_OBJECT
public:
    static inline const QString kDelete = QStringLiteral("delete");

    enum Role {
        // true for an excused absence.
        ExcusedRole = FirstKindRole,
        // "Motivată" or "Nemotivată".
        StateRole,
    };

    using CardItemsModel<Absence>::CardItemsModel;

    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const Absence &absence, int row, int role) const override;
};

// The observations sent about a pupil, each with a delete button.
class ObservatieListModel : public CardItemsModel<Observatie> {
    Q_OBJECT
public:
    static inline const QString kDelete = QStringLiteral("delete");

    enum Role { CreatedRole = FirstKindRole };

    using CardItemsModel<Observatie>::CardItemsModel;

    QList<CardAction> actions(int row) const override;

protected:
    QVariant itemData(const Observatie &observatie, int row, int role) const override;
};

// A grade: the label in a square badge, the subject, the date and "⋮".
class GradeCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit GradeCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

// An absence: a green tick or red mark in a square badge, the subject, the
// date and "Motivată"/"Nemotivată", and a delete button when allowed.
class AbsenceCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit AbsenceCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

// An observation: title, the content wrapped over as many lines as it
// needs, and the time it was written.
class ObservatieCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit ObservatieCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};

} // namespace zentrix::cadre
