// Where the keyboard stands after a teacher's page ran its work from the
// keyboard, answered and refused: the questionnaires' launch, save,
// generation, workbook and report; the grade book's new grade and absence;
// the class master's "Motivează"; the portfolio wizard's steps and its
// generation. Never on a way out, and a second Return leaves nothing.
#include "card_list_probe.h"
#include "keyboard_after_work.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"

#include "routed_window.h"
#include "screens/cadre/diriginte_absente_tab.h"
#include "screens/cadre/diriginte_screen.h"
#include "screens/cadre/grade_dialogs.h"
#include "screens/cadre/student_detail_screen.h"
#include "screens/portofoliu/portofoliu_document_wizard.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "screens/teste/chestionare_screen.h"
#include "screens/teste/creare_lansare_screen.h"
#include "screens/teste/rezultate_lansare_screen.h"
#include "screens/teste/teste_creare_screen.h"
#include "screens/teste/teste_lansare_screen.h"
#include "services/cadre/cadre_api_service.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/behaviour/page_start.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/pages/page_bar.h"
#include "widgets/pages/pdf_preview_page.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

const QString kChestionare = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));
const QString kSatisfactie = paths::cadreScript(QStringLiteral("ai_chestionar_satisfactie.php"));
const QString kMotiveaza = paths::cadreScript(QStringLiteral("motiveaza_absenta.php"));
const QString kPortofoliu = paths::cadreScript(QStringLiteral("portofoliu_api.php"));

// A case in the program's page stack: its fixture and the stack's window.
RoutedWindow *routed(WorkCase &c)
{
    c.fixture = std::make_unique<ScreenFixture>();
    auto window = std::make_unique<RoutedWindow>(*c.fixture);
    RoutedWindow *stack = window.get();
    c.page = std::move(window);
    return stack;
}

// The same, its first page a Page of its own, shown and read.
template <typename Page>
Page *routedPage(WorkCase &c)
{
    RoutedWindow *stack = routed(c);
    auto *page = new Page(c.fixture->context());
    stack->pushPage(page);
    ScreenFixture::waitLoaded(page);
    c.fixture->settle();
    return page;
}

// Waits until pred holds, the event loop running as the window's does
// (pages closed are deleted meanwhile); whether it holds.
template <typename Pred>
bool waitFor(Pred pred, int timeoutMs = 20000)
{
    return QTest::qWaitFor(pred, timeoutMs);
}

template <typename T = QWidget>
T *shownNamed(QWidget *parent, const char *name)
{
    return parent ? visibleChild<T>(parent, QLatin1String(name)) : nullptr;
}

// Presses key on w, as the user does with the keyboard on it.
void press(QWidget *w, Qt::Key key)
{
    QVERIFY2(w, "nothing to press on");
    w->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    w->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, key);
}

// Chooses the entry at index of a drop-down from the keyboard: the
// keyboard on it, Down until it shows that entry.
void chooseByKeyboard(QComboBox *combo, int index)
{
    QVERIFY2(combo && index < combo->count(), combo ? qPrintable(combo->objectName()) : "no drop-down");
    press(combo, Qt::Key_Home);
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), index);
}

int writes(ScreenFixture &f, const QString &path, const QString &action, const QByteArray &method = "POST")
{
    int n = 0;
    for (const RecordedRequest &r : f.backend().requestsFor(path, action))
        n += r.method == method ? 1 : 0;
    return n;
}

// --- questionnaires ----------------------------------------------------------

QStandardItemModel *claseTree(QWidget *page)
{
    auto *tree = page->findChild<QTreeView *>(QStringLiteral("claseTree"));
    return tree ? qobject_cast<QStandardItemModel *>(tree->model()) : nullptr;
}

// "Lansează chestionarul" on a filled launch form, opened from the
// launches' "Lansează chestionar": a launch closes the form and the
// keyboard is back on the button that opened it; a refused one keeps the
// form as it was typed and the keyboard on its button.
WorkCase launchCase(bool refused)
{
    WorkCase c;
    auto *list = routedPage<teste::TesteLansareScreen>(c);
    auto *stack = static_cast<RoutedWindow *>(c.page.get());
    ScreenFixture &f = *c.fixture;
    QPointer<QPushButton> opener = list->findChild<QPushButton *>(QStringLiteral("lanseazaButton"));
    press(opener, Qt::Key_Return);
    QPointer<teste::CreareLansareScreen> form = qobject_cast<teste::CreareLansareScreen *>(stack->top());
    if (!form)
        return c;
    ScreenFixture::waitLoaded(form);
    f.settle();
    teste::Chestionar chosen;
    chosen.id = f.school->teste.chestionare.first().value(QStringLiteral("id")).toInt();
    chosen.titlu = QStringLiteral("Fracții");
    form->setChestionar(chosen);
    auto *titlu = form->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    titlu->setFocus(Qt::TabFocusReason);
    typeText(titlu, QStringLiteral("Test fracții"));
    QStandardItemModel *tree = claseTree(form);
    tree->item(0)->setCheckState(Qt::Checked);
    waitFor([tree] { return tree->item(0)->rowCount() > 0; });
    const QDateTime now = QDateTime::currentDateTime();
    form->setWindow(now.addSecs(3600), now.addSecs(7200));
    f.settle();
    if (refused)
        f.backend().reply(kChestionare, QStringLiteral("lansare_chestionar"),
                          FakeReply::failure(QStringLiteral("Chestionar inactiv")));
    c.start = form->findChild<QPushButton *>(QStringLiteral("lanseazaButton"));
    c.ended = [refused, form, list, stack](WorkCase &k) {
        if (k.fixture->backend().count(kChestionare, QStringLiteral("lansare_chestionar")) < 1)
            return false;
        if (refused)
            return form && form->findChild<QPushButton *>(QStringLiteral("lanseazaButton"))->isEnabled();
        // The form closed and the launches were read again.
        return !form && stack->top() && ScreenFixture::waitLoaded(list, 0);
    };
    if (!refused) {
        c.expected = [opener](WorkCase &) -> QWidget * { return opener; };
        return c;
    }
    c.kept = [form, stack](WorkCase &) {
        QStandardItemModel *kept = form ? claseTree(form) : nullptr;
        return form && stack->top() == form
               && form->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->text() == QStringLiteral("Test fracții")
               && kept && kept->item(0)->checkState() == Qt::Checked && kept->item(0)->rowCount() > 0;
    };
    return c;
}

// The questionnaire's form with five questions generated for it.
void generateQuestions(ScreenFixture &f, teste::TesteCreareScreen *creare)
{
    QVERIFY(waitFor([creare] { return creare->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"))->count() > 0; }));
    auto *disciplina = creare->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"));
    chooseByKeyboard(disciplina, disciplina->findText(QStringLiteral("Matematică")));
    QVERIFY(f.settle());
    auto *titlu = creare->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    titlu->setFocus(Qt::TabFocusReason);
    typeText(titlu, QStringLiteral("Fracții AI"));
    press(creare->findChild<QPushButton *>(QStringLiteral("modAi")), Qt::Key_Space);
    auto *tema = creare->findChild<QLineEdit *>(QStringLiteral("temaEdit"));
    tema->setFocus(Qt::TabFocusReason);
    typeText(tema, QStringLiteral("Fracții"));
    press(creare->findChild<QPushButton *>(QStringLiteral("genereazaButton")), Qt::Key_Return);
    QTRY_VERIFY(!creare->isGenerating());
    QVERIFY(f.settle());
}

int questionsShown(QWidget *creare)
{
    CardListView *list = creare ? cardList(creare, QStringLiteral("intrebariList")) : nullptr;
    return list && list->isVisibleTo(creare) ? rowCount(list) : 0;
}

// "Salveaza chestionarul" with five questions generated, in the
// questionnaires page the home's "Chestionare" opened: a save closes that
// page and the keyboard is back on the home's card; a refused one keeps
// the questions and the keyboard on the button.
WorkCase saveCase(bool refused)
{
    WorkCase c;
    RoutedWindow *stack = routed(c);
    ScreenFixture &f = *c.fixture;
    stack->go(QStringLiteral("/cadre"));
    ScreenFixture::waitLoaded(stack->top());
    f.settle();
    QPointer<QWidget> card = shownNamed(stack->top(), "chestionareCard");
    press(card, Qt::Key_Return);
    QPointer<teste::ChestionareScreen> shell = qobject_cast<teste::ChestionareScreen *>(stack->top());
    if (!shell)
        return c;
    QPointer<teste::TesteCreareScreen> creare = shell->findChild<teste::TesteCreareScreen *>();
    generateQuestions(f, creare);
    if (QTest::currentTestFailed())
        return c;
    if (refused)
        f.backend().reply(kChestionare, QStringLiteral("salveaza"), FakeReply::failure(QStringLiteral("Titlu duplicat")));
    c.start = creare->findChild<QPushButton *>(QStringLiteral("salveazaButton"));
    c.ended = [refused, creare, shell](WorkCase &k) {
        if (k.fixture->backend().count(kChestionare, QStringLiteral("salveaza")) < 1)
            return false;
        return refused ? creare && creare->findChild<QPushButton *>(QStringLiteral("salveazaButton"))->isEnabled()
                       : !shell;
    };
    if (!refused) {
        c.expected = [card](WorkCase &) -> QWidget * { return card; };
        return c;
    }
    c.kept = [creare, shell, stack](WorkCase &) {
        return creare && stack->top() == shell && questionsShown(creare) == 5
               && creare->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->text() == QStringLiteral("Fracții AI");
    };
    return c;
}

// "Genereaza intrebari": the questions show, or the failure; the keyboard
// stays on the button and what was typed stays.
WorkCase generateCase(bool refused)
{
    WorkCase c;
    c.fixture = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    auto creare = std::make_unique<teste::TesteCreareScreen>(f.context());
    creare->resize(700, 900);
    creare->show();
    QPointer<teste::TesteCreareScreen> page = creare.get();
    c.page = std::move(creare);
    waitFor([page] { return page->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"))->count() > 0; });
    auto *disciplina = page->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"));
    chooseByKeyboard(disciplina, disciplina->findText(QStringLiteral("Matematică")));
    f.settle();
    press(page->findChild<QPushButton *>(QStringLiteral("modAi")), Qt::Key_Space);
    auto *tema = page->findChild<QLineEdit *>(QStringLiteral("temaEdit"));
    tema->setFocus(Qt::TabFocusReason);
    typeText(tema, QStringLiteral("Fracții"));
    if (refused)
        f.backend().reply(kChestionare, QStringLiteral("genereaza"),
                          FakeReply::failure(QStringLiteral("Serviciul AI este ocupat")));
    c.start = page->findChild<QPushButton *>(QStringLiteral("genereazaButton"));
    c.ended = [refused, page](WorkCase &k) {
        return k.fixture->backend().count(kChestionare, QStringLiteral("genereaza")) >= 1 && page
               && !page->isGenerating() && (refused || questionsShown(page) == 5);
    };
    c.kept = [page](WorkCase &) {
        return page && page->findChild<QLineEdit *>(QStringLiteral("temaEdit"))->text() == QStringLiteral("Fracții");
    };
    return c;
}

teste::Trimitere surveyLaunch(ScreenFixture &f)
{
    for (const teste::Trimitere &t : await(f.context().service<teste::ChestionareApiService>()->getTrimiteri()))
        if (t.esteSatisfactie())
            return t;
    return {};
}

// A survey's results page, in the program's page stack, with its workbook
// or report button run: the file saved (its dialog, and for the report its
// preview, closed from the keyboard as the user closes them) or the
// failure; the keyboard back on the button. escape: the dialog closed by
// Escape where its keyboard stands, as it started, not on the dialog
// itself: the key goes down on the dialog and up on the page's window.
WorkCase surveyFileCase(bool refused, const QString &action, const char *buttonName, bool escape = false)
{
    WorkCase c;
    RoutedWindow *stack = routed(c);
    ScreenFixture &f = *c.fixture;
    QPointer<teste::RezultateLansareScreen> page = new teste::RezultateLansareScreen(f.context(), surveyLaunch(f));
    stack->pushPage(page);
    ScreenFixture::waitLoaded(page);
    f.settle();
    if (refused)
        f.backend().reply(kSatisfactie, action, FakeReply::failure(QStringLiteral("Prea puține răspunsuri")));
    c.start = page->findChild<QToolButton *>(QLatin1String(buttonName));
    const bool report = action == QLatin1String("genereaza_raport");
    const auto preview = [stack] { return qobject_cast<PdfPreviewPage *>(stack->top()); };
    if (!refused) {
        c.press = [report, preview, escape](WorkCase &k) {
            QTest::keyClick(k.start, Qt::Key_Return);
            if (report) {
                // The preview, left by its back arrow.
                QVERIFY(waitFor([&] { return preview() != nullptr; }, 30000));
                // The preview starts on its first control.
                QWidget *first = pageFirstControl(preview());
                QVERIFY(first);
                QVERIFY2(waitFor([&] { return preview() && keyboardHolder(preview()->window()) == first; }, 5000),
                         qPrintable(QStringLiteral("the preview starts on ")
                                    + describedControl(preview() ? keyboardHolder(preview()->window()) : nullptr)
                                    + QStringLiteral(", not on ") + describedControl(first)));
                press(preview()->findChild<PageBar *>()->backButton(), Qt::Key_Return);
            }
            FormDialog *saved = nullptr;
            QVERIFY(waitFor([&] {
                saved = shownDialog<FormDialog>(k.start->window(), QStringLiteral("savedFileDialog"), 0);
                return saved != nullptr;
            }, 30000));
            if (!escape) {
                press(saved, Qt::Key_Escape);
                return;
            }
            QVERIFY(QTest::qWaitForWindowActive(saved));
            QVERIFY(waitFor([&] { return keyboardHolder(saved) && keyboardHolder(saved) != saved; }, 5000));
            // Escape closes the dialog as it goes down; it comes up on the
            // page's window, at the front again.
            QPointer<FormDialog> closing(saved);
            QTest::keyPress(keyboardHolder(saved), Qt::Key_Escape);
            QVERIFY(waitFor([&] { return !closing || !closing->isVisible(); }, 5000));
            QTest::keyRelease(k.start->window()->windowHandle(), Qt::Key_Escape);
        };
    }
    // The work ended: its file shows (the dialog, the preview) or the page
    // is no longer busy.
    c.ended = [action, page, preview](WorkCase &k) {
        if (k.fixture->backend().count(kSatisfactie, action) < 1 || !page)
            return false;
        return !page->busy() || shownDialog<FormDialog>(page, QStringLiteral("savedFileDialog"), 0) || preview();
    };
    return c;
}

WorkCase excelCase(bool refused)
{
    return surveyFileCase(refused, QStringLiteral("get_date_centralizator"), "excelButton");
}

WorkCase raportCase(bool refused)
{
    return surveyFileCase(refused, QStringLiteral("genereaza_raport"), "raportButton");
}

WorkCase raportEscapeCase(bool refused)
{
    return surveyFileCase(refused, QStringLiteral("genereaza_raport"), "raportButton", true);
}

// --- grade book --------------------------------------------------------------

// A pupil's grade book with two grades and two absences.
struct GradeBook {
    DemoPupil pupil;
    cadre::ClassRoom room;
    QList<cadre::Subject> subjects;
    QList<cadre::GradeValue> values;
};

GradeBook gradeBookOf(ScreenFixture &f)
{
    GradeBook book;
    const DemoClass &klass = f.school->addClass(QStringLiteral("7C"), 8);
    book.pupil = f.school->addPupil(klass.id, QStringLiteral("Ionescu"), QStringLiteral("Vlad"));
    f.school->addGrade(book.pupil, 11, 10, QStringLiteral("2024-03-15"));
    f.school->addGrade(book.pupil, 12, 9, QStringLiteral("2024-03-16"));
    f.school->addAbsence(book.pupil, 12, QStringLiteral("2024-02-01"), true);
    f.school->addAbsence(book.pupil, 11, QStringLiteral("2024-02-02"), false);
    auto service = f.context().service<cadre::CadreApiService>();
    book.subjects = await(service->getSubjects());
    book.values = await(service->getGradeValues());
    for (const cadre::ClassRoom &c : await(service->getClasses()))
        if (c.numeClasa == QLatin1String("7C"))
            book.room = c;
    return book;
}

// The add button of a pupil's grade book run from the keyboard: its
// dialog filled from the keyboard and confirmed by Return. Answered, the
// dialog closes and the book is read again; refused, the dialog keeps
// what was chosen and the keyboard on its button, and the user closes it
// by Escape. Either way the keyboard is back on the add button.
WorkCase gradeBookCase(bool refused, bool absence)
{
    WorkCase c;
    c.fixture = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    const GradeBook book = gradeBookOf(f);
    const QJsonObject student{{QStringLiteral("id_elevi_siiir"), book.pupil.id},
                              {QStringLiteral("nume_complet"), book.pupil.fullName()},
                              {QStringLiteral("cnp"), book.pupil.cnp},
                              {QStringLiteral("calificativ"), 0}};
    auto detail = f.open<cadre::StudentDetailScreen>(QSize(900, 700), cadre::Student::fromJson(student), book.room,
                                                     book.subjects, book.values);
    QPointer<cadre::StudentDetailScreen> page = detail.get();
    c.page = std::move(detail);
    f.settle();
    if (absence) {
        // The absences' tab, chosen on the tab bar.
        auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("studentTabs"));
        press(tabs->tabBar(), Qt::Key_Right);
        waitFor([tabs] { return tabs->currentIndex() == 1; });
    }
    const QString action = absence ? QStringLiteral("absences") : QStringLiteral("grades");
    const QString dialogName = absence ? QStringLiteral("absenceDialog") : QStringLiteral("gradeDialog");
    // The book is read again slowly, as over a real network: the window
    // comes back from the dialog while the page still reads.
    f.backend().on("GET", paths::kCadre, QStringLiteral("grades"),
                   [school = f.school, pupil = book.pupil.id](const RecordedRequest &) {
                       return kit::list(school->gradesOf(pupil), QStringLiteral("grades")).delayed(400);
                   });
    if (refused)
        f.backend().reply("POST", paths::kCadre, action, FakeReply::failure(QStringLiteral("Catalogul este închis")));
    c.start = page->findChild<QPushButton *>(QStringLiteral("fabButton"));
    c.press = [absence, refused, dialogName](WorkCase &k) {
        QTest::keyClick(k.start, Qt::Key_Return);
        auto *dialog = shownDialog<FormDialog>(k.start->window(), dialogName);
        QVERIFY(dialog);
        chooseByKeyboard(dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo")), 1);
        if (!absence)
            chooseByKeyboard(dialog->findChild<QComboBox *>(QStringLiteral("valueCombo")), 3);
        QPointer<FormDialog> form = dialog;
        press(dialog->confirmButton(), Qt::Key_Return);
        QVERIFY(waitFor([form] { return !form || !form->isVisible() || !form->isBusy(); }, 20000));
        if (!refused) {
            // The window comes back to the front as the dialog closes (the
            // desktop gives it back), while the book is still read.
            QVERIFY(!form || !form->isVisible());
            QWidget *window = k.start->window();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QVERIFY2(!ScreenFixture::waitLoaded(window, 0), "the book was read again before the window came back");
            return;
        }
        // Refused: the form stays as it was chosen, its keyboard on its
        // button; the user gives up.
        QVERIFY(form && form->isVisible());
        QVERIFY(waitFor([form] { return keyboardHolder(form) == form->confirmButton(); }));
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->currentIndex(), 1);
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(waitFor([form] { return !form || !form->isVisible(); }));
    };
    // The write ended, the book read again after a new entry (or a dialog
    // opened again by the second Return).
    c.ended = [action, absence, refused, page, dialogName](WorkCase &k) {
        if (writes(*k.fixture, paths::kCadre, action) < 1 || !page)
            return false;
        if (shownDialog<FormDialog>(page, dialogName, 0))
            return true;
        const qsizetype rows = absence ? page->absences().size() : page->grades().size();
        return ScreenFixture::waitLoaded(page, 0) && rows == (refused ? 2 : 3);
    };
    return c;
}

WorkCase gradeCase(bool refused)
{
    return gradeBookCase(refused, false);
}

WorkCase absenceCase(bool refused)
{
    return gradeBookCase(refused, true);
}

// "Motivează" on three absences chosen from the keyboard. Excused, they
// leave the list and the button goes with the choice: the keyboard goes
// to the first control of the tab's band that still shows. Refused, the
// choice stays and the keyboard on the button.
WorkCase motivateCase(bool refused)
{
    WorkCase c;
    c.fixture = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    auto screen = f.open<cadre::DiriginteScreen>(QSize(1000, 760));
    QPointer<cadre::AbsenteNemotivateTab> tab = qobject_cast<cadre::AbsenteNemotivateTab *>(screen->currentPage());
    c.page = std::move(screen);
    if (!tab)
        return c;
    f.settle();
    CardListView *list = cardList(tab, QStringLiteral("absenteList"));
    using Rows = cadre::AbsenteRowsModel;
    // Pupils opened and absences chosen by Return and Space on their rows.
    for (int row = 0; row < rowCount(list) && tab->rows()->selection().size() < 3; ++row) {
        if (rowData(list, row, Rows::KindRole).toInt() == Rows::ElevRow
            && !rowData(list, row, Rows::ExpandedRole).toBool()) {
            focusRow(list, row);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (rowData(list, row, Rows::AbsenceIdRole).toInt() > 0) {
            focusRow(list, row);
            QTest::keyClick(list, Qt::Key_Space);
        }
    }
    const QList<int> chosen = tab->rows()->selection();
    if (refused)
        f.backend().reply(kMotiveaza, {}, FakeReply::failure(QStringLiteral("Absențele sunt deja motivate")));
    c.start = tab->findChild<QPushButton *>(QStringLiteral("motiveazaButton"));
    c.ended = [tab](WorkCase &k) {
        return k.fixture->backend().count(kMotiveaza) >= 1 && tab && ScreenFixture::waitLoaded(tab, 0);
    };
    if (!refused) {
        c.expected = [tab](WorkCase &) -> QWidget * {
            return tab ? shownNamed<QPushButton>(tab, "selectAllButton") : nullptr;
        };
        return c;
    }
    c.kept = [tab, chosen](WorkCase &) { return tab && chosen.size() == 3 && tab->rows()->selection() == chosen; };
    return c;
}

// --- portfolio ---------------------------------------------------------------

portofoliu::WizardArgs wizardArgs(const QString &tip)
{
    portofoliu::WizardArgs a;
    a.tip = tip;
    a.denumire = QStringLiteral("Document ") + tip;
    a.claseAplicabile = QStringLiteral("all");
    return a;
}

// "Următor" on the wizard's first step: the keyboard on the next step's
// first control, the subject.
WorkCase nextStepCase(bool)
{
    WorkCase c;
    c.fixture = std::make_unique<ScreenFixture>();
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    auto wizard = f.open<portofoliu::PortofoliuDocumentWizard>(QSize(1280, 800), wizardArgs(QStringLiteral("fisa_progres")));
    QPointer<portofoliu::PortofoliuDocumentWizard> page = wizard.get();
    c.page = std::move(wizard);
    waitFor([page] { return !page->seIncarcaClase(); });
    f.settle();
    c.start = shownNamed<QPushButton>(page, "urmatorButton");
    c.ended = [page](WorkCase &) { return page && page->pasCurent() == 1; };
    c.expected = [page](WorkCase &) -> QWidget * { return shownNamed<QComboBox>(page, "disciplinaCombo"); };
    return c;
}

// "Generează" on the wizard the portfolio opened for a class master's
// report, its class chosen. Refused: the steps stay and the keyboard on
// the button. Generated: the result shows; the user leaves it by "Înapoi
// la portofoliu" and the keyboard is back in the portfolio where the user
// opened the wizard, in the catalogue.
WorkCase generateDocumentCase(bool refused)
{
    WorkCase c;
    auto *portfolio = routedPage<portofoliu::PortofoliuScreen>(c);
    auto *stack = static_cast<RoutedWindow *>(c.page.get());
    ScreenFixture &f = *c.fixture;
    press(portfolio->findChild<QPushButton *>(QStringLiteral("categorieToggle_diriginte")), Qt::Key_Space);
    QPointer<CardListView> catalog = portfolio->findChild<CardListView *>(QStringLiteral("catalogList_diriginte"));
    if (!catalog || !waitFor([catalog] { return catalog->isVisible(); }))
        return c;
    focusRow(catalog, 1);
    QTest::keyClick(catalog, Qt::Key_Return);
    waitFor([stack] { return qobject_cast<portofoliu::PortofoliuDocumentWizard *>(stack->top()) != nullptr; });
    QPointer<portofoliu::PortofoliuDocumentWizard> wizard =
        qobject_cast<portofoliu::PortofoliuDocumentWizard *>(stack->top());
    if (!wizard)
        return c;
    waitFor([wizard] { return !wizard->seIncarcaClase(); });
    chooseByKeyboard(shownNamed<QComboBox>(wizard, "clasaCombo"), 0);
    while (wizard->pasCurent() < wizard->titluriPasi().size() - 1)
        press(shownNamed<QPushButton>(wizard, "urmatorButton"), Qt::Key_Return);
    f.settle();
    if (refused)
        f.backend().reply(kPortofoliu, QStringLiteral("document_genereaza"),
                          FakeReply::failure(QStringLiteral("Serviciul AI este ocupat")));
    c.start = shownNamed<QPushButton>(wizard, "genereazaButton");
    if (refused) {
        c.ended = [wizard](WorkCase &k) {
            return k.fixture->backend().count(kPortofoliu, QStringLiteral("document_genereaza")) >= 1 && wizard
                   && !wizard->genereaza();
        };
        c.kept = [wizard, stack](WorkCase &) {
            return wizard && stack->top() == wizard && !wizard->rezultat()
                   && wizard->findChild<QComboBox *>(QStringLiteral("clasaCombo"))->currentIndex() == 0;
        };
        return c;
    }
    c.press = [wizard](WorkCase &k) {
        QTest::keyClick(k.start, Qt::Key_Return);
        QVERIFY(waitFor([wizard] { return wizard && wizard->rezultat().has_value(); }, 30000));
        press(shownNamed<QPushButton>(wizard, "inapoiPortofoliuButton"), Qt::Key_Return);
    };
    c.ended = [wizard, portfolio = QPointer<QWidget>(portfolio)](WorkCase &k) {
        return k.fixture->backend().count(kPortofoliu, QStringLiteral("document_genereaza")) >= 1 && !wizard
               && portfolio && k.fixture->backend().count(kPortofoliu, QStringLiteral("docs_list")) >= 2;
    };
    // The portfolio reads its documents and types again: its groups are
    // made anew, and the keyboard is back on the type the document was
    // generated from (its group still open), not on the catalogue's first.
    c.expected = [portfolio = QPointer<QWidget>(portfolio)](WorkCase &) -> QWidget * {
        auto *list = shownNamed<CardListView>(portfolio, "catalogList_diriginte");
        if (list && list->currentIndex().row() != 1) {
            qWarning("the catalogue is on the type of row %d, not on the one generated from",
                     list->currentIndex().row());
            return nullptr;
        }
        return list;
    };
    return c;
}

} // namespace

class TestKeyboardAfterWorkTeste : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void keyboardAfterWork_data();
    void keyboardAfterWork();
};

void TestKeyboardAfterWorkTeste::keyboardAfterWork_data()
{
    addWorkColumns();
    addWorkRows("Lansează chestionarul", launchCase);
    addWorkRows("Salveaza chestionarul", saveCase);
    addWorkRows("Genereaza intrebari", generateCase);
    addWorkRows("Export Excel centralizator", excelCase);
    addWorkRows("Raport psihopedagogic AI", raportCase);
    // Its saved file's dialog closed by Escape where its keyboard starts.
    QTest::newRow("Raport psihopedagogic AI, Escape") << WorkOpener(raportEscapeCase) << false;
    addWorkRows("Adaugă notă", gradeCase);
    addWorkRows("Adaugă absență", absenceCase);
    addWorkRows("Motivează", motivateCase);
    // A step of the wizard: no server work.
    QTest::newRow("Următor") << WorkOpener(nextStepCase) << false;
    addWorkRows("Generează", generateDocumentCase);
}

// The table: the work run by Return, where the keyboard stands once it
// ended, and what a second Return there does.
void TestKeyboardAfterWorkTeste::keyboardAfterWork()
{
    runWorkRow();
}

QTEST_MAIN(TestKeyboardAfterWorkTeste)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_after_work_teste.moc"
