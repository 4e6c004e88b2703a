// The three libraries of text modules (contracts, letters, handover
// reports) against the demo back end: the list, the add / edit dialog, the
// confirmed delete and the on-screen reordering.

#include "await.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/module_adresa_screen.h"
#include "screens/contracte/module_pv_screen.h"
#include "screens/contracte/module_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

// Which library a row of a table drives.
enum class ModuleKind { contracte, adrese, pv };

std::unique_ptr<ScreenFixture> moduleFixture()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    return f;
}

std::unique_ptr<ModuleScreen> openLibrary(ScreenFixture &f, ModuleKind kind)
{
    std::unique_ptr<ModuleScreen> page;
    switch (kind) {
    case ModuleKind::contracte:
        page = std::make_unique<ModuleScreen>(f.context());
        break;
    case ModuleKind::adrese:
        page = std::make_unique<ModuleAdresaScreen>(f.context());
        break;
    case ModuleKind::pv:
        page = std::make_unique<ModulePvScreen>(f.context());
        break;
    }
    page->resize(1280, 800);
    page->show();
    return page;
}

QString moduleScript(ModuleKind kind)
{
    static const QStringList files{QStringLiteral("module.php"), QStringLiteral("module_adresa.php"),
                                   QStringLiteral("module_pv.php")};
    return QStringLiteral("/contracte_admin/api/") + files.at(int(kind));
}

QJsonObject lastModuleBody(ScreenFixture &f, ModuleKind kind, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == moduleScript(kind) && it->action() == action)
            return it->json();
    return {};
}

int writesOn(ScreenFixture &f, ModuleKind kind)
{
    return f.backend().count(moduleScript(kind), QStringLiteral("add"))
           + f.backend().count(moduleScript(kind), QStringLiteral("update"))
           + f.backend().count(moduleScript(kind), QStringLiteral("delete"));
}

QStringList titles(const QList<ModulContract> &module)
{
    QStringList out;
    for (const ModulContract &m : module)
        out << m.titlu;
    return out;
}

void addKinds()
{
    QTest::addColumn<ModuleKind>("kind");
    QTest::addColumn<QString>("newTitle");
    QTest::addColumn<QString>("editTitle");
    QTest::addColumn<QString>("deleteTitle");
    QTest::addColumn<QString>("emptyText");
    QTest::newRow("contracts") << ModuleKind::contracte << "Modul nou" << "Editează modul" << "Șterge modul"
                               << "Niciun modul";
    QTest::newRow("letters") << ModuleKind::adrese << "Modul adresă nou" << "Editează modul adresă"
                             << "Șterge modul adresă" << "Niciun modul adresă";
    QTest::newRow("reports") << ModuleKind::pv << "Modul PV nou" << "Editează modul PV" << "Șterge modul PV"
                             << "Niciun modul PV";
}

} // namespace

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(ZENTRIX_TEST_FILE_ID::ModuleKind)
namespace ZENTRIX_TEST_FILE_ID {

class TestModuleScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void excerpt_data();
    void excerpt();
    void emptyLibrary_data() { addKinds(); }
    void emptyLibrary();
    void addGoesToItsLibrary_data();
    void addGoesToItsLibrary();
    void editKeepsIdAndCategory();
    void refusedSaveKeepsTheDialog_data() { addKinds(); }
    void refusedSaveKeepsTheDialog();
    void deleteAsksThenDeletes_data() { addKinds(); }
    void deleteAsksThenDeletes();
    void refusedDeleteShowsItsMessage();
    void answeringNoSendsNothing();
    void reorderIsOnScreenOnly();
};

void TestModuleScreen::excerpt_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shown");
    QTest::newRow("80 whole") << 80 << QString(80, QLatin1Char('a'));
    QTest::newRow("81 cut") << 81 << QString(80, QLatin1Char('a')) + QStringLiteral("...");
    QTest::newRow("empty") << 0 << QString();
}

void TestModuleScreen::excerpt()
{
    QFETCH(int, length);
    QFETCH(QString, shown);
    QCOMPARE(moduleExcerpt(QString(length, QLatin1Char('a'))), shown);
}

void TestModuleScreen::emptyLibrary()
{
    QFETCH(ModuleKind, kind);
    QFETCH(QString, emptyText);
    auto f = moduleFixture();
    f->backend().replyOnce(moduleScript(kind), QStringLiteral("list"), kit::list({}));
    auto page = openLibrary(*f, kind);
    auto *body = page->findChild<LoadStateView *>();
    QTRY_COMPARE(body->emptyText(), emptyText);
    QVERIFY(page->findChild<QPushButton *>(page->objectName().chopped(6) + QStringLiteral("Adauga"))->isVisible());
}

void TestModuleScreen::addGoesToItsLibrary_data()
{
    QTest::addColumn<ModuleKind>("kind");
    QTest::addColumn<QString>("dialogTitle");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("ordine");
    QTest::newRow("contract module") << ModuleKind::contracte << "Modul nou" << "5" << 5;
    QTest::newRow("letter module, letters in order") << ModuleKind::adrese << "Modul adresă nou" << "abc" << 0;
    QTest::newRow("report module, negative order") << ModuleKind::pv << "Modul PV nou" << "-3" << -3;
}

void TestModuleScreen::addGoesToItsLibrary()
{
    QFETCH(ModuleKind, kind);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, order);
    QFETCH(int, ordine);
    auto f = moduleFixture();
    auto page = openLibrary(*f, kind);
    QTRY_VERIFY(!page->shown().isEmpty());
    const qsizetype before = page->shown().size();
    page->findChild<QPushButton *>(page->objectName().chopped(6) + QStringLiteral("Adauga"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("modulFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), dialogTitle);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("modulOrdine"))->text(), QStringLiteral("0"));
    dialog->findChild<QLineEdit *>(QStringLiteral("modulTitlu"))->setText(QStringLiteral("  Clauză de confidențialitate "));
    dialog->findChild<QLineEdit *>(QStringLiteral("modulOrdine"))->setText(order);
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("modulContinut"))
        ->setPlainText(QStringLiteral("\nPărțile păstrează confidențialitatea față de {{destinatar}}.\n"));
    if (kind == ModuleKind::contracte)
        saveScreenshot(dialog, QStringLiteral("contracte_modul_form"));
    QPointer<FormDialog> open(dialog);
    dialog->confirmButton()->click();
    // The save button waits for the server.
    QVERIFY(!dialog->confirmButton()->isEnabled());
    QTRY_VERIFY(!open);
    QTRY_COMPARE(page->shown().size(), before + 1);
    QVERIFY(titles(page->shown()).contains(QStringLiteral("Clauză de confidențialitate")));
    const QJsonObject body = lastModuleBody(*f, kind, QStringLiteral("add"));
    QVERIFY(!body.contains(QStringLiteral("id")));
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("Clauză de confidențialitate"));
    QCOMPARE(body.value(QStringLiteral("continut")).toString(),
             QStringLiteral("Părțile păstrează confidențialitatea față de {{destinatar}}."));
    QCOMPARE(body.value(QStringLiteral("ordine")).toInt(), ordine);
    QVERIFY(body.value(QStringLiteral("categorie_id")).isNull());
    // Only its own library heard of it.
    for (ModuleKind other : {ModuleKind::contracte, ModuleKind::adrese, ModuleKind::pv})
        QCOMPARE(f->backend().count(moduleScript(other), QStringLiteral("add")), other == kind ? 1 : 0);
}

void TestModuleScreen::editKeepsIdAndCategory()
{
    auto f = moduleFixture();
    auto page = openLibrary(*f, ModuleKind::contracte);
    QTRY_COMPARE(page->shown().size(), 3);
    // The demo's second module belongs to a category.
    const ModulContract modul = page->shown().at(1);
    QVERIFY(modul.categorieId.has_value());
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(modul));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează modul"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("modulTitlu"))->text(), modul.titlu);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("modulContinut"))->toPlainText(), modul.continut);
    dialog->findChild<QLineEdit *>(QStringLiteral("modulTitlu"))->setText(QStringLiteral("2. Obiectul"));
    dialog->confirmButton()->click();
    QTRY_VERIFY(titles(page->shown()).contains(QStringLiteral("2. Obiectul")));
    const QJsonObject body = lastModuleBody(*f, ModuleKind::contracte, QStringLiteral("update"));
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), *modul.id);
    QCOMPARE(body.value(QStringLiteral("categorie_id")).toInt(), *modul.categorieId);
    QCOMPARE(body.value(QStringLiteral("ordine")).toInt(), modul.ordine);
}

void TestModuleScreen::refusedSaveKeepsTheDialog()
{
    QFETCH(ModuleKind, kind);
    auto f = moduleFixture();
    auto page = openLibrary(*f, kind);
    QTRY_VERIFY(!page->shown().isEmpty());
    const qsizetype before = page->shown().size();
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(std::nullopt));
    QVERIFY(dialog);
    // No title: the form sends it as it is and the server refuses it.
    dialog->findChild<QLineEdit *>(QStringLiteral("modulTitlu"))->setText(QStringLiteral("   "));
    dialog->findChild<QPlainTextEdit *>(QStringLiteral("modulContinut"))->setPlainText(QStringLiteral("Text păstrat"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Eroare: Titlul modulului este obligatoriu."));
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->confirmButton()->isEnabled());
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("modulContinut"))->toPlainText(),
             QStringLiteral("Text păstrat"));
    QCOMPARE(f->backend().count(moduleScript(kind), QStringLiteral("add")), 1);
    QCOMPARE(page->shown().size(), before);
}

void TestModuleScreen::deleteAsksThenDeletes()
{
    QFETCH(ModuleKind, kind);
    QFETCH(QString, deleteTitle);
    auto f = moduleFixture();
    auto page = openLibrary(*f, kind);
    QTRY_VERIFY(!page->shown().isEmpty());
    const ModulContract first = page->shown().first();
    const qsizetype before = page->shown().size();
    auto *list = page->findChild<CardListView *>();
    list->triggerAction(0, QStringLiteral("delete"));
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->titleLabel()->text(), deleteTitle);
    QCOMPARE(confirm->questionLabel()->text(),
             QStringLiteral("Sigur doriți să ștergeți modulul \"") + first.titlu + QStringLiteral("\"?"));
    QCOMPARE(confirm->cancelButton()->text(), QStringLiteral("Nu"));
    QCOMPARE(confirm->confirmButton()->text(), QStringLiteral("Da, șterge"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Modul șters"));
    QTRY_COMPARE(page->shown().size(), before - 1);
    QCOMPARE(lastModuleBody(*f, kind, QStringLiteral("delete")).value(QStringLiteral("id")).toInt(), *first.id);
}

void TestModuleScreen::refusedDeleteShowsItsMessage()
{
    auto f = moduleFixture();
    auto page = openLibrary(*f, ModuleKind::contracte);
    QTRY_COMPARE(page->shown().size(), 3);
    f->backend().replyOnce(moduleScript(ModuleKind::contracte), QStringLiteral("delete"),
                           kit::refuse(QStringLiteral("Modulul este folosit de contracte")));
    page->confirmDelete(0);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Modulul este folosit de contracte"));
    QCOMPARE(page->shown().size(), 3);
}

void TestModuleScreen::answeringNoSendsNothing()
{
    auto f = moduleFixture();
    auto page = openLibrary(*f, ModuleKind::pv);
    QTRY_VERIFY(!page->shown().isEmpty());
    page->confirmDelete(0);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QPointer<ConfirmDeleteDialog> open(confirm);
    confirm->cancelButton()->click();
    QTRY_VERIFY(!open);
    QCOMPARE(writesOn(*f, ModuleKind::pv), 0);
}

void TestModuleScreen::reorderIsOnScreenOnly()
{
    auto f = moduleFixture();
    auto page = openLibrary(*f, ModuleKind::contracte);
    QTRY_COMPARE(page->shown().size(), 3);
    const QStringList server = titles(page->shown());
    const int requests = int(f->backend().requests().size());
    // Alt+Down on the first card moves it one place down.
    auto *list = page->findChild<CardListView *>();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(titles(page->shown()), (QStringList{server.at(1), server.at(0), server.at(2)}));
    page->moveRow(0, 2);
    QCOMPARE(titles(page->shown()), (QStringList{server.at(0), server.at(2), server.at(1)}));
    QCOMPARE(int(f->backend().requests().size()), requests);
    saveScreenshot(page.get(), QStringLiteral("contracte_module"));
    // The next load shows the server's order again.
    page->load();
    QTRY_COMPARE(titles(page->shown()), server);
}

QTEST_MAIN(TestModuleScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_module_screen.moc"
