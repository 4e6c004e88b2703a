// The forum's topic list (a teacher's page and the pupil home's tab) and
// the topic creation, against the demo back end.
#include "busy_button_probe.h"
#include "card_list_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/elev/home_elev_screen.h"
#include "screens/forum/forum_creare_tema_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/forum/forum_tema_cards.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "services/forum/forum_api_service.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::forum;
using namespace zentrix::testing;

namespace {

const QString kForum = QStringLiteral("/cataloage/api/forum.php");
const QSize kPage(1280, 800);

ScreenFixture::Options as(UserType account)
{
    ScreenFixture::Options o;
    o.account = account;
    return o;
}

ForumTema tema(const QString &titlu, const QString &creatLa, bool fixat)
{
    ForumTema t;
    t.titlu = titlu;
    t.creatLa = creatLa;
    t.fixat = fixat;
    return t;
}

// The creation page pushed from a teacher's list, loaded.
ForumCreareTemaScreen *openCreation(ScreenFixture &f, ForumScreen *screen)
{
    auto *fab = visibleChild<QPushButton>(screen, QStringLiteral("temaNouaButton"));
    if (!fab)
        return nullptr;
    fab->click();
    auto *page = f.navigator.top<ForumCreareTemaScreen>();
    if (page)
        ScreenFixture::waitLoaded(page);
    return page;
}

void fill(ForumCreareTemaScreen *page, int clasa, const QString &titlu, const QString &continut)
{
    page->findChild<QComboBox *>(QStringLiteral("clasaCombo"))->setCurrentIndex(clasa);
    page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(titlu);
    page->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->setPlainText(continut);
}

// A chip of the row; rebuilt chips show on the next turn of the event loop.
QPushButton *shownChip(QWidget *screen, const QString &name)
{
    QPushButton *chip = nullptr;
    waitUntil([&] { return (chip = visibleChild<QPushButton>(screen, name)) != nullptr; }, 3000);
    return chip;
}

QString snackText(QWidget *anchor, const QColor &color)
{
    SnackBar *bar = nullptr;
    waitUntil([&] {
        bar = SnackBar::current(anchor);
        return bar != nullptr;
    }, 3000);
    return bar && bar->color() == color ? bar->text() : QString();
}

} // namespace

class TestForumScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sorting_data();
    void sorting();
    void teacherPage();
    void chipsFilterAndReload();
    void chipsAreOneStopEnteredOnTheChoice();
    void withoutCategoriesNoChips();
    void failedLoadRetries();
    void pupilTab();
    void topicOpensAndReloadsWhenClosed();
    void creationChecks_data();
    void creationChecks();
    void creationConfirmedOrNot();
    void refusedCreationKeepsTheForm();
    void creationLoadFailure();
    void backFromCreationDoesNotReload();
    void teacherTopicWithFileReachesThePupil();
};

void TestForumScreen::initTestCase()
{
    startWidgets(*qApp);
}

void TestForumScreen::sorting_data()
{
    QTest::addColumn<QList<ForumTema>>("teme");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("pinned first, newest first")
        << QList<ForumTema>{tema("a", "2025-01-01 10:00:00", false), tema("b", "2025-02-01 10:00:00", false),
                            tema("p1", "2024-01-01 10:00:00", true), tema("p2", "2024-06-01 10:00:00", true)}
        << QStringList{"p2", "p1", "b", "a"};
    QTest::newRow("no date last in its group")
        << QList<ForumTema>{tema("x", "", true), tema("y", "2020-01-01 00:00:00", true), tema("z", "", false),
                            tema("w", "2019-01-01 00:00:00", false)}
        << QStringList{"y", "x", "w", "z"};
}

void TestForumScreen::sorting()
{
    QFETCH(QList<ForumTema>, teme);
    QFETCH(QStringList, expected);
    QStringList ordered;
    for (const qsizetype i : ForumScreen::order(teme))
        ordered << teme.at(i).titlu;
    QCOMPARE(ordered, expected);
}

void TestForumScreen::teacherPage()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    saveScreenshot(screen.get(), QStringLiteral("forum_teacher"));
    auto *bar = screen->findChild<PageBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->title(), QStringLiteral("Forum Discuții"));
    QVERIFY(visibleChild(screen.get(), QStringLiteral("refreshButton")));
    auto *fab = visibleChild<QPushButton>(screen.get(), QStringLiteral("temaNouaButton"));
    QVERIFY(fab);
    QCOMPARE(fab->text(), QStringLiteral("Temă nouă"));

    CardListView *list = cardList(screen.get(), QStringLiteral("forumTemeList"));
    QVERIFY(list);
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Proiect: Sistemul solar"),
                                          QStringLiteral("Lecturi pentru vacanța de iarnă"),
                                          QStringLiteral("Întrebări despre lucrarea de control"),
                                          QStringLiteral("Olimpiada de matematică — înscrieri"),
                                          QStringLiteral("Bine ați venit pe forumul clasei")}));
    // The card reads out its lines.
    QCOMPARE(rowData(list, 0, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Fixată. 7B • Teme și proiecte. Popescu Andrei — 06.10.2025 09:30. 3 răsp."));
    QCOMPARE(rowData(list, 3, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Blocată. 7B • Anunțuri. Popescu Andrei — 03.11.2025 08:00. 1 răsp."));
    // A topic without a category keeps the separator on the card, and the
    // tree reads its class alone.
    QCOMPARE(rowData(list, 4, ForumTemaListModel::ClassLineRole).toString(), QStringLiteral("5A • "));
    QAccessibleInterface *noCategory = rowAccessible(list, 4);
    QVERIFY(noCategory);
    const QString described = noCategory->text(QAccessible::Description);
    QVERIFY2(described.startsWith(QStringLiteral("5A. ")) && !described.contains(QStringLiteral(", .")),
             qPrintable(described));

    // Chips added to the shown row show on the next turn of the event loop.
    QStringList chips;
    waitUntil([&] {
        chips.clear();
        for (QPushButton *chip : screen->findChild<QWidget *>(QStringLiteral("forumCategorii"))->findChildren<QPushButton *>())
            if (chip->isVisibleTo(screen.get()))
                chips << chip->text() + (chip->isChecked() ? QStringLiteral("*") : QString());
        return chips.size() == 4;
    });
    QCOMPARE(chips, (QStringList{"Toate*", "Anunțuri", "Teme și proiecte", "Întrebări"}));
    // Tab from the last chip reaches a control with a name, never the row
    // around the chips.
    QPushButton *last = nullptr;
    for (QPushButton *chip : screen->findChild<QWidget *>(QStringLiteral("forumCategorii"))->findChildren<QPushButton *>())
        if (chip->isVisibleTo(screen.get()) && chip->text() == QStringLiteral("Întrebări"))
            last = chip;
    QVERIFY(last);
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next && next != last);
    QVERIFY2(next->objectName() != QStringLiteral("forumCategorii"), "the chips' row took the keyboard");
    QVERIFY2(!QAccessible::queryAccessibleInterface(next)->text(QAccessible::Name).isEmpty(),
             qPrintable(next->metaObject()->className()));

    // Both reads went out together, as the teacher.
    const RecordedRequest r = f.backend().last(kForum, QStringLiteral("teme_lista"));
    QCOMPARE(r.header("X-Tip"), QByteArray("cadru"));
    QVERIFY(!r.hasQuery(QStringLiteral("id_categorie")));
    QCOMPARE(f.backend().count(kForum, QStringLiteral("categorii")), 1);
}

void TestForumScreen::chipsFilterAndReload()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    QPushButton *anunturi = nullptr;
    QVERIFY(waitUntil([&] { return (anunturi = shownChip(screen.get(), QStringLiteral("categorie_1"))); }));
    anunturi->click();
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(f.backend().last(kForum, QStringLiteral("teme_lista")).queryValue(QStringLiteral("id_categorie")),
             QStringLiteral("1"));
    CardListView *list = cardList(screen.get(), QStringLiteral("forumTemeList"));
    QCOMPARE(rowTexts(list), QStringList{QStringLiteral("Olimpiada de matematică — înscrieri")});
    QCOMPARE(screen->categorieAleasa(), std::optional<int>(1));
    QVERIFY(shownChip(screen.get(), QStringLiteral("categorie_1"))->isChecked());
    QVERIFY(!shownChip(screen.get(), QStringLiteral("categorieToate"))->isChecked());

    // The chosen chip again: the same filter, read again.
    const int before = f.backend().count(kForum, QStringLiteral("teme_lista"));
    shownChip(screen.get(), QStringLiteral("categorie_1"))->click();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("teme_lista")), before + 1);
    QCOMPARE(screen->categorieAleasa(), std::optional<int>(1));

    // "Toate" through the keyboard; the refresh key reads again too.
    auto *toate = shownChip(screen.get(), QStringLiteral("categorieToate"));
    toate->setFocus();
    QTest::keyClick(toate, Qt::Key_Space);
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QVERIFY(!f.backend().last(kForum, QStringLiteral("teme_lista")).hasQuery(QStringLiteral("id_categorie")));
    QCOMPARE(rowCount(cardList(screen.get(), QStringLiteral("forumTemeList"))), 5);
    QCOMPARE(screen->categorieAleasa(), std::nullopt);
    const int reads = f.backend().count(kForum, QStringLiteral("teme_lista"));
    visibleChild<QWidget>(screen.get(), QStringLiteral("refreshButton"))->setFocus();
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("teme_lista")), reads + 1);
}

// The category chips are one group of choices: one Tab stop, entered on
// the chosen chip from either side; the arrows move the choice with the
// keyboard and each choice reads its topics.
void TestForumScreen::chipsAreOneStopEnteredOnTheChoice()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    QVERIFY(shownChip(screen.get(), QStringLiteral("categorie_3")));
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    CardListView *list = cardList(screen.get(), QStringLiteral("forumTemeList"));
    const auto focused = [] {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClick(w, key, modifiers);
    };
    const auto read = [&] { return f.backend().count(kForum, QStringLiteral("teme_lista")); };

    // Back from the list: the chosen "Toate", and on back past the group.
    list->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(focused(), list->objectName());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("categorieToate"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(!focused().startsWith(QStringLiteral("categorie")), qPrintable(focused()));
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("categorieToate"));

    // Right chooses "Anunțuri" and reads its topics; the keyboard stays on it.
    int before = read();
    press(Qt::Key_Right);
    QTRY_COMPARE(read(), before + 1);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(f.backend().last(kForum, QStringLiteral("teme_lista")).queryValue(QStringLiteral("id_categorie")),
             QStringLiteral("1"));
    QCOMPARE(screen->categorieAleasa(), std::optional<int>(1));
    QTRY_COMPARE(focused(), QStringLiteral("categorie_1"));
    QVERIFY(shownChip(screen.get(), QStringLiteral("categorie_1"))->isChecked());

    // Tab leaves the group for the list; Shift+Tab comes back on the choice,
    // never on the last chip.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), list->objectName());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QStringLiteral("categorie_1"));

    // Space on the choice reads the same filter again.
    before = read();
    press(Qt::Key_Space);
    QTRY_COMPARE(read(), before + 1);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(f.backend().last(kForum, QStringLiteral("teme_lista")).queryValue(QStringLiteral("id_categorie")),
             QStringLiteral("1"));
    QCOMPARE(focused(), QStringLiteral("categorie_1"));

    // Left goes back to "Toate", chosen: every topic again.
    before = read();
    press(Qt::Key_Left);
    QTRY_COMPARE(read(), before + 1);
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QVERIFY(!f.backend().last(kForum, QStringLiteral("teme_lista")).hasQuery(QStringLiteral("id_categorie")));
    QCOMPARE(screen->categorieAleasa(), std::nullopt);
    QTRY_COMPARE(focused(), QStringLiteral("categorieToate"));
    QCOMPARE(rowCount(list), 5);
    for (const QString &name : {QStringLiteral("categorie_1"), QStringLiteral("categorie_2"), QStringLiteral("categorie_3")})
        QVERIFY2(!shownChip(screen.get(), name)->isChecked(), qPrintable(name));
}

void TestForumScreen::withoutCategoriesNoChips()
{
    ScreenFixture f;
    f.school->forum.categorii.clear();
    auto screen = f.open<ForumScreen>(kPage, false, false);
    QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("forumCategorii"))->isVisibleTo(screen.get()));
    QCOMPARE(rowCount(cardList(screen.get(), QStringLiteral("forumTemeList"))), 5);
}

void TestForumScreen::failedLoadRetries()
{
    ScreenFixture f;
    f.backend().replyOnce(kForum, QStringLiteral("teme_lista"),
                          FakeReply::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Serverul forumului este în mentenanță")}}, 503));
    auto screen = f.open<ForumScreen>(kPage, false, false);
    auto *body = screen->findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Error);
    // The failure whole, in its display form.
    QCOMPARE(body->errorText(), QStringLiteral("Exception: Serverul forumului este în mentenanță"));
    saveScreenshot(screen.get(), QStringLiteral("forum_error"));
    auto *retry = visibleChild<QPushButton>(body, QString());
    QPushButton *reincearca = nullptr;
    for (QPushButton *b : body->findChildren<QPushButton *>())
        if (b->isVisibleTo(body) && b->text() == QStringLiteral("Reîncearcă"))
            reincearca = b;
    Q_UNUSED(retry);
    QVERIFY(reincearca);
    reincearca->click();
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(body->state(), LoadStateView::State::Content);
    QCOMPARE(rowCount(cardList(screen.get(), QStringLiteral("forumTemeList"))), 5);

    // An empty forum says so.
    f.school->forum.teme.clear();
    screen->reload();
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(body->state(), LoadStateView::State::Empty);
    QCOMPARE(body->emptyText(), QStringLiteral("Nu există teme de discuție"));
}

void TestForumScreen::pupilTab()
{
    ScreenFixture f(as(UserType::elev));
    auto screen = f.open<ForumScreen>(kPage, true, true);
    saveScreenshot(screen.get(), QStringLiteral("forum_pupil"));
    QVERIFY(!screen->findChild<PageBar *>());
    QVERIFY(!screen->findChild<QPushButton *>(QStringLiteral("temaNouaButton")));
    CardListView *list = cardList(screen.get(), QStringLiteral("forumTemeList"));
    // The pupil's class only, as the server decides.
    QCOMPARE(rowCount(list), 4);
    QCOMPARE(f.backend().last(kForum, QStringLiteral("teme_lista")).header("X-Tip"), QByteArray("elev"));
    // Chips work in the tab too; its refresh is the home's (button and F5,
    // tst_home_elev_screen).
    shownChip(screen.get(), QStringLiteral("categorie_2"))->click();
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Proiect: Sistemul solar"),
                                          QStringLiteral("Lecturi pentru vacanța de iarnă")}));
}

void TestForumScreen::topicOpensAndReloadsWhenClosed()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    CardListView *list = cardList(screen.get(), QStringLiteral("forumTemeList"));
    focusRow(list, 0);
    QTest::keyClick(list, Qt::Key_Return);
    auto *detail = f.navigator.top<ForumTemaDetailScreen>();
    QVERIFY(detail);
    QCOMPARE(detail->idTema(), screen->randuri().first().idTema);
    QVERIFY(!detail->esteElev());
    const int reads = f.backend().count(kForum, QStringLiteral("teme_lista"));
    f.navigator.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(waitUntil([&] { return f.backend().count(kForum, QStringLiteral("teme_lista")) == reads + 1; }));
}

void TestForumScreen::creationChecks_data()
{
    QTest::addColumn<int>("clasa");
    QTest::addColumn<QString>("titlu");
    QTest::addColumn<QString>("continut");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no class") << -1 << "Titlu" << "Text" << "Selectați clasa";
    QTest::newRow("title of spaces") << 0 << "   " << "Text" << "Introduceți titlul";
    QTest::newRow("no content") << 0 << "Titlu" << " \n " << "Introduceți conținutul";
    QTest::newRow("class first") << -1 << "" << "" << "Selectați clasa";
}

void TestForumScreen::creationChecks()
{
    QFETCH(int, clasa);
    QFETCH(QString, titlu);
    QFETCH(QString, continut);
    QFETCH(QString, warning);
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    ForumCreareTemaScreen *page = openCreation(f, screen.get());
    QVERIFY(page);
    fill(page, clasa, titlu, continut);
    page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"))->click();
    QCOMPARE(snackText(page, SnackBar::orange), warning);
    QVERIFY(!page->findChild<QDialog *>(QStringLiteral("confirmareCreareDialog")));
    QCOMPARE(f.backend().count(kForum, QStringLiteral("tema_creare")), 0);
}

void TestForumScreen::creationConfirmedOrNot()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    ForumCreareTemaScreen *page = openCreation(f, screen.get());
    QVERIFY(page);
    saveScreenshot(page, QStringLiteral("forum_creare"));
    auto *clase = page->findChild<QComboBox *>(QStringLiteral("clasaCombo"));
    auto *categorii = page->findChild<QComboBox *>(QStringLiteral("categorieCombo"));
    // The class is never chosen for the teacher; the first category is.
    QCOMPARE(clase->currentIndex(), -1);
    QVERIFY(clase->count() >= 2);
    QCOMPARE(categorii->currentText(), QStringLiteral("Anunțuri"));
    categorii->setCurrentIndex(2);
    const int clasa7B = clase->findText(QStringLiteral("7B"));
    fill(page, clasa7B, QStringLiteral("  Excursie la muzeu  "), QStringLiteral("  Plecăm vineri la ora 9.  "));
    auto *titlu = page->findChild<QLineEdit *>(QStringLiteral("titluEdit"));
    QCOMPARE(titlu->maxLength(), 300);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("titluCounter"))->text(), QStringLiteral("21/300"));

    auto *button = page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"));
    // Refused in the dialog: nothing is sent.
    button->click();
    auto *dialog = shownDialog<ConfirmDialog>(page, QStringLiteral("confirmareCreareDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->questionLabel()->text(),
             QStringLiteral("Creați tema \"Excursie la muzeu\" pentru clasa 7B?\n\nTema nu va putea fi ștearsă sau "
                            "modificată după răspunsuri."));
    saveScreenshot(dialog, QStringLiteral("forum_creare_confirm"));
    dialog->cancelButton()->click();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("tema_creare")), 0);
    QVERIFY(!page->isSaving());
    QVERIFY(button->isEnabled());

    const int reads = f.backend().count(kForum, QStringLiteral("teme_lista"));
    button->click();
    dialog = shownDialog<ConfirmDialog>(page, QStringLiteral("confirmareCreareDialog"));
    QVERIFY(dialog);
    dialog->confirmButton()->click();
    QVERIFY(f.settle());
    const QJsonObject body = f.backend().last(kForum, QStringLiteral("tema_creare")).json();
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("Excursie la muzeu"));
    QCOMPARE(body.value(QStringLiteral("continut")).toString(), QStringLiteral("Plecăm vineri la ora 9."));
    QCOMPARE(body.value(QStringLiteral("id_clasa")).toInt(), 302);
    QCOMPARE(body.value(QStringLiteral("id_categorie")).toInt(), 3);
    QCOMPARE(body.value(QStringLiteral("id_unit_sc")).toInt(), f.school->unitId);
    QCOMPARE(body.value(QStringLiteral("anull")).toInt(), f.school->anull());
    // The page closed with its result; the list read again and shows it.
    QVERIFY(waitUntil([&] { return f.navigator.calls.contains(QStringLiteral("pop")); }));
    QVERIFY(waitUntil([&] { return f.backend().count(kForum, QStringLiteral("teme_lista")) > reads; }));
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(screen.get()));
    QVERIFY(rowTexts(cardList(screen.get(), QStringLiteral("forumTemeList"))).contains(QStringLiteral("Excursie la muzeu")));
}

void TestForumScreen::refusedCreationKeepsTheForm()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    ForumCreareTemaScreen *page = openCreation(f, screen.get());
    QVERIFY(page);
    f.backend().replyOnce(kForum, QStringLiteral("tema_creare"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                      {QStringLiteral("error"), QStringLiteral("Limita de teme atinsă")}})
                              .delayed(1500));
    fill(page, 0, QStringLiteral("Titlu"), QStringLiteral("Conținut"));
    auto *deschide = page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"));
    const QImage idle = drawnIcon(deschide);
    deschide->click();
    auto *dialog = shownDialog<ConfirmDialog>(page, QStringLiteral("confirmareCreareDialog"));
    QVERIFY(dialog);
    dialog->confirmButton()->click();
    // While it is sent: its words on the deepened grey, the turning sign.
    QTRY_VERIFY(page->isSaving());
    const QStringList busy = busyLookProblems(deschide, QStringLiteral("Se creează..."), idle);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    QCOMPARE(snackText(page, SnackBar::red), QStringLiteral("Eroare: Exception: Limita de teme atinsă"));
    QVERIFY(f.settle());
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->text(), QStringLiteral("Titlu"));
    QCOMPARE(page->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->toPlainText(), QStringLiteral("Conținut"));
    auto *button = page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"));
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Deschide tema"));
}

void TestForumScreen::creationLoadFailure()
{
    ScreenFixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("classes"), FakeReply::failure(QStringLiteral("x"), 500));
    ForumCreareTemaScreen page(f.context());
    page.resize(kPage);
    page.show();
    QVERIFY(ScreenFixture::waitLoaded(&page));
    auto *body = page.findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Error);
    QCOMPARE(body->errorText(), ForumCreareTemaScreen::kLoadFailed);
    page.reload();
    QVERIFY(ScreenFixture::waitLoaded(&page));
    QCOMPARE(body->state(), LoadStateView::State::Content);
}

void TestForumScreen::backFromCreationDoesNotReload()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    ForumCreareTemaScreen *page = openCreation(f, screen.get());
    QVERIFY(page);
    const int reads = f.backend().count(kForum, QStringLiteral("teme_lista"));
    page->findChild<PageBar *>()->backButton()->click();
    QVERIFY(waitUntil([&] { return f.navigator.pages.empty(); }));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kForum, QStringLiteral("teme_lista")), reads);
}

void TestForumScreen::teacherTopicWithFileReachesThePupil()
{
    ScreenFixture f;
    auto screen = f.open<ForumScreen>(kPage, false, false);
    ForumCreareTemaScreen *page = openCreation(f, screen.get());
    QVERIFY(page);
    fill(page, page->findChild<QComboBox *>(QStringLiteral("clasaCombo"))->findText(QStringLiteral("7B")),
         QStringLiteral("Fișa de lucru"), QStringLiteral("Rezolvați fișa atașată."));
    page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"))->click();
    auto *dialog = shownDialog<ConfirmDialog>(page, QStringLiteral("confirmareCreareDialog"));
    QVERIFY(dialog);
    dialog->confirmButton()->click();
    QVERIFY(waitUntil([&] { return f.navigator.calls.contains(QStringLiteral("pop")); }));
    QVERIFY(f.settle());
    // The topic's file, as the topic page sends it.
    int idTema = 0;
    for (const QJsonObject &t : f.school->forum.teme)
        if (t.value(QStringLiteral("titlu")).toString() == QStringLiteral("Fișa de lucru"))
            idTema = t.value(QStringLiteral("id_tema")).toInt();
    QVERIFY(idTema > 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fișa 1.pdf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kit::samplePdf("Fisa 1"));
    }
    await(f.context().service<ForumApiService>()->uploadFisier(idTema, path));

    // The pupil signs in and finds it in the home's forum tab, with the file.
    await(f.context().auth().logout());
    QVERIFY(await(f.context().auth().loginDirect(demo::kPupilCnp, demo::kPassword, demo::kCounty, UserType::elev)));
    auto home = f.open<elev::HomeElevScreen>(kPage);
    auto *tabs = home->findChild<QTabWidget *>();
    tabs->setCurrentIndex(2);
    auto *forum = qobject_cast<ForumScreen *>(tabs->widget(2));
    QVERIFY(forum);
    QVERIFY(f.settle());
    QVERIFY(ScreenFixture::waitLoaded(forum));
    saveScreenshot(home.get(), QStringLiteral("forum_pupil_home"));
    QCOMPARE(rowTexts(cardList(forum, QStringLiteral("forumTemeList"))).value(1), QStringLiteral("Fișa de lucru"));
    const ForumTemaDetaliu detaliu = await(f.context().service<ForumApiService>()->getTemaDetaliu(idTema));
    QCOMPARE(detaliu.fisiereTema.size(), 1);
    QCOMPARE(detaliu.fisiereTema.first().numeOriginal, QStringLiteral("Fișa 1.pdf"));
    QCOMPARE(detaliu.fisiereTema.first().mimeType, QStringLiteral("application/pdf"));
    QVERIFY(!detaliu.poateEditaTema);
}

QTEST_MAIN(TestForumScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_forum_screen.moc"
