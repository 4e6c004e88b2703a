#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "pdf_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "small_disk.h"

#include "screens/teste/link_pdf.h"
#include "screens/teste/rezultate_lansare_screen.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/rezultate_lansare.h"
#include "screens/teste/rezultate_cards.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/page_work.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/forms/snack_bar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::teste;
using namespace zentrix::testing;

namespace {

const QSize kSize(900, 700);

teste::Trimitere launch(ScreenFixture &f, bool satisfactie)
{
    for (const teste::Trimitere &t : await(f.context().service<teste::ChestionareApiService>()->getTrimiteri()))
        if (t.esteSatisfactie() == satisfactie)
            return t;
    qWarning("no such launch in the demo school");
    return {};
}

template <typename T = QWidget>
T *topDialog(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            if (auto *t = qobject_cast<T *>(w))
                return t;
    return nullptr;
}

QString label(QWidget *parent, const QString &name)
{
    auto *l = parent ? parent->findChild<QLabel *>(name) : nullptr;
    return l ? l->text() : QString();
}

int requests(ScreenFixture &f, const QString &action)
{
    int n = 0;
    for (const RecordedRequest &r : f.backend().requests())
        n += r.action() == action;
    return n;
}

// row as Ionescu Ana's of 7B, scored 8.
QJsonObject ofAna(QJsonObject row)
{
    row.insert(QStringLiteral("elev_nume_prenume"), QStringLiteral("Ionescu Ana"));
    row.insert(QStringLiteral("clasa"), QStringLiteral("7B"));
    row.insert(QStringLiteral("punctaj_total"), 8);
    return row;
}

} // namespace

class TestRezultateLansareScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void knowledgeTestRowsAndGradeSummary();
    void rowsWithoutAPdfKeepTheirColumns();
    void pupilRowOpensItsPdfByItsKeys_data();
    void pupilRowOpensItsPdfByItsKeys();
    void statusReadOut_data();
    void statusReadOut();
    void launchWithoutResultsPrintsNothing();
    void summaryOnADiskThatRunsOutOfRoom_data();
    void summaryOnADiskThatRunsOutOfRoom();
    void satisfactionWorkbookOnAFullDisk_data();
    void satisfactionWorkbookOnAFullDisk();
    void satisfactionWorkbookAndReport();
    void reportFailureShowsTheServerText();
    void surveyFailureTexts_data();
    void surveyFailureTexts();
    void pdfLinkRule_data();
    void pdfLinkRule();
    void pdfLinkDialogStartsOnItsControl_data();
    void pdfLinkDialogStartsOnItsControl();
};

void TestRezultateLansareScreen::knowledgeTestRowsAndGradeSummary()
{
    ScreenFixture f;
    const teste::Trimitere t = launch(f, false);
    QVERIFY(t.id > 0);
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    QVERIFY(!page->rezultate().isEmpty());
    auto *list = page->findChild<CardListView *>(QStringLiteral("rezultateList"));
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), page->rezultate().size());
    QCOMPARE(label(page.get(), QStringLiteral("resultCount")), QString::number(page->rezultate().size()) + QStringLiteral(" elevi"));
    QVERIFY(label(page.get(), QStringLiteral("sentCount")).contains(QStringLiteral(" lucrări trimise din ")));
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("excelButton")));
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("raportButton")));
    const QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(page.get(), QStringLiteral("rezultate_lansare"));

    auto *summary = page->findChild<QToolButton *>(QStringLiteral("summaryButton"));
    QVERIFY(summary);
    QCOMPARE(summary->toolTip(), QStringLiteral("Centralizator note PDF"));
    QSignalSpy written(page.get(), &RezultateLansareScreen::summaryWritten);
    summary->click();
    QTRY_VERIFY(f.navigator.top<PdfPreviewPage>());
    QCOMPARE(written.size(), 1);
    const QString path = written.at(0).at(0).toString();
    QVERIFY(path.startsWith(f.env.platform().tempDir() + QLatin1Char('/')));
    QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("centralizator_%1_").arg(t.id)));
    PdfPreviewPage *preview = f.navigator.top<PdfPreviewPage>();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList pages = pdfPageLines(file.readAll());
    QVERIFY(!pages.isEmpty());
    QVERIFY(pages.at(0).contains(QStringLiteral("CENTRALIZATOR NOTE")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Chestionar: ") + teste::titluLansare(t)));
    QCOMPARE(preview->fileName(), QFileInfo(path).fileName());
    // "Deschide extern" opens the file written, and writes no other copy.
    auto *open = preview->findChild<QToolButton *>(QStringLiteral("openExternalButton"));
    QVERIFY(open);
    QCOMPARE(open->toolTip(), QStringLiteral("Deschide extern"));
    QVERIFY(!preview->findChild<QToolButton *>(QStringLiteral("saveAndOpenButton")));
    open->click();
    QCOMPARE(f.env.platform().calls, QStringList{QStringLiteral("openFile ") + path});
    QVERIFY(!QDir(f.env.platform().documentsDir()).exists(QStringLiteral("Rapoarte")));
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    file.close();
    // The private copy goes with its preview.
    f.navigator.pop();
    QTRY_VERIFY(!QFileInfo::exists(path));
}

void TestRezultateLansareScreen::summaryOnADiskThatRunsOutOfRoom_data()
{
    addRoomRows(8 * 1024);
}

// The summary's copy on a disk with a little room left (the write stops
// after the part that fits) or none at all (not even the copy's lock
// fits): the user reads that the disk is full, and no preview opens on a
// copy cut short.
void TestRezultateLansareScreen::summaryOnADiskThatRunsOutOfRoom()
{
    QFETCH(qint64, room);
    if (!inOwnMountNamespace())
        return;
    ScreenFixture f;
    SmallDisk disk(f.env.platform().tempDir());
    if (!disk.mounted())
        QSKIP("no small disk here");
    QVERIFY(disk.fillLeaving(room));
    const teste::Trimitere t = launch(f, false);
    QVERIFY(t.id > 0);
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    QVERIFY(!page->rezultate().isEmpty());
    QSignalSpy written(page.get(), &RezultateLansareScreen::summaryWritten);
    auto *summary = page->findChild<QToolButton *>(QStringLiteral("summaryButton"));
    QVERIFY(summary);
    summary->click();
    QTRY_VERIFY(!snackText(page.get()).isEmpty());
    const QRegularExpression said(QStringLiteral("^Eroare la generare PDF: Discul este plin: fișierul centralizator_%1_"
                                                 "\\d{8}_\\d{6}\\.pdf nu a putut fi scris\\.$")
                                      .arg(t.id));
    QVERIFY2(said.match(snackText(page.get())).hasMatch(), qPrintable(snackText(page.get())));
    QCOMPARE(written.size(), 0);
    QVERIFY(!f.navigator.top<PdfPreviewPage>());
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

void TestRezultateLansareScreen::satisfactionWorkbookOnAFullDisk_data()
{
    addRoomRows(4 * 1024);
}

// The survey's workbook on a reports folder whose disk has no room left,
// or runs out of it midway: the page's "Eroare: " and then that the disk
// is full, naming the workbook; nothing is left in the folder.
void TestRezultateLansareScreen::satisfactionWorkbookOnAFullDisk()
{
    QFETCH(qint64, room);
    if (!inOwnMountNamespace())
        return;
    ScreenFixture f;
    const QString reports = QDir(f.env.platform().documentsDir()).filePath(QStringLiteral("Rapoarte"));
    SmallDisk disk(reports);
    if (!disk.mounted())
        QSKIP("no small disk here");
    QVERIFY(disk.fillLeaving(room));
    const teste::Trimitere t = launch(f, true);
    QVERIFY(t.id > 0);
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    QSignalSpy saved(page.get(), &RezultateLansareScreen::fileSaved);
    page->findChild<QToolButton *>(QStringLiteral("excelButton"))->click();
    QTRY_VERIFY(!page->busy());
    SnackBar *snack = SnackBar::current(page.get());
    QVERIFY(snack);
    const QRegularExpression said(QStringLiteral("^Eroare: Discul este plin: fișierul satisfactie_\\S*_\\d{8}_\\d{6}"
                                                 "\\.xlsx nu a putut fi scris\\.$"));
    QVERIFY2(said.match(snack->text()).hasMatch(), qPrintable(snack->text()));
    QCOMPARE(snack->color(), SnackBar::red);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(QDir(reports).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

void TestRezultateLansareScreen::statusReadOut_data()
{
    QTest::addColumn<QJsonValue>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("color");
    QTest::newRow("sent") << QJsonValue(QStringLiteral("trimisa")) << "Trimisă" << "#4caf50";
    QTest::newRow("under way") << QJsonValue(QStringLiteral("in_desfasurare")) << "În desfășurare" << "#ff9800";
    QTest::newRow("new") << QJsonValue(QStringLiteral("noua")) << "Neîncepută" << "#2196f3";
    QTest::newRow("cancelled") << QJsonValue(QStringLiteral("anulata")) << "Anulată" << "#f44336";
    QTest::newRow("a number") << QJsonValue(1) << "Neparticipat" << "#9e9e9e";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "Neparticipat" << "#9e9e9e";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "Neparticipat" << "#9e9e9e";
}

// A row's status pill, and the row read out, name the paper's state as the
// server sent it; anything else reads "Neparticipat".
void TestRezultateLansareScreen::statusReadOut()
{
    QFETCH(QJsonValue, status);
    QFETCH(QString, label);
    QFETCH(QString, color);
    ScreenFixture f;
    const teste::Trimitere t = launch(f, false);
    QList<QJsonObject> &rows = f.school->teste.lucrari[t.id];
    QVERIFY(!rows.isEmpty());
    QJsonObject row = ofAna(rows.first());
    if (status.isUndefined())
        row.remove(QStringLiteral("status"));
    else
        row.insert(QStringLiteral("status"), status);
    rows = {row};
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    auto *list = page->findChild<CardListView *>(QStringLiteral("rezultateList"));
    QTRY_COMPARE(list->model()->rowCount(), 1);
    const QModelIndex index = list->model()->index(0, 0);
    QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Ionescu Ana, 7B, 8, ") + label);
    QCOMPARE(index.data(RezultateListModel::StatusColorRole).value<QColor>().name(), color);
}

// Two rows alike but for the paper's PDF are drawn alike up to the PDF
// column: the class, score and status stay under their headings.
void TestRezultateLansareScreen::rowsWithoutAPdfKeepTheirColumns()
{
    ScreenFixture f;
    const teste::Trimitere t = launch(f, false);
    QList<QJsonObject> &rows = f.school->teste.lucrari[t.id];
    QVERIFY(!rows.isEmpty());
    QJsonObject alike = ofAna(rows.first());
    alike.insert(QStringLiteral("status"), QStringLiteral("trimisa"));
    alike.remove(QStringLiteral("pdf_download"));
    QJsonObject withPdf = alike;
    withPdf.insert(QStringLiteral("pdf_download"), QStringLiteral("/uploads/lucrari/ana.pdf"));
    rows = {withPdf, alike, alike};
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    auto *list = page->findChild<CardListView *>(QStringLiteral("rezultateList"));
    QTRY_COMPARE(list->model()->rowCount(), 3);
    saveScreenshot(page.get(), QStringLiteral("rezultate_fara_pdf"));
    QVERIFY(!list->model()->data(list->model()->index(0, 0), RezultateListModel::PdfRole).toString().isEmpty());
    QVERIFY(list->model()->data(list->model()->index(2, 0), RezultateListModel::PdfRole).toString().isEmpty());

    // Rows 0 and 2 share the zebra's white; neither has the focus frame.
    list->setCurrentIndex(QModelIndex());
    list->clearFocus();
    const QImage shot = list->viewport()->grab().toImage();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QCOMPARE(first.height(), third.height());
    // Everything left of the PDF column (40 pixels and the list's inset).
    const int columnsEnd = first.right() - 12 - 40;
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = first.left(); x < columnsEnd; ++x)
            differing += shot.pixel(x, first.top() + y) != shot.pixel(x, third.top() + y);
    QCOMPARE(differing, 0);
    // The row without a PDF shows a grey dash where the button is.
    int dash = 0;
    for (int y = 0; y < third.height(); ++y)
        for (int x = columnsEnd; x <= third.right(); ++x)
            dash += qGray(shot.pixel(x, third.top() + y)) < 200;
    QVERIFY(dash > 0);
}

void TestRezultateLansareScreen::pupilRowOpensItsPdfByItsKeys_data()
{
    QTest::addColumn<bool>("satisfactie");
    QTest::addColumn<int>("key");
    QTest::newRow("test, Return") << false << int(Qt::Key_Return);
    QTest::newRow("test, Space") << false << int(Qt::Key_Space);
    QTest::newRow("survey, Return") << true << int(Qt::Key_Return);
    QTest::newRow("survey, Space") << true << int(Qt::Key_Space);
}

// A pupil's row announces "Deschide PDF-ul elevului" and reads it with
// Return; Return and Space with the keyboard on the row open the paper,
// as its button does. A row without a paper asks nothing.
void TestRezultateLansareScreen::pupilRowOpensItsPdfByItsKeys()
{
    QFETCH(bool, satisfactie);
    QFETCH(int, key);
    ScreenFixture f;
    const teste::Trimitere t = launch(f, satisfactie);
    QVERIFY(t.id > 0);
    // The last pupil has not sent a paper.
    QList<QJsonObject> &rows = f.school->teste.lucrari[t.id];
    QVERIFY(rows.size() >= 2);
    rows.last().remove(QStringLiteral("pdf_download"));
    rows.last().insert(QStringLiteral("status"), QStringLiteral("noua"));
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    auto *list = page->findChild<CardListView *>(QStringLiteral("rezultateList"));
    QTRY_VERIFY(list->model()->rowCount() > 0);
    int withPdf = -1;
    int withoutPdf = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const bool has = !list->model()->index(row, 0).data(RezultateListModel::PdfRole).toString().isEmpty();
        if (has && withPdf < 0)
            withPdf = row;
        if (!has && withoutPdf < 0)
            withoutPdf = row;
    }
    QVERIFY(withPdf >= 0 && withoutPdf >= 0);
    const QString words = QStringLiteral("Deschide PDF-ul elevului");
    QVERIFY(accessibleActions(list, withPdf).contains(words));
    QVERIFY2(actionKeys(list, withPdf, words).contains(QStringLiteral("Return")),
             qPrintable(actionKeys(list, withPdf, words).join(QLatin1Char(','))));

    const QString pdf = list->model()->index(withPdf, 0).data(RezultateListModel::PdfRole).toString();
    focusRow(list, withPdf);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(f.settle());
    QTRY_COMPARE(f.env.platform().calls, QStringList{QStringLiteral("openUrl ") + pdf});
    // The keyboard stays on the row it was on.
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().row(), withPdf);

    focusRow(list, withoutPdf);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(f.settle());
    QCOMPARE(f.env.platform().calls.size(), 1);
    QVERIFY(!topDialog(QStringLiteral("linkPdfDialog")));
}

void TestRezultateLansareScreen::launchWithoutResultsPrintsNothing()
{
    ScreenFixture f;
    const teste::Trimitere t = launch(f, false);
    f.backend().reply(QStringLiteral("/cataloage/api_cadre/ai_chestionar_v3.php"), QStringLiteral("get_rezultate_trimitere"),
                      FakeReply::envelope(QJsonObject{{QStringLiteral("rezultate"), QJsonArray{}}}));
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    QCOMPARE(page->rezultate().size(), 0);
    page->findChild<QToolButton *>(QStringLiteral("summaryButton"))->click();
    QTRY_VERIFY(SnackBar::current(page.get()));
    QCOMPARE(f.navigator.pages.size(), size_t(0));
    QVERIFY(QDir(f.env.platform().tempDir()).entryList({QStringLiteral("centralizator_*")}, QDir::Files).isEmpty());
}

void TestRezultateLansareScreen::satisfactionWorkbookAndReport()
{
    ScreenFixture f;
    const teste::Trimitere t = launch(f, true);
    QVERIFY(t.id > 0);
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("summaryButton")));
    auto *excel = page->findChild<QToolButton *>(QStringLiteral("excelButton"));
    auto *raport = page->findChild<QToolButton *>(QStringLiteral("raportButton"));
    QVERIFY(excel && raport);

    QSignalSpy saved(page.get(), &RezultateLansareScreen::fileSaved);
    excel->click();
    QVERIFY(!excel->isEnabled() && !raport->isEnabled());
    QTRY_VERIFY(topDialog<FormDialog>(QStringLiteral("savedFileDialog")));
    FormDialog *dialog = topDialog<FormDialog>(QStringLiteral("savedFileDialog"));
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Excel salvat"));
    QCOMPARE(saved.size(), 1);
    const QString workbook = saved.at(0).at(0).toString();
    QVERIFY(workbook.startsWith(QDir(f.env.platform().documentsDir()).filePath(QStringLiteral("Rapoarte/satisfactie_"))));
    QVERIFY(workbook.endsWith(QStringLiteral(".xlsx")));
    QVERIFY(QFile::exists(workbook));
    QCOMPARE(label(dialog, QStringLiteral("savedFileName")), QFileInfo(workbook).fileName());
    // "Deschide" opens the file through the platform.
    dialog->confirmButton()->click();
    QTRY_VERIFY(f.env.platform().calls.contains(QStringLiteral("openFile ") + workbook));
    QVERIFY(excel->isEnabled());

    raport->click();
    QTRY_VERIFY(f.navigator.top<PdfPreviewPage>());
    QCOMPARE(requests(f, QStringLiteral("genereaza_raport")), 1);
    QCOMPARE(saved.size(), 2);
    const QString report = saved.at(1).at(0).toString();
    QVERIFY(QFileInfo(report).fileName().startsWith(QStringLiteral("raport_psihopedagogic_")));
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList pages = pdfPageLines(file.readAll());
    QVERIFY(pages.size() >= 3);
    QVERIFY(pages.at(0).contains(QStringLiteral("PSIHOPEDAGOGIC")));
    QVERIFY(!raport->isEnabled());
    // The preview opens that file with the system's viewer; no second copy.
    PdfPreviewPage *preview = f.navigator.top<PdfPreviewPage>();
    QCOMPARE(preview->filePath(), report);
    const int files = QDir(QFileInfo(report).absolutePath()).entryList(QDir::Files).size();
    preview->findChild<QToolButton *>(QStringLiteral("openExternalButton"))->click();
    QVERIFY(f.env.platform().calls.contains(QStringLiteral("openFile ") + report));
    QCOMPARE(QDir(QFileInfo(report).absolutePath()).entryList(QDir::Files).size(), files);

    // Closing the preview shows the saved-file dialog; "Șterge" asks, then deletes.
    f.navigator.pop();
    QTRY_VERIFY(topDialog<FormDialog>(QStringLiteral("savedFileDialog")));
    dialog = topDialog<FormDialog>(QStringLiteral("savedFileDialog"));
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Raport PDF salvat"));
    dialog->findChild<QPushButton *>(QStringLiteral("deleteFileButton"))->click();
    QTRY_VERIFY(topDialog<ConfirmDeleteDialog>(QStringLiteral("confirmDialog")));
    auto *confirm = topDialog<ConfirmDeleteDialog>(QStringLiteral("confirmDialog"));
    QVERIFY(confirm->questionLabel()->text().startsWith(QStringLiteral("Sigur ștergi „raport_psihopedagogic_")));
    confirm->confirmButton()->click();
    QTRY_VERIFY(!QFile::exists(report));
    QVERIFY(raport->isEnabled());
}

void TestRezultateLansareScreen::reportFailureShowsTheServerText()
{
    ScreenFixture f;
    const teste::Trimitere t = launch(f, true);
    f.backend().reply(QStringLiteral("/cataloage/api_cadre/ai_chestionar_satisfactie.php"), QStringLiteral("genereaza_raport"),
                      FakeReply::failure(QStringLiteral("Prea puține răspunsuri")));
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    page->genereazaRaportPsihopedagogic();
    QTRY_VERIFY(!page->busy());
    QVERIFY(!topDialog<QWidget>(QStringLiteral("raportBusy")));
    SnackBar *snack = SnackBar::current(page.get());
    QVERIFY(snack);
    QVERIFY(snack->findChild<QLabel *>());
    QCOMPARE(snack->findChild<QLabel *>()->text(), QStringLiteral("Eroare: Prea puține răspunsuri"));
    QVERIFY(f.navigator.pages.empty());
}

// The survey's workbook and report failures read "Eroare: " + the failure's
// text without its "Exception: ": the page's "Eroare: " is said even before
// a message that begins with "Eroare".
void TestRezultateLansareScreen::surveyFailureTexts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("shown");
    const FakeReply bare = FakeReply::json(QJsonObject{{QStringLiteral("success"), false}});
    QTest::newRow("workbook refused without a message") << "get_date_centralizator" << bare
                                                        << "Eroare: Eroare server";
    QTest::newRow("workbook refused, a message") << "get_date_centralizator"
                                                 << FakeReply::failure(QStringLiteral("Eroare la citirea datelor"))
                                                 << "Eroare: Eroare la citirea datelor";
    QTest::newRow("report refused without a message") << "genereaza_raport" << bare << "Eroare: Eroare server";
    QTest::newRow("report, 500 with an empty object") << "genereaza_raport" << FakeReply::json(QJsonObject(), 500)
                                                      << "Eroare: Eroare server (500)";
}

void TestRezultateLansareScreen::surveyFailureTexts()
{
    QFETCH(QString, action);
    QFETCH(FakeReply, reply);
    QFETCH(QString, shown);
    ScreenFixture f;
    const teste::Trimitere t = launch(f, true);
    f.backend().reply(QStringLiteral("/cataloage/api_cadre/ai_chestionar_satisfactie.php"), action, reply);
    auto page = f.open<RezultateLansareScreen>(kSize, t);
    page->findChild<QToolButton *>(action == QLatin1String("genereaza_raport") ? QStringLiteral("raportButton")
                                                                             : QStringLiteral("excelButton"))
        ->click();
    QTRY_VERIFY(!page->busy());
    SnackBar *snack = SnackBar::current(page.get());
    QVERIFY(snack);
    QCOMPARE(snack->text(), shown);
    QCOMPARE(snack->color(), SnackBar::red);
}

void TestRezultateLansareScreen::pdfLinkRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("systemOpens");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.org/lucrare.pdf" << true << true;
    QTest::newRow("http") << "http://127.0.0.1:8080/a.pdf" << true << true;
    QTest::newRow("https the system cannot open") << "https://example.org/a.pdf" << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << true << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << true << false;
    QTest::newRow("no host") << "http:///a.pdf" << true << false;
    QTest::newRow("ftp") << "ftp://example.org/a.pdf" << true << false;
    QTest::newRow("relative") << "lucrari/a.pdf" << true << false;
}

void TestRezultateLansareScreen::pdfLinkRule()
{
    QFETCH(QString, address);
    QFETCH(bool, systemOpens);
    QFETCH(bool, opened);
    ScreenFixture f;
    f.env.platform().openSucceeds = systemOpens;
    QWidget host;
    host.show();
    PageWork work(f.context(), &host);
    deschidePdf(work, &host, address);
    // The opener's answer is awaited before the dialog may show.
    QVERIFY(f.settle());
    QTRY_COMPARE(work.pending(), 0);
    const bool asked = f.env.platform().calls.contains(QStringLiteral("openUrl ") + address);
    QCOMPARE(asked, address.startsWith(QStringLiteral("http")) && address != QStringLiteral("http:///a.pdf"));
    FormDialog *dialog = topDialog<FormDialog>(QStringLiteral("linkPdfDialog"));
    QCOMPARE(dialog == nullptr, opened);
    if (dialog) {
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Link PDF"));
        auto *text = dialog->findChild<QLabel *>(QStringLiteral("linkPdfAddress"));
        QCOMPARE(text->text(), address);
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        dialog->close();
    }
}

void TestRezultateLansareScreen::pdfLinkDialogStartsOnItsControl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("systemOpens");
    QTest::newRow("not a web address") << "file:///etc/passwd" << true;
    QTest::newRow("the system cannot open it") << "https://example.org/a.pdf" << false;
}

// The address dialog opens with the keyboard on its one control, "Închide"
// (the address is read under its title): Return there closes it.
void TestRezultateLansareScreen::pdfLinkDialogStartsOnItsControl()
{
    QFETCH(QString, address);
    QFETCH(bool, systemOpens);
    ScreenFixture f;
    f.env.platform().openSucceeds = systemOpens;
    QWidget host;
    host.resize(800, 600);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    PageWork work(f.context(), &host);
    deschidePdf(work, &host, address);
    QVERIFY(f.settle());
    QTRY_COMPARE(work.pending(), 0);
    QPointer<FormDialog> dialog = topDialog<FormDialog>(QStringLiteral("linkPdfDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->cancelButton()));
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Închide"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dialog || !dialog->isVisible());
}

QTEST_MAIN(TestRezultateLansareScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_rezultate_lansare_screen.moc"
