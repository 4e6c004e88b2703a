// The contracts module's own template library ("Biblioteca mea") against
// the demo back end: tabs for a school and a company, groups, folding,
// the row actions of each tab, properties, deleting, cloning a shared
// template, downloading, and editing a template in a word processor.

#include "await.h"
#include "contracte_fixture.h"
#include "card_list_probe.h"
#include "drawn_contrast.h"
#include "drawn_icon.h"
#include "form_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"

#include "screens/contracte/biblioteca_mea_screen.h"
#include "screens/contracte/foloseste_template_flow.h"
#include "screens/contracte/word_edit_cycle.h"
#include "screens/contracte/word_edit_cycle.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "services/contrast.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/icons.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kBibliotecaScript = QStringLiteral("/contracte_admin/api/templateuri.php");
const QString kBibliotecaLiceu = QStringLiteral("Liceul Teoretic „Vasile Alecsandri” Bacău");

std::unique_ptr<ScreenFixture> bibliotecaFixture(const QString &user = demo::kSchoolUser)
{
    auto f = contracteSignedIn(user);
    return f;
}

const RecordedRequest *bibliotecaLast(ScreenFixture &f, const QString &action)
{
    const auto &requests = f.backend().requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->path == kBibliotecaScript && it->action() == action)
            return &*it;
    return nullptr;
}

// The first template row's index.
int bibliotecaFirstTemplate(BibliotecaMeaScreen *page)
{
    for (int row = 0; row < page->rowCount(); ++row)
        if (page->templateAt(row))
            return row;
    return -1;
}

TemplatePersonal bibliotecaTemplate(const QString &tip, const QString &denumire)
{
    TemplatePersonal t;
    t.tip = tip;
    t.denumire = denumire;
    return t;
}

// The tool tips the mouse shows along a row's title line, where the chips
// are drawn, each once, left to right, with a point it shows over.
QList<std::pair<QString, QPoint>> bibliotecaTitleTips(CardListView *list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QList<std::pair<QString, QPoint>> tips;
    for (int y = rect.top() + 2; y < rect.top() + 44; y += 4)
        for (int x = rect.left(); x < rect.right() - 200; x += 4) {
            QToolTip::hideText();
            const QPoint at(x, y);
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &help);
            const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            if (!tip.isEmpty()
                && std::none_of(tips.cbegin(), tips.cend(), [&tip](const auto &seen) { return seen.first == tip; }))
                tips.append({tip, at});
        }
    QToolTip::hideText();
    std::sort(tips.begin(), tips.end(), [](const auto &a, const auto &b) { return a.second.x() < b.second.x(); });
    return tips;
}

} // namespace

class TestBibliotecaMeaScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void refreshSignReads();
    void schoolSeesBothTabs();
    void companySeesItsOwnOnly();
    void grouping_data();
    void grouping();
    void groupsFold();
    void cloneSwitchesToTheOwnTab();
    void properties_data();
    void properties();
    void deleteEmptiesTheLibrary();
    void refusedWriteKeepsTheLibrary_data();
    void refusedWriteKeepsTheLibrary();
    void useGoesToTheFillFlow();
    void download();
    void templateEditedInAWordProcessor();
    void chipsSayWhatTheyMean();
    void rowDescriptionReadsTheChipsTips_data();
    void rowDescriptionReadsTheChipsTips();
    void chosenTabStandsOut_data();
    void chosenTabStandsOut();
    void sharingSwitchDrawn_data();
    void sharingSwitchDrawn();
    void keyboardReachesEveryAction_data();
    void keyboardReachesEveryAction();
};

void TestBibliotecaMeaScreen::schoolSeesBothTabs()
{
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    QCOMPARE(page->tabCount(), 2);
    QCOMPARE(page->groupTitles(), QStringList{QStringLiteral("Adeverință")});
    CardListView *list = cardList(page.get(), QStringLiteral("bibliotecaMeaList"));
    QCOMPARE(rowData(list, 0, Qt::AccessibleTextRole).toString(), QStringLiteral("Adeverință, 1 template-uri, extins"));
    QCOMPARE(rowData(list, 1, Qt::DisplayRole).toString(), QStringLiteral("Adeverință de salariat"));
    QCOMPARE(accessibleActions(list, 1).mid(0, 3),
             (QStringList{"Folosește (creează document)", "Editează în Word", "Descarcă"}));
    // The description's sentences follow one another with one full stop: the
    // template's own description already ends with it.
    const QString described = rowAccessible(list, 1)->text(QAccessible::Description);
    QVERIFY2(described.startsWith(QStringLiteral("Model folosit în unitate. adeverință_de_salariat.docx")),
             qPrintable(described));
    QVERIFY2(!described.contains(QStringLiteral("..")), qPrintable(described));
    saveScreenshot(page.get(), QStringLiteral("contracte_biblioteca_mea"));

    page->setCurrentTab(BibliotecaMeaScreen::Shared);
    QCOMPARE(page->groupTitles(), QStringList{kBibliotecaLiceu});
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("1 template-uri partajate"));
    // A shared template is used, downloaded and cloned; never edited here.
    const QStringList shared = accessibleActions(list, 1);
    QVERIFY2(shared.contains(QStringLiteral("Clonează în biblioteca mea (pentru editare)"))
                 && !shared.contains(QStringLiteral("Editează în Word")),
             qPrintable(shared.join(QLatin1Char('|'))));
    saveScreenshot(page.get(), QStringLiteral("contracte_biblioteca_scoli"));
}

void TestBibliotecaMeaScreen::companySeesItsOwnOnly()
{
    auto f = bibliotecaFixture(demo::kCompanyUser);
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    QCOMPARE(page->tabCount(), 1);
    QCOMPARE(page->groupTitles(), QStringList{QStringLiteral("Contract")});
    CardListView *list = cardList(page.get(), QStringLiteral("bibliotecaMeaList"));
    QVERIFY(rowData(list, 1, Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("CONTRACT")));
}

void TestBibliotecaMeaScreen::grouping_data()
{
    QTest::addColumn<QStringList>("input"); // tip:denumire
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("order"); // names, group by group
    QTest::newRow("labels in lower case")
        << QStringList{"adeverinta:b", "act_aditional:x", "adeverinta:A"} << QStringList{"Act adițional", "Adeverință"}
        << QStringList{"x", "A", "b"};
    QTest::newRow("a type without a label by its key")
        << QStringList{"anexa:n", "alt_document:z", "adeverinta:a"} << QStringList{"Adeverință", "alt_document", "Anexă"}
        << QStringList{"a", "z", "n"};
    QTest::newRow("names in lower case") << QStringList{"cerere:beta", "cerere:Alfa", "cerere:alfa2"}
                                         << QStringList{"Cerere"} << QStringList{"Alfa", "alfa2", "beta"};
}

void TestBibliotecaMeaScreen::grouping()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, order);
    QList<TemplatePersonal> templates;
    for (const QString &entry : input)
        templates << bibliotecaTemplate(entry.section(QLatin1Char(':'), 0, 0), entry.section(QLatin1Char(':'), 1));
    QStringList seenGroups;
    QStringList seenOrder;
    for (const auto &[key, items] : BibliotecaMeaScreen::grupatPeTip(templates)) {
        seenGroups << BibliotecaMeaScreen::tipLabel(key);
        for (const TemplatePersonal &t : items)
            seenOrder << t.denumire;
    }
    QCOMPARE(seenGroups, groups);
    QCOMPARE(seenOrder, order);
}

void TestBibliotecaMeaScreen::groupsFold()
{
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    CardListView *list = cardList(page.get(), QStringLiteral("bibliotecaMeaList"));
    list->openRow(0);
    QCOMPARE(page->rowCount(), 1);
    QCOMPARE(rowData(list, 0, Qt::AccessibleTextRole).toString(), QStringLiteral("Adeverință, 1 template-uri, restrâns"));
    // Another tab keeps its own folding.
    page->setCurrentTab(BibliotecaMeaScreen::Shared);
    QCOMPARE(page->rowCount(), 2);
    page->setCurrentTab(BibliotecaMeaScreen::Own);
    QCOMPARE(page->rowCount(), 1);
    list->openRow(0);
    QCOMPARE(page->rowCount(), 2);
}

void TestBibliotecaMeaScreen::cloneSwitchesToTheOwnTab()
{
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    page->setCurrentTab(BibliotecaMeaScreen::Shared);
    const TemplatePersonal shared = *page->templateAt(1);
    clickAction(cardList(page.get(), QStringLiteral("bibliotecaMeaList")), 1, QStringLiteral("cloneaza"));
    auto *confirm = shownDialog<ConfirmDialog>(page.get(), QStringLiteral("cloneTemplateDialog"));
    QVERIFY(confirm);
    QCOMPARE(confirm->questionLabel()->text(),
             QStringLiteral("Vei face o copie locală a template-ului \"Cerere de concediu\" (partajat de \"")
                 + kBibliotecaLiceu
                 + QStringLiteral("\").\n\nDupă clonare îl poți edita liber în biblioteca ta. Modificările NU "
                                  "afectează originalul."));
    saveScreenshot(confirm, QStringLiteral("contracte_biblioteca_clone"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Model copiat în biblioteca ta."));
    QCOMPARE(bibliotecaLast(*f, QStringLiteral("clone_shared"))->json().value(QStringLiteral("id_template_partajat")).toInt(),
             shared.id);
    QCOMPARE(page->currentTab(), int(BibliotecaMeaScreen::Own));
    QTRY_COMPARE(page->groupTitles(), (QStringList{"Adeverință", "Cerere"}));
}

void TestBibliotecaMeaScreen::properties_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("sent");
    QTest::newRow("school shares") << demo::kSchoolUser << "  Adeverință nouă " << "" << true;
    QTest::newRow("company sends no sharing") << demo::kCompanyUser << "Contract anual" << "" << true;
    QTest::newRow("a template needs a name") << demo::kSchoolUser << "   " << "Denumirea e obligatorie" << false;
    QTest::newRow("refused by the server") << demo::kSchoolUser << "Alt nume" << "Model blocat." << true;
}

void TestBibliotecaMeaScreen::properties()
{
    QFETCH(QString, user);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QFETCH(bool, sent);
    const bool school = user == demo::kSchoolUser;
    auto f = bibliotecaFixture(user);
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    const int row = bibliotecaFirstTemplate(page.get());
    clickAction(cardList(page.get(), QStringLiteral("bibliotecaMeaList")), row, QStringLiteral("meniu"));
    QMenu *menu = shownMenu(page.get(), QStringLiteral("templateMenu"));
    QVERIFY(menu);
    menuAction(menu, QStringLiteral("propertiesAction"))->trigger();
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("templatePropertiesDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("templateTip"))->count(), 17);
    auto *partajat = dialog->findChild<QAbstractButton *>(QStringLiteral("templatePartajat"));
    QCOMPARE(partajat != nullptr, school);
    if (partajat)
        partajat->click();
    auto *denumire = dialog->findChild<QLineEdit *>(QStringLiteral("templateDenumire"));
    denumire->setText(name);
    if (school)
        saveScreenshot(dialog, QStringLiteral("contracte_biblioteca_proprietati"));
    if (refusal == QLatin1String("Model blocat."))
        f->backend().replyOnce(kBibliotecaScript, QStringLiteral("update"), kit::refuse(refusal));
    QPointer<FormDialog> open(dialog);
    QVERIFY(confirmForm(dialog));
    QCOMPARE(f->backend().count(kBibliotecaScript, QStringLiteral("update")), sent ? 1 : 0);
    if (!refusal.isEmpty()) {
        // Still open, with what was typed.
        QTRY_COMPARE(snackText(dialog), refusal);
        QVERIFY(open && open->isVisible());
        QCOMPARE(denumire->text(), name);
        return;
    }
    QTRY_VERIFY(!open);
    const QJsonObject body = bibliotecaLast(*f, QStringLiteral("update"))->json();
    QCOMPARE(body.value(QStringLiteral("denumire")).toString(), name.trimmed());
    QCOMPARE(body.value(QStringLiteral("descriere")).toString(), QStringLiteral("Model folosit în unitate."));
    QCOMPARE(body.contains(QStringLiteral("partajat_unitati_scolare")), school);
    if (school)
        QCOMPARE(body.value(QStringLiteral("partajat_unitati_scolare")).toInt(), 1);
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Model actualizat."));
    QTRY_COMPARE(page->templateAt(bibliotecaFirstTemplate(page.get()))->denumire, name.trimmed());
}

void TestBibliotecaMeaScreen::deleteEmptiesTheLibrary()
{
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    auto *confirm = qobject_cast<ConfirmDialog *>(page->sterge(*page->templateAt(1)));
    QVERIFY(confirm);
    QCOMPARE(confirm->questionLabel()->text(), QStringLiteral("Ștergi template-ul \"Adeverință de salariat\" din biblioteca ta?"));
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Model șters."));
    QTRY_COMPARE(page->rowCount(), 0);
    auto *body = page->findChild<LoadStateView *>();
    QVERIFY(body->emptyText().startsWith(QStringLiteral("Biblioteca ta e goală\n\n")));
    // The empty shelf: a large icon, then its heading in bold, then the
    // rest; read in the tree as one text, as before.
    const QList<EmptyLine> lines = emptyLines(body);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).text, QStringLiteral("Biblioteca ta e goală"));
    QCOMPARE(lines.at(0).weight, int(QFont::Bold));
    QVERIFY(lines.at(1).text.startsWith(QStringLiteral("Mergi la „Bibliotecă\" și apasă")));
    QVERIFY(lines.at(1).weight < int(QFont::Bold));
    saveScreenshot(page.get(), QStringLiteral("contracte_biblioteca_goala"));
}

void TestBibliotecaMeaScreen::refusedWriteKeepsTheLibrary_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("shown");
    QTest::newRow("delete refused") << "delete" << "Modelul este folosit de documente." << "Modelul este folosit de documente.";
    QTest::newRow("delete refused without a message") << "delete" << "" << "Eroare";
    QTest::newRow("clone refused") << "clone_shared" << "Limita atinsă" << "Limita atinsă";
}

// A refused delete or clone shows the server's text alone, in red; the
// library stays as it was, on the tab it was.
void TestBibliotecaMeaScreen::refusedWriteKeepsTheLibrary()
{
    QFETCH(QString, action);
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    f->backend().replyOnce(kBibliotecaScript, action,
                           refusal.isEmpty() ? FakeReply::json(QJsonObject{{QStringLiteral("success"), false}})
                                             : kit::refuse(refusal));
    ConfirmDialog *confirm = nullptr;
    if (action == QLatin1String("delete")) {
        confirm = qobject_cast<ConfirmDialog *>(page->sterge(*page->templateAt(1)));
    } else {
        page->setCurrentTab(BibliotecaMeaScreen::Shared);
        clickAction(cardList(page.get(), QStringLiteral("bibliotecaMeaList")), 1, QStringLiteral("cloneaza"));
        confirm = shownDialog<ConfirmDialog>(page.get(), QStringLiteral("cloneTemplateDialog"));
    }
    QVERIFY(confirm);
    const int tab = page->currentTab();
    const QStringList groups = page->groupTitles();
    confirm->confirmButton()->click();
    QTRY_COMPARE(snackText(page.get()), shown);
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(kBibliotecaScript, action), 1);
    QCOMPARE(page->currentTab(), tab);
    QCOMPARE(page->rowCount(), 2);
    QCOMPARE(page->groupTitles(), groups);
}

void TestBibliotecaMeaScreen::useGoesToTheFillFlow()
{
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    clickAction(cardList(page.get(), QStringLiteral("bibliotecaMeaList")), 1, QStringLiteral("foloseste"));
    // The template is read, then the fill dialog asks for the document's data.
    auto *dialog = shownDialog<GenereazaDinTemplateDialog>(page.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(dialog);
    dialog->titleField()->setText(QStringLiteral("Adeverință Popescu"));
    const int uploads = f->backend().count(QStringLiteral("/contracte_admin/api/documente_mele.php"), QStringLiteral("upload"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // The new document is stored and its copy opened; the message says so,
    // and no editing dialog follows: the copy is not sent back.
    QTRY_VERIFY(f->backend().count(QStringLiteral("/contracte_admin/api/documente_mele.php"), QStringLiteral("upload")) > uploads);
    QTRY_COMPARE(snackText(page.get()),
                 QStringLiteral("Document generat și deschis în aplicația implicită — îl găsești și în „Documentele mele\""));
    QVERIFY(!f->env.platform().calls.filter(QStringLiteral("openFile")).isEmpty());
    QVERIFY(f->settle());
    QVERIFY(!page->editCycle()->syncDialog());
    QStringList windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows << w->windowTitle();
    QVERIFY2(!windows.contains(QStringLiteral("Editare în Word")), qPrintable(windows.join(QLatin1Char('|'))));
    QCOMPARE(f->backend().count(QStringLiteral("/contracte_admin/api/documente_mele.php"), QStringLiteral("upload_blob")), 0);
    saveScreenshot(page.get(), QStringLiteral("contracte_document_nou_deschis"));
}

void TestBibliotecaMeaScreen::download()
{
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    const QString target = f->env.platform().root() + QStringLiteral("/model.docx");
    f->env.platform().dialogAnswers.enqueue(target);
    clickAction(cardList(page.get(), QStringLiteral("bibliotecaMeaList")), 1, QStringLiteral("descarca"));
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Salvat: adeverință_de_salariat.docx"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("PK"));
}

void TestBibliotecaMeaScreen::templateEditedInAWordProcessor()
{
    auto f = bibliotecaFixture();
    f->env.platform().programsOnPath = {QStringLiteral("libreoffice")};
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    const TemplatePersonal t = *page->templateAt(1);
    clickAction(cardList(page.get(), QStringLiteral("bibliotecaMeaList")), 1, QStringLiteral("word"));
    auto *lipsa = shownDialog<WordLipsaDialog>(page.get(), QStringLiteral("wordLipsaDialog"));
    QVERIFY(lipsa);
    QCOMPARE(lipsa->windowTitle(), QStringLiteral("Microsoft Word nu e instalat"));
    // Not on macOS: nothing sends the user to the Mac App Store.
    QStringList texts;
    for (const QLabel *label : lipsa->findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    QVERIFY(texts.contains(
        QStringLiteral("Poți deschide fișierul cu LibreOffice (dacă e instalat) sau cu app-ul default asociat.")));
    QVERIFY2(texts.filter(QStringLiteral("App Store")).isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!lipsa->findChild<QPushButton *>(QStringLiteral("wordLipsaInstaleaza")));
    saveScreenshot(lipsa, QStringLiteral("contracte_word_lipsa_linux"));
    lipsa->findChild<QPushButton *>(QStringLiteral("wordLipsaLibre"))->click();
    auto *sync = shownDialog<WordSyncDialog>(page.get(), QStringLiteral("wordSyncDialog"));
    QVERIFY(sync);
    // Its actions as they read, left to right and in the keyboard's order.
    QStringList shownButtons;
    QList<QPushButton *> row = sync->findChildren<QPushButton *>();
    row.removeIf([](QPushButton *b) { return !b->isVisible(); });
    std::sort(row.begin(), row.end(), [sync](QPushButton *a, QPushButton *b) {
        return a->mapTo(sync, QPoint(0, 0)).x() < b->mapTo(sync, QPoint(0, 0)).x();
    });
    for (QPushButton *b : row)
        shownButtons << b->text();
    QCOMPARE(shownButtons, (QStringList{QStringLiteral("Redeschide în Word"), QStringLiteral("Salvează în aplicație"),
                                        QStringLiteral("Închide")}));
    QStringList tabbed;
    QWidget *at = row.first();
    for (int i = 0; i < row.size(); ++i, at = at->nextInFocusChain()) {
        while (!qobject_cast<QPushButton *>(at))
            at = at->nextInFocusChain();
        tabbed << static_cast<QPushButton *>(at)->text();
    }
    QCOMPARE(tabbed, shownButtons);
    // "Salvează în aplicație" is the filled one, the others text buttons.
    QVERIFY(!row.at(1)->property("textButton").toBool());
    QVERIFY(row.at(0)->property("textButton").toBool() && row.at(2)->property("textButton").toBool());
    // Without Word, "Redeschide în Word" opens the copy in the editor that
    // took it first.
    const int started = f->env.platform().processes.size();
    row.at(0)->click();
    QTRY_COMPARE(f->env.platform().processes.size(), started + 1);
    QVERIFY(f->env.platform().processes.last().program.endsWith(QStringLiteral("/libreoffice")));
    QCOMPARE(f->env.platform().processes.last().arguments, QStringList{sync->path()});
    QCOMPARE(sync->findChild<QLabel *>(QStringLiteral("wordSyncPath"))->text(), sync->path());
    saveScreenshot(sync, QStringLiteral("contracte_biblioteca_word_sync"));
    // Saved before the word processor wrote anything: this system's keys,
    // in the dialog's own place, clear of the copy's path.
    sync->save();
    QTRY_COMPARE(snackText(sync), QStringLiteral("Fișierul nu a fost modificat. Apasă Ctrl+S în Word mai întâi."));
    SnackBar *unchanged = SnackBar::current(sync);
    QVERIFY(unchanged && unchanged->isVisible());
    QVERIFY(unchanged->inPlace());
    const QLabel *pathLine = sync->findChild<QLabel *>(QStringLiteral("wordSyncPath"));
    const QRect pathRect(pathLine->mapTo(sync, QPoint(0, 0)), pathLine->size());
    const QRect messageRect(unchanged->mapTo(sync, QPoint(0, 0)), unchanged->size());
    QVERIFY2(!messageRect.intersects(pathRect), qPrintable(QStringLiteral("message %1,%2 %3x%4 over path %5,%6 %7x%8")
                                                               .arg(messageRect.x()).arg(messageRect.y())
                                                               .arg(messageRect.width()).arg(messageRect.height())
                                                               .arg(pathRect.x()).arg(pathRect.y())
                                                               .arg(pathRect.width()).arg(pathRect.height())));
    for (const QPushButton *button : sync->findChildren<QPushButton *>())
        if (button->isVisible() && !unchanged->isAncestorOf(button))
            QVERIFY(!messageRect.intersects(QRect(button->mapTo(sync, QPoint(0, 0)), button->size())));
    saveScreenshot(sync, QStringLiteral("contracte_biblioteca_word_nemodificat"));
    QCOMPARE(f->backend().count(kBibliotecaScript, QStringLiteral("upload_blob")), 0);
    QFile copy(sync->path());
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write("PK model editat");
    QVERIFY(copy.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    copy.close();
    const int reads = f->backend().count(kBibliotecaScript, QStringLiteral("list"));
    sync->save();
    QTRY_VERIFY(sync->savedShown());
    const QJsonObject body = bibliotecaLast(*f, QStringLiteral("upload_blob"))->json();
    QCOMPARE(body.value(QStringLiteral("id")).toInt(), t.id);
    QCOMPARE(body.value(QStringLiteral("fisier_nume")).toString(), *t.fisierNume);
    QCOMPARE(QByteArray::fromBase64(body.value(QStringLiteral("fisier_base64")).toString().toLatin1()),
             QByteArrayLiteral("PK model editat"));
    QTRY_VERIFY(f->backend().count(kBibliotecaScript, QStringLiteral("list")) > reads);
    QPointer<WordSyncDialog> guard(sync);
    const QString path = sync->path();
    sync->requestClose();
    QTRY_VERIFY(!guard);
    QVERIFY(!QFile::exists(path));
}

void TestBibliotecaMeaScreen::chipsSayWhatTheyMean()
{
    auto f = bibliotecaFixture();
    DemoContracteUnit &unit = *f->school->contracte.unitFor(demo::kSchoolUser);
    QJsonObject shared = unit.templateuri.first();
    shared.insert(QStringLiteral("id"), f->school->contracte.newId());
    shared.insert(QStringLiteral("tip"), QStringLiteral("contract"));
    shared.insert(QStringLiteral("denumire"), QStringLiteral("Contract de voluntariat"));
    shared.insert(QStringLiteral("partajat_unitati_scolare"), 1);
    unit.templateuri << shared;
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_VERIFY(page->rowCount() >= 4);
    CardListView *list = cardList(page.get(), QStringLiteral("bibliotecaMeaList"));
    int row = -1;
    for (int r = 0; r < page->rowCount(); ++r)
        if (rowData(list, r, Qt::DisplayRole).toString() == QStringLiteral("Contract de voluntariat"))
            row = r;
    QVERIFY(row >= 0);
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QImage shot = list->viewport()->grab().toImage();
    // Along the title line, where the chips are drawn: the tip the mouse
    // shows over each point.
    QStringList tips;
    QList<QPoint> where;
    for (const auto &[tip, at] : bibliotecaTitleTips(list, row)) {
        tips << tip;
        where << at;
    }
    QCOMPARE(tips.filter(QStringLiteral("SELECȚIA")),
             QStringList{QStringLiteral("Generarea acestui template necesită SELECȚIA unui client/cadru din lista Clienți")});
    QCOMPARE(tips.filter(QStringLiteral("vizibil")),
             QStringList{QStringLiteral("Acest template e vizibil tuturor unităților școlare abonate")});
    // Each tip comes from over its chip: the contract chip's orange, the
    // shared chip's amber.
    const int contract = int(tips.indexOf(QRegularExpression(QStringLiteral(".*SELECȚIA.*"))));
    const int partajat = int(tips.indexOf(QRegularExpression(QStringLiteral(".*vizibil.*"))));
    QVERIFY(where.at(contract).x() < where.at(partajat).x());
    auto near = [&](const QPoint &p, const QColor &color) {
        for (int dx = 0; dx < 12; ++dx)
            for (int dy = -6; dy <= 6; ++dy) {
                const QColor seen = shot.pixelColor(p + QPoint(dx, dy));
                if (std::abs(seen.red() - color.red()) < 12 && std::abs(seen.green() - color.green()) < 12
                    && std::abs(seen.blue() - color.blue()) < 12)
                    return true;
            }
        return false;
    };
    // Each in its hue, deepened where its words would not read on it.
    QVERIFY(near(where.at(contract), AppTheme::readable(AppTheme::onPrimary, AppTheme::warning).fill));
    QVERIFY(near(where.at(partajat), AppTheme::readable(AppTheme::textPrimary, AppTheme::amber).fill));
    saveScreenshot(page.get(), QStringLiteral("contracte_biblioteca_chipuri"));
    // Its badge holds the clipboard "📋" in its own colours (a brown board,
    // a grey clip) on the orange: not a white drawing of it, whose pixels
    // all keep the orange's and the white's full red.
    int coloured = 0;
    for (int y = rect.center().y() - 15; y <= rect.center().y() + 15; ++y)
        for (int x = rect.left() + 16; x <= rect.left() + 80; ++x)
            if (shot.pixelColor(x, y).red() < 200)
                ++coloured;
    QVERIFY2(coloured > 20, qPrintable(QString::number(coloured)));
}

void TestBibliotecaMeaScreen::rowDescriptionReadsTheChipsTips_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("partajat");
    QTest::addColumn<QString>("chips");
    const QString selectie =
        QStringLiteral("Generarea acestui template necesită SELECȚIA unui client/cadru din lista Clienți. ");
    const QString vizibil = QStringLiteral("Partajat. Acest template e vizibil tuturor unităților școlare abonate. ");
    QTest::newRow("contract, shared") << "contract" << true << QStringLiteral("CONTRACT. ") + selectie + vizibil;
    QTest::newRow("additional act") << "act_aditional" << false << QStringLiteral("ACT ADIȚIONAL. ") + selectie;
    QTest::newRow("shared only") << "adeverinta" << true << vizibil;
    QTest::newRow("no chip") << "adeverinta" << false << QString();
}

// A screen reader hears each chip of a template's row, its words and then
// what its tool tip says, word for word, before the template's own
// description.
void TestBibliotecaMeaScreen::rowDescriptionReadsTheChipsTips()
{
    QFETCH(QString, tip);
    QFETCH(bool, partajat);
    QFETCH(QString, chips);
    auto f = bibliotecaFixture();
    DemoContracteUnit &unit = *f->school->contracte.unitFor(demo::kSchoolUser);
    QJsonObject added = unit.templateuri.first();
    added.insert(QStringLiteral("id"), f->school->contracte.newId());
    added.insert(QStringLiteral("tip"), tip);
    added.insert(QStringLiteral("denumire"), QStringLiteral("Model de probă"));
    added.insert(QStringLiteral("descriere"), QStringLiteral("Model folosit în unitate."));
    added.insert(QStringLiteral("partajat_unitati_scolare"), partajat ? 1 : 0);
    unit.templateuri << added;
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_VERIFY(page->rowCount() >= 3);
    CardListView *list = cardList(page.get(), QStringLiteral("bibliotecaMeaList"));
    int row = -1;
    for (int r = 0; r < page->rowCount(); ++r)
        if (rowData(list, r, Qt::DisplayRole).toString() == QStringLiteral("Model de probă"))
            row = r;
    QVERIFY(row >= 0);
    QAccessibleInterface *node = rowAccessible(list, row);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Model de probă"));
    const QString described = node->text(QAccessible::Description);
    QVERIFY2(described.startsWith(chips + QStringLiteral("Model folosit în unitate.")), qPrintable(described));
    // The words read are the tool tips the mouse shows over the chips, in
    // the chips' order.
    QStringList shownTips;
    for (const auto &tip : bibliotecaTitleTips(list, row))
        shownTips << tip.first;
    // The chips' sentences go in pairs: a chip's words, then its meaning.
    const QStringList sentences = chips.split(QStringLiteral(". "), Qt::SkipEmptyParts);
    QStringList readTips;
    for (qsizetype i = 1; i < sentences.size(); i += 2)
        readTips << sentences.at(i);
    QCOMPARE(shownTips, readTips);
}

void TestBibliotecaMeaScreen::chosenTabStandsOut_data()
{
    QTest::addColumn<int>("chosen");
    QTest::newRow("own shelf chosen") << int(BibliotecaMeaScreen::Own);
    QTest::newRow("schools' shelf chosen") << int(BibliotecaMeaScreen::Shared);
}

void TestBibliotecaMeaScreen::chosenTabStandsOut()
{
    QFETCH(int, chosen);
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    page->setCurrentTab(chosen);
    auto *tabs = page->findChild<QTabBar *>(QStringLiteral("bibliotecaTabs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    // The band as the page shows it, with what lies behind it.
    const QImage shot = page->grab(QRect(tabs->mapTo(page.get(), QPoint()), tabs->size())).toImage();
    QList<QColor> fills;
    for (int i = 0; i < tabs->count(); ++i) {
        const QImage tab = shot.copy(tabs->tabRect(i));
        const QColor fill = mostDrawn(tab);
        fills << fill;
        // Each tab's name reads on its own fill.
        const double reads = drawnContrast(tab);
        QVERIFY2(reads >= 4.5, qPrintable(QStringLiteral("tab %1: %2").arg(i).arg(reads)));
    }
    // The chosen one is filled apart from the other, as a control must be
    // told from what is around it (3:1).
    const QColor chosenFill = fills.at(chosen);
    const QColor otherFill = fills.at(1 - chosen);
    const double apart = contrastRatio(chosenFill, otherFill);
    QVERIFY2(apart >= 3.0, qPrintable(QStringLiteral("%1 vs %2: %3").arg(chosenFill.name(), otherFill.name()).arg(apart)));
    // The other lies on the page itself, as beside the band.
    const QPoint beside = tabs->mapTo(page.get(), QPoint(-4, tabs->height() / 2));
    QCOMPARE(otherFill, page->grab(QRect(beside, QSize(1, 1))).toImage().pixelColor(0, 0));
    saveScreenshot(page.get(), chosen == BibliotecaMeaScreen::Own ? QStringLiteral("contracte_biblioteca_fila_mea")
                                                                   : QStringLiteral("contracte_biblioteca_fila_scoli"));
}

void TestBibliotecaMeaScreen::sharingSwitchDrawn_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("as it opens") << false;
    QTest::newRow("reached by Tab") << true;
}

void TestBibliotecaMeaScreen::sharingSwitchDrawn()
{
    QFETCH(bool, focused);
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    const std::optional<TemplatePersonal> first = page->templateAt(bibliotecaFirstTemplate(page.get()));
    QVERIFY(first && !first->partajatUnitatiScolare);
    auto *dialog = qobject_cast<FormDialog *>(page->editeazaMeta(*first));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *partajat = dialog->findChild<QAbstractButton *>(QStringLiteral("templatePartajat"));
    QVERIFY(partajat && !partajat->isChecked());
    if (focused) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        partajat->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(partajat->hasFocus());
    }
    const QImage shot = dialog->grab().toImage();
    const QRect row(partajat->mapTo(dialog, QPoint()), partajat->size());
    const QColor surface = AppTheme::dialogSurface;
    // Off, the track is the grey pill alone: around it the dialog's white,
    // and no line darker than the grey track anywhere in the switch's square.
    const QRect track(row.left() + 4, row.center().y() - 10, 36, 20);
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    if (!focused) {
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x < row.left() + 44; ++x) {
                const QColor seen = shot.pixelColor(x, y);
                QVERIFY2(seen.lightness() >= AppTheme::switchTrackOff.lightness() - 4,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(seen.name()).arg(x).arg(y)));
                if (!track.adjusted(-1, -1, 1, 1).contains(x, y))
                    QVERIFY2(distance(seen, surface) <= 6,
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(seen.name()).arg(x).arg(y)));
            }
        // The grey track, its knob at the left.
        QCOMPARE(shot.pixelColor(track.right() - 4, track.center().y()), AppTheme::switchTrackOff);
        QCOMPARE(shot.pixelColor(track.left() + 9, track.center().y()), AppTheme::surface);
    } else {
        // Reached by the keyboard it shows where the focus is.
        int halo = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x < row.left() + 44; ++x)
                if (!track.adjusted(-1, -1, 1, 1).contains(x, y) && distance(shot.pixelColor(x, y), surface) > 30)
                    ++halo;
        QVERIFY2(halo > 10, qPrintable(QString::number(halo)));
    }
    // Its sign, before it on the same line, is amber (its hue, deep enough
    // to show on white at 3:1).
    QRect sign;
    QColor darkest = surface;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = 0; x < row.left(); ++x) {
            const QColor seen = shot.pixelColor(x, y);
            if (seen.hsvSaturation() < 120 || std::abs(seen.hsvHue() - AppTheme::amber.hsvHue()) > 8)
                continue;
            sign |= QRect(x, y, 1, 1);
            if (seen.value() < darkest.value())
                darkest = seen;
        }
    QVERIFY2(sign.width() >= 12 && sign.height() >= 12,
             qPrintable(QStringLiteral("%1x%2").arg(sign.width()).arg(sign.height())));
    QVERIFY(row.left() - sign.right() <= 24);
    QVERIFY2(contrastRatio(darkest, surface) >= 3.0, qPrintable(darkest.name()));
    saveScreenshot(dialog, focused ? QStringLiteral("contracte_biblioteca_partajare_focus")
                                   : QStringLiteral("contracte_biblioteca_partajare"));
    dialog->reject();
}

void TestBibliotecaMeaScreen::keyboardReachesEveryAction_data()
{
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("own template") << false
                                  << QStringList{"Folosește (creează document)", "Editează în Word", "Descarcă",
                                                 "Proprietăți generale", "Șterge"};
    QTest::newRow("shared template") << true
                                     << QStringList{"Folosește (creează document)", "Descarcă",
                                                    "Clonează în biblioteca mea (pentru editare)"};
}

// Every action of a template's card is reached without the mouse: Return
// runs "Folosește", the menu key and Shift+F10 list its buttons and its "⋮"
// entries, and the tree offers them all, "Folosește" first, read with
// Return.
void TestBibliotecaMeaScreen::keyboardReachesEveryAction()
{
    QFETCH(bool, shared);
    QFETCH(QStringList, listed);
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->rowCount(), 2);
    if (shared)
        page->setCurrentTab(BibliotecaMeaScreen::Shared);
    CardListView *list = cardList(page.get(), QStringLiteral("bibliotecaMeaList"));
    const int row = bibliotecaFirstTemplate(page.get());
    QVERIFY(row >= 0);
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        focusRow(list, row);
        QTest::keyClick(list, key, modifiers);
        QMenu *menu = shownMenu(list, QStringLiteral("rowMenu"));
        QVERIFY(menu);
        QCOMPARE(menuTexts(menu), listed);
        QVERIFY2(popupProblems(menu).isEmpty(), qPrintable(popupProblems(menu).join(QLatin1Char('\n'))));
        menu->close();
        QVERIFY(f->settle());
    }
    const QStringList actions = accessibleActions(list, row);
    QCOMPARE(actions.value(0), QStringLiteral("Folosește (creează document)"));
    for (const QString &action : listed)
        QVERIFY2(actions.contains(action), qPrintable(actions.join(QLatin1Char('|'))));
    QVERIFY(actionKeys(list, row, QStringLiteral("Folosește (creează document)")).contains(QStringLiteral("Return")));
    if (!shared) {
        QVERIFY(runAccessibleAction(list, row, QStringLiteral("Proprietăți generale")));
        QPointer<FormDialog> properties = shownDialog<FormDialog>(page.get(), QStringLiteral("templatePropertiesDialog"));
        QVERIFY(properties);
        properties->reject();
        QVERIFY(f->settle());
    }
    // Return: the template is read and the fill dialog asks for the data.
    focusRow(list, row);
    QTest::keyClick(list, Qt::Key_Return);
    QPointer<FormDialog> fill = shownDialog<FormDialog>(page.get(), QStringLiteral("genereazaDinTemplateDialog"));
    QVERIFY(fill);
    fill->reject();
    QVERIFY(f->settle());
}

// "Reîncarcă" draws its dark sign on its light square (the theme's
// container blue, never a fill deepened for white words it has not), where
// it reads.
void TestBibliotecaMeaScreen::refreshSignReads()
{
    auto f = bibliotecaFixture();
    auto page = f->open<BibliotecaMeaScreen>(QSize(1280, 800));
    auto *refresh = page->findChild<QToolButton *>(QStringLiteral("bibliotecaRefresh"));
    QVERIFY(refresh);
    QTRY_VERIFY(refresh->isVisible());
    const QImage drawn =
        refresh->grab(refresh->rect().adjusted(4, 4, -4, -4)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mostDrawn(drawn).rgb(), QColor(AppTheme::primaryContainer).rgb());
    QVERIFY2(drawnContrast(drawn) >= 4.5, qPrintable(QString::number(drawnContrast(drawn))));
}

QTEST_MAIN(TestBibliotecaMeaScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_biblioteca_mea_screen.moc"
