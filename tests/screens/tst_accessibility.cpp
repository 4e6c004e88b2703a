// Every screen's controls, walked through the accessibility tree: whatever
// a user can click or fill has a name, a role and an action.

#include "accessibility_walker.h"
#include "await.h"
#include "recording_navigator.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include "core/providers/auth_provider.h"
#include "screens/cadre/all_grades_dialog.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/grade_dialogs.h"
#include "screens/cadre/home_cadre_screen.h"
#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "screens/login/login_screen.h"
#include "screens/update/update_screen.h"
#include "widgets/card_list_view.h"
#include "widgets/form_dialog.h"
#include "widgets/load_state_view.h"
#include "widgets/page_work.h"
#include "widgets/snack_bar.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zentrix;
using namespace zentrix::testing;

namespace {

#define CHECK_ACCESSIBLE(widget)                                                                                   \
    do {                                                                                                           \
        const QStringList problems_ = accessibilityProblems(widget);                                              \
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join(QLatin1Char('\n'))));                             \
    } while (false)

bool loaded(QWidget *screen)
{
    auto *view = screen->findChild<LoadStateView *>();
    return view && waitUntil([view] { return view->state() != LoadStateView::State::Loading; });
}

// The newest dialog named name that shows over parent.
QDialog *shown(QWidget *parent, const QString &name)
{
    QDialog *found = nullptr;
    waitUntil([&] {
        for (QDialog *dialog : parent->findChildren<QDialog *>(name))
            if (dialog->isVisible())
                found = dialog;
        return found != nullptr;
    });
    return found;
}

// The text of the label assistive technology reads for w (its buddy).
QString labelOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    for (const auto &relation : iface->relations(QAccessible::Label))
        return relation.first->text(QAccessible::Name);
    return QString();
}

// The events assistive technology was sent.
QList<QAccessible::Event> g_events;
QList<QObject *> g_sources;

void recordEvent(QAccessibleEvent *event)
{
    g_events << event->type();
    g_sources << event->object();
}

// A signed-in teacher against the demo back end.
struct Teacher {
    TestEnv env;
    RecordingNavigator navigator;

    Teacher()
    {
        installDemoScenario(env.backend());
        env.context().setNavigator(&navigator);
        QVERIFY(await(env.context().auth().loginDirect(demo::kTeacherCnp, demo::kPassword, QStringLiteral("bc"),
                                                       UserType::cadre)));
    }
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signInScreen();
    void updateScreen();
    void teacherScreensAndDialogs();
    void snackBarIsAnnouncedAsAnAlert();
    void gradeDialogNamesItsFields();
};

void TestAccessibility::signInScreen()
{
    TestEnv env;
    LoginScreen screen(env.context());
    screen.resize(900, 900);
    screen.show();
    QVERIFY(waitUntil([&] { return screen.savedLoaded(); }));
    CHECK_ACCESSIBLE(&screen);
    // The county list is labelled by "Județ"; its value is the county.
    auto *judet = screen.findChild<QComboBox *>(QStringLiteral("judet"));
    QCOMPARE(labelOf(judet), QStringLiteral("Județ"));
    QCOMPARE(QAccessible::queryAccessibleInterface(judet)->text(QAccessible::Value), QStringLiteral("BC - Bacău"));
    // The eye in the password field says what it does.
    auto *eye = screen.findChild<QLineEdit *>(QStringLiteral("parola"))->findChild<QToolButton *>();
    QCOMPARE(QAccessible::queryAccessibleInterface(eye)->text(QAccessible::Name), QStringLiteral("Arată parola"));
    eye->click();
    QCOMPARE(QAccessible::queryAccessibleInterface(eye)->text(QAccessible::Name), QStringLiteral("Ascunde parola"));
}

void TestAccessibility::updateScreen()
{
    TestEnv env;
    UpdateScreen screen(env.context(), 23, QStringLiteral("Versiune nouă"));
    screen.resize(900, 900);
    screen.show();
    CHECK_ACCESSIBLE(&screen);
}

void TestAccessibility::teacherScreensAndDialogs()
{
    Teacher t;
    AppContext &context = t.env.context();

    cadre::HomeCadreScreen home(context);
    home.resize(1100, 820);
    home.show();
    QVERIFY(loaded(&home));
    QVERIFY(waitUntil([&] { return home.isDiriginte(); }));
    CHECK_ACCESSIBLE(&home);
    home.openAboutDialog();
    QDialog *about = shown(&home, QStringLiteral("aboutDialog"));
    QVERIFY(about);
    CHECK_ACCESSIBLE(about);
    about->reject();
    home.openEmailDialog();
    QDialog *email = shown(&home, QStringLiteral("emailDialog"));
    QVERIFY(email);
    CHECK_ACCESSIBLE(email);
    email->reject();

    cadre::ClassDetailScreen classView(context, home.classes().value(0));
    classView.resize(1100, 820);
    classView.show();
    QVERIFY(loaded(&classView));
    QVERIFY(!classView.students().isEmpty());
    CHECK_ACCESSIBLE(&classView);

    cadre::StudentDetailScreen pupil(context, classView.students().value(0), classView.classRoom(),
                                     classView.subjects(), classView.gradeValues());
    pupil.resize(1100, 820);
    pupil.show();
    QVERIFY(loaded(&pupil));
    QVERIFY(waitUntil([&] { return !pupil.grades().isEmpty(); }));
    CHECK_ACCESSIBLE(&pupil);
    pupil.showAddGradeDialog();
    QDialog *grade = shown(&pupil, QStringLiteral("gradeDialog"));
    QVERIFY(grade);
    CHECK_ACCESSIBLE(grade);
    grade->findChild<QPushButton *>(QStringLiteral("dateButton"))->click();
    QDialog *picker = shown(grade, QStringLiteral("datePicker"));
    QVERIFY(picker);
    CHECK_ACCESSIBLE(picker);
    picker->reject();
    grade->reject();
    pupil.showEditGradeDialog(pupil.grades().value(0));
    QDialog *edit = shown(&pupil, QStringLiteral("gradeDialog"));
    QVERIFY(edit);
    CHECK_ACCESSIBLE(edit);
    edit->reject();
    pupil.showAddAbsenceDialog();
    QDialog *absence = shown(&pupil, QStringLiteral("absenceDialog"));
    QVERIFY(absence);
    CHECK_ACCESSIBLE(absence);
    absence->reject();
    pupil.showAllGrades();
    QDialog *allGrades = shown(&pupil, QStringLiteral("allGradesDialog"));
    QVERIFY(allGrades);
    CHECK_ACCESSIBLE(allGrades);
    allGrades->reject();
    auto *remove = new ConfirmDeleteDialog(QStringLiteral("Ștergeți nota 9 de la Matematică?"), &pupil);
    remove->open();
    CHECK_ACCESSIBLE(remove);
    remove->reject();

    cadre::StatisticiClasaScreen stats(context, classView.classRoom(), classView.subjects());
    stats.resize(1100, 820);
    stats.show();
    auto *subjects = stats.findChild<CardListView *>(QStringLiteral("subjectList"));
    QVERIFY(subjects && subjects->model()->rowCount() > 0);
    CHECK_ACCESSIBLE(&stats);
    // A subject is a list item named by what it shows, opened through the
    // accessibility tree.
    QAccessibleInterface *card = QAccessible::queryAccessibleInterface(subjects)->child(0);
    QVERIFY(card);
    QCOMPARE(card->role(), QAccessible::ListItem);
    QCOMPARE(card->text(QAccessible::Name), subjects->model()->index(0, 0).data().toString());
    QVERIFY(!card->text(QAccessible::Name).isEmpty());
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(waitUntil([&] { return !stats.visibleRows().isEmpty(); }));
    CHECK_ACCESSIBLE(&stats);
    stats.showFiltreDialog();
    QDialog *filters = shown(&stats, QStringLiteral("filtersDialog"));
    QVERIFY(filters);
    CHECK_ACCESSIBLE(filters);
    filters->reject();
}

void TestAccessibility::snackBarIsAnnouncedAsAnAlert()
{
    QAccessible::installUpdateHandler(recordEvent);
    QAccessible::setActive(true);
    QWidget window;
    window.resize(600, 400);
    window.show();
    g_events.clear();
    g_sources.clear();
    SnackBar *bar = SnackBar::error(&window, QStringLiteral("Eroare: Nota este blocată"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(iface->role(), QAccessible::AlertMessage);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Eroare: Nota este blocată"));
    // Qt hands events on only while a screen reader is attached, which the
    // offscreen platform never has.
    if (QAccessible::isActive()) {
        bool alerted = false;
        for (int i = 0; i < g_events.size(); ++i)
            alerted = alerted || (g_events[i] == QAccessible::Alert && g_sources[i] == bar);
        QVERIFY(alerted);
    }
    QAccessible::installUpdateHandler(nullptr);
}

void TestAccessibility::gradeDialogNamesItsFields()
{
    QList<cadre::Subject> subjects;
    cadre::Subject math;
    math.idDisciplina = 7;
    math.numeDisciplina = QStringLiteral("Matematică");
    subjects << math;
    QList<cadre::GradeValue> values;
    cadre::GradeValue nine;
    nine.idNota = 10;
    nine.nota = QStringLiteral("9");
    values << nine;
    QWidget page;
    auto *dialog = new cadre::GradeDialog({QStringLiteral("Adaugă notă"), QStringLiteral("Nota")}, subjects, values, &page);
    dialog->setDate(QDate(2024, 3, 15));
    dialog->show();
    auto *subject = dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"));
    subject->setCurrentIndex(0);
    QCOMPARE(labelOf(subject), QStringLiteral("Disciplină"));
    QCOMPARE(subject->accessibleName(), QStringLiteral("Disciplină"));
    QCOMPARE(QAccessible::queryAccessibleInterface(subject)->text(QAccessible::Value), QStringLiteral("Matematică"));
    QAccessibleInterface *date =
        QAccessible::queryAccessibleInterface(dialog->findChild<QPushButton *>(QStringLiteral("dateButton")));
    QCOMPARE(date->text(QAccessible::Name), QStringLiteral("Data: 15/03/2024"));
    CHECK_ACCESSIBLE(dialog);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
