// The teacher's portfolio against the demo back end: the catalogue and its
// class-master rule, the documents with search, filters and sorting, the
// upload, deletion, opening a PDF, the wizard choice and the feedback.
#include "card_list_probe.h"
#include "drawn_contrast.h"
#include "drawn_icon.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "widgets/dialogs/trimite_mesaj_dialog.h"
#include "screens/portofoliu/portofoliu_cards.h"
#include "screens/portofoliu/portofoliu_document_wizard.h"
#include "screens/portofoliu/portofoliu_document_wizard_dynamic.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::portofoliu;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("portofoliu_api.php"));

// The contrast of a message's text on its colour, as drawn.
double drawnContrast(SnackBar *bar)
{
    const QLabel *text = bar->findChild<QLabel *>();
    return testing::drawnContrast(bar->grab(text->geometry()).toImage());
}

struct Fixture : ScreenFixture {
    std::unique_ptr<PortofoliuScreen> screen;
    CardListView *list = nullptr;

    explicit Fixture(const std::function<void(DemoSchool &)> &prepare = {})
        : ScreenFixture(patientClient())
    {
        if (prepare)
            prepare(*school);
        context().setNavigator(&navigator);
        screen = open<PortofoliuScreen>(QSize(1280, 800));
        list = cardList(screen.get(), QStringLiteral("documenteList"));
    }

    QString count() const { return screen->findChild<QLabel *>(QStringLiteral("documenteCount"))->text(); }
    QStringList titles() const { return rowTexts(list); }
    CardListView *catalog(const QString &key) const
    {
        return screen->findChild<CardListView *>(QStringLiteral("catalogList_") + key);
    }
    int requests(const QString &action) const { return const_cast<Fixture *>(this)->backend().count(kScript, action); }
    // An upload's 2 MB body is read by the fake server under the
    // sanitizers; on a loaded machine that takes seconds.
    static Options patientClient()
    {
        Options options;
        options.receiveTimeoutMs = 20000;
        return options;
    }
    void reloaded(int before)
    {
        QTRY_VERIFY_WITH_TIMEOUT(requests(QStringLiteral("docs_list")) > before, kEventWaitMs);
        QVERIFY(waitLoaded(screen.get()));
    }
    // A file of size bytes named name in the platform's folder.
    QString file(const QString &name, qint64 size)
    {
        const QString path = env.platform().root() + QLatin1Char('/') + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the test file");
        f.write(QByteArray(size, 'x'));
        return path;
    }
};

} // namespace

class TestPortofoliuScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void loadsDocumentsAndCatalogue();
    void groupCountIsReadOnce();
    void groupHeadingsRead();
    void catalogueNotesAndBadges_data();
    void catalogueNotesAndBadges();
    void nonMasterSeesBlockedTypes();
    void failedLoadShowsTheErrorAndRetries();
    void filtersAndSorting_data();
    void filtersAndSorting();
    void searchFieldShowsAMagnifier();
    void upload_data();
    void upload();
    void refusedUploadKeepsTheDialog();
    void deleteFailureTexts_data();
    void deleteFailureTexts();
    void deleteDocument();
    void openPdf_data();
    void openPdf();
    void wizardChoice();
    void backArrowAfterAGenerationReloads_data();
    void backArrowAfterAGenerationReloads();
    void feedbackSendsThroughThePortfolio();
    void schemaChoosesTheWizard_data();
    void schemaChoosesTheWizard();
};

void TestPortofoliuScreen::loadsDocumentsAndCatalogue()
{
    Fixture f;
    QCOMPARE(f.count(), QStringLiteral("Documentele mele (5/5)"));
    // Newest first.
    QCOMPARE(f.titles().first(), QStringLiteral("Fișă de progres — modulul I"));
    QVERIFY(f.screen->esteDiriginte());
    QCOMPARE(f.screen->clasaDiriginte(), QStringLiteral("7B"));
    for (const char *key : {"elev", "orientare", "ces", "diriginte", "admin"})
        QVERIFY2(f.catalog(QString::fromLatin1(key)), key);
    // A type that belongs to no category is not shown.
    int shown = 0;
    for (CardListView *view : f.screen->findChildren<CardListView *>())
        if (view->objectName().startsWith(QLatin1String("catalogList_")))
            shown += rowCount(view);
    QCOMPARE(shown, 16);
    // Only the pupils' documents start open.
    QVERIFY(f.catalog(QStringLiteral("elev"))->isVisible());
    QVERIFY(!f.catalog(QStringLiteral("ces"))->isVisible());
    auto *ces = f.screen->findChild<QPushButton *>(QStringLiteral("categorieToggle_ces"));
    ces->toggle();
    QVERIFY(f.catalog(QStringLiteral("ces"))->isVisible());
    // The document card's lines.
    const int pii = int(f.titles().indexOf(QStringLiteral("PII — Matematică, remediere")));
    QVERIFY(pii >= 0);
    const QString detalii = rowData(f.list, pii, DocumentListModel::DetaliiRole).toString();
    QVERIFY2(detalii.contains(QStringLiteral("🕐 ") + QString::number(f.school->anull())
                              + QStringLiteral("-10-01 08:15:00 · 📄 47 KB")),
             qPrintable(detalii));
    QVERIFY(rowData(f.list, pii, DocumentListModel::ElevRole).toString().contains(QStringLiteral(" (7B) · CNP ")));
    QCOMPARE(rowData(f.list, pii, CardListModel::SubtitleRole).toString(),
             QStringLiteral("Plan de Intervenție Individualizat (PII)"));
    QCOMPARE(accessibleActions(f.list, pii), (QStringList{QStringLiteral("Deschide PDF"), QStringLiteral("Șterge")}));
    // An uploaded kind no type names shows its code.
    const int diploma = int(f.titles().indexOf(QStringLiteral("Diplomă Olimpiada de Matematică")));
    QCOMPARE(rowData(f.list, diploma, CardListModel::SubtitleRole).toString(), QStringLiteral("diploma_concurs"));
    saveScreenshot(f.screen.get(), QStringLiteral("portofoliu_screen"));
    auto *scroll = f.screen->findChild<QScrollArea *>(QStringLiteral("portofoliuScroll"));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    saveScreenshot(f.screen.get(), QStringLiteral("portofoliu_screen_documente"));
}

// A group of the catalogue shows how many types it holds beside its name;
// the tree reads the number once, in the group's button ("…, 5 tipuri"),
// and no node of the number alone follows it.
void TestPortofoliuScreen::groupCountIsReadOnce()
{
    Fixture f;
    for (const char *key : {"elev", "orientare", "ces", "diriginte", "admin"}) {
        auto *section = f.screen->findChild<QWidget *>(QStringLiteral("categorie_") + QString::fromLatin1(key));
        QVERIFY2(section, key);
        const QString types = QString::number(rowCount(f.catalog(QString::fromLatin1(key))));
        auto *toggle = section->findChild<QPushButton *>(QStringLiteral("categorieToggle_") + QString::fromLatin1(key));
        QVERIFY(QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Name)
                    .endsWith(QStringLiteral(", ") + types + QStringLiteral(" tipuri")));
        // Drawn for the eye.
        bool drawn = false;
        for (const QLabel *label : section->findChildren<QLabel *>())
            drawn = drawn || (label->isVisible() && label->text() == types);
        QVERIFY2(drawn, key);
        QStringList read;
        walkListed(QAccessible::queryAccessibleInterface(section), [&](QAccessibleInterface *node) {
            read << node->text(QAccessible::Name);
            return !qobject_cast<CardListView *>(node->object());
        });
        QVERIFY2(!read.contains(types), qPrintable(read.join(QStringLiteral(" | "))));
    }
    const QStringList problems = accessibilityProblems(f.screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Every group's heading reads at 4.5:1 at least, as drawn, closed and
// open: its words in the group's colour on white, and the count beside it
// in white on that colour.
void TestPortofoliuScreen::groupHeadingsRead()
{
    Fixture f;
    saveScreenshot(f.screen.get(), QStringLiteral("portofoliu_grupuri"));
    for (const char *key : {"elev", "orientare", "ces", "diriginte", "admin"}) {
        auto *section = f.screen->findChild<QWidget *>(QStringLiteral("categorie_") + QString::fromLatin1(key));
        QVERIFY2(section, key);
        auto *toggle = section->findChild<QPushButton *>(QStringLiteral("categorieToggle_") + QString::fromLatin1(key));
        for (const bool open : {false, true}) {
            toggle->setChecked(open);
            // The words after the group's picture.
            const QImage drawn = toggle->grab().toImage();
            const QImage words = drawn.copy(28, 0, 150, drawn.height());
            const double contrast = testing::drawnContrast(words);
            QVERIFY2(contrast >= AppTheme::kMessageContrast,
                     qPrintable(QStringLiteral("%1 %2: %3:1").arg(QString::fromLatin1(key)).arg(open).arg(contrast)));
        }
        const QString types = QString::number(rowCount(f.catalog(QString::fromLatin1(key))));
        for (QLabel *label : section->findChildren<QLabel *>()) {
            if (label->text() != types)
                continue;
            const double contrast = testing::drawnContrast(label->grab().toImage());
            QVERIFY2(contrast >= AppTheme::kMessageContrast,
                     qPrintable(QStringLiteral("%1 count: %2:1").arg(QString::fromLatin1(key)).arg(contrast)));
        }
    }
}

void TestPortofoliuScreen::catalogueNotesAndBadges_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("badge");
    QTest::newRow("applicable classes") << "elev" << "Raport descriptiv de evaluare"
                                        << "Doar clasele: I, II, III, IV" << "AI";
    QTest::newRow("no notes") << "elev" << "Fișă de progres școlar" << "" << "auto";
    QTest::newRow("both notes") << "orientare" << "Recomandare de orientare școlară"
                                << "Doar clasele: VII, VIII · Numai pentru clasa ta diriginte: 7B" << "AI";
    QTest::newRow("class master's type") << "diriginte" << "Raport final al dirigintelui"
                                         << "Numai pentru clasa ta diriginte: 7B" << "auto";
}

void TestPortofoliuScreen::catalogueNotesAndBadges()
{
    QFETCH(QString, category);
    QFETCH(QString, name);
    Fixture f;
    CardListView *view = f.catalog(category);
    const int row = int(rowTexts(view).indexOf(name));
    QVERIFY(row >= 0);
    QTEST(rowData(view, row, CardListModel::SubtitleRole).toString(), "notes");
    QTEST(rowData(view, row, TemplateListModel::BadgeRole).toString(), "badge");
    QVERIFY(!rowData(view, row, TemplateListModel::BlocatRole).toBool());
}

void TestPortofoliuScreen::nonMasterSeesBlockedTypes()
{
    Fixture f([](DemoSchool &s) {
        for (DemoClass &c : s.classes)
            c.masterCnp.clear();
    });
    QVERIFY(!f.screen->esteDiriginte());
    CardListView *view = f.catalog(QStringLiteral("diriginte"));
    QCOMPARE(rowCount(view), 4);
    for (int row = 0; row < 4; ++row) {
        QVERIFY(rowData(view, row, TemplateListModel::BlocatRole).toBool());
        QCOMPARE(rowData(view, row, TemplateListModel::BadgeRole).toString(), QStringLiteral("blocat"));
        QVERIFY(rowData(view, row, CardListModel::SubtitleRole).toString().endsWith(
            QStringLiteral("Necesită calitate de DIRIGINTE")));
    }
    f.screen->findChild<QPushButton *>(QStringLiteral("categorieToggle_diriginte"))->toggle();
    const int before = f.requests(QStringLiteral("template_get"));
    view->openRow(0);
    QTRY_COMPARE(snackText(f.screen.get()),
                 QStringLiteral("Acest document poate fi generat doar de DIRIGINTE. Tu nu ești marcat ca diriginte "
                                "în catalog."));
    QCOMPARE(SnackBar::current(f.screen.get())->color(), SnackBar::orange);
    // Its words read on the orange.
    const double contrast = drawnContrast(SnackBar::current(f.screen.get()));
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    saveScreenshot(f.screen.get(), QStringLiteral("portofoliu_doar_diriginte"));
    QCOMPARE(f.requests(QStringLiteral("template_get")), before);
    QVERIFY(f.navigator.pages.empty());
}

void TestPortofoliuScreen::failedLoadShowsTheErrorAndRetries()
{
    ScreenFixture f;
    f.backend().replyOnce(kScript, QStringLiteral("docs_list"),
                          FakeReply::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Baza indisponibilă")}},
                                          500));
    auto screen = f.open<PortofoliuScreen>(QSize(1280, 800));
    auto *state = screen->findChild<LoadStateView *>(QStringLiteral("portofoliuState"));
    QCOMPARE(state->state(), LoadStateView::State::Error);
    // The failure's display form: "Exception: " + the server's message.
    QCOMPARE(state->errorText(), QStringLiteral("Exception: Baza indisponibilă"));
    Q_EMIT state->retryRequested();
    QTRY_COMPARE(state->state(), LoadStateView::State::Content);
    QCOMPARE(screen->documente().size(), 5);
}

void TestPortofoliuScreen::filtersAndSorting_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<std::optional<QString>>("tip");
    QTest::addColumn<std::optional<QString>>("clasa");
    QTest::addColumn<bool>("lastYear");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("titles");
    const std::optional<QString> none;
    const QString a = QStringLiteral("PII — Matematică, remediere");
    const QString b = QStringLiteral("Fișă de progres — modulul I");
    const QString c = QStringLiteral("Plan managerial — prevenirea absenteismului");
    const QString d = QStringLiteral("Diplomă Olimpiada de Matematică");
    const QString e = QStringLiteral("PII — Limba română, consolidare");
    QTest::newRow("newest first") << "" << none << none << false << "data_desc" << QStringList{b, a, c, e, d};
    QTest::newRow("oldest first") << "" << none << none << false << "data_asc" << QStringList{d, e, c, a, b};
    QTest::newRow("class, documents without one first")
        << "" << none << none << false << "clasa_asc" << QStringList{d, e, a, b, c};
    QTest::newRow("a type") << "" << std::optional<QString>("pii") << none << false << "data_desc"
                            << QStringList{a, e};
    QTest::newRow("a class") << "" << none << std::optional<QString>("5A") << false << "data_desc"
                             << QStringList{e};
    QTest::newRow("a year") << "" << none << none << true << "data_desc" << QStringList{e, d};
    QTest::newRow("search ignores case") << "MATEMATICĂ" << none << none << false << "data_desc"
                                         << QStringList{a, d};
    QTest::newRow("search keeps diacritics") << "fisa" << none << none << false << "data_desc" << QStringList{};
}

void TestPortofoliuScreen::filtersAndSorting()
{
    QFETCH(QString, search);
    QFETCH(std::optional<QString>, tip);
    QFETCH(std::optional<QString>, clasa);
    QFETCH(bool, lastYear);
    QFETCH(QString, sort);
    QFETCH(QStringList, titles);
    Fixture f;
    f.screen->setSortare(sort);
    f.screen->setFiltruTip(tip);
    f.screen->setFiltruClasa(clasa);
    if (lastYear)
        f.screen->setFiltruAn(QString::number(f.school->anull() - 1) + QLatin1Char('-')
                              + QString::number(f.school->anull()));
    typeText(f.screen->findChild<QLineEdit *>(QStringLiteral("cautareEdit")), search);
    QCOMPARE(f.titles(), titles);
    QCOMPARE(f.count(), QStringLiteral("Documentele mele (%1/5)").arg(titles.size()));
    auto *empty = f.screen->findChild<QLabel *>(QStringLiteral("documenteEmpty"));
    QCOMPARE(empty->isVisible(), titles.isEmpty());
    if (titles.isEmpty())
        QCOMPARE(empty->text(), QStringLiteral("Nicio potrivire pentru filtrele curente"));
    // "Toate tipurile" clears the type filter.
    auto *tipCombo = f.screen->findChild<QComboBox *>(QStringLiteral("filtruTip"));
    QCOMPARE(tipCombo->itemText(0), QStringLiteral("Toate tipurile"));
    tipCombo->setCurrentIndex(0);
    Q_EMIT tipCombo->activated(0);
    QVERIFY(f.screen->filtrate().size() >= titles.size());
}

// The search field leads with the magnifier every search field of the
// program shows, a picture only: the text starts after it.
void TestPortofoliuScreen::searchFieldShowsAMagnifier()
{
    Fixture f;
    auto *field = f.screen->findChild<QLineEdit *>(QStringLiteral("cautareEdit"));
    QVERIFY(field && field->isVisible());
    QVERIFY(fieldLeadsWithSearchIcon(field));
}

void TestPortofoliuScreen::upload_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("mime");
    QTest::newRow("a PDF") << "diploma.pdf" << qint64(1000) << "Etapa județeană" << "application/pdf";
    QTest::newRow("upper-case extension") << "scan.PDF" << qint64(2097152) << "" << "application/pdf";
    QTest::newRow("a PNG") << "poza.Png" << qint64(10) << "  " << "image/png";
    QTest::newRow("a JPEG") << "poza.jpeg" << qint64(10) << "" << "image/jpeg";
}

void TestPortofoliuScreen::upload()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, description);
    QFETCH(QString, mime);
    Fixture f;
    f.env.platform().dialogAnswers.enqueue(f.file(name, size));
    f.screen->findChild<QPushButton *>(QStringLiteral("uploadButton"))->click();
    auto *dialog = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("incarcaDocumentDialog"));
    QVERIFY(dialog);
    QVERIFY(!dialog->confirmButton()->isEnabled());
    typeText(dialog->findChild<QLineEdit *>(QStringLiteral("titluUpload")), QStringLiteral("  Diplomă  "));
    QVERIFY(dialog->confirmButton()->isEnabled());
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Selectează fișier"));
    auto *kind = dialog->findChild<QComboBox *>(QStringLiteral("tipUpload"));
    QCOMPARE(kind->currentData().toString(), QStringLiteral("alt_document"));
    kind->setCurrentIndex(0);
    typeText(dialog->findChild<QLineEdit *>(QStringLiteral("descriereUpload")), description);
    const int before = f.requests(QStringLiteral("docs_list"));
    const ShownSnacks shown;
    dialog->confirmButton()->click();
    f.reloaded(before);
    QCOMPARE(shown.texts(), QStringList{QStringLiteral("✓ Document încărcat")});
    const RecordedRequest r = f.backend().last(kScript, QStringLiteral("doc_upload"));
    const QJsonObject body = r.json();
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("diploma_concurs"));
    QCOMPARE(body.value(QStringLiteral("titlu")).toString(), QStringLiteral("Diplomă"));
    QCOMPARE(body.value(QStringLiteral("mime")).toString(), mime);
    QCOMPARE(body.contains(QStringLiteral("descriere")), !description.trimmed().isEmpty());
    QCOMPARE(QByteArray::fromBase64(body.value(QStringLiteral("fisier_base64")).toString().toLatin1()).size(), size);
    QCOMPARE(f.screen->documente().size(), 6);
}

void TestPortofoliuScreen::refusedUploadKeepsTheDialog()
{
    Fixture f;
    f.screen->incarcaDocument();
    auto *dialog = shownDialog<FormDialog>(f.screen.get(), QStringLiteral("incarcaDocumentDialog"));
    QVERIFY(dialog);
    auto *title = dialog->findChild<QLineEdit *>(QStringLiteral("titluUpload"));
    typeText(title, QStringLiteral("Atestat"));

    // Too large: refused before anything is read or sent.
    f.env.platform().dialogAnswers.enqueue(f.file(QStringLiteral("mare.pdf"), 2097153));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Fișier prea mare (2.0 MB). Maxim 2 MB."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(f.requests(QStringLiteral("doc_upload")), 0);

    // The server refuses: its message after "Eroare upload: ", the title kept.
    f.backend().replyOnce(kScript, QStringLiteral("doc_upload"), FakeReply::failure(QStringLiteral("Format neacceptat")));
    f.env.platform().dialogAnswers.enqueue(f.file(QStringLiteral("bun.pdf"), 100));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Eroare upload: Exception: Format neacceptat"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Atestat"));
    QCOMPARE(f.screen->documente().size(), 5);

    // Refused without a message: the client's own text, in display form.
    f.backend().replyOnce(kScript, QStringLiteral("doc_upload"),
                          FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}));
    f.env.platform().dialogAnswers.enqueue(f.file(QStringLiteral("bun.pdf"), 100));
    dialog->confirmButton()->click();
    QTRY_COMPARE(snackText(dialog), QStringLiteral("Eroare upload: Exception: Eroare server"));
    QCOMPARE(f.requests(QStringLiteral("doc_upload")), 2);

    // No file chosen: the upload ends without a word.
    dialog->confirmButton()->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(f.requests(QStringLiteral("doc_upload")), 2);
}

// A refused delete reads "Eroare: " + the failure's display form: a refusal
// "Exception: " + its message (the page's "Eroare: " kept before a message
// that begins with "Eroare"), a failed request the transport's own words.
void TestPortofoliuScreen::deleteFailureTexts_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    QTest::newRow("500 with an empty object") << FakeReply::json(QJsonObject(), 500)
                                              << QStringLiteral("Eroare: Exception: Eroare server (500)");
    QTest::newRow("refused without a message") << FakeReply::json(QJsonObject{{QStringLiteral("success"), false}})
                                               << QStringLiteral("Eroare: Exception: Eroare server");
    QTest::newRow("403 with a message")
        << FakeReply::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Nu aveți drept")}}, 403)
        << QStringLiteral("Eroare: Exception: Nu aveți drept");
    QTest::newRow("connection dropped") << FakeReply::dropped()
                                        << QStringLiteral("Eroare: Nu s-a putut comunica cu serverul.");
}

void TestPortofoliuScreen::deleteFailureTexts()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    Fixture f;
    f.backend().replyOnce(kScript, QStringLiteral("doc_delete"), reply);
    f.screen->confirmaStergere(f.screen->filtrate().at(0));
    shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("stergeDocumentDialog"))->confirmButton()->click();
    QTRY_COMPARE(snackText(f.screen.get()), shown);
    QCOMPARE(SnackBar::current(f.screen.get())->color(), SnackBar::red);
    QCOMPARE(f.screen->documente().size(), 5);
}

void TestPortofoliuScreen::deleteDocument()
{
    Fixture f;
    const int row = int(f.titles().indexOf(QStringLiteral("Diplomă Olimpiada de Matematică")));
    clickAction(f.list, row, DocumentListModel::kSterge);
    auto *dialog = shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("stergeDocumentDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Confirmare ștergere"));
    QCOMPARE(dialog->questionLabel()->text(),
             QStringLiteral("Ștergeți documentul „Diplomă Olimpiada de Matematică\"?"));
    // Cancelled: nothing sent.
    dialog->reject();
    QCOMPARE(f.requests(QStringLiteral("doc_delete")), 0);

    // Refused: the list stays.
    f.backend().replyOnce(kScript, QStringLiteral("doc_delete"), FakeReply::failure(QStringLiteral("Document blocat")));
    f.screen->confirmaStergere(f.screen->filtrate().at(row));
    shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("stergeDocumentDialog"))->confirmButton()->click();
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("Eroare: Exception: Document blocat"));
    QCOMPARE(f.screen->documente().size(), 5);

    const int before = f.requests(QStringLiteral("docs_list"));
    const int id = f.screen->filtrate().at(row).idDoc;
    f.screen->confirmaStergere(f.screen->filtrate().at(row));
    shownDialog<ConfirmDialog>(f.screen.get(), QStringLiteral("stergeDocumentDialog"))->confirmButton()->click();
    f.reloaded(before);
    QTRY_COMPARE(snackText(f.screen.get()), QStringLiteral("✓ Document șters"));
    // At the bottom of the window: the page's buttons scrolling above it
    // do not push it up the page.
    SnackBar *bar = SnackBar::current(f.screen.get());
    QVERIFY2(bar->geometry().bottom() > f.screen->height() - 120,
             qPrintable(QString::number(bar->geometry().bottom())));
    saveScreenshot(f.screen.get(), QStringLiteral("portofoliu_document_sters"));
    QCOMPARE(f.screen->documente().size(), 4);
    QVERIFY(!f.titles().contains(QStringLiteral("Diplomă Olimpiada de Matematică")));
    QCOMPARE(f.backend().last(kScript, QStringLiteral("doc_delete")).json().value(QStringLiteral("id_doc")).toInt(), id);
}

void TestPortofoliuScreen::openPdf_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://docs.zentrix.ro/portofoliu/12.pdf" << true;
    QTest::newRow("plain http elsewhere") << "http://docs.zentrix.ro/portofoliu/12.pdf" << false;
    QTest::newRow("the configured server") << "SERVER/cataloage/api_cadre/portofoliu_pdf.php?id=1" << true;
    QTest::newRow("a file") << "file:///etc/passwd" << false;
    QTest::newRow("a script") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPortofoliuScreen::openPdf()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    Fixture f;
    PortofoliuDocument doc;
    doc.calePdf = QString(address).replace(QStringLiteral("SERVER/"),
                                           f.backend().baseUrl().toString(QUrl::StripTrailingSlash) + QLatin1Char('/'));
    f.screen->deschidePdf(doc);
    QStringList calls = f.env.platform().calls.filter(QStringLiteral("openUrl"));
    QCOMPARE(calls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(calls.first(), QStringLiteral("openUrl ") + doc.calePdf);
    // The card's button does the same for a demo document.
    clickAction(f.list, 0, DocumentListModel::kPdf);
    QTRY_COMPARE(f.env.platform().calls.filter(QStringLiteral("openUrl")).size(), opened ? 2 : 1);
}

void TestPortofoliuScreen::wizardChoice()
{
    Fixture f;
    CardListView *elev = f.catalog(QStringLiteral("elev"));
    // The template cannot be read: the fixed-step wizard opens all the same.
    f.backend().replyOnce(kScript, QStringLiteral("template_get"), FakeReply::failure(QStringLiteral("Indisponibil")));
    elev->openRow(0);
    QTRY_VERIFY(f.navigator.top<PortofoliuDocumentWizard>());
    auto *wizard = f.navigator.top<PortofoliuDocumentWizard>();
    QCOMPARE(wizard->args().tip, QStringLiteral("pii"));
    QCOMPARE(wizard->args().denumire, QStringLiteral("Plan de Intervenție Individualizat (PII)"));
    QVERIFY(wizard->args().folosesteAi);
    QVERIFY(!wizard->args().clasaDiriginte);
    QCOMPARE(f.backend().last(kScript, QStringLiteral("template_get")).json().value(QStringLiteral("tip_document")),
             QJsonValue(QStringLiteral("pii")));
    // A generation left through its result reloads the portfolio.
    const int before = f.requests(QStringLiteral("docs_list"));
    Q_EMIT wizard->generat();
    f.reloaded(before);

    // A class-master type carries the master's class.
    f.screen->findChild<QPushButton *>(QStringLiteral("categorieToggle_diriginte"))->toggle();
    f.catalog(QStringLiteral("diriginte"))->openRow(1);
    QTRY_COMPARE(f.navigator.pages.size(), size_t(2));
    auto *second = f.navigator.top<PortofoliuDocumentWizard>();
    QCOMPARE(second->args().tip, QStringLiteral("raport_final_diriginte"));
    QCOMPARE(second->args().clasaDiriginte, std::optional<QString>(QStringLiteral("7B")));
}

void TestPortofoliuScreen::backArrowAfterAGenerationReloads_data()
{
    QTest::addColumn<bool>("schema");
    QTest::addColumn<bool>("generated");
    QTest::newRow("fixed steps, left before generating") << false << false;
    QTest::newRow("fixed steps, left after generating") << false << true;
    QTest::newRow("schema, left before generating") << true << false;
    QTest::newRow("schema, left after generating") << true << true;
}

// Either wizard left by its back arrow: after a generation the portfolio
// reads its documents again, and only then.
void TestPortofoliuScreen::backArrowAfterAGenerationReloads()
{
    QFETCH(bool, schema);
    QFETCH(bool, generated);
    Fixture f;
    QWidget *wizard = nullptr;
    if (schema) {
        // A schema with no steps of its own: the standard page, then the result.
        f.backend().replyOnce(kScript, QStringLiteral("template_get"),
                              FakeReply::envelope(QJsonObject{{QStringLiteral("are_intake_schema"), true},
                                                              {QStringLiteral("intake_schema_json"), QJsonObject()}}));
        f.screen->findChild<QPushButton *>(QStringLiteral("categorieToggle_ces"))->toggle();
        f.catalog(QStringLiteral("ces"))->openRow(1);
        QTRY_VERIFY(f.navigator.top<PortofoliuDocumentWizardDynamic>());
        auto *dynamic = f.navigator.top<PortofoliuDocumentWizardDynamic>();
        QTRY_VERIFY(!dynamic->seIncarcaClase());
        wizard = dynamic;
        if (generated) {
            QPushButton *generate = visibleChild<QPushButton>(dynamic, QStringLiteral("genereazaButton"));
            QVERIFY(generate);
            generate->click();
            QTRY_VERIFY(dynamic->rezultat().has_value());
        }
    } else {
        f.screen->findChild<QPushButton *>(QStringLiteral("categorieToggle_diriginte"))->toggle();
        f.catalog(QStringLiteral("diriginte"))->openRow(1);
        QTRY_VERIFY(f.navigator.top<PortofoliuDocumentWizard>());
        auto *fixed = f.navigator.top<PortofoliuDocumentWizard>();
        QTRY_VERIFY(!fixed->seIncarcaClase());
        wizard = fixed;
        if (generated) {
            auto *clasa = fixed->findChild<QComboBox *>(QStringLiteral("clasaCombo"));
            QVERIFY(clasa && clasa->count() > 0);
            clasa->setCurrentIndex(0);
            Q_EMIT clasa->activated(0);
            while (fixed->pasCurent() < fixed->titluriPasi().size() - 1)
                visibleChild<QPushButton>(fixed, QStringLiteral("urmatorButton"))->click();
            visibleChild<QPushButton>(fixed, QStringLiteral("genereazaButton"))->click();
            QTRY_VERIFY(fixed->rezultat().has_value());
        }
    }
    QVERIFY(f.settle());
    const int before = f.requests(QStringLiteral("docs_list"));
    QTest::mouseClick(wizard->findChild<PageBar *>()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(f.navigator.pages.empty());
    if (generated) {
        f.reloaded(before);
        QCOMPARE(f.requests(QStringLiteral("docs_list")), before + 1);
    } else {
        QVERIFY(f.settle());
        QCOMPARE(f.requests(QStringLiteral("docs_list")), before);
    }
}

void TestPortofoliuScreen::feedbackSendsThroughThePortfolio()
{
    Fixture f;
    f.screen->findChild<QPushButton *>(QStringLiteral("trimiteMesajButton"))->click();
    auto *dialog = shownDialog<TrimiteMesajDialog>(f.screen.get(), QStringLiteral("trimiteMesajDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->prinApiCadre());
    dialog->reject();
}

void TestPortofoliuScreen::schemaChoosesTheWizard_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("reply"); // "" lets the demo answer
    QTest::addColumn<bool>("dynamic");
    QTest::newRow("a usable schema") << 1 << QByteArray() << true;
    QTest::newRow("a schema with a key used twice") << 2 << QByteArray() << false;
    QTest::newRow("a schema with information boxes without a key")
        << 1
        << QByteArray(R"({"are_intake_schema":true,"intake_schema_json":{"pasi_aditionali":[{"campuri":[)"
                      R"({"key":"","tip":"info"},{"tip":"info","text":"Citiți"},{"tip":"text","label":"Nume"}]}]}})")
        << true;
    QTest::newRow("no schema") << 0 << QByteArray() << false;
    QTest::newRow("the flag without a schema")
        << 1 << QByteArray(R"({"are_intake_schema":true,"intake_schema_json":null})") << false;
    QTest::newRow("a schema sent as text")
        << 1 << QByteArray(R"({"are_intake_schema":true,"intake_schema_json":"{}"})") << false;
}

void TestPortofoliuScreen::schemaChoosesTheWizard()
{
    QFETCH(int, row);
    QFETCH(QByteArray, reply);
    QFETCH(bool, dynamic);
    Fixture f;
    if (!reply.isEmpty())
        f.backend().replyOnce(kScript, QStringLiteral("template_get"),
                              FakeReply::envelope(QJsonDocument::fromJson(reply).object()));
    f.screen->findChild<QPushButton *>(QStringLiteral("categorieToggle_ces"))->toggle();
    f.catalog(QStringLiteral("ces"))->openRow(row);
    QTRY_COMPARE(f.navigator.pages.size(), size_t(1));
    auto *schemaWizard = f.navigator.top<PortofoliuDocumentWizardDynamic>();
    QCOMPARE(schemaWizard != nullptr, dynamic);
    QCOMPARE(f.navigator.top<PortofoliuDocumentWizard>() != nullptr, !dynamic);
    // Either wizard's result reloads the portfolio.
    const int before = f.requests(QStringLiteral("docs_list"));
    if (schemaWizard)
        Q_EMIT schemaWizard->generat();
    else
        Q_EMIT f.navigator.top<PortofoliuDocumentWizard>()->generat();
    f.reloaded(before);
}

QTEST_MAIN(TestPortofoliuScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_portofoliu_screen.moc"
