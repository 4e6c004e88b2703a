#pragma once

#include "models/cadre/statistici_clasa.h"
#include "models/cadre/subject.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"

#include <QHash>
#include <QStaticText>

#include <memory>

namespace zentrix::cadre {

// The teacher's subjects in the class, each opening its statistics; a row
// is named by the subject.
class SubjectListModel : public CardItemsModel<Subject> {
    Q_OBJECT
public:
    using CardItemsModel<Subject>::CardItemsModel;

    bool isOpenable(int row) const override;

protected:
    QVariant itemData(const Subject &subject, int row, int role) const override;
};

// A subject's card: the book icon, the subject's name and a chevron.
class SubjectCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit SubjectCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
};

// The pupils of the class statistics that pass the filters, in server
// order; the badge is the position in this list.
class StatisticaListModel : public CardItemsModel<StatisticaElev> {
    Q_OBJECT
public:
    enum Role {
        // "Media: 8.50", or "" without an average.
        MediaTextRole = FirstKindRole,
        // The average's colour (invalid without an average).
        MediaColorRole,
        // "Note (4): ".
        GradesTitleRole,
        // The grades, each as text (QStringList).
        GradesRole,
        // "Absențe: 5 (motivate: 2, nemotivate: 3)" or "Fără absențe".
        AbsenceTextRole,
        // Whether the pupil has absences.
        HasAbsencesRole,
    };

    using CardItemsModel<StatisticaElev>::CardItemsModel;

protected:
    QVariant itemData(const StatisticaElev &row, int position, int role) const override;
};

// A pupil's statistics card: position, name and the average in its colour;
// "Note (n): " and the grades as chips wrapping over as many lines as they
// need (or "—"); the absences with their icon.
class StatisticaCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit StatisticaCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;

private:
    struct Fonts;
    // The fonts and their measures for the list's base font, made once.
    const Fonts &fonts(const QFont &base) const;
    // The height of grades laid out as chips from x 0 in width; rects, when
    // given, gets where each chip goes.
    int chipsHeight(const QStringList &grades, const Fonts &fonts, int width, QList<QRect> *rects = nullptr) const;
    int chipWidth(const QString &grade, const Fonts &fonts) const;
    // Width of a "Note (n): " title (few distinct values).
    int titleWidth(const QString &title, const Fonts &fonts) const;

    mutable std::shared_ptr<Fonts> m_fonts;
    mutable QHash<QString, int> m_chipWidths;
    mutable QHash<QString, int> m_titleWidths;
    // The grades' texts laid out once: few distinct values fill every chip.
    mutable QHash<QString, QStaticText> m_chipTexts;
};

} // namespace zentrix::cadre
