#pragma once

#include "models/elev/an_scolar.h"
#include "services/elev/elev_api_service.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QList>
#include <QString>

namespace zentrix::elev {

// One row of the "Situație azi" list: the summary card, a subject's
// heading, or one grade or absence of that subject.
struct AziRow {
    enum class Kind { Summary, Subject, Grade, Absence };
    Kind kind = Kind::Grade;
    QString title;
    QString subtitle;
    // The grade in the circle of a grade row.
    QString badge;
};

// The rows of today's situation: the summary ("Astăzi", "<n> note, <m>
// absențe"), then the items grouped by subject ("Altele" without one):
// the grades first, then the absences, in the server's order; groups in
// the order their subject first appears. Empty when there is nothing.
QList<AziRow> situatieAziRows(const SituatieAzi &situatie);

class SituatieAziModel : public CardItemsModel<AziRow> {
    Q_OBJECT
public:
    enum Role { KindRole = FirstKindRole };

    using CardItemsModel<AziRow>::CardItemsModel;

    bool isOpenable(int row) const override;

protected:
    QVariant itemData(const AziRow &row, int index, int role) const override;
};

// The summary in a blue card, a subject's name in bold without a card,
// and one card per grade (blue circle with the grade) or absence (orange
// circle), with the date under the title.
class SituatieAziDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit SituatieAziDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    QColor cardBackground(const QModelIndex &index) const override;
    bool hasFrame(const QModelIndex &index) const override;
};

// What the circle of a school year shows: the start year from its third
// digit on (2024 shows 24); a shorter number whole.
QString anScolarBadge(const AnScolar &an);

// The pupil's school years, in the server's order; each opens its detail.
class AniScolariModel : public CardItemsModel<AnScolar> {
    Q_OBJECT
public:
    using CardItemsModel<AnScolar>::CardItemsModel;

    bool isOpenable(int row) const override;

protected:
    QVariant itemData(const AnScolar &an, int row, int role) const override;
};

// A school year: the blue circle, "Anul școlar …", "Note, absențe, carnet"
// and a chevron.
class AnScolarDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit AnScolarDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
};

} // namespace zentrix::elev
