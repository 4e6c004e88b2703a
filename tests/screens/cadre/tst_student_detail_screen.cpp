#include "cadre_fixture.h"
#include "card_list_probe.h"
#include "form_probe.h"

#include "screens/cadre/grade_book_cards.h"
#include "screens/cadre/grade_dialogs.h"
#include "screens/cadre/student_detail_screen.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"

#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::AbsenceListModel;
using zentrix::cadre::GradeDialog;
using zentrix::cadre::GradeListModel;
using zentrix::cadre::StudentDetailScreen;

namespace {

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// A pupil of the demo school with two grades (a 9 in Mathematics, and a
// value never offered with a date that does not read) and two absences
// (an excused one, and an unexcused one of today).
struct Fixture : ScreenFixture {
    QList<cadre::Subject> subjects;
    QList<cadre::GradeValue> values;
    DemoPupil pupil;
    cadre::ClassRoom room;
    QList<int> gradeIds;
    QList<int> absenceIds;

    Fixture()
    {
        const DemoClass &klass = school->addClass(QStringLiteral("7C"), 8);
        pupil = school->addPupil(klass.id, QStringLiteral("Ionescu"), QStringLiteral("Vlad"));
        const auto idOf = [](const QJsonObject &record, const char *key) { return record.value(QLatin1String(key)).toInt(); };
        gradeIds << idOf(school->addGrade(pupil, 11, 10, QStringLiteral("2024-03-15")), "id_note_catalog")
                 << idOf(school->addGrade(pupil, 12, 1, QStringLiteral("nu e dată")), "id_note_catalog");
        absenceIds << idOf(school->addAbsence(pupil, 12, QStringLiteral("2024-02-01"), true), "id_absenta")
                   << idOf(school->addAbsence(pupil, 11, today(), false), "id_absenta");
        subjects = cadre_fixture::teacherSubjects(*this);
        values = cadre_fixture::gradeValues(*this);
        room = cadre_fixture::classNamed(*this, QStringLiteral("7C"));
        backend().clearRequests();
    }

    // The page as the class view opens it, for the pupil graded as
    // calificativ says and with the allowed values given.
    std::unique_ptr<StudentDetailScreen> open(int calificativ, const QList<cadre::GradeValue> &allowed)
    {
        const QJsonObject student{{QStringLiteral("id_elevi_siiir"), pupil.id},
                                  {QStringLiteral("nume_complet"), pupil.fullName()},
                                  {QStringLiteral("cnp"), pupil.cnp},
                                  {QStringLiteral("blocat"), pupil.blocat},
                                  {QStringLiteral("calificativ"), calificativ}};
        return ScreenFixture::open<StudentDetailScreen>(QSize(900, 700), cadre::Student::fromJson(student), room,
                                                        subjects, allowed);
    }

    std::unique_ptr<StudentDetailScreen> open(int calificativ = 0) { return open(calificativ, values); }

    // Shown without waiting for its load.
    std::unique_ptr<StudentDetailScreen> openLoading()
    {
        const QJsonObject student{{QStringLiteral("id_elevi_siiir"), pupil.id},
                                  {QStringLiteral("nume_complet"), pupil.fullName()},
                                  {QStringLiteral("cnp"), pupil.cnp}};
        auto screen = std::make_unique<StudentDetailScreen>(context(), cadre::Student::fromJson(student), room,
                                                            subjects, values);
        screen->resize(900, 700);
        screen->show();
        return screen;
    }

    int gets(const QString &action)
    {
        int n = 0;
        for (const RecordedRequest &r : backend().requestsFor(paths::kCadre, action))
            n += r.method == "GET" ? 1 : 0;
        return n;
    }
};

// How a grade's "⋮" menu is opened.
enum class MenuBy { Click, Keyboard, Accessibility };

// Opens the "⋮" menu of the grade card at index and runs its action name
// ("editGradeAction", "deleteGradeAction"); false when there is none.
bool runGradeAction(QWidget *screen, int index, const QString &name, MenuBy by = MenuBy::Click)
{
    CardListView *list = cardList(screen, QStringLiteral("gradeList"));
    if (!list || index >= rowCount(list))
        return false;
    switch (by) {
    case MenuBy::Click:
        clickAction(list, index, GradeListModel::kMenu);
        break;
    case MenuBy::Keyboard:
        focusRow(list, index);
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        break;
    case MenuBy::Accessibility:
        rowAccessible(list, index)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        break;
    }
    QMenu *menu = shownMenu(screen, QStringLiteral("gradeMenu"));
    QAction *action = menuAction(menu, name);
    if (!action)
        return false;
    action->trigger();
    menu->close();
    return true;
}

SnackBar *waitSnack(QWidget *screen)
{
    waitUntil([screen] { return SnackBar::current(screen) != nullptr; });
    return SnackBar::current(screen);
}

} // namespace

class TestStudentDetailScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsGradesAndAbsences();
    void wordingFollowsQualifiers_data();
    void wordingFollowsQualifiers();
    void fabFollowsTheTab();
    void addGradeEndToEnd();
    void addGradeNeedsBothChoices();
    void editGrade_data();
    void editGrade();
    void editWithoutAllowedValuesDoesNotOpen();
    void deleteGrade();
    void addAbsence();
    void deleteAbsenceOnlyToday();
    void refusedWrite_data();
    void refusedWrite();
    void refusedFormKeepsWhatWasTyped_data();
    void refusedFormKeepsWhatWasTyped();
    void failedLoadShowsRetry();
    void wholeGradeBookFromPupilPage();
    void formatDate_data();
    void formatDate();
    void datePickerLimits();
    void gradeDateChosenByKeyboard();
    void closingWhileLoading();
    void closingWhileWriting();
};

void TestStudentDetailScreen::showsGradesAndAbsences()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(screen->findChild<PageBar *>()->title(), QStringLiteral("Ionescu Vlad"));
    const RecordedRequest grades = f.backend().last(paths::kCadre, QStringLiteral("grades"));
    QCOMPARE(grades.queryValue(QStringLiteral("id_elevi_siiir")), QString::number(f.pupil.id));
    CardListView *gradeList = cardList(screen.get(), QStringLiteral("gradeList"));
    QVERIFY(gradeList);
    QCOMPARE(rowCount(gradeList), 2);
    QCOMPARE(rowData(gradeList, 0, CardListModel::BadgeRole).toString(), QStringLiteral("9"));
    QCOMPARE(rowData(gradeList, 0, Qt::DisplayRole).toString(), QStringLiteral("Matematică"));
    QCOMPARE(rowData(gradeList, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("15/03/2024"));
    QCOMPARE(rowData(gradeList, 1, CardListModel::SubtitleRole).toString(), QStringLiteral("nu e dată"));
    // The accessibility tree reads each grade and names its menu.
    QCOMPARE(rowAccessible(gradeList, 0)->role(), QAccessible::ListItem);
    QCOMPARE(rowAccessible(gradeList, 0)->text(QAccessible::Name), QStringLiteral("9, Matematică, 15/03/2024"));
    QCOMPARE(accessibleActions(gradeList, 0),
             QStringList{QStringLiteral("Acțiuni pentru nota 9 de la Matematică")});
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    auto *tabs = screen->findChild<QTabWidget *>();
    QCOMPARE(tabs->tabText(1), QStringLiteral("Absențe (2)"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Observații (0)"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Fișa progres"));
    tabs->setCurrentIndex(1);
    CardListView *absences = cardList(screen.get(), QStringLiteral("absenceList"));
    QVERIFY(absences);
    QCOMPARE(rowTexts(absences, AbsenceListModel::StateRole),
             (QStringList{QStringLiteral("Motivată"), QStringLiteral("Nemotivată")}));
    QCOMPARE(rowTexts(absences, CardListModel::SubtitleRole),
             (QStringList{QStringLiteral("01/02/2024"), StudentDetailScreen::formatDate(today())}));
    // The refresh key reloads grades and absences.
    screen->setFocus();
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QVERIFY(waitUntil([&] { return f.gets(QStringLiteral("absences")) == 2; }));
    QCOMPARE(f.gets(QStringLiteral("grades")), 2);
}

void TestStudentDetailScreen::wordingFollowsQualifiers_data()
{
    QTest::addColumn<int>("calificativ");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("fab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("values");
    QTest::newRow("marks") << 0 << "Note (2)" << "Adaugă notă" << "Adaugă notă" << "1,2,3,4,5,6,7,8,9,10";
    QTest::newRow("qualifiers") << 1 << "Calificative (2)" << "Adaugă calificativ" << "Adaugă calificativ" << "FB,B,S,I,Ins";
    QTest::newRow("2 means marks") << 2 << "Note (2)" << "Adaugă notă" << "Adaugă notă" << "1,2,3,4,5,6,7,8,9,10";
}

void TestStudentDetailScreen::wordingFollowsQualifiers()
{
    QFETCH(int, calificativ);
    QFETCH(QString, tab);
    QFETCH(QString, fab);
    QFETCH(QString, title);
    QFETCH(QString, values);
    Fixture f;
    auto screen = f.open(calificativ);
    QCOMPARE(screen->findChild<QTabWidget *>()->tabText(0), tab);
    auto *fabButton = screen->findChild<QPushButton *>(QStringLiteral("fabButton"));
    QCOMPARE(fabButton->text(), fab);
    fabButton->click();
    auto *dialog = shownDialog<GradeDialog>(screen.get(), QStringLiteral("gradeDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), title);
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("valueCombo"));
    QStringList labels;
    for (int i = 0; i < combo->count(); ++i)
        labels << combo->itemText(i);
    QCOMPARE(labels.join(QLatin1Char(',')), values);
    dialog->reject();
}

void TestStudentDetailScreen::fabFollowsTheTab()
{
    Fixture f;
    auto screen = f.open();
    auto *tabs = screen->findChild<QTabWidget *>();
    auto *fab = screen->findChild<QPushButton *>(QStringLiteral("fabButton"));
    QVERIFY(fab->isVisible());
    tabs->setCurrentIndex(1);
    QCOMPARE(fab->text(), QStringLiteral("Adaugă absență"));
    QVERIFY(fab->isVisible());
    tabs->setCurrentIndex(2);
    QVERIFY(!fab->isVisible());
    tabs->setCurrentIndex(3);
    QVERIFY(!fab->isVisible());
}

void TestStudentDetailScreen::addGradeEndToEnd()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(f.gets(QStringLiteral("grades")), 1);
    screen->findChild<QPushButton *>(QStringLiteral("fabButton"))->click();
    auto *dialog = shownDialog<GradeDialog>(screen.get(), QStringLiteral("gradeDialog"));
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->setCurrentIndex(1);
    dialog->findChild<QComboBox *>(QStringLiteral("valueCombo"))->setCurrentIndex(8);
    dialog->setDate(QDate(2025, 10, 6));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("dateButton"))->text(), QStringLiteral("06/10/2025"));
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QCOMPARE(add->text(), QStringLiteral("Adaugă"));
    add->click();
    SnackBar *snack = waitSnack(screen.get());
    QVERIFY(snack);
    QCOMPARE(snack->text(), QStringLiteral("Notă adăugată cu succes"));
    QCOMPARE(snack->color(), SnackBar::green);
    RecordedRequest post;
    for (const RecordedRequest &r : f.backend().requestsFor(paths::kCadre, QStringLiteral("grades")))
        if (r.method == "POST")
            post = r;
    const QJsonObject body = post.json();
    QCOMPARE(body.value(QStringLiteral("id_elevi_siiir")).toInt(), f.pupil.id);
    QCOMPARE(body.value(QStringLiteral("disciplina")).toInt(), f.subjects[1].idDisciplina);
    QCOMPARE(body.value(QStringLiteral("nota")).toInt(), 10);
    QCOMPARE(body.value(QStringLiteral("data")).toString(), QStringLiteral("2025-10-06"));
    QCOMPARE(body.value(QStringLiteral("semestrul")).toInt(), 1);
    // Grades, then absences, are read again and the new grade is listed.
    QVERIFY(waitUntil([&] { return f.gets(QStringLiteral("absences")) == 2; }));
    QCOMPARE(f.gets(QStringLiteral("grades")), 2);
    QVERIFY(waitUntil([&] { return screen->grades().size() == 3; }));
    QCOMPARE(screen->findChild<QTabWidget *>()->tabText(0), QStringLiteral("Note (3)"));
}

void TestStudentDetailScreen::addGradeNeedsBothChoices()
{
    Fixture f;
    auto screen = f.open();
    screen->showAddGradeDialog();
    auto *dialog = shownDialog<GradeDialog>(screen.get(), QStringLiteral("gradeDialog"));
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QVERIFY(!add->isEnabled());
    QCOMPARE(dialog->date(), QDate::currentDate());
    dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->setCurrentIndex(0);
    QVERIFY(!add->isEnabled());
    dialog->findChild<QComboBox *>(QStringLiteral("valueCombo"))->setCurrentIndex(0);
    QVERIFY(add->isEnabled());
    dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().requestsFor(paths::kCadre, QStringLiteral("grades")).size(), 1);
}

void TestStudentDetailScreen::editGrade_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<QDate>("date");
    QTest::newRow("known value") << 0 << 8 << QDate(2024, 3, 15);
    QTest::newRow("value not allowed, date unreadable") << 1 << -1 << QDate::currentDate();
}

void TestStudentDetailScreen::editGrade()
{
    QFETCH(int, index);
    QFETCH(int, preselected);
    QFETCH(QDate, date);
    Fixture f;
    auto screen = f.open();
    QVERIFY(runGradeAction(screen.get(), index, QStringLiteral("editGradeAction")));
    auto *dialog = shownDialog<GradeDialog>(screen.get(), QStringLiteral("gradeDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Editează nota"));
    QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo")));
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("subjectText"))->text().startsWith(QStringLiteral("Disciplină: ")));
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("valueCombo"));
    QCOMPARE(combo->currentIndex(), preselected);
    QCOMPARE(dialog->date(), date);
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QCOMPARE(save->text(), QStringLiteral("Salvează"));
    QCOMPARE(save->isEnabled(), preselected >= 0);
    combo->setCurrentIndex(9);
    QVERIFY(save->isEnabled());
    save->click();
    SnackBar *snack = waitSnack(screen.get());
    QCOMPARE(snack->text(), QStringLiteral("Notă actualizată"));
    RecordedRequest put;
    for (const RecordedRequest &r : f.backend().requestsFor(paths::kCadre, QStringLiteral("grades")))
        if (r.method == "PUT")
            put = r;
    QCOMPARE(put.queryValue(QStringLiteral("id")), QString::number(f.gradeIds[index]));
    QCOMPARE(put.json().value(QStringLiteral("nota")).toInt(), 11);
    QCOMPARE(put.json().value(QStringLiteral("data")).toString(), date.toString(Qt::ISODate));
    QVERIFY(waitUntil([&] { return f.gets(QStringLiteral("absences")) == 2; }));
}

void TestStudentDetailScreen::editWithoutAllowedValuesDoesNotOpen()
{
    Fixture f;
    // Only qualifiers are known, the pupil is graded with marks.
    QList<cadre::GradeValue> qualifiers;
    for (const cadre::GradeValue &v : f.values)
        if (v.idNota >= 12)
            qualifiers << v;
    auto screen = f.open(0, qualifiers);
    QVERIFY(runGradeAction(screen.get(), 0, QStringLiteral("editGradeAction"), MenuBy::Keyboard));
    // The refusal shows at once, and no dialog opened before it.
    SnackBar *snack = waitSnack(screen.get());
    QVERIFY(snack);
    for (GradeDialog *dialog : screen->findChildren<GradeDialog *>(QStringLiteral("gradeDialog")))
        QVERIFY(!dialog->isVisible());
    QCOMPARE(snack->color(), SnackBar::orange);
    QVERIFY(snack->text().contains(QStringLiteral("Nu există valori de notare")));
}

void TestStudentDetailScreen::deleteGrade()
{
    Fixture f;
    auto screen = f.open();
    QVERIFY(runGradeAction(screen.get(), 0, QStringLiteral("deleteGradeAction"), MenuBy::Keyboard));
    auto *dialog = shownDialog(screen.get(), QStringLiteral("confirmDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Ștergeți nota 9 de la Matematică?"));
    auto *remove = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QCOMPARE(remove->text(), QStringLiteral("Șterge"));
    remove->click();
    QCOMPARE(waitSnack(screen.get())->text(), QStringLiteral("Notă ștearsă"));
    QVERIFY(waitUntil([&] { return screen->grades().size() == 1; }));
    bool sawDelete = false;
    for (const RecordedRequest &r : f.backend().requestsFor(paths::kCadre, QStringLiteral("grades")))
        if (r.method == "DELETE" && r.queryValue(QStringLiteral("id")) == QString::number(f.gradeIds[0]))
            sawDelete = true;
    QVERIFY(sawDelete);
}

void TestStudentDetailScreen::addAbsence()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QTabWidget *>()->setCurrentIndex(1);
    screen->findChild<QPushButton *>(QStringLiteral("fabButton"))->click();
    auto *dialog = shownDialog(screen.get(), QStringLiteral("absenceDialog"));
    QVERIFY(dialog);
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QVERIFY(!add->isEnabled());
    dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->setCurrentIndex(0);
    QVERIFY(add->isEnabled());
    add->click();
    QCOMPARE(waitSnack(screen.get())->text(), QStringLiteral("Absență adăugată"));
    RecordedRequest post;
    for (const RecordedRequest &r : f.backend().requestsFor(paths::kCadre, QStringLiteral("absences")))
        if (r.method == "POST")
            post = r;
    QCOMPARE(post.json().value(QStringLiteral("disciplina")).toInt(), f.subjects[0].idDisciplina);
    QCOMPARE(post.json().value(QStringLiteral("id_elevi_siiir")).toInt(), f.pupil.id);
    QVERIFY(!post.json().contains(QStringLiteral("data")));
    QVERIFY(waitUntil([&] { return screen->absences().size() == 3; }));
    QCOMPARE(screen->findChild<QTabWidget *>()->tabText(1), QStringLiteral("Absențe (3)"));
}

void TestStudentDetailScreen::deleteAbsenceOnlyToday()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QTabWidget *>()->setCurrentIndex(1);
    CardListView *list = cardList(screen.get(), QStringLiteral("absenceList"));
    QVERIFY(list);
    QVERIFY(accessibleActions(list, 0).isEmpty());
    QCOMPARE(accessibleActions(list, 1), QStringList{QStringLiteral("Șterge absența de la Matematică")});
    QVERIFY(list->actionRect(0, AbsenceListModel::kDelete).isNull());
    clickAction(list, 1, AbsenceListModel::kDelete);
    auto *dialog = shownDialog(screen.get(), QStringLiteral("confirmDialog"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Ștergeți absența de la Matematică?"));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QCOMPARE(waitSnack(screen.get())->text(), QStringLiteral("Absență ștearsă"));
    QVERIFY(waitUntil([&] { return screen->absences().size() == 1; }));
    bool sawDelete = false;
    for (const RecordedRequest &r : f.backend().requestsFor(paths::kCadre, QStringLiteral("absences")))
        sawDelete = sawDelete || (r.method == "DELETE" && r.queryValue(QStringLiteral("id")) == QString::number(f.absenceIds[1]));
    QVERIFY(sawDelete);
}

void TestStudentDetailScreen::refusedWrite_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("snack");
    QTest::newRow("delete grade refused") << "delete" << FakeReply::failure(QStringLiteral("<b>Nu</b> aveți drept"))
                                          << "Eroare: Exception: <b>Nu</b> aveți drept";
    QTest::newRow("delete grade transport") << "delete" << FakeReply::text("x", 500)
                                            << "Eroare: Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
}

void TestStudentDetailScreen::refusedWrite()
{
    QFETCH(QString, write);
    QFETCH(FakeReply, reply);
    QFETCH(QString, snack);
    Fixture f;
    auto screen = f.open();
    f.backend().on(paths::kCadre, QStringLiteral("grades"), [reply](const RecordedRequest &request) {
        if (request.method == "GET")
            return FakeReply::envelope(QJsonObject{{QStringLiteral("grades"), QJsonArray{}}});
        return reply;
    });
    QCOMPARE(write, QStringLiteral("delete"));
    QVERIFY(runGradeAction(screen.get(), 0, QStringLiteral("deleteGradeAction"), MenuBy::Accessibility));
    shownDialog(screen.get(), QStringLiteral("confirmDialog"))
        ->findChild<QPushButton *>(QStringLiteral("confirmButton"))
        ->click();
    SnackBar *bar = waitSnack(screen.get());
    QVERIFY(bar);
    QVERIFY2(bar->text().startsWith(snack), qPrintable(bar->text()));
    QCOMPARE(bar->color(), SnackBar::red);
    QCOMPARE(bar->findChild<QLabel *>()->textFormat(), Qt::PlainText);
    // Nothing is reloaded and the list stays as it was.
    QVERIFY(f.settle());
    QCOMPARE(f.gets(QStringLiteral("grades")), 1);
    QCOMPARE(screen->grades().size(), 2);
}

void TestStudentDetailScreen::refusedFormKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("action");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("add grade refused") << "add" << "grades" << FakeReply::failure(QStringLiteral("Catalogul este închis"))
                                       << "Eroare: Exception: Catalogul este închis";
    QTest::newRow("add grade transport") << "add" << "grades" << FakeReply::text("x", 500)
                                         << "Eroare: Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
    QTest::newRow("edit grade refused") << "edit" << "grades" << FakeReply::failure(QStringLiteral("Nota este blocată"))
                                        << "Eroare: Exception: Nota este blocată";
    QTest::newRow("add absence refused") << "absence" << "absences"
                                         << FakeReply::failure(QStringLiteral("Elevul este transferat"))
                                         << "Eroare: Exception: Elevul este transferat";
}

// A refused write keeps the form open with what was chosen and the server's
// message over it; nothing is reloaded. Another try that the server accepts
// closes it.
void TestStudentDetailScreen::refusedFormKeepsWhatWasTyped()
{
    QFETCH(QString, form);
    QFETCH(QString, action);
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    Fixture f;
    auto screen = f.open();
    f.backend().replyOnce(paths::kCadre, action, reply);
    FormDialog *dialog = nullptr;
    if (form == QLatin1String("absence")) {
        screen->showAddAbsenceDialog();
        dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("absenceDialog"));
        dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->setCurrentIndex(1);
    } else {
        if (form == QLatin1String("add")) {
            screen->showAddGradeDialog();
        } else {
            QVERIFY(runGradeAction(screen.get(), 0, QStringLiteral("editGradeAction")));
        }
        auto *grade = shownDialog<GradeDialog>(screen.get(), QStringLiteral("gradeDialog"));
        dialog = grade;
        if (form == QLatin1String("add"))
            grade->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->setCurrentIndex(1);
        grade->findChild<QComboBox *>(QStringLiteral("valueCombo"))->setCurrentIndex(3);
        grade->setDate(QDate(2025, 10, 6));
    }
    QVERIFY(dialog);
    QVERIFY(confirmForm(dialog));
    QCOMPARE(refusalOver(dialog), shown);
    QCOMPARE(SnackBar::current(dialog)->findChild<QLabel *>()->textFormat(), Qt::PlainText);
    if (form == QLatin1String("absence")) {
        QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->currentIndex(), 1);
    } else {
        auto *grade = static_cast<GradeDialog *>(dialog);
        if (form == QLatin1String("add"))
            QCOMPARE(grade->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->currentIndex(), 1);
        QCOMPARE(grade->findChild<QComboBox *>(QStringLiteral("valueCombo"))->currentIndex(), 3);
        QCOMPARE(grade->date(), QDate(2025, 10, 6));
    }
    QVERIFY(dialog->confirmButton()->isEnabled());
    QVERIFY(f.settle());
    QCOMPARE(f.gets(action), 1);

    const QPointer<FormDialog> kept(dialog);
    QVERIFY(confirmForm(dialog));
    QVERIFY(!kept || !kept->isVisible());
    QVERIFY(waitSnack(screen.get()));
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::green);
    QVERIFY(waitUntil([&] { return f.gets(action) == 2; }));
}

void TestStudentDetailScreen::failedLoadShowsRetry()
{
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("absences"), FakeReply::text("bad gateway", 502));
    auto screen = f.open();
    auto *body = screen->findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Error);
    QVERIFY(!body->errorText().isEmpty());
    QVERIFY(!screen->findChild<QPushButton *>(QStringLiteral("fabButton"))->isVisible());
    body->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QVERIFY(waitUntil([body] { return body->state() == LoadStateView::State::Content; }));
    QCOMPARE(screen->absences().size(), 2);
    QVERIFY(screen->findChild<QPushButton *>(QStringLiteral("fabButton"))->isVisible());
}

void TestStudentDetailScreen::wholeGradeBookFromPupilPage()
{
    Fixture f;
    f.backend().reply(paths::kCadre, QStringLiteral("student_all_grades"),
                          FakeReply::envelope(QJsonObject{{QStringLiteral("notare"), QStringLiteral("")}}));
    auto screen = f.open();
    screen->findChild<QToolButton *>(QStringLiteral("allGradesButton"))->click();
    auto *dialog = shownDialog(screen.get(), QStringLiteral("allGradesDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("allGradesTitle"))->text(), QStringLiteral("Note - Ionescu Vlad"));
    QCOMPARE(dialog->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("Nu există note înregistrate."));
}

void TestStudentDetailScreen::formatDate_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("date") << "2024-03-15" << "15/03/2024";
    QTest::newRow("date time") << "2024-03-15 10:20:30" << "15/03/2024";
    QTest::newRow("iso T") << "2024-03-15T10:20:30" << "15/03/2024";
    QTest::newRow("not a date") << "ieri" << "ieri";
    QTest::newRow("server empty date") << "0000-00-00" << "0000-00-00";
}

void TestStudentDetailScreen::formatDate()
{
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    QCOMPARE(StudentDetailScreen::formatDate(raw), shown);
}

void TestStudentDetailScreen::datePickerLimits()
{
    Fixture f;
    auto screen = f.open();
    screen->showAddGradeDialog();
    auto *dialog = shownDialog<GradeDialog>(screen.get(), QStringLiteral("gradeDialog"));
    dialog->findChild<QPushButton *>(QStringLiteral("dateButton"))->click();
    auto *picker = shownDialog(dialog, QStringLiteral("datePicker"));
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>();
    QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate::currentDate());
    calendar->setSelectedDate(QDate(2021, 5, 4));
    picker->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QCOMPARE(dialog->date(), QDate(2021, 5, 4));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("dateButton"))->text(), QStringLiteral("04/05/2021"));
}

// The grade's date is chosen in the program's date picker, by keyboard and
// through the tree: Return on a day takes it.
void TestStudentDetailScreen::gradeDateChosenByKeyboard()
{
    Fixture f;
    auto screen = f.open();
    screen->showAddGradeDialog();
    auto *dialog = shownDialog<GradeDialog>(screen.get(), QStringLiteral("gradeDialog"));
    QVERIFY(dialog);
    auto *date = dialog->findChild<QPushButton *>(QStringLiteral("dateButton"));
    const QStringList problems =
        dayChosenByKeyboard(dialog, date, QStringLiteral("datePicker"), QStringLiteral("Data"), QDate(2021, 5, 4));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(dialog->date(), QDate(2021, 5, 5));
    QCOMPARE(date->text(), QStringLiteral("05/05/2021"));
    QVERIFY(dialog->isVisible());
    dialog->reject();
}

void TestStudentDetailScreen::closingWhileLoading()
{
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("grades"), FakeReply::hanging());
    auto screen = f.openLoading();
    QVERIFY(waitUntil([&] { return f.gets(QStringLiteral("grades")) == 1; }));
    screen.reset();
    // The hanging read ends (aborted, or at the latest timed out) without
    // reaching the closed page: the absences are never asked for.
    QVERIFY(f.settle());
    QCOMPARE(f.gets(QStringLiteral("absences")), 0);
}

void TestStudentDetailScreen::closingWhileWriting()
{
    Fixture f;
    QWidget window;
    window.resize(900, 700);
    auto screen = f.open();
    screen->setParent(&window);
    window.show();
    screen->show();
    f.backend().replyOnce(paths::kCadre, QStringLiteral("grades"), FakeReply::envelope(QJsonObject{}, true).delayed(300));
    QVERIFY(runGradeAction(screen.get(), 0, QStringLiteral("deleteGradeAction")));
    shownDialog(screen.get(), QStringLiteral("confirmDialog"))
        ->findChild<QPushButton *>(QStringLiteral("confirmButton"))
        ->click();
    QVERIFY(waitUntil([&] {
        for (const RecordedRequest &r : f.backend().requestsFor(paths::kCadre, QStringLiteral("grades")))
            if (r.method == "DELETE")
                return true;
        return false;
    }));
    int finished = 0;
    int cancelled = 0;
    QObject::connect(&f.context().network(), &HttpTransport::exchangeFinished, &window, [&](const QUrl &, bool stopped) {
        ++finished;
        cancelled += stopped ? 1 : 0;
    });
    screen.reset();
    // The confirmed deletion finishes; it ends without a report or a
    // reload for the closed page.
    QVERIFY(f.settle());
    QCOMPARE(finished, 1);
    QCOMPARE(cancelled, 0);
    QVERIFY(!SnackBar::current(&window));
    QCOMPARE(f.gets(QStringLiteral("grades")), 1);
}

QTEST_MAIN(TestStudentDetailScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_student_detail_screen.moc"
