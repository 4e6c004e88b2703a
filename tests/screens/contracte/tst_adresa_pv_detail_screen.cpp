// The letter and handover-report detail pages against the demo back end:
// their rows, their module lists written through their own scripts, the
// empty-library message and the preview's client lookup; with the
// contract's, what a save in the preview leaves for the detail, its form
// and the list behind them, also once both pages were left before the
// server answered.

#include "accessibility_walker.h"
#include "drawn_contrast.h"
#include "await.h"
#include "contracte_fixture.h"
#include "card_list_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/demo_school.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "route_table.h"
#include "router.h"
#include "screens/contracte/adresa_preview_screen.h"
#include "screens/contracte/proces_verbal_preview_screen.h"
#include "screens/contracte/adresa_detail_screen.h"
#include "screens/contracte/adresa_form_screen.h"
#include "screens/contracte/adrese_list_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/contracte/procese_verbale_list_screen.h"
#include "screens/contracte/record_list_kit.h"
#include "screens/contracte/contract_detail_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/contract_preview_screen.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "screens/contracte/module_atasate_tab.h"
#include "screens/contracte/proces_verbal_detail_screen.h"
#include "services/contracte/adrese_service.h"
#include "services/contracte/contracte_service.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/procese_verbale_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/page_start.h"
#include "widgets/behaviour/start_up.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kAdreseScript = QStringLiteral("/contracte_admin/api/adrese.php");
const QString kPvScript = QStringLiteral("/contracte_admin/api/procese_verbale.php");

std::unique_ptr<ScreenFixture> lettersFixture()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    return f;
}

DemoContracteUnit &lettersUnit(ScreenFixture &f)
{
    return *f.school->contracte.unitFor(demo::kCompanyUser);
}

Adresa firstLetter(ScreenFixture &f)
{
    const QList<Adresa> all = await(f.context().service<AdreseService>()->getAdrese());
    return all.value(0);
}

ProcesVerbal firstReport(ScreenFixture &f)
{
    const QList<ProcesVerbal> all = await(f.context().service<ProceseVerbaleService>()->getProceseVerbale());
    return all.value(0);
}

QStringList rowValues(QWidget *page)
{
    QStringList values;
    for (int i = 0;; ++i) {
        auto *label = page->findChild<QLabel *>(QStringLiteral("info_%1").arg(i));
        if (!label)
            return values;
        // Read as its caption and its value.
        values << label->accessibleName();
        if (!label->accessibleName().endsWith(QStringLiteral(": ") + label->text()))
            values << QStringLiteral("<shows %1>").arg(label->text());
    }
}

// The page of kind ("adresa" or "pv") on the first demo record, with the
// module tab it holds.
struct LetterPage {
    std::unique_ptr<QWidget> page;
    ModuleAtasateTab *tab = nullptr;
    int id = 0;
};

LetterPage openKind(ScreenFixture &f, const QString &kind, bool withClient = true)
{
    LetterPage out;
    if (kind == QLatin1String("adresa")) {
        Adresa a = firstLetter(f);
        if (!withClient)
            a.clientId.reset();
        out.id = *a.id;
        auto page = f.open<AdresaDetailScreen>(QSize(1280, 800), a);
        out.tab = page->moduleTab();
        out.page = std::move(page);
    } else {
        const ProcesVerbal p = firstReport(f);
        out.id = *p.id;
        auto page = f.open<ProcesVerbalDetailScreen>(QSize(1280, 800), p);
        out.tab = page->moduleTab();
        out.page = std::move(page);
    }
    waitUntil([&] { return !out.tab->isLoading(); });
    return out;
}

// A detail page of kind ("adresa", "pv" or "contract") on a demo draft
// whose signature is not applied, its modules loaded, with the names of
// its script, its bar's buttons and its form's fields.
struct DraftDetail {
    std::unique_ptr<QWidget> page;
    QString script;
    QString previewButton;
    QString editButton;
    QString fieldPrefix;
    // The warning after a refused write-back.
    QString warning;
};

// record as a draft whose signature is not applied.
template <typename Record>
Record asDraft(Record record)
{
    record.status = QStringLiteral("draft");
    record.aplicaSemnatura = false;
    return record;
}

// The names a test of kind reads (no page yet).
DraftDetail draftNames(const QString &kind)
{
    if (kind == QLatin1String("adresa"))
        return {.page = nullptr,
                .script = kAdreseScript,
                .previewButton = QStringLiteral("vizionareAdresa"),
                .editButton = QStringLiteral("editeazaAdresa"),
                .fieldPrefix = QStringLiteral("adresa_"),
                .warning = QStringLiteral("Conținut salvat, dar adresa nu a putut fi actualizată")};
    if (kind == QLatin1String("pv"))
        return {.page = nullptr,
                .script = kPvScript,
                .previewButton = QStringLiteral("vizionarePv"),
                .editButton = QStringLiteral("editeazaPv"),
                .fieldPrefix = QStringLiteral("pv_"),
                .warning = QStringLiteral("Conținut salvat, dar starea procesului verbal nu a putut fi actualizată")};
    return {.page = nullptr,
            .script = kContracteScript,
            .previewButton = QStringLiteral("vizionareContract"),
            .editButton = QStringLiteral("editeazaContract"),
            .fieldPrefix = QStringLiteral("contract_"),
            .warning = QStringLiteral("Conținut salvat, dar starea contractului nu a putut fi actualizată")};
}

// Waits until the module tab of a detail page read its modules.
void waitModules(QWidget *detail)
{
    if (auto *modules = detail->findChild<ModuleAtasateTab *>())
        waitUntil([&] { return !modules->isLoading(); });
}

DraftDetail openDraft(ScreenFixture &f, const QString &kind)
{
    const QSize size(1280, 800);
    DraftDetail d = draftNames(kind);
    if (kind == QLatin1String("adresa"))
        d.page = f.open<AdresaDetailScreen>(size, asDraft(firstLetter(f)));
    else if (kind == QLatin1String("pv"))
        d.page = f.open<ProcesVerbalDetailScreen>(size, asDraft(firstReport(f)));
    else
        d.page = f.open<ContractDetailScreen>(size, asDraft(demoContract(f, QStringLiteral("ES-22/2025"))));
    waitModules(d.page.get());
    return d;
}

// The preview of the detail opened, in edit mode with the signature
// applied, ready for "Salvează conținutul"; null when it did not open so.
DocumentPreviewScreen *previewToSave(ScreenFixture &f, QWidget *detail, const QString &previewButton)
{
    visibleChild<QToolButton>(detail, previewButton)->click();
    DocumentPreviewScreen *preview = nullptr;
    waitUntil([&] {
        preview = f.navigator.top<DocumentPreviewScreen>();
        return preview && !preview->isLoading() && preview->hasSemnaturaImage();
    });
    if (!preview || preview->isLoading() || !preview->hasSemnaturaImage())
        return nullptr;
    if (!preview->isEditing())
        preview->findChild<QToolButton *>(QStringLiteral("previewEdit"))->click();
    QAction *semnatura = preview->findChild<QMenu *>(QStringLiteral("previewSemnaturaItems"))
                             ->findChild<QAction *>(QStringLiteral("semnatura"));
    // A draft contract's stored text applies the signature already.
    if (!semnatura->isChecked())
        semnatura->trigger();
    return preview->isEditing() && preview->semnaturaApplied() ? preview : nullptr;
}

DocumentPreviewScreen *previewToSave(ScreenFixture &f, const DraftDetail &d)
{
    return previewToSave(f, d.page.get(), d.previewButton);
}

// "Salvează conținutul" pressed in preview, whose write-back the server
// answers after answerMs (refused: with "Înregistrare blocată"), sent
// started at the press. Answers the count of updates before it; -1 when
// the write-back was not sent.
int saveAnsweredLate(ScreenFixture &f, DocumentPreviewScreen *preview, const QString &script, bool refused,
                     int answerMs, QElapsedTimer &sent)
{
    const int updates = f.backend().count(script, QStringLiteral("update"));
    f.backend().replyOnce(script, QStringLiteral("update"),
                          (refused ? FakeReply::failure(QStringLiteral("Înregistrare blocată"))
                                   : FakeReply::envelope())
                              .delayed(answerMs));
    preview->findChild<QToolButton *>(QStringLiteral("previewSave"))->click();
    sent.start();
    return waitUntil([&] { return f.backend().count(script, QStringLiteral("update")) == updates + 1; }) ? updates
                                                                                                     : -1;
}

// The form "Editează" (edit) opened over a detail of the names' kind:
// loaded, the button free again, its status reads shown, and a remark
// typed and saved sends the record with only it changed (status and the
// signature flag as given), as the server's update number updates.
void savedFromTheForm(ScreenFixture &f, const DraftDetail &names, QToolButton *edit, int updates, const QString &shown,
                      const QString &status, int semnatura)
{
    RecordFormPage *form = nullptr;
    QTRY_VERIFY((form = f.navigator.top<RecordFormPage>()) != nullptr);
    QTRY_VERIFY(!form->isLoading());
    QVERIFY(f.settle());
    QVERIFY(edit->isEnabled());
    auto *status_ = form->findChild<QComboBox *>(names.fieldPrefix + QStringLiteral("status"));
    QVERIFY(status_);
    QCOMPARE(status_->currentText(), shown);
    auto *observatii = form->findChild<QPlainTextEdit *>(names.fieldPrefix + QStringLiteral("observatii"));
    QVERIFY(observatii);
    observatii->setPlainText(QStringLiteral("Verificat la predare."));
    form->saveButton()->click();
    QTRY_COMPARE(f.backend().count(names.script, QStringLiteral("update")), updates);
    const QJsonObject edited = f.backend().last(names.script, QStringLiteral("update")).json();
    QCOMPARE(edited.value(QStringLiteral("observatii")).toString(), QStringLiteral("Verificat la predare."));
    QCOMPARE(edited.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(edited.value(QStringLiteral("aplica_semnatura")).toVariant().toInt(), semnatura);
}

// The demo's draft of kind on its list: the list page, read, and the
// draft's number.
struct ListedDraft {
    std::unique_ptr<RecordListPage> page;
    QString numar;
};

ListedDraft openListedDraft(ScreenFixture &f, const QString &kind)
{
    ListedDraft l;
    QString key;
    if (kind == QLatin1String("adresa")) {
        l.numar = QStringLiteral("300/2025");
        key = QStringLiteral("numar_adresa");
    } else if (kind == QLatin1String("pv")) {
        l.numar = QStringLiteral("PV-7/2025");
        key = QStringLiteral("numar_pv");
    } else {
        l.numar = QStringLiteral("ES-21/2025");
        key = QStringLiteral("numar_contract");
    }
    // The server's draft has no signature applied, and a contract no end
    // date: its card shows its stored status whatever the day.
    DemoContracteUnit &unit = companyUnit(f);
    for (QJsonObject &row : kind == QLatin1String("adresa") ? unit.adrese
                            : kind == QLatin1String("pv")   ? unit.procese
                                                            : unit.contracte) {
        if (row.value(key).toString() != l.numar)
            continue;
        row.insert(QStringLiteral("aplica_semnatura"), 0);
        if (kind == QLatin1String("contract"))
            row.insert(QStringLiteral("data_sfarsit"), QJsonValue::Null);
    }
    const QSize size(1280, 800);
    if (kind == QLatin1String("adresa"))
        l.page = f.open<AdreseListScreen>(size);
    else if (kind == QLatin1String("pv"))
        l.page = f.open<ProceseVerbaleListScreen>(size);
    else
        l.page = f.open<ContracteListScreen>(size);
    waitUntil([&] { return l.page->list()->model()->rowCount() > 0; });
    return l;
}

// The card of numar as a screen reader reads it: its description (the
// status last), then its actions.
QString cardRead(CardListView *list, const QString &numar)
{
    const int row = rowOfNumber(list, numar);
    if (row < 0)
        return QStringLiteral("<no card>");
    return rowData(list, row, Qt::AccessibleDescriptionRole).toString() + QStringLiteral(" | ")
           + accessibleActions(list, row).join(QStringLiteral(", "));
}

// The detail page on top of the pushed pages; null when another shows.
QWidget *topDetail(ScreenFixture &f)
{
    QWidget *top = f.navigator.pages.empty() ? nullptr : f.navigator.pages.back().get();
    return top && top->objectName().endsWith(QStringLiteral("DetailScreen")) ? top : nullptr;
}

// A detail page of kind on record as a list read it before a write-back,
// opened by itself.
std::unique_ptr<QWidget> openStaleDetail(ScreenFixture &f, const QString &kind, const QString &numar)
{
    const QSize size(1280, 800);
    if (kind == QLatin1String("adresa")) {
        for (const Adresa &a : await(f.context().service<AdreseService>()->getAdrese()))
            if (a.numarAdresa == numar)
                return f.open<AdresaDetailScreen>(size, a);
    } else if (kind == QLatin1String("pv")) {
        for (const ProcesVerbal &p : await(f.context().service<ProceseVerbaleService>()->getProceseVerbale()))
            if (p.numarPv == numar)
                return f.open<ProcesVerbalDetailScreen>(size, p);
    } else {
        return f.open<ContractDetailScreen>(size, demoContract(f, numar));
    }
    return nullptr;
}

// The server takes a write-back: the body's fields replace the stored
// record's, as the demo's own update does.
void storeWritten(ScreenFixture &f, const QString &kind, const QJsonObject &body)
{
    DemoContracteUnit &unit = companyUnit(f);
    QList<QJsonObject> &rows = kind == QLatin1String("adresa") ? unit.adrese
                               : kind == QLatin1String("pv")   ? unit.procese
                                                               : unit.contracte;
    for (QJsonObject &row : rows) {
        if (kit::numberOf(row.value(QStringLiteral("id"))) != kit::numberOf(body.value(QStringLiteral("id"))))
            continue;
        for (auto it = body.begin(); it != body.end(); ++it)
            if (it.key() != QLatin1String("action"))
                row.insert(it.key(), it.value());
    }
}

} // namespace

class TestAdresaPvDetailScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void letterRows_data();
    void letterRows();
    void reportRows_data();
    void reportRows();
    void modulesUseTheirOwnScripts_data();
    void modulesUseTheirOwnScripts();
    void emptyLibrary_data();
    void emptyLibrary();
    void preview_data();
    void preview();
    void previewStartsOnItsFirstControl_data();
    void previewStartsOnItsFirstControl();
    void accessible_data();
    void accessible();
    void captionsReadOnThePage_data();
    void captionsReadOnThePage();
    void formStartsFromThePreviewSave_data();
    void formStartsFromThePreviewSave();
    void formOpenedWhileThePreviewSaves_data();
    void formOpenedWhileThePreviewSaves();
    void writeBackLandsAfterItsPagesClosed_data();
    void writeBackLandsAfterItsPagesClosed();
};

void TestAdresaPvDetailScreen::letterRows_data()
{
    QTest::addColumn<QString>("client");     // "-": none
    QTest::addColumn<QString>("destinatar"); // "-": none
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("recipient equal to the client")
        << "Școala Gimnazială Nr. 1" << "Școala Gimnazială Nr. 1" << "trimisa"
        << QStringList{QStringLiteral("Număr adresă: 12/2025"), QStringLiteral("Data: 2025-03-05"),
                       QStringLiteral("Subiect: Ofertă"), QStringLiteral("Destinatar: Școala Gimnazială Nr. 1"),
                       QStringLiteral("Categorie: - "), QStringLiteral("Status: Trimisă")};
    QTest::newRow("recipient says more")
        << "Școala Gimnazială Nr. 1" << "În atenția directorului" << "arhivata"
        << QStringList{QStringLiteral("Număr adresă: 12/2025"), QStringLiteral("Data: 2025-03-05"),
                       QStringLiteral("Subiect: Ofertă"), QStringLiteral("Destinatar: Școala Gimnazială Nr. 1"),
                       QStringLiteral("Detalii destinatar: În atenția directorului"), QStringLiteral("Categorie: - "),
                       QStringLiteral("Status: Arhivată")};
    QTest::newRow("no client") << "-" << "Primăria Bacău" << "draft"
                               << QStringList{QStringLiteral("Număr adresă: 12/2025"), QStringLiteral("Data: 2025-03-05"),
                                              QStringLiteral("Subiect: Ofertă"), QStringLiteral("Destinatar: Primăria Bacău"),
                                              QStringLiteral("Categorie: - "), QStringLiteral("Status: Ciornă")};
    QTest::newRow("nobody named") << "-" << "-" << "altul"
                                  << QStringList{QStringLiteral("Număr adresă: 12/2025"), QStringLiteral("Data: 2025-03-05"),
                                                 QStringLiteral("Subiect: Ofertă"), QStringLiteral("Destinatar: -"),
                                                 QStringLiteral("Categorie: - "), QStringLiteral("Status: altul")};
}

void TestAdresaPvDetailScreen::letterRows()
{
    QFETCH(QString, client);
    QFETCH(QString, destinatar);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);
    auto f = lettersFixture();
    Adresa a;
    a.numarAdresa = QStringLiteral("12/2025");
    a.dataAdresa = QStringLiteral("2025-03-05");
    a.subiect = QStringLiteral("Ofertă");
    a.status = status;
    if (client != QLatin1String("-"))
        a.clientDenumire = client;
    if (destinatar != QLatin1String("-"))
        a.destinatar = destinatar;
    auto page = f->open<AdresaDetailScreen>(QSize(1280, 800), a);
    QCOMPARE(rowValues(page.get()), rows);
    QCOMPARE(page->tabs()->count(), 2);
}

void TestAdresaPvDetailScreen::reportRows_data()
{
    QTest::addColumn<int>("luna"); // negative: none
    QTest::addColumn<int>("an");   // negative: none
    QTest::addColumn<QString>("contractNumar");
    QTest::addColumn<QString>("contractTitlu");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rows");
    const QString head = QStringLiteral("Număr PV: PV-3/2025|Data PV: 2025-04-01|Client: SC Alfa SRL");
    QTest::newRow("month and contract")
        << 3 << 2025 << "ES-22/2025" << "Mentenanță" << "trimis"
        << (head + QStringLiteral("|Contract referință: ES-22/2025 — Mentenanță|Categorie: - |Perioada referință: "
                                  "Martie 2025|Status: Trimis|Valoare: 2500.0 RON"))
               .split(QLatin1Char('|'));
    QTest::newRow("contract without title, no year")
        << 3 << -1 << "ES-22/2025" << "" << "finalizat"
        << (head + QStringLiteral("|Contract referință: ES-22/2025 — |Categorie: - |Perioada referință: -|Status: "
                                  "Finalizat|Valoare: 2500.0 RON"))
               .split(QLatin1Char('|'));
    QTest::newRow("no contract, month outside the year")
        << 14 << 2025 << "" << "" << "draft"
        << (head + QStringLiteral("|Categorie: - |Perioada referință: 14 2025|Status: Ciornă|Valoare: 2500.0 RON"))
               .split(QLatin1Char('|'));
}

void TestAdresaPvDetailScreen::reportRows()
{
    QFETCH(int, luna);
    QFETCH(int, an);
    QFETCH(QString, contractNumar);
    QFETCH(QString, contractTitlu);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);
    auto f = lettersFixture();
    ProcesVerbal p;
    p.numarPv = QStringLiteral("PV-3/2025");
    p.dataPv = QStringLiteral("2025-04-01");
    p.titlu = QStringLiteral("Proces-verbal de recepție");
    p.clientDenumire = QStringLiteral("SC Alfa SRL");
    p.status = status;
    p.valoareTotala = 2500;
    if (luna >= 0)
        p.perioadaReferintaLuna = luna;
    if (an >= 0)
        p.perioadaReferintaAn = an;
    if (!contractNumar.isEmpty())
        p.contractNumar = contractNumar;
    if (!contractTitlu.isEmpty())
        p.contractTitlu = contractTitlu;
    auto page = f->open<ProcesVerbalDetailScreen>(QSize(1280, 800), p);
    QCOMPARE(rowValues(page.get()), rows);
    QCOMPARE(page->tabs()->tabText(1), QStringLiteral("Module"));
}

void TestAdresaPvDetailScreen::modulesUseTheirOwnScripts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("idKey");
    QTest::newRow("letter") << "adresa" << kAdreseScript << "adresa_id";
    QTest::newRow("report") << "pv" << kPvScript << "pv_id";
}

void TestAdresaPvDetailScreen::modulesUseTheirOwnScripts()
{
    QFETCH(QString, kind);
    QFETCH(QString, script);
    QFETCH(QString, idKey);
    auto f = lettersFixture();
    // Only the second library module is attached at first.
    const QList<QJsonObject> &library = kind == QLatin1String("adresa") ? lettersUnit(*f).moduleAdresa
                                                                         : lettersUnit(*f).modulePv;
    const int first = library.at(0).value(QStringLiteral("id")).toInt();
    const int second = library.at(1).value(QStringLiteral("id")).toInt();
    const int recordId = kind == QLatin1String("adresa") ? *firstLetter(*f).id : *firstReport(*f).id;
    QHash<int, QJsonArray> &attached = kind == QLatin1String("adresa") ? lettersUnit(*f).adresaModule
                                                                        : lettersUnit(*f).pvModule;
    attached.insert(recordId, QJsonArray{QJsonObject{{QStringLiteral("modul_id"), second}, {QStringLiteral("ordine"), 5}}});
    LetterPage opened = openKind(*f, kind);
    QCOMPARE(opened.tab->attached().size(), 1);
    auto *tabs = opened.page->findChild<QTabWidget *>(QStringLiteral("detailTabs"));
    tabs->setCurrentIndex(1);
    opened.page->findChild<QPushButton *>(QStringLiteral("adaugaModul"))->click();
    auto *dialog = shownDialog<FormDialog>(opened.page.get(), QStringLiteral("modulOfertaDialog"));
    QVERIFY(dialog);
    CardListView *offer = dialog->findChild<CardListView *>(QStringLiteral("modulOfertaList"));
    QCOMPARE(rowCount(offer), 1);
    offer->openRow(0);
    QTRY_COMPARE(f->backend().count(script, QStringLiteral("set_module")), 1);
    QJsonObject body;
    for (const RecordedRequest &r : f->backend().requests())
        if (r.path == script && r.action() == QLatin1String("set_module"))
            body = r.json();
    QCOMPARE(body.value(idKey).toInt(), opened.id);
    QCOMPARE(body.value(QStringLiteral("module")).toArray(),
             (QJsonArray{QJsonObject{{QStringLiteral("modul_id"), second}, {QStringLiteral("ordine"), 0}},
                         QJsonObject{{QStringLiteral("modul_id"), first}, {QStringLiteral("ordine"), 1}}}));
    QTRY_COMPARE(opened.tab->attached().size(), 2);
    saveScreenshot(opened.page.get(), QStringLiteral("detail_module_") + kind);
}

void TestAdresaPvDetailScreen::emptyLibrary_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "adresa" << "/contracte_admin/api/module_adresa.php"
                            << "Nu există module în biblioteca de adrese. Adaugă-le întâi din meniul \"Module adrese\".";
    QTest::newRow("report") << "pv" << "/contracte_admin/api/module_pv.php"
                            << "Nu există module în biblioteca PV. Adaugă-le întâi din meniul \"Module PV\".";
}

void TestAdresaPvDetailScreen::emptyLibrary()
{
    QFETCH(QString, kind);
    QFETCH(QString, library);
    QFETCH(QString, text);
    auto f = lettersFixture();
    f->backend().replyOnce(library, QStringLiteral("list"), kit::list({}));
    LetterPage opened = openKind(*f, kind);
    QVERIFY(opened.tab->library().isEmpty());
    opened.page->findChild<QPushButton *>(QStringLiteral("adaugaModul"))->click();
    QCOMPARE(snackText(opened.page.get()), text);
    QCOMPARE(SnackBar::current(opened.page.get())->color(), SnackBar::orange);
    QCOMPARE(SnackBar::current(opened.page.get())->durationMs(), 5000);
    for (QDialog *d : opened.page->findChildren<QDialog *>(QStringLiteral("modulOfertaDialog")))
        QVERIFY(!d->isVisible());
}

void TestAdresaPvDetailScreen::preview_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withClient");
    QTest::addColumn<bool>("modules");
    QTest::addColumn<bool>("clientsRead");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter with a client") << "adresa" << true << true << true << QString();
    QTest::newRow("letter without a client") << "adresa" << false << true << false << QString();
    QTest::newRow("report") << "pv" << true << true << true << QString();
    QTest::newRow("letter without modules") << "adresa" << true << false << false
                                            << "Adăugați module pentru a previzualiza adresa";
    QTest::newRow("report without modules") << "pv" << true << false << false
                                            << "Adăugați module pentru a previzualiza PV-ul";
}

void TestAdresaPvDetailScreen::preview()
{
    QFETCH(QString, kind);
    QFETCH(bool, withClient);
    QFETCH(bool, modules);
    QFETCH(bool, clientsRead);
    QFETCH(QString, text);
    auto f = lettersFixture();
    if (!modules)
        f->backend().replyOnce(kind == QLatin1String("adresa") ? kAdreseScript : kPvScript,
                               QStringLiteral("get_module"), kit::list({}));
    LetterPage opened = openKind(*f, kind, withClient);
    QCOMPARE(opened.tab->attached().isEmpty(), !modules);
    const int reads = f->backend().count(kClientiScript, QStringLiteral("list"));
    visibleChild<QToolButton>(opened.page.get(),
                              kind == QLatin1String("adresa") ? QStringLiteral("vizionareAdresa")
                                                              : QStringLiteral("vizionarePv"))
        ->click();
    if (text.isEmpty()) {
        // With modules the preview of the record opens.
        if (kind == QLatin1String("adresa"))
            QTRY_VERIFY(f->navigator.top<AdresaPreviewScreen>() != nullptr);
        else
            QTRY_VERIFY(f->navigator.top<ProcesVerbalPreviewScreen>() != nullptr);
    } else {
        QTRY_COMPARE(snackText(opened.page.get()), text);
    }
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(kClientiScript, QStringLiteral("list")), reads + (clientsRead ? 1 : 0));
    if (!modules)
        QCOMPARE(SnackBar::current(opened.page.get())->color(), SnackBar::orange);
}

void TestAdresaPvDetailScreen::previewStartsOnItsFirstControl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("letter") << "adresa";
    QTest::newRow("report") << "pv";
}

// The program's page stack in a window of its own, as the program's window
// holds it: a page pushed covers the one below.
class PageStack : public QWidget, public Navigator {
public:
    explicit PageStack(ScreenFixture &fixture) : m_fixture(fixture), m_router(fixture.context(), appRoutes())
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_router.view());
        fixture.context().setNavigator(this);
        resize(1280, 800);
        show();
    }
    ~PageStack() override { m_fixture.context().setNavigator(nullptr); }
    QWidget *top() const { return m_router.currentPage(); }
    void go(const QString &location, const QVariantMap &extra = {}) override { m_router.go(location, extra); }
    void push(const QString &location, const QVariantMap &extra = {}) override { m_router.push(location, extra); }
    void pushPage(QWidget *page) override { m_router.pushPage(page); }
    QWidget *page(const QString &location, const QVariantMap &extra = {}) override
    {
        return m_router.page(location, extra);
    }
    void pop() override { m_router.pop(); }
    void returnTo(const QString &location) override { m_router.returnTo(location); }
    bool canPop() const override { return m_router.canPop(); }
    QString location() const override { return m_router.location(); }

private:
    ScreenFixture &m_fixture;
    Router m_router;
};

// A preview opened from its detail by the keyboard (Space on the bar's
// "Vizionare", which waits for the record's writes and the client), in the
// program's page stack, has the keyboard on its first control once its
// text came: the document's first block, not nothing and not the bar.
void TestAdresaPvDetailScreen::previewStartsOnItsFirstControl()
{
    QFETCH(QString, kind);
    auto f = lettersFixture();
    const bool letter = kind == QLatin1String("adresa");
    PageStack stack(*f);
    QWidget *detail = letter ? static_cast<QWidget *>(new AdresaDetailScreen(f->context(), firstLetter(*f)))
                             : static_cast<QWidget *>(new ProcesVerbalDetailScreen(f->context(), firstReport(*f)));
    stack.pushPage(detail);
    QVERIFY(ScreenFixture::waitLoaded(detail));
    QVERIFY(f->settle());
    stack.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&stack));
    auto *open = visibleChild<QToolButton>(detail, letter ? QStringLiteral("vizionareAdresa") : QStringLiteral("vizionarePv"));
    QVERIFY(open);
    QTRY_VERIFY(open->isEnabled());
    open->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(open));
    QTest::keyClick(open, Qt::Key_Space);
    QTRY_VERIFY(stack.top() != detail);
    QWidget *page = stack.top();
    QVERIFY(letter ? qobject_cast<AdresaPreviewScreen *>(page) != nullptr
                   : qobject_cast<ProcesVerbalPreviewScreen *>(page) != nullptr);
    QVERIFY(ScreenFixture::waitLoaded(page));
    QVERIFY(f->settle());
    QWidget *first = pageFirstControl(page);
    QVERIFY(first);
    QVERIFY2(!inTitleBar(first, page), qPrintable(first->objectName()));
    QTRY_VERIFY2(keyboardHolder(&stack) == first,
                 qPrintable(QStringLiteral("the keyboard is on ")
                            + (keyboardHolder(&stack) ? keyboardHolder(&stack)->objectName() + QLatin1Char(' ')
                                                            + QString::fromLatin1(keyboardHolder(&stack)->metaObject()->className())
                                                      : QStringLiteral("nothing"))));
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestAdresaPvDetailScreen::accessible_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("letter") << "adresa";
    QTest::newRow("report") << "pv";
}

void TestAdresaPvDetailScreen::accessible()
{
    QFETCH(QString, kind);
    auto f = lettersFixture();
    LetterPage opened = openKind(*f, kind);
    auto *tabs = opened.page->findChild<QTabWidget *>(QStringLiteral("detailTabs"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        const QStringList problems = accessibilityProblems(opened.page.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    saveScreenshot(opened.page.get(), QStringLiteral("detail_tabs_") + kind);
}

void TestAdresaPvDetailScreen::captionsReadOnThePage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("letter") << "adresa";
    QTest::newRow("report") << "pv";
}

// The grey row captions of the details and the count of attached modules
// read at 4.5:1 on the page, as drawn.
void TestAdresaPvDetailScreen::captionsReadOnThePage()
{
    QFETCH(QString, kind);
    auto f = lettersFixture();
    LetterPage opened = openKind(*f, kind);
    auto *value = opened.page->findChild<QLabel *>(QStringLiteral("info_0"));
    QVERIFY(value);
    QLabel *caption = nullptr;
    for (QLabel *label : value->parentWidget()->findChildren<QLabel *>())
        if (label != value)
            caption = label;
    QVERIFY(caption && caption->isVisible());
    const double captionContrast = drawnContrast(caption->grab().toImage());
    QVERIFY2(captionContrast >= AppTheme::kMessageContrast,
             qPrintable(QStringLiteral("%1: %2:1").arg(caption->text()).arg(captionContrast, 0, 'f', 2)));
    auto *tabs = opened.page->findChild<QTabWidget *>(QStringLiteral("detailTabs"));
    tabs->setCurrentIndex(1);
    auto *count = opened.page->findChild<QLabel *>(QStringLiteral("moduleCount"));
    QTRY_VERIFY(count->isVisible() && !count->text().isEmpty());
    const double countContrast = drawnContrast(count->grab().toImage());
    QVERIFY2(countContrast >= AppTheme::kMessageContrast,
             qPrintable(QStringLiteral("%1: %2:1").arg(count->text()).arg(countContrast, 0, 'f', 2)));
}

void TestAdresaPvDetailScreen::formStartsFromThePreviewSave_data()
{
    QTest::addColumn<QString>("kind");
    // The preview is left while its write-back waits for the server.
    QTest::addColumn<bool>("leftEarly");
    QTest::addColumn<QString>("status"); // after the preview's save
    QTest::addColumn<QString>("statusRow");
    QTest::newRow("report") << "pv" << false << "finalizat" << "Status: Finalizat";
    QTest::newRow("report, preview left before the answer") << "pv" << true << "finalizat" << "Status: Finalizat";
    QTest::newRow("letter") << "adresa" << false << "draft" << "Status: Ciornă";
    QTest::newRow("contract") << "contract" << false << "activ" << "Status: Activ";
    QTest::newRow("contract, preview left before the answer") << "contract" << true << "activ" << "Status: Activ";
}

// A draft saved in its preview ("Salvează conținutul", the signature
// applied) is written back final; the detail behind it then shows the
// record as written, and a later "Salvează modificările" of its form sends
// that record with only the change typed, never the draft as first read.
void TestAdresaPvDetailScreen::formStartsFromThePreviewSave()
{
    QFETCH(QString, kind);
    QFETCH(bool, leftEarly);
    QFETCH(QString, status);
    QFETCH(QString, statusRow);
    auto f = lettersFixture();
    const DraftDetail d = openDraft(*f, kind);
    QWidget *page = d.page.get();
    QVERIFY(!page->findChild<ModuleAtasateTab *>()->attached().isEmpty());
    // A letter keeps its status; the others are drafts until the preview saves.
    QCOMPARE(rowValues(page).contains(statusRow), kind == QLatin1String("adresa"));

    // The preview: edited, the signature applied, saved.
    DocumentPreviewScreen *preview = previewToSave(*f, d);
    QVERIFY(preview);
    const int updates = f->backend().count(d.script, QStringLiteral("update"));
    if (leftEarly)
        f->backend().replyOnce(d.script, QStringLiteral("update"), FakeReply::envelope().delayed(400));
    preview->findChild<QToolButton *>(QStringLiteral("previewSave"))->click();
    QTRY_COMPARE(f->backend().count(d.script, QStringLiteral("update")), updates + 1);
    const QJsonObject written = f->backend().last(d.script, QStringLiteral("update")).json();
    QCOMPARE(written.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(written.value(QStringLiteral("aplica_semnatura")).toVariant().toInt(), 1);
    if (!leftEarly)
        QTRY_COMPARE(snackText(preview), DocumentPreviewScreen::kSalvat);
    // Back on the detail.
    preview->requestLeave();
    QTRY_VERIFY(f->navigator.pages.empty());
    QTRY_VERIFY(rowValues(page).contains(statusRow));
    QVERIFY(f->settle());

    // The form opens on the record as written; only the remark changes.
    visibleChild<QToolButton>(page, d.editButton)->click();
    RecordFormPage *form = nullptr;
    QTRY_VERIFY((form = f->navigator.top<RecordFormPage>()) != nullptr);
    QTRY_VERIFY(!form->isLoading());
    QVERIFY(f->settle());
    auto *status_ = form->findChild<QComboBox *>(d.fieldPrefix + QStringLiteral("status"));
    QVERIFY(status_);
    QCOMPARE(status_->currentData().toString(), status);
    auto *observatii = form->findChild<QPlainTextEdit *>(d.fieldPrefix + QStringLiteral("observatii"));
    QVERIFY(observatii);
    observatii->setPlainText(QStringLiteral("Verificat la predare."));
    QCOMPARE(form->saveButton()->text(), QStringLiteral("Salvează modificările"));
    form->saveButton()->click();
    QTRY_COMPARE(f->backend().count(d.script, QStringLiteral("update")), updates + 2);
    const QJsonObject edited = f->backend().last(d.script, QStringLiteral("update")).json();
    QCOMPARE(edited.value(QStringLiteral("observatii")).toString(), QStringLiteral("Verificat la predare."));
    QCOMPARE(edited.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(edited.value(QStringLiteral("aplica_semnatura")).toVariant().toInt(), 1);
}

void TestAdresaPvDetailScreen::formOpenedWhileThePreviewSaves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refused"); // the write-back
    // The record's status and its label once the write-back is answered.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("semnatura");
    QTest::newRow("report") << "pv" << false << "finalizat" << "Finalizat" << 1;
    QTest::newRow("letter") << "adresa" << false << "draft" << "Ciornă" << 1;
    QTest::newRow("contract") << "contract" << false << "activ" << "Activ" << 1;
    QTest::newRow("report, refused") << "pv" << true << "draft" << "Ciornă" << 0;
    QTest::newRow("letter, refused") << "adresa" << true << "draft" << "Ciornă" << 0;
    QTest::newRow("contract, refused") << "contract" << true << "draft" << "Ciornă" << 0;
}

// "Editează" pressed while the preview's write-back waits for the server:
// the form never starts from the record that write-back replaces. Taken,
// the form shows the record as written and its save sends it with only
// the change typed; refused, the detail says so in orange and the form,
// opened again, starts from the record the server still holds.
void TestAdresaPvDetailScreen::formOpenedWhileThePreviewSaves()
{
    QFETCH(QString, kind);
    QFETCH(bool, refused);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    QFETCH(int, semnatura);
    // The write-back is answered late, within the time the program waits.
    // Long enough for the pages to be left and opened again before the
    // answer, beside twice as many tests as processors.
    constexpr int kAnswerMs = 10000;
    auto f = contracteSignedIn(demo::kCompanyUser, 4 * kAnswerMs);
    const DraftDetail d = openDraft(*f, kind);
    QWidget *page = d.page.get();
    DocumentPreviewScreen *preview = previewToSave(*f, d);
    QVERIFY(preview);
    QElapsedTimer sent;
    const int updates = saveAnsweredLate(*f, preview, d.script, refused, kAnswerMs, sent);
    QVERIFY(updates >= 0);
    const QPointer<DocumentPreviewScreen> left(preview);
    preview->requestLeave();
    QTRY_VERIFY(f->navigator.pages.empty() && !left);
    auto *edit = visibleChild<QToolButton>(page, d.editButton);
    edit->click();
    QVERIFY2(sent.elapsed() < kAnswerMs, "the write-back was answered before the form was asked for");

    // Once the write-back is answered.
    QVERIFY(f->settle());
    if (refused) {
        // Nothing opened over the warning; the record stays as it was.
        QTRY_COMPARE(snackText(page), d.warning + QStringLiteral(": Înregistrare blocată"));
        QCOMPARE(SnackBar::current(page)->color(), SnackBar::orange);
        QVERIFY(f->navigator.pages.empty());
        QTRY_VERIFY(edit->isEnabled());
        edit->click();
    }
    savedFromTheForm(*f, d, edit, updates + 2, shown, status, semnatura);
}

void TestAdresaPvDetailScreen::writeBackLandsAfterItsPagesClosed_data()
{
    QTest::addColumn<QString>("kind");
    // How the record is opened again while the write-back is on its way:
    // its card on the list ("card"), or a detail page already on the
    // record as listed before ("detail"), whose "Editează" is pressed; or
    // not until the answer came ("none").
    QTest::addColumn<QString>("reopened");
    QTest::addColumn<bool>("refused"); // the write-back
    // The record once the write-back is answered: its status, as the form
    // and the card show it, and its signature flag.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("semnatura");
    QTest::newRow("contract") << "contract" << "none" << false << "activ" << "Activ" << 1;
    QTest::newRow("contract, card") << "contract" << "card" << false << "activ" << "Activ" << 1;
    QTest::newRow("contract, detail") << "contract" << "detail" << false << "activ" << "Activ" << 1;
    QTest::newRow("report, card") << "pv" << "card" << false << "finalizat" << "Finalizat" << 1;
    QTest::newRow("letter, detail") << "adresa" << "detail" << false << "draft" << "Ciornă" << 1;
    QTest::newRow("contract, card, refused") << "contract" << "card" << true << "draft" << "Ciornă" << 0;
    QTest::newRow("report, detail, refused") << "pv" << "detail" << true << "draft" << "Ciornă" << 0;
}

// A draft opened from its list, saved in its preview, and both the preview
// and the detail left before the server answered the write-back: the list
// reads the record as the server still holds it ("Ciornă", deletable).
// Opened again meanwhile, nothing opens on that record: the card, or the
// pressed "Editează" of a detail already open on it, waits. Taken, the
// list reads the record as written (its status, and no delete for a record
// that is no longer a draft), the waiting page opens on it, and the form's
// save sends it with only the change typed. Refused, the page the user is
// on says so in orange, nothing opens, and the form starts from the record
// the server still holds.
void TestAdresaPvDetailScreen::writeBackLandsAfterItsPagesClosed()
{
    QFETCH(QString, kind);
    QFETCH(QString, reopened);
    QFETCH(bool, refused);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    QFETCH(int, semnatura);
    // The write-back is answered late, within the time the program waits.
    // Long enough for the pages to be left and opened again before the
    // answer, beside twice as many tests as processors.
    constexpr int kAnswerMs = 10000;
    auto f = contracteSignedIn(demo::kCompanyUser, 4 * kAnswerMs);
    const DraftDetail names = draftNames(kind);
    const ListedDraft listed = openListedDraft(*f, kind);
    CardListView *list = listed.page->list();
    const QString draftCard = cardRead(list, listed.numar);
    QVERIFY2(draftCard.contains(QStringLiteral("stare: Ciornă"))
                 && draftCard.endsWith(QStringLiteral("Șterge ciornă")),
             qPrintable(draftCard));

    // From the list to the detail, then to the preview, which saves.
    list->openRow(rowOfNumber(list, listed.numar));
    QWidget *detail = nullptr;
    QTRY_VERIFY((detail = topDetail(*f)) != nullptr);
    waitModules(detail);
    DocumentPreviewScreen *preview = previewToSave(*f, detail, names.previewButton);
    QVERIFY(preview);
    QElapsedTimer sent;
    const int updates = saveAnsweredLate(*f, preview, names.script, refused, kAnswerMs, sent);
    QVERIFY(updates >= 0);
    const QJsonObject written = f->backend().last(names.script, QStringLiteral("update")).json();
    QCOMPARE(written.value(QStringLiteral("aplica_semnatura")).toVariant().toInt(), 1);

    // Both pages left: the list reads the record as the server still holds
    // it.
    const int reads = f->backend().count(names.script, QStringLiteral("list"));
    const QPointer<DocumentPreviewScreen> leftPreview(preview);
    preview->requestLeave();
    QTRY_VERIFY(!leftPreview);
    f->navigator.pop();
    QTRY_VERIFY(f->navigator.pages.empty());
    QTRY_COMPARE(f->backend().count(names.script, QStringLiteral("list")), reads + 1);
    QTRY_COMPARE(cardRead(list, listed.numar), draftCard);

    // Opened again before the answer: nothing opens yet.
    std::unique_ptr<QWidget> stale;
    QToolButton *edit = nullptr;
    QWidget *sayer = listed.page.get();
    if (reopened == QLatin1String("card")) {
        list->openRow(rowOfNumber(list, listed.numar));
        // The card waits: its buttons are off, it is read as busy and
        // announces nothing (its opening would do nothing now).
        QTRY_VERIFY2(cardRead(list, listed.numar).endsWith(QStringLiteral("se lucrează | ")),
                     qPrintable(cardRead(list, listed.numar)));
    } else if (reopened == QLatin1String("detail")) {
        stale = openStaleDetail(*f, kind, listed.numar);
        QVERIFY(stale);
        sayer = stale.get();
        waitModules(stale.get());
        QVERIFY(rowValues(stale.get()).contains(QStringLiteral("Status: Ciornă")));
        edit = visibleChild<QToolButton>(stale.get(), names.editButton);
        edit->click();
        QVERIFY(!edit->isEnabled());
    }
    QVERIFY(f->navigator.pages.empty());
    QVERIFY2(sent.elapsed() < kAnswerMs, "the write-back was answered before the record was opened again");
    // The server holds the record as written by the time its answer leaves.
    if (!refused)
        storeWritten(*f, kind, written);

    if (refused) {
        // Said where the user is; nothing opens over it, the record stays.
        QTRY_COMPARE(snackText(sayer), names.warning + QStringLiteral(": Înregistrare blocată"));
        QCOMPARE(SnackBar::current(sayer)->color(), SnackBar::orange);
        QVERIFY(f->navigator.pages.empty());
        QTRY_COMPARE(cardRead(list, listed.numar), draftCard);
        if (edit) {
            QTRY_VERIFY(edit->isEnabled());
            edit->click();
        } else {
            list->openRow(rowOfNumber(list, listed.numar));
        }
    } else {
        // The list reads the record as written.
        QTRY_VERIFY2(cardRead(list, listed.numar).contains(QStringLiteral("stare: ") + shown),
                     qPrintable(cardRead(list, listed.numar)));
        QCOMPARE(cardRead(list, listed.numar).endsWith(QStringLiteral("Șterge ciornă")),
                 status == QLatin1String("draft"));
    }
    if (!edit) {
        if (reopened == QLatin1String("none"))
            list->openRow(rowOfNumber(list, listed.numar));
        // The detail opens on the record as written.
        QTRY_VERIFY((detail = topDetail(*f)) != nullptr);
        QVERIFY2(rowValues(detail).contains(QStringLiteral("Status: ") + shown),
                 qPrintable(rowValues(detail).join('|')));
        waitModules(detail);
        edit = visibleChild<QToolButton>(detail, names.editButton);
        edit->click();
    } else {
        QTRY_VERIFY(rowValues(stale.get()).contains(QStringLiteral("Status: ") + shown));
    }
    savedFromTheForm(*f, names, edit, updates + 2, shown, status, semnatura);
}

QTEST_MAIN(TestAdresaPvDetailScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_adresa_pv_detail_screen.moc"
