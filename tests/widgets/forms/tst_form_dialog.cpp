#include "widgets/forms/form_dialog.h"

#include "accessibility_walker.h"
#include "await.h"
#include "drawn_contrast.h"
#include "fake_backend.h"
#include "form_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "test_env.h"

#include "widgets/forms/date_box.h"

#include "core/constants.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/accessible_marks.h"
#include "widgets/cards/card_button.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

const QString kGrades = QStringLiteral("grades");

FormDialog::Options options()
{
    FormDialog::Options o;
    o.objectName = QStringLiteral("formDialog");
    o.title = QStringLiteral("Șterge nota");
    o.confirmText = QStringLiteral("Șterge");
    o.failurePrefix = QStringLiteral("Eroare: ");
    return o;
}

// A dialog with one field that must not be empty and must not be "x".
struct Form {
    QWidget page;
    QPointer<FormDialog> dialog = new FormDialog(options(), &page);
    QLineEdit *field = new QLineEdit(dialog);
    // A date field under the reason, when asked for.
    DateBox *date = nullptr;

    explicit Form(bool withDate = false)
    {
        dialog->addField(QStringLiteral("Motiv"), field);
        if (withDate) {
            date = new DateBox(QStringLiteral("dataNotei"), QString(), QDate(2020, 1, 1), QDate(2030, 1, 1), dialog);
            date->setDate(QDate(2026, 3, 2));
            dialog->addField(QStringLiteral("Data"), date);
        }
        dialog->watch(field);
        dialog->setReadyRule([this] { return !field->text().isEmpty(); });
        dialog->setCheck([this] { return field->text() == QLatin1String("x") ? QStringLiteral("Motiv nevalid") : QString(); });
        page.show();
        dialog->open();
    }
    QPushButton *confirm() const { return dialog->confirmButton(); }
};

} // namespace

class TestFormDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's accessibility tree, as the program has it from start.
    void initTestCase() { installAccessibility(); }
    void readyRuleAndCheck();
    void opensOnItsFirstField_data();
    void opensOnItsFirstField();
    void treeReadsTheFieldsBeforeTheButtons();
    void withoutSubmitConfirmAccepts();
    void informingDialogHasItsCloseButtonAlone();
    void submit_data();
    void submit();
    void messageGoesWithWhatItJudged_data();
    void messageGoesWithWhatItJudged();
    void messageGoneGivesTheHeightBack_data();
    void messageGoneGivesTheHeightBack();
    void confirmations();
    void cardButtonIsAButton();
    void messagesNeverCoverTheFields_data();
    void messagesNeverCoverTheFields();
    void deleteConfirmationReadsAndEnterKeeps();
    void buttonRowReadsLast_data();
    void buttonRowReadsLast();
};

void TestFormDialog::readyRuleAndCheck()
{
    Form form;
    QCOMPARE(form.dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Șterge nota"));
    QVERIFY(!form.confirm()->isEnabled());
    QTest::keyClicks(form.field, QStringLiteral("x"));
    QVERIFY(form.confirm()->isEnabled());
    form.confirm()->click();
    QVERIFY(form.dialog->isVisible());
    QCOMPARE(SnackBar::current(form.dialog)->text(), QStringLiteral("Motiv nevalid"));
    QCOMPARE(SnackBar::current(form.dialog)->color(), SnackBar::red);
    // The field is read out by its caption.
    QCOMPARE(form.field->accessibleName(), QStringLiteral("Motiv"));
    const QStringList problems = accessibilityProblems(form.dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestFormDialog::opensOnItsFirstField_data()
{
    QTest::addColumn<bool>("dateFirst");
    QTest::newRow("a typed field first") << false;
    // A date box is a field shown as a button (the date interval's "De la").
    QTest::newRow("a date box first") << true;
}

// A form opens with the keyboard on its first field, not on the filled
// button, and Tab goes through the fields before the buttons.
void TestFormDialog::opensOnItsFirstField()
{
    QFETCH(bool, dateFirst);
    QWidget page;
    page.show();
    FormDialog::Options o = options();
    o.title = QStringLiteral("Adresă");
    o.confirmText = QStringLiteral("Salvează");
    auto *dialog = new FormDialog(o, &page);
    QWidget *first = nullptr;
    if (dateFirst)
        first = new DateBox(QStringLiteral("deLa"), QString(), QDate(2020, 1, 1), QDate(2100, 12, 31), dialog);
    else
        first = new QLineEdit(dialog);
    auto *second = new QComboBox(dialog);
    second->addItems({QStringLiteral("a"), QStringLiteral("b")});
    dialog->addField(QStringLiteral("Nume"), first);
    dialog->addField(QStringLiteral("Tip"), second);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QCOMPARE(openingFocusProblem(dialog), QString());
    QList<QWidget *> tabbed;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed << QApplication::focusWidget();
    }
    QCOMPARE(tabbed, (QList<QWidget *>{second, dialog->cancelButton(), dialog->confirmButton(), first}));
    dialog->reject();
}

// A screen reader walking the dialog from the top hears its title, each
// caption with its field, then "Anulează" and the confirm button, as they
// show: the fields, laid after the buttons were made, are read first.
void TestFormDialog::treeReadsTheFieldsBeforeTheButtons()
{
    QWidget page;
    page.show();
    FormDialog::Options o = options();
    o.title = QStringLiteral("Adresă");
    o.confirmText = QStringLiteral("Salvează");
    auto *dialog = new FormDialog(o, &page);
    auto *first = new QLineEdit(dialog);
    auto *second = new QComboBox(dialog);
    second->addItems({QStringLiteral("a"), QStringLiteral("b")});
    dialog->addField(QStringLiteral("Nume"), first);
    dialog->addField(QStringLiteral("Tip"), second);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // The named nodes, depth first, as a screen reader reads them.
    QStringList read;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node || node->state().invisible)
            return;
        if (const QString name = node->text(QAccessible::Name); !name.isEmpty() && node->object() && node->object() != dialog
            && !qobject_cast<QComboBox *>(node->object() ? node->object()->parent() : nullptr))
            read << QString::fromLatin1(node->object()->metaObject()->className()) + QLatin1Char(' ') + name;
        if (qobject_cast<QComboBox *>(node->object()))
            return;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(dialog));
    QCOMPARE(read, (QStringList{QStringLiteral("QLabel Adresă"), QStringLiteral("QLabel Nume"), QStringLiteral("QLineEdit Nume"),
                                QStringLiteral("QLabel Tip"), QStringLiteral("QComboBox Tip"),
                                QStringLiteral("QPushButton Anulează"), QStringLiteral("QPushButton Salvează")}));
    const QStringList problems = accessibilityProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    dialog->reject();
}

void TestFormDialog::withoutSubmitConfirmAccepts()
{
    Form form;
    QSignalSpy accepted(form.dialog.data(), &QDialog::accepted);
    QTest::keyClicks(form.field, QStringLiteral("ok"));
    form.confirm()->click();
    QCOMPARE(accepted.count(), 1);
}

// A dialog that only informs ("Despre aplicație") has its close button
// and nothing else: no confirm button in the tree, shown or not, even
// after its fields are checked again.
void TestFormDialog::informingDialogHasItsCloseButtonAlone()
{
    QWidget page;
    page.show();
    FormDialog::Options o;
    o.objectName = QStringLiteral("aboutDialog");
    o.title = QStringLiteral("Despre aplicație");
    o.cancelText = QStringLiteral("Închide");
    auto *dialog = new FormDialog(o, &page);
    auto *field = new QLineEdit(dialog);
    dialog->addField(QStringLiteral("Nume"), field);
    dialog->watch(field);
    dialog->open();
    QTest::keyClicks(field, QStringLiteral("a"));
    dialog->revalidate();
    QVERIFY(!dialog->confirmButton());
    QStringList buttons;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node)
            return;
        if (node->role() == QAccessible::Button)
            buttons << node->text(QAccessible::Name)
                           + (node->state().invisible ? QStringLiteral(" (hidden)") : QString());
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(dialog));
    QCOMPARE(buttons, QStringList{QStringLiteral("Închide")});
    const QStringList problems = accessibilityProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QSignalSpy rejected(dialog, &QDialog::rejected);
    dialog->cancelButton()->click();
    QCOMPARE(rejected.count(), 1);
}

void TestFormDialog::submit_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("done") << FakeReply::envelope(QJsonObject{}, true) << true;
    QTest::newRow("refused") << FakeReply::failure(QStringLiteral("Nota este blocată")) << false;
}

void TestFormDialog::submit()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, succeeds);
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kGrades, reply.delayed(200));
    Form form;
    bool done = false;
    form.dialog->setSubmit(
        env.context(), [](PageWork &work) { return work.service<cadre::CadreApiService>()->deleteGrade(3); },
        [&done] { done = true; });
    QTest::keyClicks(form.field, QStringLiteral("ok"));
    form.confirm()->click();
    // Busy until the server answers: nothing can be sent twice or closed.
    QVERIFY(form.dialog->isBusy());
    QVERIFY(!form.confirm()->isEnabled());
    QVERIFY(!form.dialog->cancelButton()->isEnabled());
    // The field holds what is sent: it takes no typing while the write runs.
    QVERIFY(form.field->isReadOnly());
    QTest::keyClicks(form.field, QStringLiteral("xy"));
    QCOMPARE(form.field->text(), QStringLiteral("ok"));
    form.dialog->reject();
    QVERIFY(form.dialog->isVisible());
    QVERIFY(waitUntil([&] { return !form.dialog || !form.dialog->isBusy(); }));
    QCOMPARE(done, succeeds);
    QCOMPARE(env.backend().count(paths::kCadre, kGrades), 1);
    if (succeeds) {
        QVERIFY(waitUntil([&] { return !form.dialog || !form.dialog->isVisible(); }));
        return;
    }
    QVERIFY(form.dialog->isVisible());
    QCOMPARE(SnackBar::current(form.dialog)->text(), QStringLiteral("Eroare: Exception: Nota este blocată"));
    QVERIFY(form.confirm()->isEnabled());
    QVERIFY(!form.field->isReadOnly());
    QCOMPARE(form.field->text(), QStringLiteral("ok"));
}

void TestFormDialog::messageGoesWithWhatItJudged_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("then");
    // The check's problem goes once the field it judged changes.
    QTest::newRow("check, then typing") << "x" << "Motiv nevalid" << "type";
    // The server's refusal goes once the field changes, or as soon as the
    // next attempt starts.
    QTest::newRow("refusal, then typing") << "ok" << "Eroare: Exception: Nota este blocată" << "type";
    QTest::newRow("refusal, then a new attempt") << "ok" << "Eroare: Exception: Nota este blocată" << "confirm";
    // A day chosen in the form's date field is a change too.
    QTest::newRow("refusal, then a date chosen") << "ok" << "Eroare: Exception: Nota este blocată" << "date";
}

void TestFormDialog::messageGoesWithWhatItJudged()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, then);
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kGrades, FakeReply::failure(QStringLiteral("Nota este blocată")).delayed(200));
    Form form(then == QLatin1String("date"));
    form.dialog->setSubmit(env.context(),
                           [](PageWork &work) { return work.service<cadre::CadreApiService>()->deleteGrade(3); });
    QTest::keyClicks(form.field, typed);
    form.confirm()->click();
    QTRY_COMPARE(snackText(form.dialog), shown);
    QTRY_VERIFY(!form.dialog->isBusy());
    const auto alerts = [&] {
        QStringList said;
        walkListed(QAccessible::queryAccessibleInterface(form.dialog), [&](QAccessibleInterface *node) {
            if (node->state().invisible)
                return false;
            if (node->role() == QAccessible::AlertMessage)
                said << node->text(QAccessible::Name);
            return true;
        });
        return said;
    };
    QCOMPARE(alerts(), QStringList{shown});
    if (then == QLatin1String("type")) {
        QTest::keyClicks(form.field, QStringLiteral("k"));
    } else if (then == QLatin1String("date")) {
        QVERIFY(chooseDateByKeyboard(form.date, QDate(2026, 3, 14)));
    } else {
        form.confirm()->click();
        QVERIFY(form.dialog->isBusy());
    }
    QVERIFY(!SnackBar::current(form.dialog));
    QCOMPARE(alerts(), QStringList());
    QTRY_VERIFY(!form.dialog->isBusy());
}

void TestFormDialog::messageGoneGivesTheHeightBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("then");
    QTest::newRow("check, then typing") << "x" << "Motiv nevalid" << "type";
    QTest::newRow("refusal, then typing") << "ok" << "Eroare: Exception: Nota este blocată" << "type";
    // The next attempt takes the message away as it starts; this one passes
    // the check and closes the dialog.
    QTest::newRow("check, then a new attempt") << "x" << "Motiv nevalid" << "confirm";
}

// The dialog grows to show a refusal whole and, once the refusal goes,
// shrinks back to the height it had: the fields stay where they were, the
// buttons come back under them.
void TestFormDialog::messageGoneGivesTheHeightBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, then);
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kCadre, kGrades, FakeReply::failure(QStringLiteral("Nota este blocată")));
    Form form;
    if (typed != QLatin1String("x"))
        form.dialog->setSubmit(env.context(),
                               [](PageWork &work) { return work.service<cadre::CadreApiService>()->deleteGrade(3); });
    QVERIFY(QTest::qWaitForWindowExposed(form.dialog));
    QTest::keyClicks(form.field, typed);
    const auto fieldAt = [&form] { return QRect(form.field->mapTo(form.dialog, QPoint(0, 0)), form.field->size()); };
    const int before = form.dialog->height();
    const QRect fieldBefore = fieldAt();
    const QPoint confirmBefore = form.confirm()->mapTo(form.dialog, QPoint(0, 0));
    form.confirm()->click();
    QTRY_COMPARE(snackText(form.dialog), shown);
    QTRY_VERIFY(!form.dialog->isBusy());
    QTRY_VERIFY(form.dialog->height() > before);
    QCOMPARE(fieldAt(), fieldBefore);

    if (then == QLatin1String("type")) {
        QTest::keyClicks(form.field, QStringLiteral("k"));
        QVERIFY(!SnackBar::current(form.dialog));
        QTRY_COMPARE(form.dialog->height(), before);
        QCOMPARE(fieldAt(), fieldBefore);
        QTRY_COMPARE(form.confirm()->mapTo(form.dialog, QPoint(0, 0)), confirmBefore);
        return;
    }
    // A value the check takes, put in without a keystroke: only the new
    // attempt takes the message away.
    form.field->setText(QStringLiteral("bun"));
    QVERIFY(SnackBar::current(form.dialog));
    int closedAt = -1;
    QRect fieldClosed;
    QObject::connect(form.dialog, &QDialog::accepted, form.dialog, [&] {
        closedAt = form.dialog->height();
        fieldClosed = fieldAt();
    });
    form.confirm()->click();
    QTRY_VERIFY(closedAt >= 0);
    QCOMPARE(closedAt, before);
    QCOMPARE(fieldClosed, fieldBefore);
}

void TestFormDialog::confirmations()
{
    QWidget page;
    page.show();
    auto *remove = new ConfirmDeleteDialog(QStringLiteral("Ștergeți nota <b>9</b>?"), &page);
    remove->open();
    QCOMPARE(remove->objectName(), QStringLiteral("confirmDialog"));
    QCOMPARE(remove->questionLabel()->text(), QStringLiteral("Ștergeți nota <b>9</b>?"));
    QCOMPARE(remove->questionLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(remove->confirmButton()->text(), QStringLiteral("Șterge"));
    QSignalSpy accepted(remove, &QDialog::accepted);
    remove->confirmButton()->click();
    QCOMPARE(accepted.count(), 1);

    QPointer<BusyDialog> busy = new BusyDialog(&page);
    busy->open();
    busy->reject();
    QVERIFY(busy->isVisible());
    busy->finish();
    QVERIFY(!busy || !busy->isVisible());
}

void TestFormDialog::cardButtonIsAButton()
{
    QWidget page;
    auto *card = CardButton::listTile(QStringLiteral("*"), AppTheme::primary, QStringLiteral("Forum"),
                                      QStringLiteral("Teme"), AppTheme::surface, nullptr, &page);
    auto *bare = new CardButton(&page);
    bare->setLayout(new QVBoxLayout);
    bare->layout()->addWidget(new QLabel(QStringLiteral("7C")));
    page.show();
    QSignalSpy clicks(card, &CardButton::clicked);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return);
    QTest::keyClick(card, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Forum"));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 3);
    // Without a name of its own a card is named by what it shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(bare)->text(QAccessible::Name), QStringLiteral("7C"));
    // A card that cannot be clicked offers no press.
    card->setClickable(false);
    QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(iface->state().disabled);
}

QTEST_MAIN(TestFormDialog)

void TestFormDialog::messagesNeverCoverTheFields_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("short") << "Eroare: Acces interzis";
    QTest::newRow("long") << QStringLiteral("Eroare: ") + QStringLiteral("Serverul a refuzat modificarea. ").repeated(8);
}

void TestFormDialog::messagesNeverCoverTheFields()
{
    // A refusal takes its own place above the buttons: the fields (a text,
    // a choice of kind, a drop-down, a long content field) stay in sight and
    // the dialog grows to show the whole message.
    QFETCH(QString, message);
    QWidget page;
    page.resize(900, 700);
    auto *dialog = new FormDialog(options(), &page);
    auto *kind = new QWidget(dialog);
    auto *row = new QHBoxLayout(kind);
    auto *pj = new QRadioButton(QStringLiteral("Persoană juridică"), kind);
    auto *pf = new QRadioButton(QStringLiteral("Persoană fizică"), kind);
    pj->setChecked(true);
    row->addWidget(pj);
    row->addWidget(pf);
    auto *name = new QLineEdit(dialog);
    auto *source = new QComboBox(dialog);
    source->addItems({QStringLiteral("Sursă oficială"), QStringLiteral("Proprie")});
    auto *content = new QPlainTextEdit(dialog);
    dialog->addField(QStringLiteral("Tip"), kind);
    dialog->addField(QStringLiteral("Denumire"), name);
    dialog->addField(QStringLiteral("Sursă oficială"), source);
    dialog->addField(QStringLiteral("Conținut"), content);
    dialog->setCheck([message] { return message; });
    page.show();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const int before = dialog->height();
    dialog->confirmButton()->click();
    SnackBar *bar = SnackBar::current(dialog);
    QVERIFY(bar);
    QVERIFY(bar->inPlace());
    QCOMPARE(bar->text(), message);
    QCOMPARE(messageProblems(dialog).join(QStringLiteral(", ")), QString());
    QVERIFY(dialog->height() > before);
    const QRect shown(bar->mapTo(dialog, QPoint(0, 0)), bar->size());
    QVERIFY(shown.top() >= content->mapTo(dialog, QPoint(0, content->height())).y());
    QVERIFY(shown.bottom() < dialog->confirmButton()->mapTo(dialog, QPoint(0, 0)).y());
    saveScreenshot(dialog, QStringLiteral("form_dialog_refusal_") + QString::fromLatin1(QTest::currentDataTag()));

    // A second message replaces the first in the same place.
    dialog->confirmButton()->click();
    QCOMPARE(dialog->findChildren<SnackBar *>(QStringLiteral("snackBar")).size(), 1);
    QCOMPARE(messageProblems(dialog).join(QStringLiteral(", ")), QString());
}

// A delete confirmation: its red button is drawn red with words that read
// on it, and the keyboard starts on "Anulează", so Enter deletes only once
// the keyboard is moved on to the red button.
void TestFormDialog::deleteConfirmationReadsAndEnterKeeps()
{
    startWidgets(*qApp);
    QWidget page;
    page.show();
    auto *remove = new ConfirmDeleteDialog(QStringLiteral("Ștergeți nota 9?"), &page);
    remove->open();
    QTRY_VERIFY(remove->isVisible());
    QApplication::setActiveWindow(remove);
    const QImage red = remove->confirmButton()->grab().toImage();
    QCOMPARE(testing::mostDrawn(red), AppTheme::errorStrong);
    QVERIFY2(testing::drawnContrast(red) >= AppTheme::kMessageContrast,
             qPrintable(QString::number(testing::drawnContrast(red))));
    QTRY_COMPARE(QApplication::focusWidget(), remove->cancelButton());
    QVERIFY(!remove->confirmButton()->isDefault());
    QSignalSpy accepted(remove, &QDialog::accepted);
    QSignalSpy rejected(remove, &QDialog::rejected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(accepted.count(), 0);

    // Moved on to the red button, Enter presses it, as Space does.
    auto *again = new ConfirmDeleteDialog(QStringLiteral("Ștergeți nota 9?"), &page);
    again->open();
    QTRY_VERIFY(again->isVisible());
    QApplication::setActiveWindow(again);
    QTRY_COMPARE(QApplication::focusWidget(), again->cancelButton());
    QTest::keyClick(again->cancelButton(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), again->confirmButton());
    QSignalSpy confirmed(again, &QDialog::accepted);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(confirmed.count(), 1);
}

// The name of every named node of root's tree, depth first, as a screen
// reader reads them from the top (a node's own words; a drop-down's entries
// left out).
QStringList readFromTheTop(QWidget *root)
{
    QStringList read;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node || node->state().invisible)
            return;
        if (const QString name = node->text(QAccessible::Name).trimmed(); !name.isEmpty() && node->object() != root)
            read << name;
        if (qobject_cast<QComboBox *>(node->object()))
            return;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return read;
}

// The names of the stops Tab goes through in dialog, round from the field
// named from.
QStringList tabFromTheTop(QWidget *dialog, const QString &from = QStringLiteral("Motiv"))
{
    QStringList stops;
    QWidget *w = dialog;
    for (int i = 0; i < 50; ++i) {
        w = w->nextInFocusChain();
        if (!w || w == dialog)
            break;
        if (dialog->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    }
    const qsizetype at = std::max<qsizetype>(0, stops.indexOf(from));
    return stops.mid(at) + stops.mid(0, at);
}

void TestFormDialog::buttonRowReadsLast_data()
{
    // How the dialog is made: "kit" keeps its row last (keepButtonRowLast),
    // "none" leaves it where it was made, in the dialog's layout; "placed"
    // puts every widget in its place by hand, with no layout to read them
    // in; "refusal" shows a form dialog's refusal above its buttons.
    QTest::addColumn<QString>("made");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("tab");
    QTest::addColumn<QStringList>("refused");
    const QStringList read{"Date unitate școlară", "Ștergeți datele unității?", "Motiv", "Motiv", "Renunță", "Șterge"};
    const QStringList tab{"Motiv", "Renunță", "Șterge"};
    QTest::newRow("buttons made first, kept last") << "kit" << read << tab << QStringList();
    // The dialog's layout places the row last, its buttons left to right:
    // it reads so without the kit too.
    QTest::newRow("buttons made first, left first") << "none" << read << tab << QStringList();
    // Without a layout the tree lists them as made: the walker refuses it.
    QTest::newRow("buttons made first, placed by hand")
        << "placed" << QStringList{"Renunță", "Șterge", "Date unitate școlară", "Ștergeți datele unității?", "Motiv", "Motiv"}
        << QStringList{"Motiv", "Renunță", "Șterge"}
        << QStringList{"QLabel#title in QDialog: the tree reads it after", "QLabel#question in QDialog: the tree reads it after",
                       "QLineEdit#reason in QDialog: the tree reads it after"};
    QTest::newRow("a form dialog's refusal above its buttons")
        << "refusal" << QStringList{"Șterge nota", "Motiv", "Motiv", "Motiv nevalid", "Motiv nevalid", "Anulează", "Șterge"}
        << QStringList{"Motiv", "Anulează", "Șterge"} << QStringList();
}

// A dialog reads as it shows: its title, message and fields, then its row
// of buttons, in the tree a screen reader walks and as Tab goes; a message
// that shows above the buttons later (a refusal) reads before them too.
// The walker refuses a dialog that reads its message or fields after its
// buttons.
void TestFormDialog::buttonRowReadsLast()
{
    QFETCH(QString, made);
    QFETCH(QStringList, read);
    QFETCH(QStringList, tab);
    QFETCH(QStringList, refused);
    QWidget page;
    page.resize(700, 500);
    page.show();
    QDialog *dialog = nullptr;
    if (made == QLatin1String("refusal")) {
        Form form;
        QTest::keyClicks(form.field, QStringLiteral("x"));
        form.confirm()->click();
        QVERIFY(SnackBar::current(form.dialog));
        dialog = form.dialog;
        QCoreApplication::processEvents();
        QCOMPARE(readFromTheTop(dialog), read);
        QCOMPARE(tabFromTheTop(dialog), tab);
        const QStringList problems = accessibilityProblems(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        dialog->reject();
        return;
    }
    // The buttons are made first, the title, question and field after them.
    auto *own = new QDialog(&page);
    own->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *cancel = makeTextButton(QStringLiteral("Renunță"), own, QStringLiteral("cancelButton"));
    QPushButton *remove = makeFilledButton(QStringLiteral("Șterge"), own, QStringLiteral("removeButton"));
    auto *title = new QLabel(QStringLiteral("Date unitate școlară"), own);
    title->setObjectName(QStringLiteral("title"));
    auto *question = new QLabel(QStringLiteral("Ștergeți datele unității?"), own);
    question->setObjectName(QStringLiteral("question"));
    auto *caption = new QLabel(QStringLiteral("Motiv"), own);
    auto *reason = new QLineEdit(own);
    reason->setObjectName(QStringLiteral("reason"));
    reason->setAccessibleName(QStringLiteral("Motiv"));
    caption->setBuddy(reason);
    QVBoxLayout *layout = nullptr;
    if (made == QLatin1String("placed")) {
        own->setFixedSize(420, 200);
        title->setGeometry(20, 16, 380, 24);
        question->setGeometry(20, 46, 380, 20);
        caption->setGeometry(20, 76, 380, 18);
        reason->setGeometry(20, 98, 380, 30);
        cancel->setGeometry(170, 150, 110, 34);
        remove->setGeometry(290, 150, 120, 34);
    } else {
        layout = new QVBoxLayout(own);
        layout->addWidget(title);
        layout->addWidget(question);
        layout->addWidget(caption);
        layout->addWidget(reason);
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cancel);
        row->addWidget(remove);
        layout->addLayout(row);
    }
    connect(cancel, &QPushButton::clicked, own, &QDialog::reject);
    connect(remove, &QPushButton::clicked, own, &QDialog::accept);
    if (made == QLatin1String("kit"))
        keepButtonRowLast(own, {cancel, remove});
    own->open();
    QVERIFY(QTest::qWaitForWindowExposed(own));
    QCOMPARE(readFromTheTop(own), read);
    QCOMPARE(tabFromTheTop(own), tab);
    const QStringList problems = accessibilityProblems(own);
    for (const QString &start : refused)
        QVERIFY2(std::any_of(problems.cbegin(), problems.cend(), [&](const QString &p) { return p.startsWith(start); }),
                 qPrintable(start + QStringLiteral(" not refused in:\n") + problems.join(QLatin1Char('\n'))));
    if (refused.isEmpty())
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // A message shown above the buttons once the dialog is open reads
    // before them as well.
    if (made == QLatin1String("kit")) {
        auto *late = new QLabel(QStringLiteral("Datele nu au putut fi șterse."), own);
        late->setObjectName(QStringLiteral("late"));
        layout->insertWidget(4, late);
        QStringList withLate = read;
        withLate.insert(4, QStringLiteral("Datele nu au putut fi șterse."));
        QTRY_COMPARE(readFromTheTop(own), withLate);
        const QStringList later = accessibilityProblems(own);
        QVERIFY2(later.isEmpty(), qPrintable(later.join(QLatin1Char('\n'))));
    }
    own->reject();
}

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_form_dialog.moc"
