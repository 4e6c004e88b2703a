// The SCIM catalogue against the demo back end: browsing departments and
// categories, the debounced search, a template's detail, opening its model
// in a word processor through the recording platform, and the guide.
#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "school_fixture.h"
#include "screenshot.h"

#include "screens/scim/scim_cards.h"
#include "screens/scim/scim_detaliu_dialog.h"
#include "screens/scim/scim_screen.h"
#include "services/scim/scim_api_service.h"
#include "services/scim/word_editor.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::scim;
using namespace zentrix::testing;

namespace {

const QString kSearchAction = QStringLiteral("scim_template_search");
const QString kListAction = QStringLiteral("scim_template_lista");

struct ScimFixture : SchoolFixture {
    ScimFixture()
        : SchoolFixture(false)
    {
    }

    std::unique_ptr<ScimScreen> openScreen()
    {
        auto page = ScreenFixture::open<ScimScreen>(QSize(1280, 800));
        ScimScreen *raw = page.get();
        waitUntil([raw] { return raw->templatePane()->state() != LoadStateView::State::Loading; });
        settle();
        return page;
    }

    int searches() { return backend().count(paths::kMain, kSearchAction); }
    RecordingPlatform &platform() { return env.platform(); }
};

QStringList codes(CardListView *view)
{
    QStringList out;
    auto *model = static_cast<ScimTemplateModel *>(view->cardModel());
    for (const ScimTemplate &t : model->items())
        out << t.cod;
    return out;
}

QList<QAbstractButton *> chips(ScimScreen *screen)
{
    QList<QAbstractButton *> found;
    for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>(QStringLiteral("scimCompartiment")))
        if (chip->isVisibleTo(screen))
            found << chip;
    return found;
}

} // namespace

class TestScimScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensOnTheFirstDepartment();
    void categoriesWithoutTemplates();
    void failedOrEmptyCategoryNeverSpinsForever_data();
    void failedOrEmptyCategoryNeverSpinsForever();
    void retryRunsAgainWhatFailed_data();
    void retryRunsAgainWhatFailed();
    void searchIsDebounced();
    void oneSearchPerText_data();
    void oneSearchPerText();
    void enterWithOneCharacterLeavesSearch();
    void searchHidesRevisionsAndSaysWhenNothingMatches();
    void detailShowsTheTemplate();
    void detailClosesOnClickOutside();
    void opensTheModelInAWordProcessor_data();
    void opensTheModelInAWordProcessor();
    void downloadFailureShowsItsText();
    void guideIsWrittenAndOpened();
    void guideOnAFreshAccount();
    void choosingTheChosenDepartmentReloadsIt();
    void modelNameIsCleanedWhole();
    void aRefusedModelIsNotSaved_data();
    void aRefusedModelIsNotSaved();
    void staysAccessible();
};

void TestScimScreen::initTestCase()
{
    startWidgets(*qApp);
}

void TestScimScreen::opensOnTheFirstDepartment()
{
    ScimFixture f;
    auto screen = f.openScreen();
    QCOMPARE(chips(screen.get()).size(), 5);
    QVERIFY(chips(screen.get()).first()->isChecked());
    QCOMPARE(chips(screen.get()).first()->text(), QStringLiteral("Management  (6 ·⚡1)"));
    QVERIFY(screen->selectedCompartiment() == std::optional<int>(1));
    QVERIFY(screen->selectedCategorie() == std::optional<int>(11));
    QCOMPARE(rowTexts(screen->categoryList()),
             (QStringList{"Proceduri operaționale", "Proceduri de evaluare", "Decizii", "Rapoarte de activitate"}));
    // Under review (PO-02) and in progress (PO-03) are hidden.
    QCOMPARE(codes(screen->templateList()), QStringList{QStringLiteral("PO-01")});
    CardListView *list = screen->templateList();
    QCOMPARE(rowData(list, 0, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Cod PO-01, gata de utilizare, procedura operationala, Actualizat: 07.03.2024"));
    QCOMPARE(accessibleActions(list, 0).contains(QStringLiteral("Deschide în Word")), true);
    saveScreenshot(screen.get(), QStringLiteral("scim_catalog"));

    // A sub-category is chosen like any other.
    screen->categoryList()->openRow(1);
    QTRY_COMPARE(codes(screen->templateList()), QStringList{QStringLiteral("PE-01")});
    QCOMPARE(f.backend().last(paths::kMain, kListAction).queryValue(QStringLiteral("categorie_id")),
             QStringLiteral("12"));

    // Another department: its categories, then its first category with templates.
    chips(screen.get()).at(1)->click();
    QTRY_COMPARE(codes(screen->templateList()), (QStringList{"ADV-01", "ADV-02"}));
    QVERIFY(screen->selectedCategorie() == std::optional<int>(21));
    // A date shorter than yyyy-MM-dd shows no update mark.
    QVERIFY(!rowData(screen->templateList(), 1, Qt::AccessibleDescriptionRole).toString().contains(
        QStringLiteral("Actualizat")));
}

void TestScimScreen::categoriesWithoutTemplates()
{
    ScimFixture f;
    auto screen = f.openScreen();
    chips(screen.get()).at(4)->click();
    QTRY_COMPARE(rowCount(screen->categoryList()), 2);
    QVERIFY(f.settle());
    QVERIFY(!screen->selectedCategorie());
    QCOMPARE(screen->templatePane()->emptyText(), QStringLiteral("Selectează o categorie din stânga"));
    // Rows without templates do not react.
    const int lists = f.backend().count(paths::kMain, kListAction);
    screen->categoryList()->openRow(0);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, kListAction), lists);
    QVERIFY(!screen->selectedCategorie());
}

void TestScimScreen::failedOrEmptyCategoryNeverSpinsForever_data()
{
    QTest::addColumn<int>("department");
    QTest::addColumn<FakeReply>("reply"); // for the department's first category; status 0: the demo's own
    QTest::addColumn<QString>("shown");
    QTest::newRow("archived and in progress only") << 2 << FakeReply() << "empty";
    QTest::newRow("an empty list") << 0 << FakeReply::envelope(QJsonArray()) << "empty";
    QTest::newRow("no data at all") << 0 << FakeReply::failure(QStringLiteral("Categorie ștearsă.")) << "empty";
    QTest::newRow("a failure") << 0 << FakeReply::failure(QStringLiteral("Eroare internă"), 500) << "error";
}

void TestScimScreen::failedOrEmptyCategoryNeverSpinsForever()
{
    QFETCH(int, department);
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    ScimFixture f;
    if (!reply.body.isEmpty())
        f.backend().replyOnce(paths::kMain, kListAction, reply);
    auto screen = f.openScreen();
    if (department > 0) {
        chips(screen.get()).at(department)->click();
        QTRY_VERIFY(screen->selectedCategorie() == std::optional<int>(31));
        QVERIFY(f.settle());
    }
    if (shown == QLatin1String("error")) {
        QTRY_COMPARE(screen->body()->state(), LoadStateView::State::Error);
        QVERIFY(!screen->body()->errorText().isEmpty());
        // Retrying reloads the departments and the first category.
        screen->loadCompartimente();
        QTRY_COMPARE(codes(screen->templateList()), QStringList{QStringLiteral("PO-01")});
        QCOMPARE(screen->body()->state(), LoadStateView::State::Content);
        return;
    }
    QTRY_COMPARE(screen->templatePane()->state(), LoadStateView::State::Empty);
    QCOMPARE(screen->templatePane()->emptyText(),
             QStringLiteral("Nu există template-uri active în această categorie\n"
                            "(versiunile arhivate sau în lucru sunt ascunse)"));
}

void TestScimScreen::retryRunsAgainWhatFailed_data()
{
    QTest::addColumn<QString>("failing");
    // The query item that tells what was asked, and its value.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    // What the user does: "start" (opens the page), "department" (chooses
    // the second department), "search" (types "dec" and Return).
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("the start load") << "scim_compartimente" << "" << "" << "start" << QStringList{"PO-01"};
    QTest::newRow("a department's categories")
        << "scim_categorii" << "compartiment_id" << "2" << "department" << QStringList{"ADV-01", "ADV-02"};
    QTest::newRow("a category's templates")
        << kListAction << "categorie_id" << "21" << "department" << QStringList{"ADV-01", "ADV-02"};
    QTest::newRow("a search") << kSearchAction << "q" << "dec" << "search" << QStringList{"DEC-01", "DEC-02"};
}

// "Reîncearcă", pressed by its key, asks again what failed, as it was
// asked, and shows what the answer holds: a search's results (the server
// holds matches), never the start lists and "no match".
void TestScimScreen::retryRunsAgainWhatFailed()
{
    QFETCH(QString, failing);
    QFETCH(QString, item);
    QFETCH(QString, value);
    QFETCH(QString, how);
    QFETCH(QStringList, shown);
    ScimFixture f;
    const auto failOnce = [&] {
        f.backend().replyOnce(paths::kMain, failing, FakeReply::failure(QStringLiteral("Serviciu indisponibil"), 503));
    };
    if (how == QLatin1String("start"))
        failOnce();
    auto screen = f.openScreen();
    if (how == QLatin1String("department")) {
        failOnce();
        chips(screen.get()).at(1)->click();
    } else if (how == QLatin1String("search")) {
        failOnce();
        QLineEdit *field = screen->searchField();
        field->setFocus(Qt::TabFocusReason);
        typeText(field, value);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QTRY_COMPARE(screen->body()->state(), LoadStateView::State::Error);
    QVERIFY(screen->body()->errorText().contains(QStringLiteral("Serviciu indisponibil")));
    QVERIFY(f.settle());
    const int asked = f.backend().count(paths::kMain, failing);

    // The body's own "Reîncearcă" (the panes inside it have theirs).
    QPushButton *retry = nullptr;
    for (QPushButton *button : screen->body()->findChildren<QPushButton *>(QStringLiteral("retryButton")))
        if (button->isVisible())
            retry = button;
    QVERIFY(retry);
    retry->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(retry->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(screen->body()->state(), LoadStateView::State::Content);
    QVERIFY(f.settle());
    // Asked once more, for the same thing.
    QCOMPARE(f.backend().count(paths::kMain, failing), asked + 1);
    if (!item.isEmpty())
        QCOMPARE(f.backend().last(paths::kMain, failing).queryValue(item), value);
    const bool search = how == QLatin1String("search");
    QCOMPARE(screen->isSearchMode(), search);
    LoadStateView *pane = search ? screen->resultPane() : screen->templatePane();
    QTRY_COMPARE(codes(search ? screen->resultList() : screen->templateList()), shown);
    QCOMPARE(pane->state(), LoadStateView::State::Content);
}

void TestScimScreen::searchIsDebounced()
{
    ScimFixture f;
    auto screen = f.openScreen();
    QLineEdit *field = screen->searchField();
    // One character waits for nothing.
    typeText(field, QStringLiteral("a"));
    QVERIFY(!screen->work()->isDebouncing(field));
    QVERIFY(!screen->isSearchMode());

    // "dec" typed quickly: one search, for "dec".
    field->clear();
    typeText(field, QStringLiteral("dec"));
    QVERIFY(screen->work()->isDebouncing(field));
    QCOMPARE(f.searches(), 0);
    QTRY_COMPARE(f.searches(), 1);
    QCOMPARE(f.backend().last(paths::kMain, kSearchAction).queryValue(QStringLiteral("q")), QStringLiteral("dec"));
    QVERIFY(screen->isSearchMode());
    QTRY_COMPARE(codes(screen->resultList()), (QStringList{"DEC-01", "DEC-02"}));
    QVERIFY(!screen->work()->isDebouncing(field));
    QCOMPARE(f.searches(), 1);
    QCOMPARE(rowData(screen->resultList(), 0, ScimTemplateModel::LocationRole).toString(),
             QStringLiteral("Management › Decizii"));
    QVERIFY(!visibleChild(screen.get(), QStringLiteral("scimCompartimente")));

    // Emptying the field clears the search at once.
    field->clear();
    QVERIFY(!screen->isSearchMode());
    QVERIFY(visibleChild(screen.get(), QStringLiteral("scimCompartimente")));
    QCOMPARE(codes(screen->templateList()), QStringList{QStringLiteral("PO-01")});

    // A single blank leaves the page as it was.
    typeText(field, QStringLiteral(" "));
    QVERIFY(!screen->work()->isDebouncing(field));
    QVERIFY(!screen->isSearchMode());
    QCOMPARE(f.searches(), 1);
}

void TestScimScreen::oneSearchPerText_data()
{
    QTest::addColumn<bool>("pause");    // the typing pause passes before Return
    QTest::addColumn<QString>("after"); // typed after the pause, before Return
    QTest::addColumn<int>("returns");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("Return after the typing pause") << true << "" << 1 << QStringList{"dec"};
    QTest::newRow("Return before the typing pause") << false << "" << 1 << QStringList{"dec"};
    QTest::newRow("Return twice") << false << "" << 2 << QStringList{"dec"};
    QTest::newRow("Return after the pause, twice") << true << "" << 2 << QStringList{"dec"};
    QTest::newRow("a text changed after the pause") << true << "i" << 1 << QStringList{"dec", "deci"};
}

// Typing and Return send one search per text: Return on the text the
// typing pause already searched sends nothing more, nor does the pause
// after a Return; another text is searched.
void TestScimScreen::oneSearchPerText()
{
    QFETCH(bool, pause);
    QFETCH(QString, after);
    QFETCH(int, returns);
    QFETCH(QStringList, sent);
    ScimFixture f;
    auto screen = f.openScreen();
    QLineEdit *field = screen->searchField();
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    typeText(field, QStringLiteral("dec"));
    if (pause) {
        QTRY_COMPARE(f.searches(), 1);
        QTRY_COMPARE(codes(screen->resultList()), (QStringList{"DEC-01", "DEC-02"}));
        typeText(field, after);
    }
    for (int i = 0; i < returns; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!screen->work()->isDebouncing(field));
    QVERIFY(f.settle());
    QStringList asked;
    for (const RecordedRequest &request : f.backend().requestsFor(paths::kMain, kSearchAction))
        asked << request.queryValue(QStringLiteral("q"));
    QCOMPARE(asked, sent);
    QVERIFY(screen->isSearchMode());
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestScimScreen::enterWithOneCharacterLeavesSearch()
{
    ScimFixture f;
    auto screen = f.openScreen();
    screen->runSearch(QStringLiteral("plan"));
    QTRY_COMPARE(codes(screen->resultList()), QStringList{QStringLiteral("PLAN-01")});
    const int before = f.searches();
    QLineEdit *field = screen->searchField();
    {
        const QSignalBlocker block(field);
        field->setText(QStringLiteral("  x "));
    }
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!screen->isSearchMode());
    QVERIFY(f.settle());
    QCOMPARE(f.searches(), before);
}

void TestScimScreen::searchHidesRevisionsAndSaysWhenNothingMatches()
{
    ScimFixture f;
    auto screen = f.openScreen();
    screen->runSearch(QStringLiteral("procedura"));
    QTRY_VERIFY(screen->resultPane()->state() == LoadStateView::State::Content);
    // PO-02 (under review) came back from the server but is not listed.
    QCOMPARE(codes(screen->resultList()), (QStringList{"PO-01", "PE-01"}));
    QVERIFY(f.backend().last(paths::kMain, kSearchAction).queryValue(QStringLiteral("q")) == QStringLiteral("procedura"));

    screen->searchField()->setText(QStringLiteral("zzz "));
    screen->runSearch(screen->searchField()->text());
    QTRY_COMPARE(screen->resultPane()->state(), LoadStateView::State::Empty);
    QCOMPARE(screen->resultPane()->emptyText(),
             QStringLiteral("Niciun template activ nu corespunde căutării \"zzz \""));
    saveScreenshot(screen.get(), QStringLiteral("scim_cautare_goala"));
}

void TestScimScreen::detailShowsTheTemplate()
{
    ScimFixture f;
    auto screen = f.openScreen();
    screen->showDetaliu(101);
    auto *dialog = shownDialog<ScimDetaliuDialog>(screen.get(), QStringLiteral("scimDetaliuDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->openButton());
    QStringList values;
    for (QLabel *label : dialog->findChildren<QLabel *>(QStringLiteral("scimProprietate")))
        values << label->text() + QStringLiteral("=")
                      + QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    QVERIFY(values.contains(QStringLiteral("Proceduri operaționale=Categorie: Proceduri operaționale")));
    QVERIFY(values.contains(
        QStringLiteral("Se aprobă în consiliul de administrație.=Observații: Se aprobă în consiliul de administrație.")));
    // Each value is read with its own caption, never the caption alone.
    QVERIFY(values.filter(QStringLiteral("=Compartiment: ")).size() == 1);
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("TEMEI LEGAL (BIBLIOGRAFIE)")));
    QVERIFY(texts.contains(QStringLiteral("• Ordin SGG 600/2018 — Codul controlului intern managerial  (art. 2)")));
    QVERIFY(texts.contains(QStringLiteral("• v1.0 — 2022-09-01 ")));
    QVERIFY(!texts.contains(QStringLiteral("IMPACTURI LEGISLATIVE NEREDRESATE")));
    // A line of a section is read with the section it belongs to.
    QStringList lines;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("• ")))
            lines << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    QVERIFY2(lines.contains(QStringLiteral("Temei legal: Ordin SGG 600/2018 — Codul controlului intern managerial (art. 2)")),
             qPrintable(lines.join(QLatin1String(" | "))));
    QVERIFY2(lines.contains(QStringLiteral("Versiune: v1.0 — 2022-09-01")), qPrintable(lines.join(QLatin1String(" | "))));
    QWidget *window = dialog;
    window->resize(700, 560);
    saveScreenshot(window, QStringLiteral("scim_detaliu"));
    // The status dot, left of the title, speaks of it: read right after it.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(dialog);
    QVERIFY(node->childCount() >= 2);
    QCOMPARE(node->child(0)->text(QAccessible::Name), QStringLiteral("PO-01, Procedura privind elaborarea procedurilor"));
    QCOMPARE(node->child(1)->text(QAccessible::Name), QStringLiteral("Status: gata de utilizare"));
    const QStringList problems = accessibilityProblems(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The dialog's action opens the model.
    f.platform().programsOnPath = {QStringLiteral("libreoffice")};
    dialog->openButton()->click();
    QTRY_VERIFY(snackText(screen.get()).startsWith(QStringLiteral("Deschis în LibreOffice: ")));

    // Without a model: "NU" and no action.
    screen->showDetaliu(106);
    QTRY_VERIFY(shownDialog<ScimDetaliuDialog>(screen.get(), QStringLiteral("scimDetaliuDialog")));
    auto *second = shownDialog<ScimDetaliuDialog>(screen.get(), QStringLiteral("scimDetaliuDialog"));
    QVERIFY(!second->openButton());
    QStringList second_values;
    for (QLabel *label : second->findChildren<QLabel *>(QStringLiteral("scimProprietate")))
        second_values << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    QVERIFY(second_values.contains(QStringLiteral("Are docx: NU")));
    second->reject();
}

// The detail closes on a click outside it, as on Escape; a click inside
// keeps it.
void TestScimScreen::detailClosesOnClickOutside()
{
    ScimFixture f;
    auto screen = f.openScreen();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    screen->showDetaliu(101);
    QTRY_VERIFY(shownDialog<ScimDetaliuDialog>(screen.get(), QStringLiteral("scimDetaliuDialog")));
    QPointer<ScimDetaliuDialog> dialog = shownDialog<ScimDetaliuDialog>(screen.get(), QStringLiteral("scimDetaliuDialog"));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Over the window, inside it.
    const QRect window(screen->mapToGlobal(QPoint(0, 0)), screen->size());
    QVERIFY(window.contains(QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size())));
    // Clicks go through the windowing system, as a user's do.
    auto *scroll = dialog->findChild<QWidget *>(QStringLiteral("scimDetaliuScroll"));
    QVERIFY(scroll);
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, scroll->mapTo(dialog.data(), QPoint(20, 20)));
    QCoreApplication::processEvents();
    QVERIFY(dialog && dialog->isVisible());
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!dialog || !dialog->isVisible());

    screen->showDetaliu(101);
    QTRY_VERIFY(shownDialog<ScimDetaliuDialog>(screen.get(), QStringLiteral("scimDetaliuDialog")));
    dialog = shownDialog<ScimDetaliuDialog>(screen.get(), QStringLiteral("scimDetaliuDialog"));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog || !dialog->isVisible());
}

void TestScimScreen::opensTheModelInAWordProcessor_data()
{
    QTest::addColumn<bool>("mac");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("defaultOpens");
    QTest::addColumn<QString>("snack"); // {file}: the file's full path
    QTest::newRow("Linux: LibreOffice")
        << false << QStringList{"soffice"} << true
        << "Deschis în LibreOffice: Procedura privind elaborarea procedurilor.docx\nFișierul se află în: {file}";
    QTest::newRow("macOS: Word") << true << QStringList{"Microsoft Word"} << true
                                 << "Deschis în Microsoft Word: Procedura privind elaborarea procedurilor.docx\n"
                                    "Fișierul se află în: {file}";
    QTest::newRow("nothing opens it") << false << QStringList() << false
                                      << "Microsoft Word și LibreOffice nu sunt instalate. Fișierul a fost salvat la: "
                                         "{file}";
}

void TestScimScreen::opensTheModelInAWordProcessor()
{
    QFETCH(bool, mac);
    QFETCH(QStringList, installed);
    QFETCH(bool, defaultOpens);
    QFETCH(QString, snack);
    ScimFixture f;
    f.platform().macOS = mac;
    f.platform().programsOnPath = installed;
    f.platform().macApplications = installed;
    f.platform().openSucceeds = defaultOpens;
    auto screen = f.openScreen();
    CardListView *list = screen->templateList();
    clickAction(list, 0, ScimTemplateModel::kOpenAction);
    QVERIFY(screen->openingTemplate() == std::optional<int>(101));
    QVERIFY(rowData(list, 0, ScimTemplateModel::OpeningRole).toBool());
    // The ring drawn in the button's place is in the tree too: the card is
    // busy and says what it waits for.
    QAccessibleInterface *card = rowAccessible(list, 0);
    QVERIFY(card);
    QVERIFY(card->state().busy);
    QVERIFY2(card->text(QAccessible::Description).startsWith(QStringLiteral("Se deschide în Word…")),
             qPrintable(card->text(QAccessible::Description)));
    QVERIFY(!rowAccessible(list, 1) || !rowAccessible(list, 1)->state().busy);
    QTRY_VERIFY(!snackText(screen.get()).isEmpty());
    QVERIFY(!screen->openingTemplate());
    card = rowAccessible(list, 0);
    QVERIFY(card && !card->state().busy);
    QVERIFY(!card->text(QAccessible::Description).contains(QStringLiteral("Se deschide")));

    const QString folder = f.platform().documentsDir() + QStringLiteral("/zentrix3_scim_temp");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.docx")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().startsWith(QStringLiteral("Procedura_privind_elaborarea_procedurilor_t101_")));
    const QString file = folder + QLatin1Char('/') + files.first();
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), f.school->scim.templateById(101)->docx);
    QCOMPARE(snackText(screen.get()), QString(snack).replace(QStringLiteral("{file}"), QDir::toNativeSeparators(file)));
    if (!mac && !installed.isEmpty())
        saveScreenshot(screen.get(), QStringLiteral("scim_deschis"));
    if (!mac && !installed.isEmpty()) {
        QCOMPARE(f.platform().processes.size(), 1);
        QVERIFY(f.platform().processes.first().detached);
        QCOMPARE(f.platform().processes.first().arguments, QStringList{file});
    }
    if (mac) {
        QCOMPARE(f.platform().processes.first().program, QStringLiteral("open"));
        QCOMPARE(f.platform().processes.first().arguments,
                 (QStringList{QStringLiteral("-a"), QStringLiteral("Microsoft Word"), file}));
    }
}

void TestScimScreen::downloadFailureShowsItsText()
{
    ScimFixture f;
    auto screen = f.openScreen();
    ScimTemplate t;
    t.id = 999;
    screen->deschideInWord(t);
    QTRY_VERIFY(snackText(screen.get()).startsWith(QStringLiteral("Eroare: ")));
    QCOMPARE(SnackBar::current(screen.get())->color(), AppTheme::errorDark);
    QVERIFY(!screen->openingTemplate());
    QVERIFY(f.platform().processes.isEmpty());
}

void TestScimScreen::guideIsWrittenAndOpened()
{
    ScimFixture f;
    auto screen = f.openScreen();
    button(screen.get(), QStringLiteral("scimGhid"))->click();
    const QString path = f.platform().documentsDir() + QStringLiteral("/SCIM_Ghid_Utilizator.html");
    QVERIFY(f.platform().calls.contains(QStringLiteral("openFile ") + path));
    QFile guide(path);
    QVERIFY(guide.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(guide.readAll()).contains(QStringLiteral("Modulul SCIM")));
    QCOMPARE(snackText(screen.get()), QString());

    f.platform().openSucceeds = false;
    button(screen.get(), QStringLiteral("scimGhid"))->click();
    QCOMPARE(snackText(screen.get()),
             QStringLiteral("Nu s-a putut deschide ghidul: Nu există o aplicație care să deschidă fișierul."));
}

void TestScimScreen::guideOnAFreshAccount()
{
    ScimFixture f;
    auto screen = f.openScreen();
    // No documents folder yet.
    f.platform().foldersExist = false;
    const QString documents = f.platform().documentsDir();
    QVERIFY(QDir(documents).removeRecursively());
    QVERIFY(!QFileInfo::exists(documents));
    button(screen.get(), QStringLiteral("scimGhid"))->click();
    const QString path = documents + QStringLiteral("/SCIM_Ghid_Utilizator.html");
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(f.platform().calls.contains(QStringLiteral("openFile ") + path));
    QCOMPARE(snackText(screen.get()), QString());
}

void TestScimScreen::choosingTheChosenDepartmentReloadsIt()
{
    ScimFixture f;
    auto screen = f.openScreen();
    const QString categories = QStringLiteral("scim_categorii");
    QAbstractButton *chosen = chips(screen.get()).first();
    QVERIFY(chosen->isChecked());
    const int before = f.backend().count(paths::kMain, categories);
    const int lists = f.backend().count(paths::kMain, kListAction);

    // A click on the chosen chip.
    QTest::mouseClick(chosen, Qt::LeftButton);
    QTRY_COMPARE(f.backend().count(paths::kMain, categories), before + 1);
    QTRY_COMPARE(f.backend().count(paths::kMain, kListAction), lists + 1);
    QTRY_COMPARE(codes(screen->templateList()), QStringList{QStringLiteral("PO-01")});
    QVERIFY(chosen->isChecked());
    QCOMPARE(f.backend().last(paths::kMain, categories).queryValue(QStringLiteral("compartiment_id")),
             QStringLiteral("1"));

    // Its accessible toggle does the same; the chip stays chosen.
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(chosen);
    QVERIFY(access && access->actionInterface());
    access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(f.backend().count(paths::kMain, categories), before + 2);
    QVERIFY(chosen->isChecked());

    // Another chip: only it is chosen.
    QTest::mouseClick(chips(screen.get()).at(1), Qt::LeftButton);
    QTRY_VERIFY(screen->selectedCompartiment() == std::optional<int>(2));
    QVERIFY(!chosen->isChecked());
    QVERIFY(chips(screen.get()).at(1)->isChecked());
    int checked = 0;
    for (QAbstractButton *chip : chips(screen.get()))
        checked += chip->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
}

void TestScimScreen::modelNameIsCleanedWhole()
{
    ScimFixture f;
    f.platform().programsOnPath = QStringList{QStringLiteral("soffice")};
    const QString sent = QStringLiteral("D-05: Decizie numire/comisie.docx");
    FakeReply reply = FakeReply::bytes(f.school->scim.templateById(101)->docx, "application/octet-stream");
    reply.headers << qMakePair(QByteArrayLiteral("Content-Disposition"),
                               QByteArrayLiteral("attachment; filename=\"") + sent.toUtf8() + '"');
    f.backend().reply(paths::kMain, QStringLiteral("scim_template_descarca"), reply);
    auto screen = f.openScreen();
    clickAction(screen->templateList(), 0, ScimTemplateModel::kOpenAction);
    QTRY_VERIFY(!snackText(screen.get()).isEmpty());
    const QString folder = f.platform().documentsDir() + QStringLiteral("/zentrix3_scim_temp");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.docx")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    static const QRegularExpression name(QStringLiteral("^D-05__Decizie_numire_comisie_t101_\\d+\\.docx$"));
    QVERIFY2(name.match(files.first()).hasMatch(), qPrintable(files.first()));
    QVERIFY(snackText(screen.get()).startsWith(QStringLiteral("Deschis în LibreOffice: ") + sent + QLatin1Char('\n')));
    saveScreenshot(screen.get(), QStringLiteral("scim_nume_intreg"));
}

void TestScimScreen::aRefusedModelIsNotSaved_data()
{
    QTest::addColumn<bool>("page");
    QTest::addColumn<QString>("text");
    // A sign-in page answered in place of the model.
    QTest::newRow("a page") << true << ScimApiService::kNotAModel;
    // The model, its file named twice.
    QTest::newRow("two file names") << false << ScimApiService::kTwoFileNames;
}

void TestScimScreen::aRefusedModelIsNotSaved()
{
    QFETCH(bool, page);
    QFETCH(QString, text);
    ScimFixture f;
    f.platform().programsOnPath = QStringList{QStringLiteral("soffice")};
    FakeReply reply =
        page ? FakeReply::bytes(QByteArrayLiteral("<!DOCTYPE html><html><body><h1>Autentificare</h1></body></html>"),
                                "text/html")
             : FakeReply::bytes(f.school->scim.templateById(101)->docx, "application/octet-stream");
    reply.headers << qMakePair(QByteArrayLiteral("Content-Disposition"),
                               QByteArrayLiteral("attachment; filename=\"Procedura.docx\""));
    if (!page)
        reply.headers << qMakePair(QByteArrayLiteral("Content-Disposition"),
                                   QByteArrayLiteral("attachment; filename=\"Alta.docx\""));
    f.backend().reply(paths::kMain, QStringLiteral("scim_template_descarca"), reply);
    auto screen = f.openScreen();
    clickAction(screen->templateList(), 0, ScimTemplateModel::kOpenAction);
    QTRY_VERIFY(!snackText(screen.get()).isEmpty());
    QCOMPARE(snackText(screen.get()), QStringLiteral("Eroare: ") + text);
    QCOMPARE(SnackBar::current(screen.get())->color(), AppTheme::errorDark);
    QVERIFY(!screen->openingTemplate());
    // Nothing written, nothing opened.
    const QString folder = f.platform().documentsDir() + QStringLiteral("/zentrix3_scim_temp");
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.docx")}, QDir::Files), QStringList());
    QVERIFY(f.platform().processes.isEmpty());
    saveScreenshot(screen.get(), QStringLiteral("scim_model_refuzat_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void TestScimScreen::staysAccessible()
{
    ScimFixture f;
    auto screen = f.openScreen();
    QCOMPARE(accessibilityProblems(screen.get()), QStringList());
    screen->runSearch(QStringLiteral("adev"));
    QTRY_COMPARE(rowCount(screen->resultList()), 2);
    QCOMPARE(accessibilityProblems(screen.get()), QStringList());
    saveScreenshot(screen.get(), QStringLiteral("scim_cautare"));
}

QTEST_MAIN(TestScimScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_scim_screen.moc"
