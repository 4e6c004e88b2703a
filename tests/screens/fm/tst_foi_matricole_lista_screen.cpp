// The document list against the demo back end: the first load, levels,
// the type filter, the debounced search, paging, deletion, the newest load
// winning over an older one still running, the routes it opens, the table
// and the cards, the combined I-VIII print.

#include "accessibility_walker.h"
#include "screen_reader.h"
#include "fm_screen_helpers.h"
#include "card_list_probe.h"
#include "form_probe.h"
#include "screen_fixture.h"
#include "await.h"
#include "screenshot.h"
#include "scenario/demo_fm.h"
#include "scenario/demo_school.h"

#include "core/api_service.h"
#include "screens/fm/adauga_document_dialog.h"
#include "screens/fm/baza_proprie_screen.h"
#include "screens/fm/date_unitate_dialog.h"
#include "screens/fm/foi_matricole_lista_screen.h"
#include "screens/fm/foi_matricole_rows.h"
#include "screens/fm/template_manager_screen.h"
#include "services/fm/fm_api_service.h"
#include "services/fm/fm_lista.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/dialogs/help_dialog.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;
using zentrix::testing::fmtest::schoolAccount;
using zentrix::testing::fmtest::waitSnack;

namespace {

const QString kLista = QStringLiteral("fm_lista");
const QString kCombinata = QStringLiteral("fm_lista_combinata");
const QSize kWide(1500, 900);
const QSize kNarrow(820, 900);

// Adds lower-secondary documents until the level holds total.
void fillGim(ScreenFixture &f, int total)
{
    DemoFm &fm = f.school->fm;
    for (int i = int(fm.documentsOf(QStringLiteral("gim")).size()); i < total; ++i) {
        DemoFmDocument d;
        d.nivel = QStringLiteral("gim");
        d.id = ++fm.nextId;
        d.master = QJsonObject{{fmMasterIdKey(d.nivel), QJsonValue(d.id)},
                               {QStringLiteral("cnp"), QJsonValue(qint64(5100101040000) + i)},
                               {QStringLiteral("numele_prenumele"), QStringLiteral("ZZ ELEV %1").arg(i, 3, 10, QLatin1Char('0'))},
                               {QStringLiteral("adeve_matrico"), kTipFoaie}};
        fm.documents << d;
    }
}

QString emptyShown(QWidget *screen)
{
    auto *view = screen->findChild<LoadStateView *>();
    return view && view->state() == LoadStateView::State::Empty ? view->emptyText() : QString();
}

QPushButton *button(QWidget *screen, const QString &name)
{
    return screen->findChild<QPushButton *>(name);
}

QToolButton *tool(QWidget *screen, const QString &name)
{
    return screen->findChild<QToolButton *>(name);
}

QJsonObject master(const QString &nivel, int id, const QString &name)
{
    return QJsonObject{{fmMasterIdKey(nivel), id},
                       {QStringLiteral("numele_prenumele"), name},
                       {QStringLiteral("cnp"), QJsonValue(Q_INT64_C(5080512040016))}};
}

// fm_lista answering one row named after the level, page and search, with
// total.
FakeReply listReply(const RecordedRequest &r, const QJsonValue &total)
{
    const QString nivel = r.text(QStringLiteral("nivel"));
    const QString name = nivel + QLatin1Char('/') + r.text(QStringLiteral("page")) + QLatin1Char('/')
                         + r.text(QStringLiteral("q"));
    return FakeReply::envelope(QJsonObject{{QStringLiteral("rows"), QJsonArray{master(nivel, 1, name)}},
                                           {QStringLiteral("total"), total}});
}

// The list against fm_lista scripted by listReply with total.
std::unique_ptr<FoiMatricoleListaScreen> openScripted(ScreenFixture &f, const QJsonValue &total)
{
    f.backend().on(paths::kMain, kLista, [total](const RecordedRequest &r) { return listReply(r, total); });
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    networkSettled(f.context());
    return screen;
}

QString shownName(const FoiMatricoleListaScreen &screen)
{
    return screen.state().rows.isEmpty() ? QString() : screen.state().rows.first().numelePrenumele.value_or(QString());
}

PageWork *runner(QWidget *screen)
{
    return screen->findChild<PageWork *>();
}

} // namespace

class TestFoiMatricoleListaScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstLoadListsTheLowerSecondaryLevel();
    void levelChange_data();
    void levelChange();
    void typeFilter();
    void searchWaitsForTheLastKeystroke();
    void pagingBar();
    void deleteAsksThenReloads();
    void failedDeletions_data();
    void failedDeletions();
    void newestLoadWins();
    void failedLoadKeepsTheRowsUnderABanner();
    void rowActionsOpenTheEditor();
    void toolbarOpensTheOtherPages();
    void narrowWindowShowsCards();
    void combinedPrint();
    void combinedRowPrintsByItsKeys_data();
    void combinedRowPrintsByItsKeys();
    void failedLoadShowsOnlyTheError_data();
    void failedLoadShowsOnlyTheError();
    void actionsHeadingShowsWhole_data();
    void actionsHeadingShowsWhole();
    void cellTexts_data();
    void cellTexts();
    void f5ReloadsTheSchoolScreens_data();
    void f5ReloadsTheSchoolScreens();
    // The list's state against scripted answers.
    void scriptedFirstLoadSendsOnlyTheDefaults();
    void scriptedPaging_data();
    void scriptedPaging();
    void scriptedLevelChangeStartsAfresh();
    void scriptedTypeFilter();
    void scriptedBurstOfTypingMakesOneRequest();
    void scriptedFailedLoadKeepsTheLastRows();
    void scriptedNewestLoadWins();
};

void TestFoiMatricoleListaScreen::firstLoadListsTheLowerSecondaryLevel()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QTRY_VERIFY(screen->showsTable());
    const RecordedRequest first = f.backend().last(paths::kMain, kLista);
    QCOMPARE(first.text(QStringLiteral("nivel")), QStringLiteral("gim"));
    QCOMPARE(first.text(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(first.text(QStringLiteral("per_page")), QStringLiteral("50"));
    QVERIFY(!first.hasQuery(QStringLiteral("q")));
    QVERIFY(!first.hasQuery(QStringLiteral("tip")));
    const int gim = int(f.school->fm.documentsOf(QStringLiteral("gim")).size());
    const int shown = std::min(gim, 50);
    QVERIFY(gim > 0);
    CardListView *list = screen->list();
    QTRY_COMPARE(rowCount(list), shown);
    QVERIFY(screen->showsTable());
    QVERIFY(button(screen.get(), QStringLiteral("nivel_gim"))->isChecked());
    QVERIFY(button(screen.get(), QStringLiteral("tip_0"))->isChecked());
    QVERIFY(button(screen.get(), QStringLiteral("addDocument"))->isVisible());
    QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("rangeText"))->text(),
             QStringLiteral("1-%1 din %2").arg(shown).arg(gim));
    QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("pageText"))->text(),
             QStringLiteral("Pagina 1 / %1").arg((gim + 49) / 50));
    QCOMPARE(accessibleActions(list, 0), (QStringList{QStringLiteral("Editează"), QStringLiteral("Editează"),
                                                      QStringLiteral("PDF"), QStringLiteral("Șterge")}));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(screen.get(), QStringLiteral("fm_lista_tabel"));
}

void TestFoiMatricoleListaScreen::levelChange_data()
{
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("canAdd");
    QTest::newRow("primary") << "primar" << kLista << true;
    QTest::newRow("upper secondary") << "lic" << kLista << true;
    QTest::newRow("combined") << "combinat" << kCombinata << false;
}

void TestFoiMatricoleListaScreen::levelChange()
{
    QFETCH(QString, nivel);
    QFETCH(QString, action);
    QFETCH(bool, canAdd);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    auto *search = screen->findChild<QLineEdit *>(QStringLiteral("documentSearch"));
    search->setText(QStringLiteral("xyz"));
    QTRY_COMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("q")), QStringLiteral("xyz"));
    QVERIFY(f.settle());
    const int before = f.backend().count(paths::kMain, action);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_") + nivel), Qt::LeftButton);
    QTRY_COMPARE(f.backend().count(paths::kMain, action), before + 1);
    QVERIFY(f.settle());
    const RecordedRequest r = f.backend().last(paths::kMain, action);
    if (action == kLista)
        QCOMPARE(r.text(QStringLiteral("nivel")), nivel);
    else
        QVERIFY(!r.hasQuery(QStringLiteral("nivel")));
    // A new level searches nothing on page 1; the box keeps what was typed.
    QVERIFY(!r.hasQuery(QStringLiteral("q")));
    QCOMPARE(r.text(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(search->text(), QStringLiteral("xyz"));
    QCOMPARE(screen->state().nivel, nivelFromText(nivel));
    QCOMPARE(button(screen.get(), QStringLiteral("addDocument"))->isVisible(), canAdd);
    CardListView *list = screen->list();
    QTRY_VERIFY(rowCount(list) > 0);
    const int expected = nivel == QLatin1String("combinat") ? 1 : 3;
    QCOMPARE(int(screen->model()->actions(0).size()), expected);
    if (nivel == QLatin1String("combinat")) {
        QCOMPARE(screen->model()->actions(0).first().name, QStringLiteral("PDF combinat I-VIII"));
        QVERIFY(!screen->model()->isOpenable(0));
    }
    // Choosing the current level again sends nothing.
    const int after = f.backend().count(paths::kMain, action);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_") + nivel), Qt::LeftButton);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, action), after);
}

void TestFoiMatricoleListaScreen::typeFilter()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    const int all = rowCount(screen->list());
    QTest::mouseClick(button(screen.get(), QStringLiteral("tip_2")), Qt::LeftButton);
    QTRY_COMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("tip")), kTipAdeverinta);
    QVERIFY(f.settle());
    QTRY_VERIFY(rowCount(screen->list()) < all);
    QVERIFY(rowCount(screen->list()) > 0);
    for (const DocumentMaster &doc : screen->model()->items())
        QCOMPARE(doc.adeveMatrico.value_or(QString()), kTipAdeverinta);
    QTest::mouseClick(button(screen.get(), QStringLiteral("tip_0")), Qt::LeftButton);
    QVERIFY(f.settle());
    QTRY_COMPARE(rowCount(screen->list()), all);
    QVERIFY(!f.backend().last(paths::kMain, kLista).hasQuery(QStringLiteral("tip")));
}

void TestFoiMatricoleListaScreen::searchWaitsForTheLastKeystroke()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    const DocumentMaster target = screen->model()->item(0);
    const QString name = target.numelePrenumele.value_or(QString());
    const QString typed = QStringLiteral("  ") + name.left(5);
    const int before = f.backend().count(paths::kMain, kLista);
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    auto *search = screen->findChild<QLineEdit *>(QStringLiteral("documentSearch"));
    QTest::keyClicks(search, typed);
    QVERIFY(loaded.wait(3000));
    QVERIFY(f.settle());
    // Five keystrokes in a burst: one request, for the trimmed final text.
    QCOMPARE(f.backend().count(paths::kMain, kLista), before + 1);
    QCOMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("q")), name.left(5));
    QVERIFY(rowCount(screen->list()) >= 1);

    search->setText(QStringLiteral("nimeni-nu-are-numele-asta"));
    QVERIFY(loaded.wait(3000));
    QTRY_COMPARE(emptyShown(screen.get()), QStringLiteral("Niciun document nu corespunde căutării."));
    QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("paging"))->isVisible());

    // The clear button empties the box and lists everything again.
    QToolButton *clear = nullptr;
    for (QToolButton *b : search->findChildren<QToolButton *>())
        if (b->accessibleName() == QStringLiteral("Golește căutarea"))
            clear = b;
    QVERIFY(clear && clear->isVisible());
    clear->click();
    QVERIFY(loaded.wait(3000));
    QCOMPARE(search->text(), QString());
    QTRY_VERIFY(rowCount(screen->list()) > 1);
    QVERIFY(!f.backend().last(paths::kMain, kLista).hasQuery(QStringLiteral("q")));
}

void TestFoiMatricoleListaScreen::pagingBar()
{
    ScreenFixture f(schoolAccount());
    fillGim(f, 120);
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    auto *range = screen->findChild<QLabel *>(QStringLiteral("rangeText"));
    auto *pageText = screen->findChild<QLabel *>(QStringLiteral("pageText"));
    QCOMPARE(range->text(), QStringLiteral("1-50 din 120"));
    QCOMPARE(pageText->text(), QStringLiteral("Pagina 1 / 3"));
    QVERIFY(!tool(screen.get(), QStringLiteral("firstPage"))->isEnabled());
    QVERIFY(!tool(screen.get(), QStringLiteral("previousPage"))->isEnabled());
    tool(screen.get(), QStringLiteral("nextPage"))->click();
    QTRY_COMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("page")), QStringLiteral("2"));
    QVERIFY(f.settle());
    QTRY_COMPARE(pageText->text(), QStringLiteral("Pagina 2 / 3"));
    QTRY_COMPARE(range->text(), QStringLiteral("51-100 din 120"));
    tool(screen.get(), QStringLiteral("lastPage"))->click();
    QTRY_COMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("page")), QStringLiteral("3"));
    QVERIFY(f.settle());
    QTRY_COMPARE(rowCount(screen->list()), 20);
    QCOMPARE(range->text(), QStringLiteral("101-120 din 120"));
    QCOMPARE(pageText->text(), QStringLiteral("Pagina 3 / 3"));
    QVERIFY(!tool(screen.get(), QStringLiteral("nextPage"))->isEnabled());
    QVERIFY(!tool(screen.get(), QStringLiteral("lastPage"))->isEnabled());
    QVERIFY(tool(screen.get(), QStringLiteral("firstPage"))->isEnabled());
    tool(screen.get(), QStringLiteral("firstPage"))->click();
    QTRY_COMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("page")), QStringLiteral("1"));
    QVERIFY(f.settle());
    QTRY_COMPARE(range->text(), QStringLiteral("1-50 din 120"));
}

void TestFoiMatricoleListaScreen::deleteAsksThenReloads()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    CardListView *list = screen->list();
    const int total = screen->state().total;
    const DocumentMaster doc = screen->model()->item(0);
    clickAction(list, 0, DocumentListModel::kDelete);
    auto *dialog = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("stergeDocumentDialog"));
    QVERIFY(dialog);
    const QString tip = doc.adeveMatrico.value_or(QStringLiteral("Document"));
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Atenție — ștergere definitivă!"));
    QCOMPARE(dialog->questionLabel()->text(), QStringLiteral("Sigur vrei să ștergi ") + tip + QStringLiteral(" pentru:"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("stergeElev"))->text(),
             doc.numelePrenumele.value_or(QString()) + QStringLiteral("\nCNP ") + QString::number(doc.cnp));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Șterge ") + tip);
    saveScreenshot(dialog, QStringLiteral("fm_lista_stergere"));
    // "Renunță" sends nothing.
    dialog->cancelButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_sterge")), 0);

    clickAction(list, 0, DocumentListModel::kDelete);
    dialog = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("stergeDocumentDialog"));
    QVERIFY(dialog);
    const int loads = f.backend().count(paths::kMain, kLista);
    dialog->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), QStringLiteral("Document șters")));
    const QJsonObject body = f.backend().last(paths::kMain, QStringLiteral("fm_sterge")).json();
    QCOMPARE(body.value(QStringLiteral("id")).toInteger(), doc.id);
    QCOMPARE(body.value(QStringLiteral("nivel")).toString(), QStringLiteral("gim"));
    QTRY_COMPARE(f.backend().count(paths::kMain, kLista), loads + 1);
    QTRY_COMPARE(screen->state().total, total - 1);
    QVERIFY(!f.school->fm.document(QStringLiteral("gim"), doc.id));
    for (const DocumentMaster &row : screen->model()->items())
        QVERIFY(row.id != doc.id);
}

void TestFoiMatricoleListaScreen::failedDeletions_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no verdict") << FakeReply::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("?")}})
                                << "Ștergere eșuată";
    QTest::newRow("refused") << FakeReply::failure(QStringLiteral("Document blocat")) << "Eroare ștergere: Document blocat";
    QTest::newRow("refused without a reason")
        << FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}) << "Ștergere eșuată";
}

void TestFoiMatricoleListaScreen::failedDeletions()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    const int before = rowCount(screen->list());
    f.backend().replyOnce(paths::kMain, QStringLiteral("fm_sterge"), reply);
    clickAction(screen->list(), 0, DocumentListModel::kDelete);
    auto *dialog = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("stergeDocumentDialog"));
    QVERIFY(dialog);
    const int loads = f.backend().count(paths::kMain, kLista);
    dialog->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), shown));
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, kLista), loads);
    QCOMPARE(rowCount(screen->list()), before);
}

void TestFoiMatricoleListaScreen::newestLoadWins()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    // The primary level's answer comes late, after the upper-secondary one.
    const QJsonObject stale{{QStringLiteral("rows"),
                             QJsonArray{QJsonObject{{QStringLiteral("id_catalog_documente_elev_prim"), 1},
                                                    {QStringLiteral("numele_prenumele"), QStringLiteral("RÂND VECHI")},
                                                    {QStringLiteral("cnp"), QJsonValue(qint64(5010101040011))}}}},
                            {QStringLiteral("total"), 1}};
    f.backend().replyOnce(paths::kMain, kLista, FakeReply::envelope(stale).delayed(800));
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_primar")), Qt::LeftButton);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_lic")), Qt::LeftButton);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("nivel")), QStringLiteral("lic"));
    const int lic = int(f.school->fm.documentsOf(QStringLiteral("lic")).size());
    QTRY_COMPARE(rowCount(screen->list()), lic);
    QVERIFY(!rowTexts(screen->list()).contains(QStringLiteral("RÂND VECHI")));
    QCOMPARE(screen->state().nivel, NivelFM::lic);
    QVERIFY(button(screen.get(), QStringLiteral("nivel_lic"))->isChecked());
    QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("rangeText"))->text(), QStringLiteral("1-%1 din %1").arg(lic));
}

void TestFoiMatricoleListaScreen::failedLoadKeepsTheRowsUnderABanner()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    const int rows = rowCount(screen->list());
    auto *banner = screen->findChild<QLabel *>(QStringLiteral("errorBanner"));
    QVERIFY(!banner->isVisible());
    f.backend().replyOnce(paths::kMain, kLista,
                          FakeReply::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Indisponibil")}}, 503));
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    ScreenReader reader;
    QVERIFY(reader.attached());
    tool(screen.get(), QStringLiteral("refresh"))->click();
    QVERIFY(loaded.wait(3000));
    QTRY_VERIFY(banner->isVisible());
    QVERIFY(banner->text().contains(QStringLiteral("Indisponibil")));
    // A screen reader is told of it, as an alert reading its text.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(banner);
    QCOMPARE(node->role(), QAccessible::AlertMessage);
    QCOMPARE(node->text(QAccessible::Name), banner->text());
    QTRY_VERIFY2(reader.alerts().contains(banner->text()), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
    QCOMPARE(rowCount(screen->list()), rows);
    QVERIFY(screen->list()->isVisible());
    saveScreenshot(screen.get(), QStringLiteral("fm_lista_eroare"));
    tool(screen.get(), QStringLiteral("refresh"))->click();
    QVERIFY(loaded.wait(3000));
    QTRY_VERIFY(!banner->isVisible());
}

void TestFoiMatricoleListaScreen::rowActionsOpenTheEditor()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_lic")), Qt::LeftButton);
    QVERIFY(f.settle());
    QTRY_VERIFY(rowCount(screen->list()) > 0 && screen->model()->nivel() == NivelFM::lic);
    const qint64 id = screen->model()->item(0).id;
    clickAction(screen->list(), 0, DocumentListModel::kEdit);
    clickAction(screen->list(), 0, DocumentListModel::kPdf);
    focusRow(screen->list(), 0);
    QTest::keyClick(screen->list(), Qt::Key_Return);
    const QString edit = QStringLiteral("push /foi-matricole/%1?nivel=lic").arg(id);
    QCOMPARE(f.navigator.calls, (QStringList{edit, edit + QStringLiteral("&pdf=1"), edit}));
}

void TestFoiMatricoleListaScreen::toolbarOpensTheOtherPages()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    tool(screen.get(), QStringLiteral("templates"))->click();
    tool(screen.get(), QStringLiteral("bazaProprie"))->click();
    QCOMPARE(f.navigator.calls, (QStringList{QStringLiteral("push /foi-matricole/templates"),
                                             QStringLiteral("push /foi-matricole/baza-proprie")}));
    tool(screen.get(), QStringLiteral("help"))->click();
    auto *help = shownDialog<HelpDialog>(screen.get(), QStringLiteral("helpDialog"));
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Ghid: Templates discipline"));
    QVERIFY(help->document());
    help->close();
    tool(screen.get(), QStringLiteral("unitData"))->click();
    auto *unit = shownDialog<DateUnitateDialog>(screen.get(), QStringLiteral("dateUnitateDialog"));
    QVERIFY(unit);
    QTRY_VERIFY(unit->isLoaded());
    const int loads = f.backend().count(paths::kMain, kLista);
    unit->reject();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, kLista), loads);

    // "Adaugă document" opens the new-document dialog for the level shown;
    // a creation reloads the list.
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_primar")), Qt::LeftButton);
    QVERIFY(f.settle());
    QTRY_COMPARE(screen->model()->nivel(), NivelFM::primar);
    button(screen.get(), QStringLiteral("addDocument"))->click();
    auto *add = shownDialog<AdaugaDocumentDialog>(screen.get(), QStringLiteral("adaugaDocumentDialog"));
    QVERIFY(add);
    QCOMPARE(add->nivel(), std::optional<NivelFM>(NivelFM::primar));
    const int before = f.backend().count(paths::kMain, kLista);
    add->accept();
    QTRY_COMPARE(f.backend().count(paths::kMain, kLista), before + 1);
    QCOMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("nivel")), QStringLiteral("primar"));
}

void TestFoiMatricoleListaScreen::narrowWindowShowsCards()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kNarrow);
    QVERIFY(f.settle());
    QVERIFY(!screen->showsTable());
    QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("documentTableHeading"))->isVisible());
    QVERIFY(rowCount(screen->list()) > 0);
    saveScreenshot(screen.get(), QStringLiteral("fm_lista_carduri"));
    // The buttons of a card work as in the table.
    clickAction(screen->list(), 0, DocumentListModel::kEdit);
    QCOMPARE(f.navigator.calls.size(), 1);
    screen->resize(kWide);
    QTRY_VERIFY(screen->showsTable());
    QVERIFY(screen->findChild<QWidget *>(QStringLiteral("documentTableHeading"))->isVisible());
    clickAction(screen->list(), 0, DocumentListModel::kPdf);
    QCOMPARE(f.navigator.calls.size(), 2);
    QVERIFY(f.navigator.calls.last().endsWith(QStringLiteral("&pdf=1")));
}

void TestFoiMatricoleListaScreen::combinedPrint()
{
    ScreenFixture f(schoolAccount());
    f.env.platform().openSucceeds = false;
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_combinat")), Qt::LeftButton);
    QVERIFY(f.settle());
    QTRY_VERIFY(rowCount(screen->list()) > 0 && screen->model()->nivel() == NivelFM::combinat);
    QTRY_COMPARE(emptyShown(screen.get()), QString());
    saveScreenshot(screen.get(), QStringLiteral("fm_lista_combinat"));
    const DocumentMaster doc = screen->model()->item(0);
    clickAction(screen->list(), 0, DocumentListModel::kPdfCombinat);
    QCOMPARE(snackText(screen.get()), QStringLiteral("Se generează PDF combinat I-VIII..."));
    QTRY_COMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_obtine_combinat")), 1);
    QCOMPARE(f.backend().last(paths::kMain, QStringLiteral("fm_obtine_combinat")).text(QStringLiteral("cnp")),
             QString::number(doc.cnp));
    // This pupil's archived class VI average differs: the warning comes
    // first, then the PDF is written and opened.
    auto *warning = shownDialog<FormDialog>(screen.get(), QStringLiteral("diferenteMediiDialog"));
    QVERIFY(warning);
    warning->confirmButton()->click();
    QTRY_COMPARE(f.env.platform().calls.filter(QStringLiteral("openFile ")).size(), 1);
    QVERIFY(f.env.platform().calls.filter(QStringLiteral("openFile ")).first().endsWith(QStringLiteral(".pdf")));
    // No viewer opened it: the page says so and where the file is, under
    // the pages, over no row and no button.
    const QString path = f.env.platform().calls.filter(QStringLiteral("openFile ")).first().mid(9);
    QTRY_VERIFY(SnackBar::current(screen.get())
                && SnackBar::current(screen.get())->text().startsWith(QStringLiteral("Nu s-a putut deschide PDF")));
    SnackBar *bar = SnackBar::current(screen.get());
    QCOMPARE(bar->text(), QStringLiteral("Nu s-a putut deschide PDF: Nu există o aplicație care să deschidă "
                                         "fișierul.\nSalvat: ")
                              + QDir::toNativeSeparators(path));
    QApplication::processEvents();
    const QStringList covered = coveredByMessage(bar, screen.get(), {screen->list()});
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    saveScreenshot(screen.get(), QStringLiteral("fm_lista_pdf_neschis"));

    // A refusal of the server is shown on red.
    f.backend().replyOnce(paths::kMain, QStringLiteral("fm_obtine_combinat"),
                          FakeReply::failure(QStringLiteral("Elevul nu are documente pe ambele niveluri.")));
    clickAction(screen->list(), 0, DocumentListModel::kPdfCombinat);
    QVERIFY(waitSnack(screen.get(),
                      QStringLiteral("Eroare PDF combinat: Elevul nu are documente pe ambele niveluri.")));
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
}

void TestFoiMatricoleListaScreen::combinedRowPrintsByItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// A row of the combined level announces "PDF combinat I-VIII", reads it
// with Return, and Return or Space with the keyboard on it builds it, as
// its button does; the keyboard stays on the row.
void TestFoiMatricoleListaScreen::combinedRowPrintsByItsKeys()
{
    QFETCH(int, key);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_combinat")), Qt::LeftButton);
    QVERIFY(f.settle());
    QTRY_VERIFY(rowCount(screen->list()) > 0 && screen->model()->nivel() == NivelFM::combinat);
    const QString words = QStringLiteral("PDF combinat I-VIII");
    QCOMPARE(accessibleActions(screen->list(), 0), QStringList{words});
    QVERIFY2(actionKeys(screen->list(), 0, words).contains(QStringLiteral("Return")),
             qPrintable(actionKeys(screen->list(), 0, words).join(QLatin1Char(','))));
    const DocumentMaster doc = screen->model()->item(0);
    focusRow(screen->list(), 0);
    QTRY_VERIFY(screen->list()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(snackText(screen.get()), QStringLiteral("Se generează PDF combinat I-VIII..."));
    QTRY_COMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_obtine_combinat")), 1);
    QCOMPARE(f.backend().last(paths::kMain, QStringLiteral("fm_obtine_combinat")).text(QStringLiteral("cnp")),
             QString::number(doc.cnp));
    QCOMPARE(f.navigator.calls, QStringList());
    // The averages' warning of this pupil, left unconfirmed.
    if (auto *warning = shownDialog<FormDialog>(screen.get(), QStringLiteral("diferenteMediiDialog")))
        warning->reject();
    QVERIFY(f.settle());
    QCOMPARE(screen->list()->currentIndex().row(), 0);
}

void TestFoiMatricoleListaScreen::failedLoadShowsOnlyTheError_data()
{
    // The level whose load fails: the first one ("") or one chosen by its
    // chip.
    QTest::addColumn<QString>("nivel");
    QTest::newRow("the first load") << "";
    QTest::newRow("a level chosen") << "primar";
}

// A load that fails with nothing read shows its error alone: never the
// empty list's "Nu există documente pentru nivelul …" beside it, nor a
// load that goes on. "Reîmprospătează" reads the rows.
void TestFoiMatricoleListaScreen::failedLoadShowsOnlyTheError()
{
    QFETCH(QString, nivel);
    ScreenFixture f(schoolAccount());
    const FakeReply failure =
        FakeReply::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Indisponibil")}}, 503);
    if (nivel.isEmpty())
        f.backend().replyOnce(paths::kMain, kLista, failure);
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QVERIFY(f.settle());
    if (!nivel.isEmpty()) {
        QTRY_VERIFY(rowCount(screen->list()) > 0);
        f.backend().replyOnce(paths::kMain, kLista, failure);
        QPushButton *chip = button(screen.get(), QStringLiteral("nivel_") + nivel);
        chip->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(chip->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(f.settle());
    }
    auto *banner = screen->findChild<QLabel *>(QStringLiteral("errorBanner"));
    QTRY_VERIFY(banner->isVisible());
    QVERIFY(banner->text().contains(QStringLiteral("Indisponibil")));
    // No row shows: none was read for this level.
    QVERIFY(screen->state().rows.isEmpty());
    QVERIFY(!screen->list()->isVisible());
    auto *body = screen->findChild<LoadStateView *>();
    QVERIFY(body->state() != LoadStateView::State::Loading);
    QCOMPARE(emptyShown(screen.get()), QString());
    for (QLabel *shown : screen->findChildren<QLabel *>())
        if (shown->isVisible())
            QVERIFY2(!shown->text().contains(QStringLiteral("Nu există documente")), qPrintable(shown->text()));
    saveScreenshot(screen.get(), QStringLiteral("fm_lista_eroare_fara_randuri"));

    QToolButton *refresh = tool(screen.get(), QStringLiteral("refresh"));
    refresh->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(refresh->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(!banner->isVisible());
    QTRY_COMPARE(body->state(), LoadStateView::State::Content);
    QVERIFY(!screen->state().rows.isEmpty());
    QCOMPARE(rowCount(screen->list()), int(screen->state().rows.size()));
}

void TestFoiMatricoleListaScreen::actionsHeadingShowsWhole_data()
{
    QTest::addColumn<QString>("nivel");
    QTest::newRow("three buttons") << "gim";
    QTest::newRow("the combined level's one button") << "combinat";
}

// "Acțiuni" is drawn whole over its column, however few buttons it holds.
void TestFoiMatricoleListaScreen::actionsHeadingShowsWhole()
{
    QFETCH(QString, nivel);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_") + nivel), Qt::LeftButton);
    QVERIFY(f.settle());
    QTRY_VERIFY(rowCount(screen->list()) > 0 && nivelName(screen->model()->nivel()) == nivel);
    auto *heading = screen->findChild<QWidget *>(QStringLiteral("documentTableHeading"));
    QVERIFY(heading && heading->isVisible());
    // The tree reads every column the heading draws, "Acțiuni" first.
    QVERIFY2(heading->accessibleName().startsWith(QStringLiteral("Acțiuni, Nr., Data")),
             qPrintable(heading->accessibleName()));
    // The white of the heading's words, left of the first gap wider than a
    // word's spaces: the first title.
    const QImage shot = heading->grab().toImage();
    QList<bool> ink;
    for (int x = 0; x < shot.width(); ++x) {
        bool any = false;
        for (int y = 0; y < shot.height() && !any; ++y)
            any = qGray(shot.pixel(x, y)) > 200;
        ink << any;
    }
    int start = int(ink.indexOf(true));
    QVERIFY(start >= 0);
    int end = start;
    int blank = 0;
    for (int x = start; x < ink.size() && blank < 10; ++x) {
        if (ink.at(x)) {
            end = x;
            blank = 0;
        } else {
            ++blank;
        }
    }
    const QFontMetrics metrics(card::font(heading->font(), AppTheme::fontBody, QFont::Bold));
    const int whole = metrics.horizontalAdvance(QStringLiteral("Acțiuni"));
    QVERIFY2(end - start + 1 >= whole - 4, qPrintable(QStringLiteral("%1 of %2").arg(end - start + 1).arg(whole)));
    saveScreenshot(screen.get(), QStringLiteral("fm_lista_actiuni_") + nivel);
}

void TestFoiMatricoleListaScreen::cellTexts_data()
{
    QTest::addColumn<QJsonObject>("master");
    QTest::addColumn<QString>("nr");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("tata");
    QTest::newRow("full") << QJsonObject{{QStringLiteral("nr_registru"), 12},
                                         {QStringLiteral("data_registru"), QStringLiteral("2023-09-01")},
                                         {QStringLiteral("tata"), QStringLiteral("  Ion  ")}}
                          << "12" << "01.09.2023" << "Ion";
    QTest::newRow("dotted date") << QJsonObject{{QStringLiteral("data_registru"), QStringLiteral("01.09.2023")}}
                                 << "-" << "" << "-";
    QTest::newRow("zero date") << QJsonObject{{QStringLiteral("data_registru"), QStringLiteral("0000-00-00")}}
                               << "-" << "" << "-";
    QTest::newRow("null text") << QJsonObject{{QStringLiteral("data_registru"), QStringLiteral("NULL")},
                                              {QStringLiteral("tata"), QStringLiteral("   ")}}
                               << "-" << "" << "-";
}

void TestFoiMatricoleListaScreen::cellTexts()
{
    QFETCH(QJsonObject, master);
    QFETCH(QString, nr);
    QFETCH(QString, data);
    QFETCH(QString, tata);
    const QStringList cells = DocumentListModel::cellTexts(DocumentMaster::fromJson(master, NivelFM::gim));
    QCOMPARE(cells.at(DocumentColumns::Nr), nr);
    QCOMPARE(cells.at(DocumentColumns::Data), data);
    QCOMPARE(cells.at(DocumentColumns::Tata), tata);
    QCOMPARE(cells.at(DocumentColumns::Tip), QString());
    QCOMPARE(FoiMatricoleListaScreen::rangeText(3, 20, 120), QStringLiteral("101-120 din 120"));
}

void TestFoiMatricoleListaScreen::f5ReloadsTheSchoolScreens_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("action");
    QTest::newRow("documents") << "documente" << kLista;
    QTest::newRow("own pupil base") << "baza" << QStringLiteral("fm_baza_lista");
    QTest::newRow("subject templates") << "templates" << QStringLiteral("fm_template_lista");
}

// F5 does what the toolbar's refresh button does.
void TestFoiMatricoleListaScreen::f5ReloadsTheSchoolScreens()
{
    QFETCH(QString, screen);
    QFETCH(QString, action);
    ScreenFixture f(schoolAccount());
    std::unique_ptr<QWidget> page;
    if (screen == QLatin1String("documente"))
        page = f.open<FoiMatricoleListaScreen>(kWide);
    else if (screen == QLatin1String("baza"))
        page = f.open<BazaProprieScreen>(kWide);
    else
        page = f.open<TemplateManagerScreen>(kWide);
    QVERIFY(f.settle());
    const int before = f.backend().count(paths::kMain, action);
    QVERIFY(before > 0);
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_F5);
    QTRY_COMPARE(f.backend().count(paths::kMain, action), before + 1);
}

void TestFoiMatricoleListaScreen::scriptedFirstLoadSendsOnlyTheDefaults()
{
    ScreenFixture f(schoolAccount());
    auto screen = openScripted(f, 1);
    const RecordedRequest r = f.backend().last(paths::kMain, kLista);
    QCOMPARE(r.query.size(), 4);
    QCOMPARE(r.queryValue(QStringLiteral("nivel")), QStringLiteral("gim"));
    QCOMPARE(r.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(r.queryValue(QStringLiteral("per_page")), QStringLiteral("50"));
    QVERIFY(!screen->state().loading);
    QCOMPARE(screen->state().rows.size(), 1);
    QCOMPARE(screen->state().rows.first().id, 1);
    QCOMPARE(screen->state().pageSize(), 50);
}

void TestFoiMatricoleListaScreen::scriptedPaging_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("loads");
    QTest::newRow("last of 101") << 101 << 3 << true;
    QTest::newRow("last of 100") << 100 << 2 << true;
    QTest::newRow("last of 0") << 0 << 1 << false;
}

void TestFoiMatricoleListaScreen::scriptedPaging()
{
    QFETCH(int, total);
    QFETCH(int, asked);
    QFETCH(bool, loads);
    ScreenFixture f(schoolAccount());
    auto screen = openScripted(f, total);
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    tool(screen.get(), QStringLiteral("lastPage"))->click();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, kLista), loads ? 2 : 1);
    QCOMPARE(screen->state().page, loads ? asked : 1);
    if (loads) {
        QCOMPARE(f.backend().last(paths::kMain, kLista).queryValue(QStringLiteral("page")), QString::number(asked));
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(shownName(*screen), QStringLiteral("gim/%1/").arg(asked));
    }
}

void TestFoiMatricoleListaScreen::scriptedLevelChangeStartsAfresh()
{
    ScreenFixture f(schoolAccount());
    auto screen = openScripted(f, 200);
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    runner(screen.get())->setSearchDelay(0);
    screen->findChild<QLineEdit *>(QStringLiteral("documentSearch"))->setText(QStringLiteral("Pop"));
    QVERIFY(loaded.wait());
    tool(screen.get(), QStringLiteral("nextPage"))->click();
    QVERIFY(loaded.wait());
    QCOMPARE(shownName(*screen), QStringLiteral("gim/2/Pop"));

    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_gim")), Qt::LeftButton);
    QVERIFY(!screen->state().loading);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_primar")), Qt::LeftButton);
    QVERIFY(screen->state().loading);
    QVERIFY(screen->state().rows.isEmpty());
    QCOMPARE(screen->state().query, QString());
    QCOMPARE(screen->state().page, 1);
    QVERIFY(loaded.wait());
    const RecordedRequest r = f.backend().last(paths::kMain, kLista);
    QCOMPARE(r.queryValue(QStringLiteral("nivel")), QStringLiteral("primar"));
    QVERIFY(!r.hasQuery(QStringLiteral("q")));
    QCOMPARE(shownName(*screen), QStringLiteral("primar/1/"));
    QCOMPARE(f.backend().count(paths::kMain, kLista), 4);
}

void TestFoiMatricoleListaScreen::scriptedTypeFilter()
{
    ScreenFixture f(schoolAccount());
    auto screen = openScripted(f, 200);
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    tool(screen.get(), QStringLiteral("lastPage"))->click();
    QVERIFY(loaded.wait());
    QCOMPARE(screen->state().page, 4);
    QTest::mouseClick(button(screen.get(), QStringLiteral("tip_2")), Qt::LeftButton);
    QCOMPARE(screen->state().page, 1);
    QVERIFY(loaded.wait());
    QCOMPARE(f.backend().last(paths::kMain, kLista).queryValue(QStringLiteral("tip")), kTipAdeverinta);
    QTest::mouseClick(button(screen.get(), QStringLiteral("tip_2")), Qt::LeftButton);
    QVERIFY(!screen->state().loading);
    QTest::mouseClick(button(screen.get(), QStringLiteral("tip_0")), Qt::LeftButton);
    QVERIFY(loaded.wait());
    QVERIFY(!f.backend().last(paths::kMain, kLista).hasQuery(QStringLiteral("tip")));
}

// Keystrokes in a burst make one request for the trimmed last text, on page
// 1. The wait is stretched while typing (nothing leaves, even after another
// round trip), then shortened: no fixed wait.
void TestFoiMatricoleListaScreen::scriptedBurstOfTypingMakesOneRequest()
{
    ScreenFixture f(schoolAccount());
    auto screen = openScripted(f, 200);
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    PageWork *work = runner(screen.get());
    QCOMPARE(work->searchDelay(), PageWork::kSearchDelayMs);
    tool(screen.get(), QStringLiteral("nextPage"))->click();
    QVERIFY(loaded.wait());
    work->setSearchDelay(60 * 60 * 1000);
    auto *search = screen->findChild<QLineEdit *>(QStringLiteral("documentSearch"));
    for (const QString &text : {QStringLiteral(" P"), QStringLiteral(" Po"), QStringLiteral(" Pop"),
                                QStringLiteral(" Popa"), QStringLiteral(" Popa ")})
        search->setText(text);
    await(FmApiService::make(f.context().api())->fmDateSuplimentareGet());
    QCOMPARE(f.backend().count(paths::kMain, kLista), 2);
    work->setSearchDelay(0);
    QVERIFY(loaded.wait());
    QCOMPARE(f.backend().count(paths::kMain, kLista), 3);
    const RecordedRequest r = f.backend().last(paths::kMain, kLista);
    QCOMPARE(r.queryValue(QStringLiteral("q")), QStringLiteral("Popa"));
    QCOMPARE(r.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(screen->state().query, QStringLiteral("Popa"));
}

void TestFoiMatricoleListaScreen::scriptedFailedLoadKeepsTheLastRows()
{
    ScreenFixture f(schoolAccount());
    f.backend().on(paths::kMain, kLista, [](const RecordedRequest &r) {
        if (r.text(QStringLiteral("page")) == QLatin1String("2"))
            return FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                               {QStringLiteral("data"), QJsonObject{{QStringLiteral("rows"), 5}}}});
        return listReply(r, 80);
    });
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QVERIFY(f.settle());
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    tool(screen.get(), QStringLiteral("nextPage"))->click();
    QVERIFY(loaded.wait());
    QVERIFY(screen->state().error.has_value());
    QVERIFY(!screen->state().error->isEmpty());
    QCOMPARE(shownName(*screen), QStringLiteral("gim/1/"));
    QCOMPARE(screen->state().total, 80);
    tool(screen.get(), QStringLiteral("firstPage"))->click();
    QCOMPARE(screen->state().error, std::nullopt);
    QVERIFY(loaded.wait());
}

void TestFoiMatricoleListaScreen::scriptedNewestLoadWins()
{
    ScreenFixture f(schoolAccount());
    // The older load (primar) answers last; the rows must stay those of lic.
    f.backend().on(paths::kMain, kLista, [](const RecordedRequest &r) {
        FakeReply reply = listReply(r, 10);
        if (r.text(QStringLiteral("nivel")) == QLatin1String("primar"))
            reply.delayed(600);
        return reply;
    });
    auto screen = f.open<FoiMatricoleListaScreen>(kWide);
    QVERIFY(f.settle());
    QSignalSpy loaded(screen.get(), &FoiMatricoleListaScreen::loaded);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_primar")), Qt::LeftButton);
    QTest::mouseClick(button(screen.get(), QStringLiteral("nivel_lic")), Qt::LeftButton);
    QVERIFY(loaded.wait());
    QCOMPARE(shownName(*screen), QStringLiteral("lic/1/"));
    QVERIFY(f.settle());
    QCoreApplication::processEvents();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(shownName(*screen), QStringLiteral("lic/1/"));
    QCOMPARE(screen->state().nivel, NivelFM::lic);
    QVERIFY(!screen->state().loading);
}

QTEST_MAIN(TestFoiMatricoleListaScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_foi_matricole_lista_screen.moc"
