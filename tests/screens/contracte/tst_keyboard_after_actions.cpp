// After an action the keyboard stays where the user acted: on the card
// moved, on the module just attached, on the document whose status
// changed, as the list is written and read again.

#include "await.h"
#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "keyboard_on.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_school.h"
#include "screen_fixture.h"

#include "screens/contracte/contract_detail_screen.h"
#include "screens/contracte/documente_conexe_tab.h"
#include "screens/contracte/documente_mele_screen.h"
#include "screens/contracte/module_atasate_tab.h"
#include "services/contracte/contracte_service.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {


QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus && QApplication::activeWindow())
        focus = QApplication::activeWindow()->focusWidget();
    return focus ? focus->objectName() + QLatin1Char(' ') + focus->accessibleName() : QStringLiteral("<nothing>");
}

// The keyboard of list's window is on list, on row.
bool keyboardOnRow(CardListView *list, int row)
{
    return list->window()->focusWidget() == list && list->currentIndex().row() == row;
}

// A contract with one module attached (the library's first), its modules'
// tab shown and "Adaugă modul" pressed by Return: the page and the offer of
// the library's others (null when it did not show).
void openModuleOffer(ScreenFixture &f, std::unique_ptr<ContractDetailScreen> &page, FormDialog *&dialog)
{
    const Contract contract = demoContract(f, QStringLiteral("ES-23/2025"));
    const int first = companyUnit(f).module.at(0).value(QStringLiteral("id")).toInt();
    companyUnit(f).contractModule.insert(
        *contract.id, QJsonArray{QJsonObject{{QStringLiteral("modul_id"), first}, {QStringLiteral("ordine"), 1}}});
    page = f.open<ContractDetailScreen>(QSize(1280, 800), contract);
    QTRY_VERIFY(!page->moduleTab()->isLoading() && !page->documenteTab()->isLoading());
    page->tabs()->setCurrentIndex(1);
    auto *add = page->findChild<QPushButton *>(QStringLiteral("adaugaModul"));
    QVERIFY(showWithKeyboardOn(*page, add, Qt::TabFocusReason));
    QTest::keyClick(add, Qt::Key_Return);
    dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("modulOfertaDialog"));
}

} // namespace

class TestKeyboardAfterActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void moduleOfferOpensOnItsList();
    void attachedModuleTakesTheKeyboard();
    void movedModuleKeepsTheKeyboard_data();
    void movedModuleKeepsTheKeyboard();
    void statusToggleKeepsTheCard();
};

// "Adaugă modul" opens with the keyboard on its list of modules, never on
// "Anulează", which Return would press.
void TestKeyboardAfterActions::moduleOfferOpensOnItsList()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::unique_ptr<ContractDetailScreen> page;
    FormDialog *dialog = nullptr;
    openModuleOffer(*f, page, dialog);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *offer = dialog->findChild<CardListView *>(QStringLiteral("modulOfertaList"));
    QTRY_VERIFY2(QApplication::focusWidget() == offer, qPrintable(focusName()));
}

void TestKeyboardAfterActions::attachedModuleTakesTheKeyboard()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::unique_ptr<ContractDetailScreen> page;
    FormDialog *dialog = nullptr;
    openModuleOffer(*f, page, dialog);
    QVERIFY(dialog);
    auto *offer = dialog->findChild<CardListView *>(QStringLiteral("modulOfertaList"));
    QTRY_VERIFY(offer->isVisible());
    offer->activateWindow();
    focusRow(offer, 0);
    QTRY_COMPARE(QApplication::focusWidget(), offer);
    const int writes = f->backend().count(kContracteScript, QStringLiteral("set_module"));
    QTest::keyClick(offer, Qt::Key_Return);
    QTRY_COMPARE(f->backend().count(kContracteScript, QStringLiteral("set_module")), writes + 1);
    QTRY_COMPARE(page->moduleTab()->attached().size(), 2);
    QVERIFY(f->settle());
    // On the new module's row, not on the page's "Înapoi".
    CardListView *list = page->findChild<CardListView *>(QStringLiteral("moduleAtasateList"));
    QTRY_VERIFY2(keyboardOnRow(list, 1), qPrintable(focusName()));
}

void TestKeyboardAfterActions::movedModuleKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl+Down") << "key" << 1 << 2;
    QTest::newRow("Mută sus") << "up" << 2 << 1;
    QTest::newRow("Mută jos") << "down" << 0 << 1;
}

void TestKeyboardAfterActions::movedModuleKeepsTheKeyboard()
{
    QFETCH(QString, how);
    QFETCH(int, from);
    QFETCH(int, to);
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<ContractDetailScreen>(QSize(1280, 800), demoContract(*f, QStringLiteral("ES-22/2025")));
    QTRY_VERIFY(!page->moduleTab()->isLoading() && !page->documenteTab()->isLoading());
    page->tabs()->setCurrentIndex(1);
    CardListView *list = page->findChild<CardListView *>(QStringLiteral("moduleAtasateList"));
    QTRY_COMPARE(rowCount(list), 3);
    QVERIFY(showWithKeyboardOn(*page, list, Qt::TabFocusReason));
    focusRow(list, from);
    const int writes = f->backend().count(kContracteScript, QStringLiteral("set_module"));
    if (how == QLatin1String("key"))
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    else
        list->triggerAction(from, how);
    QTRY_COMPARE(f->backend().count(kContracteScript, QStringLiteral("set_module")), writes + 1);
    QVERIFY(f->settle());
    QTRY_VERIFY2(keyboardOnRow(list, to), qPrintable(focusName()));
}

void TestKeyboardAfterActions::statusToggleKeepsTheCard()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<DocumenteMeleScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 2);
    CardListView *list = page->findChild<CardListView *>(QStringLiteral("documenteMeleList"));
    QVERIFY(showWithKeyboardOn(*page, list, Qt::TabFocusReason));
    focusRow(list, 1);
    const QString title = list->model()->index(1, 0).data(Qt::DisplayRole).toString();
    const QString status = page->shown().at(1).status;
    QString action;
    for (const CardAction &a : static_cast<CardListModel *>(list->model())->actions(1))
        if (a.id.startsWith(QLatin1String("status_")))
            action = a.id;
    QVERIFY(!action.isEmpty());
    list->triggerAction(1, action);
    QTRY_VERIFY(page->shown().size() == 2 && page->shown().at(1).status != status);
    QVERIFY(f->settle());
    // Still on the card whose status changed, not back on the first.
    QTRY_VERIFY2(QApplication::focusWidget() == list && list->currentIndex().data(Qt::DisplayRole).toString() == title,
                 qPrintable(focusName() + QLatin1Char(' ') + list->currentIndex().data(Qt::DisplayRole).toString()));
}

QTEST_MAIN(TestKeyboardAfterActions)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_after_actions.moc"
