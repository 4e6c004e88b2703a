// Return and Enter on a focused button or tile of a page run its command,
// as Space does: the page opened, the dialog shown, the file written.

#include "await.h"
#include "contracte_fixture.h"
#include "keyboard_on.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_school.h"
#include "screen_fixture.h"

#include "screens/contracte/adrese_list_screen.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contract_detail_screen.h"
#include "screens/contracte/contract_preview_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/contracte/documente_conexe_tab.h"
#include "screens/contracte/module_atasate_tab.h"
#include "screens/contracte/template_library_screen.h"
#include "screens/meniu/meniu_screen.h"
#include "services/contracte/contracte_service.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {


QList<ModulAtasat> attachedOf(ScreenFixture &f, const Contract &contract)
{
    QList<ModulAtasat> out;
    for (const QJsonValue &entry : companyUnit(f).contractModule.value(*contract.id)) {
        const int id = entry.toObject().value(QStringLiteral("modul_id")).toInt();
        for (const QJsonObject &m : companyUnit(f).module)
            if (m.value(QStringLiteral("id")).toInt() == id)
                out << ModulAtasat::fromJson(QJsonObject{{QStringLiteral("modul_id"), id},
                                                         {QStringLiteral("titlu"), m.value(QStringLiteral("titlu"))},
                                                         {QStringLiteral("continut"), m.value(QStringLiteral("continut"))},
                                                         {QStringLiteral("ordine"), out.size() + 1}});
    }
    return out;
}

// The page a row opens, shown at the window's size.
std::unique_ptr<QWidget> build(ScreenFixture &f, const QString &page)
{
    const QSize size(1280, 800);
    if (page == QLatin1String("meniu"))
        return f.open<meniu::MeniuScreen>(size);
    if (page == QLatin1String("clienti"))
        return f.open<ClientiScreen>(size);
    if (page == QLatin1String("contracte"))
        return f.open<ContracteListScreen>(size);
    if (page == QLatin1String("adrese"))
        return f.open<AdreseListScreen>(size);
    if (page == QLatin1String("biblioteca"))
        return f.open<TemplateLibraryScreen>(size);
    const Contract contract = demoContract(f, QStringLiteral("ES-22/2025"));
    if (page == QLatin1String("detaliu")) {
        auto detail = f.open<ContractDetailScreen>(size, contract);
        waitUntil([&] { return !detail->moduleTab()->isLoading() && !detail->documenteTab()->isLoading(); });
        detail->tabs()->setCurrentIndex(1);
        return detail;
    }
    return f.open<ContractPreviewScreen>(size, contract, attachedOf(f, contract), std::optional<Client>());
}

bool dialogShows(QWidget *page)
{
    for (QDialog *dialog : page->findChildren<QDialog *>())
        if (dialog->isVisible())
            return true;
    return false;
}

} // namespace

class TestReturnPresses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void returnRunsTheCommand_data();
    void returnRunsTheCommand();
};

void TestReturnPresses::returnRunsTheCommand_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    // "push <location>", "pushPage", "dialog", "openFile" or "snack <text>".
    QTest::addColumn<QString>("command");
    const int ret = Qt::Key_Return;
    const int enter = Qt::Key_Enter;
    QTest::newRow("Modul Contracte tile, Return") << "meniu" << "meniuTile9" << ret << "push /contracte";
    QTest::newRow("Modul SCIM tile, Enter") << "meniu" << "meniuTile6" << enter << "push /scim";
    QTest::newRow("Adaugă client") << "clienti" << "clientiAdauga" << ret << "dialog";
    QTest::newRow("Contract nou") << "contracte" << "contracteAdd" << ret << "pushPage";
    QTest::newRow("Adresă nouă") << "adrese" << "adreseAdd" << enter << "pushPage";
    QTest::newRow("Gestionare") << "biblioteca" << "catalogueAdmin" << ret << "pushPage";
    QTest::newRow("Vizionare contract") << "detaliu" << "vizionareContract" << ret << "pushPage";
    // Every module is attached already: it says so.
    QTest::newRow("Adaugă modul") << "detaliu" << "adaugaModul" << ret << "snack Toate modulele sunt deja atașate";
    QTest::newRow("PDF") << "preview" << "previewPdf" << ret << "openFile";
    QTest::newRow("Word") << "preview" << "previewWord" << enter << "snack Word salvat pe Desktop";
}

void TestReturnPresses::returnRunsTheCommand()
{
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, command);
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::unique_ptr<QWidget> shown = build(*f, page);
    QVERIFY(f->settle());
    auto *button = visibleChild<QAbstractButton>(shown.get(), control);
    QVERIFY2(button, qPrintable(control));
    QTRY_VERIFY(button->isEnabled());
    QVERIFY(showWithKeyboardOn(*shown, button, Qt::TabFocusReason));
    const qsizetype moves = f->navigator.calls.size();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.size(), 1);
    if (command.startsWith(QLatin1String("push"))) {
        QTRY_VERIFY(f->navigator.calls.size() > moves);
        QVERIFY2(f->navigator.calls.last().startsWith(command), qPrintable(f->navigator.calls.last()));
    } else if (command == QLatin1String("dialog")) {
        QTRY_VERIFY(dialogShows(shown.get()));
    } else if (command == QLatin1String("openFile")) {
        QTRY_VERIFY(!f->env.platform().calls.filter(QStringLiteral("openFile ")).isEmpty());
    } else {
        QTRY_VERIFY2(snackText(shown.get()).startsWith(command.mid(6)), qPrintable(snackText(shown.get())));
    }
}

QTEST_MAIN(TestReturnPresses)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_return_presses.moc"
