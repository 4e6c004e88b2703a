// The letter and handover-report detail pages against the demo back end:
// their rows, their module lists written through their own scripts, the
// empty-library message and the preview's client lookup; with the
// contract's, what a save in the preview leaves for the detail and its form.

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
#include "screens/contracte/adresa_preview_screen.h"
#include "screens/contracte/proces_verbal_preview_screen.h"
#include "screens/contracte/adresa_detail_screen.h"
#include "screens/contracte/adresa_form_screen.h"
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

DraftDetail openDraft(ScreenFixture &f, const QString &kind)
{
    const QSize size(1280, 800);
    DraftDetail d;
    if (kind == QLatin1String("adresa")) {
        d = {.page = f.open<AdresaDetailScreen>(size, asDraft(firstLetter(f))),
             .script = kAdreseScript,
             .previewButton = QStringLiteral("vizionareAdresa"),
             .editButton = QStringLiteral("editeazaAdresa"),
             .fieldPrefix = QStringLiteral("adresa_"),
             .warning = QStringLiteral("Conținut salvat, dar adresa nu a putut fi actualizată")};
    } else if (kind == QLatin1String("pv")) {
        d = {.page = f.open<ProcesVerbalDetailScreen>(size, asDraft(firstReport(f))),
             .script = kPvScript,
             .previewButton = QStringLiteral("vizionarePv"),
             .editButton = QStringLiteral("editeazaPv"),
             .fieldPrefix = QStringLiteral("pv_"),
             .warning = QStringLiteral("Conținut salvat, dar starea procesului verbal nu a putut fi actualizată")};
    } else {
        d = {.page = f.open<ContractDetailScreen>(size, asDraft(demoContract(f, QStringLiteral("ES-22/2025")))),
             .script = kContracteScript,
             .previewButton = QStringLiteral("vizionareContract"),
             .editButton = QStringLiteral("editeazaContract"),
             .fieldPrefix = QStringLiteral("contract_"),
             .warning = QStringLiteral("Conținut salvat, dar starea contractului nu a putut fi actualizată")};
    }
    auto *modules = d.page->findChild<ModuleAtasateTab *>();
    if (modules)
        waitUntil([&] { return !modules->isLoading(); });
    return d;
}

// The preview of the detail opened, in edit mode with the signature
// applied, ready for "Salvează conținutul"; null when it did not open so.
DocumentPreviewScreen *previewToSave(ScreenFixture &f, const DraftDetail &d)
{
    visibleChild<QToolButton>(d.page.get(), d.previewButton)->click();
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
    void accessible_data();
    void accessible();
    void captionsReadOnThePage_data();
    void captionsReadOnThePage();
    void formStartsFromThePreviewSave_data();
    void formStartsFromThePreviewSave();
    void formOpenedWhileThePreviewSaves_data();
    void formOpenedWhileThePreviewSaves();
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
    constexpr int kAnswerMs = 3000;
    auto f = contracteSignedIn(demo::kCompanyUser, 4 * kAnswerMs);
    const DraftDetail d = openDraft(*f, kind);
    QWidget *page = d.page.get();
    DocumentPreviewScreen *preview = previewToSave(*f, d);
    QVERIFY(preview);
    const int updates = f->backend().count(d.script, QStringLiteral("update"));
    f->backend().replyOnce(d.script, QStringLiteral("update"),
                           (refused ? FakeReply::failure(QStringLiteral("Înregistrare blocată"))
                                    : FakeReply::envelope())
                               .delayed(kAnswerMs));
    QElapsedTimer sent;
    preview->findChild<QToolButton *>(QStringLiteral("previewSave"))->click();
    sent.start();
    QTRY_COMPARE(f->backend().count(d.script, QStringLiteral("update")), updates + 1);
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
    RecordFormPage *form = nullptr;
    QTRY_VERIFY((form = f->navigator.top<RecordFormPage>()) != nullptr);
    QTRY_VERIFY(!form->isLoading());
    QVERIFY(f->settle());
    QVERIFY(edit->isEnabled());
    auto *status_ = form->findChild<QComboBox *>(d.fieldPrefix + QStringLiteral("status"));
    QVERIFY(status_);
    QCOMPARE(status_->currentText(), shown);
    auto *observatii = form->findChild<QPlainTextEdit *>(d.fieldPrefix + QStringLiteral("observatii"));
    QVERIFY(observatii);
    observatii->setPlainText(QStringLiteral("Verificat la predare."));
    form->saveButton()->click();
    QTRY_COMPARE(f->backend().count(d.script, QStringLiteral("update")), updates + 2);
    const QJsonObject edited = f->backend().last(d.script, QStringLiteral("update")).json();
    QCOMPARE(edited.value(QStringLiteral("observatii")).toString(), QStringLiteral("Verificat la predare."));
    QCOMPARE(edited.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(edited.value(QStringLiteral("aplica_semnatura")).toVariant().toInt(), semnatura);
}

QTEST_MAIN(TestAdresaPvDetailScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_adresa_pv_detail_screen.moc"
