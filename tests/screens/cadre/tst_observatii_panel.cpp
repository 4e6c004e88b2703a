// The observations tab of a pupil's grade book against the demo back end:
// the sixteen quick chips (click, press-and-hold with a message), the free
// text and deletion, with the requests each sends.
#include "drawn_contrast.h"
#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "cadre_fixture.h"
#include "form_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/cadre/grade_book_cards.h"
#include "screens/cadre/observatii_panel.h"
#include "screens/cadre/student_detail_screen.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/forms/hold_button.h"
#include "widgets/forms/snack_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::ObservatiiPanel;
using zentrix::cadre::StudentDetailScreen;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("observatii.php"));

// The first pupil of the demo teacher's class, who has observations.
struct Fixture : ScreenFixture {
    DemoPupil pupil;
    cadre::ClassRoom room;

    Fixture()
    {
        const DemoClass *klass = school->masterClassOf(demo::kTeacherCnp);
        pupil = school->pupilsOf(klass->id).first();
        room = cadre_fixture::classNamed(*this, klass->name);
        backend().clearRequests();
    }

    std::unique_ptr<StudentDetailScreen> open()
    {
        auto screen = cadre_fixture::openStudentDetail(*this, pupil, room);
        screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(StudentDetailScreen::ObservatiiTab);
        return screen;
    }

    int adds() { return backend().count(kScript, QStringLiteral("add_observatie")); }
    QJsonObject lastAdd() { return backend().last(kScript, QStringLiteral("add_observatie")).json(); }
};

HoldButton *chip(QWidget *screen, int index)
{
    return screen->findChild<HoldButton *>(QStringLiteral("quickChip%1").arg(index));
}

} // namespace

class TestObservatiiPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The keys and the keyboard's keeper, as the program has them.
    void initTestCase() { startWidgets(*qApp); }
    void sixteenChipsInOrder();
    void clickSendsAtOnce_data();
    void clickSendsAtOnce();
    void holdAddsAMessage_data();
    void holdAddsAMessage();
    void typingAfterAHeldChipSendsNothingMore();
    void aClickedChipKeepsNoFocus();
    void freeText();
    void blankTextSendsNothing();
    void deleteAnObservation();
    void refusedDeleteKeepsTheObservation();
    void failedSendKeepsTheText();
    void refusedMessageKeepsTheForm();
    void messageDialogGivesTheKeyboardBackToTheChip_data();
    void messageDialogGivesTheKeyboardBackToTheChip();
    void instantChipKeepsTheKeyboard_data();
    void instantChipKeepsTheKeyboard();
    void accessible();
};

void TestObservatiiPanel::sixteenChipsInOrder()
{
    Fixture f;
    auto screen = f.open();
    const auto &quick = ObservatiiPanel::quickObservatii();
    QCOMPARE(quick.size(), 16);
    QCOMPARE(chip(screen.get(), 0)->text(), QStringLiteral("😴 Neatent"));
    QCOMPARE(chip(screen.get(), 7)->text(), QStringLiteral("⚠ Avertisment"));
    QCOMPARE(chip(screen.get(), 8)->text(), QStringLiteral("⭐ Foarte activ"));
    QCOMPARE(chip(screen.get(), 15)->text(), QStringLiteral("👏 Felicitari"));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(quick.at(i).tip, i < 8 ? QStringLiteral("negativ") : QStringLiteral("pozitiv"));
    QLabel *hint = visibleChild<QLabel>(screen.get(), QStringLiteral("quickHint"));
    QCOMPARE(hint->text(), QStringLiteral("Click = trimite instant | Click lung = adaugă mesaj"));
    // The hint's small words read at 4.5:1 as drawn on the panel.
    const double hintContrast = testing::drawnContrast(screen->grab(hint->geometry().translated(hint->parentWidget()->mapTo(screen.get(), QPoint()))).toImage());
    QVERIFY2(hintContrast >= 4.5, qPrintable(QString::number(hintContrast)));
    // The list shows once the observations have loaded.
    CardListView *list = nullptr;
    QTRY_VERIFY((list = cardList(screen.get(), QStringLiteral("observatieList"))) != nullptr);
    QTRY_COMPARE(rowCount(list), 1);
    saveScreenshot(screen.get(), QStringLiteral("observatii"));
}

void TestObservatiiPanel::clickSendsAtOnce_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("categorie");
    QTest::addColumn<QString>("emoji");
    QTest::addColumn<QString>("tip");
    QTest::newRow("negative") << 2 << "Intarziere" << "⏰" << "negativ";
    QTest::newRow("positive") << 12 << "Ajuta colegii" << "🤝" << "pozitiv";
}

void TestObservatiiPanel::clickSendsAtOnce()
{
    QFETCH(int, index);
    QFETCH(QString, categorie);
    QFETCH(QString, emoji);
    QFETCH(QString, tip);
    Fixture f;
    auto screen = f.open();
    const int reads = f.backend().count(kScript, QStringLiteral("get_observatii"));
    QTest::mouseClick(chip(screen.get(), index), Qt::LeftButton);
    QTRY_COMPARE(snackText(screen.get()), emoji + QLatin1Char(' ') + categorie + QStringLiteral(" trimis"));
    const QJsonObject body = f.lastAdd();
    QCOMPARE(body.value(QStringLiteral("categorie")).toString(), categorie);
    QCOMPARE(body.value(QStringLiteral("emoji")).toString(), emoji);
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), tip);
    QCOMPARE(body.value(QStringLiteral("mesaj")).toString(), QString());
    QCOMPARE(body.value(QStringLiteral("elev_cnp")).toString(), f.pupil.cnp);
    QCOMPARE(body.value(QStringLiteral("id_clasa")).toInt(), f.room.idClase);
    QCOMPARE(body.value(QStringLiteral("anull")).toInt(), f.school->anull());
    // The list is read again and shows the new observation.
    QTRY_COMPARE(f.backend().count(kScript, QStringLiteral("get_observatii")), reads + 1);
    QTRY_COMPARE(rowCount(cardList(screen.get(), QStringLiteral("observatieList"))), 2);
}

void TestObservatiiPanel::holdAddsAMessage_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("send");
    QTest::newRow("a message") << "hold" << "A ajutat doi colegi la exerciții." << true;
    QTest::newRow("an empty message is sent") << "hold" << "" << true;
    QTest::newRow("cancelled") << "hold" << "nu" << false;
    // The same without the mouse: the chip's action in the tree, and a key.
    QTest::newRow("through the tree") << "tree" << "Spus prin cititorul de ecran." << true;
    QTest::newRow("Shift+Return") << "keys" << "Scris de la tastatură." << true;
}

void TestObservatiiPanel::holdAddsAMessage()
{
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(bool, send);
    Fixture f;
    auto screen = f.open();
    HoldButton *effort = chip(screen.get(), 13);
    QSignalSpy held(effort, &HoldButton::held);
    QSignalSpy clicked(effort, &QPushButton::clicked);
    if (way == QLatin1String("hold")) {
        QTest::mousePress(effort, Qt::LeftButton);
        QTRY_COMPARE(held.count(), 1);
        QTest::mouseRelease(effort, Qt::LeftButton);
    } else if (way == QLatin1String("tree")) {
        // Offered beside the press, in words, with the keys that run it.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(effort);
        QVERIFY(node && node->actionInterface());
        QAccessibleActionInterface *actions = node->actionInterface();
        QString withMessage;
        QStringList said;
        for (const QString &name : actions->actionNames()) {
            said << actions->localizedActionName(name);
            if (actions->localizedActionDescription(name) == QStringLiteral("Trimite cu mesaj"))
                withMessage = name;
        }
        QVERIFY2(!withMessage.isEmpty(), qPrintable(said.join(QLatin1Char('|'))));
        QVERIFY(actions->keyBindingsForAction(withMessage).contains(QStringLiteral("Shift+Return")));
        actions->doAction(withMessage);
        QTRY_COMPARE(held.count(), 1);
    } else {
        effort->setFocus(Qt::TabFocusReason);
        QTest::keyClick(effort, Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(held.count(), 1);
    }
    QCOMPARE(clicked.count(), 0);
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("observatieMesajDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("💪 Efort"));
    auto *field = dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField"));
    QCOMPARE(field->placeholderText(), QStringLiteral("Mesaj suplimentar..."));
    field->setPlainText(typed);
    dialog->findChild<QPushButton *>(send ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton"))->click();
    if (!send) {
        QVERIFY(f.settle());
        QCOMPARE(f.adds(), 0);
        return;
    }
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("💪 Efort trimis cu mesaj"));
    const QJsonObject body = f.lastAdd();
    QCOMPARE(body.value(QStringLiteral("categorie")).toString(), QStringLiteral("Efort"));
    QCOMPARE(body.value(QStringLiteral("mesaj")).toString(), typed);
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("pozitiv"));
}

// After a press-and-hold send, the teacher clicks the free-text field (where
// the message shows) and types: the click reaches the field, and no key
// sends the chip's observation again.
void TestObservatiiPanel::typingAfterAHeldChipSendsNothingMore()
{
    Fixture f;
    auto screen = f.open();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    HoldButton *effort = chip(screen.get(), 13);
    QSignalSpy held(effort, &HoldButton::held);
    QTest::mousePress(effort, Qt::LeftButton);
    QTRY_COMPARE(held.count(), 1);
    QTest::mouseRelease(effort, Qt::LeftButton);
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("observatieMesajDialog"));
    QVERIFY(dialog);
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField"))->setPlainText(QStringLiteral("Bravo"));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("💪 Efort trimis cu mesaj"));
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    QVERIFY(f.settle());
    QCOMPARE(f.adds(), 1);
    // The message keeps the send button and the field free.
    auto *text = visibleChild<QLineEdit>(screen.get(), QStringLiteral("observatieText"));
    SnackBar *bar = SnackBar::current(screen.get());
    const QRect field(text->mapTo(screen.get(), QPoint(0, 0)), text->size());
    QVERIFY(!bar->geometry().intersects(field));
    // A click on the field, as the mouse sends it, then typing.
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, field.center());
    QTRY_COMPARE(QApplication::focusWidget(), text);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("  a venit"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(f.settle());
    QCOMPARE(f.adds(), 1);
    QCOMPARE(text->text(), QStringLiteral("  a venit "));
}

// A clicked chip sends and leaves the keyboard where it was.
void TestObservatiiPanel::aClickedChipKeepsNoFocus()
{
    Fixture f;
    auto screen = f.open();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    auto *text = visibleChild<QLineEdit>(screen.get(), QStringLiteral("observatieText"));
    text->setFocus();
    QTest::mouseClick(chip(screen.get(), 2), Qt::LeftButton);
    QTRY_COMPARE(f.adds(), 1);
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(f.settle());
    QCOMPARE(f.adds(), 1);
    // Sent from the keyboard, the chip has the keyboard again once sent.
    chip(screen.get(), 3)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(f.adds(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chip(screen.get(), 3)));
}

void TestObservatiiPanel::freeText()
{
    Fixture f;
    auto screen = f.open();
    auto *text = visibleChild<QLineEdit>(screen.get(), QStringLiteral("observatieText"));
    QCOMPARE(text->placeholderText(), QStringLiteral("Scrie o observație text..."));
    text->insert(QStringLiteral("  A venit fără echipament.  "));
    QTest::keyClick(text, Qt::Key_Return);
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Observație trimisă"));
    const QJsonObject body = f.lastAdd();
    QCOMPARE(body.value(QStringLiteral("categorie")).toString(), QStringLiteral("A venit fără echipament."));
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("neutru"));
    QCOMPARE(body.value(QStringLiteral("emoji")).toString(), QString());
    QCOMPARE(text->text(), QString());
}

void TestObservatiiPanel::blankTextSendsNothing()
{
    Fixture f;
    auto screen = f.open();
    auto *text = visibleChild<QLineEdit>(screen.get(), QStringLiteral("observatieText"));
    text->insert(QStringLiteral("    "));
    visibleChild<QPushButton>(screen.get(), QStringLiteral("sendObservatieButton"))->click();
    QVERIFY(f.settle());
    QCOMPARE(f.adds(), 0);
    QVERIFY(!SnackBar::current(screen.get()));
}

void TestObservatiiPanel::deleteAnObservation()
{
    Fixture f;
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("observatieList"));
    QCOMPARE(accessibleActions(list, 0), QStringList{QStringLiteral("Șterge observația ⭐ Foarte activ")});
    clickAction(list, 0, cadre::ObservatieListModel::kDelete);
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("deleteObservatieDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text(), QStringLiteral("⭐ Foarte activ"));
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Observație ștearsă"));
    QCOMPARE(f.backend().last(kScript, QStringLiteral("delete_observatie")).json().value(QStringLiteral("observatie_id")).toInt(),
             300);
    QTRY_COMPARE(rowCount(list), 0);
}

// A refused delete shows the server's text alone, in red; the observation
// stays in the list.
void TestObservatiiPanel::refusedDeleteKeepsTheObservation()
{
    Fixture f;
    f.backend().replyOnce(kScript, QStringLiteral("delete_observatie"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Observația nu vă aparține")));
    auto screen = f.open();
    CardListView *list = cardList(screen.get(), QStringLiteral("observatieList"));
    QCOMPARE(rowCount(list), 1);
    clickAction(list, 0, cadre::ObservatieListModel::kDelete);
    QPointer<QDialog> dialog = shownDialog(screen.get(), QStringLiteral("deleteObservatieDialog"));
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Exception: Observația nu vă aparține"));
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kScript, QStringLiteral("delete_observatie")), 1);
    QCOMPARE(rowCount(list), 1);
}

void TestObservatiiPanel::failedSendKeepsTheText()
{
    Fixture f;
    f.backend().reply(kScript, QStringLiteral("add_observatie"),
                      FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Elevul nu este în clasă")));
    auto screen = f.open();
    auto *text = visibleChild<QLineEdit>(screen.get(), QStringLiteral("observatieText"));
    text->insert(QStringLiteral("Ceva"));
    visibleChild<QPushButton>(screen.get(), QStringLiteral("sendObservatieButton"))->click();
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Exception: Elevul nu este în clasă"));
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
    QCOMPARE(text->text(), QStringLiteral("Ceva"));
}

// A refused observation with a message keeps the form open with the message
// and the server's text; nothing is reloaded.
void TestObservatiiPanel::refusedMessageKeepsTheForm()
{
    Fixture f;
    f.backend().replyOnce(kScript, QStringLiteral("add_observatie"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Elevul nu este în clasă")));
    auto screen = f.open();
    screen->findChild<ObservatiiPanel *>()->sendQuickWithMessage(13);
    auto *dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("observatieMesajDialog"));
    QVERIFY(dialog);
    auto *field = dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField"));
    field->setPlainText(QStringLiteral("A ajutat doi colegi."));
    QVERIFY(f.settle());
    f.backend().clearRequests();
    QVERIFY(confirmForm(dialog));
    QCOMPARE(refusalOver(dialog), QStringLiteral("Exception: Elevul nu este în clasă"));
    QCOMPARE(field->toPlainText(), QStringLiteral("A ajutat doi colegi."));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().requests().size(), 1);
    QVERIFY(confirmForm(dialog));
    QTRY_COMPARE(snackText(screen.get()), QStringLiteral("💪 Efort trimis cu mesaj"));
    QCOMPARE(f.adds(), 2);
}

void TestObservatiiPanel::messageDialogGivesTheKeyboardBackToTheChip_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("sent") << "sent";
    QTest::newRow("refused, then Escape") << "refused";
    QTest::newRow("cancelled") << "cancelled";
}

// The message's dialog opened from the keyboard (Shift+Return on a chip):
// sent, refused then left by Escape, or cancelled, the keyboard is back on
// the chip that opened it.
void TestObservatiiPanel::messageDialogGivesTheKeyboardBackToTheChip()
{
    QFETCH(QString, way);
    Fixture f;
    if (way == QLatin1String("refused"))
        f.backend().replyOnce(kScript, QStringLiteral("add_observatie"),
                              FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Elevul nu este în clasă")));
    auto screen = f.open();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    HoldButton *effort = chip(screen.get(), 13);
    effort->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(effort));
    QTest::keyClick(effort, Qt::Key_Return, Qt::ShiftModifier);
    QPointer<FormDialog> dialog = shownDialog<FormDialog>(screen.get(), QStringLiteral("observatieMesajDialog"));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *field = dialog->findChild<QPlainTextEdit *>(QStringLiteral("mesajField"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    QTest::keyClicks(field, QStringLiteral("Bravo"));
    if (way == QLatin1String("cancelled")) {
        QTest::keyClick(field, Qt::Key_Escape);
    } else {
        // "Trimite", reached by Tab, pressed by Space.
        QPushButton *trimite = dialog->confirmButton();
        trimite->setFocus(Qt::TabFocusReason);
        QTest::keyClick(trimite, Qt::Key_Space);
        QVERIFY(waitUntil([dialog] { return !dialog || !dialog->isVisible() || !dialog->isBusy(); }, kEventWaitMs));
        if (way == QLatin1String("refused")) {
            QCOMPARE(refusalOver(dialog), QStringLiteral("Exception: Elevul nu este în clasă"));
            QVERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QTRY_COMPARE(snackText(screen.get()), QStringLiteral("💪 Efort trimis cu mesaj"));
        }
    }
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QVERIFY(f.settle());
    // The page's window back at the front, as the dialog leaves it.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    QCOMPARE(keyboardHolder(screen.get()), static_cast<QWidget *>(effort));
    QCOMPARE(f.adds(), way == QLatin1String("cancelled") ? 0 : 1);
}

void TestObservatiiPanel::instantChipKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("sent") << false;
    QTest::newRow("refused") << true;
}

// Return on a chip without a message ("Telefon") sends it: while the
// answer is held the keyboard goes to no other control (it waits for the
// chip, and a second Return sends nothing), and once the answer came, sent
// or refused, it is on the chip again.
void TestObservatiiPanel::instantChipKeepsTheKeyboard()
{
    QFETCH(bool, refused);
    Fixture f;
    if (refused)
        f.backend().replyOnce(kScript, QStringLiteral("add_observatie"),
                              FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Elevul nu este în clasă")));
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(kScript, QStringLiteral("add_observatie"), gate);
    auto screen = f.open();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    HoldButton *telefon = chip(screen.get(), 3);
    QCOMPARE(telefon->accessibleName(), QStringLiteral("Telefon"));
    telefon->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(telefon));
    // Every control the keyboard lands on from here on.
    QList<QPointer<QWidget>> landed;
    QObject watch;
    connect(qApp, &QApplication::focusChanged, &watch, [&landed, &screen](QWidget *, QWidget *now) {
        if (now && now != screen.get())
            landed << now;
    });
    QTest::keyClick(telefon, Qt::Key_Return);
    QTRY_COMPARE(f.adds(), 1);
    QCOMPARE(keyboardHolder(screen.get()), static_cast<QWidget *>(telefon));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(keyboardHolder(screen.get()), static_cast<QWidget *>(telefon));
    gate->open();
    if (refused)
        QTRY_COMPARE(snackText(screen.get()), QStringLiteral("Exception: Elevul nu este în clasă"));
    else
        QTRY_COMPARE(snackText(screen.get()), QStringLiteral("📱 Telefon trimis"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(telefon));
    QVERIFY(f.settle());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(telefon));
    QCOMPARE(keyboardHolder(screen.get()), static_cast<QWidget *>(telefon));
    for (const QPointer<QWidget> &w : landed)
        QVERIFY2(w == telefon, qPrintable(w ? w->objectName() : QStringLiteral("a control gone")));
    QCOMPARE(f.adds(), 1);
}

void TestObservatiiPanel::accessible()
{
    Fixture f;
    auto screen = f.open();
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestObservatiiPanel)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_observatii_panel.moc"
