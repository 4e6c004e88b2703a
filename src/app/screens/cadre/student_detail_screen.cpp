#include "screens/cadre/student_detail_screen.h"
#include "core/json.h"

#include "core/app_context.h"
#include "widgets/controls/action_menu.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme.h"
#include "screens/cadre/all_grades_dialog.h"
#include "screens/cadre/grade_book_cards.h"
#include "screens/cadre/grade_dialogs.h"
#include "screens/cadre/observatii_panel.h"
#include "screens/cadre/progres_tab.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

namespace {

const QString kNoAllowedValues =
    QStringLiteral("Nu există valori de notare disponibile pentru acest elev; nota nu poate fi editată.");

// Grades and absences, read one after the other.
struct GradeBook {
    QList<Grade> grades;
    QList<Absence> absences;
};

QCoro::Task<GradeBook> loadGradeBook(std::shared_ptr<CadreApiService> service, int idEleviSiiir)
{
    GradeBook book;
    book.grades = co_await service->getGrades(idEleviSiiir);
    AbsenceSummary absences = co_await service->getAbsences(idEleviSiiir);
    book.absences = std::move(absences.absences);
    co_return book;
}

// A write whose answer the page does not show.
template <typename T>
QCoro::Task<> discardResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}

} // namespace

StudentDetailScreen::StudentDetailScreen(AppContext &context, Student student, ClassRoom classRoom,
                                         QList<Subject> subjects, QList<GradeValue> gradeValues, QWidget *parent)
    : QWidget(parent), m_context(context), m_student(std::move(student)), m_classRoom(std::move(classRoom)),
      m_subjects(std::move(subjects)), m_gradeValues(std::move(gradeValues)), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_body(new LoadStateView(this)), m_tabs(new QTabWidget),
      m_grades(new GradeListModel(this)), m_absences(new AbsenceListModel(this)),
      m_observatii(new ObservatieListModel(this)), m_fab(new FloatingButton({}, {}, this, 16))
{
    setObjectName(QStringLiteral("studentDetailScreen"));
    m_bar->setTitle(m_student.displayName());
    m_bar->setBackPops(m_context);
    QToolButton *allGrades =
        m_bar->addAction(glyphs::kBook, QStringLiteral("Vizualizare note"), QStringLiteral("allGradesButton"));
    QToolButton *reloadButton =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîncarcă"), QStringLiteral("reloadButton"));
    connect(allGrades, &QToolButton::clicked, this, &StudentDetailScreen::showAllGrades);
    connect(reloadButton, &QToolButton::clicked, this, &StudentDetailScreen::reload);
    m_bar->refreshOnF5([this] { reload(); });

    // The floating button must not hide the last card of the first two tabs.
    m_gradesPage = makeListPage(QStringLiteral("gradesPage"), QStringLiteral("gradeList"),
                                QStringLiteral("Nu există note"), QStringLiteral("emptyGrades"), 80);
    m_absencesPage = makeListPage(QStringLiteral("absencesPage"), QStringLiteral("absenceList"),
                                  QStringLiteral("Nu există absențe"), QStringLiteral("emptyAbsences"), 80);
    m_observatiiPage = makeListPage(QStringLiteral("observatiiPage"), QStringLiteral("observatieList"),
                                    QStringLiteral("Nicio observație trimisă"), QStringLiteral("emptyObservatii"), 12);
    m_gradesPage.list->setAccessibleName(QStringLiteral("Note"));
    m_absencesPage.list->setAccessibleName(QStringLiteral("Absențe"));
    m_observatiiPage.list->setAccessibleName(QStringLiteral("Observații"));
    m_gradesPage.list->setCards(m_grades, new GradeCardDelegate(m_gradesPage.list), true);
    m_absencesPage.list->setCards(m_absences, new AbsenceCardDelegate(m_absencesPage.list), true);
    m_observatiiPage.list->setCards(m_observatii, new ObservatieCardDelegate(m_observatiiPage.list), false);
    connect(m_gradesPage.list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action, const QPoint &position) {
                if (action == GradeListModel::kMenu)
                    showGradeMenu(m_grades->item(index.row()), position);
            });
    connect(m_absencesPage.list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action) {
                if (action == AbsenceListModel::kDelete)
                    confirmDeleteAbsence(m_absences->item(index.row()));
            });

    m_tabs->setObjectName(QStringLiteral("studentTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->tabBar()->setExpanding(true);
    m_tabs->tabBar()->setDrawBase(false);
    setTabBand(m_tabs);
    m_progresTab = new ProgresTab(m_context, m_work, m_student, m_classRoom);
    m_tabs->addTab(m_gradesPage.page, glyphIcon(glyphs::kStar, AppTheme::onPrimary, 18), QString());
    m_tabs->addTab(m_absencesPage.page, glyphIcon(glyphs::kAbsence, AppTheme::onPrimary, 18), QString());
    m_observatiiPanel = new ObservatiiPanel(m_context, m_work, m_student, m_classRoom, m_observatiiPage.page,
                                            [this] { loadObservatii(); });
    connect(m_observatiiPage.list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action) {
                if (action == ObservatieListModel::kDelete)
                    m_observatiiPanel->confirmDelete(m_observatii->item(index.row()));
            });
    m_tabs->addTab(m_observatiiPanel, glyphIcon(glyphs::kNotes, AppTheme::onPrimary, 18), QString());
    m_tabs->addTab(m_progresTab, glyphIcon(glyphs::kProgress, AppTheme::onPrimary, 18), QStringLiteral("Fișa progres"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &StudentDetailScreen::updateFab);
    // The subjects are asked for when the tab is first shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == ProgressTab)
            m_progresTab->ensureLoaded();
    });
    m_body->setContent(m_tabs);
    m_body->setErrorIcon(AppTheme::errorSoft, 48);
    connect(m_body, &LoadStateView::retryRequested, this, &StudentDetailScreen::reload);
    connect(m_body, &QStackedWidget::currentChanged, this, &StudentDetailScreen::updateFab);

    m_fab->setObjectName(QStringLiteral("fabButton"));
    m_fab->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20));
    connect(m_fab, &QPushButton::clicked, this, [this] {
        if (m_tabs->currentIndex() == GradesTab)
            showAddGradeDialog();
        else if (m_tabs->currentIndex() == AbsencesTab)
            showAddAbsenceDialog();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);

    showRows(m_gradesPage, false);
    showRows(m_absencesPage, false);
    showRows(m_observatiiPage, false);
    updateTabTitles();
    // Styled now rather than when the first answer arrives.
    ensurePolished();
    reload();
    loadObservatii();
}

StudentDetailScreen::~StudentDetailScreen() = default;

StudentDetailScreen::ListPage StudentDetailScreen::makeListPage(const QString &pageName, const QString &listName,
                                                                const QString &emptyText, const QString &emptyName,
                                                                int bottomMargin)
{
    ListPage page;
    page.page = new QWidget;
    page.page->setObjectName(pageName);
    page.list = new CardListView(listName, page.page);
    page.list->setEndMargins(12, bottomMargin);
    page.empty = mutedText(emptyText, emptyName, page.page);
    auto *layout = new QVBoxLayout(page.page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page.list);
    layout->addWidget(page.empty);
    return page;
}

void StudentDetailScreen::showRows(const ListPage &page, bool hasRows)
{
    page.list->setVisible(hasRows);
    page.empty->setVisible(!hasRows);
}

QString StudentDetailScreen::formatDate(const QString &text)
{
    return gradeBookDate(text);
}

const QList<Grade> &StudentDetailScreen::grades() const
{
    return m_grades->items();
}

const QList<Absence> &StudentDetailScreen::absences() const
{
    return m_absences->items();
}

const QList<Observatie> &StudentDetailScreen::observatii() const
{
    return m_observatii->items();
}

QList<GradeValue> StudentDetailScreen::filteredGradeValues() const
{
    return gradeValuesFor(m_gradeValues, m_student.usesQualifiers());
}

void StudentDetailScreen::reload()
{
    m_work->load<GradeBook>(m_body, loadGradeBook(m_work->service<CadreApiService>(), m_student.idEleviSiiir),
                            [this](GradeBook book) {
                                m_grades->setItems(std::move(book.grades));
                                m_absences->setItems(std::move(book.absences));
                                showRows(m_gradesPage, m_grades->rowCount() > 0);
                                showRows(m_absencesPage, m_absences->rowCount() > 0);
                                updateTabTitles();
                                return true;
                            });
}

void StudentDetailScreen::loadObservatii()
{
    // The observations are secondary: a failed read leaves the tab as it was.
    m_work->run<QList<Observatie>>(m_work->service<CadreApiService>()->getObservatii(m_student.cnp),
                                   [this](QList<Observatie> list) {
                                       m_observatii->setItems(std::move(list));
                                       showRows(m_observatiiPage, m_observatii->rowCount() > 0);
                                       updateTabTitles();
                                   });
}

void StudentDetailScreen::updateTabTitles()
{
    m_tabs->setTabText(GradesTab, (usesQualifiers() ? QStringLiteral("Calificative (") : QStringLiteral("Note ("))
                                      + QString::number(m_grades->rowCount()) + QStringLiteral(")"));
    m_tabs->setTabText(AbsencesTab, QStringLiteral("Absențe (") + QString::number(m_absences->rowCount())
                                        + QStringLiteral(")"));
    m_tabs->setTabText(ObservatiiTab, QStringLiteral("Observații (") + QString::number(m_observatii->rowCount())
                                          + QStringLiteral(")"));
}

void StudentDetailScreen::updateFab()
{
    const bool content = m_body->state() == LoadStateView::State::Content;
    const int tab = m_tabs->currentIndex();
    if (!content || (tab != GradesTab && tab != AbsencesTab)) {
        m_fab->hide();
        return;
    }
    m_fab->setText(tab == AbsencesTab ? QStringLiteral("Adaugă absență")
                   : usesQualifiers() ? QStringLiteral("Adaugă calificativ")
                                      : QStringLiteral("Adaugă notă"));
    m_fab->show();
}

void StudentDetailScreen::placeFab()
{
    m_fab->place();
}

void StudentDetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void StudentDetailScreen::showGradeMenu(const Grade &grade, const QPoint &globalPos)
{
    auto *menu = new ActionMenu(gradeActionsName(grade), this);
    menu->setObjectName(QStringLiteral("gradeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *edit = menu->addAction(glyphIcon(glyphs::kNotes, AppTheme::textStrong, 18), QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("editGradeAction"));
    QAction *remove = menu->addDangerAction(QStringLiteral("Șterge"));
    remove->setObjectName(QStringLiteral("deleteGradeAction"));
    connect(edit, &QAction::triggered, this, [this, grade] { showEditGradeDialog(grade); });
    connect(remove, &QAction::triggered, this, [this, grade] { confirmDeleteGrade(grade); });
    menu->popup(globalPos);
}

void StudentDetailScreen::writeDone(const QString &successText)
{
    SnackBar::success(this, successText);
    reload();
}

void StudentDetailScreen::showAddGradeDialog()
{
    const bool qualifiers = usesQualifiers();
    const GradeDialog::Wording wording{qualifiers ? QStringLiteral("Adaugă calificativ") : QStringLiteral("Adaugă notă"),
                                       qualifiers ? QStringLiteral("Calificativ") : QStringLiteral("Nota")};
    auto *dialog = new GradeDialog(wording, m_subjects, filteredGradeValues(), this);
    const int pupil = m_student.idEleviSiiir;
    // The ready rule holds a subject and a value.
    dialog->setSubmit(
        m_context,
        [dialog, pupil](PageWork &work) {
            return discardResult(work.writer<CadreApiService>()->addGrade(
                pupil, dialog->selectedSubject()->idDisciplina, dialog->selectedValue()->idNota,
                dialog->date().toString(QStringLiteral("yyyy-MM-dd"))));
        },
        [this] { writeDone(QStringLiteral("Notă adăugată cu succes")); });
    dialog->open();
}

void StudentDetailScreen::showEditGradeDialog(const Grade &grade)
{
    const QList<GradeValue> values = filteredGradeValues();
    if (values.isEmpty()) {
        SnackBar::warning(this, kNoAllowedValues);
        return;
    }
    const bool qualifiers = usesQualifiers();
    const GradeDialog::Wording wording{
        qualifiers ? QStringLiteral("Editează calificativ") : QStringLiteral("Editează nota"),
        qualifiers ? QStringLiteral("Calificativ") : QStringLiteral("Nota")};
    const QDate date = json::parseIsoDate(grade.data).value_or(QDate::currentDate());
    auto *dialog =
        new GradeDialog(wording, grade.disciplina.value_or(QString()), values, grade.idNota, date, this);
    const int gradeId = grade.idNoteCatalog;
    dialog->setSubmit(
        m_context,
        [dialog, gradeId](PageWork &work) {
            return work.writer<CadreApiService>()->updateGrade(gradeId, dialog->selectedValue()->idNota,
                                                               dialog->date().toString(QStringLiteral("yyyy-MM-dd")));
        },
        [this] { writeDone(QStringLiteral("Notă actualizată")); });
    dialog->open();
}

void StudentDetailScreen::confirmDeleteGrade(const Grade &grade)
{
    auto *dialog = new ConfirmDeleteDialog(QStringLiteral("Ștergeți nota ") + grade.nota.value_or(QString())
                                               + QStringLiteral(" de la ") + grade.disciplina.value_or(QString())
                                               + QStringLiteral("?"),
                                           this);
    const int gradeId = grade.idNoteCatalog;
    connect(dialog, &QDialog::accepted, this, [this, gradeId] {
        m_work->write(m_work->writer<CadreApiService>()->deleteGrade(gradeId), QStringLiteral("Notă ștearsă"),
                      [this] { reload(); });
    });
    dialog->open();
}

void StudentDetailScreen::showAddAbsenceDialog()
{
    auto *dialog = new AbsenceDialog(m_subjects, this);
    const int pupil = m_student.idEleviSiiir;
    dialog->setSubmit(
        m_context,
        [dialog, pupil](PageWork &work) {
            return discardResult(
                work.writer<CadreApiService>()->addAbsence(pupil, dialog->selectedSubject()->idDisciplina));
        },
        [this] { writeDone(QStringLiteral("Absență adăugată")); });
    dialog->open();
}

void StudentDetailScreen::confirmDeleteAbsence(const Absence &absence)
{
    auto *dialog = new ConfirmDeleteDialog(QStringLiteral("Ștergeți absența de la ")
                                               + absence.disciplina.value_or(QString()) + QStringLiteral("?"),
                                           this);
    const int absenceId = absence.idAbsenta;
    connect(dialog, &QDialog::accepted, this, [this, absenceId] {
        m_work->write(m_work->writer<CadreApiService>()->deleteAbsence(absenceId), QStringLiteral("Absență ștearsă"),
                      [this] { reload(); });
    });
    dialog->open();
}

void StudentDetailScreen::showAllGrades()
{
    cadre::showAllGrades(*m_work, m_student, AllGradesStyle::ElevView);
}

} // namespace zentrix::cadre
