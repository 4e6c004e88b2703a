// The letter and handover-report forms against the demo back end: what a
// new and an edited record send, the pickers' rules, the checks under the
// fields and a refused save.

#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/adresa_form_screen.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "services/contracte/adrese_service.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"
#include "services/contracte/procese_verbale_service.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kAdreseScript = QStringLiteral("/contracte_admin/api/adrese.php");
const QString kPvScript = QStringLiteral("/contracte_admin/api/procese_verbale.php");

std::unique_ptr<ScreenFixture> recordFormFixture()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    return f;
}

QString recordJson(const QJsonValue &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isUndefined())
        return QStringLiteral("<absent>");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QList<QPair<QString, QString>> recordPairs(const QString &cell)
{
    QList<QPair<QString, QString>> out;
    for (const QString &part : cell.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        out << qMakePair(part.left(eq).trimmed(), part.mid(eq + 1));
    }
    return out;
}

// Types into the line field or text area named prefix + key.
void typeField(QWidget *page, const QString &name, const QString &text)
{
    if (auto *edit = page->findChild<QLineEdit *>(name)) {
        edit->setText(text);
        return;
    }
    auto *area = page->findChild<QPlainTextEdit *>(name);
    QVERIFY2(area, qPrintable(name));
    area->setPlainText(text);
}

QString fieldValue(QWidget *page, const QString &name)
{
    if (auto *edit = page->findChild<QLineEdit *>(name))
        return edit->text();
    if (auto *area = page->findChild<QPlainTextEdit *>(name))
        return area->toPlainText();
    return QStringLiteral("<no field>");
}

void pick(QWidget *page, const QString &picker, const QString &query, const QString &title)
{
    auto *field = page->findChild<TypeAheadField *>(picker);
    QVERIFY2(field, qPrintable(picker));
    field->edit()->setFocus();
    field->edit()->clear();
    if (query.isEmpty())
        QTest::keyClick(field->edit(), Qt::Key_Down);
    else
        typeText(field->edit(), query);
    QTRY_VERIFY(field->popup()->isVisible());
    const QStringList titles = field->suggestionTitles();
    for (int row = 0; row < titles.size(); ++row) {
        if (titles.at(row).contains(title)) {
            field->chooseRow(row);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no suggestion %1 in %2").arg(title, titles.join(QStringLiteral(" | ")))));
}

template <typename Page>
bool saveAndWait(Page *page)
{
    QSignalSpy saved(page, &Page::saved);
    page->saveButton()->click();
    return saved.wait(5000) || saved.count() == 1;
}

} // namespace

class TestAdresaPvFormScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void newLetterSends_data();
    void newLetterSends();
    void editedLetterKeepsItsData();
    void newReportSends_data();
    void newReportSends();
    void reportChecks_data();
    void reportChecks();
    void reportContractsFollowTheClient();
    void editedReportWithAnOddMonth();
    void failedListsKeepTheReportIds();
    void refusedSaveKeepsTheForm_data();
    void refusedSaveKeepsTheForm();
    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();
};

void TestAdresaPvFormScreen::newLetterSends_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no client, empty texts")
        << "adresa_numar_adresa=310/2026;adresa_subiect= Invitație " << ""
        << "client_id=null;categorie_id=null;destinatar=;observatii=;subiect=Invitație;numar_adresa=310/2026;"
           "status=draft;aplica_semnatura=0";
    QTest::newRow("client fills an empty recipient")
        << "adresa_numar_adresa=311;adresa_subiect=S" << "Buhuși" << "destinatar=Liceul Tehnologic Buhuși";
    QTest::newRow("a typed recipient stays")
        << "adresa_numar_adresa=312;adresa_subiect=S;adresa_destinatar=Primăria Bacău" << "Buhuși"
        << "destinatar=Primăria Bacău";
}

void TestAdresaPvFormScreen::newLetterSends()
{
    QFETCH(QString, typed);
    QFETCH(QString, client);
    QFETCH(QString, expected);
    auto f = recordFormFixture();
    auto page = f->open<AdresaFormScreen>(QSize(1280, 800));
    QCOMPARE(page->bar()->title(), QStringLiteral("Adresă nouă"));
    QCOMPARE(page->saveButton()->text(), QStringLiteral("Creează adresa"));
    for (const auto &[key, value] : recordPairs(typed))
        typeField(page.get(), key, value);
    if (!client.isEmpty()) {
        pick(page.get(), QStringLiteral("adresaClient"), client.left(4).toLower(), client);
        QVERIFY(f->backend().requestsFor(kAdreseScript, QStringLiteral("add")).isEmpty());
    }
    QVERIFY(saveAndWait(page.get()));
    QCOMPARE(SnackBar::current(page.get())->text(), QStringLiteral("Adresă creată"));
    QVERIFY(f->navigator.calls.contains(QStringLiteral("pop")));
    const QJsonObject body = f->backend().last(kAdreseScript, QStringLiteral("add")).json();
    QVERIFY(!body.contains(QStringLiteral("id")));
    QCOMPARE(body.value(QStringLiteral("data_adresa")).toString(), QDate::currentDate().toString(Qt::ISODate));
    for (const auto &[key, value] : recordPairs(expected))
        QCOMPARE(recordJson(body.value(key)), value);
    if (!client.isEmpty())
        QVERIFY(body.value(QStringLiteral("client_id")).toInt() > 0);
}

void TestAdresaPvFormScreen::editedLetterKeepsItsData()
{
    auto f = recordFormFixture();
    Adresa adresa = await(f->context().service<AdreseService>()->getAdrese()).at(1);
    adresa.aplicaSemnatura = true;
    auto page = f->open<AdresaFormScreen>(QSize(1280, 800), adresa);
    QCOMPARE(page->bar()->title(), QStringLiteral("Editează adresa"));
    QCOMPARE(fieldValue(page.get(), QStringLiteral("adresa_numar_adresa")), adresa.numarAdresa);
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("adresa_status"))->currentText(), QStringLiteral("Trimisă"));
    auto *client = page->findChild<TypeAheadField *>(QStringLiteral("adresaClient"));
    QVERIFY(client->hasChoice());
    // Clearing the client leaves the recipient as it was.
    typeField(page.get(), QStringLiteral("adresa_destinatar"), QStringLiteral("Conducerea liceului"));
    client->clearAction()->trigger();
    QVERIFY(!client->hasChoice());
    QCOMPARE(fieldValue(page.get(), QStringLiteral("adresa_destinatar")), QStringLiteral("Conducerea liceului"));
    QCOMPARE(accessibilityProblems(page.get()), QStringList());
    saveScreenshot(page.get(), QStringLiteral("adresa_form_edit"));
    QVERIFY(saveAndWait(page.get()));
    QCOMPARE(SnackBar::current(page.get())->text(), QStringLiteral("Adresă actualizată"));
    const QJsonObject body = f->backend().last(kAdreseScript, QStringLiteral("update")).json();
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), *adresa.id);
    QVERIFY(body.value(QStringLiteral("client_id")).isNull());
    QCOMPARE(body.value(QStringLiteral("aplica_semnatura")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("data_adresa")).toString(), adresa.dataAdresa);
    QCOMPARE(body.value(QStringLiteral("destinatar")).toString(), QStringLiteral("Conducerea liceului"));
}

void TestAdresaPvFormScreen::newReportSends_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << "pv_numar_pv=PV-20;pv_titlu=Predare" << 0
                              << "perioada_referinta_luna=null;perioada_referinta_an=null;valoare_totala=null;"
                                 "contract_id=null;categorie_id=null;moneda=RON;status=draft;observatii=;"
                                 "aplica_semnatura=0";
    QTest::newRow("comma value and year") << "pv_numar_pv=PV-21;pv_titlu=T;pv_valoare_totala=1250,50;"
                                             "pv_perioada_referinta_an=2025"
                                          << 3 << "valoare_totala=1250.5;perioada_referinta_an=2025;"
                                                  "perioada_referinta_luna=3";
    QTest::newRow("point value, emptied year") << "pv_numar_pv=PV-22;pv_titlu=T;pv_valoare_totala=1250.50;"
                                                  "pv_perioada_referinta_an="
                                               << 12 << "valoare_totala=1250.5;perioada_referinta_an=null;"
                                                        "perioada_referinta_luna=12";
}

void TestAdresaPvFormScreen::newReportSends()
{
    QFETCH(QString, typed);
    QFETCH(int, month);
    QFETCH(QString, expected);
    auto f = recordFormFixture();
    auto page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800));
    QCOMPARE(page->bar()->title(), QStringLiteral("Proces verbal nou"));
    QCOMPARE(page->saveButton()->text(), QStringLiteral("Creează PV"));
    for (const auto &[key, value] : recordPairs(typed))
        typeField(page.get(), key, value);
    page->findChild<QComboBox *>(QStringLiteral("pv_perioada_referinta_luna"))->setCurrentIndex(month);
    pick(page.get(), QStringLiteral("pvClient"), QStringLiteral("oneș"), QStringLiteral("Onești"));
    QVERIFY(saveAndWait(page.get()));
    QCOMPARE(SnackBar::current(page.get())->text(), QStringLiteral("PV creat"));
    const QJsonObject body = f->backend().last(kPvScript, QStringLiteral("add")).json();
    QVERIFY(!body.contains(QStringLiteral("id")));
    QVERIFY(body.value(QStringLiteral("client_id")).toInt() > 0);
    for (const auto &[key, value] : recordPairs(expected))
        QCOMPARE(recordJson(body.value(key)), value);
}

void TestAdresaPvFormScreen::reportChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("note");
    QTest::newRow("no client") << "pv_numar_pv=1;pv_titlu=T" << false << "pvClient" << "Selectați un client";
    QTest::newRow("no title") << "pv_numar_pv=1" << true << "pv_titlu" << "Obligatoriu";
    QTest::newRow("year with letters") << "pv_numar_pv=1;pv_titlu=T;pv_perioada_referinta_an=20a5" << true
                                       << "pv_perioada_referinta_an" << "Număr întreg nevalid (doar cifre)";
    QTest::newRow("unreadable value") << "pv_numar_pv=1;pv_titlu=T;pv_valoare_totala=1.2.3" << true
                                      << "pv_valoare_totala" << "Număr nevalid (ex. 1234,50)";
}

void TestAdresaPvFormScreen::reportChecks()
{
    QFETCH(QString, typed);
    QFETCH(bool, client);
    QFETCH(QString, field);
    QFETCH(QString, note);
    auto f = recordFormFixture();
    auto page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800));
    for (const auto &[key, value] : recordPairs(typed))
        typeField(page.get(), key, value);
    if (client)
        pick(page.get(), QStringLiteral("pvClient"), QStringLiteral("buhu"), QStringLiteral("Buhuși"));
    page->saveButton()->click();
    QWidget *marked = page->findChild<QWidget *>(field);
    QCOMPARE(page->noteOf(marked), note);
    // The keyboard goes to the field the check marked (the only one here).
    QWidget *focus = page->focusWidget();
    QVERIFY2(focus && (focus == marked || marked->isAncestorOf(focus)),
             qPrintable(focus ? focus->objectName() : QStringLiteral("none")));
    // The form's message lies over no heading, caption or control of the form.
    SnackBar *message = nullptr;
    for (SnackBar *bar : page->findChildren<SnackBar *>())
        if (bar->isVisible())
            message = bar;
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("Verificați câmpurile marcate."));
    const QRect messageRect(message->mapTo(page.get(), QPoint(0, 0)), message->size());
    for (QWidget *w : page->findChild<QWidget *>(QStringLiteral("formBody"))->findChildren<QWidget *>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
                                 || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
            continue;
        const QRect r(w->mapTo(page.get(), QPoint(0, 0)), w->size());
        QVERIFY2(!messageRect.intersects(r), qPrintable(w->objectName() + QLatin1Char(' ')
                                                        + (qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                                                     : QString())));
    }
    QVERIFY(f->settle());
    QVERIFY(f->backend().requestsFor(kPvScript, QStringLiteral("add")).isEmpty());
    QVERIFY(page->saveButton()->isEnabled());
}

void TestAdresaPvFormScreen::reportContractsFollowTheClient()
{
    auto f = recordFormFixture();
    auto page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800));
    auto *contract = page->findChild<TypeAheadField *>(QStringLiteral("pvContract"));
    contract->edit()->setFocus();
    QTest::keyClick(contract->edit(), Qt::Key_Down);
    QTRY_VERIFY(contract->popup()->isVisible());
    QCOMPARE(contract->suggestionTitles().size(), 5);
    contract->popup()->hide();
    pick(page.get(), QStringLiteral("pvClient"), QStringLiteral("buhu"), QStringLiteral("Buhuși"));
    contract->edit()->setFocus();
    QTest::keyClick(contract->edit(), Qt::Key_Down);
    QTRY_VERIFY(contract->popup()->isVisible());
    QCOMPARE(contract->suggestionTitles(), QStringList{QStringLiteral("ES-22/2025 — Mentenanță catalog electronic")});
    contract->chooseRow(0);
    QVERIFY(contract->hasChoice());
    QCOMPARE(accessibilityProblems(page.get()), QStringList());
    saveScreenshot(page.get(), QStringLiteral("pv_form_new"));
}

void TestAdresaPvFormScreen::editedReportWithAnOddMonth()
{
    auto f = recordFormFixture();
    ProcesVerbal pv = await(f->context().service<ProceseVerbaleService>()->getProceseVerbale()).first();
    pv.perioadaReferintaLuna = 13;
    pv.contractId = 999999;
    auto page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800), pv);
    QCOMPARE(page->bar()->title(), QStringLiteral("Editează proces verbal"));
    auto *luna = page->findChild<QComboBox *>(QStringLiteral("pv_perioada_referinta_luna"));
    QCOMPARE(luna->currentText(), QStringLiteral("13"));
    // A contract the loaded list does not hold opens empty.
    QVERIFY(!page->findChild<TypeAheadField *>(QStringLiteral("pvContract"))->hasChoice());
    QVERIFY(saveAndWait(page.get()));
    QCOMPARE(SnackBar::current(page.get())->text(), QStringLiteral("PV actualizat"));
    const QJsonObject body = f->backend().last(kPvScript, QStringLiteral("update")).json();
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), *pv.id);
    QCOMPARE(body.value(QStringLiteral("perioada_referinta_luna")).toInt(), 13);
    QVERIFY(body.value(QStringLiteral("contract_id")).isNull());
    QCOMPARE(body.value(QStringLiteral("client_id")).toInt(), pv.clientId);
    QCOMPARE(body.value(QStringLiteral("valoare_totala")).toDouble(), 2500.0);
}

void TestAdresaPvFormScreen::failedListsKeepTheReportIds()
{
    auto f = recordFormFixture();
    const ProcesVerbal pv = await(f->context().service<ProceseVerbaleService>()->getProceseVerbale()).first();
    QVERIFY(pv.contractId);
    f->backend().replyOnce(QStringLiteral("/contracte_admin/api/contracte.php"), QStringLiteral("list"),
                           kit::refuse(QStringLiteral("Indisponibil")));
    f->backend().replyOnce(QStringLiteral("/contracte_admin/api/clienti.php"), QStringLiteral("list"),
                           kit::refuse(QStringLiteral("Indisponibil")));
    auto page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800), pv);
    QCOMPARE(page->findChild<TypeAheadField *>(QStringLiteral("pvContract"))->edit()->text(),
             QStringLiteral("#%1").arg(*pv.contractId));
    QCOMPARE(page->findChild<TypeAheadField *>(QStringLiteral("pvClient"))->edit()->text(),
             QStringLiteral("#%1").arg(pv.clientId));
    QVERIFY(saveAndWait(page.get()));
    const QJsonObject body = f->backend().last(kPvScript, QStringLiteral("update")).json();
    QCOMPARE(body.value(QStringLiteral("contract_id")).toInt(), *pv.contractId);
    QCOMPARE(body.value(QStringLiteral("client_id")).toInt(), pv.clientId);
}

void TestAdresaPvFormScreen::refusedSaveKeepsTheForm_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << false << "Număr duplicat." << "Număr duplicat.";
    QTest::newRow("report") << true << "" << "Eroare";
}

void TestAdresaPvFormScreen::refusedSaveKeepsTheForm()
{
    QFETCH(bool, report);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    auto f = recordFormFixture();
    const QString script = report ? kPvScript : kAdreseScript;
    f->backend().replyOnce(script, QStringLiteral("add"), FakeReply::envelope(QJsonValue::Undefined, false, message));
    std::unique_ptr<RecordFormPage> page;
    QString numar;
    if (report) {
        page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800));
        numar = QStringLiteral("pv_numar_pv");
        typeField(page.get(), QStringLiteral("pv_titlu"), QStringLiteral("Titlu"));
        pick(page.get(), QStringLiteral("pvClient"), QStringLiteral("buhu"), QStringLiteral("Buhuși"));
    } else {
        page = f->open<AdresaFormScreen>(QSize(1280, 800));
        numar = QStringLiteral("adresa_numar_adresa");
        typeField(page.get(), QStringLiteral("adresa_subiect"), QStringLiteral("Subiect"));
    }
    typeField(page.get(), numar, QStringLiteral("7/2026"));
    page->saveButton()->click();
    QVERIFY(!page->saveButton()->isEnabled());
    QTRY_VERIFY(page->saveButton()->isEnabled());
    QCOMPARE(f->backend().requestsFor(script, QStringLiteral("add")).size(), 1);
    SnackBar *bar = SnackBar::current(page.get());
    QVERIFY(bar);
    QCOMPARE(bar->text(), shown);
    QCOMPARE(bar->color(), SnackBar::red);
    QVERIFY(!f->navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(fieldValue(page.get(), numar), QStringLiteral("7/2026"));
}

// Tab from a form's first stop of a row goes through the row left to right
// and on to the next line, as the form is read: what the tree names at
// each stop.
void TestAdresaPvFormScreen::tabFollowsTheReadingOrder_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("letter") << false << QStringLiteral("adresa_numar_adresa")
                            << QStringList{QStringLiteral("Nr. adresă"), QStringLiteral("Data adresă"),
                                           QStringLiteral("Status"), QStringLiteral("Subiect")};
    QTest::newRow("report") << true << QStringLiteral("pvCategorie")
                            << QStringList{QStringLiteral("Categorie (opțional)"), QStringLiteral("Data PV"),
                                           QStringLiteral("Luna referință"), QStringLiteral("Anul ref."),
                                           QStringLiteral("Valoare totală"), QStringLiteral("Moneda"),
                                           QStringLiteral("Status")};
}

void TestAdresaPvFormScreen::tabFollowsTheReadingOrder()
{
    QFETCH(bool, report);
    QFETCH(QString, start);
    QFETCH(QStringList, stops);
    auto f = recordFormFixture();
    std::unique_ptr<QWidget> page;
    if (report)
        page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800));
    else
        page = f->open<AdresaFormScreen>(QSize(1280, 800));
    QWidget *first = page->findChild<QLineEdit *>(start);
    if (auto *field = page->findChild<TypeAheadField *>(start))
        first = field->edit();
    QVERIFY2(first, qPrintable(start));
    QTRY_VERIFY(first->isVisible());
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QStringList reached;
    for (int i = 0; i < stops.size(); ++i) {
        if (i > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(node);
        const QString name = node->text(QAccessible::Name);
        // A date box reads its caption, then the date.
        reached << (name.startsWith(stops.at(i)) ? stops.at(i) : name);
    }
    QCOMPARE(reached, stops);
    QCOMPARE(accessibilityProblems(page.get()), QStringList());
}

QTEST_MAIN(TestAdresaPvFormScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_adresa_pv_form_screen.moc"
