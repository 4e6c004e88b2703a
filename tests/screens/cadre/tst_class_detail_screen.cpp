#include "cadre_fixture.h"
#include "card_list_probe.h"

#include "screens/cadre/all_grades_dialog.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "screens/cadre/elev_cards.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::ClassDetailScreen;
using zentrix::cadre::ClassRoom;
using zentrix::cadre::ElevListModel;

namespace {

// A class of three of the demo school: a pupil, a blocked one (whose name
// looks like markup) and one graded with qualifiers.
struct Fixture : ScreenFixture {
    QList<DemoPupil> pupils;
    int numar = 0;

    explicit Fixture(bool withPupils = true)
    {
        const DemoClass &klass = school->addClass(QStringLiteral("7C"), 8);
        numar = klass.numar;
        if (withPupils) {
            const int id = klass.id;
            pupils << school->addPupil(id, QStringLiteral("Avram"), QStringLiteral("Ioana"))
                   << school->addPupil(id, QStringLiteral("Barbu"), QStringLiteral("<i>Dan</i>"), true)
                   << school->addPupil(id, QStringLiteral("Cristea"), QStringLiteral("Mara"), false, true);
        }
    }

    std::unique_ptr<ClassDetailScreen> open()
    {
        const ClassRoom room = cadre_fixture::classNamed(*this, QStringLiteral("7C"));
        backend().clearRequests();
        return ScreenFixture::open<ClassDetailScreen>(QSize(900, 700), room);
    }

    // Shown without waiting for its load.
    std::unique_ptr<ClassDetailScreen> openLoading()
    {
        const ClassRoom room = cadre_fixture::classNamed(*this, QStringLiteral("7C"));
        backend().clearRequests();
        auto screen = std::make_unique<ClassDetailScreen>(context(), room);
        screen->resize(900, 700);
        screen->show();
        return screen;
    }
};

CardListView *studentList(QWidget *screen)
{
    return cardList(screen, QStringLiteral("studentList"));
}

} // namespace

class TestClassDetailScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsThreeListsWithTheClassKeys();
    void blockedPupilIsMarkedAndInert();
    void pupilOpensGradeBookWithLoadedLists_data();
    void pupilOpensGradeBookWithLoadedLists();
    void emptyClassShowsItsText();
    void anyFailedRequestShowsErrorAndRetry_data();
    void anyFailedRequestShowsErrorAndRetry();
    void statisticsButtonOpensStatistics();
    void wholeGradeBook_data();
    void wholeGradeBook();
    void wholeGradeBookFailure();
    void cleanNotare_data();
    void cleanNotare();
    void closingWhileLoading();
};

void TestClassDetailScreen::loadsThreeListsWithTheClassKeys()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(screen->findChild<PageBar *>()->title(), QStringLiteral("Clasa 7C"));
    QCOMPARE(screen->students().size(), 3);
    QCOMPARE(screen->subjects().size(), 3);
    QCOMPARE(screen->gradeValues().size(), 17);
    const RecordedRequest students = f.backend().last(paths::kCadre, QStringLiteral("students"));
    QCOMPARE(students.queryValue(QStringLiteral("anull")), QStringLiteral("2025"));
    QCOMPARE(students.queryValue(QStringLiteral("id_unit_sc")), QStringLiteral("105"));
    QCOMPARE(students.queryValue(QStringLiteral("judet_id")), QStringLiteral("4"));
    QCOMPARE(students.queryValue(QStringLiteral("numar_clasa")), QString::number(f.numar));
    CardListView *list = studentList(screen.get());
    QVERIFY(list);
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Avram Ioana"), QStringLiteral("Barbu <i>Dan</i>"),
                                          QStringLiteral("Cristea Mara")}));
    QCOMPARE(rowTexts(list, CardListModel::BadgeRole),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The accessibility tree lists the pupils by name.
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(tree->role(), QAccessible::List);
    QCOMPARE(tree->childCount(), 3);
    QCOMPARE(tree->child(0)->role(), QAccessible::ListItem);
    QCOMPARE(tree->child(0)->text(QAccessible::Name), QStringLiteral("Avram Ioana"));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // F5 reloads.
    screen->setFocus();
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QVERIFY(waitUntil([&] { return f.backend().count(paths::kCadre, QStringLiteral("students")) == 2; }));
}

void TestClassDetailScreen::blockedPupilIsMarkedAndInert()
{
    Fixture f;
    auto screen = f.open();
    CardListView *list = studentList(screen.get());
    QVERIFY(list);
    auto *pupils = qobject_cast<ElevListModel *>(list->model());
    QVERIFY(pupils);
    QVERIFY(!pupils->isOpenable(1));
    QVERIFY(rowData(list, 1, ElevListModel::BlockedRole).toBool());
    QVERIFY(!rowData(list, 0, ElevListModel::BlockedRole).toBool());
    QCOMPARE(rowData(list, 1, Qt::DisplayRole).toString(), QStringLiteral("Barbu <i>Dan</i>"));
    QCOMPARE(rowData(list, 1, CardListModel::SubtitleRole).toString(), QStringLiteral("Blocat de administrator"));
    QCOMPARE(rowAccessible(list, 1)->text(QAccessible::Name),
             QStringLiteral("Barbu <i>Dan</i>, Blocat de administrator"));
    // Neither a click, nor Enter, nor the accessibility tree opens a blocked
    // pupil, and it offers no whole grade book.
    QVERIFY(accessibleActions(list, 1).isEmpty());
    QVERIFY(pupils->actions(1).isEmpty());
    clickRow(list, 1);
    focusRow(list, 1);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(f.navigator.calls.isEmpty());
    QCOMPARE(accessibleActions(list, 0), (QStringList{QStringLiteral("Deschide"), QStringLiteral("Vizualizare note")}));
}

void TestClassDetailScreen::pupilOpensGradeBookWithLoadedLists_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("enter") << "enter";
    QTest::newRow("accessibility") << "accessibility";
}

void TestClassDetailScreen::pupilOpensGradeBookWithLoadedLists()
{
    QFETCH(QString, how);
    Fixture f;
    auto screen = f.open();
    CardListView *list = studentList(screen.get());
    if (how == QLatin1String("click")) {
        clickRow(list, 2);
    } else if (how == QLatin1String("enter")) {
        focusRow(list, 2);
        QTest::keyClick(list, Qt::Key_Enter);
    } else {
        rowAccessible(list, 2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("pushPage studentDetailScreen")});
    auto *detail = f.navigator.top<cadre::StudentDetailScreen>();
    QVERIFY(detail);
    QCOMPARE(detail->student().idEleviSiiir, f.pupils[2].id);
    QVERIFY(detail->usesQualifiers());
    // The values handed on are filtered for the pupil, not loaded again.
    QCOMPARE(detail->filteredGradeValues().size(), 5);
    QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("grade_values")), 1);
    QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("subjects")), 1);
}

void TestClassDetailScreen::emptyClassShowsItsText()
{
    Fixture f(false);
    auto screen = f.open();
    auto *body = screen->findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Empty);
    QCOMPARE(body->emptyText(), QStringLiteral("Nu sunt elevi în această clasă"));
}

void TestClassDetailScreen::anyFailedRequestShowsErrorAndRetry_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("server down") << "grade_values" << FakeReply::text("down", 503) << "503";
    QTest::newRow("pupils refused") << "students" << FakeReply::failure(QStringLiteral("Clasa nu vă este alocată"))
                                    << "Clasa nu vă este alocată";
    QTest::newRow("subjects refused") << "subjects" << FakeReply::json(QJsonObject{{"success", false}})
                                      << "Datele nu au putut fi încărcate";
}

void TestClassDetailScreen::anyFailedRequestShowsErrorAndRetry()
{
    QFETCH(QString, action);
    QFETCH(FakeReply, reply);
    QFETCH(QString, errorPart);
    Fixture f;
    f.backend().replyOnce(paths::kCadre, action, reply);
    auto screen = f.open();
    auto *body = screen->findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Error);
    QVERIFY2(body->errorText().contains(errorPart), qPrintable(body->errorText()));
    // Nothing of the requests that succeeded is kept.
    QVERIFY(screen->students().isEmpty());
    body->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QVERIFY(waitUntil([body] { return body->state() == LoadStateView::State::Content; }));
    QCOMPARE(screen->students().size(), 3);
}

void TestClassDetailScreen::statisticsButtonOpensStatistics()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QToolButton *>(QStringLiteral("statsButton"))->click();
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("pushPage statisticiClasaScreen")});
    QVERIFY(f.navigator.top<cadre::StatisticiClasaScreen>());
}

void TestClassDetailScreen::wholeGradeBook_data()
{
    QTest::addColumn<QJsonValue>("notare");
    QTest::addColumn<QString>("shown");
    QTest::newRow("breaks and spaces")
        << QJsonValue("  Matematică:&nbsp;9<br>Fizică: 8<br><br><b>Media</b>: 8.5  ")
        << "Matematică: 9\nFizică: 8\n\n<b>Media</b>: 8.5";
    QTest::newRow("empty") << QJsonValue("") << "Nu există note înregistrate pentru acest elev.";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "Nu există note înregistrate pentru acest elev.";
}

void TestClassDetailScreen::wholeGradeBook()
{
    QFETCH(QJsonValue, notare);
    QFETCH(QString, shown);
    Fixture f;
    QJsonObject data;
    if (!notare.isUndefined())
        data.insert(QStringLiteral("notare"), notare);
    f.backend().reply(paths::kCadre, QStringLiteral("student_all_grades"), FakeReply::envelope(data));
    auto screen = f.open();
    clickAction(studentList(screen.get()), 0, ElevListModel::kAllGrades);
    QDialog *dialog = shownDialog(screen.get(), QStringLiteral("allGradesDialog"));
    QVERIFY(dialog);
    QCOMPARE(f.backend().last(paths::kCadre, QStringLiteral("student_all_grades")).queryValue(QStringLiteral("id_elevi_siiir")),
             QString::number(f.pupils[0].id));
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("allGradesText"))->toPlainText(), shown);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("allGradesTitle"))->text(), QStringLiteral("Avram Ioana"));
    // The busy box is gone.
    QVERIFY(waitUntil([&] {
        for (QDialog *busy : screen->findChildren<QDialog *>(QStringLiteral("busyDialog")))
            if (busy->isVisible())
                return false;
        return true;
    }));
}

void TestClassDetailScreen::wholeGradeBookFailure()
{
    Fixture f;
    f.backend().reply(paths::kCadre, QStringLiteral("student_all_grades"), FakeReply::text("x", 500));
    auto screen = f.open();
    // The row menu (Shift+F10) offers the whole grade book too.
    CardListView *list = studentList(screen.get());
    focusRow(list, 0);
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = shownMenu(list, QStringLiteral("rowMenu"));
    QVERIFY(menu);
    QAction *allGrades = menuAction(menu, ElevListModel::kAllGrades);
    QVERIFY(allGrades);
    QCOMPARE(allGrades->text(), QStringLiteral("Vizualizare note"));
    allGrades->trigger();
    menu->close();
    QVERIFY(waitUntil([&] { return SnackBar::current(screen.get()) != nullptr; }));
    QVERIFY(SnackBar::current(screen.get())->text().startsWith(QStringLiteral("Eroare: Serverul a răspuns cu eroarea 500 (eroare internă a serverului).")));
    QCOMPARE(rowCount(studentList(screen.get())), 3);
}

void TestClassDetailScreen::cleanNotare_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("clean");
    QTest::newRow("double then single") << "a<br><br>b<br>c" << "a\n\nb\nc";
    QTest::newRow("triple") << "a<br><br><br>b" << "a\n\n\nb";
    QTest::newRow("nbsp and trim") << "&nbsp;x&nbsp;&nbsp;y<br>" << "x  y";
}

void TestClassDetailScreen::cleanNotare()
{
    QFETCH(QString, raw);
    QFETCH(QString, clean);
    QCOMPARE(cadre::cleanNotare(raw), clean);
}

void TestClassDetailScreen::closingWhileLoading()
{
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("students"), FakeReply::hanging());
    auto screen = f.openLoading();
    QVERIFY(waitUntil([&] { return f.backend().count(paths::kCadre, QStringLiteral("students")) == 1; }));
    QVERIFY(waitUntil([&] { return f.backend().count(paths::kCadre, QStringLiteral("grade_values")) == 1; }));
    screen.reset();
    // The hanging request ends (aborted, or at the latest timed out) and
    // nothing reaches the closed page.
    QVERIFY(f.settle());
}

QTEST_MAIN(TestClassDetailScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_class_detail_screen.moc"
