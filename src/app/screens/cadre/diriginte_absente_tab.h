#pragma once

#include "models/cadre/absente_nemotivate.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QList>
#include <QSet>
#include <QString>

class QLabel;
class QPushButton;

namespace zentrix::cadre {

// The class's unexcused absences as one list: a card per pupil (opened to
// show the pupil's absences, by subject when the server groups them, else
// flat), a caption per subject and a checkable row per absence. The
// selection is a list of absence ids in the order they were chosen; a row
// without a readable id (none, 0, not a whole number) cannot be chosen.
class AbsenteRowsModel : public CardListModel {
    Q_OBJECT
public:
    enum Kind { ElevRow, CaptionRow, AbsenceRow };
    enum Role {
        KindRole = kLookRole + 1,
        // The absence id a row stands for; 0 when it cannot be chosen.
        AbsenceIdRole,
    };

    explicit AbsenteRowsModel(QObject *parent = nullptr);

    // New pupils: everything folded, nothing chosen.
    void setElevi(QList<ElevAbsente> pupils);
    const QList<ElevAbsente> &pupils() const { return m_pupils; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool isOpenable(int row) const override;

    // A pupil row opens or folds; an absence row is chosen or let go.
    void activate(int row);
    void setExpanded(int pupil, bool expanded);
    void expandAll();

    const QList<int> &selection() const { return m_selection; }
    // Every absence the list shows (grouped or flat) that can be chosen.
    void selectAll();
    void clearSelection();
    void toggle(int id);

    // The rows standing for an absence id.
    QList<int> rowsOfAbsence(int id) const;

Q_SIGNALS:
    void selectionChanged();

private:
    struct Row {
        Kind kind;
        int pupil;
        QString text;
        int id = 0;
    };

    void rebuild();
    void selectionTouched();
    RowLook pupilLook(const ElevAbsente &pupil) const;

    QList<ElevAbsente> m_pupils;
    QSet<int> m_expanded;
    QList<int> m_selection;
    QList<Row> m_rows;
};

class AbsenteCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    explicit AbsenteCardDelegate(QObject *parent = nullptr);

protected:
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    int trailingWidth(const QModelIndex &index) const override;
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const override;
    bool hasFrame(const QModelIndex &index) const override;
};

// The class's unexcused absences, excused in one request ("Motivare
// Absențe").
class AbsenteNemotivateTab : public DiriginteTab {
    Q_OBJECT
public:
    explicit AbsenteNemotivateTab(AppContext &context, QWidget *parent = nullptr);

    void reload() override;
    AbsenteRowsModel *rows() const { return m_rows; }
    // Sends the chosen ids; nothing when none is chosen.
    void motiveaza();

private:
    void updateSelectionBand();

    AbsenteRowsModel *m_rows;
    QLabel *m_total;
    QLabel *m_count;
    QPushButton *m_motiveaza;
    bool m_sending = false;
};

} // namespace zentrix::cadre
