// The contracts module's global template catalogue against the demo back
// end: grouping and category chips, the server-side search, details,
// downloading a template to a chosen file and adding it to the unit's
// library, and the way into the administration.

#include "accessibility_walker.h"
#include "await.h"
#include "contracte_fixture.h"
#include "card_list_probe.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "scenario/scenario_kit.h"
#include "drawn_icon.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/contracte/template_admin_screen.h"
#include "screens/contracte/template_catalogue_cards.h"
#include "screens/contracte/template_library_screen.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/template_uri_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/icons.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kCatalogPath = QStringLiteral("/contracte_admin/api/templates_global.php");
const QString kCatalogPersonalPath = QStringLiteral("/contracte_admin/api/templateuri.php");

std::unique_ptr<ScreenFixture> catalogFixture(const QString &user)
{
    auto f = contracteSignedIn(user);
    return f;
}

CardListView *catalogList(QWidget *page)
{
    return page->findChild<CardListView *>(QStringLiteral("catalogueList"));
}

// The headings' labels, in order.
QStringList catalogSections(QWidget *page)
{
    CardListView *list = catalogList(page);
    QStringList sections;
    for (int row = 0; row < rowCount(list); ++row)
        if (rowData(list, row, TemplateCatalogueModel::KindRole).toInt() == TemplateCatalogueModel::SectionRow)
            sections << rowData(list, row, Qt::DisplayRole).toString();
    return sections;
}

QStringList catalogTemplates(QWidget *page)
{
    CardListView *list = catalogList(page);
    QStringList names;
    for (int row = 0; row < rowCount(list); ++row)
        if (rowData(list, row, TemplateCatalogueModel::KindRole).toInt() == TemplateCatalogueModel::TemplateRow)
            names << rowData(list, row, Qt::DisplayRole).toString();
    return names;
}

// The chips shown, in order, and which one is chosen.
QStringList catalogChips(QWidget *page, QString *chosen = nullptr)
{
    QStringList texts;
    auto *row = page->findChild<QScrollArea *>(QStringLiteral("catalogueChips"));
    if (!row || !row->isVisibleTo(page))
        return texts;
    QList<QPushButton *> chips;
    for (QPushButton *chip : row->widget()->findChildren<QPushButton *>())
        if (chip->isVisibleTo(page))
            chips << chip;
    std::sort(chips.begin(), chips.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    for (QPushButton *chip : chips) {
        texts << chip->text();
        if (chosen && chip->isChecked())
            *chosen += chip->text();
    }
    return texts;
}

QPushButton *catalogChip(QWidget *page, const QString &name)
{
    return visibleChild<QPushButton>(page, QStringLiteral("catalogueChip_") + name);
}

QJsonObject catalogTemplate(int id, const QString &categorie, const QString &denumire, const QJsonValue &size,
                            const QJsonValue &source = QJsonValue::Null, const QJsonValue &tags = QJsonValue::Null)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("categorie"), categorie},
                       {QStringLiteral("denumire"), denumire},
                       {QStringLiteral("descriere"), QStringLiteral("Descriere ") + denumire},
                       {QStringLiteral("sursa_oficiala"), source},
                       {QStringLiteral("fisier_nume"), QStringLiteral("f%1.pdf").arg(id)},
                       {QStringLiteral("fisier_dimensiune"), size},
                       {QStringLiteral("tags"), tags},
                       {QStringLiteral("downloads"), QStringLiteral("7")},
                       {QStringLiteral("deja_clonat"), false}};
}

int catalogRowOf(QWidget *page, const QString &name)
{
    CardListView *list = catalogList(page);
    for (int row = 0; row < rowCount(list); ++row)
        if (rowData(list, row, Qt::DisplayRole).toString() == name)
            return row;
    return -1;
}

} // namespace

class TestTemplateLibraryScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void catalogueGroupedByCategory();
    void chipsAndSectionsFollowTheLabels();
    void searchAsksTheServer_data();
    void searchAsksTheServer();
    void categoryChips();
    void detailsDialog();
    void download_data();
    void download();
    void addToLibrary();
    void refusedAddShowsItsMessage();
    void failedReadKeepsTheCatalogue();
    void administrationButton_data();
    void administrationButton();
    void keyboardFollowsTheScreen();
    void loadingIsNamed();
};

void TestTemplateLibraryScreen::catalogueGroupedByCategory()
{
    auto f = catalogFixture(demo::kSchoolUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    QCOMPARE(catalogSections(page.get()),
             (QStringList{QStringLiteral("Adeverință"), QStringLiteral("Contract"), QStringLiteral("Decizie"),
                          QStringLiteral("Proces-verbal")}));
    QCOMPARE(catalogChips(page.get()), (QStringList{QStringLiteral("Toate"), QStringLiteral("Adeverință"),
                                                    QStringLiteral("Contract"), QStringLiteral("Decizie"),
                                                    QStringLiteral("Proces-verbal")}));
    CardListView *list = catalogList(page.get());
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("1 template"));
    // A template row reads out its file type, description, downloads, size
    // and source; its buttons are its actions.
    const int row = catalogRowOf(page.get(), QStringLiteral("Contract individual de muncă — model cadru"));
    QVERIFY(row > 0);
    const QString spoken = rowData(list, row, Qt::AccessibleDescriptionRole).toString();
    QVERIFY2(spoken.startsWith(QStringLiteral("fișier DOCX, Model din biblioteca ZENTRIX., 3 descărcări, ")), qPrintable(spoken));
    QVERIFY2(spoken.endsWith(QStringLiteral("KB, Sursă oficială: Ordinul MMJS nr. 1616/2011")), qPrintable(spoken));
    QCOMPARE(accessibleActions(list, row),
             (QStringList{QStringLiteral("Detalii"), QStringLiteral("Descarcă"),
                          QStringLiteral("Adaugă în biblioteca mea (editabil)")}));
    QVERIFY2(accessibilityProblems(page.get()).isEmpty(), qPrintable(accessibilityProblems(page.get()).join(QLatin1Char('\n'))));
    saveScreenshot(page.get(), QStringLiteral("contracte_biblioteca"));

    // A heading folds its templates away and unfolds them again.
    const int before = rowCount(list);
    list->openRow(0);
    QCOMPARE(rowCount(list), before - 1);
    QCOMPARE(rowData(list, 0, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("1 template, restrânsă"));
    list->openRow(0);
    QCOMPARE(rowCount(list), before);
}

void TestTemplateLibraryScreen::chipsAndSectionsFollowTheLabels()
{
    auto f = catalogFixture(demo::kSchoolUser);
    f->backend().reply(kCatalogPath, QStringLiteral("list"),
                       kit::list({catalogTemplate(1, QStringLiteral("raport"), QStringLiteral("R b"), 1536),
                                  catalogTemplate(2, QStringLiteral("instiintare"), QStringLiteral("Înștiințare"), 10),
                                  catalogTemplate(3, QStringLiteral("adeverinta"), QStringLiteral("A"),
                                                  QStringLiteral("x"), QStringLiteral("Legea 1/2011"),
                                                  QStringLiteral("elev")),
                                  catalogTemplate(4, QStringLiteral("raport"), QStringLiteral("r a"),
                                                  QStringLiteral("2048")),
                                  catalogTemplate(5, QStringLiteral("raport"), QStringLiteral("R c"), 0),
                                  catalogTemplate(6, QStringLiteral("necunoscut"), QStringLiteral("N"), 5)}));
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 6);
    // A label beginning with "Î" sorts after the plain letters; a category
    // the table does not know is its own section, without a chip.
    QCOMPARE(catalogChips(page.get()), (QStringList{QStringLiteral("Toate"), QStringLiteral("Adeverință"),
                                                    QStringLiteral("Raport"), QStringLiteral("Înștiințare")}));
    QCOMPARE(catalogSections(page.get()), (QStringList{QStringLiteral("Adeverință"), QStringLiteral("necunoscut"),
                                                       QStringLiteral("Raport"), QStringLiteral("Înștiințare")}));
    QCOMPARE(catalogTemplates(page.get()), (QStringList{QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("r a"),
                                                        QStringLiteral("R b"), QStringLiteral("R c"),
                                                        QStringLiteral("Înștiințare")}));
    CardListView *list = catalogList(page.get());
    const int raport = catalogRowOf(page.get(), QStringLiteral("Raport"));
    QCOMPARE(rowData(list, raport, CardListModel::SubtitleRole).toString(), QStringLiteral("3 template-uri"));
    QCOMPARE(categorieGlyph(QStringLiteral("necunoscut")), categorieGlyph(QStringLiteral("alt_document")));
    QCOMPARE(categorieColor(QStringLiteral("necunoscut")), AppTheme::grey);
    // Sizes: 1536 bytes, text "2048", an unreadable size.
    const auto spoken = [&](const QString &name) {
        return rowData(list, catalogRowOf(page.get(), name), Qt::AccessibleDescriptionRole).toString();
    };
    QVERIFY2(spoken(QStringLiteral("R b")).contains(QStringLiteral(", 1.5 KB")), qPrintable(spoken(QStringLiteral("R b"))));
    QVERIFY(spoken(QStringLiteral("r a")).contains(QStringLiteral(", 2.0 KB")));
    QVERIFY(spoken(QStringLiteral("A")).contains(QStringLiteral(", 0 B, Sursă oficială: Legea 1/2011")));
    QVERIFY(!spoken(QStringLiteral("R b")).contains(QStringLiteral("Sursă")));
    QVERIFY2(accessibilityProblems(page.get()).isEmpty(), qPrintable(accessibilityProblems(page.get()).join(QLatin1Char('\n'))));
}

void TestTemplateLibraryScreen::searchAsksTheServer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("name") << " Adeverință " << "Adeverință" << QStringList{QStringLiteral("Adeverință de elev")};
    QTest::newRow("tag") << "comisie" << "comisie" << QStringList{QStringLiteral("Decizie de numire a comisiei")};
    QTest::newRow("reserved characters") << "a+b & c#" << "a+b & c#" << QStringList{};
    QTest::newRow("blanks only") << "   " << "" << QStringList{};
}

void TestTemplateLibraryScreen::searchAsksTheServer()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QStringList, found);
    auto f = catalogFixture(demo::kSchoolUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    const int reads = f->backend().count(kCatalogPath, QStringLiteral("list"));
    QVERIFY(!f->backend().last(kCatalogPath, QStringLiteral("list")).hasQuery(QStringLiteral("q")));
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("catalogueSearch"));
    typeText(search, typed);
    // Typing alone asks nothing.
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), reads);
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), reads + 1);
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    const RecordedRequest request = f->backend().last(kCatalogPath, QStringLiteral("list"));
    QCOMPARE(request.hasQuery(QStringLiteral("q")), !sent.isEmpty());
    QCOMPARE(request.queryValue(QStringLiteral("q")), sent);
    if (sent.isEmpty()) {
        QCOMPARE(page->templates().size(), 4);
        return;
    }
    QTRY_COMPARE(catalogTemplates(page.get()), found);
    if (found.isEmpty()) {
        QCOMPARE(page->findChild<LoadStateView *>()->state(), LoadStateView::State::Empty);
        QCOMPARE(page->findChild<LoadStateView *>()->emptyText(), QStringLiteral("Niciun template în bibliotecă"));
        QVERIFY(labelShowsIcon(page->findChild<LoadStateView *>()->findChild<QLabel *>(QStringLiteral("emptyIcon")),
                               makeIconPixmap(IconKind::folderOpen, AppTheme::textFaint, 64).toImage()));
        QVERIFY(fieldShowsSearchIcon(search));
        saveScreenshot(page.get(), QStringLiteral("contracte_catalog_gol"));
        QVERIFY(catalogChips(page.get()).isEmpty());
    }
    // Clearing the field reads the whole catalogue again at once.
    search->clear();
    QTRY_COMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), reads + 2);
    QVERIFY(!f->backend().last(kCatalogPath, QStringLiteral("list")).hasQuery(QStringLiteral("q")));
    QTRY_COMPARE(page->templates().size(), 4);
}

void TestTemplateLibraryScreen::categoryChips()
{
    auto f = catalogFixture(demo::kSchoolUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    const int reads = f->backend().count(kCatalogPath, QStringLiteral("list"));
    QString chosen;
    catalogChips(page.get(), &chosen);
    QCOMPARE(chosen, QStringLiteral("Toate"));

    catalogChip(page.get(), QStringLiteral("contract"))->click();
    QCOMPARE(catalogSections(page.get()), QStringList{QStringLiteral("Contract")});
    chosen.clear();
    catalogChips(page.get(), &chosen);
    QCOMPARE(chosen, QStringLiteral("Contract"));
    // The filter works on what was read: nothing is asked of the server.
    QCOMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), reads);
    // Pressing the chosen chip again clears it.
    catalogChip(page.get(), QStringLiteral("contract"))->click();
    QCOMPARE(catalogSections(page.get()).size(), 4);
    chosen.clear();
    catalogChips(page.get(), &chosen);
    QCOMPARE(chosen, QStringLiteral("Toate"));
    // "Toate" pressed again stays chosen.
    catalogChip(page.get(), QStringLiteral("toate"))->click();
    QVERIFY(catalogChip(page.get(), QStringLiteral("toate"))->isChecked());

    // The category survives a search that finds none of it: an empty list,
    // no text, no chip chosen; "Toate" shows every section again.
    catalogChip(page.get(), QStringLiteral("decizie"))->click();
    QVERIFY(page->categorie() == std::optional<QString>(QStringLiteral("decizie")));
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("catalogueSearch"));
    typeText(search, QStringLiteral("elev"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(page->templates().size(), 1);
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    QCOMPARE(rowCount(catalogList(page.get())), 0);
    QCOMPARE(page->findChild<LoadStateView *>()->state(), LoadStateView::State::Content);
    chosen.clear();
    QCOMPARE(catalogChips(page.get(), &chosen), (QStringList{QStringLiteral("Toate"), QStringLiteral("Adeverință")}));
    QCOMPARE(chosen, QString());
    catalogChip(page.get(), QStringLiteral("toate"))->click();
    QCOMPARE(catalogSections(page.get()), QStringList{QStringLiteral("Adeverință")});
    QVERIFY2(accessibilityProblems(page.get()).isEmpty(), qPrintable(accessibilityProblems(page.get()).join(QLatin1Char('\n'))));
}

void TestTemplateLibraryScreen::detailsDialog()
{
    auto f = catalogFixture(demo::kSchoolUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    CardListView *list = catalogList(page.get());
    const int row = catalogRowOf(page.get(), QStringLiteral("Contract individual de muncă — model cadru"));
    focusRow(list, row);
    QTest::keyClick(list, Qt::Key_Return);
    auto *dialog = shownDialog<FormDialog>(page.get(), QStringLiteral("templateDetailsDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Contract individual de muncă — model cadru"));
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->isVisibleTo(dialog) && label != dialog->titleLabel() && !label->text().isEmpty())
            texts << label->text();
    QVERIFY2(texts.join(QLatin1Char('|')).startsWith(QStringLiteral(
                 "Categorie:|Contract|Fișier:|model_")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Sursă oficială:")));
    QVERIFY(texts.contains(QStringLiteral("Etichete:")));
    QVERIFY(texts.contains(QStringLiteral("cim,munca,personal")));
    QVERIFY(texts.contains(QStringLiteral("Descărcări:")));
    QVERIFY(texts.contains(QStringLiteral("Descriere:")));
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("detailsDownload")));
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("detailsAdd")));
    QVERIFY2(accessibilityProblems(dialog).isEmpty(), qPrintable(accessibilityProblems(dialog).join(QLatin1Char('\n'))));
    saveScreenshot(dialog, QStringLiteral("contracte_biblioteca_detalii"));
    // "Adaugă în biblioteca mea" closes the dialog and asks for the copy.
    QPointer<FormDialog> open(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("detailsAdd"))->click();
    QTRY_VERIFY(!open || !open->isVisible());
    QTRY_COMPARE(f->backend().count(kCatalogPath, QStringLiteral("clone")), 1);

    // A template without a source or tags, already held: no such rows, no
    // add action.
    QTRY_VERIFY(page->templates().size() == 4 && std::any_of(page->templates().begin(), page->templates().end(),
                                                              [](const TemplateGlobal &t) { return t.dejaClonat; }));
    QVERIFY(ScreenFixture::waitLoaded(page.get()));
    const int held = catalogRowOf(page.get(), QStringLiteral("Contract individual de muncă — model cadru"));
    QCOMPARE(accessibleActions(list, held), (QStringList{QStringLiteral("Detalii"), QStringLiteral("Descarcă")}));
    QVERIFY(rowData(list, held, Qt::AccessibleDescriptionRole).toString().endsWith(QStringLiteral(", Deja în biblioteca ta")));
    const int plain = catalogRowOf(page.get(), QStringLiteral("Adeverință de elev"));
    page->showDetails(*qobject_cast<TemplateCatalogueModel *>(list->model())->templateAt(plain));
    auto *second = shownDialog<FormDialog>(page.get(), QStringLiteral("templateDetailsDialog"));
    QVERIFY(second);
    QStringList secondTexts;
    for (QLabel *label : second->findChildren<QLabel *>())
        secondTexts << label->text();
    QVERIFY(!secondTexts.contains(QStringLiteral("Sursă oficială:")));
    second->reject();
    auto *third = qobject_cast<FormDialog *>(
        page->showDetails(*qobject_cast<TemplateCatalogueModel *>(list->model())->templateAt(held)));
    QVERIFY(third);
    QVERIFY(!third->findChild<QPushButton *>(QStringLiteral("detailsAdd")));
    third->reject();
}

void TestTemplateLibraryScreen::download_data()
{
    QTest::addColumn<QString>("answer"); // "ok", "cancel", "missing", "unwritable", "unsafe name"
    QTest::addColumn<QString>("snack");
    QTest::newRow("saved") << "ok" << "Salvat: ales.docx";
    QTest::newRow("save dialog cancelled") << "cancel" << "";
    QTest::newRow("server has no file") << "missing" << "Eroare la descărcare";
    QTest::newRow("folder cannot be written") << "unwritable" << "Eroare la salvarea fișierului: ";
    QTest::newRow("connection dropped") << "dropped" << "Eroare la descărcare: ";
    QTest::newRow("outside file name") << "unsafe name" << "Salvat: evil.docx";
}

void TestTemplateLibraryScreen::download()
{
    QFETCH(QString, answer);
    QFETCH(QString, snack);
    auto f = catalogFixture(demo::kSchoolUser);
    if (answer == QLatin1String("unsafe name")) {
        QJsonObject t = catalogTemplate(1, QStringLiteral("contract"), QStringLiteral("Periculos"), 10);
        t.insert(QStringLiteral("fisier_nume"), QStringLiteral("../../.ascuns/../evil.docx"));
        f->backend().reply(kCatalogPath, QStringLiteral("list"), kit::list({t}));
    }
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_VERIFY(!page->templates().isEmpty());
    const TemplateGlobal t = page->templates().first();
    RecordingPlatform &platform = f->env.platform();
    const QString documents = platform.documentsDir();
    QDir().mkpath(documents);
    QString target = documents + QStringLiteral("/ales.docx");
    if (answer == QLatin1String("unwritable"))
        target = platform.root() + QStringLiteral("/lipsa/ales.docx");
    if (answer == QLatin1String("unsafe name"))
        target = documents + QStringLiteral("/evil.docx");
    if (answer != QLatin1String("cancel"))
        platform.dialogAnswers.enqueue(target);
    QByteArray served = QByteArrayLiteral("PK\x03\x04 model");
    if (answer == QLatin1String("missing"))
        f->backend().replyOnce(kCatalogPath, QStringLiteral("download"), FakeReply::text("Nu există.", 404));
    else if (answer == QLatin1String("dropped")) // the transport tries a read again: every try is dropped
        f->backend().reply(kCatalogPath, QStringLiteral("download"), FakeReply::dropped());
    else
        f->backend().replyOnce(kCatalogPath, QStringLiteral("download"), FakeReply::bytes(served));

    CardListView *list = catalogList(page.get());
    clickAction(list, catalogRowOf(page.get(), t.denumire), TemplateCatalogueModel::kDownload);
    QTRY_VERIFY(f->backend().count(kCatalogPath, QStringLiteral("download")) >= 1);
    const RecordedRequest request = f->backend().last(kCatalogPath, QStringLiteral("download"));
    QCOMPARE(request.queryValue(QStringLiteral("id")).toInt(), t.id);
    QVERIFY(!request.queryValue(QStringLiteral("token")).isEmpty());
    QVERIFY(f->settle());
    if (snack.isEmpty()) {
        // Cancelled: nothing is written, nothing reported but the start.
        QTRY_COMPARE(platform.suggestedPaths.size(), 1);
        QVERIFY(!snackText(page.get()).startsWith(QStringLiteral("Salvat")));
        QVERIFY(QDir(documents).isEmpty());
    } else {
        QTRY_VERIFY2(snackText(page.get()).startsWith(snack), qPrintable(snackText(page.get())));
    }
    SnackBar *bar = SnackBar::current(page.get());
    if (answer == QLatin1String("ok") || answer == QLatin1String("unsafe name")) {
        QCOMPARE(bar->color(), SnackBar::green);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), served);
    } else if (answer != QLatin1String("cancel")) {
        QCOMPARE(bar->color(), SnackBar::red);
        QVERIFY(!QFile::exists(target));
    }
    if (answer == QLatin1String("missing") || answer == QLatin1String("dropped")) {
        QVERIFY(platform.suggestedPaths.isEmpty());
        return;
    }
    // The save dialog suggested the server's name as a safe base name in
    // the documents folder.
    QCOMPARE(platform.suggestedPaths.size(), 1);
    const QString expected = answer == QLatin1String("unsafe name") ? QStringLiteral("evil.docx") : t.fisierNume;
    QCOMPARE(platform.suggestedPaths.first(), documents + QLatin1Char('/') + expected);
    // The catalogue is not read again.
    QCOMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), 1);
}

void TestTemplateLibraryScreen::addToLibrary()
{
    auto f = catalogFixture(demo::kSchoolUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    const int personalBefore = int(await(f->context().service<TemplateUriService>()->list()).size());
    const TemplateGlobal t = page->templates().at(1);
    CardListView *list = catalogList(page.get());
    clickAction(list, catalogRowOf(page.get(), t.denumire), TemplateCatalogueModel::kAdd);
    QTRY_COMPARE(f->backend().count(kCatalogPath, QStringLiteral("clone")), 1);
    QCOMPARE(f->backend().last(kCatalogPath, QStringLiteral("clone")).json().value(QStringLiteral("id")).toInt(), t.id);
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Adăugat — vezi în \"Biblioteca mea\" și poți edita în Word"));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::green);
    QCOMPARE(SnackBar::current(page.get())->durationMs(), 3000);
    // The catalogue reads again and marks the copy held; the unit's own
    // library lists it.
    QTRY_COMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), 2);
    QTRY_VERIFY(rowData(list, catalogRowOf(page.get(), t.denumire), TemplateCatalogueModel::ClonedRole).toBool());
    const auto personal = await(f->context().service<TemplateUriService>()->list());
    QCOMPARE(int(personal.size()), personalBefore + 1);
    QVERIFY(std::any_of(personal.begin(), personal.end(),
                        [&](const TemplatePersonal &p) { return p.denumire == t.denumire; }));
    QVERIFY2(accessibilityProblems(page.get()).isEmpty(), qPrintable(accessibilityProblems(page.get()).join(QLatin1Char('\n'))));
    saveScreenshot(page.get(), QStringLiteral("contracte_biblioteca_adaugat"));
}

void TestTemplateLibraryScreen::refusedAddShowsItsMessage()
{
    auto f = catalogFixture(demo::kSchoolUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    f->backend().replyOnce(kCatalogPath, QStringLiteral("clone"), kit::refuse(QStringLiteral("Limita atinsă")));
    page->addToLibrary(page->templates().first());
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Limita atinsă"));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QVERIFY(f->settle());
    QCOMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), 1);
    // No message: "Eroare".
    f->backend().replyOnce(kCatalogPath, QStringLiteral("clone"), FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}));
    page->addToLibrary(page->templates().first());
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Eroare"));
}

void TestTemplateLibraryScreen::failedReadKeepsTheCatalogue()
{
    auto f = catalogFixture(demo::kSchoolUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    f->backend().replyOnce(kCatalogPath, QStringLiteral("list"), kit::refuse(QStringLiteral("Serviciu indisponibil")));
    page->findChild<QPushButton *>(QStringLiteral("catalogueRefresh"))->click();
    QTRY_COMPARE(snackText(page.get()), QStringLiteral("Eroare: Serviciu indisponibil"));
    QCOMPARE(SnackBar::current(page.get())->color(), SnackBar::red);
    QCOMPARE(page->templates().size(), 4);
    QCOMPARE(catalogSections(page.get()).size(), 4);
}

void TestTemplateLibraryScreen::administrationButton_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("shown");
    QTest::newRow("super-administrator") << demo::kCompanyUser << true;
    QTest::newRow("school unit") << demo::kSchoolUser << false;
}

void TestTemplateLibraryScreen::administrationButton()
{
    QFETCH(QString, user);
    QFETCH(bool, shown);
    auto f = catalogFixture(user);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    auto *admin = page->findChild<QPushButton *>(QStringLiteral("catalogueAdmin"));
    QVERIFY(admin);
    QCOMPARE(admin->isVisible(), shown);
    if (!shown)
        return;
    QCOMPARE(admin->text(), QStringLiteral("Gestionare"));
    admin->click();
    QTRY_VERIFY(f->navigator.top<TemplateAdminScreen>());
    QVERIFY(ScreenFixture::waitLoaded(f->navigator.top<TemplateAdminScreen>()));
    // Closing the administration reads the catalogue again.
    const int reads = f->backend().count(kCatalogPath, QStringLiteral("list"));
    f->navigator.pop();
    QTRY_COMPARE(f->backend().count(kCatalogPath, QStringLiteral("list")), reads + 1);
}

// Tab from the search goes as the page reads: "Reîncarcă", the chips (one
// stop, on the chosen one), the list, and the floating "Gestionare" last
// (a stop without a name is left out here).
void TestTemplateLibraryScreen::keyboardFollowsTheScreen()
{
    auto f = catalogFixture(demo::kCompanyUser);
    auto page = f->open<TemplateLibraryScreen>(QSize(1280, 800));
    QTRY_COMPARE(page->templates().size(), 4);
    QTRY_VERIFY(page->findChild<QPushButton *>(QStringLiteral("catalogueAdmin"))->isVisible());
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("catalogueSearch"));
    search->setFocus();
    QCOMPARE(QApplication::focusWidget(), search);
    QStringList stops;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *at = QApplication::focusWidget();
        if (!at || at == search)
            break;
        const QString name = QAccessible::queryAccessibleInterface(at)->text(QAccessible::Name);
        if (!name.isEmpty())
            stops << name;
    }
    // The chips are one stop, on the chosen one.
    QCOMPARE(catalogChips(page.get()).value(0), QStringLiteral("Toate"));
    const QStringList expected{QStringLiteral("Reîncarcă"), QStringLiteral("Toate"), QStringLiteral("Template-uri"),
                               QStringLiteral("Gestionare")};
    QCOMPARE(stops.mid(0, expected.size()), expected);
}

// While the catalogue is read, the turning bar is read "Se încarcă".
void TestTemplateLibraryScreen::loadingIsNamed()
{
    auto f = catalogFixture(demo::kSchoolUser);
    f->backend().replyOnce(kCatalogPath, QStringLiteral("list"), FakeReply::hanging());
    auto page = std::make_unique<TemplateLibraryScreen>(f->context());
    page->resize(1280, 800);
    page->show();
    auto *busy = page->findChild<QWidget *>(QStringLiteral("busyIndicator"));
    QVERIFY(busy);
    QTRY_VERIFY(busy->isVisible());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(busy);
    QCOMPARE(node->role(), QAccessible::ProgressBar);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Se încarcă"));
    const QStringList problems = accessibilityProblems(page.get()).filter(QStringLiteral("progress bar"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTemplateLibraryScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_template_library_screen.moc"
