// The grid of one work: built from its structure, edited in place, saved
// automatically when the selection leaves a row (one save at a time, the
// newest rows after it), saved whole with a full check, read-only for a
// blocked work, and exported.
#include "accessibility_walker.h"
#include "drawn_contrast.h"
#include "screen_fixture.h"
#include "screen_reader.h"
#include "screenshot.h"
#include "scenario/demo_lucrari.h"
#include "scenario/demo_school.h"

#include "screens/lucrari/lucrare_detail_screen.h"
#include "screens/lucrari/lucrare_grid.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::lucrari;
using namespace zentrix::testing;

namespace {

// The school account; the client waits receiveTimeoutMs for an answer. A
// work's rows take a while to come under the sanitizers on a loaded
// machine: only a test that lets a reply hang gives up sooner.
ScreenFixture::Options lucrareSchool(int receiveTimeoutMs = 20000)
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    options.receiveTimeoutMs = receiveTimeoutMs;
    return options;
}

constexpr int kGivesUpSoonMs = 1500;

std::unique_ptr<LucrareDetailScreen> openLucrare(ScreenFixture &f, int id, bool readOnly = false,
                                                 const QString &title = QStringLiteral("Situația burselor școlare"))
{
    auto screen = std::make_unique<LucrareDetailScreen>(f.context(), id, title, readOnly);
    screen->resize(1280, 800);
    screen->show();
    if (!waitUntil([&] { return !screen->isLoading(); }, 20000))
        return nullptr;
    return screen;
}

// The bursaries work open in the active window (where the keyboard goes),
// with its grid and model; none of them when it did not load.
struct OpenBurse {
    std::unique_ptr<LucrareDetailScreen> screen;
    LucrareGridView *grid = nullptr;
    LucrareTableModel *model = nullptr;
};

OpenBurse openActiveBurse(ScreenFixture &f)
{
    OpenBurse open{openLucrare(f, demo::kLucrareBurse)};
    if (open.screen) {
        QApplication::setActiveWindow(open.screen.get());
        open.grid = open.screen->grid();
        open.model = open.screen->model();
    }
    return open;
}

// How many times a widget was resized, while it lives.
class Resizes : public QObject {
public:
    explicit Resizes(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        count += event->type() == QEvent::Resize ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

QList<RecordedRequest> lucrarePosts(ScreenFixture &f)
{
    QList<RecordedRequest> posts;
    for (const RecordedRequest &r : f.backend().requestsFor(paths::kMain, QStringLiteral("lucrare_date")))
        if (r.method == "POST")
            posts << r;
    return posts;
}

QJsonArray postedRows(const RecordedRequest &r)
{
    return r.json().value(QStringLiteral("rows")).toArray();
}

LucrareTextEditor *openEditor(LucrareDetailScreen *screen)
{
    LucrareTextEditor *found = nullptr;
    waitUntil([&] {
        for (LucrareTextEditor *e : screen->grid()->findChildren<LucrareTextEditor *>())
            if (e->isVisible())
                found = e;
        return found != nullptr;
    }, 3000);
    return found;
}

// A reply that never comes: the client gives up after its receive time-out.
FakeReply lucrareHang()
{
    FakeReply reply;
    reply.hang = true;
    return reply;
}

// Where the user clicks on a cell of the grid.
QPoint cellCentre(LucrareGridView *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

void clickCell(LucrareGridView *grid, int row, int column)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, row, column));
}

// The editor that has the keyboard, if it edits a cell of the grid.
LucrareTextEditor *focusedEditor()
{
    return qobject_cast<LucrareTextEditor *>(QApplication::focusWidget());
}

double lucrareLuminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double lucrareContrast(const QColor &a, const QColor &b)
{
    const double la = lucrareLuminance(a);
    const double lb = lucrareLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How many pixels of rect stand out from its background (its corner pixel)
// by at least ratio: the drawn text.
int inkPixels(const QImage &image, const QRect &area, double ratio)
{
    const QRect rect = area & image.rect();
    const QColor background = image.pixelColor(rect.topLeft() + QPoint(1, 1));
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (lucrareContrast(image.pixelColor(x, y), background) >= ratio)
                ++count;
    return count;
}

// Row 2's CNP left with "123" for row 1: the message that waits for its
// "OK" shows, and the keyboard is back in the cell for good (as when the
// user has read the message).
// Both selections have saved their rows (two posts) when it answers.
SnackBar *leaveInvalidCnp(ScreenFixture &f, LucrareDetailScreen *screen)
{
    LucrareGridView *grid = screen->grid();
    clickCell(grid, 1, 1);
    if (!waitUntil([&] { return focusedEditor() != nullptr && lucrarePosts(f).size() == 1; }, 10000))
        return nullptr;
    LucrareTextEditor *editor = focusedEditor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("123"));
    clickCell(grid, 0, 6);
    if (!waitUntil([&] {
            SnackBar *bar = SnackBar::current(screen);
            return bar && bar->actionButton() && focusedEditor()
                   && grid->currentIndex() == screen->model()->index(1, 1) && lucrarePosts(f).size() == 2
                   && !screen->isAutoSaving() && !grid->isRefocusing();
        }, 10000))
        return nullptr;
    return SnackBar::current(screen);
}

// Row 1's "Observații" chosen by a click (which sends the rows as they are;
// that save done) and text typed into its editor; false when a step does
// not come.
bool typeIntoFirstNote(ScreenFixture &f, LucrareDetailScreen *screen, const QString &text)
{
    clickCell(screen->grid(), 0, 6);
    if (!waitUntil([&] { return focusedEditor() && lucrarePosts(f).size() == 1 && !screen->isAutoSaving(); }, 10000))
        return false;
    QTest::keyClicks(focusedEditor(), text);
    return screen->model()->text(0, 6) == text;
}

// How many red error icons the validation dialog's lines start with: runs
// of rows with red ink in the strip left of the text (a few rows without
// it, where the ring is thinnest, do not split an icon).
int validationIcons(QWidget *dialog)
{
    auto *lines = dialog->findChild<QTextEdit *>(QStringLiteral("lucrareValidationList"));
    if (!lines)
        return -1;
    const QImage shot = lines->viewport()->grab().toImage();
    auto red = [](const QColor &c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; };
    int icons = 0;
    int lastRed = -100;
    for (int y = 0; y < shot.height(); ++y) {
        bool here = false;
        for (int x = 0; x < 26 && !here; ++x)
            here = red(shot.pixelColor(x, y));
        if (!here)
            continue;
        if (y - lastRed > 4)
            ++icons;
        lastRed = y;
    }
    // The text itself is never red.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 26; x < shot.width(); ++x)
            if (red(shot.pixelColor(x, y)))
                return -2;
    return icons;
}


// Every node of the tree under root that says it has the focus, as a
// screen reader walking the tree finds them (depth first, through child()).
void focusedNodes(QAccessibleInterface *root, QList<QAccessibleInterface *> &found, int depth = 0)
{
    if (!root || depth > 40)
        return;
    if (root->state().focused)
        found << root;
    for (int i = 0; i < root->childCount(); ++i)
        focusedNodes(root->child(i), found, depth + 1);
}

// What a screen reader hears of the node with the focus: its role, name and
// description; or why there is nothing to hear (no focused node, several,
// a node its parent does not list, a focus chain that leads elsewhere).
QString heardFocus(QWidget *window)
{
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    QList<QAccessibleInterface *> all;
    focusedNodes(root, all);
    // A table that has the keyboard is focused with the cell it stands on:
    // the reader hears the innermost node.
    QList<QAccessibleInterface *> found;
    QStringList names;
    for (QAccessibleInterface *node : all) {
        bool holdsAnother = false;
        for (QAccessibleInterface *other : all)
            for (QAccessibleInterface *up = other->parent(); up && !holdsAnother && other != node; up = up->parent())
                holdsAnother = up == node;
        if (!holdsAnother)
            found << node;
        names << node->text(QAccessible::Name);
    }
    if (found.size() != 1)
        return QStringLiteral("%1 focused nodes: %2").arg(found.size()).arg(names.join(QStringLiteral(" | ")));
    QAccessibleInterface *node = found.first();
    for (QAccessibleInterface *up = node; up && up != root; up = up->parent()) {
        QAccessibleInterface *parent = up->parent();
        if (!parent || parent->indexOfChild(up) < 0)
            return QStringLiteral("the parent of \"%1\" does not list it").arg(up->text(QAccessible::Name));
    }
    // The chain of focus children from the window ends at the node.
    QAccessibleInterface *chain = root;
    for (int i = 0; chain && i < 40; ++i) {
        QAccessibleInterface *next = chain->focusChild();
        if (!next || next == chain)
            break;
        chain = next;
    }
    if (chain != node)
        return QStringLiteral("the focus chain ends at \"%1\"").arg(chain ? chain->text(QAccessible::Name) : QString());
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(int(node->role()))
        .arg(node->text(QAccessible::Name), node->text(QAccessible::Description));
}

// Every node of window's tree that says it has the focus, each as its role
// and name: a screen reader hears one.
QStringList focusedNames(QWidget *window)
{
    QList<QAccessibleInterface *> all;
    focusedNodes(QAccessible::queryAccessibleInterface(window), all);
    QStringList names;
    for (QAccessibleInterface *node : std::as_const(all))
        names << QStringLiteral("%1 \"%2\"").arg(int(node->role())).arg(node->text(QAccessible::Name));
    return names;
}

// Presses key on whatever has the keyboard until the grid (or an editor over
// it) has it; false when it never comes.
bool keyIntoGrid(LucrareGridView *grid, Qt::Key key)
{
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    for (int i = 0; i < 20; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return false;
        QTest::keyClick(focus, key, modifiers);
        focus = QApplication::focusWidget();
        if (focus && (focus == grid || grid->isAncestorOf(focus)))
            return true;
    }
    return false;
}

} // namespace

class TestLucrareDetailScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void gridFromStructure();
    void typingAndLeavingTheRowSavesIt();
    void savesAreSerialised();
    void leavingSavesNothing_data();
    void leavingSavesNothing();
    void failedAutoSaveLeavesANotice();
    void failedAutoSaveLeavesTheGridInPlace();
    void autoSaveLeavesTheGridItsSize();
    void firstSelectionLeavesTheGridInPlace_data();
    void firstSelectionLeavesTheGridInPlace();
    void saveAllChecksEveryCell();
    void saveAllRefusedKeepsThePage();
    void saveAllWaitsForAnAutoSaveInFlight();
    void keyboardDoublePressKeepsAFailingSave();
    void editingIsHeldWhileSaveAllRuns_data();
    void editingIsHeldWhileSaveAllRuns();
    void saveAllStaysOverRowsChangedMeanwhile();
    void typingWhileSaveAllWaitsShowsNoEditor_data();
    void typingWhileSaveAllWaitsShowsNoEditor();
    void autoSaveFailureGivesWayToTheNextSave_data();
    void autoSaveFailureGivesWayToTheNextSave();
    void autoSaveNoticeEndsEachSentenceOnce_data();
    void autoSaveNoticeEndsEachSentenceOnce();
    void leavingDuringASaveWaitsForTheAnswer_data();
    void leavingDuringASaveWaitsForTheAnswer();
    void enterInAnInvalidCellKeepsIt();
    void filters();
    void rowsAddedAndDeleted();
    void readOnlyNeverSends();
    void fillSaveAndReopen();
    void export_();
    void datePickerInitialDate_data();
    void datePickerInitialDate();
    void noColumnsAndLoadFailure();
    void largeWorkReadsOnlyTheRowsShown();
    void cornerReadsHash();
    void tabMovesTheFocusOnly();
    void arrowsKeepTheTappedColumn();
    void listCellOpensOnOneClick();
    void listOpensAtItsFirstOption_data();
    void listOpensAtItsFirstOption();
    void listEditorDescribesItsValue_data();
    void listEditorDescribesItsValue();
    void leavingAnInvalidCellForAnotherRow();
    void refusedMoveIsToldAtOnce_data();
    void refusedMoveIsToldAtOnce();
    void invalidCellMessageIsDismissed_data();
    void invalidCellMessageIsDismissed();
    void invalidCellMessageGoesWhenCorrected();
    void invalidCellMessageGoesWithThePage();
    void invalidCellMessageLooksAsItShould();
    void cutValuesShowWhole();
    void readOnlyValuesWrap();
    void tabIsHeardInTheTree();
    void keyboardComingInChoosesNoRow_data();
    void keyboardComingInChoosesNoRow();
    void typingOnACellStartsItsEditor();
    void oneNodeHasTheFocus();
    void headersAreInTheTree();
    void hintsAndMarksRead();
    void typedWordIsSentWhole_data();
    void typedWordIsSentWhole();
};

void TestLucrareDetailScreen::initTestCase()
{
    startWidgets(*qApp);
}

void TestLucrareDetailScreen::gridFromStructure()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareTableModel *m = screen->model();
    QCOMPARE(m->columnCount(), 7); // D7 is "."
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CNP elev"));
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->text(0, 0), QStringLiteral("Popescu Ana")); // sent as d1
    QCOMPARE(m->text(0, 4), QStringLiteral("450"));         // a number, shown as text
    QCOMPARE(m->index(0, 2).data(LucrareTableModel::ShownRole).toString(), QStringLiteral("Merit")); // " Merit "
    QCOMPARE(m->index(1, 4).data(LucrareTableModel::ErrorRole).toString(), QString()); // "300,5"
    QCOMPARE(screen->grid()->columnWidth(2), 160);
    QCOMPARE(screen->grid()->columnWidth(0), 140);
    QCOMPARE(screen->statusText(), QStringLiteral("2 înregistrări"));
    QCOMPARE(screen->contextText(), QString());
    QVERIFY(!screen->deleteButton()->isEnabled());
    QVERIFY(lucrarePosts(f).isEmpty());
    saveScreenshot(screen.get(), QStringLiteral("lucrare_grid"));
    // The page's "Ieșire" and the top bar's say where each leads.
    QStringList exits;
    walkListed(QAccessible::queryAccessibleInterface(screen.get()), [&exits](QAccessibleInterface *node) {
        if (node->text(QAccessible::Name) == QStringLiteral("Ieșire"))
            exits << node->text(QAccessible::Description);
        return true;
    });
    exits.sort();
    QCOMPARE(exits, (QStringList{QStringLiteral("Deconectare"), QStringLiteral("Înapoi la lista lucrărilor, fără a salva")}));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestLucrareDetailScreen::typingAndLeavingTheRowSavesIt()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    grid->setFocus();
    clickCell(grid, 0, 7 - 1); // "Observații"
    // The first selection sends the rows as they are.
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    QTRY_VERIFY(!screen->isAutoSaving());
    LucrareTextEditor *editor = openEditor(screen.get());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Dosar incomplet"));
    QCOMPARE(screen->model()->text(0, 6), QStringLiteral("Dosar incomplet"));
    QCOMPARE(screen->statusText(), QStringLiteral("2 înregistrări • Rândul 1 din 2 selectat"));
    QCOMPARE(screen->contextText(), QStringLiteral("Rând 1 | Nume și prenume elev: Popescu Ana | CNP elev: 6120314046781"));
    saveScreenshot(screen.get(), QStringLiteral("lucrare_grid_editare"));
    QTest::keyClick(editor, Qt::Key_Down);
    QTRY_COMPARE(lucrarePosts(f).size(), 2);
    const QJsonArray rows = postedRows(lucrarePosts(f).last());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("D8")).toString(), QStringLiteral("Dosar incomplet"));
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("D7")).toString(), QStringLiteral("intern"));
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("D3")).toString(), QStringLiteral(" Merit ")); // untouched list value
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("D5")).toString(), QStringLiteral("450"));
    QCOMPARE(grid->selectedRow(), 1);
    QCOMPARE(grid->currentIndex().column(), 6);
    QTRY_COMPARE(f.school->lucrari.rows.value(DemoLucrari::key(1, f.school->unitId)).first().value(QStringLiteral("D8")).toString(),
                 QStringLiteral("Dosar incomplet"));
}

void TestLucrareDetailScreen::savesAreSerialised()
{
    ScreenFixture f(lucrareSchool(kGivesUpSoonMs));
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareTableModel *m = screen->model();
    LucrareGridView *grid = screen->grid();
    // The first save hangs until the client gives up on it.
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"), lucrareHang());
    grid->chooseRow(0, 0);
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    QVERIFY(screen->isAutoSaving());
    // Two edits, each followed by a change of row, while it is on its way.
    m->setData(m->index(0, 0), QStringLiteral("Popescu Ana-Maria"));
    grid->chooseRow(1, 0);
    m->setData(m->index(1, 7 - 1), QStringLiteral("Ultima"));
    grid->chooseRow(0, 0);
    // The hung save keeps the client busy, so settle() runs the event loop
    // for its whole wait: nothing else may go out meanwhile.
    QVERIFY(!f.settle(300));
    QCOMPARE(lucrarePosts(f).size(), 1);
    // Once it ends, only the newest rows go out.
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    QTRY_VERIFY_WITH_TIMEOUT(settled.count() == 1, kEventWaitMs);
    const QList<RecordedRequest> posts = lucrarePosts(f);
    QCOMPARE(posts.size(), 2);
    const QJsonArray rows = postedRows(posts.last());
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("D1")).toString(), QStringLiteral("Popescu Ana-Maria"));
    QCOMPARE(rows.at(1).toObject().value(QStringLiteral("D8")).toString(), QStringLiteral("Ultima"));
    const QList<QJsonObject> kept = f.school->lucrari.rows.value(DemoLucrari::key(1, f.school->unitId));
    QCOMPARE(kept.at(1).value(QStringLiteral("D8")).toString(), QStringLiteral("Ultima"));
    // The hung save failed, the newest succeeded: nothing to report.
    QCOMPARE(screen->autoSaveNotice(), QString());
    QVERIFY(!screen->isAutoSaving());
}

void TestLucrareDetailScreen::leavingSavesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("move");
    QTest::newRow("Meniu principal") << QStringLiteral("appBarMeniuPrincipal") << QStringLiteral("go /meniu");
    QTest::newRow("Meniu") << QStringLiteral("appBarMeniu") << QStringLiteral("go /meniu");
    QTest::newRow("Ieșire") << QStringLiteral("lucrareExit") << QStringLiteral("pop");
}

// Leaving the page keeps to what the page's own "Ieșire" says ("fără a
// salva"): a cell edited in the row still selected is not sent, and
// nothing is asked; the page goes at once.
void TestLucrareDetailScreen::leavingSavesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, move);
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    // Choosing the row sends the rows as they are; that save is done
    // before the edit.
    QVERIFY(typeIntoFirstNote(f, screen.get(), QStringLiteral("Dosar incomplet")));
    auto *leave = screen->findChild<QAbstractButton *>(button);
    QVERIFY(leave && leave->isVisible());
    QTest::mouseClick(leave, Qt::LeftButton);
    QTRY_COMPARE(f.navigator.calls.last(), move);
    // Nothing asks before the page goes.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY2(!(qobject_cast<QDialog *>(top) && top->isVisible()), qPrintable(top->objectName()));
    // The navigator takes the page away.
    screen->hide();
    screen.reset();
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 1);
    QCOMPARE(f.school->lucrari.rows.value(DemoLucrari::key(demo::kLucrareBurse, f.school->unitId))
                 .first().value(QStringLiteral("D8")).toString(),
             QString());
}

void TestLucrareDetailScreen::failedAutoSaveLeavesANotice()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Termen expirat")));
    screen->grid()->chooseRow(0, 0);
    QTRY_COMPARE(settled.count(), 1);
    QVERIFY2(screen->autoSaveNotice().contains(QStringLiteral("Termen expirat")), qPrintable(screen->autoSaveNotice()));
    saveScreenshot(screen.get(), QStringLiteral("lucrare_grid_salvare_esuata"));
    // It stays while rows are edited, until a save succeeds.
    screen->model()->setData(screen->model()->index(0, 0), QStringLiteral("X"));
    QVERIFY(!screen->autoSaveNotice().isEmpty());
    screen->grid()->chooseRow(1, 0);
    QTRY_COMPARE(settled.count(), 2);
    QCOMPARE(screen->autoSaveNotice(), QString());
    QCOMPARE(lucrarePosts(f).size(), 2);
}

// The selected row's banner has its place before any row is chosen: the
// click that chooses the first row leaves the grid where it was, and the
// row under the pointer stays the row clicked.
void TestLucrareDetailScreen::firstSelectionLeavesTheGridInPlace_data()
{
    QTest::addColumn<int>("lucrare");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("title");
    QTest::newRow("editable") << int(demo::kLucrareBurse) << false << QStringLiteral("Situația burselor școlare");
    QTest::newRow("read-only") << int(demo::kLucrareInventar) << true << QStringLiteral("Inventar echipamente IT");
}

void TestLucrareDetailScreen::firstSelectionLeavesTheGridInPlace()
{
    QFETCH(int, lucrare);
    QFETCH(bool, readOnly);
    QFETCH(QString, title);
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, lucrare, readOnly, title);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    QCOMPARE(grid->selectedRow(), -1);
    QCOMPARE(screen->contextText(), QString());
    const auto where = [&] { return QRect(grid->viewport()->mapTo(screen.get(), QPoint(0, 0)), grid->viewport()->size()); };
    QTRY_VERIFY(grid->viewport()->isVisible());
    const QRect before = where();
    // The second row's first cell, where the pointer is on the page.
    const QPoint aimed = grid->viewport()->mapTo(screen.get(), cellCentre(grid, 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->viewport()->mapFrom(screen.get(), aimed));
    QTRY_COMPARE(grid->selectedRow(), 1);
    QTRY_VERIFY(screen->contextText().startsWith(QStringLiteral("Rând 2")));
    QApplication::processEvents();
    // The rows start where they started (the bar below may change height
    // while a row saves; the grid's top never moves).
    QCOMPARE(where().topLeft(), before.topLeft());
    QCOMPARE(grid->indexAt(grid->viewport()->mapFrom(screen.get(), aimed)).row(), 1);
    // Moving to another row keeps it there too.
    QVERIFY(grid->moveRow(Qt::Key_Up));
    QTRY_COMPARE(grid->selectedRow(), 0);
    QApplication::processEvents();
    QCOMPARE(where().topLeft(), before.topLeft());
}

// A refused automatic save shows its notice in the status line: the grid
// stays where it was, so a click aimed at a row before the notice came
// edits that row.
void TestLucrareDetailScreen::failedAutoSaveLeavesTheGridInPlace()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareTableModel *m = screen->model();
    LucrareGridView *grid = screen->grid();
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    const auto where = [&] { return QRect(grid->viewport()->mapTo(screen.get(), QPoint(0, 0)), grid->viewport()->size()); };
    grid->chooseRow(0, 0);
    QTRY_COMPARE(settled.count(), 1);
    QCOMPARE(screen->autoSaveNotice(), QString());
    const QRect before = where();
    // Where row 2's "Observații" is on the page before the notice.
    const QPoint aimed = grid->viewport()->mapTo(screen.get(), cellCentre(grid, 1, 6));
    const QString row1Before = m->text(0, 6);

    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Salvare refuzata de server")));
    grid->chooseRow(1, 0);
    QTRY_COMPARE(settled.count(), 2);
    QVERIFY2(screen->autoSaveNotice().contains(QStringLiteral("Salvare refuzata de server")),
             qPrintable(screen->autoSaveNotice()));
    QCOMPARE(where(), before);
    auto *notice = screen->findChild<QLabel *>(QStringLiteral("lucrareAutoSaveNotice"));
    QVERIFY(notice && notice->isVisible());
    // Drawn in the status line, whole to the tree.
    QVERIFY(screen->findChild<QWidget *>(QStringLiteral("lucrareStatusBar"))->isAncestorOf(notice));
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), screen->autoSaveNotice());
    saveScreenshot(screen.get(), QStringLiteral("lucrare_salvare_automata_refuzata"));

    // The click lands where it was aimed.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->viewport()->mapFrom(screen.get(), aimed));
    QTRY_VERIFY(focusedEditor() != nullptr);
    QCOMPARE(grid->currentIndex().row(), 1);
    focusedEditor()->end(false);
    QTest::keyClicks(focusedEditor(), QStringLiteral(" verificat"));
    QVERIFY2(m->text(1, 6).endsWith(QStringLiteral(" verificat")), qPrintable(m->text(1, 6)));
    QCOMPARE(m->text(0, 6), row1Before);
    // The next save goes, and the notice leaves the grid where it is too.
    grid->chooseRow(0, 0);
    QTRY_COMPARE(settled.count(), 3);
    QCOMPARE(screen->autoSaveNotice(), QString());
    QCOMPARE(where(), before);
    const QJsonArray sent = postedRows(lucrarePosts(f).last());
    QVERIFY(sent.at(1).toObject().value(QStringLiteral("D8")).toString().endsWith(QStringLiteral(" verificat")));
    QCOMPARE(sent.at(0).toObject().value(QStringLiteral("D8")).toString(), row1Before);
}

void TestLucrareDetailScreen::autoSaveLeavesTheGridItsSize()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareTableModel *m = screen->model();
    LucrareGridView *grid = screen->grid();
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    grid->chooseRow(0, 0);
    QTRY_COMPARE(settled.count(), 1);
    QCoreApplication::sendPostedEvents();
    const auto where = [&] { return QRect(grid->viewport()->mapTo(screen.get(), QPoint(0, 0)), grid->viewport()->size()); };
    const QRect before = where();
    auto *busy = screen->findChild<QWidget *>(QStringLiteral("lucrareSaving"));
    auto *save = screen->findChild<QPushButton *>(QStringLiteral("lucrareSave"));
    QVERIFY(busy && save && save->isVisible());

    // An edit in row 1, then row 2 chosen: the save waits for its answer
    // with "Se salvează..." in place of "Salvare și Ieșire", and the grid
    // (every cell in sight) is neither laid out nor painted again for it.
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(paths::kMain, QStringLiteral("lucrare_date"), gate);
    auto *resizes = new Resizes(grid);
    QVERIFY(m->setData(m->index(0, 6), QStringLiteral("Verificat")));
    grid->chooseRow(1, 0);
    QTRY_COMPARE(lucrarePosts(f).size(), 2);
    QVERIFY(busy->isVisible());
    QVERIFY(!save->isVisible());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(where(), before);
    QCOMPARE(resizes->count, 0);

    gate->open();
    QTRY_COMPARE(settled.count(), 2);
    QTRY_VERIFY(save->isVisible());
    QVERIFY(!busy->isVisible());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(where(), before);
    QCOMPARE(resizes->count, 0);
    QCOMPARE(postedRows(lucrarePosts(f).last()).at(0).toObject().value(QStringLiteral("D8")).toString(),
             QStringLiteral("Verificat"));
}

void TestLucrareDetailScreen::saveAllChecksEveryCell()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareTableModel *m = screen->model();
    m->setData(m->index(1, 1), QStringLiteral("123456789012")); // CNP of row 2
    QCOMPARE(m->erori(), QStringList{QStringLiteral("Rândul 2, \"CNP elev\": CNP: exact 13 cifre")});
    // The edit selected its row, which saved the rows automatically.
    QCOMPARE(screen->grid()->selectedRow(), 1);
    QTRY_VERIFY(!screen->isAutoSaving());
    QCOMPARE(lucrarePosts(f).size(), 1);
    f.backend().clearRequests();
    screen->saveButton()->click();
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareValidationDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Date invalide — salvarea este blocată"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lucrareValidationCount"))->text(),
             QStringLiteral("1 câmp(uri) de corectat:"));
    QCOMPARE(dialog->findChild<QTextEdit *>(QStringLiteral("lucrareValidationList"))->toPlainText(),
             QStringLiteral("Rândul 2, \"CNP elev\": CNP: exact 13 cifre"));
    QCOMPARE(validationIcons(dialog), 1);
    saveScreenshot(dialog, QStringLiteral("lucrare_validare"));
    dialog->cancelButton()->click();
    QVERIFY(lucrarePosts(f).isEmpty());
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));

    // Two problems: two lines, each after its red error icon.
    m->setData(m->index(0, 4), QStringLiteral("1.23456"));
    QTRY_VERIFY(f.settle() && !screen->isAutoSaving());
    f.backend().clearRequests();
    screen->saveButton()->click();
    dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareValidationDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lucrareValidationCount"))->text(),
             QStringLiteral("2 câmp(uri) de corectat:"));
    QCOMPARE(dialog->findChild<QTextEdit *>(QStringLiteral("lucrareValidationList"))->toPlainText(),
             QStringLiteral("Rândul 1, \"Cuantum lunar (lei)\": Numeric invalid (max 4 zecimale, ex: -1234.5678)\n"
                            "Rândul 2, \"CNP elev\": CNP: exact 13 cifre"));
    QCOMPARE(validationIcons(dialog), 2);
    saveScreenshot(dialog, QStringLiteral("lucrare_validare_doua"));
    dialog->cancelButton()->click();
    QVERIFY(lucrarePosts(f).isEmpty());

    m->setData(m->index(0, 4), QStringLiteral("1.2345"));
    m->setData(m->index(1, 1), QStringLiteral("5020101123453"));
    QTRY_VERIFY(f.settle() && !screen->isAutoSaving());
    f.backend().clearRequests();
    screen->saveButton()->click();
    QTRY_VERIFY(f.navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(lucrarePosts(f).size(), 1);
    QCOMPARE(postedRows(lucrarePosts(f).last()).at(1).toObject().value(QStringLiteral("D2")).toString(),
             QStringLiteral("5020101123453"));
}

void TestLucrareDetailScreen::saveAllRefusedKeepsThePage()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    screen->model()->setData(screen->model()->index(0, 0), QStringLiteral("Nume nou"));
    QTRY_VERIFY(!screen->isAutoSaving());
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Lucrarea a fost închisă.")));
    screen->saveButton()->click();
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Eroare la salvare"));
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("lucrareErrorText"))->toPlainText(),
             QStringLiteral("Lucrarea a fost închisă."));
    saveScreenshot(dialog, QStringLiteral("lucrare_eroare_salvare"));
    dialog->cancelButton()->click();
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QVERIFY(!screen->isSaving());
    QVERIFY(screen->saveButton()->isVisible());
    QCOMPARE(screen->model()->text(0, 0), QStringLiteral("Nume nou"));
}

void TestLucrareDetailScreen::saveAllWaitsForAnAutoSaveInFlight()
{
    ScreenFixture f(lucrareSchool(kGivesUpSoonMs));
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"), lucrareHang());
    screen->grid()->chooseRow(0, 0);
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    screen->model()->setData(screen->model()->index(1, 0), QStringLiteral("După"));
    screen->saveButton()->click();
    QVERIFY(screen->isSaving());
    QVERIFY(!screen->saveButton()->isVisible());
    // Nothing else goes out while the automatic save is on its way.
    QCOMPARE(lucrarePosts(f).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(f.navigator.calls.contains(QStringLiteral("pop")), kEventWaitMs);
    QCOMPARE(lucrarePosts(f).size(), 2);
    QCOMPARE(postedRows(lucrarePosts(f).last()).at(1).toObject().value(QStringLiteral("D1")).toString(), QStringLiteral("După"));
}

// A save the server answers after a while with a refusal.
FakeReply slowRefusal(const QString &message)
{
    FakeReply reply = FakeReply::envelope(QJsonValue::Undefined, false, message);
    reply.delayMs = 700;
    return reply;
}

// Space on "Salvare și Ieșire", and again while it saves (a work that takes
// long to save, a key pressed twice): the keyboard stays on "Se
// salvează...", the second press does nothing, and the refusal shows on the
// page, which keeps the edit.
void TestLucrareDetailScreen::keyboardDoublePressKeepsAFailingSave()
{
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    m->setData(m->index(0, 0), QStringLiteral("Nume nou"));
    QTRY_VERIFY(f.settle() && !screen->isAutoSaving());
    f.backend().clearRequests();
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"), slowRefusal(QStringLiteral("Lucrarea a fost închisă.")));
    QPushButton *save = screen->saveButton();
    auto *busy = screen->findChild<QWidget *>(QStringLiteral("lucrareSaving"));
    QVERIFY(busy);
    save->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), save);
    QTest::keyClick(save, Qt::Key_Space);
    QTRY_VERIFY(screen->isSaving());
    QVERIFY(!save->isVisible());
    QVERIFY(screen->findChild<QWidget *>(QStringLiteral("lucrareSaving"))->isVisible());
    QCOMPARE(QApplication::focusWidget(), busy);
    QVERIFY2(heardFocus(screen.get()).contains(QStringLiteral("Se salvează...")), qPrintable(heardFocus(screen.get())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(QApplication::focusWidget(), busy);
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Eroare la salvare"));
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("lucrareErrorText"))->toPlainText(),
             QStringLiteral("Lucrarea a fost închisă."));
    QCOMPARE(lucrarePosts(f).size(), 1);
    dialog->cancelButton()->click();
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QVERIFY(screen->isVisible());
    QCOMPARE(m->text(0, 0), QStringLiteral("Nume nou"));
    // The keyboard is back on "Salvare și Ieșire" (where the page gives it
    // when its window is active again), which tries again.
    QVERIFY(save->isVisible());
    QCOMPARE(screen->focusWidget(), save);
}

void TestLucrareDetailScreen::editingIsHeldWhileSaveAllRuns_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("refused");
    for (const bool refused : {false, true}) {
        const char *answer = refused ? "refused" : "saved";
        // The click takes the keyboard to the button: the cell's editor
        // closes first.
        QTest::addRow("clicked, %s", answer) << "click" << refused;
        // Pressed through the tree: the keyboard stays where it was.
        QTest::addRow("pressed through the tree from the cell's editor, %s", answer) << "tree" << refused;
        QTest::addRow("pressed through the tree from Adaug, %s", answer) << "tree from Adaug" << refused;
    }
}

// While "Salvare și Ieșire" checks and sends the rows, the grid, "Adaug"
// and "Șterg" take nothing: an editor open over a cell closes and leaves
// the keyboard on its cell, which takes no typing, a cell tapped opens none, and the
// buttons are held (the keyboard on "Adaug" goes to "Se salvează...",
// never to a way out). What was typed before the press is what goes out;
// saved, the page closes; refused, it stays and takes edits again, with
// what was typed before.
void TestLucrareDetailScreen::editingIsHeldWhileSaveAllRuns()
{
    QFETCH(QString, press);
    QFETCH(bool, refused);
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    QVERIFY(typeIntoFirstNote(f, screen.get(), QStringLiteral("Dosar complet")));
    const QString name2 = m->text(1, 0);
    f.backend().clearRequests();
    FakeReply answer = refused ? slowRefusal(QStringLiteral("Termen expirat"))
                               : FakeReply::envelope(QJsonValue::Undefined, true);
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"), answer.delayed(1500));
    QPushButton *save = screen->saveButton();
    auto *busy = screen->findChild<QWidget *>(QStringLiteral("lucrareSaving"));
    QVERIFY(busy);
    if (press == QLatin1String("click")) {
        QTest::mouseClick(save, Qt::LeftButton);
    } else {
        if (press == QLatin1String("tree from Adaug")) {
            screen->addButton()->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), screen->addButton());
        }
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(save);
        QVERIFY(node && node->actionInterface());
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // (The tree's press is an animated click: it lands a moment later.)
    QTRY_VERIFY(screen->isSaving());
    QVERIFY(busy->isVisible());
    QVERIFY(!screen->addButton()->isEnabled());
    QVERIFY(!screen->deleteButton()->isEnabled());
    if (press == QLatin1String("tree")) {
        // The cell's editor closed: the keyboard is on the cell itself.
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex(), m->index(0, 6));
        QTest::keyClicks(grid, QStringLiteral(" si ceva"));
        QTest::keyClick(grid, Qt::Key_Backspace);
        QVERIFY(!focusedEditor());
    } else {
        QCOMPARE(QApplication::focusWidget(), busy);
        QTest::keyClick(busy, Qt::Key_Space);
    }
    QCOMPARE(m->text(0, 6), QStringLiteral("Dosar complet"));
    // The tree reads the cells read-only meanwhile.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 0);
    QVERIFY(cell);
    QVERIFY(cell->state().readOnly);
    QVERIFY(!cell->state().editable);
    // A typed cell of the other row, tapped and typed into.
    clickCell(grid, 1, 0);
    QTRY_COMPARE(grid->currentIndex(), m->index(1, 0));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Y"));
    QVERIFY(!focusedEditor());
    QCOMPARE(m->text(1, 0), name2);
    // "Adaug" and "Șterg" by the mouse.
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    QTest::mouseClick(screen->deleteButton(), Qt::LeftButton);
    QCOMPARE(m->rowCount(), 2);
    // All of it while the save was on its way.
    QVERIFY(screen->isSaving());
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));

    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    QTRY_VERIFY_WITH_TIMEOUT(settled.count() == 1, kEventWaitMs);
    const QList<RecordedRequest> posts = lucrarePosts(f);
    QCOMPARE(posts.size(), 1);
    const QJsonArray sent = postedRows(posts.first());
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).toObject().value(QStringLiteral("D8")).toString(), QStringLiteral("Dosar complet"));
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("D1")).toString(), name2);
    if (!refused) {
        QCOMPARE(f.navigator.calls.count(QStringLiteral("pop")), 1);
        return;
    }
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    dialog->cancelButton()->click();
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QApplication::setActiveWindow(screen.get());
    // Editing is back, with what was typed before.
    QCOMPARE(m->text(0, 6), QStringLiteral("Dosar complet"));
    QVERIFY(screen->addButton()->isEnabled());
    QVERIFY(screen->deleteButton()->isEnabled());
    QVERIFY(!cell->state().readOnly);
    clickCell(grid, 1, 0);
    QTRY_VERIFY(focusedEditor());
    focusedEditor()->end(false);
    QTest::keyClicks(focusedEditor(), QStringLiteral(" Y"));
    QCOMPARE(m->text(1, 0), name2 + QStringLiteral(" Y"));
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    QCOMPARE(m->rowCount(), 3);
}

// The cell editors open over the grid, as the user sees them.
QStringList openCellEditors(LucrareGridView *grid)
{
    QStringList open;
    for (QWidget *child : grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && (qobject_cast<QLineEdit *>(child) || qobject_cast<QComboBox *>(child)))
            open << child->accessibleName();
    return open;
}

void TestLucrareDetailScreen::typingWhileSaveAllWaitsShowsNoEditor_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("refused");
    for (const bool refused : {false, true}) {
        const char *answer = refused ? "refused" : "saved";
        // The keyboard stays in the cell's editor.
        QTest::addRow("pressed through the tree from the cell's editor, %s", answer) << "tree" << refused;
        // The keyboard goes to "Se salvează...", then back to a cell.
        QTest::addRow("Space on the button, then a cell clicked, %s", answer) << "space" << refused;
    }
}

// While "Salvare și Ieșire" waits for its answer the grid shows that it
// takes no typing: no editor is open over a cell (none draws a caret), the
// keyboard stands on the cell itself, and letters typed leave it drawn as
// it was, its text and the current cell unchanged (the first letter of
// another row's name would move a search there). Refused, the keyboard is
// on the cell, which takes typing again.
void TestLucrareDetailScreen::typingWhileSaveAllWaitsShowsNoEditor()
{
    QFETCH(QString, press);
    QFETCH(bool, refused);
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    QVERIFY(typeIntoFirstNote(f, screen.get(), QStringLiteral("Dosar complet")));
    f.backend().clearRequests();
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(paths::kMain, QStringLiteral("lucrare_date"), gate);
    if (refused)
        f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                              FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Termen expirat")));
    QPushButton *save = screen->saveButton();
    QPersistentModelIndex cell;
    if (press == QLatin1String("tree")) {
        cell = m->index(0, 6);
        QVERIFY(focusedEditor());
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(save);
        QVERIFY(node && node->actionInterface());
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        save->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), save);
        QTest::keyClick(save, Qt::Key_Space);
    }
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    QVERIFY(screen->isSaving());
    if (press == QLatin1String("space")) {
        cell = m->index(1, 0);
        clickCell(grid, 1, 0);
        QTRY_COMPARE(grid->currentIndex(), QModelIndex(cell));
    }
    // (An editor opens a turn of the loop after its cell became current.)
    QCoreApplication::processEvents();
    QCOMPARE(openCellEditors(grid), QStringList());
    QCOMPARE(QApplication::focusWidget(), grid);
    const QString text = m->text(cell.row(), cell.column());
    const QImage drawn = grid->viewport()->grab(grid->visualRect(cell)).toImage();
    QTest::keyClicks(grid, m->text(1 - cell.row(), 0).left(1) + QStringLiteral("xyz"));
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    QCOMPARE(openCellEditors(grid), QStringList());
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex(), QModelIndex(cell));
    QCOMPARE(m->text(cell.row(), cell.column()), text);
    QCOMPARE(grid->viewport()->grab(grid->visualRect(cell)).toImage(), drawn);
    QVERIFY(screen->isSaving());
    QCOMPARE(lucrarePosts(f).size(), 1);

    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    gate->open();
    QTRY_VERIFY_WITH_TIMEOUT(settled.count() == 1, kEventWaitMs);
    QCOMPARE(postedRows(lucrarePosts(f).first()).at(0).toObject().value(QStringLiteral("D8")).toString(),
             QStringLiteral("Dosar complet"));
    if (!refused) {
        QCOMPARE(f.navigator.calls.count(QStringLiteral("pop")), 1);
        return;
    }
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    dialog->cancelButton()->click();
    QApplication::setActiveWindow(screen.get());
    // The keyboard is back on the cell, which takes typing again.
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex(), QModelIndex(cell));
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->indexWidget(cell), focusedEditor());
    focusedEditor()->end(false);
    QTest::keyClicks(focusedEditor(), QStringLiteral(" Y"));
    QCOMPARE(m->text(cell.row(), cell.column()), text + QStringLiteral(" Y"));
}

void TestLucrareDetailScreen::autoSaveFailureGivesWayToTheNextSave_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("an automatic save") << QStringLiteral("auto");
    QTest::newRow("Salvare și Ieșire") << QStringLiteral("save all");
}

// A failed automatic save's notice shows until the next save starts: while
// that save waits for its answer the status line no longer says the old
// failure and "Se salvează..." shows; its own refusal is said again (in the
// notice for an automatic save, in "Eroare la salvare" for "Salvare și
// Ieșire").
void TestLucrareDetailScreen::autoSaveFailureGivesWayToTheNextSave()
{
    QFETCH(QString, next);
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    auto *notice = screen->findChild<QLabel *>(QStringLiteral("lucrareAutoSaveNotice"));
    auto *busy = screen->findChild<QWidget *>(QStringLiteral("lucrareSaving"));
    QVERIFY(notice && busy);
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Termen expirat")));
    clickCell(grid, 0, 6);
    QTRY_COMPARE(settled.count(), 1);
    QTRY_VERIFY(notice->isVisible());
    QVERIFY2(notice->accessibleName().contains(QStringLiteral("Termen expirat")), qPrintable(notice->accessibleName()));
    QTRY_VERIFY(focusedEditor());
    QTest::keyClicks(focusedEditor(), QStringLiteral("Dosar"));

    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(paths::kMain, QStringLiteral("lucrare_date"), gate);
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Server ocupat")));
    if (next == QLatin1String("auto")) {
        QTest::keyClick(focusedEditor(), Qt::Key_Down);
    } else {
        QPushButton *save = screen->saveButton();
        save->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), save);
        QTest::keyClick(save, Qt::Key_Space);
    }
    QTRY_COMPARE(lucrarePosts(f).size(), 2);
    // While it waits: the save's own state, the old failure gone.
    QVERIFY(busy->isVisible());
    QVERIFY(!notice->isVisible());
    QCOMPARE(screen->autoSaveNotice(), QString());
    if (next == QLatin1String("auto"))
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("lucrareAutoSaving"))->isVisible());

    gate->open();
    QTRY_COMPARE(settled.count(), 2);
    if (next == QLatin1String("auto")) {
        QTRY_VERIFY(notice->isVisible());
        QVERIFY2(notice->accessibleName().contains(QStringLiteral("Server ocupat")), qPrintable(notice->accessibleName()));
        QVERIFY(!notice->accessibleName().contains(QStringLiteral("Termen expirat")));
        return;
    }
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("lucrareErrorText"))->toPlainText(),
             QStringLiteral("Server ocupat"));
    dialog->cancelButton()->click();
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
}

// Rows changed after "Salvare și Ieșire" took its copy were not sent: the
// page stays over them, saved or not, and the next press sends them.
void TestLucrareDetailScreen::saveAllStaysOverRowsChangedMeanwhile()
{
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                          FakeReply::envelope(QJsonValue::Undefined, true).delayed(1500));
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    QVERIFY(screen->isSaving());
    // Something past the page's own controls adds a row meanwhile.
    m->adaugaRand();
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    QTRY_VERIFY_WITH_TIMEOUT(settled.count() == 1, kEventWaitMs);
    QCOMPARE(postedRows(lucrarePosts(f).first()).size(), 2);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QVERIFY(screen->saveButton()->isVisible());
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(f.navigator.calls.count(QStringLiteral("pop")), 1);
    QCOMPARE(postedRows(lucrarePosts(f).last()).size(), 3);
}

void TestLucrareDetailScreen::autoSaveNoticeEndsEachSentenceOnce_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("notice");
    QTest::newRow("a reason that ends its sentence")
        << FakeReply::json(QJsonObject(), 500)
        << QStringLiteral("Salvarea automată nu a reușit: Serverul a răspuns cu eroarea 500 (eroare internă a "
                          "serverului). Modificările rămân aici și se trimit la următoarea salvare.");
    QTest::newRow("a reason without a full stop")
        << FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Termen expirat"))
        << QStringLiteral("Salvarea automată nu a reușit: Termen expirat. Modificările rămân aici și se trimit la "
                          "următoarea salvare.");
}

// The notice of a failed automatic save says its reason, then what became
// of the edits, with one full stop between them.
void TestLucrareDetailScreen::autoSaveNoticeEndsEachSentenceOnce()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, notice);
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"), reply);
    screen->grid()->chooseRow(0, 0);
    QTRY_COMPARE(settled.count(), 1);
    QCOMPARE(screen->autoSaveNotice(), notice);
    auto *shown = screen->findChild<QLabel *>(QStringLiteral("lucrareAutoSaveNotice"));
    QVERIFY(shown);
    QCOMPARE(shown->toolTip(), notice);
}

void TestLucrareDetailScreen::leavingDuringASaveWaitsForTheAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("saveAll");
    QTest::addColumn<bool>("refused");
    for (const bool saveAll : {true, false}) {
        for (const bool refused : {false, true}) {
            const char *kind = saveAll ? (refused ? "save-all refused" : "save-all saved")
                                       : (refused ? "automatic save refused" : "automatic save saved");
            QTest::addRow("exit, %s", kind) << QStringLiteral("lucrareExit") << QStringLiteral("pop") << saveAll
                                             << refused;
            QTest::addRow("main menu, %s", kind)
                << QStringLiteral("appBarMeniuPrincipal") << QStringLiteral("go /meniu") << saveAll << refused;
        }
    }
    QTest::newRow("menu, save-all refused")
        << QStringLiteral("appBarMeniu") << QStringLiteral("go /meniu") << true << true;
}

// Leaving while a save is on its way waits for the server's answer: the
// page goes once (where the user asked) when it is saved, and stays with
// the edit, telling why, when it is refused.
void TestLucrareDetailScreen::leavingDuringASaveWaitsForTheAnswer()
{
    QFETCH(QString, button);
    QFETCH(QString, move);
    QFETCH(bool, saveAll);
    QFETCH(bool, refused);
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    m->setData(m->index(1, 0), QStringLiteral("Nume nou"));
    QTRY_VERIFY(f.settle() && !screen->isAutoSaving());
    f.backend().clearRequests();
    FakeReply answer = refused ? slowRefusal(QStringLiteral("Termen expirat"))
                               : FakeReply::envelope(QJsonValue::Undefined, true);
    answer.delayMs = 700;
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"), answer);
    if (saveAll)
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    else
        grid->chooseRow(0, 0);
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    QVERIFY(screen->findChild<QWidget *>(QStringLiteral("lucrareSaving"))->isVisible());
    auto *leave = screen->findChild<QAbstractButton *>(button);
    QVERIFY(leave && leave->isVisible());
    QTest::mouseClick(leave, Qt::LeftButton);
    QVERIFY(!f.navigator.calls.contains(move));
    QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
    QTRY_VERIFY_WITH_TIMEOUT(settled.count() == 1, kEventWaitMs);
    if (!refused) {
        QCOMPARE(f.navigator.calls.count(move), 1);
        QCOMPARE(f.navigator.calls.count(QStringLiteral("pop")) + f.navigator.calls.count(QStringLiteral("go /meniu")), 1);
        return;
    }
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Eroare la salvare"));
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("lucrareErrorText"))->toPlainText(),
             QStringLiteral("Termen expirat"));
    dialog->cancelButton()->click();
    QVERIFY(!f.navigator.calls.contains(move));
    QCOMPARE(m->text(1, 0), QStringLiteral("Nume nou"));
    // Nothing was left waiting: leaving now goes at once.
    QTest::mouseClick(leave, Qt::LeftButton);
    QCOMPARE(f.navigator.calls.count(move), 1);
}

void TestLucrareDetailScreen::enterInAnInvalidCellKeepsIt()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    screen->grid()->setFocus();
    screen->grid()->chooseRow(1, 1); // CNP of row 2
    LucrareTextEditor *editor = openEditor(screen.get());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("123456789012"));
    QCOMPARE(editor->error(), QStringLiteral("CNP: exact 13 cifre"));
    QCOMPARE(screen->model()->index(1, 1).data(LucrareTableModel::ErrorRole).toString(), QStringLiteral("CNP: exact 13 cifre"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(snackText(screen.get()), QStringLiteral("Rând 2, „CNP elev\": CNP: exact 13 cifre"));
    QVERIFY(editor->isVisible());
    QCOMPARE(screen->grid()->currentIndex(), screen->model()->index(1, 1));
    // A valid value moves on to the next cell with a field (the list is skipped).
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("5020101123453"));
    QCOMPARE(editor->error(), QString());
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(screen->grid()->currentIndex(), screen->model()->index(1, 3));
}

void TestLucrareDetailScreen::filters()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    grid->setFocus();
    grid->chooseRow(1, 4); // numeric
    LucrareTextEditor *editor = openEditor(screen.get());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1a.23456"));
    QCOMPARE(editor->text(), QStringLiteral("1.23456"));
    QCOMPARE(editor->error(), QStringLiteral("Numeric invalid (max 4 zecimale, ex: -1234.5678)"));
    editor->setText(QStringLiteral("1.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->currentIndex(), screen->model()->index(1, 5)); // the bank account
    editor = openEditor(screen.get());
    QVERIFY(editor && editor->tip() == TipColoana::contBancar);
    QTest::keyClicks(editor, QStringLiteral("ro49 aaaa 1b31 0075 9384 0000 x"));
    QCOMPARE(editor->text(), QStringLiteral("RO49 AAAA 1B31 0075 9384 0000"));
    QCOMPARE(editor->text().size(), 29);
    QCOMPARE(editor->error(), QString());
    QTest::keyClick(editor, Qt::Key_Up);
    QTRY_COMPARE(grid->selectedRow(), 0);
    grid->chooseRow(0, 1);
    editor = openEditor(screen.get());
    QVERIFY(editor && editor->tip() == TipColoana::cnp);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12345678901234a"));
    QCOMPARE(editor->text(), QStringLiteral("1234567890123"));
}

void TestLucrareDetailScreen::rowsAddedAndDeleted()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    f.backend().clearRequests();
    screen->addButton()->click();
    QCOMPARE(screen->model()->rowCount(), 3);
    QCOMPARE(screen->grid()->selectedRow(), 2);
    QCOMPARE(screen->statusText(), QStringLiteral("3 înregistrări • Rândul 3 din 3 selectat"));
    QVERIFY(screen->deleteButton()->isEnabled());
    // Adding and deleting rows send nothing.
    screen->deleteButton()->click();
    QCOMPARE(screen->model()->rowCount(), 2);
    QCOMPARE(screen->grid()->selectedRow(), 1);
    screen->deleteButton()->click();
    screen->deleteButton()->click();
    QCOMPARE(screen->model()->rowCount(), 0);
    QCOMPARE(screen->grid()->selectedRow(), -1);
    QVERIFY(!screen->deleteButton()->isEnabled());
    QCOMPARE(screen->statusText(), QStringLiteral("0 înregistrări"));
    QVERIFY(!screen->grid()->moveRow(Qt::Key_Down));
    QVERIFY(f.settle());
    QVERIFY(lucrarePosts(f).isEmpty());
}

void TestLucrareDetailScreen::readOnlyNeverSends()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareInventar, true, QStringLiteral("Inventar echipamente IT"));
    QVERIFY(screen);
    QVERIFY(screen->findChild<QLabel *>(QStringLiteral("lucrareReadOnlyText"))->isVisible());
    QVERIFY(!screen->addButton()->isVisible());
    QVERIFY(!screen->deleteButton()->isVisible());
    QVERIFY(!screen->saveButton()->isVisible());
    QVERIFY(screen->exportButton()->isVisible());
    QCOMPARE(screen->exitButton()->text(), QStringLiteral("Închide"));
    QVERIFY(!(screen->model()->flags(screen->model()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(screen->grid()->moveRow(Qt::Key_Down));
    QVERIFY(screen->grid()->moveRow(Qt::Key_Down));
    QCOMPARE(screen->grid()->selectedRow(), 1);
    QCOMPARE(screen->contextText(), QStringLiteral("Rând 2 | Denumire echipament: Videoproiector | Cantitate: 3"));
    saveScreenshot(screen.get(), QStringLiteral("lucrare_grid_citire"));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    screen->autoSave();
    QVERIFY(f.settle());
    QVERIFY(lucrarePosts(f).isEmpty());
    screen->exitButton()->click();
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("pop"));
}

void TestLucrareDetailScreen::fillSaveAndReopen()
{
    ScreenFixture f(lucrareSchool());
    {
        auto screen = openLucrare(f, demo::kLucrareBurse);
        QVERIFY(screen);
        LucrareTableModel *m = screen->model();
        screen->addButton()->click();
        const int row = m->rowCount() - 1;
        m->setData(m->index(row, 0), QStringLiteral("Zamfir Ioana"));
        m->setData(m->index(row, 1), QStringLiteral("6120314046781"));
        // The list: chosen in its drop-down.
        screen->grid()->setCurrentIndex(m->index(row, 2));
        screen->grid()->edit(m->index(row, 2));
        auto *combo = screen->grid()->findChild<QComboBox *>(QStringLiteral("lucrareListEditor"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 5); // the empty entry and four options
        combo->setCurrentIndex(combo->findText(QStringLiteral("Performanță")));
        Q_EMIT combo->activated(combo->currentIndex());
        QCOMPARE(m->text(row, 2), QStringLiteral("Performanță"));
        // The date: picked in the calendar.
        screen->grid()->pickDate(m->index(row, 3));
        FormDialog *picker = screen->grid()->openPicker();
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(picker->objectName(), QStringLiteral("lucrareDatePicker"));
        QCOMPARE(picker->windowTitle(), QStringLiteral("Alegeți data"));
        auto *calendar = picker->findChild<QCalendarWidget *>(QStringLiteral("lucrareCalendar"));
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        calendar->setSelectedDate(QDate(2025, 3, 5));
        saveScreenshot(picker, QStringLiteral("lucrare_calendar"));
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("lucrareDateChoose")), Qt::LeftButton);
        QCOMPARE(m->text(row, 3), QStringLiteral("05.03.2025"));
        m->setData(m->index(row, 4), QStringLiteral("300"));
        m->setData(m->index(row, 5), QStringLiteral("RO49 AAAA 1B31 0075 9384 0000"));
        screen->saveButton()->click();
        QTRY_VERIFY(f.navigator.calls.contains(QStringLiteral("pop")));
    }
    auto again = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(again);
    LucrareTableModel *m = again->model();
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->text(2, 0), QStringLiteral("Zamfir Ioana"));
    QCOMPARE(m->index(2, 2).data(LucrareTableModel::ShownRole).toString(), QStringLiteral("Performanță"));
    QCOMPARE(m->text(2, 3), QStringLiteral("05.03.2025"));
    QCOMPARE(m->text(2, 5), QStringLiteral("RO49 AAAA 1B31 0075 9384 0000"));
    QCOMPARE(m->text(0, 2), QStringLiteral(" Merit ")); // never chosen: kept as it was
    // A cleared date writes empty text.
    again->grid()->setCurrentIndex(m->index(2, 3));
    QTest::keyClick(again->grid(), Qt::Key_Delete);
    QCOMPARE(m->text(2, 3), QString());
}

void TestLucrareDetailScreen::export_()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse, false, QStringLiteral("Situația burselor / 2025"));
    QVERIFY(screen);
    screen->model()->setData(screen->model()->index(0, 0), QStringLiteral("Nesalvat"));
    QTRY_VERIFY(!screen->isAutoSaving());
    f.backend().clearRequests();
    const QString target = f.env.platform().root() + QStringLiteral("/export_burse");
    f.env.platform().dialogAnswers.enqueue(target);
    screen->exportButton()->click();
    QTRY_VERIFY(f.env.platform().calls.contains(QStringLiteral("openFile ") + target + QStringLiteral(".xlsx")));
    QVERIFY(QFile::exists(target + QStringLiteral(".xlsx")));
    // It holds the pupils' CNPs: readable by the user alone.
    QCOMPARE(QFile::permissions(target + QStringLiteral(".xlsx"))
                 & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    const QString suggested = f.env.platform().suggestedPaths.last();
    QVERIFY2(suggested.contains(QRegularExpression(QStringLiteral("(^|/)Situa_ia_burselor___2025_\\d{8}_\\d{4}\\.xlsx$"))),
             qPrintable(suggested));
    QVERIFY(f.env.platform().calls.contains(QStringLiteral("saveFileDialog Salvează fișierul Excel")));
    // The export sends nothing.
    QVERIFY(lucrarePosts(f).isEmpty());

    // Cancelling writes nothing; a cell too long for a workbook is refused.
    f.env.platform().calls.clear();
    screen->exportButton()->click();
    QVERIFY(!f.env.platform().calls.join(QLatin1Char('\n')).contains(QStringLiteral("openFile")));
    screen->model()->setData(screen->model()->index(1, 6), QString(40000, QLatin1Char('x')));
    f.env.platform().dialogAnswers.enqueue(target + QStringLiteral("2.XLSX"));
    screen->exportButton()->click();
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Eroare export XLS"));
    QVERIFY(dialog->findChild<QPlainTextEdit *>(QStringLiteral("lucrareErrorText"))->toPlainText().contains(QStringLiteral("32.767")));
    QVERIFY(!QFile::exists(target + QStringLiteral("2.XLSX")));
}

void TestLucrareDetailScreen::datePickerInitialDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    const QDate today(2026, 12, 14);
    QTest::newRow("plain") << "05.03.2024" << QDate(2024, 3, 5);
    QTest::newRow("day rolls over") << "31.02.2024" << QDate(2024, 3, 2);
    QTest::newRow("month rolls over") << "31.13.2024" << QDate(2025, 1, 31);
    QTest::newRow("a word") << "mâine" << today;
    QTest::newRow("two parts") << "05.03" << today;
    QTest::newRow("empty") << "" << today;
    QTest::newRow("before the range") << "01.01.1800" << QDate(1900, 1, 1);
    QTest::newRow("after the range") << "02.01.2100" << QDate(2100, 1, 1);
}

void TestLucrareDetailScreen::datePickerInitialDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(LucrareDates::initialFor(text, QDate(2026, 12, 14)), date);
    QCOMPARE(LucrareDates::textOf(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
}

void TestLucrareDetailScreen::noColumnsAndLoadFailure()
{
    ScreenFixture f(lucrareSchool());
    f.school->lucrari.works[2].structura = QJsonObject{{QStringLiteral("D1"), QStringLiteral(".")}};
    auto screen = openLucrare(f, demo::kLucrareAuxiliar);
    QVERIFY(screen);
    QVERIFY(screen->findChild<QLabel *>(QStringLiteral("lucrareNoColumns"))->isVisible());
    screen->addButton()->click();
    QCOMPARE(screen->statusText(), QStringLiteral("1 înregistrări • Rândul 1 din 1 selectat"));

    f.backend().reply(paths::kMain, QStringLiteral("lucrare_structura"),
                      FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Structura lipsește.")));
    auto failed = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(failed);
    QCOMPARE(failed->loadError(), QStringLiteral("Structura lipsește."));
    auto *dialog = shownDialog<FormDialog>(failed.get(), QStringLiteral("lucrareErrorDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Eroare la încărcare"));
    QVERIFY(failed->findChild<QLabel *>(QStringLiteral("lucrareLoadFailure"))->isVisible());
}

void TestLucrareDetailScreen::largeWorkReadsOnlyTheRowsShown()
{
    ScreenFixture::Options options = lucrareSchool();
    options.receiveTimeoutMs = 30000; // a large reply under the sanitizers
    ScreenFixture f(options);
    constexpr int columns = 150;
    constexpr int rows = 1000;
    QJsonObject structura;
    for (int c = 1; c <= columns; ++c)
        structura.insert(QStringLiteral("D%1").arg(c), QStringLiteral("Coloana %1").arg(c));
    f.school->lucrari.works[2].structura = structura;
    QList<QJsonObject> data;
    for (int r = 0; r < rows; ++r) {
        QJsonObject row;
        for (int c = 1; c <= columns; ++c)
            row.insert(QStringLiteral("D%1").arg(c), QStringLiteral("r%1c%2").arg(r + 1).arg(c));
        data << row;
    }
    f.school->lucrari.rows.insert(DemoLucrari::key(demo::kLucrareAuxiliar, f.school->unitId), data);

    auto screen = openLucrare(f, demo::kLucrareAuxiliar);
    QVERIFY(screen);
    LucrareTableModel *m = screen->model();
    QCOMPARE(m->rowCount(), rows);
    QCOMPARE(screen->statusText(), QStringLiteral("1000 înregistrări"));
    QImage shown = screen->grid()->viewport()->grab().toImage();
    QVERIFY(!shown.isNull());
    // Only the rows painted became texts; the thousands below did not.
    const qsizetype read = m->texte().rowsRead();
    QVERIFY2(read > 0 && read < 100, qPrintable(QString::number(read)));
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("r1c1"));
    QCOMPARE(m->text(rows - 1, columns - 1), QStringLiteral("r1000c150"));

    // A row far below shows its texts once scrolled to.
    screen->grid()->scrollTo(m->index(800, 3));
    QTRY_VERIFY(screen->grid()->viewport()->visibleRegion().isEmpty() == false);
    screen->grid()->viewport()->grab();
    QVERIFY(m->texte().rowsRead() < 200);

    // Selecting a row sends every row, each with its own texts.
    screen->grid()->setCurrentIndex(m->index(800, 3));
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    const QJsonArray sent = postedRows(lucrarePosts(f).first());
    QCOMPARE(sent.size(), rows);
    QCOMPARE(sent.at(567).toObject().value(QStringLiteral("D77")).toString(), QStringLiteral("r568c77"));
    QCOMPARE(sent.at(rows - 1).toObject().value(QStringLiteral("D150")).toString(), QStringLiteral("r1000c150"));
    // The save read its own copy: the grid still holds only what it showed.
    QVERIFY(m->texte().rowsRead() < 200);
}

void TestLucrareDetailScreen::cornerReadsHash()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    // The corner over the row numbers, as drawn: blue, with "#" in white.
    const int headerHeight = grid->horizontalHeader()->height();
    const QRect corner(grid->frameWidth(), grid->frameWidth(), grid->verticalHeader()->width(), headerHeight);
    const QImage shot = grid->grab().toImage();
    QCOMPARE(shot.pixelColor(corner.topLeft() + QPoint(3, 3)), QColor(AppTheme::primary));
    QVERIFY(inkPixels(shot, corner.adjusted(2, 2, -2, -2), 3.0) > 10);
    saveScreenshot(grid, QStringLiteral("lucrare_grid_colt"));
}

void TestLucrareDetailScreen::tabMovesTheFocusOnly()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    LucrareTableModel *m = screen->model();
    grid->setFocus();
    // A click on "Observații" of row 1 chooses the row: one automatic save.
    clickCell(grid, 0, 6);
    const bool saved = waitUntil([&] { return lucrarePosts(f).size() == 1; });
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(saved, qPrintable(QStringLiteral("posts %1, chosen row %2, current %3:%4, keyboard on %5, active %6, "
                                              "message \"%7\"")
                                   .arg(lucrarePosts(f).size())
                                   .arg(grid->selectedRow())
                                   .arg(grid->currentIndex().row())
                                   .arg(grid->currentIndex().column())
                                   .arg(focused ? QString::fromLatin1(focused->metaObject()->className()) : QString())
                                   .arg(screen->isActiveWindow())
                                   .arg(snackText(screen.get()))));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->currentIndex(), m->index(0, 6));
    // Tab past the row's last cell: the next row's first cell takes the
    // keyboard; the chosen row stays, nothing is sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex(), m->index(1, 0));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->selectedRow(), 0);
    QCOMPARE(screen->statusText(), QStringLiteral("2 înregistrări • Rândul 1 din 2 selectat"));
    QVERIFY(grid->selectionModel()->isRowSelected(0, {}));
    QVERIFY(!grid->selectionModel()->isRowSelected(1, {}));
    saveScreenshot(screen.get(), QStringLiteral("lucrare_grid_tab"));
    // Back with Shift+Tab, on through the list and date cells.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(grid->currentIndex(), m->index(0, 6));
    grid->focusCell(m->index(0, 1));
    QTRY_VERIFY(focusedEditor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex(), m->index(0, 2)); // the list
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex(), m->index(0, 3)); // the date
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex(), m->index(0, 4));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->selectedRow(), 0);
    // Typing in a cell of another row reached by Tab chooses that row.
    grid->focusCell(m->index(1, 6));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->selectedRow(), 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QTRY_COMPARE(grid->selectedRow(), 1);
    QTRY_COMPARE(lucrarePosts(f).size(), 2);
    // Past the last cell the keyboard leaves the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(QApplication::focusWidget() && !grid->isAncestorOf(QApplication::focusWidget())
                && QApplication::focusWidget() != grid);
    QCOMPARE(grid->selectedRow(), 1);
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 2);
}

void TestLucrareDetailScreen::arrowsKeepTheTappedColumn()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    LucrareTableModel *m = screen->model();
    QCOMPARE(grid->selectedColumn(), -1);
    // A tap on row 1's CNP: that column is the one the arrows keep.
    clickCell(grid, 0, 1);
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->selectedColumn(), 1);
    // Tab on into the list cell and the date cell: the keyboard moves, the
    // column stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex(), m->index(0, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(grid->currentIndex(), m->index(0, 3));
    QCOMPARE(grid->selectedColumn(), 1);
    // Down: row 2, in the tapped column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_COMPARE(grid->selectedRow(), 1);
    QTRY_COMPARE(grid->currentIndex(), m->index(1, 1));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->selectedColumn(), 1);
    // A tap elsewhere moves it; Up keeps it.
    clickCell(grid, 1, 4);
    QTRY_COMPARE(grid->currentIndex(), m->index(1, 4));
    QCOMPARE(grid->selectedColumn(), 4);
    QTRY_VERIFY(focusedEditor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTRY_COMPARE(grid->currentIndex(), m->index(0, 4));
    QCOMPARE(grid->selectedRow(), 0);
}

void TestLucrareDetailScreen::listCellOpensOnOneClick()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    clickCell(grid, 1, 2);
    QComboBox *combo = nullptr;
    QTRY_VERIFY((combo = grid->findChild<QComboBox *>(QStringLiteral("lucrareListEditor"))) && combo->view()
                && combo->view()->isVisible());
    QCOMPARE(grid->selectedRow(), 1);
    // The empty first entry is read as what it chooses.
    QAbstractItemView *popup = combo->view();
    QAccessibleInterface *listNode = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(listNode && listNode->tableInterface());
    QAccessibleInterface *empty = listNode->tableInterface()->cellAt(0, 0);
    QVERIFY(empty);
    QCOMPARE(empty->text(QAccessible::Name), QStringLiteral("Fără valoare"));
    QCOMPARE(combo->itemText(0), QString());
    const QStringList popupIssues = popupProblems(popup);
    QVERIFY2(popupIssues.isEmpty(), qPrintable(popupIssues.join(QLatin1Char('\n'))));
    // The highlighted option stays readable.
    popup->setCurrentIndex(popup->model()->index(2, 0)); // "Studiu"
    QTRY_VERIFY(popup->viewport()->isVisible());
    const QRect highlighted = popup->visualRect(popup->currentIndex());
    const QImage shot = popup->viewport()->grab().toImage();
    saveScreenshot(popup->window(), QStringLiteral("lucrare_grid_lista"));
    // Inside the row, away from any frame: the option's letters.
    QVERIFY2(inkPixels(shot, highlighted.adjusted(4, 3, -4, -3), 4.5) > 20,
             qPrintable(QStringLiteral("background %1").arg(shot.pixelColor(highlighted.topLeft() + QPoint(2, 2)).name())));
    // Choosing writes the option into the row.
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_COMPARE(screen->model()->text(1, 2), QStringLiteral("Studiu"));
}

void TestLucrareDetailScreen::listOpensAtItsFirstOption_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("current");
    QTest::newRow("click, option chosen") << 1 << false << QStringLiteral("Studiu");
    QTest::newRow("click, value with spaces") << 0 << false << QStringLiteral("Merit");
    QTest::newRow("click, empty cell") << 2 << false << QString();
    QTest::newRow("keyboard, option chosen") << 1 << true << QStringLiteral("Studiu");
    QTest::newRow("keyboard, empty cell") << 2 << true << QString();
}

// A list cell's drop-down opens with its whole list in sight, from the
// empty first entry down: nothing scrolled away above it.
void TestLucrareDetailScreen::listOpensAtItsFirstOption()
{
    QFETCH(int, row);
    QFETCH(bool, keyboard);
    QFETCH(QString, current);
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    if (row == 2)
        screen->addButton()->click();
    QCOMPARE(m->rowCount(), row == 2 ? 3 : 2);
    if (keyboard) {
        grid->focusCell(m->index(row, 2));
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Space);
    } else {
        clickCell(grid, row, 2);
    }
    QComboBox *combo = nullptr;
    QTRY_VERIFY((combo = grid->findChild<QComboBox *>(QStringLiteral("lucrareListEditor"))) && combo->view()
                && combo->view()->isVisible());
    QAbstractItemView *popup = combo->view();
    QApplication::processEvents();
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->currentText(), current);
    // The first row at the top of the list, every option drawn below it.
    QCOMPARE(popup->indexAt(QPoint(2, 2)).row(), 0);
    QCOMPARE(popup->verticalScrollBar()->value(), popup->verticalScrollBar()->minimum());
    const QRect shown = popup->viewport()->rect();
    for (int i = 0; i < combo->count(); ++i) {
        const QRect item = popup->visualRect(popup->model()->index(i, 0));
        QVERIFY2(item.top() >= shown.top() && item.bottom() <= shown.bottom(), qPrintable(QStringLiteral("option %1 at %2,%3 %4x%5 of %6 high")
                                                      .arg(i).arg(item.x()).arg(item.y()).arg(item.width())
                                                      .arg(item.height()).arg(shown.height())));
        // Nothing of the drop-down's own covers it: what is at its middle
        // on screen is the list.
        const QPoint middle = popup->viewport()->mapToGlobal(item.center());
        QWidget *there = QApplication::widgetAt(middle);
        QVERIFY2(there == popup->viewport(), qPrintable(QStringLiteral("option %1 under %2")
                                                            .arg(i).arg(there ? there->metaObject()->className()
                                                                              : "nothing")));
    }
    // The options' letters are drawn where they are listed.
    const QImage shot = popup->viewport()->grab().toImage();
    const QRect last = popup->visualRect(popup->model()->index(combo->count() - 1, 0));
    QVERIFY(inkPixels(shot, last.adjusted(4, 3, -4, -3), 3.0) > 20);
    const QRect first = popup->visualRect(popup->model()->index(1, 0));
    QVERIFY(inkPixels(shot, first.adjusted(4, 3, -4, -3), 3.0) > 20);
}

void TestLucrareDetailScreen::listEditorDescribesItsValue_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty cell") << true;
    QTest::newRow("chosen option") << false;
}

// A list cell's drop-down is named by its column and row, and describes the
// option it shows: nothing while the cell is empty, never its name again.
void TestLucrareDetailScreen::listEditorDescribesItsValue()
{
    QFETCH(bool, empty);
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareTableModel *m = screen->model();
    screen->addButton()->click();
    const int row = m->rowCount() - 1;
    if (!empty)
        m->setData(m->index(row, 2), QStringLiteral("Ajutor social"));
    screen->grid()->setCurrentIndex(m->index(row, 2));
    screen->grid()->edit(m->index(row, 2));
    QComboBox *combo = nullptr;
    QTRY_VERIFY((combo = screen->grid()->findChild<QComboBox *>(QStringLiteral("lucrareListEditor"))));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Tip bursă, rândul %1").arg(row + 1));
    QCOMPARE(node->text(QAccessible::Description), empty ? QString() : QStringLiteral("Ajutor social"));
    const QStringList problems = treeProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestLucrareDetailScreen::leavingAnInvalidCellForAnotherRow()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    LucrareTableModel *m = screen->model();
    clickCell(grid, 1, 1); // CNP of row 2
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
    QTRY_VERIFY(focusedEditor());
    LucrareTextEditor *editor = focusedEditor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("123"));
    QCOMPARE(editor->error(), QStringLiteral("CNP: exact 13 cifre"));
    // A click on row 1: that row is chosen (one save), the keyboard goes
    // back to the invalid cell and the message waits for its "OK".
    clickCell(grid, 0, 6);
    QTRY_VERIFY(SnackBar::current(screen.get()));
    QTRY_VERIFY(focusedEditor() && grid->currentIndex() == m->index(1, 1));
    // (The save's body is built off the window's thread before it goes.)
    QTRY_COMPARE(lucrarePosts(f).size(), 2);
    QTRY_VERIFY(!screen->isAutoSaving());
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 2);
    QCOMPARE(grid->selectedRow(), 0);
    QCOMPARE(screen->statusText(), QStringLiteral("2 înregistrări • Rândul 1 din 2 selectat"));
    QCOMPARE(postedRows(lucrarePosts(f).last()).at(1).toObject().value(QStringLiteral("D2")).toString(),
             QStringLiteral("123"));
    SnackBar *bar = SnackBar::current(screen.get());
    QCOMPARE(bar->text(), QStringLiteral("Rând 2, „CNP elev\": CNP: exact 13 cifre"));
    QVERIFY(bar->actionButton() && bar->actionButton()->isVisible());
    QCOMPARE(bar->actionButton()->text(), QStringLiteral("OK"));
    QCOMPARE(bar->durationMs(), 0);
    saveScreenshot(screen.get(), QStringLiteral("lucrare_grid_invalid"));
    // "OK" closes it and gives the keyboard to the cell.
    QCOMPARE(bar->actionButton()->focusPolicy(), Qt::NoFocus);
    QPointer<SnackBar> shown(bar);
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    QTRY_VERIFY(!shown || !shown->isVisible());
    QTRY_VERIFY(focusedEditor() && grid->currentIndex() == m->index(1, 1));
    QCOMPARE(grid->selectedRow(), 0);
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 2);
    // Gone for good: the text is still invalid, but no message comes back.
    QVERIFY(!SnackBar::current(screen.get()));
    QCOMPARE(focusedEditor()->text(), QStringLiteral("123"));
}

void TestLucrareDetailScreen::refusedMoveIsToldAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("click, another row") << "click" << 0 << 6;
    QTest::newRow("click, same row") << "click" << 1 << 0;
    QTest::newRow("tree, another row") << "tree" << 0 << 0;
    QTest::newRow("tree, same row") << "tree" << 1 << 4;
}

// An invalid CNP keeps its cell when another cell is pressed: the message
// drawn for it is told to a screen reader at once (an alert reading it),
// and the cell the keyboard is back on says it in its description.
void TestLucrareDetailScreen::refusedMoveIsToldAtOnce()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(int, column);
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    LucrareTableModel *m = screen->model();
    clickCell(grid, 1, 1);
    QTRY_VERIFY(focusedEditor() && lucrarePosts(f).size() == 1);
    focusedEditor()->selectAll();
    QTest::keyClicks(focusedEditor(), QStringLiteral("123"));
    QVERIFY(f.settle());
    ScreenReader reader;
    QVERIFY(reader.attached());
    if (how == QLatin1String("click")) {
        clickCell(grid, row, column);
    } else {
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *other = table->tableInterface()->cellAt(row, column);
        QVERIFY(other && other->actionInterface());
        other->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QTRY_VERIFY(!grid->isRefocusing() && focusedEditor() && grid->currentIndex() == m->index(1, 1));
    const QString message = QStringLiteral("Rând 2, „CNP elev\": CNP: exact 13 cifre");
    // What is drawn.
    SnackBar *bar = SnackBar::current(screen.get());
    QVERIFY2(bar && bar->isVisible(), "no message is drawn");
    QCOMPARE(bar->text(), message);
    // Where a reader finds it: in the tree, under the application, read as
    // an alert with the words drawn.
    QVERIFY(listedUnderApplication(bar));
    QAccessibleInterface *barNode = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(barNode->role(), QAccessible::AlertMessage);
    QCOMPARE(barNode->text(QAccessible::Name), message);
    QVERIFY(!barNode->state().invisible);
    // What a reader is told: the message, as an alert.
    bool alerted = false;
    QStringList told;
    for (const ToldEvent &event : reader.told()) {
        told << QString::number(int(event.type), 16) + QLatin1Char(' ') + event.name;
        alerted = alerted || (event.type == QAccessible::Alert && event.name == message);
    }
    QVERIFY2(alerted, qPrintable(told.join(QStringLiteral(" | "))));
    // And where the keyboard is: the cell's description says why it stays.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 1);
    QVERIFY(cell);
    QVERIFY2(cell->text(QAccessible::Description).contains(QStringLiteral("CNP: exact 13 cifre")),
             qPrintable(cell->text(QAccessible::Description)));
    QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(focusedEditor());
    QVERIFY2(editor->text(QAccessible::Description).contains(QStringLiteral("CNP: exact 13 cifre")),
             qPrintable(editor->text(QAccessible::Description)));
}

void TestLucrareDetailScreen::invalidCellMessageIsDismissed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("OK through the tree") << "tree";
    QTest::newRow("Escape in the cell") << "escape";
}

void TestLucrareDetailScreen::invalidCellMessageIsDismissed()
{
    QFETCH(QString, how);
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    QPointer<SnackBar> bar = leaveInvalidCnp(f, screen.get());
    QVERIFY(bar);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    } else if (how == QLatin1String("tree")) {
        QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(bar->actionButton());
        QVERIFY(ok && ok->actionInterface());
        QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("OK"));
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QVERIFY(focusedEditor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QTRY_VERIFY(!bar || !bar->isVisible());
    // The cell keeps the keyboard and its text; nothing shows again, nothing
    // more is sent.
    QTRY_VERIFY(focusedEditor() && screen->grid()->currentIndex() == screen->model()->index(1, 1));
    QCOMPARE(focusedEditor()->text(), QStringLiteral("123"));
    QTRY_VERIFY(f.settle());
    QVERIFY2(!SnackBar::current(screen.get()), qPrintable(snackText(screen.get())));
    QCOMPARE(lucrarePosts(f).size(), 2);
    QCOMPARE(screen->model()->text(1, 1), QStringLiteral("123"));
}

void TestLucrareDetailScreen::invalidCellMessageGoesWhenCorrected()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    QPointer<SnackBar> bar = leaveInvalidCnp(f, screen.get());
    QVERIFY(bar);
    LucrareTextEditor *editor = focusedEditor();
    QVERIFY(editor);
    // Still wrong: it stays.
    QTest::keyClicks(editor, QStringLiteral("4"));
    QVERIFY(bar && bar->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("5020101123453"));
    QCOMPARE(editor->error(), QString());
    QTRY_VERIFY(!bar || !bar->isVisible());
    QTRY_VERIFY(f.settle());
    QVERIFY(!SnackBar::current(screen.get()));
}

void TestLucrareDetailScreen::invalidCellMessageGoesWithThePage()
{
    ScreenFixture f(lucrareSchool());
    // The window holds its pages in a stack, as the program's does.
    QWidget window;
    auto *stack = new QStackedWidget(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack);
    auto *works = new QLabel(QStringLiteral("Lucrări"), stack);
    stack->addWidget(works);
    auto *screen = new LucrareDetailScreen(f.context(), demo::kLucrareBurse, QStringLiteral("Situația burselor școlare"),
                                           false, stack);
    stack->addWidget(screen);
    stack->setCurrentWidget(screen);
    window.resize(1280, 800);
    window.show();
    QVERIFY(waitUntil([&] { return !screen->isLoading(); }, 10000));
    QPointer<SnackBar> bar = leaveInvalidCnp(f, screen);
    QVERIFY(bar && bar->window() == &window);
    // "Ieșire": the page leaves the stack, as the program's navigator does.
    stack->removeWidget(screen);
    screen->hide();
    screen->deleteLater();
    QTRY_VERIFY(!bar || !bar->isVisible());
    QVERIFY(!SnackBar::current(&window) || !SnackBar::current(&window)->isVisible());
}

void TestLucrareDetailScreen::invalidCellMessageLooksAsItShould()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    QPointer<SnackBar> bar = leaveInvalidCnp(f, screen.get());
    QVERIFY(bar);
    const QRect placed = bar->geometry();
    // 20 pixels from each side of the page, its bottom at least 70 above
    // the page's, clear of the grid's horizontal scroll bar and the bar's
    // buttons.
    QCOMPARE(placed.left(), 20);
    QCOMPARE(screen->width() - 1 - placed.right(), 20);
    QVERIFY2(screen->height() - 1 - placed.bottom() >= 70, qPrintable(QString::number(placed.bottom())));
    QScrollBar *across = screen->grid()->horizontalScrollBar();
    QVERIFY(across->isVisible());
    const QRect scrollRect(across->mapTo(screen.get(), QPoint(0, 0)), across->size());
    QVERIFY2(!placed.intersects(scrollRect), qPrintable(QStringLiteral("message bottom %1, scroll bar top %2")
                                                            .arg(placed.bottom()).arg(scrollRect.top())));
    for (QPushButton *button : {screen->addButton(), screen->saveButton(), screen->exitButton()})
        QVERIFY(!placed.intersects(QRect(button->mapTo(screen.get(), QPoint(0, 0)), button->size())));
    // A white error icon before the text.
    QVERIFY(bar->iconLabel() && bar->iconLabel()->isVisible());
    const QImage shot = bar->grab().toImage();
    const QRect icon(bar->iconLabel()->geometry());
    for (const QLabel *label : bar->findChildren<QLabel *>())
        if (label != bar->iconLabel() && label->text() == bar->text())
            QVERIFY(icon.right() < label->geometry().left());
    int white = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y)
        for (int x = icon.left(); x <= icon.right(); ++x)
            if (shot.pixelColor(x, y).lightness() > 230)
                ++white;
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
    QVERIFY(icon.left() < 24);
    saveScreenshot(screen.get(), QStringLiteral("lucrare_grid_mesaj"));
    // The message Enter shows looks the same and sits in the same place.
    LucrareTextEditor *editor = focusedEditor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(SnackBar::current(screen.get()) && SnackBar::current(screen.get()) != bar.data());
    SnackBar *enter = SnackBar::current(screen.get());
    QVERIFY(!enter->actionButton());
    QVERIFY(enter->iconLabel() && enter->iconLabel()->isVisible());
    QCOMPARE(enter->geometry().left(), 20);
    QVERIFY(!enter->geometry().intersects(scrollRect));
}

void TestLucrareDetailScreen::cutValuesShowWhole()
{
    ScreenFixture f(lucrareSchool());
    // Longer than the lines a row grows to: still cut.
    const QString whole = QStringLiteral("Dosar complet, verificat de comisia de burse în ședința din 12 octombrie 2025")
                              .repeated(4);
    f.school->lucrari.rows[DemoLucrari::key(demo::kLucrareBurse, f.school->unitId)][0].insert(QStringLiteral("D8"), whole);
    auto screen = openLucrare(f, demo::kLucrareBurse, true);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    grid->viewport()->grab();
    auto tipAt = [grid](int row, int column) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("<the last tip stayed>");
        const QPoint at = cellCentre(grid, row, column);
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipAt(0, 6), whole);
    QCOMPARE(tipAt(0, 4), QString()); // "450" fits
    QToolTip::hideText();
}

// A blocked work's long value wraps in its column and its row grows to
// show it whole: its later words are drawn, no tool tip is needed, and
// the tree reads the value whole.
void TestLucrareDetailScreen::readOnlyValuesWrap()
{
    ScreenFixture f(lucrareSchool());
    const QString whole = QStringLiteral("Dosar complet, verificat de comisia de burse în ședința din 12 octombrie 2025");
    QList<QJsonObject> &rows = f.school->lucrari.rows[DemoLucrari::key(demo::kLucrareBurse, f.school->unitId)];
    rows[0].insert(QStringLiteral("D8"), whole);
    rows[1].insert(QStringLiteral("D8"), QStringLiteral("Da"));
    auto screen = openLucrare(f, demo::kLucrareBurse, true);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    const QModelIndex longCell = grid->model()->index(0, 6);
    saveScreenshot(screen.get(), QStringLiteral("lucrare_doar_citire_rand_inalt"));
    const int oneLine = grid->rowHeight(1);
    QTRY_VERIFY2(grid->rowHeight(0) >= oneLine + 3 * QFontMetrics(grid->font()).height(),
                 qPrintable(QStringLiteral("%1 / %2").arg(grid->rowHeight(0)).arg(oneLine)));
    // Drawn: the cell's lower half holds words too (the later ones).
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(longCell);
    QVERIFY(inkPixels(shot, QRect(cell.left(), cell.center().y() + 4, cell.width(), cell.height() / 2 - 8), 4.5) > 40);
    // The sizes the view asks for grow with the text.
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = cell;
    option.widget = grid;
    QVERIFY(grid->itemDelegate()->sizeHint(option, longCell).height() > LucrareCellDelegate::kRowHeight);
    QCOMPARE(grid->itemDelegate()->sizeHint(option, grid->model()->index(1, 6)).height(), LucrareCellDelegate::kRowHeight);
    // Shown whole: no tool tip.
    const QPoint at = cellCentre(grid, 0, 6);
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    QVERIFY(!QToolTip::isVisible() || QToolTip::text() != whole);
    QToolTip::hideText();
    // Read whole.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(node && node->tableInterface());
    QAccessibleInterface *read = node->tableInterface()->cellAt(0, 6);
    QVERIFY(read);
    QVERIFY2(read->text(QAccessible::Name).contains(whole), qPrintable(read->text(QAccessible::Name)));
}

void TestLucrareDetailScreen::tabIsHeardInTheTree()
{
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    clickCell(grid, 0, 6);
    QTRY_VERIFY(focusedEditor());
    const QString cellRole = QString::number(int(QAccessible::Cell));
    const QString textRole = QString::number(int(QAccessible::EditableText));
    // Tab from "Observații" of row 1 on through row 2: each cell reached is
    // the one node with the focus, named by its column and row.
    const QList<QPair<int, QString>> heard{
        {0, textRole + QStringLiteral(" \"Nume și prenume elev, rândul 2\"")},
        {1, textRole + QStringLiteral(" \"CNP elev, rândul 2\"")},
        {2, cellRole + QStringLiteral(" \"Tip bursă: ")},
        {3, cellRole + QStringLiteral(" \"Data acordării: ")},
        {4, textRole + QStringLiteral(" \"Cuantum lunar (lei), rândul 2\"")},
    };
    for (const auto &[column, start] : heard) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(grid->currentIndex(), m->index(1, column));
        QTRY_VERIFY2(heardFocus(screen.get()).startsWith(start) && heardFocus(screen.get()).contains(QStringLiteral("rândul 2")),
                     qPrintable(QStringLiteral("column %1: %2").arg(column).arg(heardFocus(screen.get()))));
        // Words only: no "..." read aloud.
        QVERIFY2(!heardFocus(screen.get()).contains(QStringLiteral("...")), qPrintable(heardFocus(screen.get())));
        // On screen the cell with the keyboard is underlined in blue.
        const QRect cell = grid->visualRect(m->index(1, column));
        const QImage shot = grid->viewport()->grab().toImage();
        const QColor blue(AppTheme::primary);
        int underline = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.bottom() - 3; y <= cell.bottom(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.red() - blue.red()) < 40 && qAbs(c.green() - blue.green()) < 40
                    && qAbs(c.blue() - blue.blue()) < 40) {
                    ++underline;
                    break;
                }
            }
        QVERIFY2(underline > cell.width() / 2, qPrintable(QStringLiteral("column %1: %2 of %3").arg(column).arg(underline).arg(cell.width())));
    }
    QCOMPARE(grid->selectedRow(), 0);
}

void TestLucrareDetailScreen::keyboardComingInChoosesNoRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("first"); // column, row of the cell that takes the keyboard
    QTest::addColumn<QString>("heard");
    QTest::newRow("Tab from the controls above") << int(Qt::Key_Tab) << QPoint(0, 0)
                                                 << QStringLiteral("Nume și prenume elev, rândul 1");
    QTest::newRow("Shift+Tab from the bar below") << int(Qt::Key_Backtab) << QPoint(6, 1)
                                                  << QStringLiteral("Observații, rândul 2");
}

void TestLucrareDetailScreen::keyboardComingInChoosesNoRow()
{
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    QFETCH(int, key);
    QFETCH(QPoint, first);
    QFETCH(QString, heard);
    (key == Qt::Key_Tab ? screen->exitButton() : screen->addButton())->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(QApplication::focusWidget());
    QVERIFY(keyIntoGrid(grid, Qt::Key(key)));
    // The keyboard stands on the cell, whose editor opens; no row is chosen
    // and nothing is sent.
    QTRY_COMPARE(grid->currentIndex(), m->index(first.y(), first.x()));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(focusedEditor()->accessibleName(), heard);
    QCOMPARE(grid->selectedRow(), -1);
    QCOMPARE(screen->statusText(), QStringLiteral("2 înregistrări"));
    QVERIFY(!grid->selectionModel()->hasSelection());
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 0);
    // On into the other row: still no row chosen.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    for (int i = 0; i < 20 && grid->currentIndex().row() == first.y(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCOMPARE(grid->selectedRow(), -1);
    }
    QCOMPARE(grid->currentIndex().row(), 1 - first.y());
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(screen->statusText(), QStringLiteral("2 înregistrări"));
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 0);
    // Typing chooses the row of the cell typed in: one save of the rows.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QTRY_COMPARE(grid->selectedRow(), grid->currentIndex().row());
    QTRY_COMPARE(lucrarePosts(f).size(), 1);
}

void TestLucrareDetailScreen::typingOnACellStartsItsEditor()
{
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    // Row 2's bank account holds a value; row 2 is chosen (one save).
    clickCell(grid, 1, 5);
    QTRY_VERIFY(focusedEditor());
    QTest::keyClicks(focusedEditor(), QStringLiteral("RO12ABCD"));
    QTRY_COMPARE(m->text(1, 5), QStringLiteral("RO12ABCD"));
    QVERIFY(f.settle());
    QTRY_VERIFY(!screen->isAutoSaving());
    QCOMPARE(lucrarePosts(f).size(), 1);
    QCOMPARE(grid->selectedRow(), 1);
    // Another window takes the keyboard: the editor closes over a value that
    // fails its check, whose message then shows. Back in this window, the
    // cell itself has the keyboard.
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!grid->isEditing());
    QApplication::setActiveWindow(screen.get());
    QTRY_VERIFY(SnackBar::current(screen.get()) && !grid->isRefocusing());
    QApplication::setActiveWindow(screen.get());
    if (focusedEditor())
        QTest::keyClick(focusedEditor(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::focusWidget() == grid && !grid->isEditing());
    QCOMPARE(grid->currentIndex(), m->index(1, 5));
    // Ctrl+A, then typing: the editor opens with every typed character.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : QStringLiteral("RO49AAAA"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(focusedEditor()->text(), QStringLiteral("RO49AAAA"));
    QCOMPARE(m->text(1, 5), QStringLiteral("RO49AAAA"));
    QCOMPARE(grid->selectedRow(), 1);
    // The row was never left: nothing more is sent.
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 1);
    // Leaving it sends the rows once, with the typed value.
    QTest::keyClick(focusedEditor(), Qt::Key_Up);
    QTRY_COMPARE(grid->selectedRow(), 0);
    QTRY_COMPARE(lucrarePosts(f).size(), 2);
    QVERIFY(f.settle());
    QCOMPARE(lucrarePosts(f).size(), 2);
    QCOMPARE(postedRows(lucrarePosts(f).last()).at(1).toObject().value(QStringLiteral("D6")).toString(),
             QStringLiteral("RO49AAAA"));
}

void TestLucrareDetailScreen::oneNodeHasTheFocus()
{
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    const QString cellRole = QString::number(int(QAccessible::Cell));
    const QString textRole = QString::number(int(QAccessible::EditableText));
    clickCell(grid, 0, 1);
    QTRY_VERIFY(focusedEditor());
    // The typed cell's editor, the list cell, the date cell, then a typed
    // cell whose editor was closed: each alone is said to have the focus.
    const QList<QPair<int, QString>> stops{
        {1, textRole + QStringLiteral(" \"CNP elev, rândul 1\"")},
        {2, cellRole + QStringLiteral(" \"Tip bursă: Merit")},
        {3, cellRole + QStringLiteral(" \"Data acordării: 01.10.2025")},
        {4, textRole + QStringLiteral(" \"Cuantum lunar (lei), rândul 1\"")},
    };
    for (const auto &[column, heard] : stops) {
        if (column != 1)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(grid->currentIndex(), m->index(0, column));
        QTRY_VERIFY2(focusedNames(screen.get()).size() == 1 && focusedNames(screen.get()).first().startsWith(heard),
                     qPrintable(QStringLiteral("column %1: %2").arg(column).arg(focusedNames(screen.get()).join(QStringLiteral(" | ")))));
    }
    QTest::keyClick(focusedEditor(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::focusWidget() == grid && !grid->isEditing());
    QTRY_VERIFY2(focusedNames(screen.get()) == QStringList{cellRole + QStringLiteral(" \"Cuantum lunar (lei): 450\"")},
                 qPrintable(focusedNames(screen.get()).join(QStringLiteral(" | "))));
    // The grid without a current cell: the table itself.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table && table->state().focused == false);
    // While the date picker is open, nothing of the grid says it has the focus.
    grid->focusCell(m->index(0, 3));
    QTest::keyClick(grid, Qt::Key_Space);
    QTRY_VERIFY(grid->openPicker() && grid->openPicker()->isVisible());
    QTRY_VERIFY2(focusedNames(screen.get()).isEmpty(), qPrintable(focusedNames(screen.get()).join(QStringLiteral(" | "))));
    grid->openPicker()->reject();
    QTRY_VERIFY(!grid->openPicker());
}

void TestLucrareDetailScreen::headersAreInTheTree()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    LucrareGridView *grid = screen->grid();
    LucrareTableModel *m = screen->model();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table && table->tableInterface());
    // Every cell names its column's header, a node of the table that reads
    // the header and lies where it is drawn.
    for (int column = 0; column < m->columnCount(); ++column) {
        for (int row = 0; row < m->rowCount(); ++row) {
            QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
            QVERIFY(cell && cell->tableCellInterface());
            const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(headers.size(), 1);
            QAccessibleInterface *header = headers.first();
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            QCOMPARE(header->text(QAccessible::Name), m->headerData(column, Qt::Horizontal).toString());
            QCOMPARE(header->parent(), table);
            QVERIFY(table->indexOfChild(header) >= 0);
            QCOMPARE(table->child(table->indexOfChild(header)), header);
            const QRect drawn(grid->horizontalHeader()->mapToGlobal(
                                  QPoint(grid->horizontalHeader()->sectionViewportPosition(column), 0)),
                              QSize(grid->horizontalHeader()->sectionSize(column), grid->horizontalHeader()->height()));
            QCOMPARE(header->rect(), drawn);
        }
    }
    // Before them, the corner over the row numbers reads "#".
    QAccessibleInterface *corner = table->child(0);
    QVERIFY(corner);
    QCOMPARE(corner->role(), QAccessible::ColumnHeader);
    QCOMPARE(corner->text(QAccessible::Name), QStringLiteral("#"));
    QCOMPARE(corner->rect().size(), QSize(grid->verticalHeader()->width(), grid->horizontalHeader()->height()));
    QCOMPARE(table->childAt(corner->rect().center().x(), corner->rect().center().y()), corner);
    // The cells follow the headers and are found where they are.
    QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 2);
    QCOMPARE(table->child(table->indexOfChild(cell)), cell);
    QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The keys' hint in the status line and the type marks in the cells
// ("#", "CNP", "IBAN") read as text, as drawn: at least 4.5:1 against what
// lies under them, on the white rows and the grey ones alike.
void TestLucrareDetailScreen::hintsAndMarksRead()
{
    ScreenFixture f(lucrareSchool());
    auto screen = openLucrare(f, demo::kLucrareBurse);
    QVERIFY(screen);
    QStringList weak;
    const auto check = [&weak](const QString &what, const QImage &drawn) {
        const double ratio = drawnContrast(drawn);
        if (ratio < 4.5)
            weak << what + QStringLiteral(": ") + QString::number(ratio, 'f', 2);
    };
    QLabel *hint = nullptr;
    for (QLabel *label : screen->findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("↑↓")) && label->isVisible())
            hint = label;
    QVERIFY(hint);
    check(QStringLiteral("hint"), screen->grab(QRect(hint->mapTo(screen.get(), QPoint(0, 0)), hint->size())).toImage());

    LucrareGridView *grid = screen->grid();
    LucrareTableModel *m = screen->model();
    const QImage shot = grid->viewport()->grab().toImage();
    QStringList marked;
    for (int column = 0; column < m->columnCount(); ++column) {
        const auto tip = TipColoana(m->index(0, column).data(LucrareTableModel::TipRole).toInt());
        if (tip != TipColoana::numeric && tip != TipColoana::cnp && tip != TipColoana::contBancar)
            continue;
        marked << m->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < m->rowCount(); ++row) {
            // The mark's end, right of where any value is written.
            const QRect cell = grid->visualRect(m->index(row, column));
            const QRect mark(cell.right() - 24, cell.top() + (cell.height() - 20) / 2, 22, 20);
            const QImage drawn = shot.copy(mark);
            QVERIFY(drawnColours(drawn).size() > 2); // something is drawn there
            check(QStringLiteral("%1, row %2").arg(m->headerData(column, Qt::Horizontal).toString()).arg(row + 1),
                  drawn);
        }
    }
    QCOMPARE(marked.size(), 3); // a number, a CNP and an account

    // The hints of empty cells: a date ("ZZ.LL.AAAA", row 2) and a list
    // cell ("..."), and the row numbers.
    const int dateColumn = 3;
    const int listColumn = 2;
    QVERIFY(m->text(1, dateColumn).isEmpty());
    QVERIFY(m->setData(m->index(1, listColumn), QString()));
    QTRY_VERIFY(m->index(1, listColumn).data(LucrareTableModel::ShownRole).toString().isEmpty());
    const QImage hints = grid->viewport()->grab().toImage();
    for (const int column : {dateColumn, listColumn}) {
        const QRect cell = grid->visualRect(m->index(1, column));
        // The hint's start, left of the cell's icons.
        check(m->headerData(column, Qt::Horizontal).toString() + QStringLiteral(", empty"),
              hints.copy(QRect(cell.left() + 4, cell.top() + 4, 56, cell.height() - 8)));
    }
    QHeaderView *rows = grid->verticalHeader();
    const QImage numbers = rows->viewport()->grab().toImage();
    for (int row = 0; row < m->rowCount(); ++row) {
        if (row == grid->selectedRow())
            continue;
        const int top = rows->sectionViewportPosition(row);
        check(QStringLiteral("row number %1").arg(row + 1),
              numbers.copy(QRect(8, top + 2, rows->width() - 12, rows->sectionSize(row) - 4)));
    }
    QVERIFY2(weak.isEmpty(), qPrintable(weak.join(QStringLiteral("; "))));
}

void TestLucrareDetailScreen::typedWordIsSentWhole_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("answered at once") << QStringLiteral("fast");
    QTest::newRow("answered while the word is typed") << QStringLiteral("held");
    QTest::newRow("refused, then typed again") << QStringLiteral("refused");
}

// A word typed by the keyboard into a cell reached by Tab (no row chosen
// yet), a letter at a time with the events between: the first letter
// chooses the row, whose automatic save sends the rows the selection left,
// never part of the word, whenever its answer comes. The word goes whole
// when the row is left; what is typed next goes with "Salvare și Ieșire".
void TestLucrareDetailScreen::typedWordIsSentWhole()
{
    QFETCH(QString, answer);
    ScreenFixture f(lucrareSchool());
    auto [screen, grid, m] = openActiveBurse(f);
    QVERIFY(screen);
    const QString before = m->text(0, 0);
    auto gate = std::make_shared<ReplyGate>();
    if (answer != QLatin1String("fast"))
        f.backend().holdAnswers(paths::kMain, QStringLiteral("lucrare_date"), gate);
    if (answer == QLatin1String("refused"))
        f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                              FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Termen expirat")));
    // Row 1's name, as each save sent it.
    const auto sentNames = [&f] {
        QStringList names;
        for (const RecordedRequest &r : lucrarePosts(f))
            names << postedRows(r).at(0).toObject().value(QStringLiteral("D1")).toString();
        return names;
    };
    screen->exitButton()->setFocus(Qt::TabFocusReason);
    QVERIFY(keyIntoGrid(grid, Qt::Key_Tab));
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->currentIndex(), m->index(0, 0));
    QCOMPARE(grid->selectedRow(), -1);
    const auto typeWord = [&](const QString &word) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar letter : word) {
            QTest::keyClicks(QApplication::focusWidget(), QString(letter));
            QCoreApplication::processEvents();
            // The answer comes mid-word.
            if (m->text(0, 0) == word.left(3) && !gate->isOpen() && answer != QLatin1String("fast")) {
                QTRY_COMPARE(lucrarePosts(f).size(), 1);
                QVERIFY(screen->isAutoSaving());
                gate->open();
                QTRY_VERIFY(!screen->isAutoSaving());
            }
        }
    };
    QString word = QStringLiteral("Popescu");
    typeWord(word);
    QCOMPARE(focusedEditor()->text(), word);
    QCOMPARE(m->text(0, 0), word);
    QCOMPARE(grid->selectedRow(), 0);
    QVERIFY(f.settle());
    QTRY_VERIFY(!screen->isAutoSaving());
    // One save, of the rows as they were before the first letter.
    QCOMPARE(sentNames(), QStringList{before});
    if (answer == QLatin1String("refused")) {
        QVERIFY(screen->autoSaveNotice().startsWith(QStringLiteral("Salvarea automată nu a reușit: Termen expirat.")));
        word = QStringLiteral("Ionescu");
        typeWord(word);
        QCOMPARE(m->text(0, 0), word);
        QVERIFY(f.settle());
        QCOMPARE(sentNames(), QStringList{before});
    }
    // Leaving the row sends the word whole.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_COMPARE(grid->selectedRow(), 1);
    QTRY_COMPARE(lucrarePosts(f).size(), 2);
    QTRY_VERIFY(!screen->isAutoSaving());
    QCOMPARE(sentNames().last(), word);
    QCOMPARE(screen->autoSaveNotice(), QString());
    QCOMPARE(f.school->lucrari.rows.value(DemoLucrari::key(demo::kLucrareBurse, f.school->unitId))
                 .first()
                 .value(QStringLiteral("D1"))
                 .toString(),
             word);
    // Typed into the row now chosen, then "Salvare și Ieșire" by the
    // keyboard: it goes with the rest.
    QTRY_VERIFY(focusedEditor());
    QCOMPARE(grid->currentIndex(), m->index(1, 0));
    const QString second = m->text(1, 0) + QStringLiteral(" Mihai");
    focusedEditor()->end(false);
    for (const QChar letter : QStringLiteral(" Mihai")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(letter));
        QCoreApplication::processEvents();
    }
    QCOMPARE(m->text(1, 0), second);
    QWidget *focus = QApplication::focusWidget();
    for (int i = 0; i < 30 && focus && focus != screen->saveButton(); ++i) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    }
    QCOMPARE(focus, screen->saveButton());
    QTest::keyClick(focus, Qt::Key_Space);
    QTRY_COMPARE(f.navigator.calls.count(QStringLiteral("pop")), 1);
    QCOMPARE(lucrarePosts(f).size(), 3);
    const QJsonArray last = postedRows(lucrarePosts(f).last());
    QCOMPARE(last.at(0).toObject().value(QStringLiteral("D1")).toString(), word);
    QCOMPARE(last.at(1).toObject().value(QStringLiteral("D1")).toString(), second);
}

QTEST_MAIN(TestLucrareDetailScreen)


} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_lucrare_detail_screen.moc"
