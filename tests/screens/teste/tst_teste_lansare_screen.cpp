// Launches against the demo back end: the list, its filters, edit, extend
// and delete; the creation page with its picker, classes and pupils.
#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "drawn_contrast.h"
#include "drawn_words.h"
#include "form_probe.h"
#include "keyboard_on.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/teste/chestionare_screen.h"
#include "screens/teste/creare_lansare_screen.h"
#include "screens/teste/rezultate_lansare_screen.h"
#include "screens/teste/lansare_cards.h"
#include "screens/teste/selecteaza_chestionar_screen.h"
#include "screens/teste/teste_lansare_screen.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeView>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::teste::CreareLansareScreen;
using zentrix::teste::LansareListModel;
using zentrix::teste::SelecteazaChestionarScreen;
using zentrix::teste::TesteLansareScreen;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));

struct Fixture : ScreenFixture {
    std::unique_ptr<TesteLansareScreen> screen;
    CardListView *list = nullptr;

    Fixture()
    {
        context().setNavigator(&navigator);
        screen = open<TesteLansareScreen>(QSize(800, 900));
        list = cardList(screen.get(), QStringLiteral("lansariList"));
    }

    // The creation page, opened by the list's launch button and loaded;
    // null when it does not come.
    CreareLansareScreen *openCreation()
    {
        screen->findChild<QPushButton *>(QStringLiteral("lanseazaButton"))->click();
        auto *page = navigator.top<CreareLansareScreen>();
        return page && ScreenFixture::waitLoaded(page) ? page : nullptr;
    }

    int rowWithTitle(const QString &prefix) const
    {
        const QStringList titles = rowTexts(list);
        for (int i = 0; i < titles.size(); ++i)
            if (titles.at(i).startsWith(prefix))
                return i;
        return -1;
    }
};

// Chooses the entry named actionId of the menu that shows over list, by
// Down and Return, as the user does; false when it does not show.
bool chooseFromRowMenu(CardListView *list, const QString &actionId)
{
    QMenu *menu = shownMenu(list, QStringLiteral("rowMenu"));
    QAction *wanted = menuAction(menu, actionId);
    if (!wanted)
        return false;
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != wanted; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != wanted)
        return false;
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

QStandardItemModel *treeModel(QWidget *page)
{
    return qobject_cast<QStandardItemModel *>(page->findChild<QTreeView *>(QStringLiteral("claseTree"))->model());
}

} // namespace

class TestTesteLansareScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void listAndFilters();
    void tabsReadWhenFirstShown();
    void tabsBandSpansThePage();
    void editStartedLaunchSendsThreeKeys();
    void editWindowThroughThePickers();
    void extendByTheDefaultTenMinutes();
    void refusedFormKeepsWhatWasChosen_data();
    void refusedFormKeepsWhatWasChosen();
    void deleteAfterConfirmation();
    void editedLaunchKeepsTheKeyboard_data();
    void editedLaunchKeepsTheKeyboard();
    void extendAnsweredFastKeepsTheKeyboardOnItsButton_data();
    void extendAnsweredFastKeepsTheKeyboardOnItsButton();
    void answerKeyLinks();
    void answerKeyChipOpensTheKey();
    void launchToAClassAndTwoPupilsOfAnother();
    void rowTheKeyboardIsOnIsMarked();
    void rowsTickedWithoutTheMouse_data();
    void rowsTickedWithoutTheMouse();
    void launchWindowThroughThePickers();
    void chosenQuestionnaireTitleInBold_data();
    void chosenQuestionnaireTitleInBold();
    void classRowsShowNameOverPupilCount();
    void pickerCardTitleOnTwoLinesAtMost_data() { chosenQuestionnaireTitleInBold_data(); }
    void pickerCardTitleOnTwoLinesAtMost();
    void launchRefusals_data();
    void launchRefusals();
    void launchAnswerShownBare_data();
    void launchAnswerShownBare();
    void pupilListFailureUnticksTheClass();
    void pickerOffersOnlyTestsWithQuestions();
    void selectedPupilsDeduplicated();
    void dates();
};

void TestTesteLansareScreen::listAndFilters()
{
    Fixture f;
    QCOMPARE(rowCount(f.list), 3);
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("countLabel"))->text(), QStringLiteral("3 lansări"));
    // A launch without a shown title uses the questionnaire's.
    QVERIFY(f.rowWithTitle(QStringLiteral("Satisfacția elevilor")) >= 0);
    // Each card ends in a chevron, right of its buttons: it opens. (The
    // row holds the card inside its margins.)
    saveScreenshot(f.screen.get(), QStringLiteral("teste_lansari"));
    for (int row = 0; row < rowCount(f.list); ++row) {
        const QRect card = f.list->visualRect(f.list->model()->index(row, 0));
        const QImage corner = f.list->viewport()->grab(QRect(card.right() - 40, card.top() + 8, 18, card.height() - 16)).toImage();
        int grey = 0;
        for (int y = 0; y < corner.height(); ++y)
            for (int x = 0; x < corner.width(); ++x)
                grey += qGray(corner.pixel(x, y)) < 160 ? 1 : 0;
        QVERIFY2(grey > 4, qPrintable(QString::number(row)));
    }
    f.screen->findChild<QPushButton *>(QStringLiteral("filtru_expirate"))->click();
    QCOMPARE(rowCount(f.list), 1);
    QVERIFY(!f.screen->shown().first().esteActiva);
    f.screen->findChild<QPushButton *>(QStringLiteral("filtru_active"))->click();
    QCOMPARE(rowCount(f.list), 2);
    f.screen->findChild<QPushButton *>(QStringLiteral("filtru_toate"))->click();
    f.screen->findChild<QLineEdit *>(QStringLiteral("cautareEdit"))->setText(QStringLiteral("ANONIME"));
    QCOMPARE(rowCount(f.list), 1); // the teacher's note matches
    f.screen->findChild<QLineEdit *>(QStringLiteral("cautareEdit"))->setText(QStringLiteral("zzz"));
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("emptyLabel"))->text(), QStringLiteral("Nicio lansare găsită."));
    const QStringList problems = accessibilityProblems(f.screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Opening "Chestionare" reads what its first tab shows; the library and
// the launches are read once each, when their tab is first shown.
void TestTesteLansareScreen::tabsReadWhenFirstShown()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto shell = f.open<teste::ChestionareScreen>(QSize(1280, 800));
    QVERIFY(f.settle());
    const auto launches = [&f] { return f.backend().count(kScript, QStringLiteral("get_trimiteri")); };
    QCOMPARE(launches(), 0);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_biblioteca")), 0);
    auto *tabs = shell->findChild<QTabWidget *>(QStringLiteral("chestionareTabs"));
    QVERIFY(tabs);
    tabs->setCurrentIndex(2);
    QVERIFY(f.settle());
    QCOMPARE(launches(), 1);
    CardListView *list = cardList(shell.get(), QStringLiteral("lansariList"));
    QTRY_VERIFY(rowCount(list) > 0);
    // The library reads the launches for its questionnaires' states.
    tabs->setCurrentIndex(1);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_biblioteca")), 1);
    QCOMPARE(launches(), 2);
    // Coming back to a tab keeps what it read.
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(1);
    QVERIFY(f.settle());
    QCOMPARE(launches(), 2);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_biblioteca")), 1);
}

// Under the title the three tabs share the page's whole width on one blue
// band, as the pupil's and the class's tabs do.
void TestTesteLansareScreen::tabsBandSpansThePage()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto shell = f.open<teste::ChestionareScreen>(QSize(1280, 800));
    QVERIFY(f.settle());
    auto *tabs = shell->findChild<QTabWidget *>(QStringLiteral("chestionareTabs"));
    QVERIFY(tabs);
    QTabBar *bar = tabs->tabBar();
    QCOMPARE(bar->mapTo(shell.get(), QPoint(0, 0)).x(), 0);
    QCOMPARE(bar->width(), shell->width());
    const int third = shell->width() / 3;
    for (int i = 0; i < 3; ++i)
        QVERIFY2(qAbs(bar->tabRect(i).width() - third) <= 2, qPrintable(QString::number(bar->tabRect(i).width())));
    const QImage drawn = shell->grab().toImage();
    const QPoint rightEnd = bar->mapTo(shell.get(), QPoint(bar->width() - 3, bar->height() / 2));
    QCOMPARE(drawn.pixelColor(rightEnd).rgb(), QColor(AppTheme::primary).rgb());
    saveScreenshot(shell.get(), QStringLiteral("chestionare_tabs"));
}

void TestTesteLansareScreen::editStartedLaunchSendsThreeKeys()
{
    Fixture f;
    const int row = f.rowWithTitle(QStringLiteral("Test fracții"));
    f.list->triggerAction(row, LansareListModel::kEdit);
    auto *d = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("editLansareDialog"));
    QVERIFY(d);
    // A launch under way offers no window.
    QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("incepeButton")));
    QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("expiraButton")));
    d->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("  Fracții 5A  "));
    d->findChild<QLineEdit *>(QStringLiteral("parolaEdit"))->setText(QStringLiteral("cod+1"));
    d->confirmButton()->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Lansare actualizată"));
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("edit_trimitere")).json();
    QCOMPARE(body.size(), 5); // action, trimitere_id and the three fields
    QCOMPARE(body.value(QStringLiteral("titlu_afisat")).toString(), QStringLiteral("Fracții 5A"));
    QCOMPARE(body.value(QStringLiteral("parola")).toString(), QStringLiteral("cod+1"));
    QVERIFY(!body.contains(QStringLiteral("incepe_la")));
    QTRY_VERIFY(f.rowWithTitle(QStringLiteral("Fracții 5A")) >= 0);
}

// A launch not yet started: "Început: " and "Expiră: " each open a date
// picker, then a time picker; leaving a picker changes nothing; "Salvează"
// sends the texts as they are, empty ones too, with the window.
void TestTesteLansareScreen::editWindowThroughThePickers()
{
    Fixture f;
    QJsonObject &t = f.school->teste.trimiteri.first();
    const QDateTime later = QDateTime::currentDateTime().addDays(2);
    const QDateTime start(later.date(), QTime(later.time().hour(), later.time().minute()));
    t.insert(QStringLiteral("incepe_la"), teste::serverDateTime(start));
    t.insert(QStringLiteral("expira_la"), teste::serverDateTime(start.addDays(3)));
    f.screen->reload();
    QTRY_VERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(f.screen.get()));
    const int row = f.rowWithTitle(t.value(QStringLiteral("titlu_afisat")).toString());
    const QString chestionar = f.screen->shown().at(row).chestionarTitlu;
    QVERIFY(!chestionar.isEmpty());
    const qsizetype showingQuestionnaire = rowTexts(f.list).count(chestionar);
    f.list->triggerAction(row, LansareListModel::kEdit);
    auto *d = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("editLansareDialog"));
    QVERIFY(d);
    QVERIFY(!d->findChild<QDateTimeEdit *>());
    auto *incepe = d->findChild<QPushButton *>(QStringLiteral("incepeButton"));
    auto *expira = d->findChild<QPushButton *>(QStringLiteral("expiraButton"));
    QVERIFY(incepe && expira);
    QCOMPARE(incepe->text(), QStringLiteral("Început: ") + start.toString(QStringLiteral("dd.MM HH:mm")));
    QCOMPARE(expira->text(), QStringLiteral("Expiră: ") + start.addDays(3).toString(QStringLiteral("dd.MM HH:mm")));
    saveScreenshot(d, QStringLiteral("lansare_editare"));

    // The start: a day, then a time.
    QTest::mouseClick(incepe, Qt::LeftButton);
    auto *dates = shownDialog<FormDialog>(d, QStringLiteral("datePicker"));
    QVERIFY(dates);
    auto *calendar = dates->findChild<QCalendarWidget *>();
    QCOMPARE(calendar->minimumDate(), QDate::currentDate());
    QCOMPARE(calendar->maximumDate(), QDate::currentDate().addDays(365));
    QCOMPARE(calendar->selectedDate(), start.date());
    const QDate day = start.date().addDays(1);
    calendar->setSelectedDate(day);
    saveScreenshot(dates, QStringLiteral("lansare_editare_data"));
    QTest::mouseClick(dates->confirmButton(), Qt::LeftButton);
    auto *times = shownDialog<FormDialog>(d, QStringLiteral("timePicker"));
    QVERIFY(times);
    auto *time = times->findChild<QTimeEdit *>();
    QCOMPARE(time->time(), start.time());
    time->setTime(QTime(8, 15));
    saveScreenshot(times, QStringLiteral("lansare_editare_ora"));
    QTest::mouseClick(times->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(incepe->text(), QStringLiteral("Început: ") + day.toString(QStringLiteral("dd.MM")) + QStringLiteral(" 08:15"));

    // Leaving the date picker of the expiry changes nothing.
    QTest::mouseClick(expira, Qt::LeftButton);
    dates = shownDialog<FormDialog>(d, QStringLiteral("datePicker"));
    QVERIFY(dates);
    dates->findChild<QCalendarWidget *>()->setSelectedDate(day.addDays(9));
    QTest::mouseClick(dates->cancelButton(), Qt::LeftButton);
    QVERIFY(!shownDialog<FormDialog>(d, QStringLiteral("timePicker"), 3000));
    QCOMPARE(expira->text(), QStringLiteral("Expiră: ") + start.addDays(3).toString(QStringLiteral("dd.MM HH:mm")));

    // An empty title is sent as it is.
    d->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->clear();
    d->confirmButton()->click();
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("edit_trimitere")), 1);
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("edit_trimitere")).json();
    QCOMPARE(body.value(QStringLiteral("titlu_afisat")), QJsonValue(QString()));
    QCOMPARE(body.value(QStringLiteral("incepe_la")).toString(),
             day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 08:15:00"));
    QCOMPARE(body.value(QStringLiteral("expira_la")).toString(), teste::serverDateTime(start.addDays(3)));
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Lansare actualizată"));
    // The card then shows the questionnaire's title.
    QTRY_COMPARE(rowTexts(f.list).count(chestionar), showingQuestionnaire + 1);
}

void TestTesteLansareScreen::extendByTheDefaultTenMinutes()
{
    Fixture f;
    const int row = f.rowWithTitle(QStringLiteral("Test fracții"));
    const QString expira = f.screen->shown().at(row).expiraLa;
    f.list->triggerAction(row, LansareListModel::kExtend);
    auto *d = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("prelungesteDialog"));
    QVERIFY(d);
    QVERIFY(d->findChild<QPushButton *>(QStringLiteral("min10"))->isChecked());
    d->confirmButton()->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Prelungit cu 10 minute"));
    QCOMPARE(f.backend().last(kScript, QStringLiteral("prelungeste_trimitere")).json().value(QStringLiteral("expira_la")).toString(),
             teste::serverDateTime(teste::readDateTime(expira).addSecs(600)));
    // An expired launch cannot be extended.
    const int expired = f.rowWithTitle(QStringLiteral("Evaluare ecuații"));
    QVERIFY(!accessibleActions(f.list, expired).contains(QStringLiteral("Prelungește")));
}

void TestTesteLansareScreen::refusedFormKeepsWhatWasChosen_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("action");
    QTest::newRow("edit") << "editLansareDialog" << "edit_trimitere";
    QTest::newRow("extend") << "prelungesteDialog" << "prelungeste_trimitere";
}

// A refused write keeps the form open with what was typed or chosen and the
// server's message; nothing is reloaded.
void TestTesteLansareScreen::refusedFormKeepsWhatWasChosen()
{
    QFETCH(QString, form);
    QFETCH(QString, action);
    Fixture f;
    f.backend().replyOnce(kScript, action, FakeReply::failure(QStringLiteral("Lansarea s-a încheiat")));
    const int row = f.rowWithTitle(QStringLiteral("Test fracții"));
    f.list->triggerAction(row, form == QLatin1String("editLansareDialog") ? LansareListModel::kEdit
                                                                           : LansareListModel::kExtend);
    auto *d = shownDialog<FormDialog>(f.screen.get(), form);
    QVERIFY(d);
    if (form == QLatin1String("editLansareDialog"))
        d->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("Fracții 5A"));
    else
        d->findChild<QPushButton *>(QStringLiteral("min30"))->click();
    const int reloads = f.backend().count(kScript, QStringLiteral("get_trimiteri"));
    QVERIFY(confirmForm(d));
    // The error text alone, as the area shows it.
    QCOMPARE(refusalOver(d), QStringLiteral("Exception: Lansarea s-a încheiat"));
    if (form == QLatin1String("editLansareDialog"))
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->text(), QStringLiteral("Fracții 5A"));
    else
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("min30"))->isChecked());
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_trimiteri")), reloads);
    QVERIFY(confirmForm(d));
    QTRY_COMPARE(f.backend().count(kScript, action), 2);
    QTRY_VERIFY(!snackText(f.screen.get()).isEmpty());
}

void TestTesteLansareScreen::deleteAfterConfirmation()
{
    Fixture f;
    const int row = f.rowWithTitle(QStringLiteral("Evaluare ecuații"));
    f.list->triggerAction(row, LansareListModel::kDelete);
    auto *d = shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("deleteLansareDialog"));
    QVERIFY(d);
    QCOMPARE(d->questionLabel()->text(),
             QStringLiteral("Lansarea „Evaluare ecuații — 7B\" va fi ștearsă definitiv, împreună cu toate lucrările "
                            "elevilor și fișierele PDF asociate."));
    d->confirmButton()->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Lansare ștearsă"));
    QTRY_COMPARE(rowCount(f.list), 2);
}

void TestTesteLansareScreen::editedLaunchKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("answered") << false;
    QTest::newRow("refused") << true;
}

// Two launches of one title: the lower one's title edited from the
// keyboard, the list read again. The keyboard stays on the card of the
// launch edited (now of another title), not on the other launch that
// still has the title it had; "Prelungește" from there extends the launch
// edited.
void TestTesteLansareScreen::editedLaunchKeepsTheKeyboard()
{
    QFETCH(bool, refused);
    Fixture f;
    const QDateTime now = QDateTime::currentDateTime();
    for (QJsonObject &t : f.school->teste.trimiteri) {
        t.insert(QStringLiteral("titlu_afisat"), QStringLiteral("Test comun"));
        t.insert(QStringLiteral("incepe_la"), teste::serverDateTime(now.addDays(-1)));
        t.insert(QStringLiteral("expira_la"), teste::serverDateTime(now.addDays(2)));
    }
    f.screen->reload();
    QVERIFY(ScreenFixture::waitLoaded(f.screen.get()));
    QTRY_COMPARE(rowTexts(f.list).count(QStringLiteral("Test comun")), rowCount(f.list));
    QVERIFY(rowCount(f.list) >= 3);
    const int edited = f.screen->shown().at(1).id;

    // The second card, reached by the keys.
    QVERIFY(showWithKeyboardOn(*f.screen, f.list, Qt::TabFocusReason));
    f.list->setCurrentIndex(f.list->model()->index(0, 0));
    QTest::keyClick(f.list, Qt::Key_Down);
    QTRY_COMPARE(f.list->currentIndex().row(), 1);
    if (refused)
        f.backend().replyOnce(kScript, QStringLiteral("edit_trimitere"),
                              FakeReply::failure(QStringLiteral("Lansarea s-a încheiat")));
    QTest::keyClick(f.list, Qt::Key_Menu);
    QVERIFY(chooseFromRowMenu(f.list, LansareListModel::kEdit));
    auto *d = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("editLansareDialog"));
    QVERIFY(d);
    auto *titlu = d->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    QTRY_COMPARE(QApplication::focusWidget(), titlu);
    QTest::keyClick(titlu, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(titlu, QStringLiteral("Test nou"));
    QTest::keyClick(titlu, Qt::Key_Return);
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("edit_trimitere")), 1);
    QCOMPARE(f.backend().last(kScript, QStringLiteral("edit_trimitere")).json().value(QStringLiteral("trimitere_id")).toInt(),
             edited);
    if (refused) {
        QCOMPARE(refusalOver(d), QStringLiteral("Exception: Lansarea s-a încheiat"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!d->isVisible());
    } else {
        QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Lansare actualizată"));
        QTRY_VERIFY(rowTexts(f.list).contains(QStringLiteral("Test nou")));
    }
    QVERIFY(f.settle());
    // The dialog gone, the window the list is in is the active one again.
    if (!f.screen->isActiveWindow()) {
        f.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.screen.get()));
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.list));
    QTRY_COMPARE(f.screen->shown().value(f.list->currentIndex().row()).id, edited);
    QCOMPARE(f.list->currentIndex().data(Qt::DisplayRole).toString(),
             refused ? QStringLiteral("Test comun") : QStringLiteral("Test nou"));

    // "Prelungește" from there extends the launch edited.
    QTest::keyClick(f.list, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(chooseFromRowMenu(f.list, LansareListModel::kExtend));
    auto *extend = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("prelungesteDialog"));
    QVERIFY(extend);
    QTRY_VERIFY(extend->isAncestorOf(QApplication::focusWidget()));
    for (int i = 0; i < 20 && QApplication::focusWidget() != extend->confirmButton(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(extend->confirmButton()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("prelungeste_trimitere")), 1);
    QCOMPARE(f.backend()
                 .last(kScript, QStringLiteral("prelungeste_trimitere"))
                 .json()
                 .value(QStringLiteral("trimitere_id"))
                 .toInt(),
             edited);
}

void TestTesteLansareScreen::extendAnsweredFastKeepsTheKeyboardOnItsButton_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("chosen from the card's menu") << true;
    QTest::newRow("the card's button clicked") << false;
}

// "Prelungeste" pressed by Return twice, the server answering between the
// two: the dialog closed, the keyboard is back on the card's "Prelungește"
// of the launch extended, so the second Return extends it again (the
// dialog opens anew), never opens the launch's results.
void TestTesteLansareScreen::extendAnsweredFastKeepsTheKeyboardOnItsButton()
{
    QFETCH(bool, byMenu);
    Fixture f;
    const int row = f.rowWithTitle(QStringLiteral("Test fracții"));
    QVERIFY(row >= 0);
    const int id = f.screen->shown().at(row).id;
    QVERIFY(showWithKeyboardOn(*f.screen, f.list, Qt::TabFocusReason));
    f.list->setCurrentIndex(f.list->model()->index(row, 0));
    if (byMenu) {
        QTest::keyClick(f.list, Qt::Key_Menu);
        QVERIFY(chooseFromRowMenu(f.list, LansareListModel::kExtend));
    } else {
        const QRect button = f.list->actionRect(row, LansareListModel::kExtend);
        QVERIFY(!button.isEmpty());
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, button.center());
    }
    auto *d = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("prelungesteDialog"));
    QVERIFY(d);
    QTRY_VERIFY(d->isAncestorOf(QApplication::focusWidget()));
    for (int i = 0; i < 20 && QApplication::focusWidget() != d->confirmButton(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->confirmButton()));
    QPointer<FormDialog> first(d);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The answer is quick: the dialog is gone before the second Return.
    QTRY_VERIFY(!first || !first->isVisible());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("prelungeste_trimitere")), 1);
    // The dialog gone, the window the list is in is the active one again.
    if (!f.screen->isActiveWindow()) {
        f.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.screen.get()));
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.list));
    QTRY_COMPARE(f.screen->shown().value(f.list->currentIndex().row()).id, id);
    // The tree reads the card's "Prelungește" first, as what Return runs.
    QCOMPARE(accessibleActions(f.list, f.list->currentIndex().row()).value(0), QStringLiteral("Prelungește"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(f.settle());
    QVERIFY2(!f.navigator.top<teste::RezultateLansareScreen>(), "the second Return opened the results");
    // It is "Prelungește" of the same launch that ran again.
    auto *again = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("prelungesteDialog"));
    QVERIFY2(again && again != first, "the second Return did not reach the card's \"Prelungește\"");
    QCOMPARE(f.screen->shown().value(f.list->currentIndex().row()).id, id);
    QVERIFY(confirmForm(again));
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("prelungeste_trimitere")), 2);
    QCOMPARE(f.backend().last(kScript, QStringLiteral("prelungeste_trimitere")).json().value(QStringLiteral("trimitere_id")).toInt(),
             id);
}

void TestTesteLansareScreen::answerKeyLinks()
{
    Fixture f;
    const int row = f.rowWithTitle(QStringLiteral("Evaluare ecuații"));
    QVERIFY(accessibleActions(f.list, row).contains(QStringLiteral("PDF martor")));
    f.list->triggerAction(row, LansareListModel::kPdf);
    QVERIFY(f.env.platform().calls.last().startsWith(QStringLiteral("openUrl http://127.0.0.1")));
    // When the system cannot open it, the address is shown to copy.
    f.env.platform().openSucceeds = false;
    f.list->triggerAction(row, LansareListModel::kPdf);
    auto *d = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("linkPdfDialog"));
    QVERIFY(d);
    QVERIFY(d->findChild<QLabel *>(QStringLiteral("linkPdfAddress"))->text().startsWith(QStringLiteral("http://127.0.0.1")));
    d->reject();
    // A launch without an answer key has no such button.
    QVERIFY(!accessibleActions(f.list, f.rowWithTitle(QStringLiteral("Test fracții"))).contains(QStringLiteral("PDF martor")));
}

// The "PDF martor" chip among the card's chips is what opens the answer
// key: a click on it, not a button beside the others.
void TestTesteLansareScreen::answerKeyChipOpensTheKey()
{
    Fixture f;
    f.screen->resize(1280, 800);
    const int row = f.rowWithTitle(QStringLiteral("Evaluare ecuații"));
    QVERIFY(row >= 0);
    const QRect chip = f.list->actionRect(row, LansareListModel::kPdf);
    const QRect edit = f.list->actionRect(row, LansareListModel::kEdit);
    QVERIFY(!chip.isEmpty());
    // In the chips' row, under the line of the buttons, left of them.
    QVERIFY2(chip.top() > edit.bottom(), qPrintable(QStringLiteral("chip %1 edit %2").arg(chip.top()).arg(edit.bottom())));
    QVERIFY(chip.right() < edit.left());
    QVERIFY(chip.width() > chip.height());
    const int calls = int(f.env.platform().calls.size());
    clickAction(f.list, row, LansareListModel::kPdf);
    QCOMPARE(int(f.env.platform().calls.size()), calls + 1);
    QVERIFY(f.env.platform().calls.last().startsWith(QStringLiteral("openUrl http://127.0.0.1")));
    // The card itself still opens the results.
    QVERIFY(f.navigator.pages.empty());
    saveScreenshot(f.screen.get(), QStringLiteral("teste_lansare_chip_pdf"));
}

void TestTesteLansareScreen::launchToAClassAndTwoPupilsOfAnother()
{
    Fixture f;
    auto *page = f.openCreation();
    QVERIFY(page);
    // The picker, from a box read by its caption and what it shows.
    auto *box = page->findChild<QPushButton *>(QStringLiteral("chestionarBox"));
    const auto read = [box] {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(box);
        return node->text(QAccessible::Name) + QStringLiteral(" | ") + node->text(QAccessible::Description);
    };
    QCOMPARE(box->text(), QStringLiteral("Apasă pentru a selecta chestionarul"));
    QCOMPARE(read(), QStringLiteral("Chestionar | Apasă pentru a selecta chestionarul"));
    // Its press says what it does, not what the box holds.
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(box)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->localizedActionDescription(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Alege chestionarul"));
    const QStringList problems = accessibilityProblems(page);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    box->click();
    auto *picker = f.navigator.top<SelecteazaChestionarScreen>();
    QVERIFY(picker);
    QVERIFY(ScreenFixture::waitLoaded(picker));
    CardListView *pickerList = cardList(picker, QStringLiteral("pickerList"));
    int algoritmi = -1;
    for (int i = 0; i < rowCount(pickerList); ++i)
        if (rowTexts(pickerList).at(i).startsWith(QStringLiteral("Algoritmi")))
            algoritmi = i;
    pickerList->openRow(algoritmi);
    QCOMPARE(f.navigator.top<CreareLansareScreen>(), page);
    // The chosen questionnaire's subject and question count are read too.
    QVERIFY2(read().startsWith(QStringLiteral("Chestionar | Algoritmi")), qPrintable(read()));
    QVERIFY2(read().contains(QStringLiteral(" întrebări")), qPrintable(read()));
    QVERIFY(box->text().contains(QLatin1Char('\n')));
    saveScreenshot(page, QStringLiteral("lansare_chestionar_ales"));

    page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("  Algoritmi  "));
    page->findChild<QLineEdit *>(QStringLiteral("parolaEdit"))->setText(QStringLiteral("a&b #1"));
    QStandardItemModel *tree = treeModel(page);
    QVERIFY(tree->rowCount() >= 2);
    tree->item(0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(tree->item(0)->rowCount() > 0);
    tree->item(1)->setCheckState(Qt::Checked);
    QTRY_VERIFY(tree->item(1)->rowCount() > 2);
    QStandardItem *second = tree->item(1);
    for (int i = 2; i < second->rowCount(); ++i)
        second->child(i)->setCheckState(Qt::Unchecked);
    const int first = tree->item(0)->rowCount();
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("eleviCount"))->text(),
             QStringLiteral("%1 elevi selectați").arg(first + 2));
    page->findChild<QPushButton *>(QStringLiteral("lanseazaButton"))->click();
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("lansare_chestionar")), 1);
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("lansare_chestionar")).json();
    QCOMPARE(body.value(QStringLiteral("titlu_afisat")).toString(), QStringLiteral("Algoritmi"));
    QCOMPARE(body.value(QStringLiteral("parola")).toString(), QStringLiteral("a&b #1"));
    QCOMPARE(body.value(QStringLiteral("randomizat")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("o_singura_incercare")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("clase")).toArray().size(), 2);
    QCOMPARE(body.value(QStringLiteral("elevi_selectati")).toArray().size(), first + 2);
    // Each pupil is written with its keys as the server lists them: cnp,
    // nume_prenume, clasa, anull.
    const QByteArray raw = f.backend().last(kScript, QStringLiteral("lansare_chestionar")).body;
    const qsizetype list = raw.indexOf(R"("elevi_selectati":[)");
    QVERIFY2(list >= 0, raw.constData());
    const auto text = [](const QJsonValue &value) {
        return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    };
    int pupils = 0;
    for (const QJsonValue &v : body.value(QStringLiteral("elevi_selectati")).toArray()) {
        const QJsonObject pupil = v.toObject();
        const QByteArray written = R"({"cnp":)" + text(pupil.value(QStringLiteral("cnp"))) + R"(,"nume_prenume":)"
            + text(pupil.value(QStringLiteral("nume_prenume"))) + R"(,"clasa":)"
            + text(pupil.value(QStringLiteral("clasa"))) + R"(,"anull":)" + text(pupil.value(QStringLiteral("anull")))
            + "}";
        QVERIFY2(raw.indexOf(written, list) > list, written.constData());
        ++pupils;
    }
    QCOMPARE(pupils, first + 2);
    QVERIFY(body.value(QStringLiteral("expira_la")).toString() > body.value(QStringLiteral("incepe_la")).toString());
    // The list reloads with the new launch.
    QTRY_COMPARE(rowCount(f.list), 4);
    // The creation page closed itself; the list the user is back on says
    // how many pupils the launch went to.
    QVERIFY(f.navigator.calls.contains(QStringLiteral("pop")));
    QTRY_VERIFY(f.navigator.pages.empty());
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Lansat către %1 elevi").arg(first + 2));
    QCOMPARE(SnackBar::current(f.screen.get())->color(), SnackBar::green);
    QVERIFY(SnackBar::current(f.screen.get())->isVisible());
    saveScreenshot(f.screen.get(), QStringLiteral("teste_lansare_dupa_lansare"));
}

// The class row the keyboard is on carries the keyboard's dark mark, as the
// pupil rows do (a class row is current without being selected, and the
// style's pale frame read 1.9:1 on white).
void TestTesteLansareScreen::rowTheKeyboardIsOnIsMarked()
{
    Fixture f;
    auto *page = f.openCreation();
    QVERIFY(page);
    auto *view = page->findChild<QTreeView *>(QStringLiteral("claseTree"));
    QStandardItemModel *tree = treeModel(page);
    QVERIFY(tree->rowCount() > 1);
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    view->setCurrentIndex(tree->item(1)->index());
    QTest::keyClick(view, Qt::Key_Up);
    QTRY_COMPARE(view->currentIndex(), tree->item(0)->index());
    const auto marked = [&](int row) {
        const QRect rect = view->visualRect(tree->item(row)->index());
        const QImage shot = view->viewport()->grab(rect).toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += QColor(shot.pixel(x, y)) == AppTheme::focusRingDark ? 1 : 0;
        return dark;
    };
    QTRY_VERIFY(marked(0) > view->viewport()->width());
    QCOMPARE(marked(1), 0);
}

void TestTesteLansareScreen::rowsTickedWithoutTheMouse_data()
{
    QTest::addColumn<bool>("bySpace");
    QTest::newRow("through the tree") << false;
    QTest::newRow("by Space") << true;
}

// A class row, then a pupil row under it, ticked and unticked as a screen
// reader does (the row's "Toggle") or by Space on the current row, do what
// a click on the tick does: the class's pupils come, ticked, and the count
// of pupils the launch goes to follows each tick.
void TestTesteLansareScreen::rowsTickedWithoutTheMouse()
{
    QFETCH(bool, bySpace);
    Fixture f;
    auto *page = f.openCreation();
    QVERIFY(page);
    auto *view = page->findChild<QTreeView *>(QStringLiteral("claseTree"));
    QStandardItemModel *tree = treeModel(page);
    QVERIFY(tree->rowCount() > 0);
    auto *count = page->findChild<QLabel *>(QStringLiteral("eleviCount"));
    QVERIFY(!count->isVisible());
    // The row shown at line (the class, then its pupils once open).
    const auto tick = [&](int line, const QModelIndex &index) {
        if (bySpace) {
            view->setFocus(Qt::TabFocusReason);
            view->setCurrentIndex(index);
            QTest::keyClick(view, Qt::Key_Space);
            return;
        }
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(view)->tableInterface()->cellAt(line, 0);
        QVERIFY(node && node->actionInterface());
        QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    tick(0, tree->item(0)->index());
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(tree->item(0)->rowCount() > 1);
    QTRY_VERIFY(view->isExpanded(tree->item(0)->index()));
    const int pupils = tree->item(0)->rowCount();
    QTRY_COMPARE(count->text(), QStringLiteral("%1 elevi selectați").arg(pupils));
    QVERIFY(count->isVisible());
    // The first pupil unticked, then ticked again.
    QStandardItem *first = tree->item(0)->child(0);
    tick(1, first->index());
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(count->text(), QStringLiteral("%1 elevi selectați").arg(pupils - 1));
    QCOMPARE(first->checkState(), Qt::Unchecked);
    QVERIFY(!QAccessible::queryAccessibleInterface(view)->tableInterface()->cellAt(1, 0)->state().checked);
    tick(1, first->index());
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(count->text(), QStringLiteral("%1 elevi selectați").arg(pupils));
    // The class unticked: its pupils go, and none is counted.
    tick(0, tree->item(0)->index());
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(tree->item(0)->rowCount(), 0);
    QTRY_VERIFY(!count->isVisible());
}

// The launch's window is chosen as the edit dialog's is: a button per
// moment, a date picker then a time picker, and the launch sends the
// moments chosen.
void TestTesteLansareScreen::launchWindowThroughThePickers()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    const QDate today = QDate::currentDate();
    auto page = f.open<CreareLansareScreen>(QSize(1280, 800), f.context().service<teste::ChestionareApiService>());
    QVERIFY(!page->findChild<QDateTimeEdit *>());
    auto *incepe = page->findChild<QPushButton *>(QStringLiteral("incepeButton"));
    auto *expira = page->findChild<QPushButton *>(QStringLiteral("expiraButton"));
    QVERIFY(incepe && expira);
    // From now to a week later, each under its caption.
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm");
    QVERIFY(incepe->text().startsWith(QStringLiteral("Început:\n")));
    QVERIFY(expira->text().startsWith(QStringLiteral("Expiră:\n")));
    const QDateTime start = QDateTime::fromString(incepe->text().section(QLatin1Char('\n'), 1), format);
    const QDateTime end = QDateTime::fromString(expira->text().section(QLatin1Char('\n'), 1), format);
    QVERIFY(start.isValid() && end.isValid());
    QVERIFY(qAbs(start.secsTo(QDateTime::currentDateTime())) < 120);
    QCOMPARE(start.secsTo(end), qint64(7 * 24 * 3600));
    QCOMPARE(incepe->accessibleName(), QStringLiteral("Început: ") + start.toString(format));

    teste::Chestionar c;
    c.id = f.school->teste.chestionare.first().value(QStringLiteral("id")).toInt();
    c.titlu = QStringLiteral("Fracții");
    page->setChestionar(c);
    page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("Fracții"));
    QStandardItemModel *tree = treeModel(page.get());
    tree->item(0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(tree->item(0)->rowCount() > 0);

    // The start: tomorrow at 09:30, from a calendar that begins yesterday.
    QTest::mouseClick(incepe, Qt::LeftButton);
    auto *dates = shownDialog<FormDialog>(page.get(), QStringLiteral("datePicker"));
    QVERIFY(dates);
    auto *calendar = dates->findChild<QCalendarWidget *>();
    QCOMPARE(calendar->minimumDate(), today.addDays(-1));
    QCOMPARE(calendar->maximumDate(), today.addDays(365));
    QCOMPARE(calendar->selectedDate(), start.date());
    calendar->setSelectedDate(today.addDays(1));
    saveScreenshot(dates, QStringLiteral("lansare_creare_data"));
    QTest::mouseClick(dates->confirmButton(), Qt::LeftButton);
    auto *times = shownDialog<FormDialog>(page.get(), QStringLiteral("timePicker"));
    QVERIFY(times);
    auto *time = times->findChild<QTimeEdit *>();
    QCOMPARE(time->time(), QTime(start.time().hour(), start.time().minute()));
    time->setTime(QTime(9, 30));
    // The tree reads the time as it shows, hour and minute; no number of
    // hours stands for it.
    QAccessibleInterface *timeNode = QAccessible::queryAccessibleInterface(time);
    QVERIFY(timeNode);
    QCOMPARE(timeNode->text(QAccessible::Name), QStringLiteral("Ora"));
    QCOMPARE(timeNode->text(QAccessible::Value), QStringLiteral("09:30"));
    QVERIFY(!timeNode->valueInterface());
    QTest::mouseClick(times->confirmButton(), Qt::LeftButton);
    const QString tomorrow = today.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    QTRY_COMPARE(incepe->text(), QStringLiteral("Început:\n") + tomorrow + QStringLiteral(" 09:30"));

    // Leaving the time picker of the expiry changes nothing.
    const QString expiry = expira->text();
    QTest::mouseClick(expira, Qt::LeftButton);
    dates = shownDialog<FormDialog>(page.get(), QStringLiteral("datePicker"));
    QVERIFY(dates);
    QCOMPARE(dates->findChild<QCalendarWidget *>()->selectedDate(), end.date());
    dates->findChild<QCalendarWidget *>()->setSelectedDate(today.addDays(3));
    QTest::mouseClick(dates->confirmButton(), Qt::LeftButton);
    times = shownDialog<FormDialog>(page.get(), QStringLiteral("timePicker"));
    QVERIFY(times);
    QTest::mouseClick(times->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!times->isVisible());
    QCOMPARE(expira->text(), expiry);
    // Then three days from today at 18:00.
    QTest::mouseClick(expira, Qt::LeftButton);
    dates = shownDialog<FormDialog>(page.get(), QStringLiteral("datePicker"));
    QVERIFY(dates);
    dates->findChild<QCalendarWidget *>()->setSelectedDate(today.addDays(3));
    QTest::mouseClick(dates->confirmButton(), Qt::LeftButton);
    times = shownDialog<FormDialog>(page.get(), QStringLiteral("timePicker"));
    QVERIFY(times);
    // Set through the tree, as a screen reader writes a value.
    timeNode = QAccessible::queryAccessibleInterface(times->findChild<QTimeEdit *>());
    QVERIFY(timeNode);
    timeNode->setText(QAccessible::Value, QStringLiteral("18:00"));
    QCOMPARE(times->findChild<QTimeEdit *>()->time(), QTime(18, 0));
    saveScreenshot(times, QStringLiteral("lansare_creare_ora"));
    QTest::mouseClick(times->confirmButton(), Qt::LeftButton);
    const QString inThreeDays = today.addDays(3).toString(QStringLiteral("dd.MM.yyyy"));
    QTRY_COMPARE(expira->text(), QStringLiteral("Expiră:\n") + inThreeDays + QStringLiteral(" 18:00"));
    QCOMPARE(expira->accessibleName(), QStringLiteral("Expiră: ") + inThreeDays + QStringLiteral(" 18:00"));
    saveScreenshot(page.get(), QStringLiteral("lansare_creare_fereastra"));

    page->findChild<QPushButton *>(QStringLiteral("lanseazaButton"))->click();
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("lansare_chestionar")), 1);
    const QJsonObject body = f.backend().last(kScript, QStringLiteral("lansare_chestionar")).json();
    QCOMPARE(body.value(QStringLiteral("incepe_la")).toString(),
             today.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30:00"));
    QCOMPARE(body.value(QStringLiteral("expira_la")).toString(),
             today.addDays(3).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 18:00:00"));
}

void TestTesteLansareScreen::chosenQuestionnaireTitleInBold_data()
{
    QTest::addColumn<QString>("titlu");
    QTest::addColumn<int>("lines");
    QTest::newRow("a short title") << QStringLiteral("Fracții și numere zecimale") << 1;
    const QString sentence = QStringLiteral("Evaluare sumativă la matematică pentru clasa a V-a, capitolul numerelor "
                                            "naturale și al operațiilor cu ele, semestrul întâi. ");
    QTest::newRow("a title longer than two lines") << sentence.repeated(4).trimmed() << 2;
}

// One tick row per class: its name in bold over its pupil count ("24
// elevi") in grey, drawn so and read so by the tree, which lists no column
// header of the hidden heading.
void TestTesteLansareScreen::classRowsShowNameOverPupilCount()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto page = f.open<CreareLansareScreen>(QSize(1280, 800), f.context().service<teste::ChestionareApiService>());
    auto *tree = page->findChild<QTreeView *>(QStringLiteral("claseTree"));
    QVERIFY(tree);
    QTRY_VERIFY(tree->model()->rowCount() > 0);
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    const QModelIndex first = tree->model()->index(0, 0);
    const QString name = first.data().toString();
    QVERIFY(!name.isEmpty());
    QVERIFY2(!name.contains(QStringLiteral("elevi")), qPrintable(name));

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(tree);
    QVERIFY(node);
    QCOMPARE(node->childCount(), tree->model()->rowCount());
    for (int i = 0; i < node->childCount(); ++i)
        QVERIFY2(node->child(i)->role() != QAccessible::ColumnHeader, qPrintable(node->child(i)->text(QAccessible::Name)));
    QAccessibleInterface *row = node->child(0);
    QCOMPARE(row->text(QAccessible::Name), name);
    QCOMPARE(row->role(), QAccessible::CheckBox);
    QCOMPARE(node->indexOfChild(row), 0);
    const QString described = row->text(QAccessible::Description);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ elevi$")).match(described).hasMatch(), qPrintable(described));

    // Drawn: two lines, the name's ink darker and heavier than the count's.
    tree->scrollTo(first);
    const QRect rect = tree->visualRect(first);
    const QFontMetrics fm(tree->font());
    QVERIFY2(rect.height() >= 2 * fm.height(), qPrintable(QString::number(rect.height())));
    const QImage shot = tree->viewport()->grab(rect).toImage();
    int dark = 0;
    int grey = 0;
    int darkTop = shot.height();
    int greyTop = shot.height();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int g = qGray(shot.pixel(x, y));
            if (g < 60) {
                ++dark;
                darkTop = std::min(darkTop, y);
            } else if (g < 190 && g > 90) {
                ++grey;
                greyTop = std::min(greyTop, y);
            }
        }
    QVERIFY2(dark > 30 && grey > 20, qPrintable(QStringLiteral("%1 dark, %2 grey").arg(dark).arg(grey)));
    QVERIFY2(darkTop < shot.height() / 2, qPrintable(QString::number(darkTop)));
    saveScreenshot(page.get(), QStringLiteral("lansare_clase"));

    // On the chosen row the pupil count reads on the selection's colour:
    // its drawn letters stand out at least 4.5:1 from the row's fill.
    tree->setFocus();
    tree->setCurrentIndex(first);
    tree->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);
    QVERIFY(tree->selectionModel()->isSelected(first));
    const QImage chosen = tree->viewport()->grab(tree->visualRect(first)).toImage();
    const QColor fill = mostDrawn(chosen);
    // The count is the lower line: in the band below the middle of the row,
    // the last run of columns drawn apart from the fill's shades (the tick
    // box is the first).
    const int below = chosen.height() / 2 + 3;
    const QRect band(2, below, chosen.width() - 4, chosen.height() - 4 - below);
    // Each line's own fill (the selection may shade from top to bottom).
    QHash<int, QColor> lineFill;
    for (int y = band.top(); y <= band.bottom(); ++y)
        lineFill.insert(y, mostDrawn(chosen.copy(QRect(0, y, chosen.width(), 1))));
    QList<QPair<int, int>> runs;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool drawn = false;
        for (int y = band.top(); y <= band.bottom() && !drawn; ++y)
            drawn = contrastRatio(lineFill.value(y), QColor(chosen.pixel(x, y))) > 1.3;
        if (!drawn)
            continue;
        if (!runs.isEmpty() && x - runs.last().second <= 2)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    QVERIFY2(runs.size() >= 2, qPrintable(QStringLiteral("\"%1\" does not stand out from the selection %2").arg(described, fill.name())));
    const QImage count = chosen.copy(QRect(QPoint(runs.last().first, band.top()), QPoint(runs.last().second, band.bottom())));
    const double contrast = drawnContrast(count);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(described, fill.name()).arg(contrast)));
    saveScreenshot(page.get(), QStringLiteral("lansare_clasa_aleasa"));
}

// The chosen questionnaire's box shows its title in bold, on two lines at
// most, over the subject and question count.
void TestTesteLansareScreen::chosenQuestionnaireTitleInBold()
{
    QFETCH(QString, titlu);
    QFETCH(int, lines);
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto page = f.open<CreareLansareScreen>(QSize(1280, 800), f.context().service<teste::ChestionareApiService>());
    teste::Chestionar c;
    c.id = f.school->teste.chestionare.first().value(QStringLiteral("id")).toInt();
    c.titlu = titlu;
    c.disciplina = QStringLiteral("Matematică");
    c.nrIntrebari = 12;
    page->setChestionar(c);
    auto *box = page->findChild<QPushButton *>(QStringLiteral("chestionarBox"));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Chestionar"));
    // (The dot that parts the line is read as a comma.)
    QCOMPARE(node->text(QAccessible::Description), titlu + QStringLiteral(". Matematică, 12 întrebări"));
    const QFont bold = card::font(box->font(), AppTheme::fontBodyLarge, QFont::Bold);
    const QFont regular = card::font(box->font(), AppTheme::fontBodyLarge, QFont::Normal);
    // The box is as tall as its lines.
    QTRY_VERIFY(box->height() >= lines * QFontMetrics(bold).height() + QFontMetrics(regular).height());
    saveScreenshot(page.get(), QStringLiteral("lansare_chestionar_titlu_") + QString::number(lines));

    // The title's letters are the box's darkest ink (the subject line, the
    // icons and the border are lighter): their rows and their width.
    const QImage shot = box->grab().toImage();
    QList<bool> rows(shot.height(), false);
    int left = shot.width();
    int right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 60) {
                rows[y] = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    int runs = 0;
    int lastInk = -100;
    for (int y = 0; y < shot.height(); ++y)
        if (rows.at(y)) {
            if (y - lastInk > 3)
                ++runs;
            lastInk = y;
        }
    QCOMPARE(runs, lines);
    const int ink = right - left + 1;
    if (lines == 1) {
        const int boldWidth = QFontMetrics(bold).horizontalAdvance(titlu);
        const int regularWidth = QFontMetrics(regular).horizontalAdvance(titlu);
        QVERIFY(boldWidth > regularWidth + 8);
        QVERIFY2(qAbs(ink - boldWidth) < qAbs(ink - regularWidth),
                 qPrintable(QStringLiteral("ink %1, bold %2, regular %3").arg(ink).arg(boldWidth).arg(regularWidth)));
    } else {
        // Cut on its second line, inside the box.
        QVERIFY(ink < box->width() - 40);
    }
}

// The picker's cards show a questionnaire's title in bold on two lines at
// most (the second cut), over its subject line; the tree reads it whole.
void TestTesteLansareScreen::pickerCardTitleOnTwoLinesAtMost()
{
    QFETCH(QString, titlu);
    QFETCH(int, lines);
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    for (QJsonObject &c : f.school->teste.chestionare)
        c.insert(QStringLiteral("titlu"), titlu);
    auto picker = f.open<SelecteazaChestionarScreen>(QSize(700, 800), f.context().service<teste::ChestionareApiService>());
    QVERIFY(ScreenFixture::waitLoaded(picker.get()));
    CardListView *list = cardList(picker.get(), QStringLiteral("pickerList"));
    QTRY_VERIFY(rowCount(list) > 0);
    QAccessibleInterface *card = rowAccessible(list, 0);
    QVERIFY(card);
    QCOMPARE(card->text(QAccessible::Name), titlu);
    const QRect rect = list->visualRect(list->model()->index(0, 0));
    const QImage shot = list->viewport()->grab(rect).toImage();
    saveScreenshot(picker.get(), QStringLiteral("picker_titlu_") + QString::number(lines));
    // The title's letters are the card's darkest ink: count their lines.
    QList<bool> rows(shot.height(), false);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 60)
                rows[y] = true;
    int runs = 0;
    int lastInk = -100;
    for (int y = 0; y < shot.height(); ++y)
        if (rows.at(y)) {
            if (y - lastInk > 3)
                ++runs;
            lastInk = y;
        }
    QCOMPARE(runs, lines);
}

void TestTesteLansareScreen::launchRefusals_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("no questionnaire") << 0 << "Selectează un chestionar";
    QTest::newRow("no title") << 1 << "Titlul afișat este obligatoriu";
    QTest::newRow("no class") << 2 << "Selectează cel puțin o clasă";
    QTest::newRow("no pupil") << 3 << "Niciun elev selectat";
    QTest::newRow("expiry at the start") << 4 << "Data expirare trebuie să fie după start";
}

void TestTesteLansareScreen::launchRefusals()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto service = f.context().service<teste::ChestionareApiService>();
    auto page = f.open<CreareLansareScreen>(QSize(800, 1200), service);
    if (step >= 1) {
        teste::Chestionar c;
        c.id = f.school->teste.chestionare.first().value(QStringLiteral("id")).toInt();
        c.titlu = QStringLiteral("T");
        page->setChestionar(c);
    }
    if (step >= 2)
        page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("T"));
    QStandardItemModel *tree = treeModel(page.get());
    if (step >= 3) {
        tree->item(0)->setCheckState(Qt::Checked);
        QTRY_VERIFY(tree->item(0)->rowCount() > 0);
        if (step == 3)
            for (int i = 0; i < tree->item(0)->rowCount(); ++i)
                tree->item(0)->child(i)->setCheckState(Qt::Unchecked);
    }
    if (step >= 4) {
        const QDateTime now = QDateTime::currentDateTime();
        page->setWindow(now, now);
    }
    page->findChild<QPushButton *>(QStringLiteral("lanseazaButton"))->click();
    QCOMPARE(snackText(page.get()), message);
    // The message sits in the page's own place, below its content: it
    // covers neither the classes and pupils being ticked nor a control.
    auto *classes = page->findChild<QTreeView *>(QStringLiteral("claseTree"));
    SnackBar *bar = SnackBar::current(page.get());
    QVERIFY(bar && bar->inPlace());
    QVERIFY(!shownPart(classes, page.get()).intersects(QRect(bar->mapTo(page.get(), QPoint(0, 0)), bar->size())));
    const QStringList covered = messageProblems(page.get());
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    const QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("lansare_chestionar")), 0);
}

void TestTesteLansareScreen::launchAnswerShownBare_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    // %1: the pupils the launch goes to.
    QTest::newRow("launched") << "" << "Lansat către %1 elevi";
    QTest::newRow("refused") << "Chestionar inactiv" << "Chestionar inactiv";
    QTest::newRow("refused, the error word") << "Eroare: chestionar blocat" << "Eroare: chestionar blocat";
    QTest::newRow("dropped") << "dropped" << "Nu s-a putut comunica cu serverul.";
}

// The launch's answer shows as the server words it, without a prefix or
// "Exception: ": a launch closes the page; a refused one keeps the form as
// it was and gives the button back.
void TestTesteLansareScreen::launchAnswerShownBare()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto page = f.open<CreareLansareScreen>(QSize(800, 1200), f.context().service<teste::ChestionareApiService>());
    teste::Chestionar c;
    c.id = f.school->teste.chestionare.first().value(QStringLiteral("id")).toInt();
    c.titlu = QStringLiteral("T");
    page->setChestionar(c);
    page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("Titlu ales"));
    QStandardItemModel *tree = treeModel(page.get());
    tree->item(0)->setCheckState(Qt::Checked);
    QTRY_VERIFY(tree->item(0)->rowCount() > 0);
    const QDateTime now = QDateTime::currentDateTime();
    page->setWindow(now.addSecs(3600), now.addSecs(7200));
    if (answer == QLatin1String("dropped"))
        f.backend().replyOnce(kScript, QStringLiteral("lansare_chestionar"), FakeReply::dropped());
    else if (!answer.isEmpty())
        f.backend().replyOnce(kScript, QStringLiteral("lansare_chestionar"), FakeReply::failure(answer));
    const QString selected =
        page->findChild<QLabel *>(QStringLiteral("eleviCount"))->text().section(QLatin1Char(' '), 0, 0);
    auto *button = page->findChild<QPushButton *>(QStringLiteral("lanseazaButton"));
    // The button shows a send sign before its words, which stay its name.
    const auto showsSendSign = [button] {
        const QImage sign = button->icon().pixmap(button->iconSize()).toImage();
        for (int y = 0; y < sign.height(); ++y) {
            for (int x = 0; x < sign.width(); ++x) {
                if (qAlpha(sign.pixel(x, y)) > 128)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(showsSendSign());
    const QImage sendSign = button->icon().pixmap(button->iconSize()).toImage();
    QCOMPARE(button->text(), QStringLiteral("Lansează chestionarul"));
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
             QStringLiteral("Lansează chestionarul"));
    QSignalSpy launched(page.get(), &CreareLansareScreen::launched);
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Se lansează..."));
    QVERIFY(!button->isEnabled());
    // A small progress indicator in the send sign's place, read busy.
    QVERIFY(showsSendSign());
    QVERIFY(button->icon().pixmap(button->iconSize()).toImage() != sendSign);
    QVERIFY(QAccessible::queryAccessibleInterface(button)->state().busy);
    // Its words read while it is sent (white on the faint grey read 1.88:1).
    const double sendingWords = drawnWordContrast(button, QStringLiteral("Se lansează..."));
    QVERIFY2(sendingWords >= 4.5, qPrintable(QString::number(sendingWords)));
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("lansare_chestionar")), 1);
    if (answer.isEmpty()) {
        // The page closes and hands its message on to the page below it.
        QTRY_COMPARE(launched.count(), 1);
        QCOMPARE(launched.first().first().toString(), shown.arg(selected));
        QVERIFY(f.navigator.calls.contains(QStringLiteral("pop")));
        return;
    }
    QTRY_COMPARE(snackText(page.get()), shown);
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(launched.count(), 0);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Lansează chestionarul"));
    QVERIFY(showsSendSign());
    QCOMPARE(button->icon().pixmap(button->iconSize()).toImage(), sendSign);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->text(), QStringLiteral("Titlu ales"));
    QCOMPARE(tree->item(0)->checkState(), Qt::Checked);
}

void TestTesteLansareScreen::pupilListFailureUnticksTheClass()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto page = f.open<CreareLansareScreen>(QSize(800, 1200), f.context().service<teste::ChestionareApiService>());
    f.backend().replyOnce(kScript, QStringLiteral("get_elevi_clasa"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                      {QStringLiteral("message"), QStringLiteral("Clasa indisponibilă")}}));
    QStandardItemModel *tree = treeModel(page.get());
    tree->item(0)->setCheckState(Qt::Checked);
    QTRY_COMPARE(tree->item(0)->checkState(), Qt::Unchecked);
    QVERIFY(snackText(page.get()).endsWith(QStringLiteral("Clasa indisponibilă")));
    QVERIFY(!snackText(page.get()).contains(QStringLiteral("Exception")));
}

void TestTesteLansareScreen::pickerOffersOnlyTestsWithQuestions()
{
    ScreenFixture f;
    // An empty knowledge test is not offered either.
    f.school->teste.chestionare << QJsonObject{{QStringLiteral("id"), 99901},
                                               {QStringLiteral("cnp"), demo::kTeacherCnp},
                                               {QStringLiteral("titlu"), QStringLiteral("Gol")},
                                               {QStringLiteral("tip_chestionar"), QStringLiteral("test_cunostinte")}};
    auto picker = f.open<SelecteazaChestionarScreen>(QSize(700, 800), f.context().service<teste::ChestionareApiService>());
    QStringList titles;
    for (const teste::Chestionar &c : picker->shown())
        titles << c.titlu;
    QCOMPARE(titles.size(), 3);
    QVERIFY(!titles.contains(QStringLiteral("Gol")));
    for (const teste::Chestionar &c : picker->shown())
        QCOMPARE(c.tipChestionar, QStringLiteral("test_cunostinte"));
    picker->findChild<QLineEdit *>(QStringLiteral("cautareEdit"))->setText(QStringLiteral("satisf"));
    QCOMPARE(picker->shown().size(), 0);
}

void TestTesteLansareScreen::selectedPupilsDeduplicated()
{
    teste::ClasaLansare a;
    a.idClasa = 1;
    a.numeClasa = QStringLiteral("5A");
    a.anull = 2025;
    a.selectata = true;
    teste::ClasaLansare b = a;
    b.idClasa = 2;
    b.numeClasa = QStringLiteral("6B");
    teste::ClasaLansare c = a;
    c.idClasa = 3;
    c.selectata = false;
    const auto pupil = [](const QString &cnp, const QString &name, bool selected, const QJsonValue &clasa = {}) {
        QJsonObject o{{QStringLiteral("cnp"), cnp}, {QStringLiteral("nume_prenume"), name}};
        if (!clasa.isUndefined())
            o.insert(QStringLiteral("clasa"), clasa);
        teste::ElevLansare e = teste::ElevLansare::fromJson(o);
        e.selectat = selected;
        return e;
    };
    QHash<int, QList<teste::ElevLansare>> elevi;
    elevi.insert(1, {pupil(QStringLiteral("1"), QStringLiteral("Ana"), true), pupil(QString(), QStringLiteral("Fără CNP"), true)});
    elevi.insert(2, {pupil(QStringLiteral("1"), QStringLiteral("Ana bis"), true), pupil(QStringLiteral("2"), QStringLiteral("Bogdan"), true, QStringLiteral("6B*")),
                     pupil(QStringLiteral("3"), QStringLiteral("Cezar"), false)});
    elevi.insert(3, {pupil(QStringLiteral("4"), QStringLiteral("Dan"), true)});
    const QJsonArray out = teste::eleviSelectati({a, b, c}, elevi);
    QCOMPARE(out.size(), 2);
    QCOMPARE(teste::numarEleviSelectati({a, b, c}, elevi), 2);
    QCOMPARE(out.at(0).toObject(), (QJsonObject{{QStringLiteral("cnp"), QStringLiteral("1")},
                                                {QStringLiteral("nume_prenume"), QStringLiteral("Ana")},
                                                {QStringLiteral("clasa"), QStringLiteral("5A")},
                                                {QStringLiteral("anull"), QStringLiteral("2025")}}));
    QCOMPARE(out.at(1).toObject().value(QStringLiteral("clasa")).toString(), QStringLiteral("6B*"));
}

void TestTesteLansareScreen::dates()
{
    QCOMPARE(teste::fmtDt(QStringLiteral("2024-05-10 12:00:00")), QStringLiteral("10.05.2024 12:00"));
    QCOMPARE(teste::fmtDt(QStringLiteral("mâine")), QStringLiteral("mâine"));
    QCOMPARE(teste::serverDateTime(teste::readDateTime(QStringLiteral("2024-05-10 12:00:00")).addSecs(600)),
             QStringLiteral("2024-05-10 12:10:00"));
}

QTEST_MAIN(TestTesteLansareScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teste_lansare_screen.moc"
