#pragma once

#include "models/elev/an_scolar.h"
#include "models/elev/carnet_entry.h"
#include "models/elev/detalii_elev.h"

#include <QList>
#include <QWidget>

#include <optional>

class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::elev {

class FoldCardModel;

// One of the pupil's school years: the record book ("Carnet", with the
// record-book PDF), the pupil's personal data ("Detalii") and the year's
// grades and absences by subject ("Situație"). Each tab loads when first
// shown and again on "Reîncearcă" or the refresh action (button or F5).
class AnScolarDetailScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { CarnetTab = 0, DetaliiTab = 1, SituatieTab = 2 };

    AnScolarDetailScreen(AppContext &context, AnScolar anScolar, QWidget *parent = nullptr);
    ~AnScolarDetailScreen() override;

    const AnScolar &anScolar() const { return m_anScolar; }
    QTabWidget *tabs() const { return m_tabs; }

    void loadCarnet();
    void loadDetalii();
    void loadSituatie();
    void refresh();
    // Builds the record-book PDF and opens its preview.
    void generatePdf();
    bool isGeneratingPdf() const { return m_generating; }

private:
    void tabShown(int index);
    void setGenerating(bool generating);
    void showDetalii(const DetaliiElev &details);

    AppContext &m_context;
    AnScolar m_anScolar;
    PageWork *m_work;
    PageBar *m_bar;
    QTabWidget *m_tabs;
    LoadStateView *m_carnetView;
    LoadStateView *m_detaliiView;
    LoadStateView *m_situatieView;
    FoldCardModel *m_carnetModel;
    FoldCardModel *m_situatieModel;
    QPushButton *m_pdfButton = nullptr;
    QList<CarnetEntry> m_entries;
    std::optional<DetaliiElev> m_carnetDetails;
    bool m_generating = false;
    bool m_detaliiLoaded = false;
    bool m_situatieLoaded = false;
};

} // namespace zentrix::elev
