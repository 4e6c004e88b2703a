#include "widgets/page_work.h"

#include "await.h"
#include "fake_backend.h"
#include "test_env.h"

#include "core/constants.h"
#include "core/errors.h"
#include "services/cadre_api_service.h"
#include "widgets/load_state_view.h"
#include "widgets/snack_bar.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <type_traits>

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
    void closingThePageAbortsPendingRead();
    void closingThePageAbortsPendingWrite();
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
                             << QStringLiteral("Eroare: Nota este blocată");
    // A refusal of 7.7 MB reaches the snack bar as a few hundred characters.
    QTest::newRow("refused at length") << FakeReply::failure(QString(7700 * 1000, QLatin1Char('m'))) << false
                                       << QStringLiteral("Eroare: ") + QString(300, QLatin1Char('m')) + QChar(0x2026);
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

void TestPageWork::closingThePageAbortsPendingWrite()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kGrades, FakeReply::hanging());
    auto page = std::make_unique<Page>(env.context());
    QWidget *window = &page->window;
    auto outcome = std::make_shared<Outcome>();
    bool followedUp = false;
    page->work->write(observed(page->work->service<cadre::CadreApiService>()->deleteGrade(3), outcome),
                      QStringLiteral("Notă ștearsă"), [&followedUp] { followedUp = true; });
    QTRY_COMPARE(env.backend().count(paths::kCadre, kGrades), 1);
    page.reset();
    QTRY_VERIFY(outcome->ended);
    QVERIFY(outcome->cancelled);
    QVERIFY(!followedUp);
    Q_UNUSED(window);
}

QTEST_MAIN(TestPageWork)
#include "tst_page_work.moc"
