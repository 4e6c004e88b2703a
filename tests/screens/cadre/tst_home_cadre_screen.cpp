#include "accessibility_walker.h"
#include "screen_fixture.h"

#include "core/providers/auth_provider.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/diriginte_screen.h"
#include "screens/cadre/discipline_management_screen.h"
#include "screens/cadre/home_cadre_screen.h"
#include "screens/teste/chestionare_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "widgets/cards/card_button.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/tile_grid.h"

#include <QAccessible>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::HomeCadreScreen;

namespace {

const QString kDiriginte = paths::cadreScript(QStringLiteral("diriginte.php"));
const QString kAbsente = paths::cadreScript(QStringLiteral("absente_nemotivate.php"));

// The demo teacher, signed in, on the home page.
struct Fixture : ScreenFixture {
    Fixture() { navigator.current = QStringLiteral("/cadre"); }

    std::unique_ptr<HomeCadreScreen> open()
    {
        auto screen = ScreenFixture::open<HomeCadreScreen>(QSize(1000, 800));
        // The class-master check runs beside the class load.
        settle();
        return screen;
    }
};

// Types like a user; text outside ASCII is inserted (QTest types ASCII only).
void typeInto(QLineEdit *field, const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

} // namespace

class TestHomeCadreScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleShowsCountyAndName();
    void moduleCardsFollowPreferences_data();
    void moduleCardsFollowPreferences();
    void switchesStoreTheirKeyAndToggleCards();
    void cardsPushTheirPages_data();
    void cardsPushTheirPages();
    void classMasterCard_data();
    void classMasterCard();
    void failedClassLoadShowsRetry_data();
    void failedClassLoadShowsRetry();
    void emptyClassListShowsItsText();
    void gridColumns_data();
    void gridColumns();
    void passwordDialog_data();
    void passwordDialog();
    void refusedPasswordChangeShowsServerMessage();
    void emailDialog_data();
    void emailDialog();
    void signOut();
    void refreshActions();
    void classTilesTakeEnterAndSpace_data();
    void classTilesTakeEnterAndSpace();
    void cardsAreButtonsForAssistiveTechnology();
};

void TestHomeCadreScreen::titleShowsCountyAndName()
{
    Fixture f;
    auto screen = f.open();
    auto *bar = screen->findChild<PageBar *>();
    QCOMPARE(bar->title(), QStringLiteral("Catalog VELMORA — Bacău"));
    QCOMPARE(bar->subtitle(), QStringLiteral("Popescu Andrei"));
    QCOMPARE(visibleChild<QLabel>(screen.get(), QStringLiteral("avatarLetter"))->text(), QStringLiteral("P"));
    QCOMPARE(visibleChild<QLabel>(screen.get(), QStringLiteral("classCount"))->text(), QStringLiteral("3 clase alocate"));
    QCOMPARE(visibleChild<QLabel>(screen.get(), QStringLiteral("classesHeading"))->text(), QStringLiteral("Clasele mele (3)"));
}

void TestHomeCadreScreen::moduleCardsFollowPreferences_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("nothing stored") << QVariantMap{}
                                    << QStringList{"forumCard", "chestionareCard", "portofoliuCard"}
                                    << QStringList{"disciplineCard"};
    QTest::newRow("only questionnaires")
        << QVariantMap{{"show_forum", false}, {"show_portofoliu", false}, {"show_chestionare", true}}
        << QStringList{"chestionareCard"} << QStringList{"forumCard", "portofoliuCard", "disciplineCard"};
    QTest::newRow("subject manager on") << QVariantMap{{"show_discipline", true}}
                                        << QStringList{"forumCard", "chestionareCard", "portofoliuCard", "disciplineCard"}
                                        << QStringList{};
}

void TestHomeCadreScreen::moduleCardsFollowPreferences()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    Fixture f;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        f.env.preferences().setValue(it.key(), it.value());
    auto screen = f.open();
    for (const QString &name : shown)
        QVERIFY2(visibleChild(screen.get(), name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!visibleChild(screen.get(), name), qPrintable(name));
    if (shown == QStringList{QStringLiteral("chestionareCard")}) {
        // Alone in its row, the card takes the full width.
        auto *card = visibleChild(screen.get(), QStringLiteral("chestionareCard"));
        auto *profile = visibleChild(screen.get(), QStringLiteral("profileCard"));
        QCOMPARE(card->width(), profile->width());
    }
}

void TestHomeCadreScreen::switchesStoreTheirKeyAndToggleCards()
{
    Fixture f;
    auto screen = f.open();
    QVERIFY(!visibleChild(screen.get(), QStringLiteral("disciplineCard")));
    screen->findChild<QToolButton *>(QStringLiteral("aboutButton"))->click();
    QPointer<QDialog> about = shownDialog(screen.get(), QStringLiteral("aboutDialog"));
    QVERIFY(about);
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("aboutJudet"))->text(), QStringLiteral("Județ: Bacău"));
    // Each module is read once, by its switch: the captions beside the
    // switches stay drawn but the dialog does not list them.
    QStringList read;
    walkListed(QAccessible::queryAccessibleInterface(about), [&](QAccessibleInterface *node) {
        read << QString::number(int(node->role())) + QLatin1Char(':') + node->text(QAccessible::Name);
        return true;
    });
    for (const char *module : {"Forum", "Chestionare", "Portofoliu Cadru Didactic", "Disciplinele mele"}) {
        const QString name = QString::fromUtf8(module);
        QCOMPARE(read.count(QString::number(int(QAccessible::CheckBox)) + QLatin1Char(':') + name), 1);
        QCOMPARE(read.count(QString::number(int(QAccessible::StaticText)) + QLatin1Char(':') + name), 0);
        bool drawn = false;
        for (QLabel *label : about->findChildren<QLabel *>())
            drawn = drawn || (label->isVisible() && label->text() == name);
        QVERIFY2(drawn, module);
    }
    auto *discipline = about->findChild<QCheckBox *>(QStringLiteral("switchDiscipline"));
    auto *forum = about->findChild<QCheckBox *>(QStringLiteral("switchForum"));
    QVERIFY(!discipline->isChecked());
    QVERIFY(forum->isChecked());
    discipline->click();
    forum->click();
    QCOMPARE(f.env.preferences().value(QStringLiteral("show_discipline")), QVariant(true));
    QCOMPARE(f.env.preferences().value(QStringLiteral("show_forum")), QVariant(false));
    QVERIFY(discipline->isChecked());
    QVERIFY(!forum->isChecked());
    QVERIFY(visibleChild(screen.get(), QStringLiteral("disciplineCard")));
    QVERIFY(!visibleChild(screen.get(), QStringLiteral("forumCard")));
    about->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    QVERIFY(!about || !about->isVisible());
}

void TestHomeCadreScreen::cardsPushTheirPages_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("page");
    QTest::newRow("forum") << "forumCard" << "forumScreen";
    QTest::newRow("questionnaires") << "chestionareCard" << "chestionareScreen";
    QTest::newRow("portfolio") << "portofoliuCard" << "portofoliuScreen";
    QTest::newRow("subject manager") << "disciplineCard" << "disciplineManagementScreen";
    QTest::newRow("class tile") << "classGrid" << "classDetailScreen";
    QTest::newRow("class master") << "diriginteCard" << "diriginteScreen";
}

void TestHomeCadreScreen::cardsPushTheirPages()
{
    QFETCH(QString, card);
    QFETCH(QString, page);
    Fixture f;
    f.env.preferences().setValue(QStringLiteral("show_discipline"), true);
    auto screen = f.open();
    HomeCadreScreen *raw = screen.get();
    QVERIFY(waitUntil([raw] { return raw->isDiriginte(); }));
    if (auto *grid = visibleChild<TileGrid>(screen.get(), card)) {
        QVERIFY(clickRow(grid, 0));
    } else {
        auto *target = visibleChild<CardButton>(screen.get(), card);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("pushPage ") + page});
    QWidget *pushed = f.navigator.pages.back().get();
    if (auto *forum = qobject_cast<forum::ForumScreen *>(pushed)) {
        QVERIFY(!forum->pupilMode());
        QVERIFY(!forum->embedded());
    }
    if (auto *detail = qobject_cast<cadre::ClassDetailScreen *>(pushed))
        QCOMPARE(detail->classRoom().numeClasa, QStringLiteral("5A"));
    if (auto *quiz = qobject_cast<teste::ChestionareScreen *>(pushed))
        QCOMPARE(quiz->tabs()->count(), 3);
    else if (auto *manager = qobject_cast<cadre::DisciplineManagementScreen *>(pushed))
        QVERIFY(waitUntil([manager] { return manager->discipline().size() == 4; }));
    else if (auto *portfolio = qobject_cast<portofoliu::PortofoliuScreen *>(pushed))
        QVERIFY(waitUntil([portfolio] { return !portfolio->documente().isEmpty(); }));
    else if (card != QLatin1String("classGrid") && card != QLatin1String("diriginteCard")
             && card != QLatin1String("forumCard")) {
        QVERIFY(pushed->findChild<QLabel *>(QStringLiteral("comingSoonText")));
        QCOMPARE(pushed->findChild<QLabel *>(QStringLiteral("comingSoonText"))->text(),
                 QStringLiteral("Disponibil în curând."));
    }
}

void TestHomeCadreScreen::classMasterCard_data()
{
    QTest::addColumn<QJsonValue>("isDiriginte");
    QTest::addColumn<QJsonValue>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("colour");
    QTest::newRow("none unexcused") << QJsonValue(true) << QJsonValue(0) << true
                                    << "Nicio absență nemotivată" << "#e8f5e9";
    QTest::newRow("three unexcused") << QJsonValue(true) << QJsonValue(3) << true << "3 absențe nemotivate"
                                     << "#fff3e0";
    QTest::newRow("count missing") << QJsonValue(true) << QJsonValue(QJsonValue::Undefined) << true
                                   << "Nicio absență nemotivată" << "#e8f5e9";
    QTest::newRow("flag 1 is not true") << QJsonValue(1) << QJsonValue(3) << false << "" << "";
    QTest::newRow("count as text") << QJsonValue(true) << QJsonValue("3") << false << "" << "";
}

void TestHomeCadreScreen::classMasterCard()
{
    QFETCH(QJsonValue, isDiriginte);
    QFETCH(QJsonValue, count);
    QFETCH(bool, shown);
    QFETCH(QString, subtitle);
    QFETCH(QString, colour);
    Fixture f;
    f.env.backend().reply(kDiriginte, QString(),
                          FakeReply::json(QJsonObject{{QStringLiteral("is_diriginte"), isDiriginte},
                                                      {QStringLiteral("clasa_denumire"), QStringLiteral("<b>8C</b>")}}));
    QJsonObject absences;
    if (!count.isUndefined())
        absences.insert(QStringLiteral("total_absente_nemotivate"), count);
    f.env.backend().reply(kAbsente, QString(), FakeReply::json(absences));
    auto screen = f.open();
    if (shown)
        QVERIFY(waitUntil([&] { return screen->isDiriginte(); }));
    else
        QVERIFY(f.settle());
    auto *card = visibleChild<CardButton>(screen.get(), QStringLiteral("diriginteCard"));
    QCOMPARE(card != nullptr, shown);
    if (!shown)
        return;
    auto *title = card->findChild<QLabel *>(QStringLiteral("tileTitle"));
    QCOMPARE(title->text(), QStringLiteral("Diriginte — <b>8C</b>"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("tileSubtitle"))->text(), subtitle);
    QVERIFY(card->styleSheet().contains(colour, Qt::CaseInsensitive));
}

void TestHomeCadreScreen::failedClassLoadShowsRetry_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("server error") << FakeReply::text("boom", 500) << "Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
    // The server's own message, not a remark about the reply's shape.
    QTest::newRow("refused without data") << FakeReply::failure(QStringLiteral("Sesiune expirată")) << "Sesiune expirată";
    QTest::newRow("not JSON") << FakeReply::text("<html>") << "Răspunsul serverului nu are forma așteptată.";
}

void TestHomeCadreScreen::failedClassLoadShowsRetry()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    Fixture f;
    f.env.backend().replyOnce(paths::kCadre, QStringLiteral("classes"), reply);
    auto screen = f.open();
    auto *body = screen->findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Error);
    QVERIFY(!body->errorText().isEmpty());
    QVERIFY2(body->errorText().contains(error), qPrintable(body->errorText()));
    // Nothing of the reply's inner shape, in English, reaches the user.
    QVERIFY2(!body->errorText().contains(QStringLiteral("Bad response")), qPrintable(body->errorText()));
    QVERIFY2(!body->errorText().contains(QStringLiteral("missing")), qPrintable(body->errorText()));
    QVERIFY(!visibleChild(screen.get(), QStringLiteral("noClassesText")));
    body->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QVERIFY(waitUntil([body] { return body->state() == LoadStateView::State::Content; }));
    QCOMPARE(screen->classes().size(), 3);
    QCOMPARE(f.env.backend().count(paths::kCadre, QStringLiteral("classes")), 2);
}

void TestHomeCadreScreen::emptyClassListShowsItsText()
{
    Fixture f;
    f.env.backend().reply(paths::kCadre, QStringLiteral("classes"),
                          FakeReply::envelope(QJsonObject{{QStringLiteral("classes"), QJsonArray{}}}));
    auto screen = f.open();
    QCOMPARE(visibleChild<QLabel>(screen.get(), QStringLiteral("noClassesText"))->text(),
             QStringLiteral("Nu aveți clase alocate."));
    QCOMPARE(visibleChild<QLabel>(screen.get(), QStringLiteral("classesHeading"))->text(),
             QStringLiteral("Clasele mele (0)"));
}

void TestHomeCadreScreen::gridColumns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("600") << 600 << 2;
    QTest::newRow("601") << 601 << 3;
    QTest::newRow("1100") << 1100 << 3;
    QTest::newRow("1200") << 1200 << 3;
}

void TestHomeCadreScreen::gridColumns()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(HomeCadreScreen::gridColumnsForWidth(width), columns);
    Fixture f;
    auto screen = f.open();
    screen->resize(width, 700);
    QCoreApplication::processEvents();
    QCOMPARE(screen->gridColumns(), columns);
    // Every tile shows inside the grid, the first row holding `columns` of them.
    auto *grid = screen->findChild<TileGrid *>();
    QVERIFY(grid);
    QTRY_VERIFY(grid->model() && grid->model()->rowCount() >= columns);
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QVERIFY2(grid->viewport()->rect().contains(cell), qPrintable(QString::number(row)));
        QCOMPARE(cell.top() == first.top(), row < columns);
    }
}

void TestHomeCadreScreen::passwordDialog_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<bool>("sent");
    QTest::newRow("mismatch first") << "old" << "abc" << "abd" << "Parolele noi nu coincid" << false;
    QTest::newRow("too short") << "old" << "abc" << "abc" << "Parola nouă trebuie să aibă minim 4 caractere" << false;
    QTest::newRow("empty confirmation") << "old" << "abcd" << "" << "Parolele noi nu coincid" << false;
    QTest::newRow("empty current") << "" << "abcd" << "abcd" << "" << false;
    QTest::newRow("accepted") << "old pass" << "nou+&#ă" << "nou+&#ă" << "Parola a fost schimbată" << true;
}

void TestHomeCadreScreen::passwordDialog()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, confirm);
    QFETCH(QString, snack);
    QFETCH(bool, sent);
    Fixture f;
    f.env.backend().reply(paths::kCadre, QStringLiteral("change_password"), FakeReply::envelope());
    auto screen = f.open();
    screen->openPasswordDialog();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("passwordDialog"));
    QVERIFY(dialog);
    auto *currentField = dialog->findChild<QLineEdit *>(QStringLiteral("currentPassword"));
    QCOMPARE(currentField->echoMode(), QLineEdit::Password);
    typeInto(currentField, current);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("newPassword")), fresh);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("confirmPassword")), confirm);
    dialog->findChild<QPushButton *>(QStringLiteral("changeButton"))->click();
    if (sent) {
        QVERIFY(waitUntil([&] { return SnackBar::current(screen.get()) != nullptr; }));
        QCOMPARE(SnackBar::current(screen.get())->text(), snack);
        QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::green);
        const RecordedRequest request = f.env.backend().last(paths::kCadre, QStringLiteral("change_password"));
        QCOMPARE(request.json().value(QStringLiteral("parola_veche")).toString(), current);
        QCOMPARE(request.json().value(QStringLiteral("parola_noua")).toString(), fresh);
        QVERIFY(!dialog || !dialog->isVisible());
        return;
    }
    QVERIFY(f.settle());
    QVERIFY(dialog->isVisible());
    QCOMPARE(f.env.backend().count(paths::kCadre, QStringLiteral("change_password")), 0);
    SnackBar *bar = SnackBar::current(dialog);
    if (snack.isEmpty()) {
        QVERIFY(!bar);
    } else {
        QVERIFY(bar);
        QCOMPARE(bar->text(), snack);
        QCOMPARE(bar->color(), SnackBar::red);
    }
}

void TestHomeCadreScreen::refusedPasswordChangeShowsServerMessage()
{
    // The demo back end refuses a wrong current password.
    Fixture f;
    auto screen = f.open();
    screen->openPasswordDialog();
    auto *dialog = shownDialog(screen.get(), QStringLiteral("passwordDialog"));
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("currentPassword")), QStringLiteral("x"));
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("newPassword")), QStringLiteral("abcd"));
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("confirmPassword")), QStringLiteral("abcd"));
    auto *change = dialog->findChild<QPushButton *>(QStringLiteral("changeButton"));
    change->click();
    // While the server decides, the dialog is busy and cannot be sent again.
    QVERIFY(!change->isEnabled());
    QVERIFY(waitUntil([&] { return SnackBar::current(dialog) != nullptr; }));
    // The staff client's refusal in its display form, alone.
    QCOMPARE(SnackBar::current(dialog)->text(), QStringLiteral("Exception: Parola veche este incorectă"));
    QCOMPARE(SnackBar::current(dialog)->color(), SnackBar::red);
    // The dialog stays open with what was typed, ready to be corrected.
    QVERIFY(dialog->isVisible());
    QVERIFY(change->isEnabled());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("newPassword"))->text(), QStringLiteral("abcd"));
    QVERIFY(!SnackBar::current(screen.get()));
}

void TestHomeCadreScreen::emailDialog_data()
{
    QTest::addColumn<FakeReply>("profile");
    QTest::addColumn<QString>("prefilled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentEmail");
    QTest::newRow("profile email, new one trimmed")
        << FakeReply::envelope(QJsonObject{{QStringLiteral("email"), QStringLiteral("vechi@scoala.ro")}})
        << "vechi@scoala.ro" << "  nou@scoala.ro  " << "nou@scoala.ro";
    QTest::newRow("failed profile opens empty") << FakeReply::text("x", 500) << "" << "a@b.ro" << "a@b.ro";
    QTest::newRow("only spaces do nothing") << FakeReply::envelope(QJsonObject{}) << "" << "   " << "";
}

void TestHomeCadreScreen::emailDialog()
{
    QFETCH(FakeReply, profile);
    QFETCH(QString, prefilled);
    QFETCH(QString, typed);
    QFETCH(QString, sentEmail);
    Fixture f;
    f.env.backend().on(paths::kCadre, QStringLiteral("profile"), [profile](const RecordedRequest &request) {
        return request.method == "GET" ? profile
                                       : FakeReply::envelope(QJsonValue::Undefined, true, QStringLiteral("Email salvat"));
    });
    auto screen = f.open();
    screen->openEmailDialog();
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("emailDialog"));
    QVERIFY(dialog);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("emailField"));
    QCOMPARE(field->text(), prefilled);
    field->clear();
    QTest::keyClicks(field, typed);
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    if (sentEmail.isEmpty()) {
        QVERIFY(f.settle());
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.env.backend().requestsFor(paths::kCadre, QStringLiteral("profile")).last().method, QByteArray("GET"));
        return;
    }
    QVERIFY(waitUntil([&] { return SnackBar::current(screen.get()) != nullptr; }));
    QCOMPARE(SnackBar::current(screen.get())->text(), QStringLiteral("Email salvat"));
    const RecordedRequest put = f.env.backend().last(paths::kCadre, QStringLiteral("profile"));
    QCOMPARE(put.method, QByteArray("PUT"));
    QCOMPARE(put.json().value(QStringLiteral("email")).toString(), sentEmail);
}

void TestHomeCadreScreen::signOut()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QToolButton *>(QStringLiteral("logoutButton"))->click();
    auto *dialog = shownDialog(screen.get(), QStringLiteral("logoutDialog"));
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    QVERIFY(f.env.context().auth().state().isSignedIn());
    screen->findChild<QToolButton *>(QStringLiteral("logoutButton"))->click();
    dialog = shownDialog(screen.get(), QStringLiteral("logoutDialog"));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmLogoutButton"))->click();
    QVERIFY(waitUntil([&] { return !f.env.context().auth().state().isSignedIn(); }));
    QVERIFY(waitUntil([&] { return f.navigator.calls.contains(QStringLiteral("go /login")); }));
    // The title follows the sign-in state.
    QCOMPARE(screen->findChild<PageBar *>()->subtitle(), QStringLiteral("Cadru didactic"));
}

void TestHomeCadreScreen::refreshActions()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(f.env.backend().count(paths::kCadre, QStringLiteral("classes")), 1);
    screen->findChild<QToolButton *>(QStringLiteral("refreshButton"))->click();
    QVERIFY(waitUntil([&] { return f.env.backend().count(kDiriginte) == 2; }));
    QCOMPARE(f.env.backend().count(paths::kCadre, QStringLiteral("classes")), 2);
    screen->activateWindow();
    screen->setFocus();
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QVERIFY(waitUntil([&] { return f.env.backend().count(kDiriginte) == 3; }));
    QCOMPARE(f.env.backend().count(paths::kCadre, QStringLiteral("classes")), 3);
}

void TestHomeCadreScreen::classTilesTakeEnterAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestHomeCadreScreen::classTilesTakeEnterAndSpace()
{
    QFETCH(int, key);
    Fixture f;
    auto screen = f.open();
    QVERIFY(screen->classes().size() >= 2);
    const cadre::ClassRoom second = screen->classes().at(1);
    auto *grid = visibleChild<TileGrid>(screen.get(), QStringLiteral("classGrid"));
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), screen->classes().size());
    // Each tile is a row read out with its class and pupils.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Clasele mele"));
    QCOMPARE(list->child(1)->text(QAccessible::Name),
             second.numeClasa + QStringLiteral(", ") + QString::number(second.numarElevi) + QStringLiteral(" elevi"));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key(key));
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("pushPage classDetailScreen")});
    auto *detail = qobject_cast<cadre::ClassDetailScreen *>(f.navigator.pages.back().get());
    QVERIFY(detail);
    QCOMPARE(detail->classRoom().idClase, second.idClase);
}

void TestHomeCadreScreen::cardsAreButtonsForAssistiveTechnology()
{
    Fixture f;
    f.env.backend().reply(kDiriginte, QString(),
                          FakeReply::json(QJsonObject{{QStringLiteral("is_diriginte"), true},
                                                      {QStringLiteral("clasa_denumire"), QStringLiteral("5A")}}));
    f.env.backend().reply(kAbsente, QString(), FakeReply::json(QJsonObject{{QStringLiteral("total_absente_nemotivate"), 2}}));
    auto screen = f.open();
    QVERIFY(waitUntil([&] { return screen->isDiriginte(); }));
    QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    auto *card = visibleChild<CardButton>(screen.get(), QStringLiteral("forumCard"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Forum Discuții"));
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("pushPage forumScreen")});
}

QTEST_MAIN(TestHomeCadreScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_home_cadre_screen.moc"
