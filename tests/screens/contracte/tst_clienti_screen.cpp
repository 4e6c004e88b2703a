// The contracts module's clients page against the demo back end: the list,
// search and type chips, the client form and deleting.

#include "accessibility_walker.h"
#include "await.h"
#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "drawn_contrast.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "drawn_icon.h"
#include "form_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/clienti_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/icons.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kClientiPath = QStringLiteral("/contracte_admin/api/clienti.php");

std::unique_ptr<ScreenFixture> clientiFixture(const QString &user = demo::kSchoolUser)
{
    auto f = contracteSignedIn(user);
    return f;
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

// A date field's text ("Alege data" while it has none).
QString dateText(QWidget *dialog, const QString &key)
{
    auto *picker = dialog->findChild<QPushButton *>(QStringLiteral("client_") + key);
    return picker ? picker->text() : QStringLiteral("<none>");
}

// Opens the calendar of a date field and chooses day, or cancels.
void chooseDate(QWidget *dialog, const QString &key, const QDate &day, bool choose)
{
    dialog->findChild<QPushButton *>(QStringLiteral("client_") + key)->click();
    auto *picker = shownDialog<FormDialog>(dialog, QStringLiteral("clientDatePicker"));
    QVERIFY(picker);
    QPointer<QDialog> open(picker);
    picker->findChild<QCalendarWidget *>(QStringLiteral("calendar"))->setSelectedDate(day);
    QPushButton *button = choose ? picker->confirmButton() : picker->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QCOMPARE(button->text(), choose ? QStringLiteral("Alege") : QStringLiteral("Anulează"));
    button->click();
    QTRY_VERIFY(!open);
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
    void initTestCase() { startWidgets(*qApp); }
    void listShowsTheDemoClients();
    void searchAndChips_data();
    void searchAndChips();
    void searchFindsAsEveryFieldReads_data();
    void searchFindsAsEveryFieldReads();
    void addThroughTheForm_data();
    void addThroughTheForm();
    void refusedAddKeepsTheForm_data();
    void refusedAddKeepsTheForm();
    void editKeepsTheId();
    void rowEditsByItsKeys_data();
    void rowEditsByItsKeys();
    void deleteConfirmed();
    void refusedDeleteShowsItsMessage();
    void cnpFillsOnlyARealDate_data();
    void cnpFillsOnlyARealDate();
    void datePickers();
    void datePickerOpensOnTodayForNoDate();
    void birthDateChosenByKeyboard();
    void dateFieldsSayTheirDate();
    void cardsDrawTheirKind();
    void formIsInSections_data();
    void formIsInSections();
    void syncStaff_data();
    void syncStaff();
    void syncButtonIsTeal();
};

void TestClientiScreen::listShowsTheDemoClients()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("clientiChip_toti"))->text(), QStringLiteral("Toți (3)"));
    QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("clientiChip_pj"))->text(), QStringLiteral("Pers. juridice (1)"));
    QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("clientiChip_pf"))->text(), QStringLiteral("Pers. fizice (2)"));
    QVERIFY(fieldShowsSearchIcon(page->findChild<QLineEdit *>(QStringLiteral("clientiSearch"))));
    auto *list = page->findChild<CardListView *>(QStringLiteral("clientiList"));
    QVERIFY(list && list->isVisible());
    const QModelIndex pj = list->model()->index(2, 0);
    QCOMPARE(pj.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("SC Papetăria Bacău SRL, persoană juridică, RO1234567 • Bacău • Bacău"));
    const QString pf = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(pf.contains(QStringLiteral("persoană fizică, CNP ")), qPrintable(pf));
    // The tree reads each row's details once: its description repeats
    // nothing its name says.
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface *row = rows->child(2);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("SC Papetăria Bacău SRL, persoană juridică, RO1234567, Bacău, Bacău"));
    QCOMPARE(row->text(QAccessible::Description), QString());
    const QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(page.get(), QStringLiteral("contracte_clienti"));
}

void TestClientiScreen::searchAndChips_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<TurnBy>("by");
    QTest::newRow("name in another case") << "PAPETĂRIA" << "toti" << 1 << "" << TurnBy::Mouse;
    QTest::newRow("cif") << "ro1234" << "toti" << 1 << "" << TurnBy::Mouse;
    QTest::newRow("email in capitals") << "OFFICE@EXAMPLE" << "toti" << 1 << "" << TurnBy::Mouse;
    QTest::newRow("phone") << "555 010" << "toti" << 1 << "" << TurnBy::Mouse;
    QTest::newRow("pf chip") << "" << "pf" << 2 << "" << TurnBy::Mouse;
    QTest::newRow("pj chip") << "" << "pj" << 1 << "" << TurnBy::Mouse;
    QTest::newRow("nothing found") << "zzz" << "toti" << 0 << "Niciun rezultat" << TurnBy::Mouse;
    QTest::newRow("pj search under pf chip") << "papet" << "pf" << 0 << "Niciun rezultat" << TurnBy::Mouse;
    // A chip chosen as a screen reader chooses it, or by Space.
    QTest::newRow("pf chip through the tree") << "" << "pf" << 2 << "" << TurnBy::Tree;
    QTest::newRow("pj chip by Space") << "" << "pj" << 1 << "" << TurnBy::Space;
}

void TestClientiScreen::searchAndChips()
{
    QFETCH(QString, search);
    QFETCH(QString, chip);
    QFETCH(int, shown);
    QFETCH(QString, empty);
    QFETCH(TurnBy, by);
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const int reads = f->backend().count(kClientiPath, QStringLiteral("list"));
    QVERIFY(turnButton(page->findChild<QPushButton *>(QStringLiteral("clientiChip_") + chip), by));
    QTRY_VERIFY(page->findChild<QPushButton *>(QStringLiteral("clientiChip_") + chip)->isChecked());
    CardListView *list = page->findChild<CardListView *>();
    QVERIFY(list);
    QTRY_COMPARE(list->model()->rowCount(), chip == QLatin1String("toti") ? 3 : chip == QLatin1String("pf") ? 2 : 1);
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

namespace {

// The clients of the search table: each field the search looks in holds
// Romanian letters in both cases; one CNP holds capitals.
QList<QJsonObject> searchedClients()
{
    const auto client = [](int id, const char *tip, const char *denumire, QJsonObject fields) {
        fields.insert(QStringLiteral("id"), id);
        fields.insert(QStringLiteral("tip_persoana"), QString::fromLatin1(tip));
        fields.insert(QStringLiteral("denumire"), QString::fromUtf8(denumire));
        return fields;
    };
    return {client(1, "PF", "Ștefănescu Ioana",
                   {{"cnp", "2850101040011"}, {"functie", QString::fromUtf8("Profesoară ÎNVĂȚĂMÂNT primar")},
                    {"localitate", QString::fromUtf8("Onești")}, {"judet", QString::fromUtf8("Bacău")},
                    {"email", "ioana.stefanescu@scoala.ro"}, {"telefon", "0234 555 010"}}),
            client(2, "PJ", "SC Țesătoria Moldovei SRL",
                   {{"cif", "RO998877"}, {"localitate", QString::fromUtf8("Târgu Ocna")}, {"judet", "BACĂU"},
                    {"nume_contact", QString::fromUtf8("Ion Rădulescu")}, {"email", "OFFICE@TESATORIA.RO"},
                    {"cnp", "19901X0TEST"}}),
            client(3, "PF", "Munteanu Şerban",
                   {{"cnp", "1900202040022"}, {"functie", "Secretar"}, {"localitate", QString::fromUtf8("Comănești")},
                    {"judet", QJsonValue::Null}, {"telefon", "0745 123 456"}}),
            client(4, "PJ", "Școala Gimnazială nr. 1", {{"cif", "4321"}, {"localitate", QString::fromUtf8("Bacău")}})};
}

// The rule the search has always followed: a typed text, trimmed and
// lower-cased, found within the name, CIF, place, county, email, contact,
// phone or role lower-cased, or within the CNP as it is.
QStringList foundByTheRule(const QList<QJsonObject> &clients, const QString &typed)
{
    const QString query = typed.trimmed().toLower();
    QStringList found;
    for (const QJsonObject &c : clients) {
        bool hit = query.isEmpty() || c.value(QStringLiteral("cnp")).toString().contains(query);
        for (const char *key : {"denumire", "cif", "localitate", "judet", "email", "nume_contact", "telefon", "functie"})
            hit = hit || c.value(QLatin1String(key)).toString().toLower().contains(query);
        if (hit)
            found << c.value(QStringLiteral("denumire")).toString();
    }
    return found;
}

} // namespace

void TestClientiScreen::searchFindsAsEveryFieldReads_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("name with comma-below Ș in capitals") << QString::fromUtf8("ȘTEFĂ");
    QTest::newRow("name with ă in lower case") << QString::fromUtf8("ştefă");
    QTest::newRow("cedilla ş is not comma-below ș") << QString::fromUtf8("şerban");
    QTest::newRow("comma-below ș does not find a cedilla") << QString::fromUtf8("șerban");
    QTest::newRow("ț in capitals") << QString::fromUtf8("ȚESĂTORIA");
    QTest::newRow("role in capitals read in lower case") << QString::fromUtf8("învățământ");
    QTest::newRow("place with â") << QString::fromUtf8("TÂRGU");
    QTest::newRow("county in capitals") << QString::fromUtf8("bacău");
    QTest::newRow("contact") << QString::fromUtf8("rădulescu");
    QTest::newRow("email in capitals") << "office@tesatoria";
    QTest::newRow("cif") << "ro99";
    QTest::newRow("cnp digits") << "850101";
    QTest::newRow("cnp capitals typed in capitals") << "X0TEST";
    QTest::newRow("phone with blanks around") << "  555 010  ";
    QTest::newRow("across two fields") << QString::fromUtf8("ioanaprofesoară");
    QTest::newRow("found nowhere") << "zzz";
    QTest::newRow("common letter") << "a";
}

void TestClientiScreen::searchFindsAsEveryFieldReads()
{
    QFETCH(QString, typed);
    auto f = clientiFixture();
    const QList<QJsonObject> clients = searchedClients();
    f->backend().reply(kClientiPath, QStringLiteral("list"), kit::list(clients));
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    auto *list = page->findChild<CardListView *>(QStringLiteral("clientiList"));
    QTRY_COMPARE(list->model()->rowCount(), int(clients.size()));
    page->findChild<QLineEdit *>(QStringLiteral("clientiSearch"))->setText(typed);
    // The cards drawn, by their names.
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown << list->model()->index(row, 0).data(Qt::DisplayRole).toString();
    QCOMPARE(shown, foundByTheRule(clients, typed));
}

void TestClientiScreen::addThroughTheForm_data()
{
    QTest::addColumn<bool>("pf");
    QTest::addColumn<TurnBy>("by");
    QTest::addRow("legal person") << false << TurnBy::Mouse;
    QTest::addRow("natural person") << true << TurnBy::Mouse;
    // The kind chosen as a screen reader chooses it, or by Space.
    QTest::addRow("natural person, through the tree") << true << TurnBy::Tree;
    QTest::addRow("natural person, by Space") << true << TurnBy::Space;
}

void TestClientiScreen::addThroughTheForm()
{
    QFETCH(bool, pf);
    QFETCH(TurnBy, by);
    // A company adds clients of both kinds.
    auto f = clientiFixture(demo::kCompanyUser);
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_VERIFY(!page->shown().isEmpty());
    const qsizetype before = page->shown().size();
    page->findChild<QPushButton *>(QStringLiteral("clientiAdauga"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("clientFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Client nou"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Adaugă"));
    QCOMPARE(fieldText(dialog, QStringLiteral("tara")), QStringLiteral("România"));
    auto *cnp = dialog->findChild<QLineEdit *>(QStringLiteral("client_cnp"));
    QVERIFY(cnp && !cnp->isVisible());
    if (pf) {
        QVERIFY(turnButton(dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf")), by));
        // The form asks for a person's name and CNP.
        QTRY_VERIFY(cnp->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("client_denumire"))->accessibleName(),
                 QStringLiteral("Nume și prenume *"));
        type(dialog, QStringLiteral("denumire"), QStringLiteral("  Ionescu Maria "));
        type(dialog, QStringLiteral("cnp"), QStringLiteral("5010203040011"));
        QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), QStringLiteral("2001-02-03"));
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
    QVERIFY(!dialog->confirmButton()->isEnabled());
    QTRY_COMPARE(page->shown().size(), before + 1);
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
    QTRY_COMPARE(snackText(dialog), shown);
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(dialog->isVisible());
    // The message never covers the fields (the PJ/PF choice among them).
    saveScreenshot(dialog, QStringLiteral("client_form_refused_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QCOMPARE(messageProblems(dialog).join(QStringLiteral(", ")), QString());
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

void TestClientiScreen::rowEditsByItsKeys_data()
{
    QTest::addColumn<int>("key");
    // The client's card: a company's (its CIF) or a person's (its CNP).
    QTest::addColumn<int>("row");
    QTest::newRow("Return on a company") << int(Qt::Key_Return) << 2;
    QTest::newRow("Space on a company") << int(Qt::Key_Space) << 2;
    QTest::newRow("Return on a person") << int(Qt::Key_Return) << 0;
    QTest::newRow("Space on a person") << int(Qt::Key_Space) << 0;
}

// A client's card does not open and carries "Editează" and "Șterge":
// Return and Space with the keyboard on it open that client's edit, filled
// with its data, as its button does; never its deletion, and nothing goes
// to the server.
void TestClientiScreen::rowEditsByItsKeys()
{
    QFETCH(int, key);
    QFETCH(int, row);
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    QVERIFY(f->settle());
    const Client client = page->shown().at(row);
    auto *list = page->findChild<CardListView *>(QStringLiteral("clientiList"));
    const qsizetype asked = f->backend().requests().size();
    focusRow(list, row);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("clientFormDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează client"));
    QCOMPARE(fieldText(dialog, QStringLiteral("denumire")), client.denumire);
    const QString id = client.estePersoanaFizica() ? QStringLiteral("cnp") : QStringLiteral("cif");
    const QString said = (client.estePersoanaFizica() ? client.cnp : client.cif).value_or(QString());
    QVERIFY(!said.isEmpty());
    QCOMPARE(fieldText(dialog, id), said);
    QVERIFY(f->settle());
    QVERIFY(visibleChildren<ConfirmDeleteDialog>(page.get(), QStringLiteral("confirmDialog")).isEmpty());
    QCOMPARE(f->backend().requests().size(), asked);
    dialog->reject();
    QVERIFY(f->settle());
    QCOMPARE(f->backend().requests().size(), asked);
    // The tree reads "Editează" with Return, "Șterge" without.
    QVERIFY(actionKeys(list, row, QStringLiteral("Editează")).contains(QStringLiteral("Return")));
    QVERIFY(!actionKeys(list, row, QStringLiteral("Șterge")).contains(QStringLiteral("Return")));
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
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Eroare: Clientul are contracte"));
    QCOMPARE(page->shown().size(), 3);
}

void TestClientiScreen::cnpFillsOnlyARealDate_data()
{
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("born");
    QTest::newRow("2000s") << "5010203040011" << "2001-02-03";
    QTest::newRow("1900s") << "2850217040011" << "1985-02-17";
    QTest::newRow("other century digit") << "3010203040011" << "Alege data";
    QTest::newRow("month 13") << "5011303040011" << "Alege data";
    QTest::newRow("30 February") << "1990230040011" << "Alege data";
    QTest::newRow("12 digits") << "501020304001" << "Alege data";
}

void TestClientiScreen::cnpFillsOnlyARealDate()
{
    QFETCH(QString, cnp);
    QFETCH(QString, born);
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(std::nullopt));
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf"))->click();
    type(dialog, QStringLiteral("cnp"), cnp);
    QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), born);
}

void TestClientiScreen::datePickers()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(std::nullopt));
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf"))->click();
    type(dialog, QStringLiteral("denumire"), QStringLiteral("Ionescu Maria"));
    QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), QStringLiteral("Alege data"));
    chooseDate(dialog, QStringLiteral("data_nastere"), QDate(1980, 5, 6), true);
    QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), QStringLiteral("1980-05-06"));
    // Cancelling changes nothing.
    chooseDate(dialog, QStringLiteral("data_nastere"), QDate(1990, 1, 1), false);
    QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), QStringLiteral("1980-05-06"));
    chooseDate(dialog, QStringLiteral("ci_data_eliberare"), QDate(2020, 11, 9), true);
    // A CNP typed later fills the birth date again.
    type(dialog, QStringLiteral("cnp"), QStringLiteral("2850217040011"));
    QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), QStringLiteral("1985-02-17"));
    dialog->confirmButton()->click();
    QTRY_COMPARE(page->shown().size(), 4);
    const QJsonObject body = lastBody(*f, QStringLiteral("add"));
    QCOMPARE(body.value(QStringLiteral("data_nastere")).toString(), QStringLiteral("1985-02-17"));
    QCOMPARE(body.value(QStringLiteral("ci_data_eliberare")).toString(), QStringLiteral("2020-11-09"));
}

void TestClientiScreen::datePickerOpensOnTodayForNoDate()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    Client c = page->shown().at(0);
    c.dataNastere = QStringLiteral("0000-00-00");
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(c));
    QVERIFY(dialog);
    QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), QStringLiteral("0000-00-00"));
    dialog->findChild<QPushButton *>(QStringLiteral("client_data_nastere"))->click();
    auto *picker = shownDialog<QDialog>(dialog, QStringLiteral("clientDatePicker"));
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>(QStringLiteral("calendar"));
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    saveScreenshot(picker, QStringLiteral("contracte_client_date_picker"));
    picker->reject();
}

// The birth date is chosen in the program's date picker, by keyboard and
// through the tree: Return on a day takes it, kept as yyyy-MM-dd.
void TestClientiScreen::birthDateChosenByKeyboard()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(std::nullopt));
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf"))->click();
    const QStringList problems =
        dayChosenByKeyboard(dialog, dialog->findChild<QPushButton *>(QStringLiteral("client_data_nastere")),
                            QStringLiteral("clientDatePicker"), QStringLiteral("Data nașterii"), QDate(1980, 5, 6));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(dateText(dialog, QStringLiteral("data_nastere")), QStringLiteral("1980-05-07"));
    QVERIFY(dialog->isVisible());
    dialog->reject();
}

// A person's card: teal badge; a company's: blue; the add button floats in
// the page's bottom-right corner.
void TestClientiScreen::dateFieldsSayTheirDate()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *dialog = qobject_cast<FormDialog *>(page->openForm(std::nullopt));
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf"))->click();
    auto *born = dialog->findChild<QPushButton *>(QStringLiteral("client_data_nastere"));
    auto *issued = dialog->findChild<QPushButton *>(QStringLiteral("client_ci_data_eliberare"));
    QVERIFY(born && issued);
    QTRY_VERIFY(born->isVisible());
    // What a screen reader reads for a field: its name and what it holds.
    auto read = [](QPushButton *field) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
        return node ? node->text(QAccessible::Name) + QStringLiteral(": ") + node->text(QAccessible::Description)
                    : QStringLiteral("<no node>");
    };
    // The darkest pixel of the text drawn in a field.
    auto darkest = [](QPushButton *field) {
        const QImage shot = field->grab().toImage();
        int least = 255;
        for (int y = 4; y < shot.height() - 4; ++y)
            for (int x = 6; x < shot.width() / 2; ++x)
                least = std::min(least, shot.pixelColor(x, y).lightness());
        return least;
    };
    QCOMPARE(read(born), QStringLiteral("Data nașterii: Alege data"));
    QCOMPARE(read(issued), QStringLiteral("Data eliberării CI: Alege data"));
    // "Alege data" in grey while nothing is chosen.
    QCOMPARE(born->text(), QStringLiteral("Alege data"));
    const int emptyInk = darkest(born);
    QVERIFY2(emptyInk > 90 && emptyInk < 200, qPrintable(QString::number(emptyInk)));
    saveScreenshot(dialog, QStringLiteral("contracte_client_date_goale"));
    // A full CNP fills the birth date: shown as stored, read in words, in
    // the text's own colour.
    type(dialog, QStringLiteral("cnp"), QStringLiteral("5010203040011"));
    QCOMPARE(born->text(), QStringLiteral("2001-02-03"));
    QCOMPARE(read(born), QStringLiteral("Data nașterii: 3 februarie 2001"));
    const int chosenInk = darkest(born);
    QVERIFY2(chosenInk < 70, qPrintable(QString::number(chosenInk)));
    chooseDate(dialog, QStringLiteral("ci_data_eliberare"), QDate(2020, 11, 9), true);
    QCOMPARE(read(issued), QStringLiteral("Data eliberării CI: 9 noiembrie 2020"));
    saveScreenshot(dialog, QStringLiteral("contracte_client_date_alese"));
    // A stored text that is not a date is read as it stands.
    dialog->reject();
    Client c = page->shown().at(0);
    c.dataNastere = QStringLiteral("0000-00-00");
    auto *edit = qobject_cast<FormDialog *>(page->openForm(c));
    QVERIFY(edit);
    QCOMPARE(read(edit->findChild<QPushButton *>(QStringLiteral("client_data_nastere"))),
             QStringLiteral("Data nașterii: 0000-00-00"));
}

void TestClientiScreen::cardsDrawTheirKind()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *list = page->findChild<CardListView *>(QStringLiteral("clientiList"));
    const QImage shot = list->viewport()->grab().toImage();
    auto hasColour = [&shot](const QRect &rect, const QColor &color) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= std::min(rect.right(), rect.left() + 120); ++x)
                if (shot.pixelColor(x, y) == color)
                    return true;
        return false;
    };
    const QRect person = list->visualRect(list->model()->index(0, 0));
    const QRect company = list->visualRect(list->model()->index(2, 0));
    QVERIFY(hasColour(person, AppTheme::tealTrack));
    QVERIFY(!hasColour(person, AppTheme::blueLight));
    QVERIFY(hasColour(company, AppTheme::blueLight));
    QVERIFY(!hasColour(company, AppTheme::tealTrack));
    // The badges hold a person and an office building, drawn on their
    // colour: somewhere in the card's left end the icon shows whole.
    auto showsIcon = [&shot](const QRect &card, const QString &glyph, const QColor &ink, const QColor &fill) {
        QImage expected(22, 22, QImage::Format_ARGB32_Premultiplied);
        expected.fill(fill);
        {
            QPainter painter(&expected);
            painter.drawPixmap(0, 0, glyphIcon(glyph, ink, 22).pixmap(22, 22));
        }
        for (int top = card.top(); top + 22 <= card.bottom(); ++top)
            for (int left = card.left(); left + 22 <= card.left() + 90; ++left) {
                bool same = true;
                for (int y = 0; y < 22 && same; ++y)
                    for (int x = 0; x < 22 && same; ++x) {
                        const QColor a = shot.pixelColor(left + x, top + y);
                        const QColor b = expected.pixelColor(x, y);
                        same = std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
                               && std::abs(a.blue() - b.blue()) <= 3;
                    }
                if (same)
                    return true;
            }
        return false;
    };
    QVERIFY(showsIcon(person, glyphs::kPerson, AppTheme::teal, AppTheme::tealTrack));
    QVERIFY(!showsIcon(person, glyphs::kBusiness, AppTheme::teal, AppTheme::tealTrack));
    QVERIFY(showsIcon(company, glyphs::kBusiness, AppTheme::primaryLight, AppTheme::blueLight));
    auto *add = page->findChild<QPushButton *>(QStringLiteral("clientiAdauga"));
    QVERIFY(add && add->isVisible());
    const QRect placed(add->mapTo(page.get(), QPoint(0, 0)), add->size());
    QVERIFY2(page->width() - placed.right() < 48 && page->height() - placed.bottom() < 48,
             qPrintable(QStringLiteral("%1,%2").arg(placed.right()).arg(placed.bottom())));
    QCOMPARE(add->accessibleName(), QStringLiteral("Adaugă client"));
    saveScreenshot(page.get(), QStringLiteral("contracte_clienti_carduri"));
}

void TestClientiScreen::formIsInSections_data()
{
    QTest::addColumn<bool>("pf");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("pairs"); // fields side by side, "a+b"
    QTest::newRow("company") << false << QStringList{"Adresă", "Contact", "Date bancare"}
                             << QStringList{"cif+reg_com", "judet+tara", "telefon+email", "banca+iban"};
    QTest::newRow("person") << true
                            << QStringList{"Identitate", "Adresă", "Contact", "Date profesionale (opțional)",
                                           "Date bancare"}
                            << QStringList{"data_nastere+nationalitate", "ci_seria+ci_numar", "cod_postal+localitate",
                                           "judet+tara", "telefon+email", "cor+grad_didactic",
                                           "vechime_invatamant_ani+ore_saptamana", "ore_saptamana+salariu_brut",
                                           "banca+iban"};
}

void TestClientiScreen::formIsInSections()
{
    QFETCH(bool, pf);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, pairs);
    auto f = clientiFixture(demo::kCompanyUser);
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_VERIFY(!page->shown().isEmpty());
    page->findChild<QPushButton *>(QStringLiteral("clientiAdauga"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("clientFormDialog"));
    QVERIFY(dialog);
    if (pf)
        dialog->findChild<QPushButton *>(QStringLiteral("clientTipPf"))->click();
    // The section titles shown, top to bottom.
    QList<QLabel *> titles;
    for (QLabel *label : dialog->findChildren<QLabel *>(QStringLiteral("clientSection")))
        if (label->isVisibleTo(dialog))
            titles << label;
    std::sort(titles.begin(), titles.end(), [dialog](QLabel *a, QLabel *b) {
        return a->mapTo(dialog, QPoint()).y() < b->mapTo(dialog, QPoint()).y();
    });
    QStringList shownTitles;
    for (QLabel *label : titles)
        shownTitles << label->text();
    QCOMPARE(shownTitles, sections);
    // Paired fields share a line: same top, the first on the left.
    auto field = [dialog](const QString &key) { return dialog->findChild<QWidget *>(QStringLiteral("client_") + key); };
    for (const QString &pair : pairs) {
        QWidget *a = field(pair.section(QLatin1Char('+'), 0, 0));
        QWidget *b = field(pair.section(QLatin1Char('+'), 1, 1));
        QVERIFY2(a && b && a->isVisibleTo(dialog) && b->isVisibleTo(dialog), qPrintable(pair));
        const QPoint pa = a->mapTo(dialog, QPoint());
        const QPoint pb = b->mapTo(dialog, QPoint());
        QVERIFY2(pa.y() == pb.y() && pa.x() < pb.x(), qPrintable(pair));
    }
    // The sections follow the type's own order: the type's own fields under them.
    if (pf) {
        QVERIFY(field(QStringLiteral("cnp"))->mapTo(dialog, QPoint()).y() > titles.at(0)->mapTo(dialog, QPoint()).y());
        QVERIFY(!field(QStringLiteral("cif"))->isVisibleTo(dialog));
    } else {
        QVERIFY(!field(QStringLiteral("cnp"))->isVisibleTo(dialog));
        QVERIFY(field(QStringLiteral("nume_contact"))->mapTo(dialog, QPoint()).y()
                > titles.at(1)->mapTo(dialog, QPoint()).y());
    }
    saveScreenshot(dialog, pf ? QStringLiteral("contracte_client_sectiuni_pf") : QStringLiteral("contracte_client_sectiuni_pj"));
}

void TestClientiScreen::syncStaff_data()
{
    QTest::addColumn<QString>("scripted"); // "", "none", "counts", "errors", "refused"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("clients");
    QTest::newRow("new staff") << "" << "Sincronizare completă"
                               << "• Cadre noi adăugate: 6\n• Existau deja: 2\n• Cadre din ZENTRIX3: 8" << 9;
    QTest::newRow("nothing new, no erori") << "counts" << "Sincronizare completă"
                                           << "• Cadre noi adăugate: 0\n• Existau deja: 12\n• Cadre din ZENTRIX3: 8" << 3;
    QTest::newRow("errors") << "errors" << "Sincronizare completă"
                            << "• Cadre noi adăugate: 1\n• Existau deja: 0\n• Cadre din ZENTRIX3: 8\n• Erori: 2" << 3;
    QTest::newRow("no staff") << "none" << "Niciun cadru găsit"
                              << "Nu există cadre cu CNP valid și încadrare în această școală." << 3;
    QTest::newRow("refused") << "refused" << "Sincronizare eșuată" << "Serverul este ocupat" << 3;
}

void TestClientiScreen::syncStaff()
{
    QFETCH(QString, scripted);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, clients);
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    const QString sync = QStringLiteral("sync_cadre_pf");
    if (scripted == QLatin1String("none"))
        f->backend().replyOnce(paths::kMain, QStringLiteral("cadre_pentru_contracte"),
                               kit::ok(QJsonObject{{QStringLiteral("cadre"), QJsonArray()}}));
    else if (scripted == QLatin1String("counts"))
        f->backend().replyOnce(kClientiPath, sync,
                               kit::ok(QJsonObject{{QStringLiteral("inserate"), 0}, {QStringLiteral("existau"), 12},
                                                   {QStringLiteral("erori"), QJsonArray()}}));
    else if (scripted == QLatin1String("errors"))
        f->backend().replyOnce(kClientiPath, sync,
                               kit::ok(QJsonObject{{QStringLiteral("inserate"), 1},
                                                   {QStringLiteral("erori"), QJsonArray{QStringLiteral("a"), QStringLiteral("b")}}}));
    else if (scripted == QLatin1String("refused"))
        f->backend().replyOnce(kClientiPath, sync, kit::refuse(QStringLiteral("Serverul este ocupat")));
    auto *button = page->findChild<QPushButton *>(QStringLiteral("clientiRefreshPf"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Refresh PF din ZENTRIX3"));
    button->click();
    // One synchronisation at a time.
    QVERIFY(!button->isEnabled());
    auto *result = shownDialog<FormDialog>(page.get(), QStringLiteral("clientiSyncResult"));
    QVERIFY(result);
    QCOMPARE(result->titleLabel()->text(), title);
    QCOMPARE(result->findChild<QLabel *>(QStringLiteral("clientiSyncMessage"))->text(), message);
    QTRY_VERIFY(button->isEnabled());
    QTRY_COMPARE(page->shown().size(), clients);
    QCOMPARE(f->backend().count(kClientiPath, sync), scripted == QLatin1String("none") ? 0 : 1);
    if (scripted.isEmpty())
        saveScreenshot(result, QStringLiteral("contracte_clienti_sync"));
    result->confirmButton()->click();
}

void TestClientiScreen::syncButtonIsTeal()
{
    auto f = clientiFixture();
    auto page = f->open<ClientiScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->shown().size(), 3);
    auto *button = page->findChild<QPushButton *>(QStringLiteral("clientiRefreshPf"));
    QVERIFY(button);
    // A teal deep enough for its white text to read.
    const QImage idle = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mostDrawn(idle).name(), QStringLiteral("#00796b"));
    QVERIFY2(drawnContrast(idle) >= 4.5, qPrintable(QString::number(drawnContrast(idle))));
    saveScreenshot(button, QStringLiteral("contracte_clienti_sync_button"));
    f->backend().replyOnce(kClientiPath, QStringLiteral("sync_cadre_pf"), FakeReply::hanging());
    button->click();
    QVERIFY(!button->isEnabled());
    // While a synchronisation runs the button looks as it cannot be pressed.
    QCOMPARE(mostDrawn(button->grab().toImage().convertToFormat(QImage::Format_RGB32)).name(),
             AppTheme::tileDisabled.name());
}

QTEST_MAIN(TestClientiScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_clienti_screen.moc"
