// The contracts module's clients page against the demo back end: the list,
// search and type chips, the client form and deleting.

#include "await.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/clienti_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/form_dialog.h"
#include "widgets/load_state_view.h"
#include "widgets/snack_bar.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kClientiPath = QStringLiteral("/contracte_admin/api/clienti.php");

std::unique_ptr<ScreenFixture> clientiFixture()
{
    ScreenFixture::Options options;
    options.account = std::nullopt;
    auto f = std::make_unique<ScreenFixture>(options);
    if (!await(f->context().auth().loginDirect(demo::kSchoolUser, demo::kPassword, demo::kCounty, UserType::zentrix3)))
        qWarning("the demo account did not sign in");
    // The module signs in to its own server as the entry does.
    await(f->context().service<ContracteAdminService>()->ensureLoggedIn());
    return f;
}

QString clientiSnack(QWidget *anchor)
{
    SnackBar *bar = SnackBar::current(anchor);
    return bar ? bar->text() : QString();
}

// The body of the last request of an action on the clients script.
QJsonObject lastBody(ScreenFixture &f, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kClientiPath && it->action() == action)
            return it->json();
    return {};
}

void type(QWidget *dialog, const QString &key, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("client_") + key);
    QVERIFY2(edit, qPrintable(key));
    edit->clear();
    edit->setText(text);
}

QString fieldText(QWidget *dialog, const QString &key)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("client_") + key);
    return edit ? edit->text() : QStringLiteral("<none>");
}

QStringList names(const QList<Client> &clients)
{
    QStringList out;
    for (const Client &c : clients)
        out << c.denumire;
    return out;
}

} // namespace

class TestClientiScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppTheme::apply(*qApp); }
    void listShowsTheDemoClients();
    void searchAndChips_data();
    void searchAndChips();
    void addThroughTheForm_data();
    void addThroughTheForm();
    void refusedAddKeepsTheForm_data();
    void refusedAddKeepsTheForm();
    void editKeepsTheId();
    void deleteConfirmed();
    void refusedDeleteShowsItsMessage();
};

void TestClientiScreen::listShowsTheDemoClients()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("clientiChip_toti"))->text(), QStringLiteral("Toți (3)"));
    QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("clientiChip_pj"))->text(), QStringLiteral("Pers. juridice (1)"));
    QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("clientiChip_pf"))->text(), QStringLiteral("Pers. fizice (2)"));
    auto *list = page->findChild<CardListView *>(QStringLiteral("clientiList"));
    QVERIFY(list && list->isVisible());
    const QModelIndex pj = list->model()->index(2, 0);
    QCOMPARE(pj.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("SC Papetăria Bacău SRL, persoană juridică, RO1234567 • Bacău • Bacău"));
    const QString pf = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(pf.contains(QStringLiteral("persoană fizică, CNP ")), qPrintable(pf));
    saveScreenshot(page.get(), QStringLiteral("contracte_clienti"));
}

void TestClientiScreen::searchAndChips_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("empty");
    QTest::newRow("name in another case") << "PAPETĂRIA" << "toti" << 1 << "";
    QTest::newRow("cif") << "ro1234" << "toti" << 1 << "";
    QTest::newRow("pf chip") << "" << "pf" << 2 << "";
    QTest::newRow("pj chip") << "" << "pj" << 1 << "";
    QTest::newRow("nothing found") << "zzz" << "toti" << 0 << "Niciun rezultat";
    QTest::newRow("pj search under pf chip") << "papet" << "pf" << 0 << "Niciun rezultat";
}

void TestClientiScreen::searchAndChips()
{
    QFETCH(QString, search);
    QFETCH(QString, chip);
    QFETCH(int, shown);
    QFETCH(QString, empty);
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const int reads = f->backend().count(kClientiPath, QStringLiteral("list"));
    page->findChild<QPushButton *>(QStringLiteral("clientiChip_") + chip)->click();
    page->findChild<QLineEdit *>(QStringLiteral("clientiSearch"))->setText(search);
    QCOMPARE(page->shown().size(), shown);
    if (!empty.isEmpty())
        QCOMPARE(page->findChild<LoadStateView *>()->emptyText(), empty);
    // Counts ignore the search; nothing is asked of the server.
    QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("clientiChip_toti"))->text(), QStringLiteral("Toți (3)"));
    QCOMPARE(f->backend().count(kClientiPath, QStringLiteral("list")), reads);
    // Clearing the search keeps only the chip's filter.
    page->findChild<QLineEdit *>(QStringLiteral("clientiSearch"))->clear();
    QCOMPARE(page->shown().size(), chip == QLatin1String("toti") ? 3 : chip == QLatin1String("pf") ? 2 : 1);
}

void TestClientiScreen::addThroughTheForm_data()
{
    QTest::addColumn<bool>("pf");
    QTest::addRow("legal person") << false;
    QTest::addRow("natural person") << true;
}

void TestClientiScreen::addThroughTheForm()
{
    QFETCH(bool, pf);
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    page->findChild<QPushButton *>(QStringLiteral("clientiAdauga"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("clientFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Client nou"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Adaugă"));
    QCOMPARE(fieldText(dialog, QStringLiteral("tara")), QStringLiteral("România"));
    if (pf) {
        dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf"))->click();
        type(dialog, QStringLiteral("denumire"), QStringLiteral("  Ionescu Maria "));
        type(dialog, QStringLiteral("cnp"), QStringLiteral("5010203040011"));
        QCOMPARE(fieldText(dialog, QStringLiteral("data_nastere")), QStringLiteral("2001-02-03"));
        QCOMPARE(fieldText(dialog, QStringLiteral("judet")), QStringLiteral("Bacău"));
        type(dialog, QStringLiteral("ore_saptamana"), QStringLiteral("18,5"));
        type(dialog, QStringLiteral("salariu_brut"), QStringLiteral("abc"));
        dialog->findChild<QComboBox *>(QStringLiteral("client_grad_didactic"))->setCurrentIndex(4);
        saveScreenshot(dialog, QStringLiteral("contracte_client_form_pf"));
    } else {
        type(dialog, QStringLiteral("denumire"), QStringLiteral("SC Birotica SRL"));
        type(dialog, QStringLiteral("nume_contact"), QStringLiteral("Popa Ion"));
        saveScreenshot(dialog, QStringLiteral("contracte_client_form_pj"));
    }
    QPointer<FormDialog> open(dialog);
    dialog->confirmButton()->click();
    QTRY_COMPARE(page->shown().size(), 4);
    QTRY_VERIFY(!open);
    const QJsonObject body = lastBody(*f, QStringLiteral("add"));
    QVERIFY(!body.contains(QStringLiteral("id")));
    QCOMPARE(body.value(QStringLiteral("tip_persoana")).toString(), pf ? QStringLiteral("PF") : QStringLiteral("PJ"));
    if (pf) {
        QCOMPARE(body.value(QStringLiteral("denumire")).toString(), QStringLiteral("Ionescu Maria"));
        QCOMPARE(body.value(QStringLiteral("cnp")).toString(), QStringLiteral("5010203040011"));
        QCOMPARE(body.value(QStringLiteral("cnp_contact")).toString(), QStringLiteral("5010203040011"));
        QCOMPARE(body.value(QStringLiteral("nume_contact")).toString(), QStringLiteral("Ionescu Maria"));
        QCOMPARE(body.value(QStringLiteral("data_nastere")).toString(), QStringLiteral("2001-02-03"));
        QCOMPARE(body.value(QStringLiteral("ore_saptamana")).toDouble(), 18.5);
        QVERIFY(body.value(QStringLiteral("salariu_brut")).isNull());
        QCOMPARE(body.value(QStringLiteral("grad_didactic")).toString(), QStringLiteral("I"));
        QVERIFY(body.value(QStringLiteral("cif")).isNull());
    } else {
        QCOMPARE(body.value(QStringLiteral("cif")).toString(), QString());
        QVERIFY(body.value(QStringLiteral("cif")).isString());
        QVERIFY(body.value(QStringLiteral("cnp")).isNull());
        QCOMPARE(body.value(QStringLiteral("nume_contact")).toString(), QStringLiteral("Popa Ion"));
    }
}

void TestClientiScreen::refusedAddKeepsTheForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("sent");
    QTest::newRow("server refuses") << "Ionescu Maria" << "" << "Client existent" << "Eroare: Client existent" << true;
    QTest::newRow("no name") << "   " << "" << "" << "Denumirea este obligatorie" << false;
    QTest::newRow("short cnp") << "Ionescu Maria" << "501020304001" << ""
                               << "CNP-ul trebuie să aibă exact 13 cifre" << false;
}

void TestClientiScreen::refusedAddKeepsTheForm()
{
    QFETCH(QString, name);
    QFETCH(QString, cnp);
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    QFETCH(bool, sent);
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    if (!refusal.isEmpty())
        f->backend().replyOnce(kClientiPath, QStringLiteral("add"), kit::refuse(refusal));
    page->findChild<QPushButton *>(QStringLiteral("clientiAdauga"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("clientFormDialog"));
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf"))->click();
    type(dialog, QStringLiteral("denumire"), name);
    type(dialog, QStringLiteral("cnp"), cnp);
    type(dialog, QStringLiteral("telefon"), QStringLiteral("0700 111 222"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(clientiSnack(dialog), shown);
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(dialog->isVisible());
    QCOMPARE(fieldText(dialog, QStringLiteral("denumire")), name);
    QCOMPARE(fieldText(dialog, QStringLiteral("telefon")), QStringLiteral("0700 111 222"));
    QCOMPARE(f->backend().count(kClientiPath, QStringLiteral("add")), sent ? 1 : 0);
    QCOMPARE(page->shown().size(), 3);
}

void TestClientiScreen::editKeepsTheId()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const Client pj = page->shown().at(2);
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(pj));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează client"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Salvează"));
    QCOMPARE(fieldText(dialog, QStringLiteral("cif")), QStringLiteral("RO1234567"));
    type(dialog, QStringLiteral("denumire"), QStringLiteral("SC Papetăria Nouă SRL"));
    dialog->confirmButton()->click();
    QTRY_VERIFY(names(page->shown()).contains(QStringLiteral("SC Papetăria Nouă SRL")));
    const QJsonObject body = lastBody(*f, QStringLiteral("update"));
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), *pj.id);
    QCOMPARE(body.value(QStringLiteral("reg_com")).toString(), QStringLiteral("J04/1234/2010"));
}

void TestClientiScreen::deleteConfirmed()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const Client pj = page->shown().at(2);
    page->confirmDelete(2);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->titleLabel()->text(), QStringLiteral("Șterge client"));
    QCOMPARE(confirm->questionLabel()->text(), QStringLiteral("Sigur doriți să ștergeți \"SC Papetăria Bacău SRL\"?"));
    QCOMPARE(confirm->confirmButton()->text(), QStringLiteral("Da, șterge"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(page->shown().size(), 2);
    QCOMPARE(lastBody(*f, QStringLiteral("delete")).value(QStringLiteral("id")).toInt(), *pj.id);
    QVERIFY(!names(page->shown()).contains(pj.denumire));
}

void TestClientiScreen::refusedDeleteShowsItsMessage()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    f->backend().replyOnce(kClientiPath, QStringLiteral("delete"), kit::refuse(QStringLiteral("Clientul are contracte")));
    page->confirmDelete(0);
    auto *confirm = shownDialog<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    confirm->confirmButton()->click();
    QTRY_COMPARE(clientiSnack(page.get()), QStringLiteral("Eroare: Clientul are contracte"));
    QCOMPARE(page->shown().size(), 3);
}

QTEST_MAIN(TestClientiScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_clienti_screen.moc"
