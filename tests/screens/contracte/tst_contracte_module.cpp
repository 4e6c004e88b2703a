// The contracts module's entry, dashboard, guide, unit data page and the
// signature and stamp dialog, against the demo back end.

#include "accessibility_walker.h"
#include "keyboard_on.h"
#include "await.h"
#include "drawn_contrast.h"
#include "drawn_focus.h"
#include "drawn_icon.h"
#include "form_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/contracte_help_dialog.h"
#include "screens/contracte/contracte_module_entry.h"
#include "screens/contracte/contracte_pages.h"
#include "screens/contracte/dashboard_screen.h"
#include "screens/contracte/date_unitate_screen.h"
#include "screens/contracte/semnatura_stampila_dialog.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_session.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/icons.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QPropertyAnimation>
#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QAccessible>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kAuthPath = QStringLiteral("/contracte_admin/api/auth.php");
const QString kBridge = QStringLiteral("login_from_zentrix3");

// A fixture signed in as the demo school ("school") or the company.
std::unique_ptr<ScreenFixture> contracteFixture(const QString &who, int receiveTimeoutMs = 0)
{
    ScreenFixture::Options options;
    options.account = std::nullopt;
    if (receiveTimeoutMs > 0)
        options.receiveTimeoutMs = receiveTimeoutMs;
    auto f = std::make_unique<ScreenFixture>(options);
    if (who != QLatin1String("none")) {
        const QString user = who == QLatin1String("company") ? demo::kCompanyUser : demo::kSchoolUser;
        const bool signedIn =
            await(f->context().auth().loginDirect(user, demo::kPassword, demo::kCounty, UserType::zentrix3));
        if (!signedIn)
            qWarning("the demo account did not sign in");
    }
    return f;
}

// host shown the size of the application's window (what the guide opens
// over).
void showAsTheApplication(QWidget &host)
{
    host.resize(1280, 800);
    host.show();
}

// The module open for who on its dashboard, its "Semnătură & Ștampilă"
// dialog opened from there and loaded (dialog stays null when it is not).
struct ImagesDialog {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<ContracteModuleEntry> entry;
    SemnaturaStampilaDialog *dialog = nullptr;
};

void showImagesDialog(ImagesDialog &open, const QString &who)
{
    open.fixture = contracteFixture(who);
    open.entry = open.fixture->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(open.entry->dashboard());
    open.entry->dashboard()->findChild<QToolButton *>(QStringLiteral("contracteSemnatura"))->click();
    auto *dialog = shownDialog<SemnaturaStampilaDialog>(open.entry.get(), QStringLiteral("semnaturaStampilaDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(!dialog->isLoading());
    open.dialog = dialog;
}

SemnaturaStampilaDialog *openImagesDialog(ImagesDialog &open, const QString &who)
{
    showImagesDialog(open, who);
    return open.dialog;
}

QStringList shownLabels(QWidget *dashboard, const QString &prefix)
{
    QStringList labels;
    for (int i = 0; i < kContractePageCount; ++i)
        if (auto *button = dashboard->findChild<QToolButton *>(prefix + QString::number(i)))
            labels << QString(button->text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return labels;
}

} // namespace

class TestContracteModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void entryOpensTheDashboard_data();
    void entryOpensTheDashboard();
    void unitNameAtTheRightOfTheBar_data();
    void unitNameAtTheRightOfTheBar();
    void railKeyboardMarkFollowsTheButtons();
    void narrowWindowShowsTheBottomBar_data();
    void narrowWindowShowsTheBottomBar();
    void destinationChosenWithoutTheMouse_data();
    void destinationChosenWithoutTheMouse();
    void entryFailureOffersRetry();
    void entryWithoutSignIn();
    void entryPurgesLeftEditCopies_data();
    void entryPurgesLeftEditCopies();
    void secondEntryReusesTheModuleSignIn();
    void exitForgetsTheModuleSignIn();
    void choosingAPageBuildsItAgain();
    void aPageFailureGoesWithItsPage();
    void guideJumpsToChapters();
    void guideContentsRowsEvenlySpaced();
    void guideBarShowsItsIcon();
    void unitDataLoadsAndSaves();
    void unitDataFieldsLeadWithTheirIcons_data();
    void unitDataFieldsLeadWithTheirIcons();
    void unitDataRefusedKeepsTheFields();
    void unitDataRefusalLeavesTheButtonsFree_data();
    void unitDataRefusalLeavesTheButtonsFree();
    void imagesDialogShowsTheTiles();
    void imagesDialogStartsOnItsFirstControl();
    void modalDialogsDimTheModule_data();
    void modalDialogsDimTheModule();
    void undrawablePictureIsNotLoaded_data();
    void undrawablePictureIsNotLoaded();
    void imagesDialogUploadsAndDeletes();
    void imagesDialogShowsARefusal_data();
    void imagesDialogShowsARefusal();
    void imagesDialogDeleteWithoutAnswer();
    void imagesDialogHoldsItsDeletion_data();
    void imagesDialogHoldsItsDeletion();
    void imagesDialogGrowsDownward();
};

void TestContracteModule::entryOpensTheDashboard_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("rail");
    QTest::addColumn<QString>("unit");
    QTest::newRow("school") << "school" << 3
                            << QStringList{"Clienți", "Bibliotecă", "Biblioteca mea", "Documentele mele"}
                            << QString();
    QStringList all;
    for (const ContractePageItem &item : contractePageItems())
        all << item.label;
    QTest::newRow("company") << "company" << 0 << all << "Edu Soft Consulting SRL";
}

void TestContracteModule::entryOpensTheDashboard()
{
    QFETCH(QString, who);
    QFETCH(int, selected);
    QFETCH(QStringList, rail);
    QFETCH(QString, unit);
    auto f = contracteFixture(who);
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    QVERIFY(dashboard->isWide());
    QTRY_COMPARE(dashboard->selectedIndex(), selected);
    QCOMPARE(shownLabels(dashboard, QStringLiteral("rail_")), rail);
    // Every rail label shows whole, chosen (bold) or not.
    for (QToolButton *button : dashboard->findChildren<QToolButton *>()) {
        if (!button->objectName().startsWith(QStringLiteral("rail_")) || !button->isVisible())
            continue;
        QFont bold = button->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (const QString &line : button->text().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) + 4 <= button->contentsRect().width(), qPrintable(line));
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        QCOMPARE(button->accessibleName(), QString(button->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // A page tab, selected when its page shows.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(node->role(), QAccessible::PageTab);
        QCOMPARE(bool(node->state().selected), button->isChecked());
        QVERIFY(!node->state().checkable);
    }
    QCOMPARE(dashboard->findChild<QLabel *>(QStringLiteral("dashboardTitle"))->text(),
             contractePageItems().at(selected).label);
    QVERIFY(dashboard->findChild<QToolButton *>(QStringLiteral("rail_") + QString::number(selected))->isChecked());
    QCOMPARE(f->backend().count(kAuthPath, kBridge), 1);
    if (!unit.isEmpty())
        QVERIFY(entry->findChildren<QLabel *>().size() > 0);
    saveScreenshot(entry.get(), QStringLiteral("contracte_dashboard_") + who);
}

void TestContracteModule::unitNameAtTheRightOfTheBar_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("name"); // the unit's name given to the module; "" keeps the demo's
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::newRow("company") << "company" << "" << 1280 << true;
    QTest::newRow("school") << "school" << "" << 1280 << true;
    QTest::newRow("a long name, cut") << "company"
                                      << QStringLiteral("Societatea Comercială de Servicii Informatice și Consultanță "
                                                        "pentru Unitățile de Învățământ Preuniversitar din Județul "
                                                        "Bacău Edu Soft Consulting SRL")
                                      << 1000 << false;
}

// The signed-in unit's name stands in the top bar at the right, before
// its buttons, on one line: cut with an ellipsis when the title and the
// buttons leave it too little room, read whole by a screen reader.
void TestContracteModule::unitNameAtTheRightOfTheBar()
{
    QFETCH(QString, who);
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(bool, whole);
    auto f = contracteFixture(who);
    DemoContracteUnit *unit =
        f->school->contracte.unitFor(who == QLatin1String("company") ? demo::kCompanyUser : demo::kSchoolUser);
    QVERIFY(unit);
    if (!name.isEmpty())
        unit->abonat.insert(QStringLiteral("denumire"), name);
    name = unit->abonat.value(QStringLiteral("denumire")).toString();
    QVERIFY(!name.isEmpty());
    auto entry = f->open<ContracteModuleEntry>(QSize(width, 800));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    auto *bar = dashboard->findChild<PageBar *>();
    QVERIFY(bar);
    auto *shown = bar->findChild<QLabel *>(QStringLiteral("dashboardUnit"));
    QVERIFY(shown && shown->isVisible());
    // Not a second line under the title.
    QVERIFY(!bar->subtitleLabel()->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), name);
    QCOMPARE(shown->font().pixelSize(), AppTheme::fontBody);
    if (whole) {
        QCOMPARE(shown->text(), name);
    } else {
        QVERIFY(shown->text().endsWith(QChar(0x2026)));
        QVERIFY(name.startsWith(shown->text().chopped(1)));
    }
    QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->contentsRect().width());
    // Between the title, shown whole, and the buttons, all of them inside
    // the bar.
    const auto place = [bar](QWidget *w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
    QLabel *title = bar->titleLabel();
    QVERIFY(title->width() >= title->fontMetrics().horizontalAdvance(title->text()));
    const QRect nameRect = place(shown);
    QVERIFY(nameRect.left() > place(title).right());
    QToolButton *help = bar->findChild<QToolButton *>(QStringLiteral("contracteHelp"));
    QVERIFY(nameRect.right() < place(help).left());
    QToolButton *exit = bar->findChild<QToolButton *>(QStringLiteral("contracteExit"));
    QVERIFY(exit->isVisible() && place(exit).right() < bar->width());
    // Drawn in white on the bar's indigo.
    const QImage drawn = bar->grab(nameRect).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mostDrawn(drawn).rgb(), QColor(AppTheme::schoolAccount).rgb());
    QVERIFY(drawnContrast(drawn) >= 4.5);
    saveScreenshot(dashboard, QStringLiteral("contracte_bar_") + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

// A rail button reached by Tab is marked along its own rounded edge, never
// by a pill drawn inside it across its second line; chosen or not.
void TestContracteModule::railKeyboardMarkFollowsTheButtons()
{
    auto f = contracteFixture(QStringLiteral("company"));
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    QTRY_COMPARE(dashboard->selectedIndex(), 0);
    int twoLines = 0;
    for (int index = 0; index < int(contractePageItems().size()); ++index) {
        auto *button = dashboard->findChild<QToolButton *>(QStringLiteral("rail_") + QString::number(index));
        QVERIFY(button && button->isVisible());
        if (!button->isEnabled() || (index != 0 && !button->text().contains(QLatin1Char('\n'))))
            continue;
        twoLines += button->text().contains(QLatin1Char('\n')) ? 1 : 0;
        const DrawnMark drawn = drawnFocusMark(button);
        saveScreenshot(entry.get(), QStringLiteral("contracte_rail_focus_%1").arg(index));
        const QStringList problems = markOffTheOutline(drawn, 8);
        QVERIFY2(problems.isEmpty(), qPrintable(button->text() + QLatin1Char(' ') + problems.join(QLatin1Char('\n'))));
    }
    QVERIFY(twoLines > 0);
}

void TestContracteModule::narrowWindowShowsTheBottomBar_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("destinations");
    QTest::newRow("school at 800") << "school" << 800 << false << 4;
    QTest::newRow("school at 801") << "school" << 801 << true << 4;
    QTest::newRow("company at 800") << "company" << 800 << false << 12;
}

void TestContracteModule::narrowWindowShowsTheBottomBar()
{
    QFETCH(QString, who);
    QFETCH(int, width);
    QFETCH(bool, wide);
    QFETCH(int, destinations);
    auto f = contracteFixture(who);
    auto entry = f->open<ContracteModuleEntry>(QSize(width, 700));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    QCOMPARE(dashboard->width(), width);
    QCOMPARE(dashboard->isWide(), wide);
    QWidget *bar = dashboard->findChild<QWidget *>(QStringLiteral("contracteBottomBar"));
    QCOMPARE(bar->isVisible(), !wide);
    QCOMPARE(dashboard->findChild<QWidget *>(QStringLiteral("contracteRail"))->isVisible(), wide);
    QCOMPARE(shownLabels(dashboard, QStringLiteral("tab_")).size(), destinations);
    // The highlighted destination follows the chosen page.
    const int start = who == QLatin1String("school") ? 3 : 0;
    QTRY_COMPARE(dashboard->selectedIndex(), start);
    QVERIFY(dashboard->findChild<QToolButton *>(QStringLiteral("tab_") + QString::number(start))->isChecked());
    if (!wide) {
        // A destination chosen through the bar opens its page.
        dashboard->findChild<QToolButton *>(QStringLiteral("tab_11"))->click();
        QCOMPARE(dashboard->selectedIndex(), 11);
        QVERIFY(dashboard->findChild<QToolButton *>(QStringLiteral("rail_11"))->isChecked());
        saveScreenshot(entry.get(), QStringLiteral("contracte_narrow_") + who);
    }
}

void TestContracteModule::destinationChosenWithoutTheMouse_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<TurnBy>("by");
    QTest::newRow("rail, through the tree") << 1280 << "rail_" << TurnBy::Tree;
    QTest::newRow("rail, by Space") << 1280 << "rail_" << TurnBy::Space;
    QTest::newRow("bottom bar, through the tree") << 800 << "tab_" << TurnBy::Tree;
    QTest::newRow("bottom bar, by Space") << 800 << "tab_" << TurnBy::Space;
}

// A destination of the rail or of the bottom bar chosen as a screen reader
// chooses it (its "Toggle"), or by Space, opens its page as a click does:
// the bar reads its title, and the page shown is built anew.
void TestContracteModule::destinationChosenWithoutTheMouse()
{
    QFETCH(int, width);
    QFETCH(QString, prefix);
    QFETCH(TurnBy, by);
    auto f = contracteFixture(QStringLiteral("company"));
    auto entry = f->open<ContracteModuleEntry>(QSize(width, 700));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    QTRY_COMPARE(dashboard->selectedIndex(), 0);
    const QPointer<QWidget> before = dashboard->currentPage();
    const int clienti = int(ContractePage::Clienti);
    auto *destination = dashboard->findChild<QToolButton *>(prefix + QString::number(clienti));
    QVERIFY(destination && destination->isVisible());
    QVERIFY(turnButton(destination, by));
    auto *title = dashboard->findChild<QLabel *>(QStringLiteral("dashboardTitle"));
    QTRY_COMPARE(title->text(), contractePageItems().at(clienti).label);
    QVERIFY(dashboard->currentPage() && dashboard->currentPage() != before.data());
    QVERIFY(dashboard->currentPage()->isVisible());
    // A page tab reads selected.
    QVERIFY(QAccessible::queryAccessibleInterface(destination)->state().selected);
    QVERIFY(!QAccessible::queryAccessibleInterface(dashboard->findChild<QToolButton *>(prefix + QStringLiteral("0")))
                 ->state().selected);
}

void TestContracteModule::entryFailureOffersRetry()
{
    auto f = contracteFixture(QStringLiteral("school"));
    f->backend().replyOnce(kAuthPath, kBridge, kit::refuse(QStringLiteral("Abonament expirat")));
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_COMPARE(entry->errorText(), QStringLiteral("Abonament expirat"));
    QVERIFY(!entry->dashboard());
    QVERIFY(entry->findChild<QLabel *>(QStringLiteral("contracteEsec"))->isVisible());
    QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("contracteEsec"))->text(),
             QStringLiteral("Nu m-am putut conecta la serviciul Contracte"));
    QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("contracteEroare"))->text(), QStringLiteral("Abonament expirat"));
    saveScreenshot(entry.get(), QStringLiteral("contracte_entry_error"));
    auto *retry = entry->findChild<QPushButton *>(QStringLiteral("contracteReincearca"));
    QVERIFY(retry->isVisible());
    retry->click();
    QTRY_VERIFY(entry->dashboard());
    QCOMPARE(f->backend().count(kAuthPath, kBridge), 2);
    // The back button of the error page leads to the main menu.
    auto f2 = contracteFixture(QStringLiteral("school"));
    f2->backend().replyOnce(kAuthPath, kBridge, FakeReply::failure(QStringLiteral("Serviciu indisponibil"), 500));
    auto failed = f2->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(!failed->errorText().isEmpty());
    failed->findChild<QToolButton *>(QStringLiteral("backButton"))->click();
    QCOMPARE(f2->navigator.calls.value(0), QStringLiteral("go /meniu"));
}

void TestContracteModule::entryWithoutSignIn()
{
    auto f = contracteFixture(QStringLiteral("none"));
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_COMPARE(entry->errorText(), QStringLiteral("Sesiune ZENTRIX3 lipsă"));
    QCOMPARE(f->backend().count(kAuthPath, kBridge), 0);
}

void TestContracteModule::entryPurgesLeftEditCopies_data()
{
    QTest::addColumn<QString>("who");
    QTest::newRow("signed in") << "school";
    QTest::newRow("without a sign-in") << "none";
}

void TestContracteModule::entryPurgesLeftEditCopies()
{
    QFETCH(QString, who);
    auto f = contracteFixture(who);
    // What an editing cycle cut short leaves: its copies, beside a file of
    // the user's own.
    const QString folder = f->env.platform().documentsDir() + QLatin1Char('/') + WordEditor::kEditFolderName;
    QVERIFY(QDir().mkpath(folder));
    const QStringList left{WordEditor::kCopyPrefix + QStringLiteral("12_1700000000000.docx"),
                           WordEditor::kCopyPrefix + QStringLiteral("7_1700000000001.pdf")};
    for (const QString &name : left + QStringList{QStringLiteral("notite.docx")}) {
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("copie");
    }
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notite.docx")});
    if (who == QLatin1String("none"))
        QTRY_VERIFY(!entry->errorText().isEmpty());
    else
        QTRY_VERIFY(entry->dashboard());
}

void TestContracteModule::secondEntryReusesTheModuleSignIn()
{
    auto f = contracteFixture(QStringLiteral("company"));
    {
        auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
        QTRY_VERIFY(entry->dashboard());
    }
    auto again = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(again->dashboard());
    QCOMPARE(f->backend().count(kAuthPath, kBridge), 1);
}

void TestContracteModule::exitForgetsTheModuleSignIn()
{
    auto f = contracteFixture(QStringLiteral("company"));
    {
        auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
        QTRY_VERIFY(entry->dashboard());
        entry->dashboard()->findChild<QToolButton *>(QStringLiteral("contracteExit"))->click();
        QCOMPARE(f->navigator.calls.value(0), QStringLiteral("go /meniu"));
        QVERIFY(!f->context().service<ContracteSession>()->isSignedIn());
    }
    auto again = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(again->dashboard());
    QCOMPARE(f->backend().count(kAuthPath, kBridge), 2);
}

void TestContracteModule::choosingAPageBuildsItAgain()
{
    auto f = contracteFixture(QStringLiteral("company"));
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    QPointer<QWidget> first = dashboard->currentPage();
    dashboard->findChild<QToolButton *>(QStringLiteral("rail_4"))->click();
    QCOMPARE(dashboard->selectedIndex(), 4);
    QCOMPARE(dashboard->findChild<QLabel *>(QStringLiteral("dashboardTitle"))->text(), QStringLiteral("Categorii"));
    QTRY_VERIFY(!first);
    QPointer<QWidget> categorii = dashboard->currentPage();
    dashboard->findChild<QToolButton *>(QStringLiteral("rail_0"))->click();
    QTRY_VERIFY(!categorii);
    QVERIFY(dashboard->currentPage());
    QWidget *page = dashboard->currentPage();
    QVERIFY(page->objectName() == QStringLiteral("contracteScreen")
            || page->findChild<QWidget *>(QStringLiteral("contracteScreen")));
}

// A refused reload of "Documentele mele" says so in red over that page;
// choosing "Biblioteca mea" takes the message away with the page it spoke of.
void TestContracteModule::aPageFailureGoesWithItsPage()
{
    auto f = contracteFixture(QStringLiteral("company"));
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    dashboard->findChild<QToolButton *>(QStringLiteral("rail_") + QString::number(int(ContractePage::DocumenteleMele)))
        ->click();
    QVERIFY(f->settle());
    auto *refresh = dashboard->currentPage()->findChild<QToolButton *>(QStringLiteral("documenteRefresh"));
    QVERIFY(refresh);
    QTRY_VERIFY(refresh->isVisible());
    const QString store = QStringLiteral("/contracte_admin/api/documente_mele.php");
    f->backend().replyOnce(store, QStringLiteral("list"), kit::refuse(QStringLiteral("Refuzat de server")));
    refresh->click();
    QTRY_COMPARE(snackText(dashboard), QStringLiteral("Eroare: Refuzat de server"));
    const auto alerts = [&] {
        QStringList said;
        walkListed(QAccessible::queryAccessibleInterface(entry->window()), [&](QAccessibleInterface *node) {
            if (node->state().invisible)
                return false;
            if (node->role() == QAccessible::AlertMessage)
                said << node->text(QAccessible::Name);
            return true;
        });
        return said;
    };
    QCOMPARE(alerts(), QStringList{QStringLiteral("Eroare: Refuzat de server")});
    dashboard->findChild<QToolButton *>(QStringLiteral("rail_") + QString::number(int(ContractePage::BibliotecaMea)))
        ->click();
    // At once, not when its time ends (4 s).
    QTRY_COMPARE_WITH_TIMEOUT(snackText(dashboard), QString(), 1000);
    QCOMPARE(alerts(), QStringList());
    QVERIFY(f->settle());
    saveScreenshot(entry->window(), QStringLiteral("contracte_message_left_with_its_page"));
}

void TestContracteModule::guideJumpsToChapters()
{
    QWidget host;
    showAsTheApplication(host);
    ContracteHelpDialog guide(&host);
    guide.show();
    QCOMPARE(contracteHelpChapters().size(), 10);
    QTRY_VERIFY(guide.isVisible());
    QCOMPARE(guide.scrollPosition(), 0);
    // A chapter's button shows its pointer "›" but is read in words only.
    auto *intro = guide.findChild<QPushButton *>(QStringLiteral("ghidCuprins_intro"));
    QVERIFY(intro->text().endsWith(QStringLiteral("\u203A")));
    QAccessibleInterface *introNode = QAccessible::queryAccessibleInterface(intro);
    QCOMPARE(introNode->text(QAccessible::Name), QStringLiteral("1. Bun venit"));
    QCOMPARE(introNode->actionInterface()->localizedActionDescription(QAccessibleActionInterface::pressAction()),
             QStringLiteral("1. Bun venit"));
    const QStringList problems = accessibilityProblems(&guide);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    guide.findChild<QPushButton *>(QStringLiteral("ghidCuprins_faq"))->click();
    QTRY_VERIFY(guide.scrollPosition() > 0);
    // The guide glides to a chapter: its place is read once it got there.
    QTRY_VERIFY(guide.findChildren<QPropertyAnimation *>().isEmpty());
    saveScreenshot(&guide, QStringLiteral("contracte_guide_faq"));
    const int atFaq = guide.scrollPosition();
    guide.findChild<QPushButton *>(QStringLiteral("ghidCuprinsDin_faq"))->click();
    QTRY_COMPARE(guide.scrollPosition(), 0);
    guide.jumpTo(QStringLiteral("clienti"));
    QTRY_VERIFY(guide.scrollPosition() > 0 && guide.scrollPosition() < atFaq);
    guide.findChild<QPushButton *>(QStringLiteral("ghidAmInteles"))->click();
    QVERIFY(!guide.isVisible());
}

// The contents read as an even list: every row as high as the others and
// the same step from one to the next, whatever its emoji's face needs.
void TestContracteModule::guideContentsRowsEvenlySpaced()
{
    QWidget host;
    showAsTheApplication(host);
    ContracteHelpDialog guide(&host);
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    auto *contents = guide.findChild<QWidget *>(QStringLiteral("ghidCuprins"));
    QVERIFY(contents);
    QList<QRect> rows;
    for (const ContracteHelpChapter &chapter : contracteHelpChapters()) {
        auto *row = guide.findChild<QPushButton *>(QStringLiteral("ghidCuprins_") + chapter.id);
        QVERIFY(row && row->isVisible());
        rows << QRect(row->mapTo(contents, QPoint(0, 0)), row->size());
    }
    QCOMPARE(rows.size(), 10);
    QStringList uneven;
    for (int i = 1; i < rows.size(); ++i) {
        if (rows.at(i).height() != rows.first().height())
            uneven << QStringLiteral("row %1 is %2 px high, row 1 %3").arg(i + 1).arg(rows.at(i).height()).arg(rows.first().height());
        const int step = rows.at(i).top() - rows.at(i - 1).top();
        const int firstStep = rows.at(1).top() - rows.at(0).top();
        if (step != firstStep)
            uneven << QStringLiteral("rows %1-%2 are %3 px apart, rows 1-2 %4").arg(i).arg(i + 1).arg(step).arg(firstStep);
    }
    QVERIFY2(uneven.isEmpty(), qPrintable(uneven.join(QStringLiteral("; "))));
    // The words as drawn keep the same step: the top of each row's number
    // ("1." … "10.", before its emoji) stands as far below its row's top in
    // every row.
    saveScreenshot(contents, QStringLiteral("contracte_guide_contents"));
    const QImage shot = contents->grab().toImage();
    const QColor page = shot.pixelColor(rows.first().left() + rows.first().width() - 2, rows.first().top() + 1);
    QList<int> inkTops;
    for (int i = 0; i < rows.size(); ++i) {
        const QRect &row = rows.at(i);
        const int numberWidth = QFontMetrics(guide.findChild<QPushButton *>(QStringLiteral("ghidCuprins_")
                                                                         + contracteHelpChapters().at(i).id)
                                                 ->font())
                                    .horizontalAdvance(QString::number(i + 1) + QLatin1Char('.'));
        int top = -1;
        for (int y = row.top(); y <= row.bottom() && top < 0; ++y)
            for (int x = row.left(); x < row.left() + numberWidth && top < 0; ++x)
                if (contrastRatio(shot.pixelColor(x, y), page) > 3.0)
                    top = y - row.top();
        QVERIFY2(top >= 0, qPrintable(QStringLiteral("row %1 shows no number").arg(i + 1)));
        inkTops << top;
    }
    const auto [lowest, highest] = std::minmax_element(inkTops.cbegin(), inkTops.cend());
    QStringList tops;
    for (int top : inkTops)
        tops << QString::number(top);
    // A pixel for the rounded digits' overshoot over the flat ones.
    QVERIFY2(*highest - *lowest <= 1,
             qPrintable(QStringLiteral("the numbers' tops below their rows' tops: ") + tops.join(QStringLiteral(", "))));
    // Each row's words show whole in it: the emoji and the title in one line.
    for (const ContracteHelpChapter &chapter : contracteHelpChapters()) {
        auto *row = guide.findChild<QPushButton *>(QStringLiteral("ghidCuprins_") + chapter.id);
        QVERIFY2(row->height() >= row->fontMetrics().height(), qPrintable(chapter.id));
    }
}

void TestContracteModule::guideBarShowsItsIcon()
{
    QWidget host;
    showAsTheApplication(host);
    ContracteHelpDialog guide(&host);
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    auto *bar = guide.findChild<PageBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->title(), QStringLiteral("Ghid — Modul Contracte"));
    const QImage shot = bar->grab().toImage();
    const QColor band = AppTheme::schoolAccount;
    QCOMPARE(shot.pixelColor(2, shot.height() / 2), band);
    // Where the title's words start, as drawn.
    const QRect titleRect(bar->titleLabel()->mapTo(bar, QPoint()), bar->titleLabel()->size());
    int titleLeft = shot.width();
    for (int y = titleRect.top(); y <= titleRect.bottom(); ++y)
        for (int x = titleRect.left(); x <= titleRect.right(); ++x)
            if (contrastRatio(shot.pixelColor(x, y), band) > 3.0)
                titleLeft = std::min(titleLeft, x);
    QVERIFY(titleLeft < shot.width());
    // Before them, an icon in the bar's white, 8 or so pixels from the
    // title and on its line.
    QRect icon;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < titleLeft; ++x)
            if (contrastRatio(shot.pixelColor(x, y), band) > 3.0)
                icon |= QRect(x, y, 1, 1);
    QVERIFY2(icon.width() >= 6 && icon.height() >= 10,
             qPrintable(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height())));
    const int gap = titleLeft - icon.right() - 1;
    QVERIFY2(gap >= 8 && gap <= 20, qPrintable(QString::number(gap)));
    QVERIFY(icon.center().y() >= titleRect.top() && icon.center().y() <= titleRect.bottom());
    // It only draws: the tree reads the bar's title and its two buttons.
    const QStringList problems = accessibilityProblems(&guide);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(&guide, QStringLiteral("contracte_guide_bar"));
}

// Every field of the unit's data leads with a grey 20 px picture of what it
// holds, drawn inside the field before its text, the text starting after
// it; a picture only, left out of the tree and the keyboard's way.
void TestContracteModule::unitDataFieldsLeadWithTheirIcons_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QImage>("icon");
    const auto glyph = [](const QString &g) {
        return glyphIcon(g, AppTheme::textSecondary, 20).pixmap(20, 20).toImage();
    };
    QTest::newRow("name") << "UNITATEA_PJ" << makeIconPixmap(IconKind::school, AppTheme::textSecondary, 20).toImage();
    QTest::newRow("fiscal code") << "cif" << glyph(QStringLiteral("#"));
    QTest::newRow("SIRUES code") << "sirues" << glyph(QStringLiteral("#"));
    QTest::newRow("address") << "adresa" << makeIconPixmap(IconKind::home, AppTheme::textSecondary, 20).toImage();
    QTest::newRow("phone") << "telefon" << glyph(QStringLiteral("\u260E"));
    QTest::newRow("e-mail") << "email" << glyph(glyphs::kEmail);
    QTest::newRow("web site") << "www" << makeIconPixmap(IconKind::globe, AppTheme::textSecondary, 20).toImage();
    QTest::newRow("school authority")
        << "isj_denumire" << makeIconPixmap(IconKind::business, AppTheme::textSecondary, 20).toImage();
}

void TestContracteModule::unitDataFieldsLeadWithTheirIcons()
{
    QFETCH(QString, key);
    QFETCH(QImage, icon);
    auto f = contracteFixture(QStringLiteral("company"));
    auto page = f->open<DateUnitateScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->fieldText(QStringLiteral("UNITATEA_PJ")), QStringLiteral("Edu Soft Consulting SRL"));
    QWidget *field = page->field(key);
    QVERIFY(field && field->isVisible());
    const QList<QLabel *> pictures = field->findChildren<QLabel *>(QStringLiteral("fieldDecoration"));
    QCOMPARE(pictures.size(), 1);
    QLabel *picture = pictures.first();
    QVERIFY(picture->isVisible());
    QCOMPARE(picture->size(), QSize(20, 20));
    // Drawn in the field, at its start, before the text.
    QVERIFY(picture->geometry().left() < 12);
    const QImage drawn = field->grab(picture->geometry()).toImage();
    QVERIFY2(showsIcon(drawn, icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn.pixelColor(0, 0)),
             qPrintable(QString::number(iconDistance(drawn, icon, drawn.pixelColor(0, 0)))));
    if (auto *line = qobject_cast<QLineEdit *>(field))
        QVERIFY(line->textMargins().left() >= picture->geometry().right());
    else
        QVERIFY(qobject_cast<QPlainTextEdit *>(field)->viewport()->geometry().left() > picture->geometry().right());
    // The sign reads on the field: 3:1 for a mark.
    QVERIFY(contrastRatio(AppTheme::textSecondary, drawn.pixelColor(0, 0)) >= 3.0);
    // Nothing for a screen reader or the keyboard to stop at.
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    for (int i = 0; i < node->childCount(); ++i)
        QVERIFY(node->child(i)->object() != picture);
    QCOMPARE(node->text(QAccessible::Name).isEmpty(), false);
}

void TestContracteModule::unitDataLoadsAndSaves()
{
    auto f = contracteFixture(QStringLiteral("company"));
    auto page = f->open<DateUnitateScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->fieldText(QStringLiteral("UNITATEA_PJ")), QStringLiteral("Edu Soft Consulting SRL"));
    QCOMPARE(page->fieldText(QStringLiteral("cif")), QStringLiteral("RO30123456"));
    QCOMPARE(page->fieldText(QStringLiteral("www")), QString());
    QCOMPARE(page->fieldText(QStringLiteral("isj_denumire")), QString());
    saveScreenshot(page.get(), QStringLiteral("contracte_date_unitate"));
    // The warning over the form reads as any text does: 4.5:1 as drawn.
    auto *atentie = page->findChild<QLabel *>(QStringLiteral("dateUnitateAtentie"));
    QVERIFY(atentie);
    const double drawn = testing::drawnContrast(atentie->grab().toImage());
    QVERIFY2(drawn >= 4.5, qPrintable(QString::number(drawn)));
    auto *name = qobject_cast<QLineEdit *>(page->field(QStringLiteral("UNITATEA_PJ")));
    name->setText(QStringLiteral("  Edu Soft Grup SRL  "));
    QSignalSpy saved(page.get(), &DateUnitateScreen::saved);
    auto *save = page->findChild<QPushButton *>(QStringLiteral("dateUnitateSalveaza"));
    save->click();
    QVERIFY(!save->isEnabled());
    save->click();
    QTRY_COMPARE(saved.count(), 1);
    const QString updateAction = QStringLiteral("date_unitate_update");
    QCOMPARE(f->backend().count(paths::kMain, updateAction), 1);
    const RecordedRequest sent = f->backend().last(paths::kMain, updateAction);
    QCOMPARE(sent.json().value(QStringLiteral("UNITATEA_PJ")).toString(), QStringLiteral("Edu Soft Grup SRL"));
    QCOMPARE(sent.json().value(QStringLiteral("www")).toString(QStringLiteral("missing")), QString());
    // The eight keys go out in the form's order, the action in the query alone.
    const QStringList order{QStringLiteral("UNITATEA_PJ"), QStringLiteral("cif"), QStringLiteral("sirues"),
                            QStringLiteral("adresa"), QStringLiteral("telefon"), QStringLiteral("email"),
                            QStringLiteral("www"), QStringLiteral("isj_denumire")};
    qsizetype at = -1;
    for (const QString &key : order) {
        const qsizetype next = sent.body.indexOf(QByteArray("\"") + key.toUtf8() + QByteArray("\":"));
        QVERIFY2(next > at, qPrintable(QStringLiteral("%1 out of order in %2").arg(key, QString::fromUtf8(sent.body))));
        at = next;
    }
    QCOMPARE(sent.json().size(), order.size());
    QCOMPARE(f->school->contracte.unitFor(demo::kCompanyUser)->dateUnitate.value(QStringLiteral("denumire")).toString(),
             QStringLiteral("Edu Soft Grup SRL"));
    QCOMPARE(snackText(page.get()), DateUnitateScreen::kSalvat);
    // The alert shows its check mark and is read without it.
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(SnackBar::current(page.get()));
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Datele unității au fost actualizate"));
    QVERIFY(f->navigator.calls.contains(QStringLiteral("pop")));
}

void TestContracteModule::unitDataRefusedKeepsTheFields()
{
    auto f = contracteFixture(QStringLiteral("school"));
    auto page = f->open<DateUnitateScreen>(QSize(1280, 800));
    QTRY_VERIFY(!page->fieldText(QStringLiteral("UNITATEA_PJ")).isEmpty());
    qobject_cast<QLineEdit *>(page->field(QStringLiteral("UNITATEA_PJ")))->setText(QStringLiteral("   "));
    qobject_cast<QLineEdit *>(page->field(QStringLiteral("telefon")))->setText(QStringLiteral("0700 123 456"));
    page->findChild<QPushButton *>(QStringLiteral("dateUnitateSalveaza"))->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Eroare: Denumirea unității este obligatorie."));
    QVERIFY(!page->isSaving());
    QCOMPARE(page->fieldText(QStringLiteral("telefon")), QStringLiteral("0700 123 456"));
    QVERIFY(!f->navigator.calls.contains(QStringLiteral("pop")));

    // A failed load shows its text and "Reîncearcă".
    f->backend().replyOnce(paths::kMain, QStringLiteral("date_unitate_raw"), kit::refuse(QStringLiteral("Unitate necunoscută")));
    page->load();
    auto *view = page->findChild<LoadStateView *>();
    QTRY_COMPARE(view->errorText(), QStringLiteral("Unitate necunoscută"));
}

void TestContracteModule::unitDataRefusalLeavesTheButtonsFree_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrolledDown"); // the page scrolled to its buttons
    QTest::newRow("1280×800") << QSize(1280, 800) << false;
    QTest::newRow("1280×700, at the buttons") << QSize(1280, 700) << true;
    QTest::newRow("1024×640, at the buttons") << QSize(1024, 640) << true;
}

// While the save waits, "Salvează" keeps its words, is disabled and turns
// a small progress indicator in place of its icon, and the tree reads it
// busy. The refusal's message covers neither button nor any field, and
// the page gives the button back with what was typed.
void TestContracteModule::unitDataRefusalLeavesTheButtonsFree()
{
    QFETCH(QSize, size);
    QFETCH(bool, scrolledDown);
    auto f = contracteFixture(QStringLiteral("company"));
    auto page = f->open<DateUnitateScreen>(size);
    QTRY_VERIFY(!page->fieldText(QStringLiteral("UNITATEA_PJ")).isEmpty());
    auto *save = page->findChild<QPushButton *>(QStringLiteral("dateUnitateSalveaza"));
    if (scrolledDown) {
        auto *scroll = page->findChild<QScrollArea *>();
        scroll->ensureWidgetVisible(save);
    }
    const QImage idleIcon = save->icon().pixmap(save->iconSize(), QIcon::Disabled).toImage();
    QVERIFY(!idleIcon.isNull());
    f->backend().replyOnce(paths::kMain, QStringLiteral("date_unitate_update"),
                           FakeReply::failure(QStringLiteral("Refuzat de server: date unitate"), 500).delayed(600));
    qobject_cast<QLineEdit *>(page->field(QStringLiteral("sirues")))->setText(QStringLiteral("123456"));
    save->click();

    QVERIFY(!save->isEnabled());
    QCOMPARE(save->text(), QStringLiteral("Salvează"));
    QVERIFY(QAccessible::queryAccessibleInterface(save)->state().busy);
    const QImage turning = save->icon().pixmap(save->iconSize(), QIcon::Disabled).toImage();
    QVERIFY(turning != idleIcon);
    // It turns while the server decides.
    QTRY_VERIFY(save->icon().pixmap(save->iconSize(), QIcon::Disabled).toImage() != turning);
    saveScreenshot(page.get(), QStringLiteral("contracte_date_unitate_saving"));

    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Eroare: Refuzat de server: date unitate"));
    QVERIFY(save->isEnabled());
    QVERIFY(!QAccessible::queryAccessibleInterface(save)->state().busy);
    QCOMPARE(save->icon().pixmap(save->iconSize(), QIcon::Disabled).toImage(), idleIcon);
    QCOMPARE(page->fieldText(QStringLiteral("sirues")), QStringLiteral("123456"));
    saveScreenshot(page.get(), QStringLiteral("contracte_date_unitate_refused"));
    const QStringList covered = messageProblems(page.get());
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    const QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The message has its own place above the form: as drawn, it lies over
    // no section heading ("🏛️ Autoritate" included), caption, field or
    // button of whatever part of the form shows.
    const QPointer<SnackBar> message = SnackBar::current(page.get());
    QVERIFY(message && message->isVisible());
    const QRect messageRect(message->mapTo(page.get(), QPoint(0, 0)), message->size());
    auto *scroll = page->findChild<QScrollArea *>();
    const QRect viewport(scroll->viewport()->mapTo(page.get(), QPoint(0, 0)), scroll->viewport()->size());
    QVERIFY2(messageRect.bottom() < viewport.top(),
             qPrintable(QStringLiteral("message to %1, form from %2").arg(messageRect.bottom()).arg(viewport.top())));
    int seen = 0;
    bool authority = false;
    for (QWidget *w : scroll->widget()->findChildren<QWidget *>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
                                 || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)))
            continue;
        const QRect drawn = QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()) & viewport;
        if (drawn.isEmpty())
            continue;
        ++seen;
        const auto *label = qobject_cast<QLabel *>(w);
        authority = authority || (label && label->text().contains(QStringLiteral("Autoritate")));
        QVERIFY2(!messageRect.intersects(drawn),
                 qPrintable(w->objectName() + QLatin1Char(' ') + (label ? label->text() : QString())));
    }
    QVERIFY(seen > 3);
    if (!scrolledDown)
        QVERIFY(authority);

    // A new attempt takes the message away at once; the save then succeeds.
    save->click();
    QVERIFY(!SnackBar::current(page.get()));
    QVERIFY(!message || !message->isVisible());
    QTRY_COMPARE(snackText(page.get()), DateUnitateScreen::kSalvat);
}

void TestContracteModule::imagesDialogShowsTheTiles()
{
    // The demo school keeps a stamp but no signature.
    ImagesDialog open;
    auto *dialog = openImagesDialog(open, QStringLiteral("school"));
    if (!dialog)
        return;
    QVERIFY(!dialog->hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    QVERIFY(dialog->hasImage(SemnaturaStampilaDialog::Kind::Stampila));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("semnaturaStare"))->text(), QStringLiteral("Neîncărcată"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("semnaturaAdauga"))->text(), QStringLiteral("Adaugă"));
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("semnaturaSterge"))->isVisible());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("stampilaStare"))->text(), QStringLiteral("Încărcată"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("stampilaAdauga"))->text(), QStringLiteral("Înlocuiește"));
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("stampilaSterge"))->isVisible());
    // "Adaugă" and "Înlocuiește" are drawn with their icon before the word:
    // the button without it is drawn otherwise.
    for (const QString &name : {QStringLiteral("semnaturaAdauga"), QStringLiteral("stampilaAdauga")}) {
        auto *button = dialog->findChild<QPushButton *>(name);
        const QImage drawn = button->grab().toImage();
        const QIcon icon = button->icon();
        button->setIcon(QIcon());
        const QImage plain = button->grab().toImage();
        button->setIcon(icon);
        QVERIFY2(drawn != plain, qPrintable(name));
    }
    saveScreenshot(dialog, QStringLiteral("contracte_semnatura"));
    // Cancelling the choice changes nothing and sends nothing.
    const int before = open.fixture->backend().requests().size();
    dialog->findChild<QPushButton *>(QStringLiteral("semnaturaAdauga"))->click();
    QCOMPARE(open.fixture->env.platform().calls.last(), QStringLiteral("openFileDialog Selectează Semnătură"));
    QVERIFY(!dialog->hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    QCOMPARE(open.fixture->backend().requests().size(), before);
}

// Opened from the keyboard, the dialog starts on its first control (the
// signature's "Adaugă"), not on "Închide": a first Return chooses a picture
// and leaves the dialog open.
void TestContracteModule::imagesDialogStartsOnItsFirstControl()
{
    auto f = contracteFixture(QStringLiteral("school"));
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(entry->dashboard());
    entry->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(entry.get()));
    auto *opener = entry->dashboard()->findChild<QToolButton *>(QStringLiteral("contracteSemnatura"));
    QVERIFY(opener);
    opener->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
    QTest::keyClick(opener, Qt::Key_Return);
    QPointer<SemnaturaStampilaDialog> dialog =
        shownDialog<SemnaturaStampilaDialog>(entry.get(), QStringLiteral("semnaturaStampilaDialog"));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTRY_VERIFY(!dialog->isLoading());
    auto *first = dialog->findChild<QPushButton *>(QStringLiteral("semnaturaAdauga"));
    QVERIFY(first);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
    QVERIFY(f->settle());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
    const int before = f->backend().requests().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f->env.platform().calls.last(), QStringLiteral("openFileDialog Selectează Semnătură"));
    QApplication::processEvents();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(f->backend().requests().size(), before);
}

void TestContracteModule::modalDialogsDimTheModule_data()
{
    QTest::addColumn<QString>("page");   // the rail's page to open first, if any
    QTest::addColumn<QString>("opener"); // the button that opens the dialog
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Client nou") << QStringLiteral("Clienți") << QStringLiteral("clientiAdauga")
                                << QStringLiteral("clientFormDialog");
    QTest::newRow("Semnătură & Ștampilă") << QString() << QStringLiteral("contracteSemnatura")
                                          << QStringLiteral("semnaturaStampilaDialog");
}

// Every modal dialog of the module stands out as the others do: while it
// shows, the module behind it (the rail, the page) is drawn darker, and
// it shows as it was once the dialog goes, accepted or not.
void TestContracteModule::modalDialogsDimTheModule()
{
    QFETCH(QString, page);
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    auto f = contracteFixture(QStringLiteral("school"));
    auto entry = f->open<ContracteModuleEntry>(QSize(1280, 800));
    QTRY_VERIFY(entry->dashboard());
    DashboardScreen *dashboard = entry->dashboard();
    if (!page.isEmpty()) {
        const int index = int(std::find_if(contractePageItems().begin(), contractePageItems().end(),
                                           [&](const auto &item) { return item.label == page; })
                              - contractePageItems().begin());
        dashboard->select(index);
    }
    QVERIFY(f->settle());
    QAbstractButton *button = nullptr;
    QTRY_VERIFY((button = visibleChild<QAbstractButton>(entry.get(), opener)));
    // A point of the rail, away from any dialog in the middle.
    const QPoint rail(20, 760);
    // As the screen shows the window (what was flushed to it), else as
    // the window draws itself.
    const auto drawn = [&] {
        const QImage shown = entry->screen()->grabWindow(entry->winId()).toImage();
        return shown.isNull() ? entry->grab().toImage().pixelColor(rail) : shown.pixelColor(rail);
    };
    QTRY_VERIFY(f->settle());
    const QColor before = drawn();
    button->click();
    auto *shown = shownDialog<QDialog>(entry.get(), dialog);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QTRY_VERIFY2(drawn().lightnessF() < before.lightnessF() * 0.8,
                 qPrintable(drawn().name() + QStringLiteral(" behind, ") + before.name() + QStringLiteral(" before")));
    shown->reject();
    QTRY_COMPARE(drawn(), before);
}

void TestContracteModule::undrawablePictureIsNotLoaded_data()
{
    QTest::addColumn<QByteArray>("stored");
    QByteArray many = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)";
    for (int i = 0; i < 11000; ++i)
        many += R"(<rect width="1" height="1"/>)";
    many += "</svg>";
    QTest::newRow("an SVG past the element budget") << many;
    QTest::newRow("bytes that are no picture") << QByteArray("nu este o imagine");
}

void TestContracteModule::undrawablePictureIsNotLoaded()
{
    // A stored stamp that cannot be drawn is never said to be loaded: its
    // tile reads "Neîncărcată" in a grey that reads on it, the mark's name says there is no
    // picture, and it can still be replaced or deleted.
    QFETCH(QByteArray, stored);
    auto f = contracteFixture(QStringLiteral("school"));
    f->school->contracte.unitFor(demo::kSchoolUser)->stampila = stored;
    await(f->context().service<ContracteAdminService>()->ensureLoggedIn());
    SemnaturaStampilaDialog dialog(f->context(), nullptr);
    dialog.show();
    QTRY_VERIFY(!dialog.isLoading());
    auto *state = dialog.findChild<QLabel *>(QStringLiteral("stampilaStare"));
    QTRY_COMPARE(state->text(), QStringLiteral("Neîncărcată"));
    QCOMPARE(state->palette().color(state->foregroundRole()), AppTheme::textSecondary);
    // Both tiles' states ("Încărcată", "Neîncărcată") and every other text
    // of the dialog read at 4.5:1 as drawn.
    const QStringList unreadable = textContrastProblems(&dialog);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    const auto *picture = dialog.findChild<QLabel *>(QStringLiteral("stampilaImagine"));
    QVERIFY(picture);
    QVERIFY(picture->accessibleName().endsWith(QStringLiteral(", fără imagine")));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("stampilaAdauga"))->text(), QStringLiteral("Înlocuiește"));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("stampilaSterge"))->isVisible());
}

void TestContracteModule::imagesDialogUploadsAndDeletes()
{
    auto f = contracteFixture(QStringLiteral("school"));
    await(f->context().service<ContracteAdminService>()->ensureLoggedIn());
    SemnaturaStampilaDialog dialog(f->context(), nullptr);
    dialog.show();
    QTRY_VERIFY(!dialog.isLoading());
    const QString path = QDir(f->env.platform().root()).filePath(QStringLiteral("semnatura.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray png = demo::png(120, 50);
    file.write(png);
    file.close();
    f->env.platform().dialogAnswers.enqueue(path);
    dialog.upload(SemnaturaStampilaDialog::Kind::Semnatura);
    QTRY_VERIFY(dialog.hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    QCOMPARE(snackText(&dialog), QStringLiteral("Semnătură salvată"));
    QCOMPARE(f->school->contracte.unitFor(demo::kSchoolUser)->semnatura, png);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("semnaturaStare"))->text(), QStringLiteral("Încărcată"));

    // "Șterge" deletes at once: no question opens, the request leaves.
    const int deletes = f->backend().count(kAuthPath, QStringLiteral("delete_stampila"));
    dialog.findChild<QPushButton *>(QStringLiteral("stampilaSterge"))->click();
    QTRY_COMPARE(f->backend().count(kAuthPath, QStringLiteral("delete_stampila")), deletes + 1);
    QVERIFY(!dialog.findChild<ConfirmDeleteDialog *>());
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dialog);
    QTRY_VERIFY(!dialog.hasImage(SemnaturaStampilaDialog::Kind::Stampila));
    QCOMPARE(snackText(&dialog), QStringLiteral("Ștampilă ștearsă"));
    QVERIFY(f->school->contracte.unitFor(demo::kSchoolUser)->stampila.isEmpty());
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("stampilaSterge"))->isVisible());
}

void TestContracteModule::imagesDialogShowsARefusal_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("refused") << kit::refuse(QStringLiteral("Imagine blocată"))
                             << QStringLiteral("Eroare: Imagine blocată")
                             << QStringLiteral("contracte_semnatura_refused");
    QTest::newRow("server error 500") << FakeReply::failure(QStringLiteral("Serviciu indisponibil"), 500)
                                      << QStringLiteral("Eroare: Serviciu indisponibil")
                                      << QStringLiteral("contracte_semnatura_refused_500");
}

// A refused deletion says so in the dialog's own place; the next deletion
// takes the message away as it starts, so nothing stands while it runs and
// its success shows alone.
void TestContracteModule::imagesDialogShowsARefusal()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    QFETCH(QString, screenshot);
    auto f = contracteFixture(QStringLiteral("company"));
    await(f->context().service<ContracteAdminService>()->ensureLoggedIn());
    SemnaturaStampilaDialog dialog(f->context(), nullptr);
    dialog.show();
    QTRY_VERIFY(!dialog.isLoading());
    QVERIFY(dialog.hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    const QString deleteAction = QStringLiteral("delete_semnatura");
    f->backend().replyOnce(kAuthPath, deleteAction, reply);
    auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("semnaturaSterge"));
    remove->click();
    QTRY_COMPARE(snackText(&dialog), shown);
    QCOMPARE(SnackBar::current(&dialog)->color(), SnackBar::red);
    QVERIFY(dialog.hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    saveScreenshot(&dialog, screenshot);
    // The refusal sits in a place of its own: it covers neither tile (its
    // title, state and picture) nor a button.
    const QRect message(SnackBar::current(&dialog)->mapTo(&dialog, QPoint(0, 0)), SnackBar::current(&dialog)->size());
    for (const QString &tile : {QStringLiteral("semnaturaTile"), QStringLiteral("stampilaTile")}) {
        auto *frame = dialog.findChild<QWidget *>(tile);
        QVERIFY(frame);
        QVERIFY2(!QRect(frame->mapTo(&dialog, QPoint(0, 0)), frame->size()).intersects(message), qPrintable(tile));
    }
    const QStringList covered = messageProblems(&dialog);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    const QStringList problems = accessibilityProblems(&dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // Another deletion: while it runs no message shows and none is read.
    const auto shownMessages = [&dialog] {
        QStringList texts;
        for (SnackBar *bar : dialog.findChildren<SnackBar *>())
            if (bar->isVisible())
                texts << bar->text();
        return texts;
    };
    remove->click();
    QCOMPARE(f->backend().count(kAuthPath, deleteAction), 1);
    QVERIFY(!SnackBar::current(&dialog));
    QVERIFY2(shownMessages().isEmpty(), qPrintable(shownMessages().join(QStringLiteral(", "))));
    QTRY_COMPARE(snackText(&dialog), QStringLiteral("Semnătură ștearsă"));
    QCOMPARE(f->backend().count(kAuthPath, deleteAction), 2);
    QVERIFY(!dialog.hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    // The success alone: the old refusal is nowhere.
    QCOMPARE(shownMessages(), QStringList{QStringLiteral("Semnătură ștearsă")});
}

// A deletion the server never answers: the button says it works (busy,
// disabled, read busy) and the tile takes no second action until the
// request gives up at its time-out; then the failure shows as for any
// failed deletion and the picture stays.
void TestContracteModule::imagesDialogDeleteWithoutAnswer()
{
    auto f = contracteFixture(QStringLiteral("company"), 500);
    await(f->context().service<ContracteAdminService>()->ensureLoggedIn());
    SemnaturaStampilaDialog dialog(f->context(), nullptr);
    dialog.show();
    QTRY_VERIFY(!dialog.isLoading());
    QVERIFY(dialog.hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    const QString deleteAction = QStringLiteral("delete_semnatura");
    f->backend().replyOnce(kAuthPath, deleteAction, FakeReply::hanging());
    auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("semnaturaSterge"));
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("semnaturaAdauga"));
    remove->click();
    QTRY_COMPARE(f->backend().count(kAuthPath, deleteAction), 1);
    QVERIFY(dialog.isBusy(SemnaturaStampilaDialog::Kind::Semnatura));
    QVERIFY(isButtonBusy(remove));
    QVERIFY(!remove->isEnabled());
    QVERIFY(!add->isEnabled());
    QVERIFY(QAccessible::queryAccessibleInterface(remove)->state().busy);
    QVERIFY(!SnackBar::current(&dialog));
    // The other tile stays free.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("stampilaAdauga"))->isEnabled());
    // A second press does nothing while it waits.
    remove->click();
    QCOMPARE(f->backend().count(kAuthPath, deleteAction), 1);

    QTRY_VERIFY_WITH_TIMEOUT(SnackBar::current(&dialog), kEventWaitMs);
    QCOMPARE(snackText(&dialog), QStringLiteral("Eroare rețea: Serverul nu a răspuns la timp."));
    QCOMPARE(SnackBar::current(&dialog)->color(), SnackBar::red);
    QVERIFY(!dialog.isBusy(SemnaturaStampilaDialog::Kind::Semnatura));
    QVERIFY(!isButtonBusy(remove));
    QVERIFY(remove->isEnabled() && remove->isVisible());
    QVERIFY(add->isEnabled());
    QVERIFY(!QAccessible::queryAccessibleInterface(remove)->state().busy);
    QVERIFY(dialog.hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("semnaturaStare"))->text(), QStringLiteral("Încărcată"));
    QCOMPARE(f->backend().count(kAuthPath, deleteAction), 1);
}

void TestContracteModule::imagesDialogHoldsItsDeletion_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Return again") << false;
    QTest::newRow("Return again, then Escape") << true;
}

// A deletion started by the keyboard: a second Return while it waits
// neither closes the dialog nor sends again, and the refusal shows in the
// dialog with the keyboard back on the button. Closed by Escape meanwhile,
// the dialog's refusal shows on the page under it.
void TestContracteModule::imagesDialogHoldsItsDeletion()
{
    QFETCH(bool, escape);
    ImagesDialog open;
    SemnaturaStampilaDialog *dialog = openImagesDialog(open, QStringLiteral("company"));
    QVERIFY(dialog);
    const QPointer<SemnaturaStampilaDialog> alive(dialog);
    const bool semnatura = dialog->hasImage(SemnaturaStampilaDialog::Kind::Semnatura);
    QVERIFY(semnatura || dialog->hasImage(SemnaturaStampilaDialog::Kind::Stampila));
    const QString name = semnatura ? QStringLiteral("semnatura") : QStringLiteral("stampila");
    const QString action = QStringLiteral("delete_") + name;
    FakeBackend &backend = open.fixture->backend();
    backend.replyOnce(kAuthPath, action, kit::refuse(QStringLiteral("Imagine blocată")).delayed(1500));
    auto *remove = dialog->findChild<QPushButton *>(name + QStringLiteral("Sterge"));
    QVERIFY(remove);
    QVERIFY(showWithKeyboardOn(*dialog, remove, Qt::TabFocusReason));
    QTest::keyClick(remove, Qt::Key_Space);
    QTRY_COMPARE(backend.count(kAuthPath, action), 1);
    QVERIFY(isButtonBusy(remove));
    const auto focused = [dialog] {
        QWidget *now = QApplication::focusWidget();
        return now ? now : static_cast<QWidget *>(dialog);
    };
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Enter);
    QApplication::processEvents();
    QVERIFY(alive && alive->isVisible());
    QCOMPARE(backend.count(kAuthPath, action), 1);
    if (!escape) {
        QTRY_COMPARE(snackText(dialog), QStringLiteral("Eroare: Imagine blocată"));
        QVERIFY(alive && alive->isVisible());
        QVERIFY(dialog->hasImage(semnatura ? SemnaturaStampilaDialog::Kind::Semnatura
                                           : SemnaturaStampilaDialog::Kind::Stampila));
        QTRY_COMPARE(QApplication::focusWidget(), remove);
        return;
    }
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!alive || !alive->isVisible());
    QWidget *dashboard = open.entry->dashboard();
    // Said away from its dialog, the refusal also says that nothing went.
    QTRY_COMPARE(snackText(dashboard), QStringLiteral("Modificările nu au fost salvate. Eroare: Imagine blocată"));
    QCOMPARE(SnackBar::current(dashboard)->color(), SnackBar::red);
    QCOMPARE(backend.count(kAuthPath, action), 1);
}

// A refusal shows under the tiles: the dialog grows downward to hold it and
// nothing of what it showed moves, on the screen or in the dialog; once the
// refusal goes (the next deletion starts) it gives the height back, the
// tiles still where they were.
void TestContracteModule::imagesDialogGrowsDownward()
{
    ImagesDialog open;
    auto *dialog = openImagesDialog(open, QStringLiteral("company"));
    if (!dialog)
        return;
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->hasImage(SemnaturaStampilaDialog::Kind::Semnatura));
    auto *remove = dialog->findChild<QPushButton *>(QStringLiteral("semnaturaSterge"));
    const QList<QWidget *> watched{dialog->findChild<QWidget *>(QStringLiteral("semnaturaTile")),
                                   dialog->findChild<QWidget *>(QStringLiteral("stampilaTile")), remove};
    for (QWidget *w : watched)
        QVERIFY(w);
    // Where each shows: on the screen, and in the dialog ("Șterge" by its
    // corner: it widens for its spinner while it waits).
    const auto places = [&] {
        QList<QRect> rects;
        for (QWidget *w : watched) {
            const QSize size = w == remove ? QSize() : w->size();
            rects << QRect(w->mapToGlobal(QPoint(0, 0)), size);
            rects << QRect(w->mapTo(dialog, QPoint(0, 0)), size);
        }
        return rects;
    };
    const QList<QRect> before = places();
    const QRect frame = dialog->geometry();

    open.fixture->backend().replyOnce(kAuthPath, QStringLiteral("delete_semnatura"),
                           kit::refuse(QStringLiteral("Imagine blocată")));
    remove->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Eroare: Imagine blocată"));
    QTRY_VERIFY(dialog->height() > frame.height());
    QCOMPARE(dialog->geometry().topLeft(), frame.topLeft());
    QCOMPARE(places(), before);

    // The next deletion takes the refusal away as it starts.
    open.fixture->backend().replyOnce(kAuthPath, QStringLiteral("delete_semnatura"),
                           kit::refuse(QStringLiteral("Imagine blocată")).delayed(3000));
    remove->click();
    QVERIFY(!SnackBar::current(dialog));
    QTRY_COMPARE(dialog->height(), frame.height());
    QCOMPARE(dialog->geometry(), frame);
    QCOMPARE(places(), before);
}

QTEST_MAIN(TestContracteModule)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_contracte_module.moc"
