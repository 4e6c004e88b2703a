#include "widgets/forms/page_work.h"

#include "await.h"
#include "fake_backend.h"
#include "test_env.h"

#include "core/constants.h"
#include "core/errors.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QColor>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <optional>
#include <type_traits>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

QJsonObject classesReply(const QStringList &names)
{
    QJsonArray list;
    int id = 1;
    for (const QString &name : names)
        list.append(QJsonObject{{QStringLiteral("id_clase"), id++}, {QStringLiteral("nume_clasa"), name}});
    return QJsonObject{{QStringLiteral("success"), true},
                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("classes"), list}}}};
}

const QString kClasses = QStringLiteral("classes");
const QString kGrades = QStringLiteral("grades");

// What a task under test ended with.
struct Outcome {
    bool ended = false;
    bool cancelled = false;
};

// Passes the task's result or error through, noting how it ended.
template <typename T>
QCoro::Task<T> observed(QCoro::Task<T> task, std::shared_ptr<Outcome> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->ended = true;
        } else {
            T result = co_await std::move(task);
            outcome->ended = true;
            co_return result;
        }
    } catch (const HttpError &e) {
        outcome->ended = true;
        outcome->cancelled = e.kind() == HttpError::Kind::Cancelled;
        throw;
    } catch (...) {
        outcome->ended = true;
        throw;
    }
}

// A write's answer that carries the server's message (as the contracts
// module's Saved).
struct Said {
    QString message;
};

// A write that ends with message, or is refused with it.
QCoro::Task<Said> answered(QString message, bool refused)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (refused)
        throw ServiceError(message);
    co_return Said{message};
}

// A write that the server refuses with text (a RefusalError), or that
// fails on the way with it.
QCoro::Task<int> refusedOrFailed(QString text, bool refusal)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (refusal)
        throw RefusalError(text);
    throw ServiceError(text);
}

// A task that fails with the error named: "http" (a dropped connection),
// "refusal" or "service", with text.
QCoro::Task<int> failingWith(QString kind, QString text)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (kind == QLatin1String("http"))
        throw HttpError(HttpError::Kind::Connection, 0, QStringLiteral("dropped"));
    if (kind == QLatin1String("refusal"))
        throw RefusalError(text);
    throw ServiceError(text);
}

QCoro::Task<> withoutValue(QCoro::Task<int> write)
{
    co_await std::move(write);
}

// A page with one list view, hosted in a window for the snack bar.
struct Page {
    QWidget window;
    QPointer<QWidget> page = new QWidget(&window);
    LoadStateView *view = new LoadStateView(page);
    PageWork *work;

    explicit Page(AppContext &context) : work(new PageWork(context, page))
    {
        window.resize(600, 400);
        view->setContent(new QLabel(QStringLiteral("conținut")));
        window.show();
    }
};

} // namespace

class TestPageWork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadShowsTheOutcome_data();
    void loadShowsTheOutcome();
    void onlyTheNewestLoadIsShown();
    void writeReportsInTheSnackBar_data();
    void writeReportsInTheSnackBar();
    void writeUsesItsFailurePrefix();
    void writeShowsWhatItsTextsSay_data();
    void writeShowsWhatItsTextsSay();
    void writeShowsEveryFailureAlike_data();
    void writeShowsEveryFailureAlike();
    void writeSayingMakesItsTextFromTheResult_data();
    void writeSayingMakesItsTextFromTheResult();
    void showFailureShowsAfterItsPrefix();
    void closingThePageAbortsPendingRead();
    void closingThePageLetsAConfirmedWriteFinish();
    void changeTakenAfterLeavingReadsTheListsThatShow_data();
    void changeTakenAfterLeavingReadsTheListsThatShow();
    void failureFormOfTheLoad_data();
    void failurePrefixKeepsTheKind_data();
    void failurePrefixKeepsTheKind();
    void failureFormOfTheLoad();
    void runBusyShowsASheetWhileTheTaskRuns();
    void searchWaitsForTheLastCallAndNewestWins();
    void cancelledSearchNeverLeaves();
    void askAnswersTheDialog_data();
    void askAnswersTheDialog();
    void askStopsTheFlowWhenThePageCloses();
    void stepAnswersOnlyWhileThePageLives_data();
    void stepAnswersOnlyWhileThePageLives();
};

void TestPageWork::loadShowsTheOutcome_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("content") << FakeReply::json(classesReply({QStringLiteral("5A")}))
                             << int(LoadStateView::State::Content) << QString();
    QTest::newRow("empty") << FakeReply::json(classesReply({})) << int(LoadStateView::State::Empty)
                           << QStringLiteral("Nicio clasă");
    QTest::newRow("server down") << FakeReply::dropped() << int(LoadStateView::State::Error) << QString();
}

void TestPageWork::loadShowsTheOutcome()
{
    QFETCH(FakeReply, reply);
    QFETCH(int, state);
    QFETCH(QString, text);
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kClasses, reply);
    Page page(env.context());
    QList<cadre::ClassRoom> shown;
    page.work->load<QList<cadre::ClassRoom>>(
        page.view, page.work->service<cadre::CadreApiService>()->getClasses(),
        [&](QList<cadre::ClassRoom> classes) {
            shown = classes;
            return !classes.isEmpty();
        },
        {QStringLiteral("Se încarcă..."), QStringLiteral("Nicio clasă")});
    QCOMPARE(page.view->state(), LoadStateView::State::Loading);
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(int(page.view->state()), state);
    if (state == int(LoadStateView::State::Empty))
        QCOMPARE(page.view->emptyText(), text);
    if (state == int(LoadStateView::State::Error))
        QVERIFY(!page.view->errorText().isEmpty());
    if (state == int(LoadStateView::State::Content))
        QCOMPARE(shown.value(0).numeClasa, QStringLiteral("5A"));
}

void TestPageWork::onlyTheNewestLoadIsShown()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    // The first answer arrives after the second.
    env.backend().reply(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("nou")})));
    env.backend().replyOnce(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("vechi")})).delayed(400));
    Page page(env.context());
    QStringList rendered;
    const auto render = [&](QList<cadre::ClassRoom> classes) {
        rendered << classes.value(0).numeClasa;
        return true;
    };
    auto service = page.work->service<cadre::CadreApiService>();
    page.work->load<QList<cadre::ClassRoom>>(page.view, service->getClasses(), render);
    QTRY_COMPARE(env.backend().count(paths::kCadre, kClasses), 1);
    page.work->load<QList<cadre::ClassRoom>>(page.view, service->getClasses(), render);
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(rendered.join(QLatin1Char(',')), QStringLiteral("nou"));
    QCOMPARE(page.view->state(), LoadStateView::State::Content);
}

void TestPageWork::writeReportsInTheSnackBar_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("text");
    QTest::newRow("done") << FakeReply::envelope(QJsonObject{}, true) << true << QStringLiteral("Notă ștearsă");
    QTest::newRow("refused") << FakeReply::failure(QStringLiteral("Nota este blocată")) << false
                             << QStringLiteral("Eroare: Exception: Nota este blocată");
    // A refusal of 7.7 MB reaches the snack bar as a few hundred characters.
    QTest::newRow("refused at length") << FakeReply::failure(QString(7700 * 1000, QLatin1Char('m'))) << false
                                       << QStringLiteral("Eroare: Exception: ") + QString(300, QLatin1Char('m')) + QChar(0x2026);
}

void TestPageWork::writeReportsInTheSnackBar()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, succeeds);
    QFETCH(QString, text);
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kGrades, reply);
    Page page(env.context());
    QElapsedTimer clock;
    clock.start();
    bool followedUp = false;
    page.work->write(page.work->service<cadre::CadreApiService>()->deleteGrade(3), QStringLiteral("Notă ștearsă"),
                     [&] { followedUp = true; });
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(followedUp, succeeds);
    SnackBar *bar = SnackBar::current(&page.window);
    QVERIFY(bar);
    QVERIFY2(bar->text().endsWith(text.section(QStringLiteral(": "), -1)), qPrintable(bar->text()));
    QVERIFY(bar->text().startsWith(succeeds ? text : QStringLiteral("Eroare: ")));
    QCOMPARE(bar->color(), succeeds ? SnackBar::green : SnackBar::red);
    QCOMPARE(bar->text(), text);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
}

void TestPageWork::closingThePageAbortsPendingRead()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kClasses, FakeReply::hanging());
    auto page = std::make_unique<Page>(env.context());
    auto outcome = std::make_shared<Outcome>();
    bool rendered = false;
    page->work->load<QList<cadre::ClassRoom>>(
        page->view, observed(page->work->service<cadre::CadreApiService>()->getClasses(), outcome),
        [&rendered](QList<cadre::ClassRoom>) {
            rendered = true;
            return true;
        });
    QTRY_COMPARE(env.backend().count(paths::kCadre, kClasses), 1);
    page.reset();
    QTRY_VERIFY(outcome->ended);
    QVERIFY(outcome->cancelled);
    QVERIFY(!rendered);
}

void TestPageWork::writeUsesItsFailurePrefix()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kGrades, FakeReply::failure(QStringLiteral("Nota este blocată")));
    Page page(env.context());
    page.work->write(page.work->writer<cadre::CadreApiService>()->deleteGrade(3),
                     PageWork::WriteTexts{QStringLiteral("Notă ștearsă"), QStringLiteral("Eroare ștergere: ")});
    QTRY_COMPARE(page.work->pending(), 0);
    SnackBar *bar = SnackBar::current(&page.window);
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("Eroare ștergere: Exception: Nota este blocată"));
    QCOMPARE(bar->color(), SnackBar::red);
}

void TestPageWork::writeShowsWhatItsTextsSay_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QColor>("successColor");
    QTest::addColumn<QColor>("failureColor");
    QTest::addColumn<bool>("replyMessage");
    QTest::addColumn<QString>("shown"); // empty: no snack bar
    QTest::addColumn<QColor>("color");
    const QColor none;
    QTest::newRow("the server's message") << false << "" << "" << none << none << true << "Model șters." << SnackBar::green;
    QTest::newRow("its message unasked") << false << "" << "" << none << none << false << "" << none;
    QTest::newRow("own text over the message") << false << "Salvat" << "" << none << none << true << "Salvat" << SnackBar::green;
    QTest::newRow("plain success") << false << "Salvat cu succes!" << "Eroare: " << SnackBar::neutral << SnackBar::neutral
                                   << false << "Salvat cu succes!" << SnackBar::neutral;
    QTest::newRow("refusal alone") << true << "" << "" << none << none << true << "Model șters." << SnackBar::red;
    QTest::newRow("plain refusal") << true << "" << "Eroare: " << none << SnackBar::neutral << false
                                   << "Eroare: Model șters." << SnackBar::neutral;
    QTest::newRow("warning") << true << "Conținut salvat" << "Nesincronizat: " << none << SnackBar::orange << false
                             << "Nesincronizat: Model șters." << SnackBar::orange;
}

// What a write shows: its own text, else the server's message when asked,
// in the colours the page names; a refusal after the prefix.
void TestPageWork::writeShowsWhatItsTextsSay()
{
    QFETCH(bool, refused);
    QFETCH(QString, success);
    QFETCH(QString, prefix);
    QFETCH(QColor, successColor);
    QFETCH(QColor, failureColor);
    QFETCH(bool, replyMessage);
    QFETCH(QString, shown);
    QFETCH(QColor, color);
    TestEnv env;
    Page page(env.context());
    bool followedUp = false;
    QString failure;
    page.work->write<Said>(answered(QStringLiteral("Model șters."), refused),
                           PageWork::WriteTexts{.success = success,
                                                .failurePrefix = prefix,
                                                .successColor = successColor,
                                                .failureColor = failureColor,
                                                .replyMessage = replyMessage},
                           [&followedUp](const Said &) { followedUp = true; },
                           [&failure](const QString &text) { failure = text; });
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(followedUp, !refused);
    QCOMPARE(failure, refused ? QStringLiteral("Model șters.") : QString());
    SnackBar *bar = SnackBar::current(&page.window);
    if (shown.isEmpty()) {
        QVERIFY(!bar);
        return;
    }
    QVERIFY(bar);
    QCOMPARE(bar->text(), shown);
    QCOMPARE(bar->color(), color);
}

void TestPageWork::writeSayingMakesItsTextFromTheResult_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QStringList>("followUps");
    QTest::newRow("saved") << false << "Chestionar salvat (ID: 12)" << SnackBar::green
                           << QStringList{QStringLiteral("then"), QStringLiteral("reload")};
    QTest::newRow("refused") << true << "Eroare la salvare: 12" << QColor(AppTheme::errorStrong)
                             << QStringList{QStringLiteral("failed 12")};
}

// A write whose success text is made from its result: that text in green,
// then the caller's follow-up and the page's success form; a failure as
// its texts say, and only the failure hook.
void TestPageWork::writeSayingMakesItsTextFromTheResult()
{
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    QFETCH(QColor, color);
    QFETCH(QStringList, followUps);
    TestEnv env;
    Page page(env.context());
    QStringList ran;
    page.work->setSuccessForm({[&ran] { ran << QStringLiteral("reload"); }});
    page.work->writeSaying<Said>(
        answered(QStringLiteral("12"), refused),
        [](const Said &said) { return QStringLiteral("Chestionar salvat (ID: %1)").arg(said.message); },
        PageWork::WriteTexts{.success = {}, .failurePrefix = QStringLiteral("Eroare la salvare: "),
                             .failureColor = AppTheme::errorStrong},
        [&ran](const Said &) { ran << QStringLiteral("then"); },
        [&ran](const QString &text) { ran << QStringLiteral("failed ") + text; });
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(ran, followUps);
    SnackBar *bar = SnackBar::current(&page.window);
    QVERIFY(bar);
    QCOMPARE(bar->text(), shown);
    QCOMPARE(bar->color(), color);
}

void TestPageWork::writeShowsEveryFailureAlike_data()
{
    QTest::addColumn<bool>("refusal"); // a RefusalError, else a ServiceError
    QTest::addColumn<bool>("value");   // a write answering a value, else none
    QTest::newRow("refusal") << true << true;
    QTest::newRow("refusal, no value") << true << false;
    QTest::newRow("failed request") << false << true;
    QTest::newRow("failed request, no value") << false << false;
}

// A write's failure, a refusal in the server's words or a request that
// failed on the way, shows after the texts' prefix in the failure's colour;
// the failure hook gets the text alone.
void TestPageWork::writeShowsEveryFailureAlike()
{
    QFETCH(bool, refusal);
    QFETCH(bool, value);
    TestEnv env;
    Page page(env.context());
    const QString text = QStringLiteral("Contractul are documente");
    const PageWork::WriteTexts texts{.success = QStringLiteral("Șters"), .failureColor = SnackBar::neutral};
    QString failure;
    const auto failed = [&failure](const QString &t) { failure = t; };
    if (value)
        page.work->write<int>(refusedOrFailed(text, refusal), texts, {}, failed);
    else
        page.work->write(withoutValue(refusedOrFailed(text, refusal)), texts, {}, failed);
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(failure, text);
    SnackBar *bar = SnackBar::current(&page.window);
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("Eroare: Contractul are documente"));
    QCOMPARE(bar->color(), SnackBar::neutral);
}

// A run that is not a write shows its failure after the prefix, in the
// colour named, then runs its own follow-up; a success shows nothing.
void TestPageWork::showFailureShowsAfterItsPrefix()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().replyOnce(paths::kCadre, kClasses, FakeReply::failure(QStringLiteral("Sesiune expirată")));
    Page page(env.context());
    QString followed;
    page.work->run<QList<cadre::ClassRoom>>(
        page.work->service<cadre::CadreApiService>()->getClasses(), [](QList<cadre::ClassRoom>) {},
        page.work->showFailure(
            QStringLiteral("Eroare clase: "), [&followed](const QString &text) { followed = text; }, 0,
            SnackBar::neutral));
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(followed, QStringLiteral("Exception: Sesiune expirată"));
    SnackBar *bar = SnackBar::current(&page.window);
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("Eroare clase: Exception: Sesiune expirată"));
    QCOMPARE(bar->color(), SnackBar::neutral);

    // The default: "Eroare: " in red.
    env.backend().replyOnce(paths::kCadre, kClasses, FakeReply::failure(QStringLiteral("Server ocupat")));
    page.work->run<QList<cadre::ClassRoom>>(page.work->service<cadre::CadreApiService>()->getClasses(),
                                            [](QList<cadre::ClassRoom>) {}, page.work->showFailure());
    QTRY_COMPARE(SnackBar::current(&page.window)->text(), QStringLiteral("Eroare: Exception: Server ocupat"));
    QCOMPARE(SnackBar::current(&page.window)->color(), SnackBar::red);
}

// A write the user confirmed finishes after its page closed (its result is
// kept); only the follow-up on the closed page is dropped.
void TestPageWork::closingThePageLetsAConfirmedWriteFinish()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kGrades, FakeReply::envelope(QJsonObject{}, true).delayed(300));
    auto page = std::make_unique<Page>(env.context());
    auto outcome = std::make_shared<Outcome>();
    bool followedUp = false;
    page->work->write(observed(page->work->writer<cadre::CadreApiService>()->deleteGrade(3), outcome),
                      QStringLiteral("Notă ștearsă"), [&followedUp] { followedUp = true; });
    QTRY_COMPARE(env.backend().count(paths::kCadre, kGrades), 1);
    page.reset();
    QTRY_VERIFY(outcome->ended);
    QVERIFY(!outcome->cancelled);
    QVERIFY(!followedUp);
}

void TestPageWork::changeTakenAfterLeavingReadsTheListsThatShow_data()
{
    QTest::addColumn<bool>("listShows");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("reads");
    QTest::newRow("list shown, taken") << true << true << false << 1;
    QTest::newRow("list under another page, taken") << false << true << false << 0;
    QTest::newRow("list shown, refused") << true << true << true << 0;
    // Its own follow-up leads back to the list.
    QTest::newRow("list shown, taken while its page shows") << true << false << false << 0;
}

// A write that changes the lists of a kind, its page closed before the
// server answers: a list of that kind that shows reads again once the
// server took it; a list that does not show (it reads again as the user
// comes back to it), a list of another kind, a refused write and a write
// whose page still shows (its follow-up leads back to the list) read
// nothing.
void TestPageWork::changeTakenAfterLeavingReadsTheListsThatShow()
{
    QFETCH(bool, listShows);
    QFETCH(bool, left);
    QFETCH(bool, refused);
    QFETCH(int, reads);
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    auto gate = std::make_shared<ReplyGate>();
    env.backend().holdAnswers(paths::kCadre, kGrades, gate);
    env.backend().reply(paths::kCadre, kGrades,
                        refused ? FakeReply::failure(QStringLiteral("Nota este blocată"))
                                : FakeReply::envelope(QJsonObject{}, true));
    Page list(env.context());
    if (!listShows)
        list.page->hide();
    int read = 0;
    int otherRead = 0;
    list.work->followChanges(QStringLiteral("note"), [&read] { ++read; });
    list.work->followChanges(QStringLiteral("absente"), [&otherRead] { ++otherRead; });
    auto page = std::make_unique<Page>(env.context());
    page->work->write(page->work->changing(QStringLiteral("note"),
                                           page->work->writer<cadre::CadreApiService>()->deleteGrade(3)),
                      QStringLiteral("Notă ștearsă"));
    QTRY_COMPARE(env.backend().count(paths::kCadre, kGrades), 1);
    QCOMPARE(env.context().writes().count(), 1);
    if (left)
        page.reset();
    QCOMPARE(read, 0);
    gate->open();
    QTRY_COMPARE(env.context().writes().count(), 0);
    QCOMPARE(read, reads);
    QCOMPARE(otherRead, 0);
}

void TestPageWork::failureFormOfTheLoad_data()
{
    QTest::addColumn<bool>("snackBar");
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("loadPrefix"); // the load's own failure prefix
    QTest::addColumn<QString>("failure");
    const QString form = QStringLiteral("Eroare: Exception: Server ocupat");
    const QString own = QStringLiteral("Eroare încărcare clase: ");
    QTest::newRow("error view") << false << true << int(LoadStateView::State::Error) << QString() << form;
    QTest::newRow("snack bar keeps what was read") << true << true << int(LoadStateView::State::Content) << QString()
                                                   << form;
    QTest::newRow("snack bar, nothing read yet") << true << false << int(LoadStateView::State::Error) << QString()
                                                 << form;
    QTest::newRow("the load's prefix, error view") << false << true << int(LoadStateView::State::Error) << own
                                                   << QStringLiteral("Eroare încărcare clase: Exception: Server ocupat");
    QTest::newRow("the load's prefix, snack bar") << true << true << int(LoadStateView::State::Content) << own
                                                  << QStringLiteral("Eroare încărcare clase: Exception: Server ocupat");
}

void TestPageWork::failureFormOfTheLoad()
{
    QFETCH(bool, snackBar);
    QFETCH(bool, readBefore);
    QFETCH(int, state);
    QFETCH(QString, loadPrefix);
    QFETCH(QString, failure);
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kClasses, FakeReply::failure(QStringLiteral("Server ocupat")));
    if (readBefore)
        env.backend().replyOnce(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("5A")})));
    Page page(env.context());
    page.work->setFailureForm({snackBar, QStringLiteral("Eroare: "), QStringLiteral("Reincearca")});
    QStringList shown;
    const auto load = [&] {
        page.work->load<QList<cadre::ClassRoom>>(page.view, page.work->service<cadre::CadreApiService>()->getClasses(),
                                                 [&](QList<cadre::ClassRoom> classes) {
                                                     shown = {classes.value(0).numeClasa};
                                                     return true;
                                                 },
                                                 {.failurePrefix = loadPrefix});
        QTRY_COMPARE(page.work->pending(), 0);
    };
    load();
    if (readBefore)
        load();
    QCOMPARE(int(page.view->state()), state);
    SnackBar *bar = SnackBar::current(&page.window);
    if (state == int(LoadStateView::State::Content)) {
        QCOMPARE(shown, QStringList{QStringLiteral("5A")});
        QVERIFY(bar);
        QCOMPARE(bar->text(), failure);
        QCOMPARE(bar->color(), SnackBar::red);
    } else {
        QVERIFY(!bar);
        QCOMPARE(page.view->errorText(), failure);
        auto *retry = page.view->findChild<QPushButton *>(QStringLiteral("retryButton"));
        QVERIFY(retry);
        QCOMPARE(retry->text(), QStringLiteral("Reincearca"));
    }
}

void TestPageWork::failurePrefixKeepsTheKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("raised"); // the kind caught

    QTest::newRow("failed request") << QStringLiteral("http") << QString() << QStringLiteral("Eroare upload: ")
                                    << QStringLiteral("Eroare upload: Nu s-a putut comunica cu serverul.")
                                    << QStringLiteral("http");
    QTest::newRow("refusal") << QStringLiteral("refusal") << QStringLiteral("Format neacceptat")
                             << QStringLiteral("Eroare upload: ") << QStringLiteral("Eroare upload: Format neacceptat")
                             << QStringLiteral("refusal");
    QTest::newRow("Eroare said once") << QStringLiteral("service") << QStringLiteral("Eroare rețea: timeout")
                                      << QStringLiteral("Eroare: ") << QStringLiteral("Eroare rețea: timeout")
                                      << QStringLiteral("service");
    QTest::newRow("refusal beginning with Eroare") << QStringLiteral("refusal") << QStringLiteral("Eroare la salvare")
                                                   << QStringLiteral("Eroare: ")
                                                   << QStringLiteral("Eroare la salvare") << QStringLiteral("refusal");
}

void TestPageWork::failurePrefixKeepsTheKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, shown);
    QFETCH(QString, raised);
    QString caught;
    QString said;
    try {
        static_cast<void>(await(withFailurePrefix(failingWith(kind, text), prefix)));
    } catch (const HttpError &e) {
        caught = QStringLiteral("http");
        said = e.text();
        QCOMPARE(int(e.kind()), int(HttpError::Kind::Connection));
        QVERIFY(e.isNetworkFailure());
    } catch (const RefusalError &e) {
        caught = QStringLiteral("refusal");
        said = e.text();
    } catch (const ServiceError &e) {
        caught = QStringLiteral("service");
        said = e.text();
    }
    QCOMPARE(said, shown);
    QCOMPARE(caught, raised);
}

void TestPageWork::runBusyShowsASheetWhileTheTaskRuns()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("5A")})).delayed(200));
    Page page(env.context());
    bool sheetWhenDone = true;
    int done = 0;
    page.work->runBusy<QList<cadre::ClassRoom>>(page.work->service<cadre::CadreApiService>()->getClasses(),
                                                [&](QList<cadre::ClassRoom>) {
                                                    ++done;
                                                    sheetWhenDone = page.page->findChild<BusyDialog *>() != nullptr
                                                                    && page.page->findChild<BusyDialog *>()->isVisible();
                                                });
    auto *sheet = page.page->findChild<BusyDialog *>(QStringLiteral("busyDialog"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    sheet->reject(); // Escape: the sheet stays
    QVERIFY(sheet->isVisible());
    QTRY_COMPARE(done, 1);
    QVERIFY(!sheetWhenDone);
    QTRY_VERIFY(!page.page->findChild<BusyDialog *>());
}

// A burst of calls waits for the last one (the wait is stretched while the
// burst is typed, then shortened: no fixed wait), sends one request with the
// newest text, and an older answer arriving later is dropped.
void TestPageWork::searchWaitsForTheLastCallAndNewestWins()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("nou")})));
    env.backend().replyOnce(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("vechi")})).delayed(400));
    Page page(env.context());
    QCOMPARE(page.work->searchDelay(), PageWork::kSearchDelayMs);
    page.work->setSearchDelay(60 * 60 * 1000);
    QStringList asked;
    QStringList shown;
    const void *key = page.view;
    const auto type = [&](const QString &text) {
        page.work->search<QList<cadre::ClassRoom>>(
            key,
            [&, text] {
                asked << text;
                return page.work->service<cadre::CadreApiService>()->getClasses();
            },
            [&](QList<cadre::ClassRoom> classes) { shown << classes.value(0).numeClasa; });
    };
    for (const QString &text : {QStringLiteral("P"), QStringLiteral("Po"), QStringLiteral("Pop")})
        type(text);
    QVERIFY(page.work->isDebouncing(key));
    // Another request round trip: the burst has not left.
    await(page.work->service<cadre::CadreApiService>()->getClasses());
    QVERIFY(asked.isEmpty());
    page.work->setSearchDelay(0);
    QTRY_COMPARE(asked, QStringList{QStringLiteral("Pop")});
    QVERIFY(!page.work->isDebouncing(key));
    QTRY_COMPARE(shown, QStringList{QStringLiteral("nou")});
    // The slow answer ("vechi") went to the round trip above; now a search
    // overtaken by a newer one.
    env.backend().replyOnce(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("vechi")})).delayed(400));
    type(QStringLiteral("Popa"));
    QTRY_COMPARE(asked.size(), 2);
    QTRY_COMPARE(env.backend().count(paths::kCadre, kClasses), 3);
    type(QStringLiteral("Popescu"));
    QTRY_COMPARE(page.work->pending(), 0);
    QCOMPARE(asked.last(), QStringLiteral("Popescu"));
    QCOMPARE(shown, (QStringList{QStringLiteral("nou"), QStringLiteral("nou")}));
}

void TestPageWork::cancelledSearchNeverLeaves()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kClasses, FakeReply::json(classesReply({QStringLiteral("5A")})));
    Page page(env.context());
    page.work->setSearchDelay(60 * 60 * 1000);
    bool started = false;
    page.work->search<QList<cadre::ClassRoom>>(
        page.view,
        [&] {
            started = true;
            return page.work->service<cadre::CadreApiService>()->getClasses();
        },
        [](QList<cadre::ClassRoom>) {});
    page.work->cancelSearch(page.view);
    QVERIFY(!page.work->isDebouncing(page.view));
    page.work->setSearchDelay(0);
    await(page.work->service<cadre::CadreApiService>()->getClasses());
    QVERIFY(!started);
}

void TestPageWork::askAnswersTheDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestPageWork::askAnswersTheDialog()
{
    QFETCH(bool, accept);
    TestEnv env;
    Page page(env.context());
    auto *dialog = new QDialog(page.page);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    std::optional<bool> answer;
    struct Flow {
        static QCoro::Task<bool> run(PageWork *work, QDialog *dialog)
        {
            const bool accepted = co_await work->ask(dialog);
            co_return accepted;
        }
    };
    page.work->run<bool>(Flow::run(page.work, dialog), [&](bool accepted) { answer = accepted; });
    QTRY_VERIFY(dialog->isVisible());
    if (accept)
        dialog->accept();
    else
        dialog->reject();
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, accept);
}

void TestPageWork::askStopsTheFlowWhenThePageCloses()
{
    TestEnv env;
    auto page = std::make_unique<Page>(env.context());
    auto *dialog = new QDialog(page->page);
    auto stoppedBy = std::make_shared<QString>();
    auto went = std::make_shared<bool>(false);
    struct Flow {
        static QCoro::Task<> run(PageWork *work, QDialog *dialog, std::shared_ptr<bool> went,
                                 std::shared_ptr<QString> stoppedBy)
        {
            try {
                co_await work->ask(dialog);
                *went = true;
            } catch (const PageClosed &closed) {
                *stoppedBy = closed.text();
            }
        }
    };
    startTask(Flow::run(page->work, dialog, went, stoppedBy));
    QTRY_VERIFY(dialog->isVisible());
    page.reset();
    QTRY_VERIFY(!stoppedBy->isEmpty());
    QVERIFY(!*went);
}

void TestPageWork::stepAnswersOnlyWhileThePageLives_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("close");
    for (const bool busy : {false, true}) {
        const char *kind = busy ? "busy step" : "step";
        QTest::addRow("%s, value", kind) << busy << false << false;
        QTest::addRow("%s, failure", kind) << busy << true << false;
        QTest::addRow("%s, value, page closed", kind) << busy << false << true;
        QTest::addRow("%s, failure, page closed", kind) << busy << true << true;
    }
}

// A flow's step answers the task's value or raises its failure while the
// page lives; once the page closed it raises PageClosed, whatever the task
// answered. A busy step shows its sheet while the task runs.
void TestPageWork::stepAnswersOnlyWhileThePageLives()
{
    QFETCH(bool, busy);
    QFETCH(bool, fail);
    QFETCH(bool, close);
    TestEnv env;
    auto page = std::make_unique<Page>(env.context());
    struct Seen {
        bool ended = false;
        std::optional<int> value;
        QString failure;
        QString stoppedBy;
    };
    auto seen = std::make_shared<Seen>();
    struct Flow {
        static QCoro::Task<> run(PageWork *work, bool busy, bool fail, std::shared_ptr<Seen> seen)
        {
            try {
                QCoro::Task<int> task = fail ? failingWith(QStringLiteral("service"), QStringLiteral("refuzat"))
                                             : answerLater(7);
                QCoro::Task<int> stepping = busy ? work->stepBusy(std::move(task)) : work->step(std::move(task));
                seen->value = co_await std::move(stepping);
            } catch (const PageClosed &closed) {
                seen->stoppedBy = closed.text();
            } catch (const ZentrixError &error) {
                seen->failure = error.text();
            }
            seen->ended = true;
        }
        static QCoro::Task<int> answerLater(int value)
        {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            co_return value;
        }
    };
    startTask(Flow::run(page->work, busy, fail, seen));
    const QPointer<QDialog> sheet = page->page->findChild<QDialog *>(QStringLiteral("busyDialog"));
    QCOMPARE(sheet && sheet->isVisible(), busy);
    if (close)
        page.reset();
    QTRY_VERIFY(seen->ended);
    if (close) {
        QCOMPARE(seen->stoppedBy, PageClosed().text());
        QVERIFY(!seen->value);
        QCOMPARE(seen->failure, QString());
        return;
    }
    QCOMPARE(seen->stoppedBy, QString());
    QCOMPARE(seen->value, fail ? std::optional<int>() : std::optional<int>(7));
    QCOMPARE(seen->failure, fail ? QStringLiteral("refuzat") : QString());
    if (busy)
        QVERIFY(!sheet || !sheet->isVisible());
}

QTEST_MAIN(TestPageWork)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_page_work.moc"
