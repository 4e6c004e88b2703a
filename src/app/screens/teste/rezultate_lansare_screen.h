#pragma once

#include "models/teste/teste_models.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::teste {

class RezultateListModel;

// How the pupils of one launch did: one row per pupil (name, class, score,
// status, the pupil's PDF), the launch's answer key, and for a knowledge
// test the grade summary previewed as a PDF ("Centralizator note PDF"), for
// a satisfaction questionnaire the XLSX centraliser ("Export Excel
// centralizator") and the AI report ("Raport psihopedagogic AI").
//
// Opened from a launch with RezultateLansareScreen::push(context, launch).
class RezultateLansareScreen : public QWidget {
    Q_OBJECT
public:
    RezultateLansareScreen(AppContext &context, teste::Trimitere trimitere, QWidget *parent = nullptr);
    ~RezultateLansareScreen() override;

    // Pushes the results of a launch on the context's navigator.
    static void push(AppContext &context, const teste::Trimitere &trimitere);

    const QList<teste::RezultatElev> &rezultate() const { return m_rezultate.elevi; }
    bool busy() const { return m_busy; }

    void genereazaCentralizatorPdf();
    void exportExcelSatisfactie();
    void genereazaRaportPsihopedagogic();

Q_SIGNALS:
    // A satisfaction file was written (its saved-file dialog opens next).
    void fileSaved(const QString &path);
    // The grade summary was written (its preview is pushed next).
    void summaryWritten(const QString &path);

private:
    void load();
    void render();
    void setBusy(bool busy);
    void showSavedFile(const QString &path, const QString &glyph, const QColor &color, const QString &title);
    QWidget *buildContent();

    AppContext &m_context;
    teste::Trimitere m_trimitere;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_view;
    RezultateListModel *m_model;
    CardListView *m_list = nullptr;
    QLabel *m_state = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_sent = nullptr;
    QPushButton *m_martor = nullptr;
    QToolButton *m_summaryButton = nullptr;
    QToolButton *m_excelButton = nullptr;
    QToolButton *m_raportButton = nullptr;
    teste::RezultateLansare m_rezultate;
    bool m_busy = false;
};

} // namespace zentrix::teste
