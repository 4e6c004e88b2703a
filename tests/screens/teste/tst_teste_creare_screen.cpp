// The "Creare" tab against the demo back end: manual and AI creation of
// both kinds, the review cards, the save rules and the failures.
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "card_list_probe.h"
#include "drawn_words.h"
#include "keyboard_on.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/teste/chestionare_screen.h"
#include "screens/teste/intrebare_ai_cards.h"
#include "screens/teste/teste_creare_screen.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::teste::ChestionareScreen;
using zentrix::teste::TesteCreareScreen;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));
const QString kSatScript = paths::cadreScript(QStringLiteral("ai_chestionar_satisfactie.php"));

QPushButton *button(QWidget *screen, const QString &name)
{
    return screen->findChild<QPushButton *>(name);
}

void chooseInCombo(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

struct Fixture : ScreenFixture {
    std::unique_ptr<TesteCreareScreen> screen;

    Fixture()
    {
        context().setNavigator(&navigator);
        screen = std::make_unique<TesteCreareScreen>(context());
        screen->resize(700, 900);
        screen->show();
        waitUntil([&] { return screen->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"))->count() > 0; });
    }

    QComboBox *combo(const char *name) const { return screen->findChild<QComboBox *>(QLatin1String(name)); }
    QLineEdit *edit(const char *name) const { return screen->findChild<QLineEdit *>(QLatin1String(name)); }

    void chooseSubject(const QString &subject, const QString &chapter = {})
    {
        const int before = backend().count(kScript, QStringLiteral("get_capitole"));
        chooseInCombo(combo("disciplinaCombo"), subject);
        QTRY_COMPARE(backend().count(kScript, QStringLiteral("get_capitole")), before + 1);
        QVERIFY(settle());
        if (!chapter.isEmpty())
            chooseInCombo(combo("capitolCombo"), chapter);
    }

    void generate()
    {
        button(screen.get(), QStringLiteral("modAi"))->click();
        edit("temaEdit")->setText(QStringLiteral("Fracții"));
        button(screen.get(), QStringLiteral("genereazaButton"))->click();
        QTRY_VERIFY(!screen->isGenerating());
    }
};

} // namespace

class TestTesteCreareScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's keyboard rules (Return presses, arrows among choices).
    void initTestCase() { startWidgets(*qApp); }
    void opensInManualModeForTests();
    void manualSaveSendsNoQuestions();
    void generatedTestReviewedAndSaved();
    void generatedThenManualStillSendsEmptyList();
    void aiChipsTurnedWithoutTheMouse_data();
    void aiChipsTurnedWithoutTheMouse();
    void kindsReachedByTheKeyboard_data();
    void kindsReachedByTheKeyboard();
    void removingEveryQuestionDisablesSave();
    void satisfactionGoesToItsBackEnd();
    void typeChipEmptiesThePreviewAndIsLockedWhileGenerating();
    void refusalsBeforeSending_data();
    void refusalsBeforeSending();
    void failuresShowTheirTexts();
    void satisfactionFailuresReadWithoutException_data();
    void satisfactionFailuresReadWithoutException();
    void variantLabels();
    void savingFromTheShellClosesIt();
};

void TestTesteCreareScreen::kindsReachedByTheKeyboard_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("follows"); // the choice goes with the arrow
    QTest::newRow("kind, Right") << QStringLiteral("tipEvaluare") << QStringLiteral("tipSatisfactie")
                                 << int(Qt::Key_Right) << false;
    QTest::newRow("kind, Down") << QStringLiteral("tipEvaluare") << QStringLiteral("tipSatisfactie")
                                << int(Qt::Key_Down) << false;
    QTest::newRow("mode, Right") << QStringLiteral("modManual") << QStringLiteral("modAi") << int(Qt::Key_Right)
                                 << true;
}

// The questionnaire's kinds, and its modes, are each one choice: an arrow
// goes from the one the keyboard is on to the other (a mode follows it, as
// a radio button's choice does; a kind waits for Space, as choosing one
// empties the generated questions), and back. Tab leaves the row and
// Shift+Tab comes back to the chosen one.
void TestTesteCreareScreen::kindsReachedByTheKeyboard()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, key);
    QFETCH(bool, follows);
    Fixture f;
    QAbstractButton *first = button(f.screen.get(), from);
    QAbstractButton *second = button(f.screen.get(), to);
    QVERIFY(first->isChecked() && !second->isChecked());
    QVERIFY(showWithKeyboardOn(*f.screen, first, Qt::TabFocusReason));
    QTest::keyClick(first, Qt::Key(key));
    QTRY_COMPARE(QApplication::focusWidget(), second);
    QCOMPARE(second->isChecked(), follows);
    if (!follows) {
        QTest::keyClick(second, Qt::Key_Space);
        QTRY_COMPARE(f.screen->tipChestionar(), teste::kSatisfactie);
    } else {
        QTRY_VERIFY(f.screen->modAi());
    }
    QVERIFY(second->isChecked() && !first->isChecked());
    QTest::keyClick(second, key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Up);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QAbstractButton *chosen = first->isChecked() ? first : second;
    QCOMPARE(chosen, follows ? first : second);
    QTest::keyClick(first, Qt::Key_Tab);
    QWidget *after = QApplication::focusWidget();
    QVERIFY(after && after != first && after != second);
    QTest::keyClick(after, Qt::Key_Backtab);
    QTRY_COMPARE(QApplication::focusWidget(), chosen);
}

void TestTesteCreareScreen::opensInManualModeForTests()
{
    Fixture f;
    TesteCreareScreen *s = f.screen.get();
    QCOMPARE(s->tipChestionar(), QStringLiteral("test_cunostinte"));
    QVERIFY(!s->modAi());
    QVERIFY(button(s, QStringLiteral("tipEvaluare"))->isChecked());
    QVERIFY(s->findChild<QLabel *>(QStringLiteral("manualInfo"))->isVisible());
    QVERIFY(!s->findChild<QWidget *>(QStringLiteral("aiPanel"))->isVisible());
    QCOMPARE(f.combo("disciplinaCombo")->count(), 3);
    QCOMPARE(f.combo("disciplinaCombo")->currentIndex(), -1);
    QVERIFY(!button(s, QStringLiteral("salveazaButton"))->isEnabled());

    button(s, QStringLiteral("modAi"))->click();
    QVERIFY(s->findChild<QWidget *>(QStringLiteral("aiPanel"))->isVisible());
    QCOMPARE(s->nivel(), QStringLiteral("Clasa a VI-a"));
    QCOMPARE(s->nrIntrebari(), 5);
    QVERIFY(button(s, QStringLiteral("nr5"))->isChecked());
    QCOMPARE(s->tipIntrebare(), QStringLiteral("mix"));
    QVERIFY(button(s, QStringLiteral("tipIntrebare_mix"))->isChecked());
    QVERIFY(button(s, QStringLiteral("tipIntrebare_radio"))->isVisible());
    const QStringList problems = accessibilityProblems(s);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestTesteCreareScreen::manualSaveSendsNoQuestions()
{
    Fixture f;
    f.chooseSubject(QStringLiteral("Matematică"), QStringLiteral("Fracții"));
    f.edit("titluEdit")->setText(QStringLiteral("  Test nou  "));
    QPushButton *save = button(f.screen.get(), QStringLiteral("salveazaButton"));
    QVERIFY(save->isEnabled());
    QSignalSpy saved(f.screen.get(), &TesteCreareScreen::saved);
    save->click();
    // While it saves: the indicator before "Se salveaza...", read busy, the
    // words readable on the button.
    QCOMPARE(save->text(), QStringLiteral("Se salveaza..."));
    QVERIFY(!save->isEnabled());
    QVERIFY(isButtonBusy(save) && !save->icon().isNull());
    QVERIFY(QAccessible::queryAccessibleInterface(save)->state().busy);
    const double savingWords = drawnWordContrast(save, QStringLiteral("Se salveaza..."));
    QVERIFY2(savingWords >= AppTheme::kMessageContrast, qPrintable(QString::number(savingWords)));
    QTRY_COMPARE(saved.size(), 1);
    const RecordedRequest r = f.backend().last(kScript, QStringLiteral("salveaza"));
    QCOMPARE(r.json().value(QStringLiteral("titlu")).toString(), QStringLiteral("Test nou"));
    QCOMPARE(r.json().value(QStringLiteral("disciplina")).toString(), QStringLiteral("Matematică"));
    QCOMPARE(r.json().value(QStringLiteral("capitol")).toString(), QStringLiteral("Fracții"));
    QCOMPARE(r.json().value(QStringLiteral("intrebari")).toArray().size(), 0);
    const int id = saved.first().first().toInt();
    QCOMPARE(snackText(f.screen.get()), QStringLiteral("Chestionar creat (ID: %1). Adaugă întrebări manual.").arg(id));
    QVERIFY(f.school->teste.chestionar(id));
}

void TestTesteCreareScreen::generatedTestReviewedAndSaved()
{
    Fixture f;
    f.chooseSubject(QStringLiteral("Matematică"));
    f.edit("titluEdit")->setText(QStringLiteral("Fracții AI"));
    button(f.screen.get(), QStringLiteral("modAi"))->click();
    chooseInCombo(f.combo("nivelCombo"), QStringLiteral("Clasa a VIII-a"));
    button(f.screen.get(), QStringLiteral("nr10"))->click();
    button(f.screen.get(), QStringLiteral("tipIntrebare_checkbox"))->click();
    f.edit("temaEdit")->setText(QStringLiteral("  Fracții  "));
    button(f.screen.get(), QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(!f.screen->isGenerating());

    const RecordedRequest g = f.backend().last(kScript, QStringLiteral("genereaza"));
    QCOMPARE(g.json().value(QStringLiteral("tema")).toString(), QStringLiteral("Fracții"));
    QCOMPARE(g.json().value(QStringLiteral("nivel")).toString(), QStringLiteral("Clasa a VIII-a"));
    QCOMPARE(g.json().value(QStringLiteral("nr_intrebari")).toInt(), 10);
    QCOMPARE(g.json().value(QStringLiteral("disciplina")).toString(), QStringLiteral("Matematică"));
    QCOMPARE(g.json().value(QStringLiteral("tip_intrebare")).toString(), QStringLiteral("checkbox"));

    CardListView *list = cardList(f.screen.get(), QStringLiteral("intrebariList"));
    QVERIFY(list);
    QCOMPARE(rowCount(list), 10);
    QCOMPARE(f.screen->findChild<QLabel *>(QStringLiteral("previewCount"))->text(), QStringLiteral("10 intrebari generate"));
    QCOMPARE(rowData(list, 0, Qt::AccessibleTextRole).toString(), QStringLiteral("Întrebarea 1: Întrebarea 1 despre Fracții"));
    QCOMPARE(accessibleActions(list, 0), QStringList{QStringLiteral("Sterge intrebarea")});
    saveScreenshot(f.screen.get(), QStringLiteral("teste_creare_ai"));

    // Removing closes up the numbering.
    clickAction(list, 0, teste::IntrebareAiListModel::kSterge);
    QTRY_COMPARE(rowCount(list), 9);
    QCOMPARE(rowData(list, 0, Qt::AccessibleTextRole).toString(), QStringLiteral("Întrebarea 1: Întrebarea 2 despre Fracții"));

    QSignalSpy saved(f.screen.get(), &TesteCreareScreen::saved);
    button(f.screen.get(), QStringLiteral("salveazaButton"))->click();
    QTRY_COMPARE(saved.size(), 1);
    const RecordedRequest r = f.backend().last(kScript, QStringLiteral("salveaza"));
    const QJsonArray intrebari = r.json().value(QStringLiteral("intrebari")).toArray();
    QCOMPARE(intrebari.size(), 9);
    QCOMPARE(intrebari.first().toObject().value(QStringLiteral("enunt")).toString(),
             QStringLiteral("Întrebarea 2 despre Fracții"));
    QCOMPARE(r.json().value(QStringLiteral("capitol")).toString(), QString());
    QCOMPARE(snackText(f.screen.get()), QStringLiteral("Chestionar salvat (ID: %1)").arg(saved.first().first().toInt()));
    QCOMPARE(f.backend().count(kSatScript), 0);
}

void TestTesteCreareScreen::aiChipsTurnedWithoutTheMouse_data()
{
    addTurnedWithoutTheMouseRows();
}

// The mode, count and question type chips do what a click does when a
// screen reader toggles them, or Space turns them: the generator shows,
// and the generation asks for that many questions of that type.
void TestTesteCreareScreen::aiChipsTurnedWithoutTheMouse()
{
    QFETCH(TurnBy, by);
    Fixture f;
    f.chooseSubject(QStringLiteral("Matematică"));
    auto *panel = f.screen->findChild<QWidget *>(QStringLiteral("aiPanel"));
    QVERIFY(!panel->isVisible());
    QVERIFY(turnButton(button(f.screen.get(), QStringLiteral("modAi")), by));
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(turnButton(button(f.screen.get(), QStringLiteral("nr15")), by));
    QVERIFY(turnButton(button(f.screen.get(), QStringLiteral("tipIntrebare_radio")), by));
    QTRY_VERIFY(button(f.screen.get(), QStringLiteral("tipIntrebare_radio"))->isChecked());
    QVERIFY(QAccessible::queryAccessibleInterface(button(f.screen.get(), QStringLiteral("nr15")))->state().checked);
    f.edit("temaEdit")->setText(QStringLiteral("Fracții"));
    button(f.screen.get(), QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(!f.screen->isGenerating());
    const QJsonObject sent = f.backend().last(kScript, QStringLiteral("genereaza")).json();
    QCOMPARE(sent.value(QStringLiteral("nr_intrebari")).toInt(), 15);
    QCOMPARE(sent.value(QStringLiteral("tip_intrebare")).toString(), QStringLiteral("radio"));
    QCOMPARE(rowCount(cardList(f.screen.get(), QStringLiteral("intrebariList"))), 15);
}

void TestTesteCreareScreen::generatedThenManualStillSendsEmptyList()
{
    Fixture f;
    f.chooseSubject(QStringLiteral("Matematică"));
    f.edit("titluEdit")->setText(QStringLiteral("Doar titlu"));
    f.generate();
    QCOMPARE(f.screen->intrebari().size(), 5);
    button(f.screen.get(), QStringLiteral("modManual"))->click();
    // The preview stays, but a manual save sends no questions.
    QVERIFY(cardList(f.screen.get(), QStringLiteral("intrebariList")));
    QSignalSpy saved(f.screen.get(), &TesteCreareScreen::saved);
    button(f.screen.get(), QStringLiteral("salveazaButton"))->click();
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(f.backend().last(kScript, QStringLiteral("salveaza")).json().value(QStringLiteral("intrebari")).toArray().size(), 0);
    QVERIFY(snackText(f.screen.get()).startsWith(QStringLiteral("Chestionar creat (ID: ")));
}

void TestTesteCreareScreen::removingEveryQuestionDisablesSave()
{
    Fixture f;
    f.chooseSubject(QStringLiteral("Matematică"));
    f.edit("titluEdit")->setText(QStringLiteral("T"));
    f.generate();
    QPushButton *save = button(f.screen.get(), QStringLiteral("salveazaButton"));
    QVERIFY(save->isEnabled());
    CardListView *list = cardList(f.screen.get(), QStringLiteral("intrebariList"));
    while (rowCount(list) > 0)
        list->triggerAction(0, teste::IntrebareAiListModel::kSterge);
    QVERIFY(!save->isEnabled());
    QVERIFY(!f.screen->findChild<QWidget *>(QStringLiteral("preview"))->isVisible());
    // Back in Manual mode no question is needed.
    button(f.screen.get(), QStringLiteral("modManual"))->click();
    QVERIFY(save->isEnabled());
}

void TestTesteCreareScreen::satisfactionGoesToItsBackEnd()
{
    Fixture f;
    button(f.screen.get(), QStringLiteral("tipSatisfactie"))->click();
    QCOMPARE(f.screen->tipChestionar(), QStringLiteral("satisfactie"));
    button(f.screen.get(), QStringLiteral("modAi"))->click();
    QVERIFY(!button(f.screen.get(), QStringLiteral("tipIntrebare_mix"))->isVisible());
    f.chooseSubject(QStringLiteral("Matematică"), QStringLiteral("Feedback"));
    f.edit("titluEdit")->setText(QStringLiteral("Satisfacție AI"));
    f.edit("temaEdit")->setText(QStringLiteral("ora de matematică"));
    button(f.screen.get(), QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(!f.screen->isGenerating());
    const RecordedRequest g = f.backend().last(kSatScript, QStringLiteral("genereaza"));
    QVERIFY(!g.json().contains(QStringLiteral("tip_intrebare")));
    QCOMPARE(f.backend().count(kScript, QStringLiteral("genereaza")), 0);
    QCOMPARE(f.screen->intrebari().size(), 5);

    QSignalSpy saved(f.screen.get(), &TesteCreareScreen::saved);
    button(f.screen.get(), QStringLiteral("salveazaButton"))->click();
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(f.backend().count(kSatScript, QStringLiteral("salveaza")), 1);
    QCOMPARE(f.backend().count(kScript, QStringLiteral("salveaza")), 0);
    const QJsonObject *stored = f.school->teste.chestionar(saved.first().first().toInt());
    QCOMPARE(stored->value(QStringLiteral("tip_chestionar")).toString(), QStringLiteral("satisfactie"));
}

void TestTesteCreareScreen::typeChipEmptiesThePreviewAndIsLockedWhileGenerating()
{
    Fixture f;
    f.chooseSubject(QStringLiteral("Matematică"));
    f.generate();
    QCOMPARE(f.screen->intrebari().size(), 5);
    // Tapping the chip already chosen empties the preview too, and it stays
    // chosen.
    QWidget *preview = f.screen->findChild<QWidget *>(QStringLiteral("preview"));
    QVERIFY(preview->isVisible());
    button(f.screen.get(), QStringLiteral("tipEvaluare"))->click();
    QVERIFY(f.screen->intrebari().isEmpty());
    QVERIFY(!preview->isVisible());
    QVERIFY(button(f.screen.get(), QStringLiteral("tipEvaluare"))->isChecked());
    // So does its accessible action, the only one a screen reader has.
    f.generate();
    QVERIFY(preview->isVisible());
    QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(button(f.screen.get(), QStringLiteral("tipEvaluare")));
    QCOMPARE(chip->role(), QAccessible::RadioButton);
    QCOMPARE(chip->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    chip->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(!preview->isVisible());
    QVERIFY(f.screen->intrebari().isEmpty());
    QVERIFY(chip->state().checked);
    QCOMPARE(f.screen->tipChestionar(), QStringLiteral("test_cunostinte"));
    QVERIFY(!QAccessible::queryAccessibleInterface(button(f.screen.get(), QStringLiteral("tipSatisfactie")))->state().checked);

    f.backend().replyOnce(kScript, QStringLiteral("genereaza"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                                      {QStringLiteral("data"), QJsonObject{{QStringLiteral("intrebari"), QJsonArray()}}}})
                              .delayed(1500));
    const QImage idle = drawnIcon(button(f.screen.get(), QStringLiteral("genereazaButton")));
    button(f.screen.get(), QStringLiteral("genereazaButton"))->click();
    QTRY_VERIFY(f.screen->isGenerating());
    QVERIFY(!button(f.screen.get(), QStringLiteral("tipSatisfactie"))->isEnabled());
    QVERIFY(!button(f.screen.get(), QStringLiteral("genereazaButton"))->isEnabled());
    QCOMPARE(button(f.screen.get(), QStringLiteral("genereazaButton"))->text(), QStringLiteral("Se genereaza..."));
    // On the AI panel: its words read beside the turning sign, read busy.
    const QStringList busy =
        busyLookProblems(button(f.screen.get(), QStringLiteral("genereazaButton")), QStringLiteral("Se genereaza..."), idle);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    QTRY_VERIFY(!f.screen->isGenerating());
    QVERIFY(button(f.screen.get(), QStringLiteral("tipSatisfactie"))->isEnabled());
}

void TestTesteCreareScreen::refusalsBeforeSending_data()
{
    QTest::addColumn<bool>("subject");
    QTest::addColumn<QString>("tema");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("generate without topic") << true << "   " << "genereaza" << "Introdu o tema pentru generare";
    QTest::newRow("generate without subject") << false << "Fracții" << "genereaza" << "Selecteaza o disciplina";
}

void TestTesteCreareScreen::refusalsBeforeSending()
{
    QFETCH(bool, subject);
    QFETCH(QString, tema);
    QFETCH(QString, action);
    QFETCH(QString, message);
    Fixture f;
    if (subject)
        f.chooseSubject(QStringLiteral("Matematică"));
    button(f.screen.get(), QStringLiteral("modAi"))->click();
    f.edit("temaEdit")->setText(tema);
    f.backend().clearRequests();
    button(f.screen.get(), QStringLiteral("genereazaButton"))->click();
    QCOMPARE(snackText(f.screen.get()), message);
    QCOMPARE(SnackBar::current(f.screen.get())->color(), AppTheme::errorStrong);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, action), 0);
}

void TestTesteCreareScreen::failuresShowTheirTexts()
{
    Fixture f;
    f.chooseSubject(QStringLiteral("Matematică"));
    f.edit("titluEdit")->setText(QStringLiteral("T"));
    f.generate();
    f.backend().replyOnce(kScript, QStringLiteral("genereaza"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                      {QStringLiteral("message"), QStringLiteral("Cota AI depășită")}}));
    button(f.screen.get(), QStringLiteral("regenereazaButton"))->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Eroare generare AI: Exception: Cota AI depășită"));
    QCOMPARE(f.screen->intrebari().size(), 5);

    f.backend().replyOnce(kScript, QStringLiteral("salveaza"), FakeReply::json(QJsonObject(), 500));
    button(f.screen.get(), QStringLiteral("salveazaButton"))->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Eroare la salvare: Exception: Eroare server (500)"));
    QVERIFY(button(f.screen.get(), QStringLiteral("salveazaButton"))->isEnabled());
    QVERIFY(!isButtonBusy(button(f.screen.get(), QStringLiteral("salveazaButton"))));
    QCOMPARE(button(f.screen.get(), QStringLiteral("salveazaButton"))->text(), QStringLiteral("Salveaza chestionarul"));

    f.backend().replyOnce(kScript, QStringLiteral("get_capitole"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}));
    chooseInCombo(f.combo("disciplinaCombo"), QStringLiteral("Informatică și TIC"));
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Eroare la incarcarea capitolelor: Exception: Eroare server"));
    QCOMPARE(f.combo("capitolCombo")->count(), 0);
}

// The satisfaction client's failures read after the screen's prefix
// without "Exception: ", in dark red; the knowledge tests' keep it
// (failuresShowTheirTexts).
void TestTesteCreareScreen::satisfactionFailuresReadWithoutException_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    const auto refused = [](const char *message) {
        return FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                           {QStringLiteral("message"), QString::fromUtf8(message)}});
    };
    QTest::newRow("generation refused") << "genereaza" << refused("Cota AI depășită")
                                        << "Eroare generare AI: Cota AI depășită";
    QTest::newRow("generation refused in words beginning Eroare")
        << "genereaza" << refused("Eroare server") << "Eroare generare AI: Eroare server";
    QTest::newRow("save refused") << "salveaza" << refused("Refuz salvare") << "Eroare la salvare: Refuz salvare";
}

void TestTesteCreareScreen::satisfactionFailuresReadWithoutException()
{
    QFETCH(QString, action);
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    Fixture f;
    button(f.screen.get(), QStringLiteral("tipSatisfactie"))->click();
    f.chooseSubject(QStringLiteral("Matematică"));
    f.edit("titluEdit")->setText(QStringLiteral("Satisfacție"));
    if (action == QLatin1String("salveaza")) {
        f.generate();
        QCOMPARE(f.screen->intrebari().size(), 5);
    } else {
        button(f.screen.get(), QStringLiteral("modAi"))->click();
        f.edit("temaEdit")->setText(QStringLiteral("ora de matematică"));
    }
    f.backend().replyOnce(kSatScript, action, reply);
    button(f.screen.get(), action == QLatin1String("salveaza") ? QStringLiteral("salveazaButton")
                                                                : QStringLiteral("genereazaButton"))
        ->click();
    QTRY_COMPARE(snackText(f.screen.get()), shown);
    QCOMPARE(SnackBar::current(f.screen.get())->color(), AppTheme::errorStrong);
    QVERIFY(!f.screen->isGenerating());
    // What was made stays for another try.
    if (action == QLatin1String("salveaza"))
        QCOMPARE(f.screen->intrebari().size(), 5);
}

void TestTesteCreareScreen::variantLabels()
{
    QCOMPARE(teste::variantLabel(0), QStringLiteral("A"));
    QCOMPARE(teste::variantLabel(7), QStringLiteral("H"));
    QCOMPARE(teste::variantLabel(8), QStringLiteral("9"));
    QCOMPARE(teste::variantLabel(9), QStringLiteral("10"));
}

void TestTesteCreareScreen::savingFromTheShellClosesIt()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    auto shell = f.open<ChestionareScreen>(QSize(800, 900));
    QCOMPARE(shell->tabs()->count(), 3);
    QCOMPARE(shell->tabs()->tabText(0), QStringLiteral("Creare"));
    QCOMPARE(shell->tabs()->tabText(1), QStringLiteral("Bibliotecă"));
    QCOMPARE(shell->tabs()->tabText(2), QStringLiteral("Lansare"));
    auto *creare = shell->findChild<TesteCreareScreen *>();
    QTRY_VERIFY(creare->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"))->count() > 0);
    chooseInCombo(creare->findChild<QComboBox *>(QStringLiteral("disciplinaCombo")), QStringLiteral("Matematică"));
    QVERIFY(f.settle());
    creare->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("Din shell"));
    button(creare, QStringLiteral("salveazaButton"))->click();
    QTRY_VERIFY(f.navigator.calls.contains(QStringLiteral("pop")));
}

QTEST_MAIN(TestTesteCreareScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teste_creare_screen.moc"
