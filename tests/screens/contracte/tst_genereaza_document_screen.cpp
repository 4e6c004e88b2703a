// The contract document wizard against the demo back end: choosing a
// contract template, the fields pre-filled from the contract and its
// client, generating and storing, and the failures of every step.
#include "accessibility_walker.h"
#include "drawn_contrast.h"
#include "drawn_icon.h"
#include "await.h"
#include "contracte_fixture.h"
#include "hostile_docx.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/genereaza_document_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/office/docx_package.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/controls/marked_note.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kWizardTemplates = QStringLiteral("/contracte_admin/api/templateuri.php");
const QString kWizardStore = QStringLiteral("/contracte_admin/api/documente_mele.php");

std::unique_ptr<ScreenFixture> wizardFixture()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    return f;
}

DemoContracteUnit &wizardUnit(ScreenFixture &f)
{
    return *f.school->contracte.unitFor(demo::kCompanyUser);
}

// Adds a contract template to the company's library; its id.
int wizardTemplate(ScreenFixture &f, const QString &denumire, const QByteArray &bytes,
                   const QString &tip = QStringLiteral("contract"))
{
    const int id = f.school->contracte.newId();
    wizardUnit(f).templateuri << QJsonObject{{QStringLiteral("id"), id},
                                             {QStringLiteral("abonat_id"), wizardUnit(f).id()},
                                 {QStringLiteral("tip"), tip},
                                             {QStringLiteral("denumire"), denumire},
                                             {QStringLiteral("fisier_nume"), QStringLiteral("model.docx")},
                                             {QStringLiteral("sursa"), QStringLiteral("propriu")}};
    if (!bytes.isEmpty())
        wizardUnit(f).templateFiles.insert(id, bytes);
    return id;
}

QByteArray wizardCim()
{
    return demo::docx(QStringLiteral("CONTRACT INDIVIDUAL DE MUNCĂ"),
                      {QStringLiteral("Nr. {{nr_contract}} din {{data_contract}}"),
                       QStringLiteral("Între angajator și {{nume_prestator}}, CNP {{cnp}}, domiciliat în "
                                      "{{adresa_prestator}},"),
                       QStringLiteral("în funcția de {{post}}.")});
}

Contract wizardContract(ScreenFixture &f)
{
    // The company's first contract has a client among its clients.
    return Contract::fromJson(wizardUnit(f).contracte.first());
}

int wizardCount(ScreenFixture &f, const QString &path, const QString &action)
{
    int count = 0;
    for (const RecordedRequest &r : f.backend().requests())
        count += (r.path == path && r.action() == action) ? 1 : 0;
    return count;
}

QJsonObject wizardLastUpload(ScreenFixture &f)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kWizardStore && it->action() == QLatin1String("upload"))
            return it->json();
    return {};
}

QString describeOf(QAccessibleInterface *node)
{
    return QString::number(int(node->role())) + QLatin1Char(' ') + node->text(QAccessible::Name);
}

int wizardRowOf(GenereazaDocumentScreen &page, const QString &denumire)
{
    for (int i = 0; i < page.templates().size(); ++i)
        if (page.templates().at(i).denumire == denumire)
            return i;
    return -1;
}

// Chooses a template by a click on its card.
void wizardChoose(GenereazaDocumentScreen &page, const QString &denumire)
{
    auto *list = page.findChild<CardListView *>(QStringLiteral("wizardTemplateList"));
    QVERIFY(list);
    const int row = wizardRowOf(page, denumire);
    QVERIFY2(row >= 0, qPrintable(denumire));
    QVERIFY(clickRow(list, row));
}

} // namespace

class TestGenereazaDocumentScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void generatesAndStoresTheDocument();
    void failedDownloadClearsTheChoice_data();
    void failedDownloadClearsTheChoice();
    void backThenAnotherTemplate();
    void refusedUploadKeepsTheValues();
    void withoutContractTemplates();
    void failedLoadShowsTheEmptyLibrary();
    void templateWithoutPlaceholders();
    void firstStepAsDrawn();
};

void TestGenereazaDocumentScreen::generatesAndStoresTheDocument()
{
    auto f = wizardFixture();
    wizardTemplate(*f, QStringLiteral("Contract de muncă (model)"), wizardCim());
    const Contract contract = wizardContract(*f);
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), contract);
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(page->templates().size(), 2);
    QVERIFY(page->client());
    QVERIFY(!page->continueButton()->isEnabled());
    auto *list = page->findChild<CardListView *>(QStringLiteral("wizardTemplateList"));
    const int row = wizardRowOf(*page, QStringLiteral("Contract de muncă (model)"));
    QCOMPARE(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Contract de muncă (model), Template propriu"));
    QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    saveScreenshot(page.get(), QStringLiteral("genereaza_document_pas1"));

    wizardChoose(*page, QStringLiteral("Contract de muncă (model)"));
    QTRY_COMPARE(page->step(), 1);
    QVERIFY(!page->isBusy());
    QCOMPARE(page->placeholders(),
             QStringList({"adresa_prestator", "cnp", "data_contract", "nr_contract", "nume_prestator", "post"}));
    QCOMPARE(page->field(QStringLiteral("nr_contract"))->text(), contract.numarContract);
    QCOMPARE(page->field(QStringLiteral("nume_prestator"))->text(),
             QStringLiteral("Domnul/Doamna ") + page->client()->denumire);
    QCOMPARE(page->field(QStringLiteral("post"))->text(), QString());
    QVERIFY(page->context(QStringLiteral("post")).contains(QStringLiteral("{{post}}")));
    QCOMPARE(page->field(QStringLiteral("post"))->placeholderText(), page->context(QStringLiteral("post")));
    auto *note = page->findChild<MarkedNote *>(QStringLiteral("wizardCount"));
    QVERIFY(note && note->isVisible());
    QLabel *count = note->textLabel();
    QVERIFY(count && count->isVisible());
    // The information sign is an icon drawn before the words, apart from
    // them, never a letter run into the sentence.
    const QImage sign = note->grab(note->markRect()).toImage();
    const QImage info = glyphIcon(glyphs::kInfo,
                                  AppTheme::readable(AppTheme::accentBlue, AppTheme::levelGimSurface,
                                                     AppTheme::kIconContrast).ink,
                                  MarkedNote::kMarkSize)
                            .pixmap(MarkedNote::kMarkSize, MarkedNote::kMarkSize)
                            .toImage();
    QVERIFY2(showsIcon(sign, info, AppTheme::levelGimSurface),
             qPrintable(QString::number(iconDistance(sign, info, AppTheme::levelGimSurface))));
    QVERIFY2(count->geometry().left() >= note->markRect().right() + MarkedNote::kGap,
             qPrintable(QStringLiteral("words at %1, sign to %2").arg(count->geometry().left()).arg(note->markRect().right())));
    QVERIFY2(count->text().at(0).isDigit(), qPrintable(count->text()));
    const int filledBefore = count->text().section(QLatin1Char(' '), 0, 0).toInt();
    typeText(page->field(QStringLiteral("post")), QStringLiteral("profesor & diriginte"));
    QTRY_COMPARE(count->text().section(QLatin1Char(' '), 0, 0).toInt(), filledBefore + 1);
    QVERIFY(count->text().contains(QStringLiteral(" / 6 placeholdere pre-completate")));
    problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // A field's context in the template is read once: as the field's
    // description, not again as the line shown under it.
    const QString hint = page->context(QStringLiteral("post")).simplified();
    QStringList reads;
    walkListed(QAccessible::queryAccessibleInterface(page.get()), [&](QAccessibleInterface *node) {
        if (node->state().invisible)
            return false;
        for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description})
            if (node->text(t).simplified() == hint)
                reads << describeOf(node) + QLatin1Char(' ') + QString::number(int(t));
        return true;
    });
    QCOMPARE(reads.size(), 1);
    QCOMPARE(page->field(QStringLiteral("post"))->accessibleDescription().simplified(), hint);
    saveScreenshot(page.get(), QStringLiteral("genereaza_document_pas2"));

    QSignalSpy saved(page.get(), &GenereazaDocumentScreen::saved);
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(snackText(page.get()), GenereazaDocumentScreen::kSalvat);
    QCOMPARE(f->navigator.calls.last(), QStringLiteral("pop"));
    const QJsonObject body = wizardLastUpload(*f);
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("contract"));
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(),
             QStringLiteral("Contract de muncă (model) — ") + page->client()->denumire);
    QCOMPARE(body.value(QStringLiteral("fisier_nume")).toString(),
             QStringLiteral("Contract de munc_ _model__") + QString(contract.numarContract).replace(QLatin1Char('/'), QLatin1Char('_'))
                 + QStringLiteral(".docx"));
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    // The stored document is listed by the store and holds the values.
    const QJsonObject stored = wizardUnit(*f).documenteMele.first();
    const int id = stored.value(QStringLiteral("id")).toInt();
    office::DocxPackage package(wizardUnit(*f).documentFiles.value(id));
    const QStringList paragraphs =
        office::DocxPackage::paragraphTexts(package.readPart(QStringLiteral("word/document.xml")));
    QCOMPARE(paragraphs.value(3), QStringLiteral("în funcția de profesor & diriginte."));
    QVERIFY(paragraphs.value(1).startsWith(QStringLiteral("Nr. ") + wizardContract(*f).numarContract + QStringLiteral(" din ")));
}

void TestGenereazaDocumentScreen::failedDownloadClearsTheChoice_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: the server has none
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file") << QByteArray() << false << QStringLiteral("Nu s-a putut descărca template-ul");
    QTest::newRow("not a docx") << QByteArray("just text") << false
                                << QStringLiteral("Fișierul template-ului nu este un document Word (DOCX) valid");
    QTest::newRow("connection dropped") << wizardCim() << true << QStringLiteral("Nu s-a putut descărca template-ul: ");
    QTest::newRow("oversized template") << oversizedTemplate() << false
                                        << QStringLiteral("Documentul Word depășește limitele acceptate (o parte depășește 8 MiB).");
}

void TestGenereazaDocumentScreen::failedDownloadClearsTheChoice()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, dropped);
    QFETCH(QString, message);
    auto f = wizardFixture();
    wizardTemplate(*f, QStringLiteral("Stricat"), file);
    if (dropped)
        f->backend().reply(kWizardTemplates, QStringLiteral("download"), FakeReply::dropped());
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), wizardContract(*f));
    QTRY_VERIFY(!page->isLoading());
    // A template prepared before stays unreachable once another fails.
    if (!dropped) {
        wizardChoose(*page, QStringLiteral("Contract mentenanță"));
        QTRY_COMPARE(page->step(), 1);
        QTest::mouseClick(page->backButton(), Qt::LeftButton);
        QCOMPARE(page->step(), 0);
        QVERIFY(page->continueButton()->isEnabled());
    }
    wizardChoose(*page, QStringLiteral("Stricat"));
    QTRY_VERIFY(!page->isBusy());
    QTRY_VERIFY2(snackText(page.get()).startsWith(message), qPrintable(snackText(page.get())));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QCOMPARE(page->step(), 0);
    QVERIFY(!page->chosen());
    QVERIFY(!page->continueButton()->isEnabled());
    QVERIFY(page->continueButton()->isVisible());
    QVERIFY(page->findChild<CardListView *>(QStringLiteral("wizardTemplateList"))->isEnabled());
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    QCOMPARE(page->step(), 0);
}

void TestGenereazaDocumentScreen::backThenAnotherTemplate()
{
    auto f = wizardFixture();
    wizardTemplate(*f, QStringLiteral("CIM"), wizardCim());
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), wizardContract(*f));
    QTRY_VERIFY(!page->isLoading());
    wizardChoose(*page, QStringLiteral("CIM"));
    QTRY_COMPARE(page->step(), 1);
    page->field(QStringLiteral("post"))->setText(QStringLiteral("secretar"));
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    QCOMPARE(page->step(), 0);
    // "Continuă" shows the prepared template again without a download.
    const int downloads = wizardCount(*f, kWizardTemplates, QStringLiteral("download"));
    QTest::mouseClick(page->continueButton(), Qt::LeftButton);
    QCOMPARE(page->step(), 1);
    QCOMPARE(page->field(QStringLiteral("post"))->text(), QStringLiteral("secretar"));
    QCOMPARE(wizardCount(*f, kWizardTemplates, QStringLiteral("download")), downloads);
    // Another template: only its placeholders.
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    wizardChoose(*page, QStringLiteral("Contract mentenanță"));
    QTRY_COMPARE(page->step(), 1);
    QCOMPARE(page->placeholders(), QStringList({"beneficiar", "data_an", "data_luna", "data_zi", "numar_contract"}));
    QVERIFY(!page->field(QStringLiteral("post")));
    QCOMPARE(page->field(QStringLiteral("data_an"))->text(), QString::number(QDate::currentDate().year()));
    // Clearing a pre-filled field removes its marker from the document.
    page->field(QStringLiteral("data_an"))->clear();
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(!wizardLastUpload(*f).isEmpty());
    QTRY_COMPARE(f->navigator.calls.value(f->navigator.calls.size() - 1), QStringLiteral("pop"));
    const int id = wizardUnit(*f).documenteMele.first().value(QStringLiteral("id")).toInt();
    office::DocxPackage package(wizardUnit(*f).documentFiles.value(id));
    const QString text =
        office::DocxPackage::paragraphTexts(package.readPart(QStringLiteral("word/document.xml"))).join('\n');
    QVERIFY2(!text.contains(QStringLiteral("{{data_an}}")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("{{")), qPrintable(text));
}

void TestGenereazaDocumentScreen::refusedUploadKeepsTheValues()
{
    auto f = wizardFixture();
    wizardTemplate(*f, QStringLiteral("CIM"), wizardCim());
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), wizardContract(*f));
    QTRY_VERIFY(!page->isLoading());
    wizardChoose(*page, QStringLiteral("CIM"));
    QTRY_COMPARE(page->step(), 1);
    page->field(QStringLiteral("post"))->setText(QStringLiteral("bibliotecar"));
    f->backend().replyOnce(kWizardStore, QStringLiteral("upload"), FakeReply::failure(QStringLiteral("Spațiu plin")));
    const int before = int(wizardUnit(*f).documenteMele.size());
    QSignalSpy saved(page.get(), &GenereazaDocumentScreen::saved);
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Spațiu plin"));
    QVERIFY(!page->isBusy());
    QCOMPARE(page->step(), 1);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(page->field(QStringLiteral("post"))->text(), QStringLiteral("bibliotecar"));
    QCOMPARE(int(wizardUnit(*f).documenteMele.size()), before);
    QVERIFY(!f->navigator.calls.contains(QStringLiteral("pop")));
    // A second try goes through.
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(int(wizardUnit(*f).documenteMele.size()), before + 1);
}

void TestGenereazaDocumentScreen::withoutContractTemplates()
{
    auto f = wizardFixture();
    wizardUnit(*f).templateuri.clear();
    wizardTemplate(*f, QStringLiteral("Adeverință"), wizardCim(), QStringLiteral("adeverinta"));
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), wizardContract(*f));
    QTRY_VERIFY(!page->isLoading());
    QVERIFY(page->templates().isEmpty());
    auto *box = page->findChild<QLabel *>(QStringLiteral("faraTemplateuri"));
    QVERIFY(box && box->isVisible());
    QVERIFY(box->text().contains(QStringLiteral("Nu ai template-uri de tip „contract\" în bibliotecă.")));
    QVERIFY(!page->continueButton()->isEnabled());
}

void TestGenereazaDocumentScreen::failedLoadShowsTheEmptyLibrary()
{
    auto f = wizardFixture();
    f->backend().replyOnce(kWizardTemplates, QStringLiteral("list"), FakeReply::failure(QStringLiteral("Server ocupat")));
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), wizardContract(*f));
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(snackText(page.get()), QStringLiteral("Eroare: Server ocupat"));
    QVERIFY(page->templates().isEmpty());
    QVERIFY(!page->client());
    QVERIFY(page->findChild<QLabel *>(QStringLiteral("faraTemplateuri"))->isVisible());
}

void TestGenereazaDocumentScreen::templateWithoutPlaceholders()
{
    auto f = wizardFixture();
    const QByteArray plain = demo::docx(QStringLiteral("ANEXĂ"), {QStringLiteral("Fără câmpuri.")});
    wizardTemplate(*f, QStringLiteral("Anexă fixă"), plain);
    Contract contract = wizardContract(*f);
    contract.clientId = 987654; // no such client
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), contract);
    QTRY_VERIFY(!page->isLoading());
    QVERIFY(!page->client());
    wizardChoose(*page, QStringLiteral("Anexă fixă"));
    QTRY_COMPARE(page->step(), 1);
    auto *none = page->findChild<QLabel *>(QStringLiteral("faraPlaceholdere"));
    QVERIFY(none && none->isVisible());
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    QTRY_VERIFY(!wizardLastUpload(*f).isEmpty());
    QCOMPARE(wizardLastUpload(*f).value(QStringLiteral("titlu")).toString(), QStringLiteral("Anexă fixă — contract"));
}

// The first step as drawn: each card led by its round avatar (indigo for
// the unit's own template, amber for a shared one), "Continuă" right under
// the cards, and the next step's title readable on the page.
void TestGenereazaDocumentScreen::firstStepAsDrawn()
{
    auto f = wizardFixture();
    wizardTemplate(*f, QStringLiteral("Contract de muncă (model)"), wizardCim());
    auto page = f->open<GenereazaDocumentScreen>(QSize(1280, 800), wizardContract(*f));
    QTRY_VERIFY(!page->isLoading());
    auto *list = page->findChild<CardListView *>(QStringLiteral("wizardTemplateList"));
    QVERIFY(list->model()->rowCount() > 0);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QColor fill = page->templates().at(row).estePartajat() ? AppTheme::amberSurface : AppTheme::indigoSurface;
        const QRect card = list->visualRect(list->model()->index(row, 0));
        const QImage shot = list->viewport()->grab(QRect(card.left(), card.top(), 70, card.height())).toImage();
        int filled = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                filled += QColor(shot.pixel(x, y)) == fill ? 1 : 0;
        QVERIFY2(filled > 400, qPrintable(QStringLiteral("row %1: %2 pixels of the avatar").arg(row).arg(filled)));
    }
    const int cardsEnd = list->mapTo(page.get(), QPoint(0, list->height())).y();
    const int buttonTop = page->continueButton()->mapTo(page.get(), QPoint(0, 0)).y();
    QVERIFY2(buttonTop >= cardsEnd && buttonTop - cardsEnd <= 24,
             qPrintable(QStringLiteral("cards end at %1, \"Continuă\" at %2").arg(cardsEnd).arg(buttonTop)));
    auto *next = page->findChild<QLabel *>(QStringLiteral("step2Header"));
    const double contrast = drawnContrast(next->grab().toImage());
    QVERIFY2(contrast >= AppTheme::kMessageContrast, qPrintable(QString::number(contrast)));
    saveScreenshot(page.get(), QStringLiteral("genereaza_document_pas1_desenat"));
}

QTEST_MAIN(TestGenereazaDocumentScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_genereaza_document_screen.moc"
