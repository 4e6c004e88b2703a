// The word-processor editing cycle of the contracts module through the
// recording platform: the temporary copy, the choice when Word is missing,
// uploading only a modified copy (and not twice the same one), a refused
// upload, an unreadable copy, closing with changes not uploaded, and the
// copy deleted on every way out.

#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"

#include "screens/contracte/documente_mele_screen.h"
#include "screens/contracte/word_edit_cycle.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kCycleStore = QStringLiteral("/contracte_admin/api/documente_mele.php");
// Not on macOS: the save keys are Ctrl+S.
const QString kCycleNemodificat = QStringLiteral("Fișierul nu a fost modificat. Apasă Ctrl+S în Word mai întâi.");

std::unique_ptr<ScreenFixture> cycleFixture()
{
    auto f = contracteSignedIn(demo::kSchoolUser);
    return f;
}

// What the word processor does on Cmd+S: new content, a later time.
void cycleEdit(const QString &path, const QByteArray &bytes, int secondsLater)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater), QFileDevice::FileModificationTime));
}

// The copies in the edit folder, each with the lock it holds while it
// lives; a lock without its copy, or a copy without its lock, reads as a
// fault.
QStringList cycleCopies(ScreenFixture &f)
{
    const QString folder = f.env.platform().documentsDir() + QLatin1Char('/') + WordEditor::kEditFolderName;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList copies;
    for (const QString &name : files) {
        if (name.endsWith(kCopyLockSuffix)) {
            if (!files.contains(name.chopped(kCopyLockSuffix.size())))
                copies << name + QStringLiteral(" (a lock without its copy)");
            continue;
        }
        copies << (files.contains(name + kCopyLockSuffix) ? name : name + QStringLiteral(" (without its lock)"));
    }
    return copies;
}

// What the dialog says in the accessibility tree: its alerts and the
// labels it shows, by name.
QStringList cycleSaid(QWidget *dialog, QAccessible::Role role)
{
    QStringList said;
    walkListed(QAccessible::queryAccessibleInterface(dialog), [&](QAccessibleInterface *node) {
        if (node->state().invisible)
            return false;
        if (node->role() == role)
            said << node->text(QAccessible::Name);
        return true;
    });
    return said;
}

QByteArray cycleUploaded(ScreenFixture &f)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kCycleStore && it->action() == QLatin1String("upload_blob"))
            return QByteArray::fromBase64(it->json().value(QStringLiteral("fisier_base64")).toString().toLatin1());
    return {};
}

// The page with its list, LibreOffice on the PATH, and the cycle started on
// the first document up to the synchronisation dialog.
struct CycleRun {
    std::unique_ptr<ScreenFixture> f;
    std::unique_ptr<DocumenteMeleScreen> page;
    QPointer<WordSyncDialog> sync;
};

CycleRun cycleToSync()
{
    CycleRun run;
    run.f = cycleFixture();
    run.f->env.platform().programsOnPath = {QStringLiteral("libreoffice")};
    run.page = run.f->open<DocumenteMeleScreen>(QSize(1280, 800));
    if (!QTest::qWaitFor([&] { return !run.page->shown().isEmpty(); }))
        return run;
    run.page->editInWord(0);
    auto *lipsa = shownDialog<WordLipsaDialog>(run.page.get(), QStringLiteral("wordLipsaDialog"));
    if (!lipsa)
        return run;
    // Not on macOS: no App Store page to offer.
    if (lipsa->findChild<QPushButton *>(QStringLiteral("wordLipsaInstaleaza")))
        return run;
    lipsa->findChild<QPushButton *>(QStringLiteral("wordLipsaLibre"))->click();
    run.sync = shownDialog<WordSyncDialog>(run.page.get(), QStringLiteral("wordSyncDialog"));
    return run;
}

} // namespace

class TestWordEditCycle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void copyOpensInTheChosenApplication();
    void cycle_data();
    void cycle();
    void refusedThenSavedSaysTheSuccessAlone();
    void unreadableCopy();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void missingWordCancelled();
};

void TestWordEditCycle::copyOpensInTheChosenApplication()
{
    CycleRun run = cycleToSync();
    QVERIFY(run.sync);
    const QString path = run.sync->path();
    QCOMPARE(cycleCopies(*run.f).size(), 1);
    QVERIFY(path.contains(QStringLiteral("/contracte_admin_edit/contracte_edit_")));
    QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // LibreOffice started detached with the copy as its only argument.
    RecordingPlatform &platform = run.f->env.platform();
    QCOMPARE(platform.processes.size(), 1);
    QVERIFY(platform.processes.at(0).detached);
    QCOMPARE(platform.processes.at(0).arguments, QStringList{path});
    saveScreenshot(run.sync, QStringLiteral("contracte_word_sync"));
    // The save keys are this system's (not macOS here).
    QStringList steps;
    for (const QLabel *label : run.sync->findChildren<QLabel *>())
        if (label->isVisible() && label->text().startsWith(QStringLiteral("2. ")))
            steps << label->text();
    QCOMPARE(steps, QStringList{QStringLiteral("2. Apasă Ctrl+S în Word ca să salvezi")});
    // "Redeschide" uses the application chosen first.
    run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncRedeschide"))->click();
    QTRY_COMPARE(platform.processes.size(), 2);
    QVERIFY(platform.processes.at(1).detached);
    QVERIFY(platform.processes.at(1).program.endsWith(QStringLiteral("/libreoffice")));
    QVERIFY(!platform.calls.contains(QStringLiteral("openFile ") + path));
    // Unchanged: closing asks nothing and the copy goes.
    run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncInchide"))->click();
    QTRY_VERIFY(!run.sync);
    QCOMPARE(cycleCopies(*run.f), QStringList());
}

void TestWordEditCycle::cycle_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("uploads");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<bool>("saved");
    QTest::newRow("unmodified") << false << false << 0 << kCycleNemodificat << false;
    QTest::newRow("modified") << true << false << 1 << QString() << true;
    QTest::newRow("upload failure") << true << true << 1 << QStringLiteral("Spațiu de stocare plin.") << false;
}

void TestWordEditCycle::cycle()
{
    QFETCH(bool, modified);
    QFETCH(bool, refused);
    QFETCH(int, uploads);
    QFETCH(QString, snack);
    QFETCH(bool, saved);
    CycleRun run = cycleToSync();
    QVERIFY(run.sync);
    ScreenFixture &f = *run.f;
    const qint64 reference = run.sync->referenceTime();
    if (modified)
        cycleEdit(run.sync->path(), QByteArrayLiteral("PK editat"), 5);
    if (refused)
        f.backend().replyOnce(kCycleStore, QStringLiteral("upload_blob"),
                              kit::refuse(QStringLiteral("Spațiu de stocare plin.")));
    const int reads = f.backend().count(kCycleStore, QStringLiteral("list"));
    QSignalSpy uploaded(run.sync.data(), &WordSyncDialog::uploaded);
    run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncSalveaza"))->click();
    if (uploads > 0) {
        // The button waits while the upload runs.
        QVERIFY(!run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncSalveaza"))->isEnabled());
        QVERIFY(run.f->settle());
        QTRY_VERIFY(!run.sync->isUploading());
        QVERIFY(run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncSalveaza"))->isEnabled());
    }
    QCOMPARE(f.backend().count(kCycleStore, QStringLiteral("upload_blob")), uploads);
    if (!snack.isEmpty())
        QTRY_COMPARE(snackText(run.sync), snack);
    QCOMPARE(run.sync->savedShown(), saved);
    QCOMPARE(uploaded.size(), saved ? 1 : 0);
    QVERIFY(run.sync->isVisible());
    if (saved) {
        QCOMPARE(cycleUploaded(f), QByteArrayLiteral("PK editat"));
        QTRY_VERIFY(f.backend().count(kCycleStore, QStringLiteral("list")) > reads);
        // The reference is renewed: the same file is not sent twice.
        QVERIFY(run.sync->referenceTime() != reference);
        run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncSalveaza"))->click();
        QTRY_COMPARE(snackText(run.sync), kCycleNemodificat);
        QCOMPARE(f.backend().count(kCycleStore, QStringLiteral("upload_blob")), 1);
    } else {
        QCOMPARE(run.sync->referenceTime(), reference);
        QCOMPARE(f.backend().count(kCycleStore, QStringLiteral("list")), reads);
    }
    // A refused upload leaves changes behind: closing asks; discarding
    // closes and deletes the copy.
    run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncInchide"))->click();
    if (refused) {
        auto *question = shownDialog<QDialog>(run.sync, QStringLiteral("wordNesalvatDialog"));
        QVERIFY(question);
        question->findChild<QPushButton *>(QStringLiteral("nesalvatRenunta"))->click();
    }
    QTRY_VERIFY(!run.sync);
    QCOMPARE(cycleCopies(f), QStringList());
}

// A refused upload, then one the server takes: while the second runs the
// refusal no longer shows, and afterwards the dialog says the save alone.
void TestWordEditCycle::refusedThenSavedSaysTheSuccessAlone()
{
    CycleRun run = cycleToSync();
    QVERIFY(run.sync);
    ScreenFixture &f = *run.f;
    cycleEdit(run.sync->path(), QByteArrayLiteral("PK editat"), 5);
    f.backend().replyOnce(kCycleStore, QStringLiteral("upload_blob"), kit::refuse(QStringLiteral("Refuzat de server")));
    auto *save = run.sync->findChild<QPushButton *>(QStringLiteral("wordSyncSalveaza"));
    save->click();
    QTRY_COMPARE(cycleSaid(run.sync, QAccessible::AlertMessage), QStringList{QStringLiteral("Refuzat de server")});
    QTRY_VERIFY(!run.sync->isUploading());
    f.backend().replyOnce(kCycleStore, QStringLiteral("upload_blob"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}).delayed(300));
    save->click();
    QVERIFY(run.sync->isUploading());
    QCOMPARE(cycleSaid(run.sync, QAccessible::AlertMessage), QStringList());
    QTRY_VERIFY(run.sync->savedShown());
    QVERIFY(cycleSaid(run.sync, QAccessible::StaticText).contains(QStringLiteral("Modificările au fost salvate")));
    QCOMPARE(cycleSaid(run.sync, QAccessible::AlertMessage), QStringList());
    QVERIFY(!SnackBar::current(run.sync));
    saveScreenshot(run.sync, QStringLiteral("contracte_word_sync_saved_after_refusal"));
}

void TestWordEditCycle::unreadableCopy()
{
    CycleRun run = cycleToSync();
    QVERIFY(run.sync);
    const QString path = run.sync->path();
    // The copy replaced by something that cannot be read as a file.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    run.sync->save();
    QTRY_COMPARE(snackText(run.sync), WordSyncDialog::kEroareCitire);
    QCOMPARE(run.f->backend().count(kCycleStore, QStringLiteral("upload_blob")), 0);
    QVERIFY(!run.sync->savedShown());
    QDir().rmdir(path);
}

void TestWordEditCycle::closingWithChangesAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("uploads");
    QTest::addColumn<bool>("closed");
    QTest::newRow("back") << "nesalvatInapoi" << 0 << false;
    QTest::newRow("discard") << "nesalvatRenunta" << 0 << true;
    QTest::newRow("upload") << "nesalvatSalveaza" << 1 << true;
}

void TestWordEditCycle::closingWithChangesAsks()
{
    QFETCH(QString, answer);
    QFETCH(int, uploads);
    QFETCH(bool, closed);
    CycleRun run = cycleToSync();
    QVERIFY(run.sync);
    cycleEdit(run.sync->path(), QByteArrayLiteral("PK schimbat"), 5);
    // Escape asks as "Închide" does.
    QTest::keyClick(run.sync, Qt::Key_Escape);
    auto *question = shownDialog<QDialog>(run.sync, QStringLiteral("wordNesalvatDialog"));
    QVERIFY(question);
    // The question reads before its three answers, in the tree and by Tab.
    const QStringList problems = accessibilityProblems(question);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(question, QStringLiteral("contracte_word_nesalvat"));
    const QPointer<QDialog> asked(question);
    question->findChild<QPushButton *>(answer)->click();
    if (closed) {
        QTRY_VERIFY(!run.sync);
        QCOMPARE(cycleCopies(*run.f), QStringList());
    } else {
        // Back: the question goes, the dialog and its copy stay.
        QTRY_VERIFY(!asked || !asked->isVisible());
        QVERIFY(run.sync && run.sync->isVisible());
        QCOMPARE(cycleCopies(*run.f).size(), 1);
    }
    QCOMPARE(run.f->backend().count(kCycleStore, QStringLiteral("upload_blob")), uploads);
    if (uploads)
        QCOMPARE(cycleUploaded(*run.f), QByteArrayLiteral("PK schimbat"));
}

void TestWordEditCycle::missingWordCancelled()
{
    auto f = cycleFixture();
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_VERIFY(!page->shown().isEmpty());
    page->editInWord(0);
    auto *lipsa = shownDialog<WordLipsaDialog>(page.get(), QStringLiteral("wordLipsaDialog"));
    QVERIFY(lipsa);
    QCOMPARE(cycleCopies(*f).size(), 1);
    saveScreenshot(lipsa, QStringLiteral("contracte_word_lipsa"));
    QSignalSpy finished(page->editCycle(), &WordEditCycle::finished);
    lipsa->findChild<QPushButton *>(QStringLiteral("wordLipsaAnuleaza"))->click();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(cycleCopies(*f), QStringList());
    QVERIFY(f->env.platform().processes.isEmpty());
    QVERIFY(!page->editCycle()->syncDialog());
}

QTEST_MAIN(TestWordEditCycle)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_word_edit_cycle.moc"
