// The secretariat's and the registers' work run from the keyboard: the
// school documents, the grade book, the attendance register, the staffing
// sheet, the own base's import and the pupil's archive. Each is started
// with Return on its button, answered and refused; then the keyboard
// stands on that button again, never on the page's "Ieșire" or "Înapoi",
// and a second Return leaves no page.
#include "card_list_probe.h"
#include "keyboard_after_work.h"
#include "recording_platform.h"
#include "xlsx_fixture.h"

#include "core/cnp_validator.h"
#include "core/providers/an_scolar_provider.h"
#include "screens/fm/baza_proprie_screen.h"
#include "screens/fm/import_report_dialog.h"
#include "screens/registers/cataloage_screen.h"
#include "screens/registers/condica_screen.h"
#include "screens/registers/incadrare_screen.h"
#include "screens/secretariat/portofoliu_elev_detalii_screen.h"
#include "screens/secretariat/secretariat_dialogs.h"
#include "screens/secretariat/secretariat_documente_screen.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/controls/busy_overlay.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

const QString kPupil = QStringLiteral("Dumitrescu M. Elena");
const QString kCatalogPdf = paths::mainSibling(QStringLiteral("catalog_pdf.php"));
const QString kCondicaPdf = paths::mainSibling(QStringLiteral("condica_pdf.php"));
const QString kIncadrarePdf = paths::mainSibling(QStringLiteral("incadrare_pdf.php"));
const QString kRefusal = QStringLiteral("Serverul nu poate genera documentul acum.");

// A case on the school account (the current school year chosen when
// withYear); refused, the server answers the work's request at path and
// action with refusal.
WorkCase schoolCase(bool withYear, bool refused, const QString &path, const QString &action,
                    const FakeReply &refusal = FakeReply::text("indisponibil", 503))
{
    WorkCase c;
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    c.fixture = std::make_unique<ScreenFixture>(options);
    if (withYear)
        await(c.fixture->context().anScolar().load());
    if (refused)
        c.fixture->backend().reply(path, action, refusal);
    return c;
}

// Shows Page, on its own, as the case's page.
template <typename Page, typename... Args>
Page *openPage(WorkCase &c, QSize size, Args &&...args)
{
    auto screen = c.fixture->open<Page>(size, std::forward<Args>(args)...);
    Page *page = screen.get();
    c.page = std::move(screen);
    return page;
}

// The snack bars shown while a case runs, kept by its closures.
std::shared_ptr<ShownSnacks> watchSnacks()
{
    return std::make_shared<ShownSnacks>();
}

bool shownStartingWith(const ShownSnacks &snacks, const QString &prefix)
{
    for (const QString &text : snacks.texts())
        if (text.startsWith(prefix))
            return true;
    return false;
}

// How a PDF's work ended: refused, with the failure shown; answered, with
// the PDF handed to the system to open.
bool pdfOutcomeShown(WorkCase &c, const ShownSnacks &snacks, bool refused, const QString &failure)
{
    if (refused)
        return shownStartingWith(snacks, failure);
    return !c.fixture->env.platform().calls.filter(QRegularExpression(QStringLiteral("^openFile "))).isEmpty();
}

// The dialog of type T named name that shows over page and has the
// keyboard; null when none does.
template <typename T>
T *activeDialog(QWidget *page, const QString &name)
{
    T *dialog = shownDialog<T>(page, name);
    if (!dialog || !QTest::qWaitForWindowActive(dialog))
        return nullptr;
    const bool keyboard = QTest::qWaitFor([dialog] {
        QWidget *focus = QApplication::focusWidget();
        return focus && dialog->isAncestorOf(focus);
    });
    return keyboard ? dialog : nullptr;
}

// The school documents: a class and a pupil chosen, the keyboard on the
// document's button; Return asks for the document's details, a number is
// typed in the dialog's first field and Return there generates the PDF.
WorkCase documentCase(bool refused, bool certificate)
{
    WorkCase c = schoolCase(true, refused, paths::kMain, QStringLiteral("sec_date_elev"), FakeReply::failure(kRefusal));
    auto *page = openPage<secretariat::SecretariatDocumenteScreen>(c, QSize(1100, 700));
    if (!waitUntil([page] { return rowCount(page->classList()) > 0; }))
        return c;
    if (!clickRow(page->classList(), int(rowTexts(page->classList()).indexOf(QStringLiteral("a VII-a B")))))
        return c;
    if (!waitUntil([page] { return rowTexts(page->pupilList()).contains(kPupil); }))
        return c;
    if (!clickRow(page->pupilList(), int(rowTexts(page->pupilList()).indexOf(kPupil))))
        return c;
    c.start = certificate ? page->certificateButton() : page->situationButton();
    const QString dialogName = certificate ? QStringLiteral("adeverintaDialog") : QStringLiteral("situatieDialog");
    c.press = [dialogName](WorkCase &c) {
        QTest::keyClick(c.start, Qt::Key_Return);
        auto *dialog = activeDialog<secretariat::DocumentDialog>(c.page.get(), dialogName);
        QVERIFY2(dialog, "Return on the button asked for no details");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->numberField()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    auto snacks = watchSnacks();
    const QString failure = certificate ? QStringLiteral("Eroare generare adeverință: ")
                                        : QStringLiteral("Eroare generare situație: ");
    c.ended = [page, refused, failure, snacks](WorkCase &c) {
        if (page->busyCover()->isVisible()
            || c.fixture->backend().count(paths::kMain, QStringLiteral("sec_date_elev")) == 0)
            return false;
        return pdfOutcomeShown(c, *snacks, refused, failure + kRefusal);
    };
    c.kept = [page](WorkCase &) {
        auto *name = page->findChild<QLabel *>(QStringLiteral("selectedElevName"));
        return name && name->isVisible() && name->text() == kPupil;
    };
    return c;
}

WorkCase situatie(bool refused)
{
    return documentCase(refused, false);
}

WorkCase adeverinta(bool refused)
{
    return documentCase(refused, true);
}

// The grade book of the class in row: its button generates (or brings the
// stored copy up to date) at once; for a class whose copy is current it
// asks first, and Return on the question's "Regenerează" generates.
WorkCase gradeBookCase(bool refused, int row, const QString &label, bool asks)
{
    WorkCase c = schoolCase(true, refused, kCatalogPdf, QString());
    auto *page = openPage<registers::CataloageScreen>(c, QSize(1100, 700));
    if (!waitUntil([page] { return !page->classes().isEmpty(); }) || !clickRow(page->classList(), row))
        return c;
    if (!waitUntil([page] { return !page->isChecking() && page->pdfState().has_value(); }))
        return c;
    auto *generate = page->findChild<QPushButton *>(QStringLiteral("cataloageGenereaza"));
    if (!generate || generate->text() != label)
        return c;
    c.start = generate;
    c.press = [asks](WorkCase &c) {
        QTest::keyClick(c.start, Qt::Key_Return);
        if (!asks)
            return;
        auto *dialog = activeDialog<QDialog>(c.page.get(), QStringLiteral("regenerateDialog"));
        QVERIFY2(dialog, "Return on the button asked nothing");
        QWidget *on = QApplication::focusWidget();
        QVERIFY2(on && on->objectName() == QLatin1String("regenerateButton"), qPrintable(describedControl(on)));
        QTest::keyClick(on, Qt::Key_Return);
    };
    auto snacks = watchSnacks();
    c.ended = [page, refused, snacks](WorkCase &c) {
        if (page->busy()->isBusy() || page->isChecking() || c.fixture->backend().count(kCatalogPdf) == 0)
            return false;
        return pdfOutcomeShown(c, *snacks, refused, QStringLiteral("Eroare generare: "));
    };
    return c;
}

WorkCase gradeBookNew(bool refused)
{
    return gradeBookCase(refused, 0, QStringLiteral("Generare Catalog PDF"), false);
}

WorkCase gradeBookUpdate(bool refused)
{
    return gradeBookCase(refused, 2, QStringLiteral("Actualizare Catalog PDF"), false);
}

WorkCase gradeBookRegenerate(bool refused)
{
    return gradeBookCase(refused, 1, QStringLiteral("Generare Catalog PDF"), true);
}

// The attendance register printed by one of its print buttons, a director
// typed first.
WorkCase registerCase(bool refused, const QString &kind)
{
    WorkCase c = schoolCase(true, refused, kCondicaPdf, QString());
    auto *page = openPage<registers::CondicaScreen>(c, QSize(1000, 700));
    if (!waitUntil([page] { return page->listsLoaded(); }))
        return c;
    QTest::keyClicks(page->directorField(), QStringLiteral("Ionescu Maria"));
    c.start = page->findChild<QPushButton *>(QStringLiteral("condicaPrint_") + kind);
    auto snacks = watchSnacks();
    c.ended = [page, refused, snacks](WorkCase &c) {
        const auto buttons = page->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^condicaPrint_")));
        for (QPushButton *button : buttons)
            if (!button->isEnabled())
                return false;
        if (c.fixture->backend().count(kCondicaPdf) == 0)
            return false;
        return pdfOutcomeShown(c, *snacks, refused, QStringLiteral("Eroare generare: "));
    };
    c.kept = [page](WorkCase &) { return page->directorField()->text() == QLatin1String("Ionescu Maria"); };
    return c;
}

WorkCase registerTeachers(bool refused)
{
    return registerCase(refused, QStringLiteral("cadre"));
}

WorkCase registerAuxiliary(bool refused)
{
    return registerCase(refused, QStringLiteral("auxiliar"));
}

// The staffing sheet's "Generare PDF"; once a PDF is made, "Deschide
// PDF-ul generat" shows beside it.
WorkCase staffing(bool refused)
{
    WorkCase c = schoolCase(true, refused, kIncadrarePdf, QString());
    auto *page = openPage<registers::IncadrareScreen>(c, QSize(900, 760), QStringLiteral("incadrare_fisa"));
    c.start = page->findChild<QPushButton *>(QStringLiteral("incadrareGenereaza"));
    auto snacks = watchSnacks();
    c.ended = [page, refused, snacks](WorkCase &c) {
        if (page->busy()->isBusy() || c.fixture->backend().count(kIncadrarePdf) == 0)
            return false;
        return pdfOutcomeShown(c, *snacks, refused, QStringLiteral("Eroare generare PDF: "));
    };
    return c;
}

QString validCnp(int serial)
{
    const QString first12 = QStringLiteral("612030504%1").arg(serial, 3, 10, QLatin1Char('0'));
    return first12 + QString::number(CnpValidator::cifraControl(first12));
}

// The own base's import of a SIIIR report: the file chosen in the file
// dialog, the report read and sent; answered, its report shows and Return
// closes it.
WorkCase ownBaseImportCase(bool refused)
{
    WorkCase c =
        schoolCase(false, refused, paths::kMain, QStringLiteral("fm_baza_import"), FakeReply::failure(kRefusal));
    auto dir = std::make_shared<QTemporaryDir>();
    const QString path = dir->filePath(QStringLiteral("raport.xlsx"));
    if (!XlsxFixture()
             .sheet(QStringLiteral("Raport 400"),
                    XlsxFixture::reportRows(
                        {{validCnp(901), QStringLiteral("Nou"), QStringLiteral("A"), QStringLiteral("Unu")},
                         {validCnp(902), QStringLiteral("Nou"), QString(), QStringLiteral("Doi")}}))
             .save(path))
        return c;
    c.fixture->env.platform().dialogAnswers.enqueue(path);
    auto *page = openPage<fm::BazaProprieScreen>(c, QSize(1000, 700));
    c.start = page->findChild<QPushButton *>(QStringLiteral("importButton"));
    c.press = [refused](WorkCase &c) {
        QTest::keyClick(c.start, Qt::Key_Return);
        if (refused)
            return;
        auto *report = activeDialog<fm::ImportReportDialog>(c.page.get(), QStringLiteral("importReportDialog"));
        QVERIFY2(report, qPrintable(snackText(c.page.get())));
        QCOMPARE(report->countLines().value(0), QStringLiteral("2 elevi importați cu succes"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    auto snacks = watchSnacks();
    c.ended = [page, refused, snacks, dir](WorkCase &c) {
        if (page->isBusy() || c.fixture->backend().count(paths::kMain, QStringLiteral("fm_baza_import")) == 0)
            return false;
        if (refused)
            return shownStartingWith(*snacks, QStringLiteral("Eroare import: ") + kRefusal);
        for (fm::ImportReportDialog *report : page->findChildren<fm::ImportReportDialog *>())
            if (report->isVisible())
                return false;
        return true;
    };
    return c;
}

// The pupil's digital file saved as a ZIP archive where the save dialog
// says.
WorkCase pupilArchiveCase(bool refused)
{
    WorkCase c = schoolCase(false, refused, paths::kMain, QStringLiteral("portofoliu_sec_zip_elev"));
    RecordingPlatform &platform = c.fixture->env.platform();
    platform.dialogAnswers.enqueue(QDir(platform.root()).filePath(QStringLiteral("ales.zip")));
    auto *page = openPage<secretariat::PortofoliuElevDetaliiScreen>(c, QSize(900, 700), demo::kPupilCnp,
                                                                    QStringLiteral("Elena D."));
    c.start = page->findChild<QPushButton *>(QStringLiteral("portofoliuExport"));
    auto snacks = watchSnacks();
    c.ended = [page, refused, snacks](WorkCase &c) {
        if (page->isExporting()
            || c.fixture->backend().count(paths::kMain, QStringLiteral("portofoliu_sec_zip_elev")) == 0)
            return false;
        return shownStartingWith(*snacks,
                                 refused ? QStringLiteral("Eroare export ZIP: ") : QStringLiteral("✓ Arhivă salvată"));
    };
    return c;
}

} // namespace

// A table per screen (or two): a row that fails waits a minute for the
// keyboard, and the test library stops a test function after five.
class TestKeyboardAfterWorkSecretariat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void schoolDocuments_data();
    void schoolDocuments() { runWorkRow(); }
    void gradeBook_data();
    void gradeBook() { runWorkRow(); }
    void gradeBookAsksFirst_data();
    void gradeBookAsksFirst() { runWorkRow(); }
    void attendanceRegister_data();
    void attendanceRegister() { runWorkRow(); }
    void staffingSheet_data();
    void staffingSheet() { runWorkRow(); }
    void ownBaseImport_data();
    void ownBaseImport() { runWorkRow(); }
    void pupilArchive_data();
    void pupilArchive() { runWorkRow(); }
};

void TestKeyboardAfterWorkSecretariat::initTestCase()
{
    // As the program starts: Return presses the button it is on.
    startWidgets(*qApp);
}

void TestKeyboardAfterWorkSecretariat::schoolDocuments_data()
{
    addWorkColumns();
    addWorkRows("Situație școlară", situatie);
    addWorkRows("Adeverință elev", adeverinta);
}

void TestKeyboardAfterWorkSecretariat::gradeBook_data()
{
    addWorkColumns();
    addWorkRows("Generare Catalog PDF", gradeBookNew);
    addWorkRows("Actualizare Catalog PDF", gradeBookUpdate);
}

void TestKeyboardAfterWorkSecretariat::gradeBookAsksFirst_data()
{
    addWorkColumns();
    addWorkRows("Regenerează", gradeBookRegenerate);
}

void TestKeyboardAfterWorkSecretariat::attendanceRegister_data()
{
    addWorkColumns();
    addWorkRows("Print Cadre Didactice", registerTeachers);
    addWorkRows("Print Auxiliar / Nedidactic", registerAuxiliary);
}

void TestKeyboardAfterWorkSecretariat::staffingSheet_data()
{
    addWorkColumns();
    addWorkRows("Generare PDF", staffing);
}

void TestKeyboardAfterWorkSecretariat::ownBaseImport_data()
{
    addWorkColumns();
    addWorkRows("Importă din Excel", ownBaseImportCase);
}

void TestKeyboardAfterWorkSecretariat::pupilArchive_data()
{
    addWorkColumns();
    addWorkRows("Export arhivă ZIP", pupilArchiveCase);
}

QTEST_MAIN(TestKeyboardAfterWorkSecretariat)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_after_work_secretariat.moc"
