// The subjects and chapters page against the demo back end: the list and
// its cards, adding, renaming and deleting subjects and chapters, refused
// writes and a failed load.
#include "card_list_probe.h"
#include "form_probe.h"
#include "drawn_contrast.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/teste/chestionare_screen.h"
#include "screens/teste/discipline_cards.h"
#include "screens/teste/teste_discipline_screen.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::teste::DisciplineListModel;
using zentrix::teste::TesteDisciplineScreen;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));

struct Fixture : ScreenFixture {
    std::unique_ptr<TesteDisciplineScreen> screen;
    CardListView *list = nullptr;

    Fixture()
    {
        context().setNavigator(&navigator);
        screen = open<TesteDisciplineScreen>(QSize(600, 900));
        list = cardList(screen.get(), QStringLiteral("disciplineList"));
    }

    int row(const QString &text) const { return int(rowTexts(list).indexOf(text)); }
    QString snack() const
    {
        SnackBar *bar = SnackBar::current(screen.get());
        return bar ? bar->text() : QString();
    }
    void menu(const QString &disciplina, const QString &action)
    {
        list->triggerAction(row(disciplina), DisciplineListModel::kMenu);
        QMenu *m = shownMenu(screen.get(), QStringLiteral("disciplinaMenu"));
        QVERIFY(m);
        menuAction(m, action)->trigger();
        m->close();
    }
    // Types text into the open name dialog and confirms it.
    void answer(const QString &dialogName, const QString &text)
    {
        auto *dialog = shownDialog<FormDialog>(screen.get(), dialogName);
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("denumireEdit"));
        field->clear();
        typeText(field, text);
        dialog->confirmButton()->click();
    }
    void confirm(const QString &dialogName, const QString &question)
    {
        auto *dialog = shownDialog<ConfirmDialog>(screen.get(), dialogName);
        QVERIFY(dialog);
        QCOMPARE(dialog->questionLabel()->text(), question);
        dialog->confirmButton()->click();
    }
};

} // namespace

class TestTesteDisciplineScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identifiers_data();
    void identifiers();
    void listsSubjectsAndOpensCards();
    void addsRenamesAndDeletesSubjects();
    void chapters();
    void chapterAddedThoughTheReloadFails();
    void namesThatSendNothing_data();
    void namesThatSendNothing();
    void refusedDeletionKeepsTheList();
    void refusedNameKeepsTheForm_data();
    void refusedNameKeepsTheForm();
    void loadFailureOffersRetry();
    void openedFromTheQuestionnaireArea();
    // Last: it applies the theme.
    void f5ReloadsAndThePlusReads();
};

void TestTesteDisciplineScreen::identifiers_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<int>("expected");
    QTest::newRow("integer") << QJsonValue(7) << 7;
    QTest::newRow("decimal text") << QJsonValue(QStringLiteral("12")) << 12;
    QTest::newRow("not a number") << QJsonValue(QStringLiteral("x1")) << -1;
    QTest::newRow("fraction") << QJsonValue(1.5) << -1;
    QTest::newRow("missing") << QJsonValue() << -1;
}

void TestTesteDisciplineScreen::identifiers()
{
    QFETCH(QJsonValue, id);
    QFETCH(int, expected);
    QJsonObject object;
    if (!id.isNull())
        object.insert(QStringLiteral("id"), id);
    QCOMPARE(teste::ElementDenumit::fromJson(object).id.value_or(-1), expected);
    QCOMPARE(teste::capitoleText(1), QStringLiteral("1 capitol"));
    QCOMPARE(teste::capitoleText(0), QStringLiteral("0 capitole"));
}

void TestTesteDisciplineScreen::listsSubjectsAndOpensCards()
{
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    QCOMPARE(rowTexts(f.list), (QStringList{QStringLiteral("Matematică"), QStringLiteral("Informatică și TIC"),
                                            QStringLiteral("Dirigenție")}));
    QCOMPARE(rowTexts(f.list, CardListModel::SubtitleRole),
             (QStringList{QStringLiteral("3 capitole"), QStringLiteral("1 capitol"), QStringLiteral("0 capitole")}));
    // One request for the subjects and one per subject.
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_discipline")), 1);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_capitole")), 3);

    // A subject card is read by its name and count, folded or open as a
    // state, and opened through its action as by a click.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(f.list);
    QAccessibleInterface *dirigentie = node->child(f.row(QStringLiteral("Dirigenție")));
    QCOMPARE(dirigentie->text(QAccessible::Name), QStringLiteral("Dirigenție, 0 capitole"));
    QVERIFY(dirigentie->state().expandable && dirigentie->state().collapsed && !dirigentie->state().expanded);
    dirigentie->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(rowTexts(f.list).mid(3), (QStringList{QStringLiteral("Niciun capitol"), QStringLiteral("Adauga capitol")}));
    dirigentie = node->child(f.row(QStringLiteral("Dirigenție")));
    QVERIFY(dirigentie->state().expanded && !dirigentie->state().collapsed);
    f.list->openRow(f.row(QStringLiteral("Matematică")));
    QCOMPARE(rowTexts(f.list).mid(0, 5),
             (QStringList{QStringLiteral("Matematică"), QStringLiteral("Fracții"), QStringLiteral("Ecuații"),
                          QStringLiteral("Feedback"), QStringLiteral("Adauga capitol")}));
    QVERIFY(rowData(f.list, 0, DisciplineListModel::DeschisRole).toBool());
    saveScreenshot(f.screen.get(), QStringLiteral("teste_discipline"));
    f.list->openRow(0);
    QCOMPARE(rowCount(f.list), 5);
    const QStringList problems = accessibilityProblems(f.screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// F5 reloads the subjects and their chapters; the round "+" shows its
// plus at 3:1 at least on its blue, as drawn.
void TestTesteDisciplineScreen::f5ReloadsAndThePlusReads()
{
    startWidgets(*qApp);
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_discipline")), 1);
    QApplication::setActiveWindow(f.screen.get());
    f.list->setFocus();
    QTest::keyClick(f.list, Qt::Key_F5);
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("get_discipline")), 2);
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("get_capitole")), 6);
    auto *plus = f.screen->findChild<QToolButton *>(QStringLiteral("adaugaDisciplinaButton"));
    QVERIFY(plus);
    const QImage drawn = plus->grab().toImage();
    const double contrast = drawnContrast(drawn.copy(drawn.rect().adjusted(8, 8, -8, -8)));
    QVERIFY2(contrast >= AppTheme::kIconContrast, qPrintable(QString::number(contrast)));
}

void TestTesteDisciplineScreen::addsRenamesAndDeletesSubjects()
{
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    f.screen->findChild<QToolButton *>(QStringLiteral("adaugaDisciplinaButton"))->click();
    f.answer(QStringLiteral("disciplinaNouaDialog"), QStringLiteral("  Fizică "));
    QTRY_COMPARE(f.snack(), QStringLiteral("Disciplina adaugata"));
    QCOMPARE(f.backend().last(kScript, QStringLiteral("add_disciplina")).text(QStringLiteral("denumire")),
             QStringLiteral("Fizică"));
    QCOMPARE(rowTexts(f.list).last(), QStringLiteral("Fizică"));

    f.menu(QStringLiteral("Fizică"), QStringLiteral("editAction"));
    auto *dialog = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("editeazaDisciplinaDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("denumireEdit"))->text(), QStringLiteral("Fizică"));
    f.answer(QStringLiteral("editeazaDisciplinaDialog"), QStringLiteral("Fizică și astronomie"));
    QTRY_COMPARE(f.snack(), QStringLiteral("Disciplina actualizata"));
    QCOMPARE(rowTexts(f.list).last(), QStringLiteral("Fizică și astronomie"));

    f.menu(QStringLiteral("Dirigenție"), QStringLiteral("deleteAction"));
    f.confirm(QStringLiteral("stergeDisciplinaDialog"),
              QStringLiteral("Se vor sterge si toate capitolele din \"Dirigenție\".\n\n"
                             "Daca disciplina are chestionare asociate, nu se va putea sterge."));
    QTRY_COMPARE(f.snack(), QStringLiteral("Disciplina stearsa"));
    QCOMPARE(f.row(QStringLiteral("Dirigenție")), -1);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("delete_disciplina")), 1);
}

void TestTesteDisciplineScreen::chapters()
{
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    f.list->openRow(f.row(QStringLiteral("Dirigenție")));
    f.list->openRow(f.row(QStringLiteral("Adauga capitol")));
    auto *dialog = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("capitolNouDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Capitol nou - Dirigenție"));
    f.answer(QStringLiteral("capitolNouDialog"), QStringLiteral("Orientare"));
    QTRY_COMPARE(f.snack(), QStringLiteral("Capitol adaugat"));
    // The card stays open and shows the new chapter.
    QCOMPARE(rowTexts(f.list).mid(f.row(QStringLiteral("Dirigenție")) + 1),
             (QStringList{QStringLiteral("Orientare"), QStringLiteral("Adauga capitol")}));
    QCOMPARE(rowData(f.list, f.row(QStringLiteral("Dirigenție")), CardListModel::SubtitleRole).toString(),
             QStringLiteral("1 capitol"));

    f.list->triggerAction(f.row(QStringLiteral("Orientare")), DisciplineListModel::kEdit);
    f.answer(QStringLiteral("editeazaCapitolDialog"), QStringLiteral("Orientare școlară"));
    QTRY_COMPARE(f.snack(), QStringLiteral("Capitol actualizat"));
    QCOMPARE(f.backend().last(kScript, QStringLiteral("update_capitol")).text(QStringLiteral("denumire")),
             QStringLiteral("Orientare școlară"));

    f.list->triggerAction(f.row(QStringLiteral("Orientare școlară")), DisciplineListModel::kDelete);
    f.confirm(QStringLiteral("stergeCapitolDialog"),
              QStringLiteral("Sigur doriti sa stergeti \"Orientare școlară\"?\n\n"
                             "Daca are chestionare asociate, nu se va putea sterge."));
    QTRY_COMPARE(f.snack(), QStringLiteral("Capitol sters"));
    QVERIFY(f.row(QStringLiteral("Niciun capitol")) > 0);
}

// The server added the chapter; the list could not be read again: the
// teacher is told both, in red, and no green success follows to hide the
// failure.
void TestTesteDisciplineScreen::chapterAddedThoughTheReloadFails()
{
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    f.list->openRow(f.row(QStringLiteral("Dirigenție")));
    f.list->openRow(f.row(QStringLiteral("Adauga capitol")));
    f.backend().replyOnce(kScript, QStringLiteral("get_discipline"),
                          FakeReply::failure(QStringLiteral("Serverul nu răspunde"), 500));
    f.answer(QStringLiteral("capitolNouDialog"), QStringLiteral("Orientare"));
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("add_capitol")), 1);
    QVERIFY(f.settle());
    // The failure's text as this area's client gives it.
    const QString said = QStringLiteral("Capitol adaugat. Eroare: Exception: Serverul nu răspunde");
    QTRY_COMPARE(f.snack(), said);
    SnackBar *bar = SnackBar::current(f.screen.get());
    QCOMPARE(bar->color(), SnackBar::red);
    QVERIFY(bar->isVisible());
    // Nothing replaces it once the event loop has run what was queued.
    QCoreApplication::processEvents();
    QCOMPARE(SnackBar::current(f.screen.get()), bar);
    // What was read stays on the page.
    QVERIFY(f.row(QStringLiteral("Dirigenție")) >= 0);
    saveScreenshot(f.screen.get(), QStringLiteral("discipline_reload_failed"));
}

void TestTesteDisciplineScreen::namesThatSendNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unchanged after trimming") << " Matematică  ";
    QTest::newRow("only spaces") << "   ";
}

void TestTesteDisciplineScreen::namesThatSendNothing()
{
    QFETCH(QString, text);
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    f.menu(QStringLiteral("Matematică"), QStringLiteral("editAction"));
    f.answer(QStringLiteral("editeazaDisciplinaDialog"), text);
    // Cancelling the add dialog sends nothing either; a later add shows that
    // no rename went out before it.
    f.screen->findChild<QToolButton *>(QStringLiteral("adaugaDisciplinaButton"))->click();
    shownDialog<FormDialog>(f.screen.get(), QStringLiteral("disciplinaNouaDialog"))->cancelButton()->click();
    f.screen->findChild<QToolButton *>(QStringLiteral("adaugaDisciplinaButton"))->click();
    f.answer(QStringLiteral("disciplinaNouaDialog"), QStringLiteral("Chimie"));
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("add_disciplina")), 1);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("update_disciplina")), 0);
}

void TestTesteDisciplineScreen::refusedDeletionKeepsTheList()
{
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    const int loads = f.backend().count(kScript, QStringLiteral("get_discipline"));
    f.menu(QStringLiteral("Matematică"), QStringLiteral("deleteAction"));
    f.confirm(QStringLiteral("stergeDisciplinaDialog"),
              QStringLiteral("Se vor sterge si toate capitolele din \"Matematică\".\n\n"
                             "Daca disciplina are chestionare asociate, nu se va putea sterge."));
    QTRY_VERIFY(!f.snack().isEmpty());
    QVERIFY2(f.snack().contains(QStringLiteral("Disciplina are chestionare asociate")), qPrintable(f.snack()));
    QVERIFY(!f.snack().startsWith(QStringLiteral("Eroare")));
    QCOMPARE(f.row(QStringLiteral("Matematică")), 0);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_discipline")), loads);
}

void TestTesteDisciplineScreen::refusedNameKeepsTheForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("action");
    QTest::newRow("add subject") << "disciplinaNouaDialog" << "add_disciplina";
    QTest::newRow("rename subject") << "editeazaDisciplinaDialog" << "update_disciplina";
    QTest::newRow("add chapter") << "capitolNouDialog" << "add_capitol";
}

// A refused name keeps the form open with what was typed and the server's
// message; nothing is reloaded.
void TestTesteDisciplineScreen::refusedNameKeepsTheForm()
{
    QFETCH(QString, form);
    QFETCH(QString, action);
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    f.backend().replyOnce(kScript, action, FakeReply::failure(QStringLiteral("Denumirea există deja")));
    if (action == QLatin1String("add_disciplina")) {
        f.screen->findChild<QToolButton *>(QStringLiteral("adaugaDisciplinaButton"))->click();
    } else if (action == QLatin1String("update_disciplina")) {
        f.menu(QStringLiteral("Matematică"), QStringLiteral("editAction"));
    } else {
        f.list->openRow(f.row(QStringLiteral("Dirigenție")));
        f.list->openRow(f.row(QStringLiteral("Adauga capitol")));
    }
    auto *dialog = shownDialog<FormDialog>(f.screen.get(), form);
    QVERIFY(dialog);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("denumireEdit"));
    field->clear();
    typeText(field, QStringLiteral("Fizică"));
    const int loads = f.backend().count(kScript, QStringLiteral("get_discipline"));
    QVERIFY(confirmForm(dialog));
    // The error text alone, as the area shows it.
    QCOMPARE(refusalOver(dialog), QStringLiteral("Exception: Denumirea există deja"));
    QCOMPARE(field->text(), QStringLiteral("Fizică"));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("get_discipline")), loads);
    QVERIFY(confirmForm(dialog));
    QTRY_VERIFY(!f.snack().isEmpty());
    QCOMPARE(f.backend().count(kScript, action), 2);
}

void TestTesteDisciplineScreen::loadFailureOffersRetry()
{
    Fixture f;
    QVERIFY(f.waitLoaded(f.screen.get()));
    {
        // Nothing read yet: the error view with "Reincearca".
        f.backend().replyOnce(kScript, QStringLiteral("get_discipline"), FakeReply::json(QJsonObject(), 500));
        auto fresh = f.open<TesteDisciplineScreen>(QSize(600, 900));
        auto *state = fresh->findChild<LoadStateView *>();
        QTRY_COMPARE(state->state(), LoadStateView::State::Error);
        QCOMPARE(state->errorText(), QStringLiteral("Eroare: Exception: Eroare server (500)"));
        QCOMPARE(state->findChild<QPushButton *>(QStringLiteral("retryButton"))->text(), QStringLiteral("Reincearca"));
        emit state->retryRequested();
        QTRY_COMPARE(state->state(), LoadStateView::State::Content);
    }
    auto *state = f.screen->findChild<LoadStateView *>();

    // A failed reload: a red snack bar, and what was read stays.
    f.backend().replyOnce(kScript, QStringLiteral("get_capitole"), FakeReply::json(QJsonObject(), 500));
    f.screen->reload();
    QTRY_COMPARE(f.snack(), QStringLiteral("Eroare: Exception: Eroare server (500)"));
    QCOMPARE(SnackBar::current(f.screen.get())->color(), SnackBar::red);
    QCOMPARE(state->state(), LoadStateView::State::Content);
    QCOMPARE(rowCount(f.list), 3);
}

void TestTesteDisciplineScreen::openedFromTheQuestionnaireArea()
{
    Fixture f;
    teste::ChestionareScreen area(f.context());
    area.findChild<QToolButton *>(QStringLiteral("disciplineButton"))->click();
    QVERIFY(f.navigator.top<TesteDisciplineScreen>());
}

QTEST_MAIN(TestTesteDisciplineScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teste_discipline_screen.moc"
