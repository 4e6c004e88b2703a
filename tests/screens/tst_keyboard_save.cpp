// A save pressed from the keyboard keeps the keyboard: while the server
// decides, no other control takes it (a page's "Înapoi", a field of the
// form), the tree reads the waiting button as the one focused node, and
// after a refusal the keyboard is on that button again, so the next Space
// tries once more instead of leaving the page with what was typed.

#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "await.h"
#include "fake_backend.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/date_unitate_screen.h"
#include "screens/contracte/record_form_kit.h"
#include "screens/contracte/template_admin_screen.h"
#include "screens/fm/date_unitate_dialog.h"
#include "screens/forum/forum_creare_tema_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

const QString kRefusal = QStringLiteral("Refuzat de test");
const QString kForum = QStringLiteral("/cataloage/api/forum.php");
const QString kContracte = QStringLiteral("/contracte_admin/api/contracte.php");
const QString kClienti = QStringLiteral("/contracte_admin/api/clienti.php");
const QString kTemplates = QStringLiteral("/contracte_admin/api/templates_global.php");
const QSize kPage(1280, 800);

// A form filled and ready to save, and the write its save sends.
struct Form {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<QWidget> page;
    // The form dialog, when the save is in one.
    QPointer<QWidget> dialog;
    QPointer<QAbstractButton> save;
    QString path;
    QString action;
    // The question the save opens first, confirmed with Return.
    QString confirmation = {};
};

using Opener = std::function<Form()>;

// The form's write answered with a refusal, late enough to see the wait.
void refuseWrites(Form &form)
{
    form.fixture->backend().reply(form.path, form.action, FakeReply::failure(kRefusal, 500).delayed(500));
}

template <typename Page, typename... Args>
Form onPage(std::unique_ptr<ScreenFixture> f, Args &&...args)
{
    f->context().setNavigator(&f->navigator);
    Form form;
    form.page = f->open<Page>(kPage, std::forward<Args>(args)...);
    ScreenFixture::waitLoaded(form.page.get());
    form.fixture = std::move(f);
    return form;
}

Form unitData()
{
    Form form = onPage<contracte::DateUnitateScreen>(contracteSignedIn(demo::kCompanyUser));
    auto *page = static_cast<contracte::DateUnitateScreen *>(form.page.get());
    waitUntil([&] { return !page->fieldText(QStringLiteral("UNITATEA_PJ")).isEmpty(); }, 5000);
    qobject_cast<QLineEdit *>(page->field(QStringLiteral("isj_denumire")))->setText(QStringLiteral("ISJ Refuz"));
    form.save = page->findChild<QPushButton *>(QStringLiteral("dateUnitateSalveaza"));
    form.path = paths::kMain;
    form.action = QStringLiteral("date_unitate_update");
    return form;
}

// The record sheets' unit data ("Date unitate (folosite în PDF foi
// matricole)"), a dialog over a page.
Form recordSheetUnitData()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    auto f = std::make_unique<ScreenFixture>(options);
    Form form;
    auto host = std::make_unique<QWidget>();
    host->resize(kPage);
    host->show();
    auto *dialog = new fm::DateUnitateDialog(f->context(), host.get());
    dialog->show();
    waitUntil([dialog] { return dialog->isLoaded(); }, 5000);
    dialog->findChild<QLineEdit *>(QStringLiteral("director"))->setText(QStringLiteral("POPESCU ANA"));
    form.dialog = dialog;
    form.save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
    form.path = paths::kMain;
    form.action = QStringLiteral("fm_date_suplimentare_save");
    form.page = std::move(host);
    form.fixture = std::move(f);
    return form;
}

Form newContract()
{
    Form form = onPage<contracte::ContractFormScreen>(contracteSignedIn(demo::kCompanyUser));
    QWidget *page = form.page.get();
    page->findChild<QLineEdit *>(QStringLiteral("contract_numar_contract"))->setText(QStringLiteral("90/2026"));
    page->findChild<QLineEdit *>(QStringLiteral("contract_titlu"))->setText(QStringLiteral("Contract tastatura"));
    auto *client = page->findChild<contracte::TypeAheadField *>(QStringLiteral("contractClient"));
    client->edit()->setFocus();
    typeText(client->edit(), QStringLiteral("buhu"));
    waitUntil([client] { return !client->suggestionTitles().isEmpty(); });
    if (!client->suggestionTitles().isEmpty())
        client->chooseRow(0);
    // The field's last search has answered and its list closed.
    form.fixture->settle();
    waitUntil([client] { return !client->popup()->isVisible(); });
    form.save = static_cast<contracte::ContractFormScreen *>(page)->saveButton();
    form.path = kContracte;
    form.action = QStringLiteral("add");
    return form;
}

Form newTopic()
{
    auto f = std::make_unique<ScreenFixture>();
    auto list = f->open<forum::ForumScreen>(kPage, false, false);
    f->context().setNavigator(&f->navigator);
    Form form;
    if (auto *fab = visibleChild<QPushButton>(list.get(), QStringLiteral("temaNouaButton")))
        fab->click();
    auto *page = f->navigator.top<forum::ForumCreareTemaScreen>();
    if (!page)
        return form;
    ScreenFixture::waitLoaded(page);
    auto *clase = page->findChild<QComboBox *>(QStringLiteral("clasaCombo"));
    clase->setCurrentIndex(clase->findText(QStringLiteral("7B")));
    page->findChild<QLineEdit *>(QStringLiteral("titluEdit"))->setText(QStringLiteral("Excursie"));
    page->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->setPlainText(QStringLiteral("Vineri."));
    form.save = page->findChild<QPushButton *>(QStringLiteral("deschideTemaButton"));
    form.path = kForum;
    form.action = QStringLiteral("tema_creare");
    form.confirmation = QStringLiteral("confirmareCreareDialog");
    form.page = std::move(list);
    form.fixture = std::move(f);
    return form;
}

Form newClient()
{
    Form form = onPage<contracte::ClientiScreen>(contracteSignedIn(demo::kSchoolUser));
    auto *page = static_cast<contracte::ClientiScreen *>(form.page.get());
    waitUntil([&] { return !page->shown().isEmpty(); }, 5000);
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(std::nullopt));
    if (!dialog)
        return form;
    dialog->findChild<QLineEdit *>(QStringLiteral("client_denumire"))->setText(QStringLiteral("Școala Refuz"));
    dialog->findChild<QLineEdit *>(QStringLiteral("client_cif"))->setText(QStringLiteral("4310000"));
    form.dialog = dialog;
    form.save = dialog->confirmButton();
    form.path = kClienti;
    form.action = QStringLiteral("add");
    return form;
}

Form editTemplate()
{
    Form form = onPage<contracte::TemplateAdminScreen>(contracteSignedIn(demo::kCompanyUser));
    auto *page = static_cast<contracte::TemplateAdminScreen *>(form.page.get());
    waitUntil([&] { return !page->templates().isEmpty(); }, 5000);
    FormDialog *dialog = page->openForm(page->templates().first());
    if (!dialog)
        return form;
    form.dialog = dialog;
    form.save = dialog->confirmButton();
    form.path = kTemplates;
    form.action = QStringLiteral("update");
    return form;
}

Form editReply()
{
    auto f = std::make_unique<ScreenFixture>();
    int tema = 0;
    for (const QJsonObject &t : f->school->forum.teme)
        if (t.value(QStringLiteral("titlu")).toString() == QStringLiteral("Proiect: Sistemul solar"))
            tema = t.value(QStringLiteral("id_tema")).toInt();
    Form form = onPage<forum::ForumTemaDetailScreen>(std::move(f), tema, false);
    CardListView *list = cardList(form.page.get(), QStringLiteral("contributiiList"));
    if (!list)
        return form;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(list);
    for (int row = 0; row < node->childCount(); ++row) {
        QAccessibleActionInterface *actions = node->child(row)->actionInterface();
        if (actions && actions->actionNames().contains(QStringLiteral("Editează răspunsul"))) {
            actions->doAction(QStringLiteral("Editează răspunsul"));
            break;
        }
    }
    auto *dialog = shownDialog<FormDialog>(form.page.get(), QStringLiteral("editareRaspunsDialog"));
    if (!dialog)
        return form;
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("continutEdit"))->setPlainText(QStringLiteral("Da, câte trei."));
    form.dialog = dialog;
    form.save = dialog->confirmButton();
    form.path = kForum;
    form.action = QStringLiteral("raspuns_editare");
    return form;
}

// The nodes of window's tree that say they hold the keyboard (the deepest
// of a control and its parts).
QList<QObject *> focusedNodes(QWidget *window)
{
    QList<QObject *> focused;
    std::function<bool(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *node, int depth) {
        if (!node || depth > 40 || node->state().invisible)
            return false;
        bool below = false;
        for (int i = 0; i < node->childCount(); ++i)
            below = walk(node->child(i), depth + 1) || below;
        if (node->state().focused && !below)
            focused << node->object();
        return below || node->state().focused;
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return focused;
}

// A key pressed where the keyboard is, as the user presses it.
void press(Qt::Key key)
{
    QWidget *at = QApplication::focusWidget();
    QVERIFY2(at, "the keyboard is nowhere");
    QTest::keyClick(at, key);
}

// The key that runs the save where the keyboard is, then the question's
// Return where there is one.
void pressSave(const Form &form)
{
    press(Qt::Key_Space);
    if (form.confirmation.isEmpty())
        return;
    auto *question = shownDialog<QDialog>(form.save->window(), form.confirmation);
    QVERIFY(question);
    QVERIFY(QTest::qWaitForWindowActive(question));
    // (The offscreen window system may not move the application's focus
    // into the dialog; the key goes where the dialog has its keyboard.)
    QTest::keyClick(question->focusWidget() ? question->focusWidget() : question, Qt::Key_Return);
    QTRY_VERIFY(!question->isVisible());
    // The window manager gives the page its keyboard back.
    form.save->window()->activateWindow();
}

// Whether the keyboard rests where no key acts: the waiting button's
// window itself (or the button).
bool keyboardRests(const Form &form)
{
    QWidget *at = form.save->window()->focusWidget();
    return !at || at == form.save || at == form.save->window();
}

} // namespace

class TestKeyboardSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void refusedSaveKeepsTheKeyboardOnItsButton_data();
    void refusedSaveKeepsTheKeyboardOnItsButton();
    void savedDialogKeepsTheKeyboardOnItsButton();
};

void TestKeyboardSave::refusedSaveKeepsTheKeyboardOnItsButton_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("Date unitate școlară") << Opener(unitData);
    QTest::newRow("Date unitate (foi matricole)") << Opener(recordSheetUnitData);
    QTest::newRow("Contract nou") << Opener(newContract);
    QTest::newRow("Temă nouă") << Opener(newTopic);
    QTest::newRow("Client nou") << Opener(newClient);
    QTest::newRow("Editează template") << Opener(editTemplate);
    QTest::newRow("Editare răspuns") << Opener(editReply);
}

void TestKeyboardSave::refusedSaveKeepsTheKeyboardOnItsButton()
{
    QFETCH(Opener, open);
    Form form = open();
    QVERIFY(form.save);
    QVERIFY(form.save->isEnabled());
    refuseWrites(form);
    ScreenFixture &f = *form.fixture;
    QWidget *window = form.save->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    form.save->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), form.save.data());

    pressSave(form);
    // While the server decides: the button waits, no other control has
    // the keyboard, and the tree reads the button as the focused node.
    QTRY_VERIFY(!form.save->isEnabled());
    QVERIFY2(keyboardRests(form), qPrintable(QStringLiteral("the keyboard went to ")
                                                 + QString::fromLatin1(window->focusWidget()->metaObject()->className())
                                                 + QLatin1Char(' ') + window->focusWidget()->objectName()));
    QCOMPARE(focusedNodes(window), QList<QObject *>{form.save.data()});

    // Refused: the keyboard is on the button again, and the tree says so.
    QTRY_COMPARE_WITH_TIMEOUT(f.backend().count(form.path, form.action), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(form.save->isEnabled(), 5000);
    QTRY_COMPARE(QApplication::focusWidget(), form.save.data());
    QCOMPARE(focusedNodes(window), QList<QObject *>{form.save.data()});
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));

    // A second Space tries again rather than leaving.
    pressSave(form);
    QTRY_COMPARE_WITH_TIMEOUT(f.backend().count(form.path, form.action), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(form.save->isEnabled(), 5000);
    QVERIFY(!f.navigator.calls.contains(QStringLiteral("pop")));
    if (form.dialog)
        QVERIFY(form.dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), form.save.data());
}

// A dialog that saved shows its result until it closes: its button stays
// off, the keyboard waits on it, and no other control (nor a bare part of
// the dialog) reads focused meanwhile.
void TestKeyboardSave::savedDialogKeepsTheKeyboardOnItsButton()
{
    Form form = recordSheetUnitData();
    QVERIFY(form.save && form.dialog);
    QWidget *window = form.save->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    form.save->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), form.save.data());

    pressSave(form);
    QTRY_COMPARE_WITH_TIMEOUT(form.fixture->backend().count(form.path, form.action), 1, 5000);
    auto *result = form.dialog->findChild<QLabel *>(QStringLiteral("successBox"));
    QVERIFY(result);
    QTRY_VERIFY_WITH_TIMEOUT(result->isVisible(), 5000);
    QVERIFY(form.dialog->isVisible());
    QVERIFY(!form.save->isEnabled());
    QVERIFY2(keyboardRests(form), qPrintable(QStringLiteral("the keyboard went to ")
                                                 + QString::fromLatin1(window->focusWidget()->metaObject()->className())
                                                 + QLatin1Char(' ') + window->focusWidget()->objectName()));
    QCOMPARE(focusedNodes(window), QList<QObject *>{form.save.data()});
}

QTEST_MAIN(TestKeyboardSave)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_save.moc"
