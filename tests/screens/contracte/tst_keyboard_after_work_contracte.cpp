// The contracts module's work run from the keyboard, answered and refused:
// afterwards the keyboard stands where the work started or on what replaced
// it, never on a way out, and a second Return leaves nothing and drops
// nothing (keyboard_after_work.h).

#include "await.h"
#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "keyboard_after_work.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"

#include "screens/contracte/contract_preview_screen.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contract_detail_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/documente_conexe_tab.h"
#include "screens/contracte/module_atasate_tab.h"
#include "screens/contracte/date_unitate_screen.h"
#include "screens/contracte/genereaza_document_screen.h"
#include "services/contracte/contracte_session.h"
#include "services/contracte/record_write_backs.h"
#include "core/async.h"
#include "widgets/behaviour/page_start.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"

#include <QApplication>
#include <QCoroTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <any>
#include <chrono>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kTemplates = QStringLiteral("/contracte_admin/api/templateuri.php");
const QString kContracte = QStringLiteral("/contracte_admin/api/contracte.php");
const QSize kPage(1280, 800);

// Waits for the page to have read what the case needs; fails the test
// when it does not.
void loaded(const std::function<bool()> &ready)
{
    if (!waitUntil(ready, 10000))
        QTest::qFail("the page did not read what it shows", __FILE__, __LINE__);
}

DemoContracteUnit &unit(ScreenFixture &f)
{
    return *f.school->contracte.unitFor(demo::kCompanyUser);
}

// The contract document wizard: Return on a template's card downloads it
// and shows its fields (the keyboard on the first), or says it could not
// and stays on the card.
WorkCase chooseTemplate(bool refused)
{
    WorkCase c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    const int id = f.school->contracte.newId();
    unit(f).templateuri << QJsonObject{{QStringLiteral("id"), id},
                                       {QStringLiteral("abonat_id"), unit(f).id()},
                                       {QStringLiteral("tip"), QStringLiteral("contract")},
                                       {QStringLiteral("denumire"), QStringLiteral("CIM tastatură")},
                                       {QStringLiteral("fisier_nume"), QStringLiteral("model.docx")},
                                       {QStringLiteral("sursa"), QStringLiteral("propriu")}};
    unit(f).templateFiles.insert(id, demo::docx(QStringLiteral("CONTRACT"),
                                                {QStringLiteral("Nr. {{nr_contract}}"),
                                                 QStringLiteral("în funcția de {{post}}.")}));
    if (refused)
        f.backend().reply(kTemplates, QStringLiteral("download"), FakeReply::failure(QStringLiteral("Indisponibil"), 503));
    auto page = f.open<GenereazaDocumentScreen>(kPage, Contract::fromJson(unit(f).contracte.first()));
    loaded([&] { return !page->isLoading(); });
    auto *list = page->findChild<CardListView *>(QStringLiteral("wizardTemplateList"));
    int row = -1;
    for (int i = 0; i < page->templates().size(); ++i)
        if (page->templates().at(i).denumire == QStringLiteral("CIM tastatură"))
            row = i;
    c.start = list;
    c.press = [row](WorkCase &w) {
        auto *view = static_cast<CardListView *>(w.start.data());
        focusRow(view, row);
        QTest::keyClick(view, Qt::Key_Return);
    };
    c.ended = [refused](WorkCase &w) {
        auto *wizard = static_cast<GenereazaDocumentScreen *>(w.page.get());
        return !wizard->isBusy() && (refused ? !snackText(wizard).isEmpty() : wizard->step() == 1);
    };
    if (!refused)
        c.expected = [](WorkCase &w) -> QWidget * {
            auto *wizard = static_cast<GenereazaDocumentScreen *>(w.page.get());
            return wizard->field(wizard->placeholders().value(0));
        };
    c.page = std::move(page);
    return c;
}

ContractPreviewScreen *previewOf(WorkCase &c)
{
    return static_cast<ContractPreviewScreen *>(c.page.get());
}

// The contract's preview in edit mode, a block written in, "Salvează
// conținutul" pressed: saved, the page reads again with "Editează" in the
// button's place; refused, it stays on the button with what was written.
WorkCase saveContent(bool refused)
{
    WorkCase c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    DemoContracteUnit &u = unit(f);
    const Contract contract = Contract::fromJson(u.contracte.at(0));
    QList<ModulAtasat> modules;
    for (const QJsonValue &entry : u.contractModule.value(*contract.id)) {
        const int id = entry.toObject().value(QStringLiteral("modul_id")).toInt();
        for (const QJsonObject &m : u.module)
            if (m.value(QStringLiteral("id")).toInt() == id)
                modules << ModulAtasat::fromJson(
                    QJsonObject{{QStringLiteral("modul_id"), id},
                                {QStringLiteral("titlu"), m.value(QStringLiteral("titlu")).toString()},
                                {QStringLiteral("continut"), m.value(QStringLiteral("continut")).toString()},
                                {QStringLiteral("ordine"), entry.toObject().value(QStringLiteral("ordine")).toInt()}});
    }
    std::optional<Client> client;
    for (const QJsonObject &one : u.clienti)
        if (one.value(QStringLiteral("id")).toInt() == contract.clientId)
            client = Client::fromJson(one);
    if (refused)
        f.backend().reply(kContracte, QStringLiteral("save_content"),
                          FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Conținutul este prea lung.")));
    auto page = f.open<ContractPreviewScreen>(kPage, contract, modules, client);
    loaded([&] { return !page->isLoading(); });
    page->findChild<QToolButton *>(QStringLiteral("previewEdit"))->click();
    QTextEdit *block = page->blockEditor(0);
    block->setFocus();
    block->moveCursor(QTextCursor::End);
    typeText(block, QStringLiteral(" Adăugat."));
    c.start = page->findChild<QToolButton *>(QStringLiteral("previewSave"));
    c.ended = [](WorkCase &w) { return !previewOf(w)->isSaving() && !snackText(w.page.get()).isEmpty(); };
    if (!refused)
        c.expected = [](WorkCase &w) -> QWidget * { return w.page->findChild<QToolButton *>(QStringLiteral("previewEdit")); };
    c.kept = [](WorkCase &w) { return previewOf(w)->blockEditor(0)->toPlainText().endsWith(QStringLiteral(" Adăugat.")); };
    c.page = std::move(page);
    return c;
}

// The clients' "Refresh PF din ZENTRIX3": its result told in a dialog whose
// "OK" Return presses; the keyboard comes back to the button, not to the
// first card of the list read again.
WorkCase syncStaff(bool refused)
{
    WorkCase c;
    c.fixture = contracteSignedIn(demo::kSchoolUser);
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    if (refused)
        f.backend().reply(QStringLiteral("/contracte_admin/api/clienti.php"), QStringLiteral("sync_cadre_pf"),
                          kit::refuse(QStringLiteral("Serverul este ocupat")));
    auto page = f.open<ClientiScreen>(kPage);
    loaded([&] { return !page->shown().isEmpty(); });
    c.start = page->findChild<QPushButton *>(QStringLiteral("clientiRefreshPf"));
    c.press = [](WorkCase &w) {
        QTest::keyClick(w.start, Qt::Key_Return);
        auto *result = shownDialog<FormDialog>(w.page.get(), QStringLiteral("clientiSyncResult"));
        QVERIFY(result);
        QVERIFY(QTest::qWaitForWindowActive(result));
        QTest::keyClick(result->focusWidget() ? result->focusWidget() : result, Qt::Key_Return);
        QTRY_VERIFY(!result->isVisible());
    };
    c.ended = [](WorkCase &w) {
        for (FormDialog *dialog : w.page->findChildren<FormDialog *>(QStringLiteral("clientiSyncResult")))
            if (dialog->isVisible())
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
        return w.start->isEnabled() && !QApplication::activeModalWidget();
    };
    c.page = std::move(page);
    return c;
}

// The unit's data refused: the form stays with what was typed and the
// keyboard on "Salvează". (Saved, the page closes by itself.)
WorkCase refusedUnitData(bool)
{
    WorkCase c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    f.backend().reply(paths::kMain, QStringLiteral("date_unitate_update"), kit::refuse(QStringLiteral("Date blocate")));
    auto page = f.open<DateUnitateScreen>(kPage);
    loaded([&] { return !page->fieldText(QStringLiteral("UNITATEA_PJ")).isEmpty(); });
    auto *name = qobject_cast<QLineEdit *>(page->field(QStringLiteral("isj_denumire")));
    name->setText(QStringLiteral("ISJ Tastatură"));
    c.start = page->findChild<QPushButton *>(QStringLiteral("dateUnitateSalveaza"));
    c.ended = [](WorkCase &w) { return w.start->isEnabled() && !snackText(w.page.get()).isEmpty(); };
    c.kept = [](WorkCase &w) {
        return static_cast<DateUnitateScreen *>(w.page.get())->fieldText(QStringLiteral("isj_denumire"))
               == QStringLiteral("ISJ Tastatură");
    };
    c.page = std::move(page);
    return c;
}

// A preview's save of the contract written back, answered late: taken,
// or refused with the server's word.
QCoro::Task<Saved> writtenBackLate(bool refused)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(700));
    if (refused)
        throw WriteRefused(QStringLiteral("Contract blocat."));
    co_return Saved{};
}

// "Editează" pressed while a save of the contract's preview is written back:
// it waits, busy, and opens the form once the write-back is taken (nothing
// when refused); the keyboard waits on it meanwhile, never on the
// "Detalii" tab beside it, and is on it after.
WorkCase editWhileWrittenBack(bool refused)
{
    WorkCase c;
    c.fixture = contracteSignedIn(demo::kCompanyUser);
    ScreenFixture &f = *c.fixture;
    f.context().setNavigator(&f.navigator);
    const Contract contract = demoContract(f, QStringLiteral("ES-22/2025"));
    auto page = f.open<ContractDetailScreen>(kPage, contract);
    loaded([&] { return !page->moduleTab()->isLoading() && !page->documenteTab()->isLoading(); });
    c.start = page->findChild<QToolButton *>(QStringLiteral("editeazaContract"));
    c.press = [contract, refused](WorkCase &w) {
        RecordWriteBacks *writeBacks = w.fixture->context().service<ContracteSession>()->writeBacks();
        startTaskIgnoringResult(writeBacks->track(RecordKind::Contract, *contract.id, std::any(contract), writtenBackLate(refused),
                                    QStringLiteral("Conținut salvat, dar"), [] { return false; }));
        QTest::keyClick(w.start, Qt::Key_Return);
    };
    c.ended = [refused](WorkCase &w) {
        const bool told = refused ? !snackText(w.page.get()).isEmpty()
                                  : w.fixture->navigator.calls.contains(QStringLiteral("pushPage ContractFormScreen"))
                                        || std::any_of(w.fixture->navigator.calls.cbegin(), w.fixture->navigator.calls.cend(),
                                                       [](const QString &call) { return call.startsWith(QLatin1String("pushPage")); });
        return told && w.start->isEnabled();
    };
    c.page = std::move(page);
    return c;
}

// The contract ES-21/2025 open for editing, its title typed anew; the
// write ("update") refused when refused, answered late otherwise.
std::unique_ptr<ContractFormScreen> editedContract(ScreenFixture &f, bool refused)
{
    const QString update = QStringLiteral("update");
    if (refused)
        f.backend().reply(kContracte, update, FakeReply::failure(QStringLiteral("Contract blocat"), 500));
    else
        f.backend().replyOnce(kContracte, update, kit::ok(QJsonValue::Undefined, QStringLiteral("Actualizat cu succes.")).delayed(700));
    const Contract contract = demoContract(f, QStringLiteral("ES-21/2025"));
    auto page = f.open<ContractFormScreen>(kPage, std::optional<Contract>(contract));
    loaded([&] { return page->saveButton()->isEnabled(); });
    page->findChild<QLineEdit *>(QStringLiteral("contract_titlu"))->setText(QStringLiteral("Titlu tastatură"));
    return page;
}

// The edited contract's save, from the bar's "Salvează" or the form's own
// "Salvează modificările", refused: the form stays with what was typed,
// the refusal in its place, and the keyboard on the button pressed, never
// on the bar's back arrow beside it. (Saved, the page closes:
// savedFormLeavesOnce.)
WorkOpener refusedContractSave(bool fromBar)
{
    return [fromBar](bool) {
        WorkCase c;
        c.fixture = contracteSignedIn(demo::kCompanyUser);
        ScreenFixture &f = *c.fixture;
        f.context().setNavigator(&f.navigator);
        auto page = editedContract(f, true);
        c.start = fromBar ? static_cast<QWidget *>(page->barSaveButton()) : page->saveButton();
        c.ended = [](WorkCase &w) { return w.start->isEnabled() && !snackText(w.page.get()).isEmpty(); };
        c.kept = [](WorkCase &w) {
            return w.page->findChild<QLineEdit *>(QStringLiteral("contract_titlu"))->text() == QStringLiteral("Titlu tastatură");
        };
        c.page = std::move(page);
        return c;
    };
}

} // namespace

class TestKeyboardAfterWorkContracte : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void keyboardStaysWithTheWork_data();
    void keyboardStaysWithTheWork();
    void unitDataStartsOnItsFirstFieldOnceRead();
    void savedFormLeavesOnce_data();
    void savedFormLeavesOnce();
};

void TestKeyboardAfterWorkContracte::keyboardStaysWithTheWork_data()
{
    addWorkColumns();
    addWorkRows("Alege template (Return pe card)", chooseTemplate);
    addWorkRows("Salvează conținutul", saveContent);
    addWorkRows("Refresh PF din ZENTRIX3, OK", syncStaff);
    addWorkRows("Editează, contractul încă se scrie", editWhileWrittenBack);
    QTest::newRow("Date unitate, refused") << WorkOpener(refusedUnitData) << true;
    QTest::newRow("Salvează (bara), contract editat, refused") << refusedContractSave(true) << true;
    QTest::newRow("Salvează modificările, contract editat, refused") << refusedContractSave(false) << true;
}

void TestKeyboardAfterWorkContracte::keyboardStaysWithTheWork()
{
    runWorkRow();
}

// "Date unitate" opens while its fields are read: the keyboard waits
// (never on "Renunță"), then starts on the first field once they show.
void TestKeyboardAfterWorkContracte::unitDataStartsOnItsFirstFieldOnceRead()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    f->context().setNavigator(&f->navigator);
    // Read a moment late, as a slow server answers.
    FakeReply late = kit::ok(unit(*f).dateUnitate);
    f->backend().replyOnce(paths::kMain, QStringLiteral("date_unitate_raw"), late.delayed(400));
    // The window as the router holds its pages: a stack, the page before
    // it with the keyboard on a control of its own.
    QWidget window;
    window.resize(kPage);
    auto *stack = new QStackedWidget(&window);
    stack->resize(kPage);
    auto *before = new QWidget;
    auto *pressed = new QPushButton(QStringLiteral("Date unitate"), before);
    stack->addWidget(before);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    pressed->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), pressed);
    auto *page = new DateUnitateScreen(f->context());
    markKeyboardPage(page);
    stack->addWidget(page);
    stack->setCurrentWidget(page);
    startPageKeyboard(page);
    // While it reads, never on "Renunță" (or the bar's back arrow).
    QVERIFY2(!isWayOut(QApplication::focusWidget()), qPrintable(describedControl(QApplication::focusWidget())));
    QTRY_VERIFY_WITH_TIMEOUT(!page->fieldText(QStringLiteral("UNITATEA_PJ")).isEmpty(), kEventWaitMs);
    QTRY_COMPARE(QApplication::focusWidget(), page->field(QStringLiteral("UNITATEA_PJ")));
}

void TestKeyboardAfterWorkContracte::savedFormLeavesOnce_data()
{
    QTest::addColumn<bool>("fromBar");
    QTest::newRow("Salvează (bara)") << true;
    QTest::newRow("Salvează modificările") << false;
}

// The edited contract saved by Return on either save, the server answering
// late: meanwhile the keyboard waits on the button pressed (never on the
// bar's back arrow) and a second Return sends nothing and leaves nothing;
// once answered the page closes, once.
void TestKeyboardAfterWorkContracte::savedFormLeavesOnce()
{
    QFETCH(bool, fromBar);
    auto f = contracteSignedIn(demo::kCompanyUser);
    f->context().setNavigator(&f->navigator);
    auto page = editedContract(*f, false);
    QWidget *save = fromBar ? static_cast<QWidget *>(page->barSaveButton()) : page->saveButton();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    save->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), save);
    QSignalSpy saved(page.get(), &ContractFormScreen::saved);

    QTest::keyClick(save, Qt::Key_Return);
    QTRY_COMPARE(f->backend().count(kContracte, QStringLiteral("update")), 1);
    QVERIFY(!save->isEnabled());
    QCOMPARE(keyboardHolder(page.get()), save);
    QVERIFY2(!isWayOut(QApplication::focusWidget()), qPrintable(describedControl(QApplication::focusWidget())));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page.get(), Qt::Key_Return);
    QVERIFY(f->navigator.calls.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kEventWaitMs);
    QVERIFY(f->settle());
    QCOMPARE(f->navigator.calls, QStringList{QStringLiteral("pop")});
    QCOMPARE(f->backend().count(kContracte, QStringLiteral("update")), 1);
    QCOMPARE(f->backend().last(kContracte, QStringLiteral("update")).json().value(QStringLiteral("titlu")).toString(),
             QStringLiteral("Titlu tastatură"));
}

QTEST_MAIN(TestKeyboardAfterWorkContracte)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_after_work_contracte.moc"
