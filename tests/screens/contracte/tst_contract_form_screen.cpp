// The contract form against the demo back end: what a new and an edited
// contract send, the labour-contract and assessment-visit details by
// category, the checks under the fields, and a refused save.

#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "form_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/demo_school.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/adresa_form_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

QList<Contract> demoContracts(ScreenFixture &f)
{
    return await(f.context().service<ContracteService>()->getContracte());
}

std::optional<Contract> contractNumbered(ScreenFixture &f, const QString &numar)
{
    for (const Contract &c : demoContracts(f))
        if (c.numarContract == numar)
            return c;
    return std::nullopt;
}

int writesOf(ScreenFixture &f, const QString &action)
{
    return f.backend().requestsFor(kContracteScript, action).size();
}

QJsonObject lastWrite(ScreenFixture &f, const QString &action)
{
    return f.backend().last(kContracteScript, action).json();
}

// A JSON value as a test table writes it: null, a number in its shortest
// form, or the text.
QString shownJson(const QJsonValue &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isUndefined())
        return QStringLiteral("<absent>");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

QLineEdit *lineOf(QWidget *page, const QString &key)
{
    return page->findChild<QLineEdit *>(QStringLiteral("contract_") + key);
}

void typeInto(QWidget *page, const QString &key, const QString &text)
{
    QLineEdit *edit = lineOf(page, key);
    QVERIFY2(edit, qPrintable(key));
    edit->clear();
    edit->setText(text);
}

// Types query into a picker and chooses the first suggestion whose first
// line holds title.
void choose(QWidget *page, const QString &picker, const QString &query, const QString &title)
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

QString noteOf(ContractFormScreen *page, const QString &name)
{
    QWidget *field = page->findChild<QWidget *>(name);
    return field ? page->noteOf(field) : QStringLiteral("<no field %1>").arg(name);
}

// What a screen reader hears beside the name of the field named name: the
// description of the node the keyboard reaches (a picker's text field).
QString spokenDescription(QWidget *page, const QString &name)
{
    QWidget *field = page->findChild<QWidget *>(name);
    if (auto *picker = qobject_cast<TypeAheadField *>(field))
        field = picker->edit();
    QAccessibleInterface *node = field ? QAccessible::queryAccessibleInterface(field) : nullptr;
    return node ? node->text(QAccessible::Description) : QStringLiteral("<no field %1>").arg(name);
}

// The box around the pixels drawn in pure white (the bar's ink, the busy
// mark of a filled button); empty when none is.
QRect whitePixels(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Pairs "key=value" of a table cell.
QList<QPair<QString, QString>> pairsOf(const QString &cell)
{
    QList<QPair<QString, QString>> out;
    for (const QString &part : cell.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        out << qMakePair(part.left(eq).trimmed(), part.mid(eq + 1));
    }
    return out;
}

// Picks date in the calendar the date box named name opens, as a user does.
void pickDate(QWidget *page, const QString &name, QDate date)
{
    auto *box = page->findChild<DateBox *>(name);
    QVERIFY2(box, qPrintable(name));
    box->click();
    QPointer<QDialog> picker = shownDialog<QDialog>(page, QStringLiteral("datePickerDialog"));
    QVERIFY(picker);
    picker->findChild<QCalendarWidget *>()->setSelectedDate(date);
    picker->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
    QTRY_VERIFY(!picker || !picker->isVisible());
    QCOMPARE(box->text(), date.toString(QStringLiteral("dd.MM.yyyy")));
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

class TestContractFormScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void newContractSends_data();
    void newContractSends();
    void checksStopTheSave_data();
    void checksStopTheSave();
    void sectionsFollowTheCategory_data();
    void sectionsFollowTheCategory();
    void wheelOverTheChoicesChangesNothing();
    void editKeepsWhatTheFormDoesNotEdit();
    void editWithListsThatFailedKeepsTheIds_data();
    void editWithListsThatFailedKeepsTheIds();
    void refusedSaveKeepsTheForm_data();
    void refusedSaveKeepsTheForm();
    void refusalShowsAboveTheForm_data();
    void refusalShowsAboveTheForm();
    void refusalCoversNothing_data();
    void refusalCoversNothing();
    void savingKeepsTheLabelAndTurnsACircle_data();
    void savingKeepsTheLabelAndTurnsACircle();
    void clientPickerSearchesAndFills();
    void typingOverTheClientDropsIt();
    void clientPickerFollowsTextWrittenThroughTheTree();
    void teacherListStaysInTheWindow_data();
    void teacherListStaysInTheWindow();
    void fieldFocusedThroughTheTreeComesIntoView();
    void datePickerHoldsTheDate();
    void yearTypedInThePickerIsKept_data();
    void yearTypedInThePickerIsKept();
    void datesAreSentAsPicked_data();
    void datesAreSentAsPicked();
    void sectionsAreReadable_data();
    void sectionsAreReadable();
};

void TestContractFormScreen::newContractSends_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << "numar_contract=ES-90/2026;titlu=Mentenanță"
                              << "numar_contract=ES-90/2026;titlu=Mentenanță;valoare_totala=null;data_sfarsit=null;"
                                 "tip_periodicitate=anual;regenerare_automata=0;moneda=RON;status=draft;observatii=null;"
                                 "aplica_semnatura=0;luna_regenerare=null;an_regenerare=null;categorie_id=null;"
                                 "ore_saptamana=null;cadru_rarazodat_id=null";
    QTest::newRow("decimal comma") << "numar_contract=1;titlu=T;valoare_totala=1234,50"
                                   << "valoare_totala=1234.5";
    QTest::newRow("decimal point and spaces") << "numar_contract=1;titlu=T;valoare_totala= 99.9 "
                                              << "valoare_totala=99.9";
    QTest::newRow("spaces pass and are trimmed") << "numar_contract=  X-9 ;titlu=   "
                                                 << "numar_contract=X-9;titlu=";
}

void TestContractFormScreen::newContractSends()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    QVERIFY(!page->isLoading());
    QCOMPARE(page->bar()->title(), QStringLiteral("Contract nou"));
    QVERIFY(!page->barSaveButton());
    QCOMPARE(page->saveButton()->text(), QStringLiteral("Creează contractul"));
    for (const auto &[key, value] : pairsOf(typed))
        typeInto(page.get(), key, value);
    choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("buhu"), QStringLiteral("Buhuși"));

    QSignalSpy saved(page.get(), &ContractFormScreen::saved);
    page->saveButton()->click();
    QVERIFY(!page->saveButton()->isEnabled());
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(f->navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(SnackBar::current(page.get())->text(), QStringLiteral("Contract creat"));
    const QJsonObject body = lastWrite(*f, QStringLiteral("add"));
    QVERIFY(!body.contains(QStringLiteral("id")));
    QCOMPARE(body.value(QStringLiteral("data_inregistrare")).toString(), today());
    QCOMPARE(body.value(QStringLiteral("data_inceput")).toString(), today());
    QVERIFY(body.value(QStringLiteral("client_id")).toInt() > 0);
    QVERIFY(!body.contains(QStringLiteral("client_denumire")));
    for (const auto &[key, value] : pairsOf(expected))
        QCOMPARE(shownJson(body.value(key)), value);
}

void TestContractFormScreen::checksStopTheSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pickClient");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("note");
    QTest::newRow("no number") << "titlu=T" << true << "contract_numar_contract" << "Obligatoriu";
    QTest::newRow("no title") << "numar_contract=1" << true << "contract_titlu" << "Obligatoriu";
    QTest::newRow("no client") << "numar_contract=1;titlu=T" << false << "contractClient" << "Selectați un client";
    QTest::newRow("letters as value") << "numar_contract=1;titlu=T;valoare_totala=o mie" << true
                                      << "contract_valoare_totala" << "Număr nevalid (ex. 1234,50)";
}

void TestContractFormScreen::checksStopTheSave()
{
    QFETCH(QString, typed);
    QFETCH(bool, pickClient);
    QFETCH(QString, field);
    QFETCH(QString, note);
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    for (const auto &[key, value] : pairsOf(typed))
        typeInto(page.get(), key, value);
    if (pickClient)
        choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("oneș"), QStringLiteral("Onești"));
    page->saveButton()->click();
    QCOMPARE(noteOf(page.get(), field), note);
    // The message is read with the field it belongs to.
    QVERIFY2(spokenDescription(page.get(), field).endsWith(QStringLiteral("Eroare: ") + note),
             qPrintable(spokenDescription(page.get(), field)));
    QVERIFY(f->settle());
    QCOMPARE(writesOf(*f, QStringLiteral("add")), 0);
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QVERIFY(page->saveButton()->isEnabled());
    QVERIFY(!f->navigator.calls.contains(QStringLiteral("pop")));
}

void TestContractFormScreen::sectionsFollowTheCategory_data()
{
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<bool>("cimShown");
    QTest::addColumn<bool>("visitShown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refusedField");
    const QString cimTyped = QStringLiteral("ore_saptamana=18;salariu_brut=5320,50;spor_rural=150,75;concediu_zile=21;"
                                            "nr_registru_general= RG-7 ;loc_munca_secundar=");
    QTest::newRow("labour contract") << QStringList{QStringLiteral("Individual de munca")} << true << false << cimTyped
                                     << false
                                     << "ore_saptamana=18;salariu_brut=5320.5;spor_rural=150.75;concediu_zile=21;"
                                        "nr_registru_general=RG-7;loc_munca_secundar=null;tip_durata=null;"
                                        "spor_suprasolicitare=null;cadru_rarazodat_id=null;tarif_orar=null"
                                     << "";
    QTest::newRow("leave with a decimal is refused")
        << QStringList{QStringLiteral("Individual de munca")} << true << false
        << "ore_saptamana=18;concediu_zile=21,5" << false << "" << "contract_concediu_zile";
    QTest::newRow("leave with a decimal point is refused")
        << QStringList{QStringLiteral("Individual de munca")} << true << false << "concediu_zile=30.0" << false << ""
        << "contract_concediu_zile";
    QTest::newRow("hours in letters are refused")
        << QStringList{QStringLiteral("Individual de munca")} << true << false << "ore_saptamana=opt" << false << ""
        << "contract_ore_saptamana";
    QTest::newRow("assessment visit") << QStringList{QStringLiteral("Civil furnizare servicii")} << false << true
                                      << "nr_ore_rarazodie=5;tarif_orar=150,5;sesiune_examen=august 2026"
                                      << true
                                      << "nr_ore_rarazodie=5;tarif_orar=150.5;sesiune_examen=august 2026;"
                                         "ore_saptamana=null;concediu_zile=null;tip_rarazodie=null"
                                      << "";
    QTest::newRow("visit without a teacher") << QStringList{QStringLiteral("Civil furnizare servicii")} << false << true
                                             << "nr_ore_rarazodie=4" << false
                                             << "cadru_rarazodat_id=null;nr_ore_rarazodie=4" << "";
    QTest::newRow("switched away sends nulls")
        << QStringList{QStringLiteral("Individual de munca"), QStringLiteral("Prestări servicii")} << false << false
        << cimTyped << false
        << "ore_saptamana=null;salariu_brut=null;spor_rural=null;concediu_zile=null;nr_registru_general=null;"
           "nr_ore_rarazodie=null"
        << "";
    QTest::newRow("cleared category sends nulls")
        << QStringList{QStringLiteral("Individual de munca"), QStringLiteral("<clear>")} << false << false << cimTyped
        << false << "categorie_id=null;ore_saptamana=null;concediu_zile=null;spor_rural=null" << "";
}

void TestContractFormScreen::sectionsFollowTheCategory()
{
    QFETCH(QStringList, categories);
    QFETCH(bool, cimShown);
    QFETCH(bool, visitShown);
    QFETCH(QString, typed);
    QFETCH(bool, teacher);
    QFETCH(QString, expected);
    QFETCH(QString, refusedField);
    auto f = contracteSignedIn(demo::kSchoolUser);
    // The teacher visited: the first natural person among the clients.
    const Client cadru = await(f->context().service<ContracteService>()->getClienti()).first();
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    typeInto(page.get(), QStringLiteral("numar_contract"), QStringLiteral("200/2026"));
    choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("papet"), QStringLiteral("Papetăria"));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Contract"));
    for (const QString &categorie : categories) {
        if (categorie == QLatin1String("<clear>")) {
            page->findChild<TypeAheadField *>(QStringLiteral("contractCategorie"))->clearAction()->trigger();
            continue;
        }
        choose(page.get(), QStringLiteral("contractCategorie"), categorie.left(6), categorie);
        if (categorie == categories.first()) {
            for (const auto &[key, value] : pairsOf(typed))
                typeInto(page.get(), key, value);
            if (teacher)
                choose(page.get(), QStringLiteral("contractCadru"), cadru.denumire.left(4).toLower(), cadru.denumire);
        }
    }
    QCOMPARE(page->cimShown(), cimShown);
    QCOMPARE(page->inspectieShown(), visitShown);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("sectiuneCim"))->isVisible(), cimShown);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("sectiuneInspectie"))->isVisible(), visitShown);
    saveScreenshot(page.get(), QStringLiteral("contract_form_") + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));

    QSignalSpy saved(page.get(), &ContractFormScreen::saved);
    page->saveButton()->click();
    if (!refusedField.isEmpty()) {
        const QString note = refusedField == QLatin1String("contract_concediu_zile")
                                 ? QStringLiteral("Număr întreg nevalid (doar cifre)")
                                 : QStringLiteral("Număr nevalid (ex. 1234,50)");
        QCOMPARE(noteOf(page.get(), refusedField), note);
        QCOMPARE(spokenDescription(page.get(), refusedField), QStringLiteral("Eroare: ") + note);
        QVERIFY(f->settle());
        QCOMPARE(writesOf(*f, QStringLiteral("add")), 0);
        // Corrected, the field drops the message as the save goes on.
        typeInto(page.get(), refusedField.mid(int(qstrlen("contract_"))), QStringLiteral("21"));
        page->saveButton()->click();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(spokenDescription(page.get(), refusedField), QString());
        return;
    }
    QTRY_COMPARE(saved.count(), 1);
    const QJsonObject body = lastWrite(*f, QStringLiteral("add"));
    for (const auto &[key, value] : pairsOf(expected))
        QCOMPARE(shownJson(body.value(key)), value);
    if (teacher)
        QCOMPARE(body.value(QStringLiteral("cadru_rarazodat_id")).toInt(), *cadru.id);
}

void TestContractFormScreen::wheelOverTheChoicesChangesNothing()
{
    // Scrolling the form over its drop-downs neither changes nor saves them.
    auto f = contracteSignedIn(demo::kSchoolUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 500));
    typeInto(page.get(), QStringLiteral("numar_contract"), QStringLiteral("201/2026"));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Contract"));
    choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("papet"), QStringLiteral("Papetăria"));
    choose(page.get(), QStringLiteral("contractCategorie"), QStringLiteral("Indivi"),
           QStringLiteral("Individual de munca"));
    QVERIFY(page->cimShown());
    QApplication::setActiveWindow(page.get());
    page->saveButton()->setFocus();
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("formScroll"));
    QVERIFY(scroll);
    for (const QString &name : {QStringLiteral("contract_tip_norma"), QStringLiteral("contract_tip_durata"),
                                QStringLiteral("contract_status"), QStringLiteral("contract_tip_periodicitate")}) {
        auto *combo = page->findChild<QComboBox *>(name);
        QVERIFY2(combo && combo->isVisible(), qPrintable(name));
        scroll->ensureWidgetVisible(combo);
        const QString shown = combo->currentText();
        const int before = scroll->verticalScrollBar()->value();
        const bool down = before < scroll->verticalScrollBar()->maximum();
        const QPointF middle(combo->width() / 2.0, combo->height() / 2.0);
        QWheelEvent wheel(middle, combo->mapToGlobal(middle), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentText(), shown);
        QVERIFY2(scroll->verticalScrollBar()->value() != before, qPrintable(name));
    }
    QSignalSpy saved(page.get(), &ContractFormScreen::saved);
    page->saveButton()->click();
    QTRY_COMPARE(saved.count(), 1);
    const QJsonObject body = lastWrite(*f, QStringLiteral("add"));
    QCOMPARE(shownJson(body.value(QStringLiteral("tip_norma"))), QStringLiteral("null"));
    QCOMPARE(shownJson(body.value(QStringLiteral("tip_durata"))), QStringLiteral("null"));
    QCOMPARE(shownJson(body.value(QStringLiteral("status"))), QStringLiteral("draft"));
    QCOMPARE(shownJson(body.value(QStringLiteral("tip_periodicitate"))), QStringLiteral("anual"));
}

void TestContractFormScreen::editKeepsWhatTheFormDoesNotEdit()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::optional<Contract> contract = contractNumbered(*f, QStringLiteral("ES-25/2025"));
    QVERIFY(contract);
    contract->aplicaSemnatura = true;
    auto page = f->open<ContractFormScreen>(QSize(1280, 800), contract);
    QCOMPARE(page->bar()->title(), QStringLiteral("Editează contract"));
    QVERIFY(page->barSaveButton());
    QCOMPARE(page->saveButton()->text(), QStringLiteral("Salvează modificările"));
    QCOMPARE(lineOf(page.get(), QStringLiteral("numar_contract"))->text(), QStringLiteral("ES-25/2025"));
    QCOMPARE(lineOf(page.get(), QStringLiteral("valoare_totala"))->text(), QStringLiteral("2800.0"));
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("contract_status"))->currentText(), QStringLiteral("Suspendat"));
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("contract_tip_periodicitate"))->currentText(),
             QStringLiteral("Lunar"));
    QVERIFY(page->findChild<TypeAheadField *>(QStringLiteral("contractClient"))->edit()->text().contains(
        QStringLiteral("Grădinița")));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Mentenanță extinsă"));

    QSignalSpy saved(page.get(), &ContractFormScreen::saved);
    page->barSaveButton()->click();
    QVERIFY(!page->barSaveButton()->isEnabled());
    QVERIFY(!page->saveButton()->isEnabled());
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(SnackBar::current(page.get())->text(), QStringLiteral("Contract actualizat"));
    const QJsonObject body = lastWrite(*f, QStringLiteral("update"));
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), *contract->id);
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("Mentenanță extinsă"));
    QCOMPARE(body.value(QStringLiteral("aplica_semnatura")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("luna_regenerare")).toInt(), 6);
    QCOMPARE(body.value(QStringLiteral("an_regenerare")).toInt(), 2026);
    QCOMPARE(body.value(QStringLiteral("regenerare_automata")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("client_id")).toInt(), contract->clientId);
    QCOMPARE(body.value(QStringLiteral("categorie_id")).toInt(), *contract->categorieId);
    QCOMPARE(body.value(QStringLiteral("data_inceput")).toString(), contract->dataInceput);
    QVERIFY(!body.contains(QStringLiteral("client_denumire")));
}

void TestContractFormScreen::editWithListsThatFailedKeepsTheIds_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("clients") << kClientiScript;
    QTest::newRow("categories") << kCategoriiScript;
}

void TestContractFormScreen::editWithListsThatFailedKeepsTheIds()
{
    QFETCH(QString, failing);
    auto f = contracteSignedIn(demo::kSchoolUser);
    std::optional<Contract> contract = contractNumbered(*f, QStringLiteral("113/2025"));
    QVERIFY(contract && contract->cadruRarazodatId && contract->categorieId);
    f->backend().replyOnce(failing, QStringLiteral("list"), kit::refuse(QStringLiteral("Serviciu indisponibil")));
    auto page = f->open<ContractFormScreen>(QSize(1280, 800), contract);
    const QString client = page->findChild<TypeAheadField *>(QStringLiteral("contractClient"))->edit()->text();
    const QString categorie = page->findChild<TypeAheadField *>(QStringLiteral("contractCategorie"))->edit()->text();
    if (failing == kClientiScript) {
        QCOMPARE(client, QStringLiteral("#%1").arg(contract->clientId));
        QCOMPARE(page->findChild<TypeAheadField *>(QStringLiteral("contractCadru"))->edit()->text(),
                 QStringLiteral("#%1").arg(*contract->cadruRarazodatId));
        QVERIFY(page->inspectieShown());
    } else {
        QCOMPARE(categorie, QStringLiteral("#%1").arg(*contract->categorieId));
        QVERIFY(!page->inspectieShown());
    }
    QSignalSpy saved(page.get(), &ContractFormScreen::saved);
    page->saveButton()->click();
    QTRY_COMPARE(saved.count(), 1);
    const QJsonObject body = lastWrite(*f, QStringLiteral("update"));
    QCOMPARE(body.value(QStringLiteral("client_id")).toInt(), contract->clientId);
    QCOMPARE(body.value(QStringLiteral("categorie_id")).toInt(), *contract->categorieId);
    QCOMPARE(body.value(QStringLiteral("cadru_rarazodat_id")).toInt(), *contract->cadruRarazodatId);
    QCOMPARE(body.value(QStringLiteral("nr_ore_rarazodie")).toInt(), 4);
    QCOMPARE(body.value(QStringLiteral("tarif_orar")).toDouble(), 150.0);
}

void TestContractFormScreen::refusedSaveKeepsTheForm_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("new, server text") << false << "Numărul există deja." << "Numărul există deja.";
    QTest::newRow("new, no text") << false << "" << "Eroare";
    QTest::newRow("edit, server text") << true << "Contract blocat." << "Contract blocat.";
}

void TestContractFormScreen::refusedSaveKeepsTheForm()
{
    QFETCH(bool, editing);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::optional<Contract> contract;
    if (editing)
        contract = contractNumbered(*f, QStringLiteral("ES-21/2025"));
    const QString action = editing ? QStringLiteral("update") : QStringLiteral("add");
    f->backend().replyOnce(kContracteScript, action, FakeReply::envelope(QJsonValue::Undefined, false, message));
    auto page = f->open<ContractFormScreen>(QSize(1280, 800), contract);
    typeInto(page.get(), QStringLiteral("numar_contract"), QStringLiteral("X-1"));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Titlu păstrat"));
    typeInto(page.get(), QStringLiteral("valoare_totala"), QStringLiteral("10,5"));
    if (!editing)
        choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("piru"), QStringLiteral("Piru"));
    page->saveButton()->click();
    QVERIFY(!page->saveButton()->isEnabled());
    QTRY_VERIFY(page->saveButton()->isEnabled());
    QCOMPARE(writesOf(*f, action), 1);
    SnackBar *bar = SnackBar::current(page.get());
    QVERIFY(bar);
    QCOMPARE(bar->text(), shown);
    QCOMPARE(bar->color(), SnackBar::red);
    QVERIFY(!f->navigator.calls.contains(QStringLiteral("pop")));
    QCOMPARE(lineOf(page.get(), QStringLiteral("titlu"))->text(), QStringLiteral("Titlu păstrat"));
    QCOMPARE(lineOf(page.get(), QStringLiteral("valoare_totala"))->text(), QStringLiteral("10,5"));
    QVERIFY(page->findChild<TypeAheadField *>(QStringLiteral("contractClient"))->hasChoice());
}

void TestContractFormScreen::refusalShowsAboveTheForm_data()
{
    QTest::addColumn<QString>("form"); // "contract", "letter", "report"
    QTest::addColumn<QString>("script");
    QTest::newRow("contract") << "contract" << kContracteScript;
    QTest::newRow("letter") << "letter" << QStringLiteral("/contracte_admin/api/adrese.php");
    QTest::newRow("report") << "report" << QStringLiteral("/contracte_admin/api/procese_verbale.php");
}

// A new contract, letter or report the server refuses, in a window of
// 1280 x 800: the refusal shows in the form's place for it above the form,
// whole and clear of every field, button, heading and caption, and the form
// keeps what was typed.
void TestContractFormScreen::refusalShowsAboveTheForm()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    auto f = contracteSignedIn(demo::kCompanyUser);
    f->backend().replyOnce(script, QStringLiteral("add"),
                           FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Numărul există deja.")));
    std::unique_ptr<RecordFormPage> page;
    QList<std::pair<QString, QString>> typed;
    QString client;
    std::pair<QString, QString> clientQuery{QStringLiteral("piru"), QStringLiteral("Piru")};
    if (form == QLatin1String("contract")) {
        page = f->open<ContractFormScreen>(QSize(1280, 800));
        typed = {{QStringLiteral("contract_numar_contract"), QStringLiteral("X-1")},
                 {QStringLiteral("contract_titlu"), QStringLiteral("Titlu păstrat")}};
        client = QStringLiteral("contractClient");
    } else if (form == QLatin1String("letter")) {
        page = f->open<AdresaFormScreen>(QSize(1280, 800));
        typed = {{QStringLiteral("adresa_numar_adresa"), QStringLiteral("7/2026")},
                 {QStringLiteral("adresa_subiect"), QStringLiteral("Subiect păstrat")}};
    } else {
        page = f->open<ProcesVerbalFormScreen>(QSize(1280, 800));
        typed = {{QStringLiteral("pv_numar_pv"), QStringLiteral("7/2026")},
                 {QStringLiteral("pv_titlu"), QStringLiteral("Titlu păstrat")}};
        client = QStringLiteral("pvClient");
        clientQuery = {QStringLiteral("buhu"), QStringLiteral("Buhuși")};
    }
    for (const auto &[name, text] : typed) {
        auto *edit = page->findChild<QLineEdit *>(name);
        QVERIFY2(edit, qPrintable(name));
        edit->setFocus();
        typeText(edit, text);
    }
    if (!client.isEmpty())
        choose(page.get(), client, clientQuery.first, clientQuery.second);
    page->saveButton()->click();
    QTRY_VERIFY(page->saveButton()->isEnabled());
    QCOMPARE(f->backend().requestsFor(script, QStringLiteral("add")).size(), 1);
    SnackBar *bar = SnackBar::current(page.get());
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->text(), QStringLiteral("Numărul există deja."));
    QCOMPARE(bar->color(), SnackBar::red);
    QApplication::processEvents();
    // Clear of every control and picture, whole inside the page ...
    QCOMPARE(messageProblems(page.get()), QStringList());
    // ... and of every heading and caption the form shows.
    const QRect message = shownPart(bar, page.get());
    int captions = 0;
    for (QLabel *label : page->findChild<QWidget *>(QStringLiteral("formBody"))->findChildren<QLabel *>()) {
        const QRect shown = shownPart(label, page.get());
        if (!label->isVisible() || label->text().isEmpty() || shown.isEmpty())
            continue;
        ++captions;
        QVERIFY2(!shown.intersects(message), qPrintable(label->text()));
    }
    QVERIFY(captions > 3);
    QVERIFY(!f->navigator.calls.contains(QStringLiteral("pop")));
    for (const auto &[name, text] : typed)
        QCOMPARE(page->findChild<QLineEdit *>(name)->text(), text);
    saveScreenshot(page.get(), QStringLiteral("refuzat_1280x800_") + form);
}

void TestContractFormScreen::refusalCoversNothing_data()
{
    QTest::addColumn<QString>("scrolled"); // "top", "note" (the labour section's note at the foot), "end"
    QTest::newRow("form at its top") << "top";
    QTest::newRow("labour note at the foot") << "note";
    QTest::newRow("form at its end") << "end";
}

// The server's refusal of a save stays until the next attempt: it shows in
// its place above the form, never over the labour section's note or any
// caption or control, whatever part of the form is scrolled to.
void TestContractFormScreen::refusalCoversNothing()
{
    QFETCH(QString, scrolled);
    auto f = contracteSignedIn(demo::kSchoolUser);
    f->backend().replyOnce(kContracteScript, QStringLiteral("add"),
                           FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Numărul există deja.")));
    auto page = f->open<ContractFormScreen>(QSize(1280, 700));
    typeInto(page.get(), QStringLiteral("numar_contract"), QStringLiteral("202/2026"));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Contract"));
    choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("papet"), QStringLiteral("Papetăria"));
    choose(page.get(), QStringLiteral("contractCategorie"), QStringLiteral("Indivi"),
           QStringLiteral("Individual de munca"));
    QVERIFY(page->cimShown());
    QLabel *note = nullptr;
    for (QLabel *label : page->findChild<QWidget *>(QStringLiteral("sectiuneCim"))->findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("Câmpuri specifice CIM")))
            note = label;
    QVERIFY(note && note->isVisible());
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("formScroll"));
    QScrollBar *bar = scroll->verticalScrollBar();
    // The form has grown by the section.
    QTRY_VERIFY(scroll->widget()->height() >= note->mapTo(scroll->widget(), QPoint(0, note->height())).y());
    QTRY_VERIFY(bar->maximum() >= scroll->widget()->height() - scroll->viewport()->height());
    if (scrolled == QLatin1String("top")) {
        bar->setValue(0);
    } else if (scrolled == QLatin1String("end")) {
        bar->setValue(bar->maximum());
    } else {
        // The note's last line 8 pixels above the form's foot.
        const int noteBottom = note->mapTo(scroll->widget(), QPoint(0, note->height())).y();
        bar->setValue(noteBottom - scroll->viewport()->height() + 8);
    }
    const auto noteShown = [&] {
        const QRect noteRect(note->mapTo(scroll->viewport(), QPoint(0, 0)), note->size());
        return scroll->viewport()->rect().contains(noteRect);
    };
    if (scrolled == QLatin1String("note"))
        QVERIFY(noteShown());
    page->saveButton()->click();
    QTRY_VERIFY(page->saveButton()->isEnabled());
    QCOMPARE(writesOf(*f, QStringLiteral("add")), 1);
    SnackBar *message = SnackBar::current(page.get());
    QVERIFY(message && message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("Numărul există deja."));
    QCOMPARE(message->color(), SnackBar::red);
    QApplication::processEvents();
    const QRect messageRect = shownPart(message, page.get());
    QCOMPARE(messageRect.size(), message->size());
    int seen = 0;
    for (QWidget *w : page->findChild<QWidget *>(QStringLiteral("formBody"))->findChildren<QWidget *>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
                                 || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
            continue;
        // What of it shows: a part scrolled out of the form shows nothing.
        const QRect r = shownPart(w, page.get());
        if (r.isEmpty())
            continue;
        ++seen;
        QVERIFY2(!messageRect.intersects(r), qPrintable(w->objectName() + QLatin1Char(' ')
                                                        + (qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                                                     : QString())));
    }
    QVERIFY(seen > 5);
    saveScreenshot(page.get(), QStringLiteral("contract_form_refuzat_") + scrolled);
    // The next attempt takes it away.
    f->backend().replyOnce(kContracteScript, QStringLiteral("add"), FakeReply::hanging());
    page->saveButton()->click();
    QTRY_COMPARE(writesOf(*f, QStringLiteral("add")), 2);
    QVERIFY(!SnackBar::current(page.get()));
}

void TestContractFormScreen::savingKeepsTheLabelAndTurnsACircle_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("label");
    QTest::newRow("new") << false << "Creează contractul";
    QTest::newRow("edit") << true << "Salvează modificările";
}

void TestContractFormScreen::savingKeepsTheLabelAndTurnsACircle()
{
    QFETCH(bool, editing);
    QFETCH(QString, label);
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::optional<Contract> contract;
    if (editing)
        contract = contractNumbered(*f, QStringLiteral("ES-21/2025"));
    const QString action = editing ? QStringLiteral("update") : QStringLiteral("add");
    f->backend().replyOnce(kContracteScript, action, FakeReply::hanging());
    auto page = f->open<ContractFormScreen>(QSize(1280, 800), contract);
    typeInto(page.get(), QStringLiteral("numar_contract"), QStringLiteral("X-2"));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Titlu"));
    if (!editing)
        choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("piru"), QStringLiteral("Piru"));
    QToolButton *barSave = page->barSaveButton();
    QImage barBefore;
    if (barSave) {
        QVERIFY(barSave->isEnabled());
        barBefore = barSave->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!whitePixels(barBefore).isEmpty());
    }
    QPushButton *save = page->saveButton();
    save->click();
    QTRY_COMPARE(writesOf(*f, action), 1);
    QVERIFY(!save->isEnabled());
    // The label stays, on screen and in the tree.
    QCOMPARE(save->text(), label);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(save);
    QCOMPARE(node->text(QAccessible::Name), label);
    QVERIFY(node->state().disabled);
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Se salvează..."));
    // The icon is a white ring of about 20 pixels, open in its middle, and
    // it turns.
    const QImage drawn = save->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect ring = whitePixels(drawn);
    QVERIFY2(ring.width() >= 14 && ring.width() <= 20 && ring.height() >= 14 && ring.height() <= 20,
             qPrintable(QStringLiteral("white drawn in %1x%2").arg(ring.width()).arg(ring.height())));
    QCOMPARE(whitePixels(drawn.copy(QRect(ring.center() - QPoint(3, 3), QSize(7, 7)))), QRect());
    saveScreenshot(save, QStringLiteral("contract_form_saving_") + QString::fromLatin1(QTest::currentDataTag()));
    QTRY_VERIFY(save->grab().toImage().convertToFormat(QImage::Format_RGB32) != drawn);
    // The bar's "Salvează" fades while it cannot be pressed.
    if (barSave) {
        QVERIFY(!barSave->isEnabled());
        QCOMPARE(whitePixels(barSave->grab().toImage().convertToFormat(QImage::Format_RGB32)), QRect());
    }
}

void TestContractFormScreen::clientPickerSearchesAndFills()
{
    auto f = contracteSignedIn(demo::kSchoolUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    auto *field = page->findChild<TypeAheadField *>(QStringLiteral("contractClient"));
    // By locality (every demo client of the school lives in Bacău), not by CNP.
    field->edit()->setFocus();
    typeText(field->edit(), QStringLiteral("bacă"));
    QTRY_VERIFY(field->popup()->isVisible());
    QCOMPARE(field->suggestionTitles().size(), 3);
    const Client teacher = await(f->context().service<ContracteService>()->getClienti()).first();
    field->edit()->clear();
    typeText(field->edit(), teacher.cnp->left(6));
    QCOMPARE(field->suggestionTitles().size(), 0);
    // The keyboard: Down opens every client, Down and Enter choose the first.
    field->edit()->clear();
    QTest::keyClick(field->edit(), Qt::Key_Down);
    QTRY_VERIFY(field->popup()->isVisible());
    QCOMPARE(field->suggestionTitles().size(), 3);
    QCOMPARE(field->popup()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), teacher.denumire);
    QCOMPARE(field->popup()->model()->index(2, 0).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("RO1234567 • Bacău • Bacău"));
    QCOMPARE(accessibilityProblems(field->popup()), QStringList());
    saveScreenshot(field->popup(), QStringLiteral("contract_form_client_suggestions"));
    QTest::keyClick(field->popup(), Qt::Key_Down);
    QTest::keyClick(field->popup(), Qt::Key_Return);
    QTRY_VERIFY(field->hasChoice());
    QCOMPARE(field->edit()->text(), teacher.denumire);
    // A natural person fills the empty title, hours and salary.
    QCOMPARE(lineOf(page.get(), QStringLiteral("titlu"))->text(), QStringLiteral("Profesor – ") + teacher.denumire);
    QCOMPARE(lineOf(page.get(), QStringLiteral("ore_saptamana"))->text(), QStringLiteral("18.0"));
    QCOMPARE(lineOf(page.get(), QStringLiteral("salariu_brut"))->text(), QStringLiteral("5320.5"));
    // A title already typed stays.
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Al meu"));
    choose(page.get(), QStringLiteral("contractClient"), QStringLiteral(""), teacher.denumire);
    QCOMPARE(lineOf(page.get(), QStringLiteral("titlu"))->text(), QStringLiteral("Al meu"));
    saveScreenshot(page.get(), QStringLiteral("contract_form_new"));
}

// Text written into the client picker through the tree's editable text
// shows the matching clients, as typing does; a client chosen through the
// tree fills the field and the list stays shut.
void TestContractFormScreen::clientPickerFollowsTextWrittenThroughTheTree()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    auto *field = page->findChild<TypeAheadField *>(QStringLiteral("contractClient"));
    field->edit()->setFocus();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field->edit());
    QVERIFY(node && node->editableTextInterface() && node->textInterface());
    node->editableTextInterface()->replaceText(0, node->textInterface()->characterCount(), QStringLiteral("BUHU"));
    QCOMPARE(field->edit()->text(), QStringLiteral("BUHU"));
    QTRY_VERIFY(field->popup()->isVisible());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(field->popup());
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Sugestii"));
    QCOMPARE(list->childCount(), 1);
    QVERIFY(list->child(0)->text(QAccessible::Name).contains(QStringLiteral("Buhuși")));
    // Cut to its first letter, more clients hold it.
    node->editableTextInterface()->deleteText(1, node->textInterface()->characterCount());
    QCOMPARE(field->edit()->text(), QStringLiteral("B"));
    QTRY_VERIFY(list->childCount() > 1);
    node->editableTextInterface()->insertText(1, QStringLiteral("uhu"));
    QTRY_COMPARE(list->childCount(), 1);
    QAccessibleInterface *row = list->child(0);
    QVERIFY(row && row->actionInterface());
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(field->hasChoice());
    QVERIFY(field->edit()->text().contains(QStringLiteral("Buhuși")));
    QCoreApplication::processEvents();
    QVERIFY(!field->popup()->isVisible());
}

void TestContractFormScreen::typingOverTheClientDropsIt()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    typeInto(page.get(), QStringLiteral("numar_contract"), QStringLiteral("1"));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("T"));
    choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("buhu"), QStringLiteral("Buhuși"));
    auto *field = page->findChild<TypeAheadField *>(QStringLiteral("contractClient"));
    QVERIFY(field->hasChoice());
    field->edit()->setFocus();
    field->edit()->end(false);
    typeText(field->edit(), QStringLiteral("x"));
    QVERIFY(!field->hasChoice());
    page->saveButton()->click();
    QCOMPARE(noteOf(page.get(), QStringLiteral("contractClient")), QStringLiteral("Selectați un client"));
    QVERIFY(f->settle());
    QCOMPARE(writesOf(*f, QStringLiteral("add")), 0);
}

void TestContractFormScreen::teacherListStaysInTheWindow_data()
{
    QTest::addColumn<bool>("shortWindow");
    QTest::addColumn<bool>("fieldLow");
    // What opens the list: Down on the empty field (every teacher), or text typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("above");
    QTest::newRow("field at the bottom of a window as tall as the screen") << false << true << "" << true;
    QTest::newRow("field at the bottom of a window with screen under it") << true << true << "" << true;
    QTest::newRow("short list under a field with room under it") << false << false << "Profesor 1" << false;
}

// The teacher picker's list opens inside the window: under the field when
// its rows fit there, above it when the field stands near the window's
// bottom (the screen may have room further down: the window has not).
// Opened again on a chosen teacher, it shows that teacher's row, the
// current one, scrolled into view.
void TestContractFormScreen::teacherListStaysInTheWindow()
{
    QFETCH(bool, shortWindow);
    QFETCH(bool, fieldLow);
    QFETCH(QString, typed);
    QFETCH(bool, above);
    auto f = contracteSignedIn(demo::kSchoolUser);
    // More teachers than the list shows at once.
    DemoContracte &contracte = f->school->contracte;
    DemoContracteUnit *unit = contracte.unitFor(demo::kSchoolUser);
    QVERIFY(unit);
    for (int i = 1; i <= 14; ++i)
        unit->clienti << QJsonObject{{QStringLiteral("id"), contracte.newId()},
                                     {QStringLiteral("tip_persoana"), QStringLiteral("PF")},
                                     {QStringLiteral("denumire"), QStringLiteral("Profesor %1").arg(i, 2, 10, QLatin1Char('0'))},
                                     {QStringLiteral("cnp"), QStringLiteral("17501010400%1").arg(i, 2, 10, QLatin1Char('0'))},
                                     {QStringLiteral("functie"), QStringLiteral("Profesor")}};
    // The window within the screen, frame and all.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.height() >= 560);
    const QSize size(std::min(1280, screen.width() - 8),
                     shortWindow ? screen.height() - 280 : std::min(800, screen.height() - 8));
    auto page = f->open<ContractFormScreen>(size);
    page->move(screen.topLeft());
    QTRY_COMPARE(page->frameGeometry().topLeft(), screen.topLeft());
    choose(page.get(), QStringLiteral("contractCategorie"), QStringLiteral("civil"), QStringLiteral("Civil furnizare servicii"));
    auto *field = page->findChild<TypeAheadField *>(QStringLiteral("contractCadru"));
    QTRY_VERIFY(field->isVisible());
    QScrollArea *scroll = nullptr;
    for (QWidget *w = field->parentWidget(); w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea *>(w);
    QVERIFY(scroll);
    const QRect window = page->geometry();
    const auto fieldRect = [field] { return QRect(field->edit()->mapToGlobal(QPoint(0, 0)), field->edit()->size()); };
    // Scrolled once the page has laid out the section just shown: the
    // field in the window's lowest fifth, or as high as the page goes.
    const auto scrolled = [&] {
        if (fieldLow) {
            scroll->ensureWidgetVisible(field->edit(), 0, 8);
            return fieldRect().bottom() >= window.top() + window.height() * 4 / 5
                && fieldRect().bottom() <= window.bottom();
        }
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        return fieldRect().top() >= window.top() && fieldRect().bottom() < window.top() + window.height() * 3 / 4;
    };
    QTRY_VERIFY2(scrolled(), qPrintable(QStringLiteral("field at %1, window %2 to %3")
                                            .arg(fieldRect().top()).arg(window.top()).arg(window.bottom())));
    const QRect bounds = window & screen;
    QAbstractItemView *popup = field->popup();
    // Inside the window and the screen, never over the field; on the side
    // the row expects when side is set.
    const auto placedWell = [&](const QString &when, bool side) {
        const QRect list = popup->geometry();
        const QRect at = fieldRect();
        QVERIFY2(bounds.contains(list), qPrintable(QStringLiteral("%1: list %2,%3 %4x%5 outside %6,%7 %8x%9")
                                                       .arg(when).arg(list.x()).arg(list.y()).arg(list.width())
                                                       .arg(list.height()).arg(bounds.x()).arg(bounds.y())
                                                       .arg(bounds.width()).arg(bounds.height())));
        QVERIFY2(!list.intersects(at), qPrintable(when + QStringLiteral(": over the field")));
        if (side && above)
            QVERIFY2(list.bottom() < at.top(), qPrintable(when + QStringLiteral(": not above the field")));
        if (side && !above)
            QVERIFY2(list.top() > at.bottom(), qPrintable(when + QStringLiteral(": not under the field")));
        // Several rows show, never more than the list's height allows.
        QVERIFY2(list.height() >= 3 * popup->sizeHintForRow(0), qPrintable(QString::number(list.height())));
        QVERIFY(list.height() <= 250);
    };

    field->edit()->setFocus();
    if (typed.isEmpty())
        QTest::keyClick(field->edit(), Qt::Key_Down);
    else
        typeText(field->edit(), typed);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(field->suggestionTitles().size() >= (typed.isEmpty() ? 15 : 5));
    placedWell(QStringLiteral("opened"), true);
    saveScreenshot(page.get(), QStringLiteral("contract_form_teacher_list_")
                                   + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    if (typed.isEmpty()) {
        // Typing keeps it in place.
        typeText(field->edit(), QStringLiteral("prof"));
        QTRY_VERIFY(popup->isVisible());
        placedWell(QStringLiteral("typed"), true);
    }

    // A teacher far down the list chosen, the list opened again on every
    // teacher: that teacher's row is the current one and shows.
    // No sideways scroll bar: the rows are as wide as the list.
    QVERIFY(!popup->horizontalScrollBar()->isVisible());
    QVERIFY(popup->visualRect(popup->model()->index(0, 0)).width() <= popup->viewport()->width());
    const int last = int(field->suggestionTitles().indexOf(QStringLiteral("Profesor 14")));
    QVERIFY(last >= 0);
    // Chosen through the tree, as a screen reader chooses.
    QAccessibleInterface *listNode = QAccessible::queryAccessibleInterface(popup);
    const auto rowNode = [&listNode, popup](const QString &name) -> QAccessibleInterface * {
        // The rows as a screen reader has them: Qt tells the tree of a list
        // refilled only while assistive technology listens, which it does
        // not on the test platform.
        QAccessibleTableModelChangeEvent refilled(popup, QAccessibleTableModelChangeEvent::ModelReset);
        listNode->tableInterface()->modelChange(&refilled);
        for (int i = 0; i < listNode->childCount(); ++i)
            if (QAccessibleInterface *child = listNode->child(i); child && child->text(QAccessible::Name) == name)
                return child;
        return nullptr;
    };
    QAccessibleInterface *chosenRow = rowNode(QStringLiteral("Profesor 14"));
    QVERIFY(chosenRow && chosenRow->actionInterface());
    QCOMPARE(chosenRow->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Alege"));
    chosenRow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(field->hasChoice());
    QTest::keyClick(field->edit(), Qt::Key_Down);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(field->suggestionTitles().size() >= 15);
    placedWell(QStringLiteral("opened on the choice"), false);
    QCOMPARE(popup->currentIndex().data(Qt::AccessibleTextRole).toString(), QStringLiteral("Profesor 14"));
    // The list's own row, current and in view as the tree reports it:
    // selected (the keyboard, and so the focus, stays in the field).
    QCOMPARE(popup->currentIndex().model(), popup->model());
    listNode = QAccessible::queryAccessibleInterface(popup);
    const auto rowShown = [&] {
        QAccessibleInterface *row = rowNode(QStringLiteral("Profesor 14"));
        const QRect rect = popup->visualRect(popup->currentIndex());
        return row && row->state().selected && !row->state().focused && listNode->rect().contains(row->rect())
            && rect.isValid()
            && rect.top() >= 0 && rect.bottom() < popup->viewport()->height();
    };
    QTRY_VERIFY2(rowShown(), qPrintable(QStringLiteral("row at %1, list %2 high")
                                            .arg(popup->visualRect(popup->currentIndex()).top())
                                            .arg(popup->viewport()->height())));
    // Enter keeps the same teacher.
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(field->hasChoice());
    QVERIFY(field->edit()->text().startsWith(QStringLiteral("Profesor 14 (CNP ")));
}

// The tree's focus action on a field below the visible part of the form
// scrolls the form to it, as Tab does.
void TestContractFormScreen::fieldFocusedThroughTheTreeComesIntoView()
{
    auto f = contracteSignedIn(demo::kSchoolUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    choose(page.get(), QStringLiteral("contractCategorie"), QStringLiteral("civil"), QStringLiteral("Civil furnizare servicii"));
    auto *field = page->findChild<TypeAheadField *>(QStringLiteral("contractCadru"));
    QTRY_VERIFY(field->isVisible());
    QScrollArea *scroll = nullptr;
    for (QWidget *w = field->parentWidget(); w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea *>(w);
    QVERIFY(scroll);
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    const auto inView = [&] {
        const QRect shown(field->edit()->mapTo(scroll->viewport(), QPoint(0, 0)), field->edit()->size());
        return scroll->viewport()->rect().contains(shown);
    };
    // The field out of view, the keyboard elsewhere.
    page->findChild<TypeAheadField *>(QStringLiteral("contractCategorie"))->edit()->setFocus();
    QTRY_VERIFY(!field->popup()->isVisible());
    scroll->verticalScrollBar()->setValue(field->edit()->mapTo(scroll->widget(), QPoint(0, 0)).y() > 400
                                              ? 0
                                              : scroll->verticalScrollBar()->maximum());
    QTRY_VERIFY(!inView());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field->edit());
    QVERIFY(node && node->actionInterface());
    QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    node->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_COMPARE(page->focusWidget(), field->edit());
    QTRY_VERIFY2(inView(), qPrintable(QString::number(field->edit()->mapTo(scroll->viewport(), QPoint(0, 0)).y())));
}

void TestContractFormScreen::datePickerHoldsTheDate()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::optional<Contract> contract = contractNumbered(*f, QStringLiteral("ES-21/2025"));
    QVERIFY(contract);
    contract->dataInceput = QStringLiteral("2018-03-04");
    contract->dataSfarsit.reset();
    auto page = f->open<ContractFormScreen>(QSize(1280, 800), contract);
    auto *start = page->findChild<DateBox *>(QStringLiteral("contract_data_inceput"));
    QCOMPARE(start->text(), QStringLiteral("04.03.2018"));
    QCOMPARE(start->pickerRange().first, QDate(2018, 3, 4));
    start->click();
    auto *picker = shownDialog<QDialog>(page.get(), QStringLiteral("datePickerDialog"));
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>();
    QCOMPARE(calendar->selectedDate(), QDate(2018, 3, 4));
    saveScreenshot(picker, QStringLiteral("contract_form_date_picker"));
    QCOMPARE(accessibilityProblems(picker), QStringList());
    calendar->setSelectedDate(QDate(2025, 6, 2));
    picker->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
    QTRY_COMPARE(start->text(), QStringLiteral("02.06.2025"));
    // No end date: the calendar starts a year after the start; cancelling keeps none.
    auto *end = page->findChild<DateBox *>(QStringLiteral("contract_data_sfarsit"));
    QCOMPARE(end->text(), QStringLiteral("— nespecificată —"));
    // The tree reads what the boxes show.
    QCOMPARE(QAccessible::queryAccessibleInterface(end)->text(QAccessible::Description),
             QStringLiteral("— nespecificată —"));
    auto *registru = page->findChild<DateBox *>(QStringLiteral("contract_data_inregistrare_registru"));
    QVERIFY(registru);
    registru->setDate(std::nullopt);
    QCOMPARE(registru->text(), QStringLiteral("— nespecificată —"));
    QCOMPARE(QAccessible::queryAccessibleInterface(registru)->text(QAccessible::Description),
             QStringLiteral("— nespecificată —"));
    end->click();
    QPointer<QDialog> second = shownDialog<QDialog>(page.get(), QStringLiteral("datePickerDialog"));
    QVERIFY(second);
    QCOMPARE(second->findChild<QCalendarWidget *>()->selectedDate(), QDate(2025, 6, 2).addDays(365));
    second->findChild<QPushButton *>(QStringLiteral("datePickerCancel"))->click();
    QTRY_VERIFY(!second || !second->isVisible());
    QVERIFY(!end->date());
    QSignalSpy saved(page.get(), &ContractFormScreen::saved);
    page->saveButton()->click();
    QTRY_COMPARE(saved.count(), 1);
    const QJsonObject body = lastWrite(*f, QStringLiteral("update"));
    QCOMPARE(body.value(QStringLiteral("data_inceput")).toString(), QStringLiteral("2025-06-02"));
    QVERIFY(body.value(QStringLiteral("data_sfarsit")).isNull());
}

void TestContractFormScreen::yearTypedInThePickerIsKept_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("shown");
    // After Return in "Anul": "Alege", Return once more (on the days),
    // or a day of the new year chosen through the tree, then "Alege".
    QTest::newRow("Alege") << "Alege" << "04.03.2023";
    QTest::newRow("Return on the days") << "Return" << "04.03.2023";
    QTest::newRow("a day, then Alege") << "day" << "17.03.2023";
}

// A year typed in the picker's "Anul" and confirmed with Return moves the
// calendar to that year and leaves the picker open; the date the form
// ends with carries the year typed.
void TestContractFormScreen::yearTypedInThePickerIsKept()
{
    QFETCH(QString, then);
    QFETCH(QString, shown);
    auto f = contracteSignedIn(demo::kCompanyUser);
    std::optional<Contract> contract = contractNumbered(*f, QStringLiteral("ES-21/2025"));
    QVERIFY(contract);
    contract->dataInceput = QStringLiteral("2018-03-04");
    auto page = f->open<ContractFormScreen>(QSize(1280, 800), contract);
    page->activateWindow();
    auto *start = page->findChild<DateBox *>(QStringLiteral("contract_data_inceput"));
    start->click();
    QPointer<QDialog> picker = shownDialog<QDialog>(page.get(), QStringLiteral("datePickerDialog"));
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>();
    auto *yearButton = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    QVERIFY(yearButton);
    QTest::mouseClick(yearButton, Qt::LeftButton);
    auto *year = calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
    QVERIFY(year);
    QTRY_VERIFY(year->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(year)->text(QAccessible::Name), QStringLiteral("Anul"));
    QTRY_VERIFY(year->hasFocus());
    QTest::keyClicks(year, QStringLiteral("2023"));
    QTest::keyClick(year, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Still open, on March 2023, the year read on its button again.
    QVERIFY2(picker && picker->isVisible(), "Return in the year closed the picker");
    QTRY_VERIFY(!year->isVisible());
    QCOMPARE(calendar->yearShown(), 2023);
    QCOMPARE(yearButton->text(), QStringLiteral("2023"));
    QCOMPARE(start->text(), QStringLiteral("04.03.2018"));
    if (then == QLatin1String("day")) {
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(
            calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")));
        QAccessibleInterface *day = nullptr;
        for (int i = 0; i < grid->childCount() && !day; ++i)
            if (grid->child(i)->text(QAccessible::Name) == QLatin1String("vineri, 17 martie 2023"))
                day = grid->child(i);
        QVERIFY(day);
        day->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    if (then == QLatin1String("Return")) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && calendar->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Return);
    } else {
        picker->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
    }
    QTRY_VERIFY(!picker || !picker->isVisible());
    QCOMPARE(start->text(), shown);
    QVERIFY2(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Description).contains(QStringLiteral("2023")),
             qPrintable(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Description)));
}

void TestContractFormScreen::sectionsAreReadable_data()
{
    QTest::addColumn<QString>("numar");
    QTest::addColumn<QString>("section");
    QTest::newRow("labour contract") << "112/2025" << "sectiuneCim";
    QTest::newRow("assessment visit") << "113/2025" << "sectiuneInspectie";
}

void TestContractFormScreen::sectionsAreReadable()
{
    QFETCH(QString, numar);
    QFETCH(QString, section);
    auto f = contracteSignedIn(demo::kSchoolUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800), contractNumbered(*f, numar));
    QVERIFY(page->findChild<QWidget *>(section)->isVisible());
    QCOMPARE(accessibilityProblems(page.get()), QStringList());
    if (section == QLatin1String("sectiuneCim")) {
        QCOMPARE(lineOf(page.get(), QStringLiteral("ore_saptamana"))->text(), QStringLiteral("18.0"));
        QCOMPARE(lineOf(page.get(), QStringLiteral("salariu_brut"))->text(), QStringLiteral("5320.5"));
        QCOMPARE(lineOf(page.get(), QStringLiteral("concediu_zile"))->text(), QStringLiteral("62"));
        QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("contract_tip_durata"))->currentText(),
                 QStringLiteral("Nedeterminată"));
    } else {
        QVERIFY(page->findChild<TypeAheadField *>(QStringLiteral("contractCadru"))->edit()->text().contains(
            QStringLiteral(" (CNP ")));
        QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("contract_grad_vizat"))->currentText(),
                 QStringLiteral("Gradul I"));
    }
    page->findChild<QScrollArea *>(QStringLiteral("formScroll"))->ensureWidgetVisible(page->findChild<QWidget *>(section));
    saveScreenshot(page.get(), QStringLiteral("contract_form_edit_") + section);
}

void TestContractFormScreen::datesAreSentAsPicked_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("startFirst");
    QTest::newRow("end before start") << QDate(2026, 9, 1) << QDate(2026, 3, 15) << true;
    QTest::newRow("end on the start") << QDate(2026, 9, 1) << QDate(2026, 9, 1) << true;
    QTest::newRow("start picked after the end") << QDate(2027, 2, 1) << QDate(2026, 12, 31) << false;
}

// No date is held against another: an end before the start goes to the server
// as picked, and picking the start leaves the end where it was.
void TestContractFormScreen::datesAreSentAsPicked()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, startFirst);
    auto f = contracteSignedIn(demo::kCompanyUser);
    auto page = f->open<ContractFormScreen>(QSize(1280, 800));
    typeInto(page.get(), QStringLiteral("numar_contract"), QStringLiteral("ES-91/2026"));
    typeInto(page.get(), QStringLiteral("titlu"), QStringLiteral("Mentenanță"));
    choose(page.get(), QStringLiteral("contractClient"), QStringLiteral("buhu"), QStringLiteral("Buhuși"));
    const QString startBox = QStringLiteral("contract_data_inceput");
    const QString endBox = QStringLiteral("contract_data_sfarsit");
    pickDate(page.get(), startFirst ? startBox : endBox, startFirst ? start : end);
    pickDate(page.get(), startFirst ? endBox : startBox, startFirst ? end : start);
    QCOMPARE(page->findChild<DateBox *>(endBox)->text(), end.toString(QStringLiteral("dd.MM.yyyy")));

    QSignalSpy saved(page.get(), &ContractFormScreen::saved);
    page->saveButton()->click();
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(noteOf(page.get(), endBox), QString());
    QCOMPARE(SnackBar::current(page.get())->text(), QStringLiteral("Contract creat"));
    const QJsonObject body = lastWrite(*f, QStringLiteral("add"));
    QCOMPARE(body.value(QStringLiteral("data_inceput")).toString(), start.toString(Qt::ISODate));
    QCOMPARE(body.value(QStringLiteral("data_sfarsit")).toString(), end.toString(Qt::ISODate));
}

QTEST_MAIN(TestContractFormScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_contract_form_screen.moc"
