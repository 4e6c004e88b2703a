// The pupil's digital file: the debounced search, the list, the tree of a
// pupil's documents, opening documents and exporting the ZIP archive.
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "card_list_probe.h"
#include "drawn_icon.h"
#include "keyboard_on.h"
#include "school_fixture.h"
#include "screenshot.h"

#include "core/route_args.h"
#include "screens/secretariat/portofoliu_elev_detalii_screen.h"
#include "widgets/cards/text_cards.h"
#include "screens/secretariat/portofoliu_elev_search_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/snack_bar.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::secretariat;
using namespace zentrix::testing;

namespace {

const QString kSearch = QStringLiteral("portofoliu_sec_search_elevi");
const QString kZip = QStringLiteral("portofoliu_sec_zip_elev");

struct Fixture : SchoolFixture {
    Fixture()
        : SchoolFixture(false)
    {
    }

    int searches() { return backend().count(paths::kMain, kSearch); }

    std::unique_ptr<PortofoliuElevSearchScreen> openSearch()
    {
        auto page = ScreenFixture::open<PortofoliuElevSearchScreen>(QSize(900, 700));
        PortofoliuElevSearchScreen *raw = page.get();
        waitUntil([raw] { return !raw->isLoading(); });
        return page;
    }

    std::unique_ptr<PortofoliuElevDetaliiScreen> openFile(const QString &cnp = demo::kPupilCnp)
    {
        return ScreenFixture::open<PortofoliuElevDetaliiScreen>(QSize(900, 700), cnp, QStringLiteral("Elena D."));
    }
};

QString shown(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label && label->isVisibleTo(page) ? label->text() : QString();
}

FakeReply pupilsReply(int count, int documents = 2)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows << QJsonObject{{QStringLiteral("cnp"), QStringLiteral("50805120400%1").arg(i, 2, 10, QLatin1Char('0'))},
                            {QStringLiteral("nume_complet"), QStringLiteral("Elev %1").arg(i)},
                            {QStringLiteral("nr_documente_portofoliu"), documents}};
    return FakeReply::envelope(QJsonObject{{QStringLiteral("elevi"), rows}});
}

// Every row text of the tree, depth first.
QStringList treeTexts(const QStandardItemModel *model, const QModelIndex &parent = {})
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        texts << index.data().toString();
        texts << treeTexts(model, index);
    }
    return texts;
}

} // namespace

class TestPortofoliuElevScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstSearchHasNoFilter();
    void searchFieldShowsAMagnifier();
    void typingSendsOneSearchAfterThePause();
    void clearingSearchesAtOnce();
    void countAndLimitNote_data();
    void countAndLimitNote();
    void pupilRows();
    void nothingFound_data();
    void nothingFound();
    void failedSearchKeepsTheList();
    void failedSearchWithNothingReadSaysOnlyItsError_data();
    void failedSearchWithNothingReadSaysOnlyItsError();
    void openingAPupil();
    void treeOfDocuments();
    void pdfButtonOpensADocument();
    void groupsFoldThroughTheTree_data();
    void groupsFoldThroughTheTree();
    void rowsAnswerTheirKeys_data();
    void rowsAnswerTheirKeys();
    void openingDocuments_data();
    void openingDocuments();
    void emptyAndFailedFile();
    void zipFileNames_data();
    void zipFileNames();
    void exportSavesWhereChosen();
    void exportFailures_data();
    void exportFailures();
    void screensAreReachable();
};

// The search field leads with the magnifier every search field of the
// program shows, a picture only: the text starts after it.
void TestPortofoliuElevScreens::searchFieldShowsAMagnifier()
{
    Fixture f;
    auto page = f.openSearch();
    auto *field = page->findChild<QLineEdit *>(QStringLiteral("portofoliuCauta"));
    QVERIFY(field && field->isVisible());
    QVERIFY(fieldLeadsWithSearchIcon(field));
}

void TestPortofoliuElevScreens::firstSearchHasNoFilter()
{
    Fixture f;
    auto page = f.openSearch();
    QCOMPARE(f.searches(), 1);
    const RecordedRequest r = f.backend().last(paths::kMain, kSearch);
    QVERIFY(r.hasQuery(QStringLiteral("q")));
    QCOMPARE(r.queryValue(QStringLiteral("q")), QString());
    QCOMPARE(r.queryValue(QStringLiteral("limit")), QStringLiteral("100"));
    QCOMPARE(page->results().size(), f.school->pupils.size());
    saveScreenshot(page.get(), QStringLiteral("portofoliu_cautare"));
}

void TestPortofoliuElevScreens::typingSendsOneSearchAfterThePause()
{
    Fixture f;
    auto page = f.openSearch();
    QTest::keyClicks(page->searchField(), QStringLiteral("Pop "));
    // Nothing yet: the pause has not passed.
    QCOMPARE(f.searches(), 1);
    QTRY_COMPARE(f.searches(), 2);
    QCOMPARE(f.backend().last(paths::kMain, kSearch).queryValue(QStringLiteral("q")), QStringLiteral("Pop "));
    QTRY_VERIFY(!page->isLoading());
    QVERIFY(f.settle());
    QCOMPARE(f.searches(), 2);
    QCOMPARE(page->lastQuery(), QStringLiteral("Pop "));
}

void TestPortofoliuElevScreens::clearingSearchesAtOnce()
{
    Fixture f;
    auto page = f.openSearch();
    QTest::keyClicks(page->searchField(), QStringLiteral("x"));
    QTRY_COMPARE(f.searches(), 2);
    QAction *clear = page->searchField()->findChild<QAction *>(QStringLiteral("portofoliuSterge"));
    QVERIFY(clear && clear->isVisible());
    clear->trigger();
    // The search starts at once, without the pause.
    QVERIFY(page->isLoading());
    QCOMPARE(page->lastQuery(), QString());
    QTRY_COMPARE(f.searches(), 3);
    QCOMPARE(f.backend().last(paths::kMain, kSearch).queryValue(QStringLiteral("q")), QString());
    QCOMPARE(page->searchField()->text(), QString());
    QVERIFY(!clear->isVisible());
}

void TestPortofoliuElevScreens::countAndLimitNote_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("note");
    QTest::newRow("one") << 1 << "1 elev" << false;
    QTest::newRow("two") << 2 << "2 elevi" << false;
    QTest::newRow("99") << 99 << "99 elevi" << false;
    QTest::newRow("100") << 100 << "100 elevi" << true;
    QTest::newRow("101") << 101 << "101 elevi" << false;
}

void TestPortofoliuElevScreens::countAndLimitNote()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(bool, note);
    Fixture f;
    f.backend().reply(paths::kMain, kSearch, pupilsReply(count));
    auto page = f.openSearch();
    QCOMPARE(shown(page.get(), QStringLiteral("portofoliuNumar")), text);
    QCOMPARE(!shown(page.get(), QStringLiteral("portofoliuLimita")).isEmpty(), note);
}

void TestPortofoliuElevScreens::pupilRows()
{
    Fixture f;
    const QJsonArray rows{
        QJsonObject{{QStringLiteral("cnp"), 5080512040016.0}, {QStringLiteral("nume"), QStringLiteral("Pop")},
                    {QStringLiteral("prenume1"), QStringLiteral("Ana")}, {QStringLiteral("nr_documente_portofoliu"), 1},
                    {QStringLiteral("ultima_clasa"), QStringLiteral("7B")}, {QStringLiteral("ultimul_an"), QStringLiteral("2024-2025")}},
        QJsonObject{{QStringLiteral("cnp"), QStringLiteral("6090101040011")},
                    {QStringLiteral("nume_complet"), QStringLiteral("Ionescu Maria")},
                    {QStringLiteral("nr_documente_portofoliu"), QStringLiteral("3")}},
        QJsonObject{{QStringLiteral("nume_complet"), QStringLiteral("Fără Documente")}}};
    f.backend().reply(paths::kMain, kSearch, FakeReply::envelope(QJsonObject{{QStringLiteral("elevi"), rows}}));
    auto page = f.openSearch();
    CardListView *list = page->resultList();
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Pop Ana"), QStringLiteral("Ionescu Maria"),
                                          QStringLiteral("Fără Documente")}));
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("CNP: 5080512040016"));
    QCOMPARE(rowData(list, 0, TextCardsModel::Line2Role).toString(),
             QStringLiteral("Ultima clasă: 7B  ·  An: 2024-2025  ·  Înscris 1 ani"));
    QCOMPARE(rowData(list, 1, TextCardsModel::Line2Role).toString(), QString());
    QCOMPARE(rowData(list, 0, TextCardsModel::PillRole).toString(), QStringLiteral("1 doc"));
    QCOMPARE(rowData(list, 1, TextCardsModel::PillRole).toString(), QStringLiteral("3 docs"));
    QCOMPARE(rowData(list, 2, TextCardsModel::PillRole).toString(), QStringLiteral("0 docs"));
    QVERIFY(rowData(list, 1, TextCardsModel::PillStrongRole).toBool());
    QVERIFY(!rowData(list, 2, TextCardsModel::PillStrongRole).toBool());
}

void TestPortofoliuElevScreens::nothingFound_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("text");
    QTest::newRow("no filter") << QString() << "Nu există elevi înregistrați în unitate.";
    QTest::newRow("a name") << "zzz" << "Niciun elev găsit pentru „zzz\".";
}

void TestPortofoliuElevScreens::nothingFound()
{
    QFETCH(QString, query);
    QFETCH(QString, text);
    Fixture f;
    f.backend().reply(paths::kMain, kSearch, pupilsReply(0));
    auto page = f.openSearch();
    if (!query.isEmpty()) {
        QTest::keyClicks(page->searchField(), query);
        QTRY_COMPARE(f.searches(), 2);
        QTRY_VERIFY(!page->isLoading());
    }
    QCOMPARE(page->findChild<LoadStateView *>(QStringLiteral("portofoliuRezultate"))->emptyText(), text);
}

void TestPortofoliuElevScreens::failedSearchKeepsTheList()
{
    Fixture f;
    auto page = f.openSearch();
    const int before = int(page->results().size());
    f.backend().replyOnce(paths::kMain, kSearch, FakeReply::text("<html>", 500));
    QTest::keyClicks(page->searchField(), QStringLiteral("ab"));
    QTRY_VERIFY(snackText(page.get()).startsWith(QStringLiteral("Eroare căutare: ")));
    QCOMPARE(page->results().size(), before);
    QCOMPARE(page->resultList()->model()->rowCount(), before);
}

void TestPortofoliuElevScreens::failedSearchWithNothingReadSaysOnlyItsError_data()
{
    // The search that fails: the first one (no filter) or one typed after
    // a search that found nobody.
    QTest::addColumn<QString>("query");
    QTest::newRow("the first search") << "";
    QTest::newRow("after nobody found") << "ab";
}

// A failed search with no pupil read says its error ("Eroare căutare: "
// and its text), and no text beside it says "Nu există elevi înregistrați
// în unitate." or "Niciun elev găsit …", which the server did not say.
void TestPortofoliuElevScreens::failedSearchWithNothingReadSaysOnlyItsError()
{
    QFETCH(QString, query);
    Fixture f;
    if (query.isEmpty())
        f.backend().replyOnce(paths::kMain, kSearch, FakeReply::text("<html>", 500));
    else
        f.backend().replyOnce(paths::kMain, kSearch, pupilsReply(0));
    auto page = f.openSearch();
    auto *body = page->findChild<LoadStateView *>(QStringLiteral("portofoliuRezultate"));
    if (!query.isEmpty()) {
        QTRY_COMPARE(body->state(), LoadStateView::State::Empty);
        f.backend().replyOnce(paths::kMain, kSearch, FakeReply::text("<html>", 500));
        page->searchField()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(page->searchField(), query);
        QTRY_COMPARE(f.searches(), 2);
    }
    QTRY_VERIFY(snackText(page.get()).startsWith(QStringLiteral("Eroare căutare: ")));
    QVERIFY(!page->isLoading());
    QVERIFY(body->state() != LoadStateView::State::Loading);
    for (QLabel *shown : page->findChildren<QLabel *>())
        if (shown->isVisible())
            QVERIFY2(!shown->text().contains(QStringLiteral("Nu există elevi"))
                         && !shown->text().contains(QStringLiteral("Niciun elev")),
                     qPrintable(shown->text()));
}

void TestPortofoliuElevScreens::openingAPupil()
{
    Fixture f;
    const QJsonArray rows{
        QJsonObject{{QStringLiteral("cnp"), QStringLiteral("5080512040016")},
                    {QStringLiteral("nume_complet"), QStringLiteral("Ana & Maria Pop+1")},
                    {QStringLiteral("nr_documente_portofoliu"), 2}},
        QJsonObject{{QStringLiteral("cnp"), QStringLiteral("6090101040011")},
                    {QStringLiteral("nume_complet"), QStringLiteral("Fără Acte")}}};
    f.backend().reply(paths::kMain, kSearch, FakeReply::envelope(QJsonObject{{QStringLiteral("elevi"), rows}}));
    auto page = f.openSearch();
    QVERIFY(clickRow(page->resultList(), 1));
    QCOMPARE(snackText(page.get()), QStringLiteral("Acest elev nu are documente în portofoliu."));
    QVERIFY(f.navigator.calls.isEmpty());
    QVERIFY(clickRow(page->resultList(), 0));
    const QString location = routeLocation(QStringLiteral("/secretariat-portofoliu-elev/detalii"),
                                           {{QStringLiteral("cnp"), QStringLiteral("5080512040016")},
                                            {QStringLiteral("nume"), QStringLiteral("Ana & Maria Pop+1")}});
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("push ") + location});
    QVERIFY(location.contains(QStringLiteral("%26")));
    QVERIFY(location.contains(QStringLiteral("%2B")));
}

void TestPortofoliuElevScreens::treeOfDocuments()
{
    Fixture f;
    auto page = f.openFile();
    QCOMPARE(shown(page.get(), QStringLiteral("portofoliuNume")), QStringLiteral("Dumitrescu Elena"));
    QCOMPARE(shown(page.get(), QStringLiteral("portofoliuCnp")), QStringLiteral("CNP: ") + demo::kPupilCnp);
    QCOMPARE(shown(page.get(), QStringLiteral("portofoliuUltimaClasa")), QStringLiteral("Ultima clasă: 7B"));
    QCOMPARE(shown(page.get(), QStringLiteral("portofoliuTotal")), QStringLiteral("5 documente"));
    const QStandardItemModel *model = page->treeModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("An școlar: 2025-2026\n3 documente"));
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("An școlar: fără an\n1 documente"));
    // Years open, categories closed.
    QVERIFY(page->tree()->isExpanded(model->index(0, 0)));
    QVERIFY(!page->tree()->isExpanded(model->index(0, 0, model->index(0, 0))));
    const QStringList texts = treeTexts(model);
    QVERIFY(texts.contains(QStringLiteral("Fișe de progres\n2 docs")));
    QVERIFY(texts.contains(QStringLiteral("Caracterizări\n1 doc")));
    QVERIFY(texts.contains(QStringLiteral("Fișa de progres semestrul I\nClasa: 7B\nCadru: Popescu Andrei\n2025-12-10  ·  1.5 KB")));
    // Title from the type's label; no date: only the separator and the size.
    QVERIFY(texts.contains(QStringLiteral("Document\nClasa: 7B\nCadru: Vasilescu Elena\n2025-10-01  ·  20.0 KB")));
    QVERIFY(texts.contains(QStringLiteral("Caracterizare la transfer\nCadru: —\n2025-11-02  ·  0.0 KB")));
    const QModelIndex aiDoc = model->index(1, 0, model->index(0, 0, model->index(0, 0)));
    QVERIFY(aiDoc.data(Qt::UserRole + 2).toBool());
    QVERIFY(!model->index(0, 0, model->index(0, 0, model->index(0, 0))).data(Qt::UserRole + 2).toBool());
    page->tree()->expandAll();
    saveScreenshot(page.get(), QStringLiteral("portofoliu_elev"));
}

// A document with an address carries the "Deschide PDF" button at the right
// end of its row; one click on it opens the address.
void TestPortofoliuElevScreens::pdfButtonOpensADocument()
{
    Fixture f;
    auto page = f.openFile();
    page->resize(1280, 800);
    page->tree()->expandAll();
    const QStandardItemModel *model = page->treeModel();
    const QModelIndex year = model->index(0, 0);
    const QModelIndex category = model->index(0, 0, year);
    const QModelIndex doc = model->index(0, 0, category);
    const QString url = doc.data(PortofoliuElevDetaliiScreen::UrlRole).toString();
    QVERIFY(!url.isEmpty());
    QVERIFY(page->pdfButtonRect(year).isEmpty());
    page->tree()->scrollTo(doc);
    const QRect row = page->tree()->visualRect(doc);
    const QRect button = page->pdfButtonRect(doc);
    QVERIFY(!button.isEmpty());
    // The row's right end, clear of its text.
    const QPoint at(row.right() - 8 - PortofoliuElevDetaliiScreen::kPdfButtonSize / 2, row.center().y());
    QVERIFY(button.contains(at));
    QTest::mouseClick(page->tree()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")), QStringList{QStringLiteral("openUrl ") + url});
    // A click elsewhere on the row does not open it.
    QTest::mouseClick(page->tree()->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
    QCOMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")).size(), 1);
    saveScreenshot(page.get(), QStringLiteral("portofoliu_elev_pdf_button"));
}

void TestPortofoliuElevScreens::groupsFoldThroughTheTree_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
}

// A category of documents opens through its accessible action (press, or
// Qt's toggle), which says what it does; its documents then show in the
// tree and open through theirs.
void TestPortofoliuElevScreens::groupsFoldThroughTheTree()
{
    QFETCH(QString, action);
    Fixture f;
    auto page = f.openFile();
    page->resize(1280, 800);
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(page->tree());
    const auto node = [tree](const QString &name) -> QAccessibleInterface * {
        for (int i = 0; i < tree->childCount(); ++i)
            if (QAccessibleInterface *child = tree->child(i); child && child->text(QAccessible::Name).startsWith(name))
                return child;
        return nullptr;
    };
    // A group's lines are read in a row, never with a line break.
    const QString categoryName = QStringLiteral("Fișe de progres, 2 docs");
    const QString documentName = QStringLiteral("Fișa de progres semestrul I, Clasa: 7B");
    QAccessibleInterface *category = node(categoryName);
    QVERIFY(category);
    // A shut group reads collapsed, not only that it can open.
    QVERIFY(category->state().expandable && !category->state().expanded);
    QVERIFY(category->state().collapsed);
    QVERIFY(!node(documentName));
    QCOMPARE(category->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Extinde"));
    category->actionInterface()->doAction(action);
    const QModelIndex categoryIndex = page->treeModel()->index(0, 0, page->treeModel()->index(0, 0));
    QTRY_VERIFY(page->tree()->isExpanded(categoryIndex));
    QAccessibleInterface *document = node(documentName);
    QVERIFY(document);
    // A document offers one action, "Deschide PDF", which opens it; its
    // name reads its lines, not the action again.
    QCOMPARE(document->actionInterface()->actionNames(), QStringList{QStringLiteral("Deschide PDF")});
    QCOMPARE(document->actionInterface()->localizedActionDescription(QStringLiteral("Deschide PDF")),
             QStringLiteral("Deschide PDF"));
    QCOMPARE(document->text(QAccessible::Name),
             QStringLiteral("Fișa de progres semestrul I, Clasa: 7B, Cadru: Popescu Andrei, 2025-12-10, 1.5 KB"));
    QVERIFY(!document->state().checkable);
    document->actionInterface()->doAction(QStringLiteral("Deschide PDF"));
    QTRY_COMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")).size(), 1);
    // Folded again.
    category = node(categoryName);
    QVERIFY(category->state().expanded);
    QVERIFY(!category->state().collapsed);
    QCOMPARE(category->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Restrânge"));
    category->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!page->tree()->isExpanded(categoryIndex));
    QVERIFY(node(categoryName)->state().collapsed);
    // A document is no group: neither open nor shut.
    page->tree()->expand(categoryIndex);
    QTRY_VERIFY(node(documentName));
    QVERIFY(!node(documentName)->state().collapsed && !node(documentName)->state().expandable);

    // A document without its file opens nothing: its row offers no action
    // (a selection that shows nothing and runs nothing).
    page->tree()->expandAll();
    QAccessibleInterface *noFile = nullptr;
    QTRY_VERIFY((noFile = node(QStringLiteral("Caracterizare la transfer"))));
    QVERIFY2(!noFile->actionInterface() || noFile->actionInterface()->actionNames().isEmpty(),
             qPrintable(noFile->actionInterface()->actionNames().join(QLatin1Char(','))));
}

void TestPortofoliuElevScreens::rowsAnswerTheirKeys_data()
{
    QTest::addColumn<int>("key");
    // The tree reads a category's fold and a document's opening with
    // Return: Return and Space run them.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestPortofoliuElevScreens::rowsAnswerTheirKeys()
{
    QFETCH(int, key);
    Fixture f;
    auto page = f.openFile();
    page->resize(1280, 800);
    QTreeView *tree = page->tree();
    const QStandardItemModel *model = page->treeModel();
    const QModelIndex year = model->index(0, 0);
    const QModelIndex category = model->index(0, 0, year);
    QVERIFY(tree->isExpanded(year));
    QVERIFY(!tree->isExpanded(category));
    QVERIFY(showWithKeyboardOn(*page, tree, Qt::TabFocusReason));
    // A category opens, and folds again, by the key.
    tree->setCurrentIndex(category);
    QTest::keyClick(tree, Qt::Key(key));
    QTRY_VERIFY(tree->isExpanded(category));
    QTest::keyClick(tree, Qt::Key(key));
    QTRY_VERIFY(!tree->isExpanded(category));
    // A document opens by it, once.
    tree->expand(category);
    const QModelIndex doc = model->index(0, 0, category);
    const QString url = doc.data(PortofoliuElevDetaliiScreen::UrlRole).toString();
    QVERIFY(!url.isEmpty());
    tree->setCurrentIndex(doc);
    QTest::keyClick(tree, Qt::Key(key));
    QTRY_COMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")), QStringList{QStringLiteral("openUrl ") + url});
}

void TestPortofoliuElevScreens::openingDocuments_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("systemOpens");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://docs.zentrix-demo.ro/a.pdf" << true << true;
    QTest::newRow("http") << "http://docs.zentrix-demo.ro/a.pdf" << true << true;
    QTest::newRow("a local file") << "file:///etc/passwd" << true << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << true << false;
    QTest::newRow("no handler") << "https://docs.zentrix-demo.ro/a.pdf" << false << true;
}

void TestPortofoliuElevScreens::openingDocuments()
{
    QFETCH(QString, address);
    QFETCH(bool, systemOpens);
    QFETCH(bool, opened);
    Fixture f;
    f.env.platform().openSucceeds = systemOpens;
    auto page = f.openFile();
    page->openDocument(address);
    QCOMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")).size(), opened ? 1 : 0);
    QCOMPARE(snackText(page.get()),
             opened && systemOpens ? QString() : QStringLiteral("Nu pot deschide URL: ") + address);
}

void TestPortofoliuElevScreens::emptyAndFailedFile()
{
    Fixture f;
    auto empty = f.openFile(QStringLiteral("6090101040011"));
    auto *state = empty->findChild<LoadStateView *>(QStringLiteral("portofoliuDetalii"));
    QCOMPARE(state->emptyText(), QStringLiteral("Acest elev nu are documente în portofoliul digital."));
    QVERIFY(!empty->findChild<QPushButton *>(QStringLiteral("portofoliuExport"))->isVisibleTo(empty.get()));
    f.backend().replyOnce(paths::kMain, QStringLiteral("portofoliu_sec_docs_elev"), FakeReply::text("x", 500));
    auto failed = f.openFile();
    QTRY_COMPARE(failed->findChild<LoadStateView *>(QStringLiteral("portofoliuDetalii"))->emptyText(),
                 QStringLiteral("Eroare date."));
    QVERIFY(snackText(failed.get()).startsWith(QStringLiteral("Eroare încărcare: ")));
}

void TestPortofoliuElevScreens::zipFileNames_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "portofoliu_Pop_Ana.zip" << "portofoliu_Pop_Ana.zip";
    QTest::newRow("path") << "../../.bashrc" << "bashrc.zip";
    QTest::newRow("no extension") << "arhiva" << "arhiva.zip";
    QTest::newRow("nothing left") << "../" << "portofoliu_elev.zip";
    QTest::newRow("absolute") << "/tmp/x.ZIP" << "x.ZIP";
}

void TestPortofoliuElevScreens::zipFileNames()
{
    QFETCH(QString, suggested);
    QFETCH(QString, name);
    QCOMPARE(PortofoliuElevDetaliiScreen::zipFileName(suggested), name);
}

void TestPortofoliuElevScreens::exportSavesWhereChosen()
{
    Fixture f;
    auto page = f.openFile();
    const QString target = QDir(f.env.platform().root()).filePath(QStringLiteral("ales.zip"));
    f.env.platform().dialogAnswers.enqueue(target);
    f.backend().clearRequests();
    QPushButton *exportButton = page->findChild<QPushButton *>(QStringLiteral("portofoliuExport"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QVERIFY(page->isExporting());
    QCOMPARE(exportButton->text(), QStringLiteral("Se exportă..."));
    QVERIFY(!exportButton->isEnabled());
    QTRY_VERIFY(!page->isExporting());
    QCOMPARE(f.env.platform().suggestedPaths,
             QStringList{QDir(f.env.platform().documentsDir()).filePath(QStringLiteral("portofoliu_Dumitrescu_Elena.zip"))});
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray zip = file.readAll();
    QVERIFY(zip.startsWith("PK\x03\x04"));
    QCOMPARE(snackText(page.get()), QStringLiteral("✓ Arhivă salvată (5 documente, ")
                                        + QString::number(double(zip.size()) / 1024.0, 'f', 1) + QStringLiteral(" KB)"));
    QCOMPARE(f.backend().last(paths::kMain, kZip).queryValue(QStringLiteral("cnp_elev")), demo::kPupilCnp);
    QVERIFY(exportButton->isEnabled());
}

void TestPortofoliuElevScreens::exportFailures_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message"); // empty: nothing shown
    QTest::newRow("cancelled") << QByteArray() << QString();
    QTest::newRow("no archive") << QByteArray(R"({"success":true,"data":{"nr_docs":0}})")
                                << "Eroare export ZIP: ZIP gol primit";
    QTest::newRow("bad Base64") << QByteArray(R"({"success":true,"data":{"base64":"@@@"}})")
                                << "Eroare export ZIP: Arhiva primită nu este în Base64 valid.";
    QTest::newRow("data not an object") << QByteArray(R"({"success":true,"data":[1]})")
                                        << "Eroare export ZIP: ";
}

void TestPortofoliuElevScreens::exportFailures()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    Fixture f;
    auto page = f.openFile();
    if (!reply.isEmpty())
        f.backend().reply(paths::kMain, kZip, FakeReply::text(reply).delayed(1500));
    auto *exportButton = page->findChild<QPushButton *>(QStringLiteral("portofoliuExport"));
    const QImage idle = drawnIcon(exportButton);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    if (!reply.isEmpty()) {
        // While the archive comes: its words on the deepened grey beside
        // the turning sign, read busy.
        const QStringList busy = busyLookProblems(exportButton, QStringLiteral("Se exportă..."), idle);
        QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    }
    QTRY_VERIFY(!page->isExporting());
    if (message.isEmpty()) {
        QCOMPARE(f.env.platform().calls.filter(QStringLiteral("saveFileDialog")).size(), 1);
        QCOMPARE(snackText(page.get()), QString());
    } else {
        QVERIFY2(snackText(page.get()).startsWith(message), qPrintable(snackText(page.get())));
        QVERIFY(f.env.platform().calls.filter(QStringLiteral("saveFileDialog")).isEmpty());
    }
    QVERIFY(QDir(f.env.platform().root()).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());
}

void TestPortofoliuElevScreens::screensAreReachable()
{
    Fixture f;
    auto search = f.openSearch();
    QStringList problems = accessibilityProblems(search.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    auto file = f.openFile();
    problems = accessibilityProblems(file.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPortofoliuElevScreens)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_portofoliu_elev_screens.moc"
