// The contract, letter and report previews against the demo back end: the
// text from the saved content or from the modules, editing, saving with the
// signatories and the record's write-back, leaving with unsaved edits, the
// signature and stamp menu, and the PDF and Word files on the Desktop.

#include "../../services/office/docx_fixture.h"
#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "drawn_contrast.h"
#include "hostile_svg.h"
#include "pdf_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/adresa_preview_screen.h"
#include "screens/contracte/contract_preview_screen.h"
#include "screens/contracte/proces_verbal_preview_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kPreviewContracte = QStringLiteral("/contracte_admin/api/contracte.php");
const QString kPreviewAdrese = QStringLiteral("/contracte_admin/api/adrese.php");
const QString kPreviewPv = QStringLiteral("/contracte_admin/api/procese_verbale.php");
const QString kPreviewAuth = QStringLiteral("/contracte_admin/api/auth.php");

std::unique_ptr<ScreenFixture> previewFixture()
{
    auto f = contracteSignedIn(demo::kCompanyUser);
    return f;
}

DemoContracteUnit &previewUnit(ScreenFixture &f)
{
    return *f.school->contracte.unitFor(demo::kCompanyUser);
}

// The attached modules of a record as the detail screen hands them on.
QList<ModulAtasat> previewModules(const QJsonArray &attached, const QList<QJsonObject> &library)
{
    QList<ModulAtasat> out;
    for (const QJsonValue &entry : attached) {
        const int id = entry.toObject().value(QStringLiteral("modul_id")).toInt();
        for (const QJsonObject &m : library)
            if (m.value(QStringLiteral("id")).toInt() == id)
                out << ModulAtasat::fromJson(
                    QJsonObject{{QStringLiteral("modul_id"), id},
                                {QStringLiteral("titlu"), m.value(QStringLiteral("titlu")).toString()},
                                {QStringLiteral("continut"), m.value(QStringLiteral("continut")).toString()},
                                {QStringLiteral("ordine"), entry.toObject().value(QStringLiteral("ordine")).toInt()}});
    }
    return out;
}

std::optional<Client> previewClientOf(const DemoContracteUnit &u, int clientId)
{
    for (const QJsonObject &c : u.clienti)
        if (c.value(QStringLiteral("id")).toInt() == clientId)
            return Client::fromJson(c);
    return std::nullopt;
}

std::unique_ptr<ContractPreviewScreen> openContract(ScreenFixture &f, int index)
{
    DemoContracteUnit &u = previewUnit(f);
    const Contract contract = Contract::fromJson(u.contracte.at(index));
    auto page = f.open<ContractPreviewScreen>(QSize(1280, 800), contract,
                                              previewModules(u.contractModule.value(*contract.id), u.module),
                                              previewClientOf(u, contract.clientId));
    return page;
}

QColor previewSnackColor(QWidget *anchor)
{
    SnackBar *bar = SnackBar::current(anchor);
    return bar ? bar->color() : QColor();
}

// The body of the last request of an action on a script.
QJsonObject previewLastBody(ScreenFixture &f, const QString &path, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == path && it->action() == action)
            return it->json();
    return {};
}

int previewCount(ScreenFixture &f, const QString &path, const QString &action)
{
    int n = 0;
    for (const RecordedRequest &r : f.backend().requests())
        if (r.path == path && r.action() == action)
            ++n;
    return n;
}

QToolButton *previewButton(QWidget *page, const QString &name)
{
    return page->findChild<QToolButton *>(name);
}

// Types into the end of block i's text as a keyboard would.
void typeIntoBlock(DocumentPreviewScreen *page, int i, const QString &text)
{
    QTextEdit *box = page->blockEditor(i);
    QVERIFY(box);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    typeText(box, text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDocumentPreviewScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void draftBuiltFromTheModules();
    void savedContentOpensInReadMode();
    void stateChipReadsInBothModes();
    void editAndSave_data();
    void editAndSave();
    void refusedSaveStaysInEditMode();
    void failedStatusUpdateWarns();
    void leavingWithUnsavedEditsAsks();
    void leavingWithoutEditsLeaves();
    void pictureMenuNeedsThePicture();
    void pictureMenuAnswersItsKeys_data();
    void pictureMenuAnswersItsKeys();
    void pictureEntriesThroughTheTree();
    void undrawablePictureSaysSo_data();
    void undrawablePictureSaysSo();
    void exportsOnTheDesktop();
    void letterPreview();
    void pdfMessageNamesTheViewersShortcut_data();
    void pdfMessageNamesTheViewersShortcut();
    void reportPreview();
    void accessibleInBothModes();
    void barDividersAreCentred();
    void readModeCaptionsAreNotEditable();
    void arrowsOnTheBackButtonNeverReachAField_data();
    void arrowsOnTheBackButtonNeverReachAField();
};

void TestDocumentPreviewScreen::draftBuiltFromTheModules()
{
    auto f = previewFixture();
    auto page = openContract(*f, 0);
    QVERIFY(!page->isLoading());
    QVERIFY(page->isEditing());
    QVERIFY(page->isBuiltFromModules());
    QVERIFY(!page->isModified());
    QCOMPARE(page->chipText(), QStringLiteral("Ciornă"));
    QCOMPARE(page->blocks().size(), 3);
    const QString parti = page->blockEditor(0)->toPlainText();
    QVERIFY2(parti.contains(QStringLiteral("Școala Gimnazială nr. 1 Onești")), qPrintable(parti));
    QVERIFY2(parti.contains(QStringLiteral("[nume_scoala]")), qPrintable(parti));
    QCOMPARE(page->blockEditor(1)->toPlainText(),
             QStringLiteral("Obiectul contractului îl constituie Mentenanță catalog electronic, în perioada 01.01.2025 – "
                            "31.08.2026."));
    QCOMPARE(page->blockEditor(2)->toPlainText(),
             QStringLiteral("Valoarea totală a contractului este de 2400.00 RON, plătibilă în 15 zile de la emiterea "
                            "facturii."));
    QCOMPARE(page->signatoryText(QStringLiteral("beneficiar")), QStringLiteral("Școala Gimnazială nr. 1 Onești"));
    QCOMPARE(page->signatoryText(QStringLiteral("prestator")), QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("previewNumberLine"))->text(),
             QStringLiteral("NR: ES-21/2025 din 01-01-2025"));
    QTRY_VERIFY(page->hasSemnaturaImage() && page->hasStampilaImage());
    QVERIFY(page->semnaturaApplied());
    saveScreenshot(page.get(), QStringLiteral("contract-preview-draft"));
}

void TestDocumentPreviewScreen::savedContentOpensInReadMode()
{
    auto f = previewFixture();
    auto page = openContract(*f, 1);
    QVERIFY(!page->isEditing());
    QVERIFY(page->isSaved());
    QVERIFY(!page->isBuiltFromModules());
    // Filling the signatories from the saved entry is no edit.
    QVERIFY(!page->isModified());
    QCOMPARE(page->chipText(), QStringLiteral("Salvat"));
    QCOMPARE(page->blocks().size(), 1);
    QCOMPARE(page->blockEditor(0)->toPlainText(), QStringLiteral("Între Edu Soft Consulting SRL și Liceul Tehnologic Buhuși."));
    QVERIFY(page->blockEditor(0)->isReadOnly());
    QCOMPARE(page->signatoryText(QStringLiteral("prestator")), QStringLiteral("Edu Soft Consulting SRL"));
    QCOMPARE(page->signatoryText(QStringLiteral("beneficiar_functie")), QStringLiteral("Director"));
    QVERIFY(page->semnaturaApplied());
    QVERIFY(!page->stampilaApplied());
    QVERIFY(previewButton(page.get(), QStringLiteral("previewEdit"))->isVisible());
    QVERIFY(!previewButton(page.get(), QStringLiteral("previewSave"))->isVisible());
    saveScreenshot(page.get(), QStringLiteral("contract-preview-saved"));

    // The edit button switches to edit mode and clears the saved flag.
    previewButton(page.get(), QStringLiteral("previewEdit"))->click();
    QVERIFY(page->isEditing());
    QCOMPARE(page->chipText(), QStringLiteral("Ciornă"));
    QVERIFY(!page->blockEditor(0)->isReadOnly());
    QVERIFY(!page->hasUnsavedEdits());
}

// The bar's chip, "Salvat" on the green and "Ciornă" on the orange, reads
// at 4.5:1 at least as drawn, on its colour's own hue.
void TestDocumentPreviewScreen::stateChipReadsInBothModes()
{
    auto f = previewFixture();
    auto page = openContract(*f, 1);
    auto *chip = page->findChild<QLabel *>(QStringLiteral("previewChip"));
    QVERIFY(chip);
    const auto check = [chip](const QString &words, const QColor &state) {
        QCOMPARE(chip->text(), words);
        QTRY_VERIFY(chip->isVisible() && chip->width() > 16 && chip->window()->windowHandle()
                    && chip->window()->windowHandle()->isExposed());
        // Drawn once the page has settled: the words on their fill.
        const auto innerDrawn = [chip] {
            const QImage drawn = chip->grab().toImage();
            return drawn.copy(drawn.rect().adjusted(8, 3, -8, -3));
        };
        QTRY_VERIFY(testing::drawnContrast(innerDrawn()) > 1.0);
        const QImage inner = innerDrawn();
        const double contrast = testing::drawnContrast(inner);
        const QColor fill = testing::mostDrawn(inner);
        QVERIFY2(contrast >= AppTheme::kMessageContrast,
                 qPrintable(QStringLiteral("%1: %2:1 on %3").arg(words).arg(contrast, 0, 'f', 2).arg(fill.name())));
        QVERIFY2(qAbs(fill.hsvHue() - state.hsvHue()) <= 3, qPrintable(fill.name()));
    };
    check(QStringLiteral("Salvat"), AppTheme::success);
    previewButton(page.get(), QStringLiteral("previewEdit"))->click();
    check(QStringLiteral("Ciornă"), AppTheme::warning);
    // Read as before: the chip's words.
    QCOMPARE(QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name), QStringLiteral("Ciornă"));
    saveScreenshot(page.get(), QStringLiteral("contract-preview-ciorna"));
}

void TestDocumentPreviewScreen::editAndSave_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("status");
    QTest::newRow("draft becomes active") << 0 << QStringLiteral("activ");
    QTest::newRow("suspended stays suspended") << 4 << QStringLiteral("suspendat");
}

void TestDocumentPreviewScreen::editAndSave()
{
    QFETCH(int, index);
    QFETCH(QString, status);
    auto f = previewFixture();
    auto page = openContract(*f, index);
    const QJsonObject before = previewUnit(*f).contracte.at(index);
    typeIntoBlock(page.get(), 2, QStringLiteral(" Plata în {{zi}} zile."));
    QVERIFY(page->isModified());
    QVERIFY(page->hasUnsavedEdits());
    QLineEdit *functie = page->signatoryField(QStringLiteral("beneficiar_functie"));
    functie->clear();
    typeText(functie, QStringLiteral("Director adjunct,"));

    previewButton(page.get(), QStringLiteral("previewSave"))->click();
    QTRY_COMPARE(snackText(page.get()), DocumentPreviewScreen::kSalvat);
    QCOMPARE(previewSnackColor(page.get()), SnackBar::green);
    QVERIFY(!page->isEditing());
    QVERIFY(page->isSaved());
    QVERIFY(!page->isModified());
    QVERIFY(!page->isSaving());
    QCOMPARE(page->chipText(), QStringLiteral("Salvat"));

    const QJsonObject body = previewLastBody(*f, kPreviewContracte, QStringLiteral("save_content"));
    const QJsonArray continut = body.value(QStringLiteral("continut")).toArray();
    QCOMPARE(continut.size(), 4);
    QVERIFY(continut.at(2).toObject().value(QStringLiteral("continut")).toString().endsWith(
        QStringLiteral(" Plata în {{zi}} zile.")));
    const QJsonObject semnatari = continut.at(3).toObject();
    QCOMPARE(semnatari.value(QStringLiteral("_semnatari")), QJsonValue(true));
    QCOMPARE(semnatari.value(QStringLiteral("beneficiar_functie")).toString(), QStringLiteral("Director adjunct,"));
    QCOMPARE(semnatari.value(QStringLiteral("aplica_semnatura")), QJsonValue(true));
    QCOMPARE(semnatari.value(QStringLiteral("aplica_stampila")), QJsonValue(true));

    const QJsonObject update = previewLastBody(*f, kPreviewContracte, QStringLiteral("update"));
    QCOMPARE(update.value(QStringLiteral("status")).toString(), status);
    for (const QString &key : {QStringLiteral("numar_contract"), QStringLiteral("titlu"), QStringLiteral("data_inceput"),
                               QStringLiteral("client_id")})
        QCOMPARE(update.value(key).toVariant().toString(), before.value(key).toVariant().toString());
    QCOMPARE(previewUnit(*f).contracte.at(index).value(QStringLiteral("status")).toString(), status);
    // What the server stored opens again in read mode.
    auto again = openContract(*f, index);
    QVERIFY(!again->isEditing());
    QVERIFY(again->blockEditor(2)->toPlainText().endsWith(QStringLiteral(" Plata în {{zi}} zile.")));
    QCOMPARE(again->signatoryText(QStringLiteral("beneficiar_functie")), QStringLiteral("Director adjunct,"));
}

void TestDocumentPreviewScreen::refusedSaveStaysInEditMode()
{
    auto f = previewFixture();
    auto page = openContract(*f, 0);
    typeIntoBlock(page.get(), 0, QStringLiteral(" Adăugat."));
    f->backend().replyOnce(kPreviewContracte, QStringLiteral("save_content"),
                           FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Conținutul este prea lung.")));
    previewButton(page.get(), QStringLiteral("previewSave"))->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Conținutul este prea lung."));
    QCOMPARE(previewSnackColor(page.get()), SnackBar::red);
    QVERIFY(page->isEditing());
    QVERIFY(page->hasUnsavedEdits());
    QVERIFY(page->blockEditor(0)->toPlainText().endsWith(QStringLiteral(" Adăugat.")));
    QCOMPARE(previewCount(*f, kPreviewContracte, QStringLiteral("update")), 0);
    QVERIFY(previewButton(page.get(), QStringLiteral("previewSave"))->isEnabled());

    // A refusal without a message.
    f->backend().replyOnce(kPreviewContracte, QStringLiteral("save_content"),
                           FakeReply::envelope(QJsonValue::Undefined, false));
    previewButton(page.get(), QStringLiteral("previewSave"))->click();
    QTRY_COMPARE(snackText(page.get()), DocumentPreviewScreen::kEroareSalvare);
    // A reply whose success is not the boolean true is no save.
    f->backend().replyOnce(kPreviewContracte, QStringLiteral("save_content"),
                           FakeReply::json(QJsonObject{{QStringLiteral("success"), QStringLiteral("true")}}));
    previewButton(page.get(), QStringLiteral("previewSave"))->click();
    QTRY_COMPARE(snackText(page.get()), DocumentPreviewScreen::kEroareSalvare);
    QVERIFY(page->isEditing());
}

void TestDocumentPreviewScreen::failedStatusUpdateWarns()
{
    auto f = previewFixture();
    auto page = openContract(*f, 0);
    typeIntoBlock(page.get(), 0, QStringLiteral(" X"));
    f->backend().replyOnce(kPreviewContracte, QStringLiteral("update"),
                           FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Contract blocat.")));
    previewButton(page.get(), QStringLiteral("previewSave"))->click();
    QTRY_VERIFY(snackText(page.get()).startsWith(QStringLiteral("Conținut salvat, dar")));
    QVERIFY(snackText(page.get()).endsWith(QStringLiteral("Contract blocat.")));
    QCOMPARE(previewSnackColor(page.get()), SnackBar::orange);
    QVERIFY(page->isSaved());
    QVERIFY(!page->isEditing());
}

void TestDocumentPreviewScreen::leavingWithUnsavedEditsAsks()
{
    auto f = previewFixture();
    auto page = openContract(*f, 0);
    typeIntoBlock(page.get(), 1, QStringLiteral(" Schimbat."));
    const int pops = int(f->navigator.calls.count(QStringLiteral("pop")));
    page->findChild<QToolButton *>(QStringLiteral("backButton"))->click();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("previewLeaveDialog"));
    QVERIFY(dialog);
    // Staying keeps the page and the text.
    dialog->cancelButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(int(f->navigator.calls.count(QStringLiteral("pop"))), pops);
    QVERIFY(page->blockEditor(1)->toPlainText().endsWith(QStringLiteral(" Schimbat.")));
    // Leaving after the question.
    page->findChild<QToolButton *>(QStringLiteral("backButton"))->click();
    dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("previewLeaveDialog"));
    QVERIFY(dialog);
    dialog->confirmButton()->click();
    QTRY_COMPARE(int(f->navigator.calls.count(QStringLiteral("pop"))), pops + 1);
    QCOMPARE(previewCount(*f, kPreviewContracte, QStringLiteral("save_content")), 0);
}

void TestDocumentPreviewScreen::leavingWithoutEditsLeaves()
{
    auto f = previewFixture();
    // Freshly built from the modules, then the edit button without typing:
    // nothing to lose.
    auto page = openContract(*f, 0);
    const int pops = int(f->navigator.calls.count(QStringLiteral("pop")));
    QCOMPARE(page->requestLeave(), nullptr);
    QCOMPARE(int(f->navigator.calls.count(QStringLiteral("pop"))), pops + 1);
    auto saved = openContract(*f, 1);
    previewButton(saved.get(), QStringLiteral("previewEdit"))->click();
    QCOMPARE(saved->requestLeave(), nullptr);
    QCOMPARE(int(f->navigator.calls.count(QStringLiteral("pop"))), pops + 2);
}

void TestDocumentPreviewScreen::pictureMenuNeedsThePicture()
{
    auto f = previewFixture();
    f->backend().replyOnce(kPreviewAuth, QStringLiteral("get_semnatura"),
                           FakeReply::envelope(QJsonObject{{QStringLiteral("imagine"), QJsonValue::Null}}));
    auto page = openContract(*f, 1);
    QTRY_VERIFY(page->hasStampilaImage());
    QVERIFY(!page->hasSemnaturaImage());
    const bool semnatura = page->semnaturaApplied();
    page->toggleSemnatura();
    QCOMPARE(page->semnaturaApplied(), semnatura);
    QCOMPARE(snackText(page.get()), DocumentPreviewScreen::kFaraSemnatura);
    QCOMPARE(previewSnackColor(page.get()), SnackBar::orange);
    // The stamp toggles through its menu item and changes nothing else.
    QVERIFY(!page->stampilaApplied());
    auto *menuButton = previewButton(page.get(), QStringLiteral("previewSemnaturaMenu"));
    auto *menu = menuButton->findChild<QMenu *>(QStringLiteral("previewSemnaturaItems"));
    QVERIFY(menu);
    QAction *stampila = menu->findChild<QAction *>(QStringLiteral("stampila"));
    QVERIFY(stampila);
    stampila->trigger();
    QVERIFY(page->stampilaApplied());
    QVERIFY(stampila->isChecked());
    QVERIFY(!page->isModified());
    QVERIFY(page->isSaved());
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("previewPictures"))->isVisible());
}

// The signature and stamp entries are ticks in a menu opened by the
// keyboard: Space turns the one the keyboard is on as Return does, and the
// picture comes or goes on the page.
void TestDocumentPreviewScreen::pictureMenuAnswersItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestDocumentPreviewScreen::pictureMenuAnswersItsKeys()
{
    QFETCH(int, key);
    auto f = previewFixture();
    auto page = openContract(*f, 1);
    QTRY_VERIFY(page->hasStampilaImage());
    QVERIFY(!page->stampilaApplied());
    auto *menuButton = previewButton(page.get(), QStringLiteral("previewSemnaturaMenu"));
    auto *menu = menuButton->findChild<QMenu *>(QStringLiteral("previewSemnaturaItems"));
    QAction *stampila = menu->findChild<QAction *>(QStringLiteral("stampila"));
    QVERIFY(menu && stampila);
    menuButton->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(menuButton->hasFocus());
    QTest::keyClick(menuButton, Qt::Key_Return);
    QTRY_VERIFY(menu->isVisible());
    for (int i = 0; i < 4 && menu->activeAction() != stampila; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), stampila);
    QTest::keyClick(menu, Qt::Key(key));
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(stampila->isChecked());
    QVERIFY(page->stampilaApplied());
    QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("previewPictures"))->isVisible());
}

// The signature and stamp entries of the bar's menu, pressed as a screen
// reader presses them (the menu opened through the tree too), apply and
// take away their picture as a click does, and read ticked or not.
void TestDocumentPreviewScreen::pictureEntriesThroughTheTree()
{
    auto f = previewFixture();
    auto page = openContract(*f, 1);
    QTRY_VERIFY(page->hasStampilaImage() && page->hasSemnaturaImage());
    QVERIFY(page->semnaturaApplied());
    QVERIFY(!page->stampilaApplied());
    auto *place = page->findChild<QWidget *>(QStringLiteral("previewPictures"));
    QTRY_VERIFY(place->isVisible());
    auto *menuButton = previewButton(page.get(), QStringLiteral("previewSemnaturaMenu"));
    auto *menu = menuButton->findChild<QMenu *>(QStringLiteral("previewSemnaturaItems"));
    QVERIFY(menu);
    // The entry named name, pressed through the open menu's node.
    const auto press = [&](const QString &name) {
        QVERIFY(pressThroughTree(QAccessible::queryAccessibleInterface(menuButton)));
        QTRY_VERIFY(menu->isVisible());
        QAccessibleInterface *entry = nullptr;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(QAccessible::Name) == name)
                entry = node->child(i);
        QVERIFY2(entry, qPrintable(name));
        QVERIFY(pressThroughTree(entry));
        QTRY_VERIFY(!menu->isVisible());
    };
    const auto ticked = [&](const QString &name) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(QAccessible::Name) == name)
                return bool(node->child(i)->state().checked);
        return false;
    };
    QVERIFY(ticked(QStringLiteral("Aplică semnătura")));
    press(QStringLiteral("Aplică semnătura"));
    if (QTest::currentTestFailed())
        return;
    // No picture is applied: their place goes.
    QTRY_VERIFY(!place->isVisible());
    QVERIFY(!page->semnaturaApplied());
    QVERIFY(!ticked(QStringLiteral("Aplică semnătura")));
    press(QStringLiteral("Aplică ștampila"));
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(place->isVisible());
    QVERIFY(page->stampilaApplied());
    QVERIFY(ticked(QStringLiteral("Aplică ștampila")));
    QVERIFY(!page->isModified());
}

// A stored signature the picture rules refuse, on a contract that applies
// it: its place shows the broken mark and says in the tree that the
// picture could not be loaded.
void TestDocumentPreviewScreen::undrawablePictureSaysSo_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::newRow("SVG of 110,000 elements") << svgOfManyElements(110000);
    QTest::newRow("SVG <use> bomb") << svgUseBomb(11);
    QTest::newRow("not a picture") << QByteArray("<html>nu este o imagine</html>");
}

void TestDocumentPreviewScreen::undrawablePictureSaysSo()
{
    QFETCH(QByteArray, picture);
    auto f = previewFixture();
    f->backend().reply(kPreviewAuth, QStringLiteral("get_semnatura"),
                       FakeReply::envelope(QJsonObject{{QStringLiteral("imagine"), QString::fromLatin1(picture.toBase64())}}));
    auto page = openContract(*f, 1);
    QVERIFY(page->semnaturaApplied());
    QTRY_VERIFY(page->hasStampilaImage());
    auto *place = page->findChild<QWidget *>(QStringLiteral("previewPictures"));
    QVERIFY(place);
    // The picture is given up on a worker below the window's priority:
    // beside twice as many tests as processors that can take over a minute.
    QTRY_VERIFY_WITH_TIMEOUT(place->isVisible(), 3 * kEventWaitMs);
    QVERIFY(!page->hasSemnaturaImage());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(place);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Semnătură și ștampilă"));
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Semnătură: Imaginea nu a putut fi încărcată"));
    // The broken mark is drawn where the signature would be.
    const QImage drawn = place->grab().toImage();
    const QColor ground = drawn.pixelColor(0, 0);
    int marked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            marked += drawn.pixelColor(x, y) != ground ? 1 : 0;
    QVERIFY2(marked > 20, qPrintable(QString::number(marked)));
    // Once the stamp is applied too, which was drawn, only the signature's
    // failure is told.
    page->toggleStampila();
    QVERIFY(page->stampilaApplied());
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Semnătură: Imaginea nu a putut fi încărcată"));
}

void TestDocumentPreviewScreen::exportsOnTheDesktop()
{
    auto f = previewFixture();
    auto page = openContract(*f, 0);
    QTRY_VERIFY(page->hasSemnaturaImage() && page->hasStampilaImage());
    typeIntoBlock(page.get(), 0, QStringLiteral(" Text nou pe ecran."));
    QLineEdit *beneficiar = page->signatoryField(QStringLiteral("beneficiar"));
    beneficiar->clear();
    typeText(beneficiar, QStringLiteral("Școala Onești (beneficiar)"));

    previewButton(page.get(), QStringLiteral("previewPdf"))->click();
    QCOMPARE(snackText(page.get()), QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print"));
    const QString desktop = f->env.platform().desktopDir();
    const QString pdfPath = desktop + QStringLiteral("/Contract_ES-21_2025.pdf");
    QCOMPARE(QFileInfo(page->lastExportPath()).absoluteFilePath(), QFileInfo(pdfPath).absoluteFilePath());
    QVERIFY(f->env.platform().calls.contains(QStringLiteral("openFile ") + QFileInfo(pdfPath).absoluteFilePath()));
    const QStringList pages = pdfPageLines(readFile(pdfPath));
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Text nou pe ecran.")));
    QVERIFY(pages.first().contains(QStringLiteral("Școala Onești (beneficiar)")));
    QVERIFY(pages.first().contains(QStringLiteral("NR: ES-21/2025 din 01.01.2025")));
    QVERIFY(pages.first().contains(QStringLiteral("Pagina 1 din 1")));
    renderPdfPage(readFile(pdfPath), 1, 60, QStringLiteral("contract-preview-export"));

    // A viewer that cannot open the file is not reported as opened.
    f->env.platform().openSucceeds = false;
    previewButton(page.get(), QStringLiteral("previewPdf"))->click();
    QCOMPARE(previewSnackColor(page.get()), SnackBar::orange);
    QVERIFY(snackText(page.get()).contains(QStringLiteral("nu a putut fi deschis")));

    previewButton(page.get(), QStringLiteral("previewWord"))->click();
    QCOMPARE(snackText(page.get()), QStringLiteral("Word salvat pe Desktop: Contract_ES-21_2025.docx"));
    const QByteArray word = readFile(desktop + QStringLiteral("/Contract_ES-21_2025.docx"));
    const QJsonObject dump = docx::pythonDocxDump(word);
    QVERIFY2(!dump.isEmpty(), "python3-docx must open the export");
    QString all;
    for (const QJsonValue &p : dump.value(QStringLiteral("paragraphs")).toArray())
        all += p.toObject().value(QStringLiteral("text")).toString() + QLatin1Char('\n');
    QVERIFY(all.contains(QStringLiteral("NR: ES-21/2025 din 01-01-2025")));
    QVERIFY(all.contains(QStringLiteral("Text nou pe ecran.")));
    QVERIFY(QJsonDocument(dump.value(QStringLiteral("tables")).toArray()).toJson().contains("Școala Onești (beneficiar)"));
    // Exporting again replaces the same files.
    previewButton(page.get(), QStringLiteral("previewWord"))->click();
    QCOMPARE(QDir(desktop).entryList(QDir::Files).size(), 2);
    QVERIFY(!page->isSaved());
    QCOMPARE(previewCount(*f, kPreviewContracte, QStringLiteral("save_content")), 0);
}

void TestDocumentPreviewScreen::letterPreview()
{
    auto f = previewFixture();
    DemoContracteUnit &u = previewUnit(*f);
    const Adresa adresa = Adresa::fromJson(u.adrese.at(0));
    auto page = f->open<AdresaPreviewScreen>(QSize(1280, 800), adresa,
                                             previewModules(u.adresaModule.value(*adresa.id), u.moduleAdresa),
                                             previewClientOf(u, adresa.clientId.value_or(0)));
    QVERIFY(page->isEditing());
    QCOMPARE(page->blockEditor(0)->toPlainText(),
             QStringLiteral("Către Inspectoratul Școlar Județean Bacău,\nVă aducem la cunoștință următoarele:"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("previewDestinatar"))->text(),
             QStringLiteral("Inspectoratul Școlar Județean Bacău"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("previewHeading"))->text(), adresa.subiect);
    QCOMPARE(page->signatoryText(QStringLiteral("functie")), QStringLiteral("Director,"));
    QCOMPARE(page->signatoryText(QStringLiteral("semnatar")), QString());
    QTRY_VERIFY(page->hasStampilaImage());
    saveScreenshot(page.get(), QStringLiteral("adresa-preview"));
    typeText(page->signatoryField(QStringLiteral("semnatar")), QStringLiteral("Stan Elena"));
    QVERIFY(page->hasUnsavedEdits());
    previewButton(page.get(), QStringLiteral("previewSave"))->click();
    QTRY_COMPARE(snackText(page.get()), DocumentPreviewScreen::kSalvat);
    const QJsonArray continut =
        previewLastBody(*f, kPreviewAdrese, QStringLiteral("save_content")).value(QStringLiteral("continut")).toArray();
    const QJsonObject semnatari = continut.last().toObject();
    QCOMPARE(semnatari.value(QStringLiteral("semnatar")).toString(), QStringLiteral("Stan Elena"));
    QCOMPARE(semnatari.value(QStringLiteral("functie")).toString(), QStringLiteral("Director,"));
    QVERIFY(!semnatari.contains(QStringLiteral("prestator")));
    // A letter keeps its status.
    QCOMPARE(previewLastBody(*f, kPreviewAdrese, QStringLiteral("update")).value(QStringLiteral("status")).toString(),
             QStringLiteral("draft"));

    previewButton(page.get(), QStringLiteral("previewWord"))->click();
    QCOMPARE(snackText(page.get()), QStringLiteral("Word salvat pe Desktop: Adresa_300_2025.docx"));
    const QJsonObject dump =
        docx::pythonDocxDump(readFile(f->env.platform().desktopDir() + QStringLiteral("/Adresa_300_2025.docx")));
    const QJsonArray paragraphs = dump.value(QStringLiteral("paragraphs")).toArray();
    QCOMPARE(paragraphs.at(0).toObject().value(QStringLiteral("text")).toString(), adresa.subiect);
    QCOMPARE(paragraphs.at(1).toObject().value(QStringLiteral("text")).toString(),
             QStringLiteral("Nr. 300/2025 din 05.10.2025"));
    const QByteArray tables = QJsonDocument(dump.value(QStringLiteral("tables")).toArray()).toJson();
    QVERIFY(tables.contains("Stan Elena"));
    QVERIFY(!tables.contains("BENEFICIAR"));

    previewButton(page.get(), QStringLiteral("previewPdf"))->click();
    const QStringList pages =
        pdfPageLines(readFile(f->env.platform().desktopDir() + QStringLiteral("/Adresa_300_2025.pdf")));
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Destinatar: Inspectoratul Școlar Județean Bacău"))
            || pages.first().contains(QStringLiteral("Inspectoratul Școlar Județean Bacău")));
    QVERIFY(pages.first().contains(QStringLiteral("Stan Elena")));
}

// The message after a PDF opens names the print shortcut of the system's
// viewer: Ctrl+P on Linux, Cmd+P on macOS; for the three kinds of record.
void TestDocumentPreviewScreen::pdfMessageNamesTheViewersShortcut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("macOS");
    QTest::addColumn<QString>("shown");
    const QString ctrl = QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print");
    const QString cmd = QStringLiteral("PDF deschis — folosiți Cmd+P pentru print");
    QTest::newRow("contract, Linux") << "contract" << false << ctrl;
    QTest::newRow("contract, macOS") << "contract" << true << cmd;
    QTest::newRow("letter, Linux") << "letter" << false << ctrl;
    QTest::newRow("letter, macOS") << "letter" << true << cmd;
    QTest::newRow("report, Linux") << "report" << false << ctrl;
}

void TestDocumentPreviewScreen::pdfMessageNamesTheViewersShortcut()
{
    QFETCH(QString, kind);
    QFETCH(bool, macOS);
    QFETCH(QString, shown);
    auto f = previewFixture();
    f->env.platform().macOS = macOS;
    DemoContracteUnit &u = previewUnit(*f);
    std::unique_ptr<DocumentPreviewScreen> page;
    if (kind == QLatin1String("contract")) {
        page = openContract(*f, 0);
    } else if (kind == QLatin1String("letter")) {
        const Adresa adresa = Adresa::fromJson(u.adrese.at(0));
        page = f->open<AdresaPreviewScreen>(QSize(1280, 800), adresa,
                                            previewModules(u.adresaModule.value(*adresa.id), u.moduleAdresa),
                                            previewClientOf(u, adresa.clientId.value_or(0)));
    } else {
        const ProcesVerbal pv = ProcesVerbal::fromJson(u.procese.at(0));
        page = f->open<ProcesVerbalPreviewScreen>(QSize(1280, 800), pv,
                                                  previewModules(u.pvModule.value(*pv.id), u.modulePv),
                                                  previewClientOf(u, pv.clientId));
    }
    previewButton(page.get(), QStringLiteral("previewPdf"))->click();
    QCOMPARE(snackText(page.get()), shown);
    QCOMPARE(previewSnackColor(page.get()), SnackBar::green);
}

void TestDocumentPreviewScreen::reportPreview()
{
    auto f = previewFixture();
    DemoContracteUnit &u = previewUnit(*f);
    QJsonObject row = u.procese.at(0);
    row.insert(QStringLiteral("contract_numar"), QStringLiteral("ES-22/2025"));
    const ProcesVerbal pv = ProcesVerbal::fromJson(row);
    auto page = f->open<ProcesVerbalPreviewScreen>(QSize(1280, 800), pv,
                                                   previewModules(u.pvModule.value(*pv.id), u.modulePv),
                                                   previewClientOf(u, pv.clientId));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("previewHeading"))->text(),
             QStringLiteral("Proces-verbal de recepție servicii"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("previewNumberLine"))->text(),
             QStringLiteral("Nr. PV-7/2025 din 28-07-2025"));
    QCOMPARE(page->signatoryText(QStringLiteral("prestator")), QStringLiteral("PRESTATORUL,"));
    // The demo module names markers the report does not know.
    QVERIFY(page->blockEditor(0)->toPlainText().contains(QStringLiteral("[luna] [an]")));
    saveScreenshot(page.get(), QStringLiteral("pv-preview"));
    typeIntoBlock(page.get(), 1, QStringLiteral(" Fără obiecțiuni."));
    previewButton(page.get(), QStringLiteral("previewSave"))->click();
    QTRY_COMPARE(snackText(page.get()), DocumentPreviewScreen::kSalvat);
    QCOMPARE(previewLastBody(*f, kPreviewPv, QStringLiteral("update")).value(QStringLiteral("status")).toString(),
             QStringLiteral("finalizat"));
    previewButton(page.get(), QStringLiteral("previewPdf"))->click();
    const QStringList pages = pdfPageLines(readFile(f->env.platform().desktopDir() + QStringLiteral("/PV_PV-7_2025.pdf")));
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Nr. PV-7/2025 din 28.07.2025")));
    QVERIFY(pages.first().contains(QStringLiteral("Fără obiecțiuni.")));
}

void TestDocumentPreviewScreen::accessibleInBothModes()
{
    auto f = previewFixture();
    auto page = openContract(*f, 1);
    QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    previewButton(page.get(), QStringLiteral("previewEdit"))->click();
    problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    DemoContracteUnit &u = previewUnit(*f);
    const Adresa adresa = Adresa::fromJson(u.adrese.at(1));
    auto letter = f->open<AdresaPreviewScreen>(QSize(1280, 800), adresa,
                                               previewModules(u.adresaModule.value(*adresa.id), u.moduleAdresa),
                                               std::nullopt);
    problems = accessibilityProblems(letter.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The two dividers of the bar stand centred on it, as high as its icons,
// as drawn.
void TestDocumentPreviewScreen::barDividersAreCentred()
{
    auto f = previewFixture();
    auto page = openContract(*f, 0);
    auto *bar = page->findChild<PageBar *>();
    QVERIFY(bar);
    const QList<QFrame *> dividers = bar->findChildren<QFrame *>(QStringLiteral("previewBarDivider"));
    QCOMPARE(dividers.size(), 2);
    const QImage shot = bar->grab().toImage();
    const QColor barColour = shot.pixelColor(2, shot.height() / 2);
    for (QFrame *divider : dividers) {
        QVERIFY(divider->isVisible());
        const int x = divider->mapTo(bar, QPoint(0, 0)).x();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < shot.height(); ++y) {
            if (shot.pixelColor(x, y) != barColour) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        QVERIFY2(top >= 0, "no divider drawn");
        const int drawnMiddle = (top + bottom) / 2;
        QVERIFY2(qAbs(drawnMiddle - shot.height() / 2) <= 2 && bottom - top + 1 >= 16,
                 qPrintable(QStringLiteral("drawn from %1 to %2 on a bar %3 high").arg(top).arg(bottom).arg(shot.height())));
    }
    saveScreenshot(bar, QStringLiteral("preview_bar_dividers"));
}

// Read mode: the signature captions are told read-only, never editable, to
// a screen reader; in edit mode they are fields to type in. (The contract,
// letter and report previews are one page.)
void TestDocumentPreviewScreen::readModeCaptionsAreNotEditable()
{
    auto f = previewFixture();
    std::unique_ptr<DocumentPreviewScreen> page = openContract(*f, 1);
    QTRY_VERIFY(!page->isLoading());
    QVERIFY(!page->isEditing());
    const QList<QLineEdit *> captions = page->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^preview_")));
    QVERIFY(!captions.isEmpty());
    const auto told = [](QLineEdit *caption) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(caption);
        return node ? node->state() : QAccessible::State();
    };
    for (QLineEdit *caption : captions) {
        QVERIFY2(!told(caption).editable && told(caption).readOnly, qPrintable(caption->objectName()));
    }
    // Nor can the tree write into what is read: neither a caption nor a
    // text block takes a text set or replaced through it, so a PDF made
    // from the saved view holds only what was saved.
    QList<QWidget *> fields(captions.cbegin(), captions.cend());
    fields << page->blockEditor(0);
    const auto shownText = [](QWidget *field) {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        return qobject_cast<QTextEdit *>(field)->toPlainText();
    };
    const QString written = QStringLiteral("Scris din afară");
    for (QWidget *field : fields) {
        const QString before = shownText(field);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
        QVERIFY(node);
        QVERIFY2(!node->editableTextInterface(), qPrintable(field->objectName()));
        node->setText(QAccessible::Value, written);
        QCOMPARE(shownText(field), before);
    }
    QVERIFY(!page->isModified());
    previewButton(page.get(), QStringLiteral("previewEdit"))->click();
    QVERIFY(page->isEditing());
    for (QLineEdit *caption : captions)
        QVERIFY2(told(caption).editable && !told(caption).readOnly, qPrintable(caption->objectName()));
    // Once editing, the tree writes as the keyboard does.
    QAccessibleInterface *block = QAccessible::queryAccessibleInterface(page->blockEditor(0));
    QVERIFY(block->editableTextInterface());
    block->editableTextInterface()->insertText(0, written);
    QVERIFY(shownText(page->blockEditor(0)).startsWith(written));
}

void TestDocumentPreviewScreen::arrowsOnTheBackButtonNeverReachAField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing");
    QTest::newRow("Left, read mode") << int(Qt::Key_Left) << false;
    QTest::newRow("Up, read mode") << int(Qt::Key_Up) << false;
    QTest::newRow("Left, edit mode") << int(Qt::Key_Left) << true;
    QTest::newRow("Up, edit mode") << int(Qt::Key_Up) << true;
    QTest::newRow("Right, edit mode") << int(Qt::Key_Right) << true;
    QTest::newRow("Down, edit mode") << int(Qt::Key_Down) << true;
}

// An arrow key on the back button never takes the keyboard into a text (the
// last signature caption, its text chosen whole, which the next key
// replaced): it stays on a button, and what is typed next changes no text.
void TestDocumentPreviewScreen::arrowsOnTheBackButtonNeverReachAField()
{
    QFETCH(int, key);
    QFETCH(bool, editing);
    auto f = previewFixture();
    auto page = openContract(*f, 1);
    QTRY_VERIFY(!page->isLoading());
    if (editing)
        previewButton(page.get(), QStringLiteral("previewEdit"))->click();
    QCOMPARE(page->isEditing(), editing);
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QToolButton *back = page->findChild<PageBar *>()->backButton();
    back->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(back->hasFocus());
    QStringList texts;
    for (QLineEdit *caption : page->findChildren<QLineEdit *>())
        texts << caption->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QWidget *now = QApplication::focusWidget();
    QVERIFY2(qobject_cast<QAbstractButton *>(now),
             qPrintable(now ? QString::fromLatin1(now->metaObject()->className()) + QLatin1Char('#') + now->objectName()
                            : QStringLiteral("nothing")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QStringList after;
    for (QLineEdit *caption : page->findChildren<QLineEdit *>())
        after << caption->text();
    QCOMPARE(after, texts);
    QVERIFY(!page->hasUnsavedEdits());
}

QTEST_MAIN(TestDocumentPreviewScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_document_preview_screen.moc"
