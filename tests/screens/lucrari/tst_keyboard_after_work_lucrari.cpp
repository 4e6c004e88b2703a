// A work's "Salvare și Ieșire" run from the keyboard, refused and answered:
// the keyboard never goes to "Ieșire" beside it while the rows are checked
// and sent, a refusal gives it back to the button with the edits kept, and
// a second Return leaves nothing and drops nothing (keyboard_after_work.h).

#include "keyboard_after_work.h"
#include "scenario/demo_lucrari.h"
#include "scenario/demo_school.h"
#include "screen_fixture.h"

#include "screens/lucrari/lucrare_detail_screen.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/forms/form_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::lucrari;
using namespace zentrix::testing;

namespace {

const QString kLucrareDate = QStringLiteral("lucrare_date");
const QString kEdited = QStringLiteral("Nume tastatură");

// The school account; a work's rows take a while to come under the
// sanitizers on a loaded machine.
std::unique_ptr<ScreenFixture> lucrariSchool()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    options.receiveTimeoutMs = 20000;
    return std::make_unique<ScreenFixture>(options);
}

// The bursaries work read, its first cell written anew (and saved
// automatically as its row was chosen); no request recorded yet.
std::unique_ptr<LucrareDetailScreen> openEdited(ScreenFixture &f)
{
    auto page = std::make_unique<LucrareDetailScreen>(f.context(), demo::kLucrareBurse,
                                                      QStringLiteral("Situația burselor școlare"), false);
    page->resize(1280, 800);
    page->show();
    if (!waitUntil([&] { return !page->isLoading(); }, 20000)) {
        QTest::qFail("the work was not read", __FILE__, __LINE__);
        return page;
    }
    LucrareTableModel *model = page->model();
    model->setData(model->index(0, 0), kEdited);
    waitUntil([&] { return f.settle() && !page->isAutoSaving(); });
    f.backend().clearRequests();
    return page;
}

int posts(ScreenFixture &f)
{
    int count = 0;
    for (const RecordedRequest &r : f.backend().requestsFor(paths::kMain, kLucrareDate))
        count += r.method == "POST" ? 1 : 0;
    return count;
}

// The refusal's dialog, where one shows.
FormDialog *shownError(QWidget *page)
{
    for (FormDialog *dialog : page->findChildren<FormDialog *>(QStringLiteral("lucrareErrorDialog")))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// Return on "Salvare și Ieșire", the server refusing every save: the page
// says so in its dialog, which Escape closes, and stays with the edit;
// the keyboard is on the button again, which tries once more. While the
// rows are checked and sent it never rests on "Ieșire".
WorkCase refusedSave(bool)
{
    WorkCase c;
    c.fixture = lucrariSchool();
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    auto page = openEdited(f);
    f.backend().reply("POST", paths::kMain, kLucrareDate,
                      FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Lucrarea a fost închisă.")).delayed(300));
    c.start = page->saveButton();
    c.press = [](WorkCase &w) {
        auto *screen = static_cast<LucrareDetailScreen *>(w.page.get());
        QTest::keyClick(w.start, Qt::Key_Return);
        QTRY_VERIFY(screen->isSaving());
        QVERIFY2(!isWayOut(QApplication::focusWidget()), qPrintable(describedControl(QApplication::focusWidget())));
    };
    c.ended = [](WorkCase &w) {
        auto *screen = static_cast<LucrareDetailScreen *>(w.page.get());
        if (FormDialog *dialog = shownError(screen)) {
            if (QTest::qWaitForWindowActive(dialog))
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
            return false;
        }
        return !screen->isSaving() && posts(*w.fixture) > 0 && !QApplication::activeModalWidget();
    };
    c.kept = [](WorkCase &w) {
        return static_cast<LucrareDetailScreen *>(w.page.get())->model()->text(0, 0) == kEdited;
    };
    c.page = std::move(page);
    return c;
}

} // namespace

class TestKeyboardAfterWorkLucrari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void keyboardStaysWithTheWork_data();
    void keyboardStaysWithTheWork();
    void savedWorkLeavesOnce();
};

void TestKeyboardAfterWorkLucrari::keyboardStaysWithTheWork_data()
{
    addWorkColumns();
    // (Saved, the page closes: savedWorkLeavesOnce.)
    QTest::newRow("Salvare și Ieșire, refused") << WorkOpener(refusedSave) << true;
}

void TestKeyboardAfterWorkLucrari::keyboardStaysWithTheWork()
{
    runWorkRow();
}

// Return on "Salvare și Ieșire", the server answering late: meanwhile the
// keyboard is on "Se salvează..." in the button's place, never on
// "Ieșire", and a second Return sends nothing and leaves nothing; once
// answered the page closes, once, with the edit sent.
void TestKeyboardAfterWorkLucrari::savedWorkLeavesOnce()
{
    auto f = lucrariSchool();
    f->context().setNavigator(&f->navigator);
    auto page = openEdited(*f);
    QVERIFY(!QTest::currentTestFailed());
    f->backend().replyOnce(paths::kMain, kLucrareDate, FakeReply::envelope(QJsonValue::Undefined, true).delayed(700));
    QPushButton *save = page->saveButton();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    save->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), save);
    QSignalSpy settled(page.get(), &LucrareDetailScreen::savesSettled);

    QTest::keyClick(save, Qt::Key_Return);
    QTRY_VERIFY(page->isSaving());
    QWidget *waiting = QApplication::focusWidget();
    QVERIFY2(waiting && !isWayOut(waiting), qPrintable(describedControl(waiting)));
    QCOMPARE(waiting->accessibleName(), QStringLiteral("Se salvează..."));
    QTest::keyClick(waiting, Qt::Key_Return);
    QVERIFY(f->navigator.calls.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(settled.count() >= 1, kEventWaitMs);
    QVERIFY(f->settle());
    QCOMPARE(f->navigator.calls, QStringList{QStringLiteral("pop")});
    QCOMPARE(posts(*f), 1);
    const QJsonArray rows = f->backend().requestsFor(paths::kMain, kLucrareDate).last().json().value(QStringLiteral("rows")).toArray();
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first().toObject().value(QStringLiteral("D1")).toString(), kEdited);
}

QTEST_MAIN(TestKeyboardAfterWorkLucrari)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_after_work_lucrari.moc"
