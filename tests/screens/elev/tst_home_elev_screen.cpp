// The pupil home against the demo back end: today's situation, the school
// years, the account dialogs and sign-out.
#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "compressed_zeros.h"
#include "drawn_contrast.h"
#include "memory_peak.h"
#include "screen_fixture.h"
#include "screen_reader.h"
#include "screenshot.h"

#include "core/http_client.h"
#include "core/providers/auth_provider.h"
#include "screens/elev/an_scolar_detail_screen.h"
#include "screens/elev/home_elev_cards.h"
#include "screens/elev/home_elev_screen.h"
#include "screens/forum/forum_screen.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include "json_literal.h"

ZENTRIX_SMALL_SANITIZER_QUARANTINE

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::elev::AziRow;
using zentrix::elev::HomeElevScreen;

namespace {

struct Fixture : ScreenFixture {
    explicit Fixture(std::optional<UserType> account = UserType::elev)
        : ScreenFixture(options(account))
    {
        navigator.current = QStringLiteral("/elev");
    }

    static Options options(std::optional<UserType> account)
    {
        Options o;
        o.account = account;
        return o;
    }

    std::unique_ptr<HomeElevScreen> open() { return ScreenFixture::open<HomeElevScreen>(QSize(900, 760)); }

    // The home in the active window on tab, its page loaded (null, and a
    // failure logged, when it is not).
    std::unique_ptr<HomeElevScreen> openActiveOn(int tab)
    {
        auto screen = open();
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen.get())) {
            qWarning("the home's window never became active");
            return nullptr;
        }
        screen->tabs()->setCurrentIndex(tab);
        if (!ScreenFixture::waitLoaded(screen.get())) {
            qWarning("the home's page never loaded");
            return nullptr;
        }
        return screen;
    }
};

LoadStateView *view(QWidget *screen, const char *name)
{
    return screen->findChild<LoadStateView *>(QLatin1String(name));
}

QString kindsOf(const QList<AziRow> &rows)
{
    QString kinds;
    for (const AziRow &row : rows) {
        switch (row.kind) {
        case AziRow::Kind::Summary:
            kinds += QLatin1Char('S');
            break;
        case AziRow::Kind::Subject:
            kinds += QLatin1Char('H');
            break;
        case AziRow::Kind::Grade:
            kinds += QLatin1Char('N');
            break;
        case AziRow::Kind::Absence:
            kinds += QLatin1Char('A');
            break;
        }
    }
    return kinds;
}

QStringList titlesOf(const QList<AziRow> &rows)
{
    QStringList titles;
    for (const AziRow &row : rows)
        titles << row.title;
    return titles;
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->clear();
    field->insert(text);
}

} // namespace

class TestHomeElevScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleAndTabs();
    void titleWithoutUser();
    void todayFromTheDemo();
    void todayRows_data();
    void todayRows();
    void nothingToday();
    void absenceMarkStandsOutOfItsCircle();
    void failedLoadShowsRetry();
    void failedLoadIsToldAsAnAlert();
    void yearsLoadWhenShownAndOpen();
    void tabIntoTheYearsTellsTheFirstOnce();
    void tabGoesRoundBarTabsAndContent_data();
    void tabGoesRoundBarTabsAndContent();
    void keysOntoTheTabsTellTheShownTab_data();
    void keysOntoTheTabsTellTheShownTab();
    void noYears();
    void refreshReloadsTheShownTab();
    void forumTabLoadsWhenShownAndReloads();
    void passwordChecks_data();
    void passwordChecks();
    void passwordChangedOnTheDemo();
    void emailDialog_data();
    void emailDialog();
    void hostileReplies_data();
    void hostileReplies();
    void aboutLeadsToTheAccountDialogs();
    void signOut();
    void accessible();
    void chosenTabLeavesTheKeyboardOnANamedControl_data();
    void chosenTabLeavesTheKeyboardOnANamedControl();
};

void TestHomeElevScreen::titleAndTabs()
{
    Fixture f;
    auto screen = f.open();
    auto *bar = screen->findChild<PageBar *>();
    QCOMPARE(bar->title(), QStringLiteral("Catalog Elev VELMORA"));
    QCOMPARE(bar->subtitle(), QStringLiteral("Elena Dumitrescu"));
    QTabWidget *tabs = screen->tabs();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Situație azi"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Ani școlari"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Forum"));
    auto *forum = qobject_cast<forum::ForumScreen *>(tabs->widget(2));
    QVERIFY(forum);
    QVERIFY(forum->pupilMode());
    QVERIFY(forum->embedded());
    saveScreenshot(screen.get(), QStringLiteral("home_elev_situatie"));
}

void TestHomeElevScreen::titleWithoutUser()
{
    Fixture f(std::nullopt);
    f.backend().reply(paths::kMain, QStringLiteral("situatieAzi"), FakeReply::envelope(QJsonValue::Null));
    auto screen = f.open();
    QCOMPARE(screen->findChild<PageBar *>()->subtitle(), QStringLiteral("Elev"));
    screen->openAboutDialog();
    QPointer<QDialog> about = shownDialog(screen.get(), QStringLiteral("aboutDialog"));
    QVERIFY(about);
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("aboutJudet"))->text(), QStringLiteral("Județ: -"));
    about->close();
}

void TestHomeElevScreen::todayFromTheDemo()
{
    Fixture f;
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("situatieList"));
    QVERIFY(list);
    QCOMPARE(rowTexts(list), (QStringList{"Astăzi", "Matematică", "Nota 10", "Absență", "Limba engleză", "Nota 8"}));
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("2 note, 1 absențe"));
    QCOMPARE(rowData(list, 2, CardListModel::BadgeRole).toString(), QStringLiteral("10"));
    QCOMPARE(rowData(list, 2, CardListModel::SubtitleRole).toString(), kit::isoToday());
    const RecordedRequest r = f.backend().last(paths::kElev, QStringLiteral("situatieAzi"));
    QCOMPARE(r.method, QByteArray("POST"));
    // The years are asked for only when their tab is shown.
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("aniScolari")), 0);
}

void TestHomeElevScreen::todayRows_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("summary");

    QTest::newRow("grade and absence of one subject")
        << QByteArray(R"({"note":[{"disciplina":"Matematică","nota":"9","data":"2025-10-01"}],
                          "absente":[{"disciplina":"Matematică","data":"2025-10-01"}]})")
        << "SHNA" << QStringList{"Astăzi", "Matematică", "Nota 9", "Absență"} << "1 note, 1 absențe";
    QTest::newRow("no subject goes to Altele; groups in first-seen order")
        << QByteArray(R"({"note":[{"disciplina":"Istorie","nota":7},{"nota":"10"}],
                          "absente":[{"disciplina":"Istorie"},{"disciplina":"Biologie"}]})")
        << "SHNAHNHA"
        << QStringList{"Astăzi", "Istorie", "Nota 7", "Absență", "Altele", "Nota 10", "Biologie", "Absență"}
        << "2 note, 2 absențe";
    QTest::newRow("an empty grade is a grade")
        << QByteArray(R"({"note":[{"disciplina":"Română","nota":""}]})") << "SHN"
        << QStringList{"Astăzi", "Română", "Nota "} << "1 note, 0 absențe";
    QTest::newRow("nothing") << QByteArray(R"({"note":[],"absente":[]})") << "" << QStringList() << "";
}

void TestHomeElevScreen::todayRows()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, kinds);
    QFETCH(QStringList, titles);
    QFETCH(QString, summary);
    const QList<AziRow> rows = elev::situatieAziRows(elev::SituatieAzi::fromJson(jsonObject(data)));
    QCOMPARE(kindsOf(rows), kinds);
    QCOMPARE(titlesOf(rows), titles);
    if (!rows.isEmpty())
        QCOMPARE(rows.first().subtitle, summary);
}

void TestHomeElevScreen::nothingToday()
{
    Fixture f;
    f.school->elev.today.clear();
    auto screen = f.open();
    auto *content = screen->findChild<QStackedWidget *>(QStringLiteral("situatieContent"));
    QVERIFY(content);
    QCOMPARE(content->currentWidget()->objectName(), QStringLiteral("situatieEmpty"));
    QCOMPARE(visibleChild<QLabel>(screen.get(), QStringLiteral("situatieEmptyText"))->text(),
             QStringLiteral("Nu ai primit note sau absențe astăzi"));
}

// The mark of an absence, white in its orange circle, stands out of the
// circle at 3:1 at least, as drawn.
void TestHomeElevScreen::absenceMarkStandsOutOfItsCircle()
{
    Fixture f;
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("situatieList"));
    QVERIFY(list);
    const int absence = int(rowTexts(list).indexOf(QStringLiteral("Absență")));
    QVERIFY(absence > 0);
    const QRect rowRect = list->visualRect(list->model()->index(absence, 0));
    const QImage shot = list->viewport()->grab(rowRect).toImage();
    // The circle: the pixels of the row's one saturated orange.
    QHash<QRgb, int> oranges;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (const QColor c = shot.pixelColor(x, y); c.red() > 180 && c.blue() < 60 && c.green() < 180)
                ++oranges[c.rgb()];
    QVERIFY(!oranges.isEmpty());
    const QColor fill = mostDrawn(oranges);
    QRect circle;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == fill)
                circle |= QRect(x, y, 1, 1);
    QVERIFY2(circle.width() >= 30 && circle.height() >= 30,
             qPrintable(QStringLiteral("%1x%2").arg(circle.width()).arg(circle.height())));
    // The mark: what stands out most inside the circle, clear of its rim.
    const QPointF centre = QRectF(circle).center();
    const double inner = circle.width() * 0.35;
    double best = 1.0;
    for (int y = circle.top(); y <= circle.bottom(); ++y)
        for (int x = circle.left(); x <= circle.right(); ++x)
            if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() <= inner)
                best = std::max(best, contrastRatio(shot.pixelColor(x, y), fill));
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("the mark on %1: %2:1").arg(fill.name()).arg(best, 0, 'f', 2)));
}

void TestHomeElevScreen::failedLoadShowsRetry()
{
    Fixture f;
    f.backend().replyOnce(paths::kElev, QStringLiteral("situatieAzi"),
                          FakeReply::json(jsonObject(R"({"success":1,"message":"Sesiune expirată"})")));
    auto screen = f.open();
    LoadStateView *situatie = view(screen.get(), "situatieView");
    QCOMPARE(situatie->state(), LoadStateView::State::Error);
    // The pupil client's refusal in its display form.
    QCOMPARE(situatie->errorText(), QStringLiteral("Exception: Sesiune expirată"));
    situatie->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QTRY_COMPARE(situatie->state(), LoadStateView::State::Content);
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("situatieAzi")), 2);
}

// A page's failed load is told to a screen reader as it comes up, as an
// alert that reads its words; and again after a retry that fails too.
void TestHomeElevScreen::failedLoadIsToldAsAnAlert()
{
    Fixture f;
    f.backend().reply(paths::kElev, QStringLiteral("situatieAzi"),
                      FakeReply::json(jsonObject(R"({"success":false,"message":"Serviciu indisponibil"})"), 500));
    ScreenReader reader;
    QVERIFY(reader.attached());
    auto screen = f.open();
    LoadStateView *situatie = view(screen.get(), "situatieView");
    QCOMPARE(situatie->state(), LoadStateView::State::Error);
    auto *text = situatie->findChild<QLabel *>(QStringLiteral("errorText"));
    QVERIFY(text && text->isVisible());
    QVERIFY(text->text().contains(QStringLiteral("Serviciu indisponibil")));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(text);
    QCOMPARE(node->role(), QAccessible::AlertMessage);
    QCOMPARE(node->text(QAccessible::Name), text->text());
    QTRY_VERIFY2(reader.alerts().contains(text->text()), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
    reader.clear();
    situatie->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QTRY_COMPARE(f.backend().count(paths::kElev, QStringLiteral("situatieAzi")), 2);
    QTRY_COMPARE(situatie->state(), LoadStateView::State::Error);
    QTRY_VERIFY2(reader.alerts().contains(text->text()), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
}

void TestHomeElevScreen::yearsLoadWhenShownAndOpen()
{
    Fixture f;
    auto screen = f.open();
    screen->tabs()->setCurrentIndex(HomeElevScreen::AniTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    CardListView *list = cardList(screen.get(), QStringLiteral("aniList"));
    QVERIFY(list);
    QCOMPARE(rowTexts(list), (QStringList{"Anul școlar 2025 / 2026", "Anul școlar 2024 / 2025",
                                          "Anul școlar 2023 / 2024"}));
    QCOMPARE(rowTexts(list, CardListModel::BadgeRole), (QStringList{"25", "24", "23"}));
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("Note, absențe, carnet"));
    saveScreenshot(screen.get(), QStringLiteral("home_elev_ani"));

    // Back on the first tab and again here: loaded once.
    screen->tabs()->setCurrentIndex(HomeElevScreen::SituatieTab);
    screen->tabs()->setCurrentIndex(HomeElevScreen::AniTab);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("aniScolari")), 1);

    QVERIFY(clickRow(list, 1));
    auto *detail = f.navigator.top<elev::AnScolarDetailScreen>();
    QVERIFY(detail);
    QCOMPARE(detail->anScolar().idAnScolar, 6);
}

// Tab from the tab bar into the years: the screen reader is told once
// that the keyboard is on the first year.
void TestHomeElevScreen::tabIntoTheYearsTellsTheFirstOnce()
{
    Fixture f;
    auto screen = f.openActiveOn(HomeElevScreen::AniTab);
    QVERIFY(screen);
    CardListView *list = cardList(screen.get(), QStringLiteral("aniList"));
    QVERIFY(list);
    QTabBar *bar = screen->tabs()->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(!list->currentIndex().isValid());
    ScreenReader reader;
    QVERIFY(reader.attached());
    QTest::keyClick(bar, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
    const QString first = QStringLiteral("Anul școlar 2025 / 2026");
    QTRY_VERIFY(reader.focusMoves().contains(first));
    QVERIFY(f.settle());
    QCOMPARE(reader.focusMoves().count(first), 1);
    // Down to the next year and back: each move told once.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    QVERIFY(f.settle());
    QCOMPARE(reader.focusMoves(),
             (QStringList{first, QStringLiteral("Anul școlar 2024 / 2025"), first}));
}

void TestHomeElevScreen::tabGoesRoundBarTabsAndContent_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("content");
    QTest::newRow("Situație azi") << int(HomeElevScreen::SituatieTab) << "situatieList";
    QTest::newRow("Ani școlari") << int(HomeElevScreen::AniTab) << "aniList";
}

// From the content, Tab goes round as the screen reads: the bar's buttons,
// the tabs, the content again; Shift+Tab the same round backwards.
void TestHomeElevScreen::tabGoesRoundBarTabsAndContent()
{
    QFETCH(int, tab);
    QFETCH(QString, content);
    Fixture f;
    auto screen = f.openActiveOn(tab);
    QVERIFY(screen);
    auto *list = screen->findChild<QWidget *>(content);
    QVERIFY(list && list->isVisible());
    list->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), list);
    const auto nameOf = [&](QWidget *w) {
        if (w == screen->tabs()->tabBar())
            return QStringLiteral("tabs");
        return w ? w->objectName() : QStringLiteral("nothing");
    };
    const QStringList round{"aboutButton", "refreshButton", "logoutButton", "tabs", content};
    for (const bool back : {false, true}) {
        QStringList reached;
        for (qsizetype i = 0; i < round.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            reached << nameOf(QApplication::focusWidget());
        }
        QStringList expected = round;
        if (back) {
            std::reverse(expected.begin(), expected.end());
            expected = expected.mid(1) << content;
        }
        QCOMPARE(reached, expected);
    }
}

void TestHomeElevScreen::keysOntoTheTabsTellTheShownTab_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("back");
    QTest::newRow("Shift+Tab from the years") << "aniList" << true;
    QTest::newRow("Tab from the bar's last button") << "logoutButton" << false;
}

// The keyboard coming onto the tabs by Tab or Shift+Tab: the screen reader
// is told the tab shown ("Ani școlari", as the arrows tell it), never the
// nameless bar around the tabs.
void TestHomeElevScreen::keysOntoTheTabsTellTheShownTab()
{
    QFETCH(QString, from);
    QFETCH(bool, back);
    Fixture f;
    auto screen = f.openActiveOn(HomeElevScreen::AniTab);
    QVERIFY(screen);
    auto *start = screen->findChild<QWidget *>(from);
    QVERIFY(start && start->isVisible());
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    QVERIFY(f.settle());
    ScreenReader reader;
    QVERIFY(reader.attached());
    QTest::keyClick(start, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QTabBar *bar = screen->tabs()->tabBar();
    QTRY_VERIFY(bar->hasFocus());
    const QString shown = QStringLiteral("Ani școlari");
    QTRY_VERIFY2(reader.focusMoves().contains(shown), qPrintable(reader.focusMoves().join(QStringLiteral(" | "))));
    QVERIFY(f.settle());
    for (const ToldEvent &told : reader.told())
        if (told.type == QAccessible::Focus)
            QVERIFY2(told.role == QAccessible::PageTab && told.name == shown,
                     qPrintable(QStringLiteral("the focus told on role %1, \"%2\"").arg(int(told.role)).arg(told.name)));
}

void TestHomeElevScreen::noYears()
{
    Fixture f;
    f.backend().reply(paths::kElev, QStringLiteral("aniScolari"), FakeReply::envelope(QJsonArray()));
    auto screen = f.open();
    screen->tabs()->setCurrentIndex(HomeElevScreen::AniTab);
    LoadStateView *ani = view(screen.get(), "aniView");
    QTRY_COMPARE(ani->state(), LoadStateView::State::Empty);
    QCOMPARE(ani->emptyText(), QStringLiteral("Nu există ani școlari disponibili"));
}

void TestHomeElevScreen::refreshReloadsTheShownTab()
{
    Fixture f;
    auto screen = f.open();
    // The keys reach the window the user works in: the active one.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    screen->findChild<QToolButton *>(QStringLiteral("refreshButton"))->click();
    QTRY_COMPARE(f.backend().count(paths::kElev, QStringLiteral("situatieAzi")), 2);
    screen->tabs()->setCurrentIndex(HomeElevScreen::AniTab);
    QTRY_COMPARE(f.backend().count(paths::kElev, QStringLiteral("aniScolari")), 1);
    QVERIFY(f.settle());
    QTest::keySequence(screen->tabs()->currentWidget(), QKeySequence::Refresh);
    QTRY_COMPARE(f.backend().count(paths::kElev, QStringLiteral("aniScolari")), 2);
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("situatieAzi")), 2);
}

// The forum is read when its tab is first opened, not at sign-in; then the
// home's refresh button and F5 read its topics again.
void TestHomeElevScreen::forumTabLoadsWhenShownAndReloads()
{
    const QString forumScript = QStringLiteral("/cataloage/api/forum.php");
    Fixture f;
    auto screen = f.open();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(forumScript, QStringLiteral("categorii")), 0);
    QCOMPARE(f.backend().count(forumScript, QStringLiteral("teme_lista")), 0);

    screen->tabs()->setCurrentIndex(2);
    auto *forum = qobject_cast<forum::ForumScreen *>(screen->tabs()->currentWidget());
    QVERIFY(forum);
    QTRY_COMPARE(f.backend().count(forumScript, QStringLiteral("teme_lista")), 1);
    QVERIFY(ScreenFixture::waitLoaded(forum));
    QCOMPARE(f.backend().count(forumScript, QStringLiteral("categorii")), 1);
    CardListView *list = cardList(forum, QStringLiteral("forumTemeList"));
    QVERIFY(rowCount(list) > 0);

    screen->findChild<QToolButton *>(QStringLiteral("refreshButton"))->click();
    QTRY_COMPARE(f.backend().count(forumScript, QStringLiteral("teme_lista")), 2);
    QVERIFY(f.settle());

    // A real key press on the forum's list.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F5);
    QTRY_COMPARE(f.backend().count(forumScript, QStringLiteral("teme_lista")), 3);
    QVERIFY(f.settle());
    // And on the tab bar, where the keyboard stays after the tab is chosen.
    QTabBar *bar = screen->tabs()->tabBar();
    bar->setFocus();
    QTRY_VERIFY(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_F5);
    QTRY_COMPARE(f.backend().count(forumScript, QStringLiteral("teme_lista")), 4);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("situatieAzi")), 1);
}

void TestHomeElevScreen::passwordChecks_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<bool>("sent");
    QTest::newRow("confirmation left empty") << "demo" << "abcd" << "" << "Parolele noi nu coincid" << false;
    QTest::newRow("three characters") << "demo" << "abc" << "abc" << "Parola nouă trebuie să aibă minim 4 caractere"
                                      << false;
    QTest::newRow("current empty: nothing happens") << "" << "abcd" << "abcd" << "" << false;
    QTest::newRow("exactly four characters pass") << "demo" << "ab+&" << "ab+&" << "Parola a fost schimbată"
                                                  << true;
}

void TestHomeElevScreen::passwordChecks()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, confirm);
    QFETCH(QString, snack);
    QFETCH(bool, sent);
    Fixture f;
    f.backend().reply(paths::kElev, QStringLiteral("change_password"), FakeReply::envelope());
    auto screen = f.open();
    screen->openPasswordDialog();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("passwordDialog"));
    QVERIFY(dialog);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("currentPassword")), current);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("newPassword")), fresh);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("confirmPassword")), confirm);
    dialog->findChild<QPushButton *>(QStringLiteral("changeButton"))->click();
    if (sent) {
        QVERIFY(waitUntil([&] { return SnackBar::current(screen.get()) != nullptr; }));
        QCOMPARE(SnackBar::current(screen.get())->text(), snack);
        QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::green);
        const RecordedRequest r = f.backend().last(paths::kElev, QStringLiteral("change_password"));
        QCOMPARE(r.json().value(QStringLiteral("parola_noua")).toString(), fresh);
        QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        return;
    }
    QVERIFY(f.settle());
    QVERIFY(dialog->isVisible());
    QCOMPARE(f.backend().count(paths::kElev, QStringLiteral("change_password")), 0);
    SnackBar *bar = SnackBar::current(dialog);
    if (snack.isEmpty()) {
        QVERIFY(!bar);
    } else {
        QVERIFY(bar);
        QCOMPARE(bar->text(), snack);
        QCOMPARE(bar->color(), SnackBar::red);
    }
    dialog->close();
}

void TestHomeElevScreen::passwordChangedOnTheDemo()
{
    Fixture f;
    auto screen = f.open();
    screen->openPasswordDialog();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("passwordDialog"));
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("currentPassword")), demo::kPassword);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("newPassword")), QStringLiteral("noua#2026"));
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("confirmPassword")), QStringLiteral("noua#2026"));
    dialog->findChild<QPushButton *>(QStringLiteral("changeButton"))->click();
    QVERIFY(waitUntil([&] { return SnackBar::current(screen.get()) != nullptr; }));
    QCOMPARE(SnackBar::current(screen.get())->text(), QStringLiteral("Parola a fost schimbată cu succes"));
    // The next sign-in needs the new password.
    QVERIFY(!await(f.context().auth().loginDirect(demo::kPupilCnp, demo::kPassword, demo::kCounty, UserType::elev)));
    QVERIFY(await(f.context().auth().loginDirect(demo::kPupilCnp, QStringLiteral("noua#2026"), demo::kCounty,
                                                 UserType::elev)));
}

void TestHomeElevScreen::emailDialog_data()
{
    QTest::addColumn<bool>("profileFails");
    QTest::addColumn<QString>("prefilled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("the demo's address, a new one trimmed")
        << false << "elena.dumitrescu@example.ro" << "  nou+1@example.ro " << "nou+1@example.ro";
    QTest::newRow("a failed profile opens empty") << true << "" << "a@b.ro" << "a@b.ro";
    QTest::newRow("blanks do nothing") << false << "elena.dumitrescu@example.ro" << "   " << "";
}

void TestHomeElevScreen::emailDialog()
{
    QFETCH(bool, profileFails);
    QFETCH(QString, prefilled);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Fixture f;
    if (profileFails)
        f.backend().replyOnce(paths::kElev, QStringLiteral("profile"), FakeReply::text("x", 500));
    auto screen = f.open();
    screen->openEmailDialog();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("emailDialog"));
    QVERIFY(dialog);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("emailField"));
    QCOMPARE(field->text(), prefilled);
    typeInto(field, typed);
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    if (saved.isEmpty()) {
        QVERIFY(f.settle());
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.backend().requestsFor(paths::kElev, QStringLiteral("profile")).last().method, QByteArray("GET"));
        dialog->close();
        return;
    }
    QVERIFY(waitUntil([&] { return SnackBar::current(screen.get()) != nullptr; }));
    QCOMPARE(SnackBar::current(screen.get())->text(), QStringLiteral("Email-ul de recuperare a fost salvat"));
    QCOMPARE(f.school->elev.email, saved);
    const RecordedRequest put = f.backend().last(paths::kElev, QStringLiteral("profile"));
    QCOMPARE(put.method, QByteArray("PUT"));
    QCOMPARE(put.json().value(QStringLiteral("email")).toString(), saved);
}

// A reply past the size cap, however it comes (without end, announced too
// long, a compression bomb, a head or a trailer without end), to the home's
// read and to both account writes: the place that tells the outcome says
// the reply is too large, once, never a network failure, and the program
// holds at most twice the cap meanwhile.
void TestHomeElevScreen::hostileReplies_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<FakeReply>("reply");
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    const QByteArray piece(0x10000, ' ');
    const QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    const auto bomb = [&ok](const char *coding, int bits) {
        const QByteArray bytes = compressedZeros(qint64(256) << 20, bits);
        return FakeReply::rawBytes(ok + "Content-Encoding: " + coding + "\r\nContent-Length: "
                                   + QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes);
    };
    const QList<QPair<const char *, FakeReply>> shapes{
        {"endless chunks", FakeReply::rawBytes(ok + "Transfer-Encoding: chunked\r\n\r\n", chunk)},
        {"a length past the cap", FakeReply::rawBytes(ok + "Content-Length: 99999999999\r\n\r\n", piece)},
        {"gzip bomb", bomb("gzip", kGzipBits)},
        {"zlib deflate bomb", bomb("deflate", kZlibBits)},
        {"bare deflate bomb", bomb("deflate", kRawDeflateBits)},
        {"endless header lines", FakeReply::rawBytes(ok, "X-Padding: " + QByteArray(100, 'a') + "\r\n")},
        {"endless trailer", FakeReply::rawBytes(ok + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n",
                                                "X-Trailer: " + QByteArray(100, 'a') + "\r\n")},
    };
    for (const char *call : {"situatieAzi", "change_password", "profile"})
        for (const auto &[shape, reply] : shapes)
            QTest::addRow("%s, %s", call, shape) << QString::fromLatin1(call) << reply;
}

void TestHomeElevScreen::hostileReplies()
{
    QFETCH(QString, call);
    QFETCH(FakeReply, reply);
    const QString tooLarge = QStringLiteral("Răspunsul serverului este prea mare.");
    Fixture f;
    const bool read = call == QLatin1String("situatieAzi");
    if (!read) {
        // The profile's read fills the e-mail dialog; its write is the PUT.
        f.backend().reply("PUT", paths::kElev, call, reply);
        f.backend().reply("POST", paths::kElev, call, reply);
    }
    QString shown;
    QPointer<QDialog> dialog;
    auto screen = f.open();
    QVERIFY(f.settle());
    // What the reply costs, from the moment the call is made.
    std::optional<HeapPeak> heap;
    if (read) {
        f.backend().replyOnce(paths::kElev, call, reply);
        heap.emplace();
        screen->findChild<QToolButton *>(QStringLiteral("refreshButton"))->click();
        LoadStateView *situatie = view(screen.get(), "situatieView");
        QTRY_COMPARE_WITH_TIMEOUT(situatie->state(), LoadStateView::State::Error, kEventWaitMs);
        shown = situatie->errorText();
    } else {
        if (call == QLatin1String("change_password")) {
            screen->openPasswordDialog();
            dialog = shownDialog(screen.get(), QStringLiteral("passwordDialog"));
            QVERIFY(dialog);
            typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("currentPassword")), demo::kPassword);
            typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("newPassword")), QStringLiteral("noua#2026"));
            typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("confirmPassword")), QStringLiteral("noua#2026"));
            heap.emplace();
            dialog->findChild<QPushButton *>(QStringLiteral("changeButton"))->click();
        } else {
            screen->openEmailDialog();
            dialog = shownDialog(screen.get(), QStringLiteral("emailDialog"));
            QVERIFY(dialog);
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("emailField"));
            field->clear();
            typeInto(field, QStringLiteral("nou@example.ro"));
            heap.emplace();
            dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        }
        QVERIFY(waitUntil([&] { return SnackBar::current(dialog) || SnackBar::current(screen.get()); }, 10000));
        SnackBar *bar = SnackBar::current(dialog) ? SnackBar::current(dialog) : SnackBar::current(screen.get());
        shown = bar->text();
        // Refused: the dialog stays with what was typed.
        QVERIFY(dialog && dialog->isVisible());
    }
    heap->stop();
    qInfo("%s: heap peak growth %lld KiB", QTest::currentDataTag(), heap->bytes() >> 10);
    QVERIFY2(shown.endsWith(tooLarge), qPrintable(shown));
    QCOMPARE(shown.count(QStringLiteral("Eroare")), shown.startsWith(QStringLiteral("Eroare")) ? 1 : 0);
    QVERIFY2(!shown.contains(QStringLiteral("rețea")) && !shown.contains(QStringLiteral("comunica")), qPrintable(shown));
    QVERIFY2(heap->bytes() <= 2 * kDefaultMaxReplyBytes, qPrintable(QString::number(heap->bytes())));
    if (dialog)
        dialog->close();
}

void TestHomeElevScreen::aboutLeadsToTheAccountDialogs()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QToolButton *>(QStringLiteral("aboutButton"))->click();
    QPointer<QDialog> about = shownDialog(screen.get(), QStringLiteral("aboutDialog"));
    QVERIFY(about);
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("aboutProduct"))->text(), QStringLiteral("Catalog Elev VELMORA"));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("aboutJudet"))->text(), QStringLiteral("Județ: Bacău"));
    about->findChild<QPushButton *>(QStringLiteral("passwordTile"))->click();
    QTRY_VERIFY(!about);
    QPointer<QDialog> password = shownDialog(screen.get(), QStringLiteral("passwordDialog"));
    QVERIFY(password);
    password->close();

    screen->openAboutDialog();
    about = shownDialog(screen.get(), QStringLiteral("aboutDialog"));
    about->findChild<QPushButton *>(QStringLiteral("emailTile"))->click();
    QPointer<QDialog> email = shownDialog(screen.get(), QStringLiteral("emailDialog"));
    QVERIFY(email);
    email->close();
}

void TestHomeElevScreen::signOut()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QToolButton *>(QStringLiteral("logoutButton"))->click();
    auto *dialog = shownDialog(screen.get(), QStringLiteral("logoutDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Sigur vrei să te deconectezi?"));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmLogoutButton"))->click();
    QVERIFY(waitUntil([&] { return f.navigator.calls.contains(QStringLiteral("go /login")); }));
    QVERIFY(!f.context().auth().state().isSignedIn());
}

void TestHomeElevScreen::accessible()
{
    Fixture f;
    auto screen = f.open();
    screen->tabs()->setCurrentIndex(HomeElevScreen::AniTab);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestHomeElevScreen::chosenTabLeavesTheKeyboardOnANamedControl_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("from");
    QTest::newRow("its action, keyboard in the page") << "action" << "page";
    QTest::newRow("its action, keyboard on the tabs") << "action" << "tabs";
    QTest::newRow("arrow, keyboard on the tabs") << "keys" << "tabs";
}

// The page "Ani școlari" chosen from the tree or by the arrows: the
// keyboard is on a named control (the page's first stop, or the tab), never
// on the page's container, wherever it was before and while the page loads.
void TestHomeElevScreen::chosenTabLeavesTheKeyboardOnANamedControl()
{
    QFETCH(QString, how);
    QFETCH(QString, from);
    Fixture f;
    auto screen = f.open();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QTabBar *bar = screen->tabs()->tabBar();
    if (from == QLatin1String("page")) {
        QWidget *page = screen->tabs()->currentWidget();
        QWidget *stop = page->nextInFocusChain();
        while (stop != page && !((stop->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && stop->isVisible()
                                 && page->isAncestorOf(stop)))
            stop = stop->nextInFocusChain();
        QVERIFY2(stop != page, "the first page has no stop");
        stop->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), stop);
    } else {
        bar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(bar->hasFocus());
    }
    ScreenReader reader;
    QVERIFY(reader.attached());
    // The page is first read when chosen: it has no stop of its own yet.
    if (how == QLatin1String("action")) {
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(bar)->child(HomeElevScreen::AniTab);
        QVERIFY(tab);
        QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("Ani școlari"));
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QTest::keyClick(bar, Qt::Key_Right);
    }
    QTRY_COMPARE(screen->tabs()->currentIndex(), int(HomeElevScreen::AniTab));
    const auto keyboardIsNamed = [&](const char *when) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused, when);
        QVERIFY2(focused == bar || screen->tabs()->currentWidget()->isAncestorOf(focused), when);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(focused);
        if (QAccessibleInterface *part = node->focusChild())
            node = part;
        QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1: the keyboard is on a nameless %2").arg(QLatin1String(when), focused->metaObject()->className())));
        const QStringList problems = treeProblems(screen.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // The reader was last told of a named node.
        const QStringList moves = reader.focusMoves();
        if (!moves.isEmpty())
            QVERIFY2(!moves.constLast().trimmed().isEmpty(), qPrintable(moves.join(QStringLiteral(" | "))));
    };
    keyboardIsNamed("chosen");
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    keyboardIsNamed("loaded");
}

QTEST_MAIN(TestHomeElevScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_home_elev_screen.moc"
