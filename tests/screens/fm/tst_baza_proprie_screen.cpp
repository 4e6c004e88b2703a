// The own pupil base: the list, search and paging requests, add, edit and
// delete, and the import of a SIIIR report with its report.

#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "fm_screen_helpers.h"
#include "recording_platform.h"
#include "form_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "scenario/demo_fm.h"
#include "scenario/demo_school.h"
#include "stall_probe.h"
#include "xlsx_fixture.h"

#include "core/cnp_validator.h"
#include "screens/fm/baza_proprie_cards.h"
#include "screens/fm/baza_proprie_screen.h"
#include "screens/fm/edit_elev_dialog.h"
#include "screens/fm/import_report_dialog.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/dialogs/help_dialog.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/cards/table_rows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QKeySequence>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextFrame>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;
using zentrix::testing::fmtest::schoolAccount;
using zentrix::testing::fmtest::waitSnack;

namespace {

using X = XlsxFixture;
const QString kLista = QStringLiteral("fm_baza_lista");

QString validCnp(int serial)
{
    const QString first12 = QStringLiteral("612030504%1").arg(serial, 3, 10, QLatin1Char('0'));
    return first12 + QString::number(CnpValidator::cifraControl(first12));
}

// Adds pupils to the demo base until it holds total.
void fillBase(ScreenFixture &f, int total)
{
    for (int i = int(f.school->fm.baza.size()); i < total; ++i)
        f.school->fm.baza << QJsonObject{{QStringLiteral("id_baza"), 5000 + i},
                                         {QStringLiteral("cnp"), QJsonValue(validCnp(i % 1000).toLongLong())},
                                         {QStringLiteral("nume"), QStringLiteral("Zamfir")},
                                         {QStringLiteral("prenume1"), QStringLiteral("Elev%1").arg(i)}};
}

// A report of rows pupils (valid CNPs, names), written to path.
bool writeLargeReport(const QString &path, int rows)
{
    QString xml = X::textRow(1, siiirHeader());
    xml.reserve(rows * 120);
    for (int r = 2; r <= rows + 1; ++r)
        xml += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%2</v></c><c r=\"B%1\" t=\"inlineStr\"><is><t>Nume</t></is></c>"
                              "<c r=\"D%1\" t=\"inlineStr\"><is><t>Prenume</t></is></c></row>")
                   .arg(r)
                   .arg(validCnp(r % 1000));
    return XlsxFixture().sheet(QStringLiteral("Raport 400"), xml).save(path);
}

QProgressDialog *shownProgress(QWidget *screen)
{
    for (QProgressDialog *dialog : screen->findChildren<QProgressDialog *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

class TestBazaProprieScreen : public QObject {
    Q_OBJECT
private slots:
    void searchSendsTheTrimmedText();
    void tableOnWideWindowsCardsOnNarrow();
    void pagingBar_data();
    void pagingBar();
    void deletionThatEmptiesTheLastPageStepsBack();
    void refusedDeletionKeepsTheRow_data();
    void refusedDeletionKeepsTheRow();
    void addChecksTheCnpAndSends();
    void refusedSaveKeepsTheDialog_data();
    void refusedSaveKeepsTheDialog();
    void editSendsTheDateAsShown_data();
    void editSendsTheDateAsShown();
    void birthDateChosenByKeyboard();
    void importsAReportWithItsCounts();
    void importFailures_data();
    void importFailures();
    void importCanBeCancelledWhileRead();
    void importOfAMillionRowsIsRefusedWhileTheWindowAnswers();
    void helpPagesOpen_data();
    void helpPagesOpen();
};

void TestBazaProprieScreen::searchSendsTheTrimmedText()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    CardListView *list = screen->list();
    QCOMPARE(rowCount(list), 30);
    RecordedRequest first = f.backend().last(paths::kMain, kLista);
    QCOMPARE(first.text(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(first.text(QStringLiteral("per_page")), QStringLiteral("100"));
    QVERIFY(first.text(QStringLiteral("q")).isEmpty());

    auto *search = screen->findChild<QLineEdit *>(QStringLiteral("bazaSearch"));
    search->setText(QStringLiteral("  Albu  "));
    QVERIFY(f.settle());
    QTRY_COMPARE(rowCount(list), 5);
    const int afterSearch = f.backend().count(paths::kMain, kLista);
    QCOMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("q")), QStringLiteral("Albu"));
    search->setText(QStringLiteral("Albu"));
    search->setText(QStringLiteral("Albu "));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, kLista), afterSearch);

    search->setText(QStringLiteral("nimeni"));
    QVERIFY(f.settle());
    QTRY_COMPARE(screen->findChild<LoadStateView *>()->state(), LoadStateView::State::Empty);
    QVERIFY(screen->findChild<LoadStateView *>()->findChildren<QLabel *>().size() > 0);
    bool emptyText = false;
    for (QLabel *label : screen->findChild<LoadStateView *>()->findChildren<QLabel *>())
        emptyText = emptyText || label->text() == QStringLiteral("Niciun elev găsit pentru „nimeni\"");
    QVERIFY(emptyText);

    search->clear();
    QVERIFY(f.settle());
    QTRY_COMPARE(rowCount(list), 30);
    QVERIFY(f.backend().last(paths::kMain, kLista).text(QStringLiteral("q")).isEmpty());
    QCOMPARE(screen->page(), 1);

    screen->findChild<QToolButton *>(QStringLiteral("helpButton"))->click();
    auto *help = shownDialog<HelpDialog>(screen.get(), QStringLiteral("helpDialog"));
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Ghid: Baza proprie elevi"));
    QVERIFY(help->document());
    help->close();
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// From 720 px on the pupils are a table of nine columns (sideways scrolling
// when narrower than the table), below it cards; the CNP cell copies the
// CNP.
void TestBazaProprieScreen::tableOnWideWindowsCardsOnNarrow()
{
    ScreenFixture f(schoolAccount());
    f.school->fm.baza[0].insert(QStringLiteral("data_nasterii"), QStringLiteral("2010-05-14"));
    f.school->fm.baza[0].insert(QStringLiteral("initiala_tatalui"), QString());
    f.school->fm.baza[0].insert(QStringLiteral("prenume2"), QStringLiteral("Maria"));
    f.school->fm.baza[0].insert(QStringLiteral("volumul"), QStringLiteral("3"));
    f.school->fm.baza[0].insert(QStringLiteral("numarul"), QStringLiteral("145"));
    f.school->fm.baza[0].insert(QStringLiteral("pagina"), QStringLiteral("12"));
    auto screen = f.open<BazaProprieScreen>(QSize(1280, 800));
    CardListView *list = screen->list();
    QVERIFY(screen->showsTable());
    auto *delegate = qobject_cast<TableRowDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(delegate->titles(),
             (QStringList{"Acțiuni", "CNP", "Nume", "Tată", "Prenume", "Data nașt.", "Loc nașt.", "Naț.", "Vol/Nr/Pag"}));
    QVERIFY(screen->table()->heading()->isVisible());
    // The whole table fits at 1280 px: no sideways bar.
    QVERIFY(!screen->table()->sideways()->isVisible());
    const QJsonObject first = f.school->fm.baza.first();
    const QString cnp = QString::number(qint64(first.value(QStringLiteral("cnp")).toDouble()));
    const QStringList cells = rowData(list, 0, BazaProprieListModel::CellsRole).toStringList();
    QCOMPARE(cells.size(), 9);
    QCOMPARE(cells.at(1), cnp);
    QCOMPARE(cells.at(2), first.value(QStringLiteral("nume")).toString());
    QCOMPARE(cells.at(3), QStringLiteral("-"));
    QCOMPARE(cells.at(4), first.value(QStringLiteral("prenume1")).toString() + QStringLiteral(" Maria"));
    QCOMPARE(cells.at(5), QStringLiteral("14.05.2010"));
    QCOMPARE(cells.at(8), QStringLiteral("3/145/12"));
    QCOMPARE(BazaProprieListModel::dataAfisare(std::nullopt), QStringLiteral("-"));
    QCOMPARE(BazaProprieListModel::dataAfisare(QStringLiteral("14.05.2010")), QStringLiteral("14.05.2010"));
    saveScreenshot(screen.get(), QStringLiteral("baza_proprie_tabel"));

    // The buttons lie in the first column, the CNP's in the second.
    const QRect edit = list->actionRect(0, BazaProprieListModel::kEdit);
    const QRect remove = list->actionRect(0, BazaProprieListModel::kDelete);
    const QRect copy = list->actionRect(0, BazaProprieListModel::kCopyCnp);
    QVERIFY(edit.right() < remove.left());
    QVERIFY(remove.right() < copy.left());
    QVERIFY(accessibleActions(list, 0).contains(QStringLiteral("Copiază CNP")));
    clickAction(list, 0, BazaProprieListModel::kCopyCnp);
    QCOMPARE(QGuiApplication::clipboard()->text(), cnp);
    QVERIFY(waitSnack(screen.get(), QStringLiteral("CNP copiat: ") + cnp));
    QGuiApplication::clipboard()->clear();
    focusRow(list, 1);
    QTest::keySequence(list, QKeySequence::Copy);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), rowData(list, 1, BazaProprieListModel::CellsRole).toStringList().at(1));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // At 720 px the table scrolls sideways.
    screen->resize(720, 800);
    QTRY_VERIFY(screen->table()->sideways()->isVisible());
    QVERIFY(screen->showsTable());
    const int left = list->actionRect(0, BazaProprieListModel::kEdit).left();
    screen->table()->sideways()->setValue(100);
    QCOMPARE(list->actionRect(0, BazaProprieListModel::kEdit).left(), left - 100);
    screen->table()->sideways()->setValue(0);
    saveScreenshot(screen.get(), QStringLiteral("baza_proprie_tabel_720"));

    // Narrower: cards, without the heading, the bar or the CNP button.
    screen->resize(700, 800);
    QTRY_VERIFY(!screen->showsTable());
    QVERIFY(!qobject_cast<TableRowDelegate *>(list->itemDelegate()));
    QVERIFY(!screen->table()->heading()->isVisible());
    QVERIFY(!screen->table()->sideways()->isVisible());
    QCOMPARE(accessibleActions(list, 0), (QStringList{QStringLiteral("Editează"), QStringLiteral("Șterge")}));
    clickAction(list, 0, BazaProprieListModel::kEdit);
    auto *dialog = shownDialog<EditElevDialog>(screen.get(), QStringLiteral("editElevDialog"));
    QVERIFY(dialog);
    dialog->reject();
}

void TestBazaProprieScreen::pagingBar_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("shown");
    QTest::newRow("250 matches") << 250 << true;
    QTest::newRow("exactly 100") << 100 << false;
}

void TestBazaProprieScreen::pagingBar()
{
    QFETCH(int, total);
    QFETCH(bool, shown);
    ScreenFixture f(schoolAccount());
    fillBase(f, total);
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    auto *label = screen->findChild<QLabel *>(QStringLiteral("pagingLabel"));
    QCOMPARE(label->isVisibleTo(screen.get()), shown);
    QCOMPARE(rowCount(screen->list()), 100);
    if (!shown)
        return;
    auto *previous = screen->findChild<QToolButton *>(QStringLiteral("previousPage"));
    auto *next = screen->findChild<QToolButton *>(QStringLiteral("nextPage"));
    QCOMPARE(label->text(), QStringLiteral("Total: 250 elevi  ·  pagina 1 din 3"));
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    next->click();
    QTRY_COMPARE(label->text(), QStringLiteral("Total: 250 elevi  ·  pagina 2 din 3"));
    next->click();
    QTRY_COMPARE(label->text(), QStringLiteral("Total: 250 elevi  ·  pagina 3 din 3"));
    QCOMPARE(rowCount(screen->list()), 50);
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    QCOMPARE(f.backend().last(paths::kMain, kLista).text(QStringLiteral("page")), QStringLiteral("3"));
}

void TestBazaProprieScreen::deletionThatEmptiesTheLastPageStepsBack()
{
    ScreenFixture f(schoolAccount());
    fillBase(f, 101);
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    screen->findChild<QToolButton *>(QStringLiteral("nextPage"))->click();
    QTRY_COMPARE(rowCount(screen->list()), 1);
    const QString name = rowTexts(screen->list()).first();
    clickAction(screen->list(), 0, BazaProprieListModel::kDelete);
    auto *confirm = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    QVERIFY(confirm->questionLabel()->text().startsWith(QStringLiteral("Ștergi elevul „") + name + QStringLiteral("\" (CNP ")));
    QVERIFY(confirm->questionLabel()->text().endsWith(
        QStringLiteral("din baza proprie?\n\nAcțiunea NU șterge documentele FM/AS deja generate pentru acest elev.")));
    confirm->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), QStringLiteral("Elev șters: ") + name));
    QTRY_COMPARE(screen->page(), 1);
    QTRY_COMPARE(rowCount(screen->list()), 100);
    QVERIFY(!screen->findChild<QLabel *>(QStringLiteral("pagingLabel"))->isVisibleTo(screen.get()));
    QCOMPARE(f.backend().last(paths::kMain, QStringLiteral("fm_baza_sterge")).number(QStringLiteral("id_baza")), 5100);
}

void TestBazaProprieScreen::refusedDeletionKeepsTheRow_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("snack");
    QTest::newRow("no success flag") << FakeReply::json(QJsonObject{{QStringLiteral("data"), QJsonObject{}}})
                                     << QStringLiteral("Ștergere eșuată");
    QTest::newRow("refused with a message") << FakeReply::failure(QStringLiteral("Elevul are documente."))
                                            << QStringLiteral("Eroare ștergere: Elevul are documente.");
    QTest::newRow("refused without a reason")
        << FakeReply::json(QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("data"), QJsonValue::Null}})
        << QStringLiteral("Ștergere eșuată");
}

void TestBazaProprieScreen::refusedDeletionKeepsTheRow()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, snack);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    f.backend().replyOnce(paths::kMain, QStringLiteral("fm_baza_sterge"), reply);
    const int lists = f.backend().count(paths::kMain, kLista);
    clickAction(screen->list(), 2, BazaProprieListModel::kDelete);
    auto *confirm = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("confirmDialog"));
    QVERIFY(confirm);
    confirm->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), snack));
    QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
    QVERIFY(f.settle());
    QCOMPARE(rowCount(screen->list()), 30);
    QCOMPARE(f.backend().count(paths::kMain, kLista), lists);
    QVERIFY(!screen->isBusy());
}

void TestBazaProprieScreen::addChecksTheCnpAndSends()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    screen->findChild<QPushButton *>(QStringLiteral("addButton"))->click();
    auto *dialog = shownDialog<EditElevDialog>(screen.get(), QStringLiteral("editElevDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Adaugă elev manual"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Adaugă"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("natField"))->text(), QStringLiteral("Română"));
    const QStringList accessibility = accessibilityProblems(dialog);
    QVERIFY2(accessibility.isEmpty(), qPrintable(accessibility.join(QLatin1Char('\n'))));

    auto *cnp = dialog->findChild<QLineEdit *>(QStringLiteral("cnpField"));
    auto *cnpError = dialog->findChild<QLabel *>(QStringLiteral("cnpError"));
    QTest::keyClicks(cnp, QStringLiteral("61203"));
    QCOMPARE(cnpError->text(), QStringLiteral("CNP nu are exact 13 cifre"));
    QVERIFY(cnpError->isVisibleTo(dialog));
    dialog->confirmButton()->click();
    QCOMPARE(snackText(dialog), QStringLiteral("CNP nu are exact 13 cifre"));
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_baza_creeaza")), 0);

    cnp->setText(validCnp(777));
    QVERIFY(cnpError->text().isEmpty());
    dialog->confirmButton()->click();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("numeError"))->text(), QStringLiteral("Câmp obligatoriu"));
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_baza_creeaza")), 0);

    dialog->findChild<QLineEdit *>(QStringLiteral("numeField"))->setText(QStringLiteral("  Zamfir "));
    dialog->findChild<QLineEdit *>(QStringLiteral("prenume1Field"))->setText(QStringLiteral("Ioana"));
    dialog->pickDate(QDate(2012, 3, 5));
    dialog->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), QStringLiteral("Elev adăugat în baza proprie")));
    const QJsonObject body = f.backend().last(paths::kMain, QStringLiteral("fm_baza_creeaza")).json();
    QVERIFY(body.value(QStringLiteral("cnp")).isDouble());
    QCOMPARE(qint64(body.value(QStringLiteral("cnp")).toDouble()), validCnp(777).toLongLong());
    QCOMPARE(body.value(QStringLiteral("nume")).toString(), QStringLiteral("Zamfir"));
    QCOMPARE(body.value(QStringLiteral("data_nasterii")).toString(), QStringLiteral("05-03-2012"));
    QCOMPARE(body.value(QStringLiteral("nationalitate")).toString(), QStringLiteral("Română"));
    QCOMPARE(body.value(QStringLiteral("prenume3")).toString(), QString(""));
    QVERIFY(!body.contains(QStringLiteral("id_baza")));
    QTRY_COMPARE(rowCount(screen->list()), 31);
}

void TestBazaProprieScreen::refusedSaveKeepsTheDialog_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("status with a message") << 409 << QByteArray(R"({"success":false,"message":"Elev existent"})")
                                           << QStringLiteral("Eroare salvare: HTTP 409: Elev existent");
    QTest::newRow("status without a message") << 500 << QByteArray(R"({"success":false})")
                                              << QStringLiteral("Eroare salvare: Serverul a răspuns cu eroarea 500 (eroare internă a serverului).");
    QTest::newRow("status with a text body") << 502 << QByteArray("Bad gateway")
                                             << QStringLiteral("Eroare salvare: Serverul a răspuns cu eroarea 502 (răspuns greșit de la serverul următor).");
    QTest::newRow("refused in the reply") << 200 << QByteArray(R"({"success":false,"message":"Date invalide"})")
                                          << QStringLiteral("Eroare salvare: Date invalide");
}

// A refused save shows why in red over the dialog, which stays open with
// what was typed; a refusal by status names the status.
void TestBazaProprieScreen::refusedSaveKeepsTheDialog()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    ScreenFixture f(schoolAccount());
    FakeReply reply = FakeReply::text(body, status);
    reply.contentType = QByteArrayLiteral("application/json");
    f.backend().reply(paths::kMain, QStringLiteral("fm_baza_editeaza"), reply);
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    clickAction(screen->list(), 0, BazaProprieListModel::kEdit);
    auto *dialog = shownDialog<EditElevDialog>(screen.get(), QStringLiteral("editElevDialog"));
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("locField"))->setText(QStringLiteral("Onești"));
    dialog->confirmButton()->click();
    QVERIFY(waitSnack(dialog, shown));
    QCOMPARE(SnackBar::current(dialog)->color(), SnackBar::red);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->confirmButton()->isEnabled());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("locField"))->text(), QStringLiteral("Onești"));
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_baza_editeaza")), 1);
}

void TestBazaProprieScreen::editSendsTheDateAsShown_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("year first") << QJsonValue(QStringLiteral("2010-05-14")) << QStringLiteral("14-05-2010");
    QTest::newRow("another form") << QJsonValue(QStringLiteral("14.05.2010")) << QStringLiteral("14.05.2010");
    QTest::newRow("none") << QJsonValue(QJsonValue::Null) << QString();
}

void TestBazaProprieScreen::editSendsTheDateAsShown()
{
    QFETCH(QJsonValue, stored);
    QFETCH(QString, shown);
    ScreenFixture f(schoolAccount());
    f.school->fm.baza[0].insert(QStringLiteral("data_nasterii"), stored);
    f.school->fm.baza[0].insert(QStringLiteral("nationalitate"), QJsonValue::Null);
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    clickAction(screen->list(), 0, BazaProprieListModel::kEdit);
    auto *dialog = shownDialog<EditElevDialog>(screen.get(), QStringLiteral("editElevDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Editează elev"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Salvează"));
    QVERIFY(!dialog->findChild<QLineEdit *>(QStringLiteral("cnpField"))->isEnabled());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("cnpNote"))->text(), QStringLiteral("CNP-ul nu poate fi modificat"));
    // The CNP is off from the start: the keyboard opens on the first field
    // that takes it, "NUME", never on the dialog's "Anulează".
    QTRY_COMPARE(dialog->focusWidget(), dialog->findChild<QLineEdit *>(QStringLiteral("numeField")));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("dataField"))->text(), shown);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("natField"))->text(), QStringLiteral("Română"));
    dialog->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), QStringLiteral("Elev actualizat")));
    const QJsonObject body = f.backend().last(paths::kMain, QStringLiteral("fm_baza_editeaza")).json();
    QCOMPARE(body.value(QStringLiteral("data_nasterii")).toString(), shown);
    QCOMPARE(body.value(QStringLiteral("id_baza")).toInt(), 800);
    QCOMPARE(body.value(QStringLiteral("nationalitate")).toString(), QStringLiteral("Română"));
    QVERIFY(!body.contains(QStringLiteral("cnp")));
}

// The birth date is chosen in the program's date picker, by keyboard and
// through the tree: Return on a day takes it, written as dd-MM-yyyy.
void TestBazaProprieScreen::birthDateChosenByKeyboard()
{
    ScreenFixture f(schoolAccount());
    f.school->fm.baza[0].insert(QStringLiteral("data_nasterii"), QStringLiteral("2010-05-14"));
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    clickAction(screen->list(), 0, BazaProprieListModel::kEdit);
    auto *dialog = shownDialog<EditElevDialog>(screen.get(), QStringLiteral("editElevDialog"));
    QVERIFY(dialog);
    const QStringList problems =
        dayChosenByKeyboard(dialog, dialog->findChild<QToolButton *>(QStringLiteral("calendarButton")),
                            QStringLiteral("calendarDialog"), QStringLiteral("Data nașterii"), QDate(2010, 5, 14));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("dataField"))->text(), QStringLiteral("15-05-2010"));
    QVERIFY(dialog->isVisible());
    dialog->reject();
}

void TestBazaProprieScreen::importsAReportWithItsCounts()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    const QString existing = QString::number(qint64(f.school->fm.baza.first().value(QStringLiteral("cnp")).toDouble()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raport.xlsx"));
    QVERIFY(XlsxFixture()
                .sheet(QStringLiteral("Raport 400"),
                       X::reportRows({{validCnp(901), QStringLiteral("Nou"), QStringLiteral("A"), QStringLiteral("Unu")},
                                      {validCnp(902), QStringLiteral("Nou"), QString(), QStringLiteral("Doi")},
                                      {},
                                      {existing, QStringLiteral("Albu"), QString(), QStringLiteral("Ana")},
                                      {QStringLiteral("123"), QStringLiteral("Rău"), QString(), QStringLiteral("Cnp")},
                                      {validCnp(903), QString(), QString(), QStringLiteral("FărăNume")},
                                      {validCnp(904), QStringLiteral("Nou"), QString(), QStringLiteral("Trei")}}))
                .save(path));
    static_cast<RecordingPlatform &>(f.context().platform()).dialogAnswers.enqueue(path);
    QSignalSpy ended(screen.get(), &BazaProprieScreen::importEnded);
    screen->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    auto *report = shownDialog<ImportReportDialog>(screen.get(), QStringLiteral("importReportDialog"));
    QVERIFY2(report, qPrintable(snackText(screen.get())));
    QVERIFY(screen->isBusy());
    QVERIFY(!screen->findChild<QPushButton *>(QStringLiteral("addButton"))->isEnabled());
    QCOMPARE(report->countLines(),
             (QStringList{QStringLiteral("3 elevi importați cu succes"),
                          QStringLiteral("1 duplicate sărite (CNP existent în școală)"),
                          QStringLiteral("2 erori de validare")}));
    QCOMPARE(report->detailLines(),
             (QStringList{QStringLiteral("Rând 6: CNP „123\" — CNP nu are exact 13 cifre"),
                          QStringLiteral("Rând 7 (CNP %1): NUME sau PRENUME1 lipsă").arg(validCnp(903))}));
    const QJsonArray sent = f.backend().last(paths::kMain, QStringLiteral("fm_baza_import")).json().value(QStringLiteral("elevi")).toArray();
    QCOMPARE(sent.size(), 4);
    QCOMPARE(sent.at(0).toObject().value(QStringLiteral("initiala_tatalui")).toString(), QStringLiteral("A"));
    QTRY_COMPARE(rowCount(screen->list()), 33);
    report->confirmButton()->click();
    QTRY_COMPARE(ended.size(), 1);
    QVERIFY(!screen->isBusy());
}

void TestBazaProprieScreen::importFailures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<int>("localErrors");
    const QString prefix = QStringLiteral("Eroare import: ");
    QTest::newRow("not a workbook") << QByteArray("CNP,NUME\n") << prefix + QStringLiteral("Fișierul nu este un registru Excel .xlsx valid.") << -1;
    QTest::newRow("no worksheet") << XlsxFixture().chartSheet(QStringLiteral("Grafic")).bytes()
                                  << prefix + QStringLiteral("Exception: Fișierul Excel e gol sau corupt.") << -1;
    QTest::newRow("header only") << XlsxFixture().sheet(QStringLiteral("A"), X::textRow(1, siiirHeader())).bytes()
                                 << prefix + QStringLiteral("Exception: Fișierul nu conține rânduri de date (doar antet).") << -1;
    QTest::newRow("only blank rows")
        << XlsxFixture().sheet(QStringLiteral("A"), X::textRow(1, siiirHeader()) + X::textRow(2, {QStringLiteral("  ")})).bytes()
        << prefix + QStringLiteral("Exception: Nu există rânduri valide în fișier.") << -1;
    QTest::newRow("a DOCTYPE")
        << XlsxFixture()
               .sheet(QStringLiteral("A"), QString())
               .part(QStringLiteral("xl/worksheets/sheet1.xml"), "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"e\">]><worksheet/>")
               .bytes()
        << prefix + QStringLiteral("Registrul Excel conține o declarație DOCTYPE, care nu este acceptată.") << -1;
    QTest::newRow("only invalid rows send nothing")
        << XlsxFixture().sheet(QStringLiteral("A"), X::reportRows({{QStringLiteral("1"), QStringLiteral("A"), QString(), QStringLiteral("B")}})).bytes()
        << QString() << 1;
}

void TestBazaProprieScreen::importFailures()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, snack);
    QFETCH(int, localErrors);
    ScreenFixture f(schoolAccount());
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raport.xlsx"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    const int lists = f.backend().count(paths::kMain, kLista);
    QSignalSpy ended(screen.get(), &BazaProprieScreen::importEnded);
    screen->importFile(path);
    if (localErrors < 0) {
        QVERIFY(waitSnack(screen.get(), snack));
        QCOMPARE(SnackBar::current(screen.get())->color(), SnackBar::red);
        QCOMPARE(ended.size(), 1);
    } else {
        auto *report = shownDialog<ImportReportDialog>(screen.get(), QStringLiteral("importReportDialog"));
        QVERIFY(report);
        QCOMPARE(report->countLines().first(), QStringLiteral("0 elevi importați cu succes"));
        QCOMPARE(report->countLines().last(), QStringLiteral("%1 erori de validare").arg(localErrors));
        QVERIFY(f.settle());
        QVERIFY(f.backend().count(paths::kMain, kLista) > lists);
        report->confirmButton()->click();
        QTRY_COMPARE(ended.size(), 1);
    }
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_baza_import")), 0);
    QVERIFY(!screen->isBusy());
}

void TestBazaProprieScreen::importCanBeCancelledWhileRead()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raport.xlsx"));
    QVERIFY(writeLargeReport(path, 40000));
    QSignalSpy ended(screen.get(), &BazaProprieScreen::importEnded);
    screen->importFile(path);
    QVERIFY(screen->isBusy());
    QTRY_VERIFY(shownProgress(screen.get()));
    QProgressDialog *progress = shownProgress(screen.get());
    QCOMPARE(progress->labelText(), QStringLiteral("Se citește raportul Excel…"));
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Anulează"));
    cancel->click();
    QTRY_COMPARE(ended.size(), 1);
    QVERIFY(!screen->isBusy());
    QVERIFY(!shownProgress(screen.get()));
    QVERIFY(!SnackBar::current(screen.get()));
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_baza_import")), 0);
}

void TestBazaProprieScreen::importOfAMillionRowsIsRefusedWhileTheWindowAnswers()
{
    ScreenFixture f(schoolAccount());
    auto screen = f.open<BazaProprieScreen>(QSize(1000, 700));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raport.xlsx"));
    {
        QByteArray xml = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        xml.reserve(1000000 * 40);
        for (int r = 1; r <= 1000000; ++r) {
            const QByteArray n = QByteArray::number(r);
            xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c></row>";
        }
        xml += "</sheetData></worksheet>";
        QVERIFY(XlsxFixture()
                    .sheet(QStringLiteral("Raport 400"), QString())
                    .part(QStringLiteral("xl/worksheets/sheet1.xml"), xml)
                    .save(path));
    }
    // The longest the event loop went without turning while the file was
    // read, in the processor time of the window's thread (a loaded machine
    // alone can hold it seconds by the clock).
    double longest = 0;
    // The refusal is read off the bar as the import ends: the bar goes
    // after a few seconds by the clock, which a loaded machine can spend
    // before the wait below looks again.
    QStringList shownAtEnd;
    connect(screen.get(), &BazaProprieScreen::importEnded, screen.get(),
            [&] { shownAtEnd << snackText(screen.get()); });
    {
        const StallProbe stall;
        screen->importFile(path);
        QTRY_VERIFY(shownProgress(screen.get()));
        QTRY_VERIFY_WITH_TIMEOUT(shownAtEnd.size() == 1, 120000);
        longest = stall.longestBusyMs();
    }
    QCOMPARE(shownAtEnd.constFirst(), QStringLiteral("Eroare import: Registrul Excel depășește limitele acceptate "
                                                     "(mai mult de %1 rânduri).")
                                          .arg(BazaProprieScreen::kImportMaxRows));
    // Generous for a sanitizer build on a busy machine; reading the file at
    // once held the window for many seconds.
    QVERIFY2(longest < 3000, qPrintable(QStringLiteral("%1 ms").arg(longest, 0, 'f', 1)));
    QVERIFY(!screen->isBusy());
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_baza_import")), 0);
}

void TestBazaProprieScreen::helpPagesOpen_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QString>("heading");
    QTest::newRow("own base") << BazaProprieScreen::kHelpAsset << QStringLiteral("Baza proprie de elevi");
    QTest::newRow("templates") << QStringLiteral("assets/help/templates_discipline.md") << QStringLiteral("Templates de discipline");
}

void TestBazaProprieScreen::helpPagesOpen()
{
    QFETCH(QString, asset);
    QFETCH(QString, heading);
    // Shown over a window, as the screens' help buttons show it.
    QWidget window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPointer<HelpDialog> dialog = HelpDialog::showHelp(&window, asset, QStringLiteral("Ghid"));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->document());
    QVERIFY(dialog->document()->toPlainText().startsWith(heading));
    // Every page explains itself with tables.
    QVERIFY(dialog->document()->rootFrame()->childFrames().size() >= 2);
    // It opens at its first line: the page is longer than the dialog, the
    // view stands at its top, the heading shows there and the caret waits
    // before it.
    auto *body = dialog->findChild<QTextBrowser *>(QStringLiteral("helpBody"));
    QVERIFY(body && body->hasFocus());
    QCoreApplication::processEvents();
    QVERIFY(body->verticalScrollBar()->maximum() > 0);
    QCOMPARE(body->verticalScrollBar()->value(), 0);
    QCOMPARE(body->textCursor().position(), 0);
    QVERIFY(!body->textCursor().hasSelection());
    const QRect caret = body->cursorRect();
    QVERIFY2(caret.top() >= 0 && caret.bottom() < body->viewport()->height() / 4,
             qPrintable(QStringLiteral("caret at %1").arg(caret.top())));
    QCOMPARE(body->cursorForPosition(QPoint(caret.center().x(), caret.center().y())).block().text(), heading);
    saveScreenshot(dialog, QStringLiteral("help_") + QFileInfo(asset).baseName());
    dialog->close();
}

QTEST_MAIN(TestBazaProprieScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_baza_proprie_screen.moc"
