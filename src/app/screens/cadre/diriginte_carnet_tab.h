#pragma once

#include "models/cadre/carnet_elev.h"
#include "models/cadre/elev_clasa.h"
#include "screens/cadre/diriginte_rows.h"
#include "screens/cadre/diriginte_tab.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace zentrix::cadre {

// The absences of a record book, counted over every subject.
struct CarnetTotals {
    int total = 0;
    int motivate = 0;
    int nemotivate = 0;
};
CarnetTotals carnetTotals(const CarnetElev &carnet);

// A subject of the record book: its grades and absences in the lines
// under the title when opened.
RowLook disciplinaLook(const CarnetDisciplina &disciplina, bool expanded);

// The pupils of the class, the chosen one marked.
class EleviClasaModel : public CardItemsModel<ElevClasa> {
public:
    using CardItemsModel<ElevClasa>::CardItemsModel;

    void setChosen(std::optional<int> id);
    bool isOpenable(int row) const override { return row >= 0 && row < rowCount(); }

protected:
    QVariant itemData(const ElevClasa &elev, int row, int role) const override;

private:
    std::optional<int> m_chosen;
};

// The subjects of a record book; a click opens or folds a subject.
class CarnetDisciplineModel : public CardItemsModel<CarnetDisciplina> {
public:
    using CardItemsModel<CarnetDisciplina>::CardItemsModel;

    void setSubjects(QList<CarnetDisciplina> subjects);
    void toggle(int row);
    bool isOpenable(int row) const override { return row >= 0 && row < rowCount(); }

protected:
    QVariant itemData(const CarnetDisciplina &disciplina, int row, int role) const override;

private:
    QSet<int> m_expanded;
};

// A pupil's record book ("Carnet Elev"): the class's pupils at the left,
// the chosen pupil's record book at the right. Only the reply for the
// pupil chosen last is shown. "Generează PDF Carnet" prints the record book
// shown (with the class master's class, when known) into the preview.
class CarnetElevTab : public DiriginteTab {
    Q_OBJECT
public:
    // The tool tip of the preview's save action.
    static inline const QString kSaveToolTip =
        QStringLiteral("Salvează și deschide (pentru tipărire folosește print-ul aplicației sistem)");

    explicit CarnetElevTab(AppContext &context, const QString &clasa = {}, QWidget *parent = nullptr);

    void reload() override;
    // Loads the record book of the pupil at row.
    void choose(int row);
    LoadStateView *bookView() const { return m_book; }
    const std::optional<CarnetElev> &carnet() const { return m_carnet; }
    // Prints the record book shown and opens its preview.
    void generatePdf();

private:
    bool showCarnet(CarnetElev carnet);

    QString m_clasa;

    EleviClasaModel *m_pupils;
    CarnetDisciplineModel *m_subjects;
    LoadStateView *m_book;
    QLabel *m_pupilsTitle;
    QLabel *m_badge;
    QLabel *m_name;
    QLabel *m_nemotivate;
    QLabel *m_motivate;
    QLabel *m_total;
    QPushButton *m_pdf;
    std::optional<CarnetElev> m_carnet;
};

} // namespace zentrix::cadre
