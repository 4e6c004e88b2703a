// Using a template of the unit's library against the demo back end: the
// download, the dialog with the values filled automatically, the client
// picker, the title rule, storing the document and opening its copy, and
// the failures on the way.
#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "form_probe.h"
#include "hostile_docx.h"
#include "card_list_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "stall_probe.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/foloseste_template_flow.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/office/docx_package.h"
#include "services/off_thread.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QAccessible>
#include <QScrollArea>
#include <QSignalSpy>
#include <QProgressDialog>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

// Templates are read and filled on a worker below the window's priority:
// beside twice as many tests as processors a fill can wait over a minute
// (a template of many parts of nearly 4 MiB each longer still), so the
// waits for a fill are longer.
constexpr int kHeavyWaitMs = 3 * kEventWaitMs;

const QString kFolosesteStore = QStringLiteral("/contracte_admin/api/documente_mele.php");

std::unique_ptr<ScreenFixture> folosesteFixture()
{
    auto f = contracteSignedIn(demo::kSchoolUser);
    return f;
}

DemoContracteUnit &folosesteUnit(ScreenFixture &f)
{
    return *f.school->contracte.unitFor(demo::kSchoolUser);
}

TemplatePersonal folosesteTemplateOf(ScreenFixture &f, const QString &tip, const QString &denumire,
                                     const QByteArray &bytes)
{
    const int id = f.school->contracte.newId();
    const QJsonObject row{{QStringLiteral("id"), id},
                          {QStringLiteral("abonat_id"), folosesteUnit(f).id()},
                                 {QStringLiteral("tip"), tip},
                          {QStringLiteral("denumire"), denumire},
                          {QStringLiteral("fisier_nume"), QStringLiteral("model.docx")},
                          {QStringLiteral("sursa"), QStringLiteral("propriu")}};
    folosesteUnit(f).templateuri << row;
    if (!bytes.isEmpty())
        folosesteUnit(f).templateFiles.insert(id, bytes);
    return TemplatePersonal::fromJson(row);
}

QByteArray folosesteCim()
{
    return demo::docx(QStringLiteral("CONTRACT INDIVIDUAL DE MUNCĂ"),
                      {QStringLiteral("Nr. {{nr_inregistrare}} — {{nume_scoala}}"),
                       QStringLiteral("Salariat: {{nume_salariat}}, CNP {{cnp_salariat}}, {{functie}}"),
                       QStringLiteral("Ore: {{ore_saptamana}}; observații {{nota}}")});
}

QJsonObject folosesteLastUpload(ScreenFixture &f)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kFolosesteStore && it->action() == QLatin1String("upload"))
            return it->json();
    return {};
}

int folosesteUploads(ScreenFixture &f)
{
    int count = 0;
    for (const RecordedRequest &r : f.backend().requests())
        count += (r.path == kFolosesteStore && r.action() == QLatin1String("upload")) ? 1 : 0;
    return count;
}

// The screen the flow reports on.
std::unique_ptr<QWidget> folosesteHost()
{
    auto host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("folosesteHost"));
    host->resize(1280, 800);
    host->show();
    return host;
}

} // namespace

class TestFolosesteTemplateFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void fillsATemplateForAClient();
    void pickerSearchesAndFilters_data();
    void pickerSearchesAndFilters();
    void pickerRowsShowTheirAvatar_data();
    void pickerRowsShowTheirAvatar();
    void theChosenDateIsStored_data();
    void theChosenDateIsStored();
    void emptyTitleKeepsTheDialog();
    void refusedUploadKeepsTheDialog();
    void cancelStoresNothing();
    void downloadFailures_data();
    void downloadFailures();
    void withoutClients();
    void oversizedTemplateRefusedAtOnce();
    void heavyTemplateReadOffTheWindow();
    void fillCancelledOffTheWindow();
};

void TestFolosesteTemplateFlow::fillsATemplateForAClient()
{
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = folosesteTemplateOf(*f, QStringLiteral("contract"), QStringLiteral("CIM (model) 2026"),
                                                        folosesteCim());
    QPointer<FolosesteTemplateFlow> flow = folosesteTemplate(f->context(), sablon, host.get());
    QSignalSpy finished(flow.data(), &FolosesteTemplateFlow::finished);
    auto *dialog = shownDialog<GenereazaDinTemplateDialog>(host.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->fill().deCompletat,
             QStringList({"cnp_salariat", "functie", "nota", "nr_inregistrare", "nume_salariat", "ore_saptamana"}));
    auto *automatic = dialog->findChild<QLabel *>(QStringLiteral("completateAutomatHeading"));
    QVERIFY(automatic && automatic->isVisible());
    QCOMPARE(automatic->text(), QStringLiteral("Completate automat (1)"));
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("completateAutomat"))->text().startsWith(QStringLiteral("• Nume scoala: ")));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("deCompletatHeading"))->text(), QStringLiteral("De completat (6)"));
    QCOMPARE(dialog->clientButton()->text(), QStringLiteral("Selectează din lista Clienți"));
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("clientNote"))->isVisible());
    QCOMPARE(dialog->titleField()->text(), QStringLiteral("CIM (model) 2026"));
    QCOMPARE(dialog->dateField()->date(), QDate::currentDate());
    QStringList problems = accessibilityProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    saveScreenshot(dialog, QStringLiteral("foloseste_template_dialog"));

    // A value typed before a client is chosen stays where the client has none.
    dialog->field(QStringLiteral("nota"))->setText(QStringLiteral("scris de mână"));
    QTest::mouseClick(dialog->clientButton(), Qt::LeftButton);
    auto *picker = shownDialog<ClientPickerDialog>(dialog, QStringLiteral("clientPickerDialog"));
    QVERIFY(picker);
    problems = accessibilityProblems(picker);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    saveScreenshot(picker, QStringLiteral("foloseste_template_picker"));
    const Client teacher = Client::fromJson(folosesteUnit(*f).clienti.first());
    auto *list = picker->findChild<CardListView *>(QStringLiteral("clientPickerList"));
    typeText(picker->findChild<QLineEdit *>(QStringLiteral("clientPickerSearch")), teacher.cnp->left(7));
    QTRY_COMPARE(picker->shown().size(), 1);
    QVERIFY(clickRow(list, 0));
    QTRY_VERIFY(!picker->isVisible());
    QVERIFY(dialog->client());
    QCOMPARE(dialog->field(QStringLiteral("nume_salariat"))->text(), teacher.denumire);
    QCOMPARE(dialog->field(QStringLiteral("cnp_salariat"))->text(), *teacher.cnp);
    QCOMPARE(dialog->field(QStringLiteral("ore_saptamana"))->text(), QStringLiteral("18"));
    QCOMPARE(dialog->field(QStringLiteral("nota"))->text(), QStringLiteral("scris de mână"));
    QCOMPARE(dialog->clientButton()->text(), QStringLiteral("Schimbă selecția"));
    auto *box = dialog->findChild<QLabel *>(QStringLiteral("clientBox"));
    QVERIFY(box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral("CNP: ") + *teacher.cnp));
    saveScreenshot(dialog, QStringLiteral("foloseste_template_client"));

    typeText(dialog->field(QStringLiteral("nr_inregistrare")), QStringLiteral(" 145/2026 "));
    dialog->titleField()->setText(QStringLiteral("CIM ") + teacher.denumire);
    dialog->notesField()->setPlainText(QStringLiteral("urgent"));
    QPointer<GenereazaDinTemplateDialog> shown(dialog);
    const ShownSnacks messages;
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kHeavyWaitMs);
    QVERIFY(!shown || !shown->isVisible());
    // RecordingPlatform opens with the default application, and the message names it.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral(
                 "Document generat și deschis în aplicația implicită — îl găsești și în „Documentele mele\"")});
    QCOMPARE(messages.colors(), QList<QColor>{SnackBar::green});
    const QJsonObject body = folosesteLastUpload(*f);
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("contract"));
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("CIM ") + teacher.denumire);
    QCOMPARE(body.value(QStringLiteral("fisier_nume")).toString(), QStringLiteral("CIM _model_ 2026.docx"));
    QCOMPARE(body.value(QStringLiteral("numar_document")).toString(), QStringLiteral("145/2026"));
    QCOMPARE(body.value(QStringLiteral("data_document")).toString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QVERIFY(body.value(QStringLiteral("observatii")).toString().startsWith(
        QStringLiteral("urgent — [Date: Cnp salariat: ") + *teacher.cnp));
    QVERIFY(!body.value(QStringLiteral("observatii")).toString().contains(QStringLiteral("Nr inregistrare")));

    // The store lists the document, and its file holds the values.
    const QJsonObject stored = folosesteUnit(*f).documenteMele.first();
    QCOMPARE(stored.value(QStringLiteral("titlu")).toString(), QStringLiteral("CIM ") + teacher.denumire);
    const int id = stored.value(QStringLiteral("id")).toInt();
    office::DocxPackage package(folosesteUnit(*f).documentFiles.value(id));
    const QStringList paragraphs =
        office::DocxPackage::paragraphTexts(package.readPart(QStringLiteral("word/document.xml")));
    QCOMPARE(paragraphs.value(2), QStringLiteral("Salariat: ") + teacher.denumire + QStringLiteral(", CNP ")
                                      + *teacher.cnp + QStringLiteral(", Profesor"));
    QCOMPARE(paragraphs.value(3), QStringLiteral("Ore: 18; observații scris de mână"));
    // The copy opened is the stored file, named after the document.
    const QString opened = f->env.platform().calls.last();
    QVERIFY2(opened.startsWith(QStringLiteral("openFile ")) && opened.contains(QStringLiteral("contracte_edit_%1_").arg(id)),
             qPrintable(opened));
    QTRY_VERIFY(!flow);
}

void TestFolosesteTemplateFlow::pickerSearchesAndFilters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("empty");
    QTest::newRow("all") << int(ClientPickerDialog::Kind::toate) << "" << 3 << "";
    QTest::newRow("staff") << int(ClientPickerDialog::Kind::cadre) << "" << 2 << "";
    QTest::newRow("companies") << int(ClientPickerDialog::Kind::firme) << "" << 1 << "";
    QTest::newRow("by name any case") << int(ClientPickerDialog::Kind::toate) << "PAPETĂRIA" << 1 << "";
    QTest::newRow("by cif") << int(ClientPickerDialog::Kind::toate) << "1234567" << 1 << "";
    QTest::newRow("by function") << int(ClientPickerDialog::Kind::cadre) << "profesor" << 2 << "";
    QTest::newRow("nothing found") << int(ClientPickerDialog::Kind::toate) << "zzz" << 0
                                   << "Niciun rezultat pentru „zzz\"";
    QTest::newRow("staff among companies") << int(ClientPickerDialog::Kind::firme) << "profesor" << 0
                                           << "Niciun rezultat pentru „profesor\"";
}

void TestFolosesteTemplateFlow::pickerSearchesAndFilters()
{
    QFETCH(int, kind);
    QFETCH(QString, search);
    QFETCH(int, count);
    QFETCH(QString, empty);
    auto f = folosesteFixture();
    auto host = folosesteHost();
    QList<Client> clients;
    for (const QJsonObject &row : folosesteUnit(*f).clienti)
        clients << Client::fromJson(row);
    ClientPickerDialog picker(clients, host.get());
    picker.show();
    QCOMPARE(picker.findChild<QPushButton *>(QStringLiteral("clientPickerChip_toate"))->text(), QStringLiteral("Toate (3)"));
    QCOMPARE(picker.findChild<QPushButton *>(QStringLiteral("clientPickerChip_cadre"))->text(), QStringLiteral("Cadre (2)"));
    QCOMPARE(picker.findChild<QPushButton *>(QStringLiteral("clientPickerChip_firme"))->text(), QStringLiteral("Firme (1)"));
    // Staff first.
    QVERIFY(picker.shown().first().estePersoanaFizica());
    QVERIFY(!picker.shown().last().estePersoanaFizica());
    picker.setKind(ClientPickerDialog::Kind(kind));
    typeText(picker.findChild<QLineEdit *>(QStringLiteral("clientPickerSearch")), search);
    QTRY_COMPARE(picker.shown().size(), count);
    auto *none = picker.findChild<QLabel *>(QStringLiteral("clientPickerEmpty"));
    QCOMPARE(none->isVisible(), count == 0);
    if (count == 0)
        QCOMPARE(none->text(), empty);
    QCOMPARE(rowCount(picker.findChild<CardListView *>(QStringLiteral("clientPickerList"))), count);
    // Anulează chooses nothing.
    QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("clientPickerCancel")), Qt::LeftButton);
    QVERIFY(!picker.chosen());
    QCOMPARE(picker.result(), int(QDialog::Rejected));
}

void TestFolosesteTemplateFlow::pickerRowsShowTheirAvatar_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("avatar");
    QTest::addColumn<QString>("read");
    QTest::newRow("staff: a person in teal") << int(ClientPickerDialog::Kind::cadre) << AppTheme::tealTrack
                                             << QStringLiteral("persoană fizică");
    QTest::newRow("company: a building in blue") << int(ClientPickerDialog::Kind::firme) << AppTheme::blueLight
                                                 << QStringLiteral("persoană juridică");
}

// Each row of the picker leads with a round avatar of the client's kind,
// drawn at its start, and the tree reads the kind in words, never "PF".
void TestFolosesteTemplateFlow::pickerRowsShowTheirAvatar()
{
    QFETCH(int, kind);
    QFETCH(QColor, avatar);
    QFETCH(QString, read);
    auto f = folosesteFixture();
    auto host = folosesteHost();
    QList<Client> clients;
    for (const QJsonObject &row : folosesteUnit(*f).clienti)
        clients << Client::fromJson(row);
    ClientPickerDialog picker(clients, host.get());
    picker.show();
    picker.setKind(ClientPickerDialog::Kind(kind));
    auto *list = picker.findChild<CardListView *>(QStringLiteral("clientPickerList"));
    QTRY_VERIFY(list->isVisible() && list->model()->rowCount() > 0);
    const QRect row = list->visualRect(list->model()->index(0, 0));
    const QImage shot = list->viewport()->grab(QRect(row.left(), row.top(), 80, row.height())).toImage();
    int filled = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            filled += QColor(shot.pixel(x, y)) == avatar ? 1 : 0;
    // A circle of 40 pixels, less its icon.
    QVERIFY2(filled > 600, qPrintable(QString::number(filled)));
    const QString name = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(name.contains(read), qPrintable(name));
    QVERIFY(!list->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("PF")));
    const QStringList problems = accessibilityProblems(&picker);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    saveScreenshot(&picker, QStringLiteral("foloseste_template_picker_avatars"));
}

void TestFolosesteTemplateFlow::theChosenDateIsStored_data()
{
    QTest::addColumn<QDate>("chosen");
    QTest::newRow("a leap day") << QDate(2024, 2, 29);
    QTest::newRow("the first day offered") << QDate(2020, 1, 1);
    QTest::newRow("the last day offered") << QDate(2100, 1, 1);
}

// "Data document" shows the day as dd.MM.yyyy, is read by its label, and
// the day chosen in its calendar by keyboard is the stored document's date.
void TestFolosesteTemplateFlow::theChosenDateIsStored()
{
    QFETCH(QDate, chosen);
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = TemplatePersonal::fromJson(folosesteUnit(*f).templateuri.first());
    QPointer<FolosesteTemplateFlow> flow = folosesteTemplate(f->context(), sablon, host.get());
    QSignalSpy finished(flow.data(), &FolosesteTemplateFlow::finished);
    auto *dialog = shownDialog<GenereazaDinTemplateDialog>(host.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(dialog);
    DateBox *date = dialog->dateField();
    QCOMPARE(date->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(date->pickerRange(), qMakePair(QDate(2020, 1, 1), QDate(2100, 1, 1)));
    QCOMPARE(QAccessible::queryAccessibleInterface(date)->text(QAccessible::Name), QStringLiteral("Data document"));
    QVERIFY(chooseDateByKeyboard(date, chosen));
    QCOMPARE(date->text(), chosen.toString(QStringLiteral("dd.MM.yyyy")));
    if (auto *scroll = dialog->findChild<QScrollArea *>())
        scroll->ensureWidgetVisible(date);
    saveScreenshot(dialog, QStringLiteral("foloseste_template_data"));
    dialog->field(QStringLiteral("functie"))->setText(QStringLiteral("profesor"));
    QPointer<GenereazaDinTemplateDialog> form(dialog);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // The fill runs on a worker below the window's priority.
    const bool over = waitUntil([&] { return finished.size() == 1; }, kHeavyWaitMs);
    QVERIFY2(over, qPrintable(QStringLiteral("form shown %1, busy %2, message \"%3\", uploads %4")
                                  .arg(form && form->isVisible())
                                  .arg(form && form->isBusy())
                                  .arg(form ? snackText(form) : QString())
                                  .arg(folosesteUploads(*f))));
    QCOMPARE(folosesteUploads(*f), 1);
    QCOMPARE(folosesteLastUpload(*f).value(QStringLiteral("data_document")).toString(),
             chosen.toString(QStringLiteral("yyyy-MM-dd")));
}

void TestFolosesteTemplateFlow::emptyTitleKeepsTheDialog()
{
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = TemplatePersonal::fromJson(folosesteUnit(*f).templateuri.first());
    folosesteTemplate(f->context(), sablon, host.get());
    auto *dialog = shownDialog<GenereazaDinTemplateDialog>(host.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(dialog);
    // Not a contract: no client section.
    QVERIFY(!dialog->clientButton());
    dialog->field(QStringLiteral("functie"))->setText(QStringLiteral("profesor"));
    dialog->titleField()->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(dialog), GenereazaDinTemplateDialog::kTitluObligatoriu);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->field(QStringLiteral("functie"))->text(), QStringLiteral("profesor"));
    QCOMPARE(folosesteUploads(*f), 0);
}

void TestFolosesteTemplateFlow::refusedUploadKeepsTheDialog()
{
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = TemplatePersonal::fromJson(folosesteUnit(*f).templateuri.first());
    folosesteTemplate(f->context(), sablon, host.get());
    auto *dialog = shownDialog<GenereazaDinTemplateDialog>(host.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(dialog);
    dialog->field(QStringLiteral("functie"))->setText(QStringLiteral("profesor"));
    f->backend().replyOnce(kFolosesteStore, QStringLiteral("upload"), FakeReply::failure(QStringLiteral("Spațiu plin")));
    const int before = int(folosesteUnit(*f).documenteMele.size());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(snackText(dialog), QStringLiteral("Spațiu plin"), kHeavyWaitMs);
    QCOMPARE(SnackBar::current(dialog)->color(), SnackBar::red);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->field(QStringLiteral("functie"))->text(), QStringLiteral("profesor"));
    QCOMPARE(int(folosesteUnit(*f).documenteMele.size()), before);
    QVERIFY(!f->env.platform().calls.join(' ').contains(QStringLiteral("openFile")));
    // Trying again stores it.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(int(folosesteUnit(*f).documenteMele.size()), before + 1, kHeavyWaitMs);
}

void TestFolosesteTemplateFlow::cancelStoresNothing()
{
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = TemplatePersonal::fromJson(folosesteUnit(*f).templateuri.first());
    QPointer<FolosesteTemplateFlow> flow = folosesteTemplate(f->context(), sablon, host.get());
    auto *dialog = shownDialog<GenereazaDinTemplateDialog>(host.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!flow);
    QCOMPARE(folosesteUploads(*f), 0);
}

void TestFolosesteTemplateFlow::downloadFailures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file") << QByteArray() << QStringLiteral("Nu am putut descărca template-ul");
    QTest::newRow("not a docx") << QByteArray("PK but not really")
                                << QStringLiteral("Fișierul template-ului nu este un document Word (DOCX) valid");
}

void TestFolosesteTemplateFlow::downloadFailures()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = folosesteTemplateOf(*f, QStringLiteral("cerere"), QStringLiteral("Cerere"), file);
    QPointer<FolosesteTemplateFlow> flow = folosesteTemplate(f->context(), sablon, host.get());
    QTRY_VERIFY(!flow);
    QVERIFY2(snackText(host.get()).startsWith(message), qPrintable(snackText(host.get())));
    QCOMPARE(SnackBar::current(host.get())->color(), SnackBar::red);
    QVERIFY(!host->findChild<GenereazaDinTemplateDialog *>());
}

void TestFolosesteTemplateFlow::withoutClients()
{
    auto f = folosesteFixture();
    auto host = folosesteHost();
    folosesteUnit(*f).clienti.clear();
    const TemplatePersonal sablon = folosesteTemplateOf(*f, QStringLiteral("act_aditional"), QStringLiteral("Act"),
                                                        folosesteCim());
    folosesteTemplate(f->context(), sablon, host.get());
    auto *dialog = shownDialog<GenereazaDinTemplateDialog>(host.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(dialog);
    QVERIFY(!dialog->clientButton()->isEnabled());
    auto *none = dialog->findChild<QLabel *>(QStringLiteral("clientNone"));
    QVERIFY(none && none->isVisible());
    QVERIFY(none->text().startsWith(QStringLiteral("Nu ai niciun client în lista Clienți.")));
    dialog->reject();
}

void TestFolosesteTemplateFlow::oversizedTemplateRefusedAtOnce()
{
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon =
        folosesteTemplateOf(*f, QStringLiteral("cerere"), QStringLiteral("Cerere"), oversizedTemplate());
    const StallProbe stall;
    const ShownSnacks messages;
    const double startedCpu = processCpuMs();
    QPointer<FolosesteTemplateFlow> flow = folosesteTemplate(f->context(), sablon, host.get());
    QTRY_VERIFY(!flow);
    // At once in the work done: about 130 ms of processor time in all under
    // the sanitizers. By the clock it is the scheduler's: the worker runs
    // below the window's priority, and beside twice as many tests as
    // processors it took over 5 s.
    const double spentCpu = processCpuMs() - startedCpu;
    QVERIFY2(spentCpu < 2000, qPrintable(QString::number(spentCpu)));
    // Read from every message shown: under load the bar's few seconds can
    // pass before the wait above looks.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Documentul Word depășește limitele acceptate (o parte depășește 8 MiB).")});
    QCOMPARE(messages.colors(), QList<QColor>{SnackBar::red});
    QVERIFY(!host->findChild<GenereazaDinTemplateDialog *>());
    QVERIFY2(stall.longestBusyMs() < 1000, qPrintable(QString::number(stall.longestBusyMs())));
}

void TestFolosesteTemplateFlow::heavyTemplateReadOffTheWindow()
{
    // Ten parts just under the limit of a part: read on a worker thread
    // behind a progress with "Anulează", the window turning all along.
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = folosesteTemplateOf(*f, QStringLiteral("cerere"), QStringLiteral("Cerere"),
                                                        heavyTemplate(9, qint64(3900) * 1024));
    const StallProbe stall;
    QPointer<FolosesteTemplateFlow> flow = folosesteTemplate(f->context(), sablon, host.get());
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((progress = host->findChild<QProgressDialog *>(QStringLiteral("workerProgressDialog")))
                                 && progress->isVisible(),
                             kHeavyWaitMs);
    QCOMPARE(progress->labelText(), TemplateFillService::kSeCiteste);
    saveScreenshot(host.get(), QStringLiteral("contracte_template_progress"));
    // The progress dialog's one button.
    QPushButton *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!flow, kHeavyWaitMs);
    QCOMPARE(snackText(host.get()), QStringLiteral("Operația a fost anulată."));
    QVERIFY(!host->findChild<GenereazaDinTemplateDialog *>());
    QVERIFY2(stall.longestBusyMs() < 1000, qPrintable(QString::number(stall.longestBusyMs())));
}

void TestFolosesteTemplateFlow::fillCancelledOffTheWindow()
{
    // A fill on the worker thread called off with its progress's
    // "Anulează": the window turns all along, the form stays with what was
    // typed, nothing is uploaded and no copy is written.
    auto f = folosesteFixture();
    auto host = folosesteHost();
    const TemplatePersonal sablon = folosesteTemplateOf(*f, QStringLiteral("cerere"), QStringLiteral("Cerere"),
                                                        heavyTemplate(3, qint64(3900) * 1024));
    QPointer<FolosesteTemplateFlow> flow = folosesteTemplate(f->context(), sablon, host.get());
    GenereazaDinTemplateDialog *dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (dialog = host->findChild<GenereazaDinTemplateDialog *>(QStringLiteral("genereazaDinTemplateDialog")))
            && dialog->isVisible(),
        kHeavyWaitMs);
    typeText(dialog->field(QStringLiteral("nume")), QStringLiteral("Ana Pop"));
    const int uploads = folosesteUploads(*f);
    const StallProbe stall;
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((progress = dialog->findChild<QProgressDialog *>(QStringLiteral("workerProgressDialog")))
                                 && progress->isVisible(),
                             kHeavyWaitMs);
    QCOMPARE(progress->labelText(), TemplateFillService::kSeCompleteaza);
    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(snackText(dialog), QStringLiteral("Operația a fost anulată."), kHeavyWaitMs);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->field(QStringLiteral("nume"))->text(), QStringLiteral("Ana Pop"));
    QVERIFY(flow);
    QCOMPARE(folosesteUploads(*f), uploads);
    const QDir edits(f->env.platform().documentsDir() + QLatin1Char('/') + WordEditor::kEditFolderName);
    QCOMPARE(edits.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    QVERIFY2(stall.longestBusyMs() < 1000, qPrintable(QString::number(stall.longestBusyMs())));
    dialog->close();
    QTRY_VERIFY(!flow);
    QCOMPARE(folosesteUploads(*f), uploads);
}

QTEST_MAIN(TestFolosesteTemplateFlow)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_foloseste_template_flow.moc"
