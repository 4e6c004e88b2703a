// The document editor against the demo back end: filling the form, rows
// added and removed, the three-call save (also when a later call fails and
// the user saves again), the read-only form while saving, subject
// templates, printing and leaving.

#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "fm_screen_helpers.h"
#include "form_probe.h"
#include "pdf_probe.h"
#include "card_list_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "scenario/demo_fm.h"
#include "scenario/demo_school.h"

#include "screens/fm/fm_sectiuni_model.h"
#include "screens/fm/foaie_matricola_editor_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;
using zentrix::testing::fmtest::schoolAccount;
using zentrix::testing::fmtest::waitSnack;

namespace {

const QString kMaster = QStringLiteral("fm_actualizeaza_master");
const QString kPag1 = QStringLiteral("fm_actualizeaza_pag1");
const QString kDiscipline = QStringLiteral("fm_actualizeaza_discipline");
const QSize kSize(1400, 1000);

// A document of the level with rows in both sections, chosen so that its
// averages match the archive (no warning when it prints).
const DemoFmDocument &documentOf(ScreenFixture &f, const QString &nivel, int index = 1)
{
    return *f.school->fm.documentsOf(nivel).at(index);
}

// A document without rows in either section.
qint64 addEmptyDocument(ScreenFixture &f)
{
    DemoFmDocument d;
    d.nivel = QStringLiteral("gim");
    d.id = ++f.school->fm.nextId;
    d.master = QJsonObject{{fmMasterIdKey(d.nivel), QJsonValue(d.id)},
                           {QStringLiteral("cnp"), QJsonValue(qint64(5090909040017))},
                           {QStringLiteral("numele_prenumele"), QStringLiteral("GOL ELEV")}};
    f.school->fm.documents << d;
    return d.id;
}

QPushButton *button(QWidget *screen, const QString &name)
{
    return screen->findChild<QPushButton *>(name);
}

QLineEdit *edit(QWidget *screen, const QString &name)
{
    return screen->findChild<QLineEdit *>(name);
}

// Types text into a cell through its editor.
void typeInCell(QTableView *table, int row, int column, const QString &text)
{
    const QModelIndex index = table->model()->index(row, column);
    table->setCurrentIndex(index);
    table->edit(index);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : table->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->selectAll();
    typeText(editor, text);
}

void clickDelete(SectiuneTable *table, int row)
{
    const QModelIndex index = table->model()->index(row, table->sectiune()->deleteColumn());
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

SectiuneTable *pag1Table(QWidget *screen)
{
    return screen->findChild<SectiuneTable *>(QStringLiteral("pag1Table"));
}

SectiuneTable *disciplineTable(QWidget *screen)
{
    return screen->findChild<SectiuneTable *>(QStringLiteral("disciplineTable"));
}

int countNamed(const QList<QJsonObject> &rows, const QString &key, const QString &value)
{
    int n = 0;
    for (const QJsonObject &row : rows)
        n += row.value(key).toString() == value ? 1 : 0;
    return n;
}

// Accepts every dialog shown over page (the averages warning) until the
// platform opened count files.
bool waitOpened(ScreenFixture &f, QWidget *page, int count)
{
    return waitUntil(
        [&] {
            for (QDialog *d : page->findChildren<QDialog *>())
                if (d->isVisible())
                    d->accept();
            return f.env.platform().calls.filter(QStringLiteral("openFile ")).size() == count;
        },
        10000);
}

} // namespace

class TestFoaieMatricolaEditorScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillsTheFormFromTheDocument();
    void emptySectionsAndNewRows();
    void registryDateChosenByKeyboard();
    void saveSendsTheThreeSections();
    void laterCallFailsThenRetry_data();
    void laterCallFailsThenRetry();
    void formIsReadOnlyWhileSaving();
    void failedReadAfterSaveBlocksTheStaleForm();
    void templateReplacesTheSubjects();
    void templateWithoutTemplatesOrOnCombined();
    void printModePrintsOnce();
    void printUsesTheScreensValues();
    void viewerFailureSaysWhereTheFileIs();
    void loadFailureAndLeaving();
    void cellEditorsSayTheirRow();
};

void TestFoaieMatricolaEditorScreen::fillsTheFormFromTheDocument()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument &d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    QVERIFY(screen->isFilled());
    const RecordedRequest r = f.backend().last(paths::kMain, QStringLiteral("fm_obtine"));
    QCOMPARE(r.text(QStringLiteral("id")), QString::number(d.id));
    QCOMPARE(r.text(QStringLiteral("nivel")), QStringLiteral("gim"));
    QCOMPARE(edit(screen.get(), QStringLiteral("numele_prenumele"))->text(),
             d.master.value(QStringLiteral("numele_prenumele")).toString());
    QCOMPARE(edit(screen.get(), QStringLiteral("nr_registru"))->text(),
             QString::number(d.master.value(QStringLiteral("nr_registru")).toInt()));
    QCOMPARE(screen->dataRegistru(), QDate(2025, 9, 15));
    QCOMPARE(button(screen.get(), QStringLiteral("data_registru"))->text(), QStringLiteral("15.09.2025"));
    QCOMPARE(screen->findChild<QComboBox *>(QStringLiteral("adeve_matrico"))->currentText(),
             d.master.value(QStringLiteral("adeve_matrico")).toString());
    QCOMPARE(screen->pag1Model()->rowCount(), int(d.pag1.size()));
    QCOMPARE(screen->disciplineModel()->rowCount(), int(d.discipline.size()));
    QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("disciplineCount"))->text(),
             QStringLiteral("%1 discipline").arg(d.discipline.size()));
    QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("headerDetails"))->text(),
             QStringLiteral("CNP %1  ·  Gimnazial  ·  %2")
                 .arg(d.master.value(QStringLiteral("cnp")).toInteger())
                 .arg(d.master.value(QStringLiteral("adeve_matrico")).toString()));
    // The class columns of the level, then the differences.
    QCOMPARE(screen->disciplineModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("V"));
    QCOMPARE(screen->disciplineModel()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Diferențe"));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    saveScreenshot(screen.get(), QStringLiteral("fm_editor"));
}

void TestFoaieMatricolaEditorScreen::emptySectionsAndNewRows()
{
    ScreenFixture f(schoolAccount());
    const qint64 id = addEmptyDocument(f);
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, id, NivelFM::gim, false);
    QVERIFY(screen->findChild<QWidget *>(QStringLiteral("pag1Empty"))->isVisible());
    QVERIFY(screen->findChild<QWidget *>(QStringLiteral("disciplineEmpty"))->isVisible());
    QVERIFY(screen->dataRegistru() == std::nullopt);
    QCOMPARE(button(screen.get(), QStringLiteral("data_registru"))->text(),
             QStringLiteral("necompletat (se scrie cu pixul)"));
    saveScreenshot(screen.get(), QStringLiteral("fm_editor_gol"));
    // The date picker sets the registry date.
    button(screen.get(), QStringLiteral("data_registru"))->click();
    auto *picker = shownDialog<FormDialog>(screen.get(), QStringLiteral("dataRegistruDialog"));
    QVERIFY(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>(QStringLiteral("calendar"));
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate::currentDate().addDays(365));
    calendar->setSelectedDate(QDate(2024, 6, 3));
    picker->confirmButton()->click();
    QCOMPARE(screen->dataRegistru(), QDate(2024, 6, 3));
    QCOMPARE(button(screen.get(), QStringLiteral("data_registru"))->text(), QStringLiteral("03.06.2024"));
    button(screen.get(), QStringLiteral("addPag1"))->click();
    button(screen.get(), QStringLiteral("addDisciplina"))->click();
    button(screen.get(), QStringLiteral("addDisciplina"))->click();
    QCOMPARE(screen->pag1Model()->rows().first().ordine, std::optional<int>(1));
    QCOMPARE(screen->disciplineModel()->rows().at(1).ordine, std::optional<int>(2));
    QCOMPARE(screen->disciplineModel()->rows().first().medii.size(), 4);
    QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("pag1Empty"))->isVisible());
    QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("pag1Count"))->text(), QStringLiteral("1 rânduri"));
    // A row added since the last save leaves nothing to delete.
    clickDelete(disciplineTable(screen.get()), 1);
    QCOMPARE(screen->disciplineModel()->rowCount(), 1);
    QVERIFY(screen->stergeDiscipline().isEmpty());
    // The order cell takes digits only; a numeric average takes a decimal.
    typeInCell(pag1Table(screen.get()), 0, Pag1Model::Ord, QStringLiteral("4a"));
    QCOMPARE(screen->pag1Model()->rows().first().ordine, std::optional<int>(4));
    typeInCell(disciplineTable(screen.get()), 0, 2, QStringLiteral("9,5x"));
    QCOMPARE(screen->disciplineModel()->rows().first().media(QStringLiteral("5_media_numeric")),
             std::optional<QString>(QStringLiteral("9,5")));
    typeInCell(disciplineTable(screen.get()), 0, 1, QStringLiteral("Matematică"));
    QCOMPARE(screen->disciplineModel()->rows().first().disciplina, std::optional<QString>(QStringLiteral("Matematică")));
}

// The registry date is chosen in the program's date picker, by keyboard
// and through the tree: Return on a day takes it.
void TestFoaieMatricolaEditorScreen::registryDateChosenByKeyboard()
{
    ScreenFixture f(schoolAccount());
    const qint64 id = addEmptyDocument(f);
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, id, NivelFM::gim, false);
    const QStringList problems = dayChosenByKeyboard(screen.get(), button(screen.get(), QStringLiteral("data_registru")),
                                                     QStringLiteral("dataRegistruDialog"), QStringLiteral("Data registru"),
                                                     QDate(2024, 6, 3));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(screen->dataRegistru(), QDate(2024, 6, 4));
    QCOMPARE(button(screen.get(), QStringLiteral("data_registru"))->text(), QStringLiteral("04.06.2024"));
}

void TestFoaieMatricolaEditorScreen::saveSendsTheThreeSections()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    const qint64 removed = screen->pag1Model()->rows().first().id;
    edit(screen.get(), QStringLiteral("nr_registru"))->setText(QStringLiteral(" 345 "));
    edit(screen.get(), QStringLiteral("mama"))->setText(QStringLiteral(" Ana "));
    screen->findChild<QToolButton *>(QStringLiteral("data_registru_sterge"))->click();
    QVERIFY(screen->dataRegistru() == std::nullopt);
    clickDelete(pag1Table(screen.get()), 0);
    QCOMPARE(screen->stergePag1(), QList<qint64>{removed});
    button(screen.get(), QStringLiteral("addPag1"))->click();
    const int row = screen->pag1Model()->rowCount() - 1;
    typeInCell(pag1Table(screen.get()), row, Pag1Model::AnulScolar, QStringLiteral("2030-2031"));

    QSignalSpy ended(screen.get(), &FoaieMatricolaEditorScreen::saveEnded);
    button(screen.get(), QStringLiteral("saveDocument"))->click();
    QVERIFY(ended.wait(5000));
    QCOMPARE(ended.first().first().toBool(), true);
    QVERIFY(waitSnack(screen.get(), QStringLiteral("✓ Salvare reușită")));
    const QJsonObject master = f.backend().last(paths::kMain, kMaster).json();
    QCOMPARE(master.value(QStringLiteral("id")).toInteger(), d.id);
    QCOMPARE(master.value(QStringLiteral("nivel")).toString(), QStringLiteral("gim"));
    QCOMPARE(master.value(QStringLiteral("nr_registru")).toInt(), 345);
    QVERIFY(master.value(QStringLiteral("data_registru")).isNull());
    QCOMPARE(master.value(QStringLiteral("mama")).toString(), QStringLiteral(" Ana "));
    const QJsonObject pag1 = f.backend().last(paths::kMain, kPag1).json();
    QCOMPARE(pag1.value(QStringLiteral("sterge_ids")).toArray(), QJsonArray{QJsonValue(removed)});
    QCOMPARE(pag1.value(QStringLiteral("cnp")).toInteger(), d.master.value(QStringLiteral("cnp")).toInteger());
    QCOMPARE(pag1.value(QStringLiteral("randuri")).toArray().size(), d.pag1.size());
    QCOMPARE(f.backend().last(paths::kMain, kDiscipline).json().value(QStringLiteral("sterge_ids")).toArray().size(), 0);
    // The form shows the document as stored: the new row has its id.
    QVERIFY(screen->stergePag1().isEmpty());
    QVERIFY(screen->pag1Model()->rows().last().id > 0);
    QCOMPARE(screen->pag1Model()->rows().last().anulScolar, std::optional<QString>(QStringLiteral("2030-2031")));
    QCOMPARE(edit(screen.get(), QStringLiteral("nr_registru"))->text(), QStringLiteral("345"));
}

void TestFoaieMatricolaEditorScreen::laterCallFailsThenRetry_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("second call (section a)") << kPag1;
    QTest::newRow("third call (section b)") << kDiscipline;
}

void TestFoaieMatricolaEditorScreen::laterCallFailsThenRetry()
{
    QFETCH(QString, failing);
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    const QString pag1Key = fmPag1IdKey(d.nivel);
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    // Edits in every section: a removed and an added row in each.
    edit(screen.get(), QStringLiteral("nationalitatea"))->setText(QStringLiteral("română (ed.)"));
    clickDelete(pag1Table(screen.get()), 0);
    button(screen.get(), QStringLiteral("addPag1"))->click();
    typeInCell(pag1Table(screen.get()), screen->pag1Model()->rowCount() - 1, Pag1Model::Observatii,
               QStringLiteral("RÂND NOU A"));
    clickDelete(disciplineTable(screen.get()), 0);
    button(screen.get(), QStringLiteral("addDisciplina"))->click();
    typeInCell(disciplineTable(screen.get()), screen->disciplineModel()->rowCount() - 1, 1,
               QStringLiteral("DISCIPLINĂ NOUĂ B"));
    const QList<qint64> deletedA = screen->stergePag1();
    const QList<qint64> deletedB = screen->stergeDiscipline();

    f.backend().replyOnce(paths::kMain, failing, FakeReply::failure(QStringLiteral("Conexiune întreruptă")));
    QSignalSpy ended(screen.get(), &FoaieMatricolaEditorScreen::saveEnded);
    button(screen.get(), QStringLiteral("saveDocument"))->click();
    QVERIFY(ended.wait(5000));
    QCOMPARE(ended.first().first().toBool(), false);
    QVERIFY(waitSnack(screen.get(), QStringLiteral("Eroare salvare: Conexiune întreruptă")));
    QCOMPARE(f.backend().count(paths::kMain, kDiscipline), failing == kDiscipline ? 1 : 0);
    // The master was saved and shows the server's values.
    QCOMPARE(edit(screen.get(), QStringLiteral("nationalitatea"))->text(), QStringLiteral("română (ed.)"));
    if (failing == kDiscipline) {
        // Section a) was stored: its delete list is spent and its new row
        // carries the server's id.
        QVERIFY(screen->stergePag1().isEmpty());
        QVERIFY(screen->pag1Model()->rows().last().id > 0);
    } else {
        QCOMPARE(screen->stergePag1(), deletedA);
        QCOMPARE(screen->pag1Model()->rows().last().id, 0);
    }
    // The unsaved section keeps its edits.
    QCOMPARE(screen->stergeDiscipline(), deletedB);
    QCOMPARE(screen->disciplineModel()->rows().last().disciplina,
             std::optional<QString>(QStringLiteral("DISCIPLINĂ NOUĂ B")));
    QCOMPARE(screen->disciplineModel()->rows().last().id, 0);
    QVERIFY(button(screen.get(), QStringLiteral("saveDocument"))->isEnabled());

    // Saving again stores every row once.
    button(screen.get(), QStringLiteral("saveDocument"))->click();
    QVERIFY(ended.wait(5000));
    QCOMPARE(ended.last().first().toBool(), true);
    QVERIFY(waitSnack(screen.get(), QStringLiteral("✓ Salvare reușită")));
    const DemoFmDocument *stored = f.school->fm.document(QStringLiteral("gim"), d.id);
    QVERIFY(stored);
    QCOMPARE(stored->pag1.size(), d.pag1.size());
    QCOMPARE(stored->discipline.size(), d.discipline.size());
    QCOMPARE(countNamed(stored->pag1, QStringLiteral("observatii"), QStringLiteral("RÂND NOU A")), 1);
    QCOMPARE(countNamed(stored->discipline, QStringLiteral("disciplina"), QStringLiteral("DISCIPLINĂ NOUĂ B")), 1);
    for (const QJsonObject &row : stored->pag1)
        QVERIFY(!deletedA.contains(row.value(pag1Key).toInteger()));
    QCOMPARE(stored->master.value(QStringLiteral("nationalitatea")).toString(), QStringLiteral("română (ed.)"));
    QVERIFY(screen->stergePag1().isEmpty());
    QVERIFY(screen->stergeDiscipline().isEmpty());
}

void TestFoaieMatricolaEditorScreen::formIsReadOnlyWhileSaving()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    QLineEdit *tata = edit(screen.get(), QStringLiteral("tata"));
    tata->setText(QStringLiteral("Tată salvat"));
    // The master call answers late.
    f.backend().replyOnce(paths::kMain, kMaster,
                          FakeReply::envelope(QJsonObject{{QStringLiteral("id"), QJsonValue(d.id)}}).delayed(600));
    QSignalSpy ended(screen.get(), &FoaieMatricolaEditorScreen::saveEnded);
    const QImage idleTick = drawnIcon(button(screen.get(), QStringLiteral("saveDocument")));
    button(screen.get(), QStringLiteral("saveDocument"))->click();
    QVERIFY(screen->isSaving());
    QVERIFY(!tata->isEnabled());
    QVERIFY(!pag1Table(screen.get())->isEnabled());
    QVERIFY(!button(screen.get(), QStringLiteral("addDisciplina"))->isEnabled());
    for (const char *name : {"saveDocument", "generatePdf", "backToList"})
        QVERIFY(!button(screen.get(), QString::fromLatin1(name))->isEnabled());
    QCOMPARE(button(screen.get(), QStringLiteral("saveDocument"))->text(), QStringLiteral("Se salvează…"));
    // The save button turns a small progress circle in place of its tick,
    // and is read busy.
    const QStringList busy = busyButtonProblems(button(screen.get(), QStringLiteral("saveDocument")),
                                                QStringLiteral("Se salvează…"), idleTick);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    typeText(tata, QStringLiteral(" ignorat"));
    QCOMPARE(tata->text(), QStringLiteral("Tată salvat"));
    screen->adaugaRandPag1();
    QCOMPARE(screen->pag1Model()->rowCount(), int(d.pag1.size()));
    QVERIFY(ended.wait(5000));
    QVERIFY(tata->isEnabled());
    QVERIFY(button(screen.get(), QStringLiteral("saveDocument"))->isEnabled());
    const QStringList idleAgain = idleButtonProblems(button(screen.get(), QStringLiteral("saveDocument")), idleTick);
    QVERIFY2(idleAgain.isEmpty(), qPrintable(idleAgain.join(QStringLiteral("; "))));
    QCOMPARE(f.backend().count(paths::kMain, kMaster), 1);
    QCOMPARE(f.backend().count(paths::kMain, kDiscipline), 1);
}

void TestFoaieMatricolaEditorScreen::failedReadAfterSaveBlocksTheStaleForm()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    button(screen.get(), QStringLiteral("addPag1"))->click();
    f.backend().replyOnce(paths::kMain, QStringLiteral("fm_obtine"),
                          FakeReply::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Indisponibil")}}, 503));
    QSignalSpy ended(screen.get(), &FoaieMatricolaEditorScreen::saveEnded);
    button(screen.get(), QStringLiteral("saveDocument"))->click();
    QVERIFY(ended.wait(5000));
    // The stored rows cannot be sent again from a form that does not know
    // their ids: the page asks to read the document again first.
    auto *body = screen->findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Error);
    QVERIFY(body->errorText().startsWith(QStringLiteral("Eroare încărcare: ")));
    QVERIFY(!button(screen.get(), QStringLiteral("saveDocument"))->isEnabled());
    screen->salveaza();
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, kMaster), 1);
    for (QPushButton *retry : body->findChildren<QPushButton *>())
        if (retry->text() == QStringLiteral("Reîncearcă"))
            retry->click();
    QTRY_COMPARE(body->state(), LoadStateView::State::Content);
    QVERIFY(screen->pag1Model()->rows().last().id > 0);
    QVERIFY(button(screen.get(), QStringLiteral("saveDocument"))->isEnabled());
}

void TestFoaieMatricolaEditorScreen::templateReplacesTheSubjects()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    QList<qint64> oldIds;
    for (const RandDisciplina &row : screen->disciplineModel()->rows())
        oldIds << row.id;
    button(screen.get(), QStringLiteral("aplicaTemplate"))->click();
    auto *choose = shownDialog<FormDialog>(screen.get(), QStringLiteral("alegeTemplateDialog"));
    QVERIFY(choose);
    QCOMPARE(f.backend().last(paths::kMain, QStringLiteral("fm_template_lista")).text(QStringLiteral("nivel")),
             QStringLiteral("gim"));
    CardListView *choices = cardList(choose, QStringLiteral("templateChoices"));
    QVERIFY(choices);
    QCOMPARE(rowTexts(choices), QStringList{QStringLiteral("Gimnaziu — plan-cadru")});
    QCOMPARE(rowData(choices, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("8 discipline"));
    saveScreenshot(choose, QStringLiteral("fm_editor_alege_template"));
    choices->openRow(0);
    // The named subjects are replaced only after a question.
    auto *ask = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("inlocuireDialog"));
    QVERIFY(ask);
    QCOMPARE(ask->titleLabel()->text(), QStringLiteral("Înlocuire discipline?"));
    QCOMPARE(ask->confirmButton()->text(), QStringLiteral("Da, înlocuiește"));
    ask->confirmButton()->click();
    QVERIFY(waitSnack(screen.get(), QStringLiteral("Template „Gimnaziu — plan-cadru\" aplicat (8 discipline). Apasă "
                                                   "„Salvează modificările\" pentru a persista.")));
    QCOMPARE(screen->disciplineModel()->rowCount(), 8);
    QCOMPARE(screen->disciplineModel()->rows().first().disciplina,
             std::optional<QString>(QStringLiteral("Limba și literatura română")));
    QCOMPARE(screen->disciplineModel()->rows().first().id, 0);
    QCOMPARE(screen->disciplineModel()->rows().first().media(QStringLiteral("5_media_numeric")), std::nullopt);
    QCOMPARE(screen->stergeDiscipline(), oldIds);

    // Saved, the document holds the template's subjects only.
    QSignalSpy ended(screen.get(), &FoaieMatricolaEditorScreen::saveEnded);
    button(screen.get(), QStringLiteral("saveDocument"))->click();
    QVERIFY(ended.wait(5000));
    QCOMPARE(f.school->fm.document(QStringLiteral("gim"), d.id)->discipline.size(), 8);

    // A second template over unnamed rows asks nothing.
    for (int row = 0; row < screen->disciplineModel()->rowCount(); ++row)
        typeInCell(disciplineTable(screen.get()), row, 1, QStringLiteral(" "));
    button(screen.get(), QStringLiteral("aplicaTemplate"))->click();
    choose = shownDialog<FormDialog>(screen.get(), QStringLiteral("alegeTemplateDialog"));
    QVERIFY(choose);
    cardList(choose, QStringLiteral("templateChoices"))->openRow(0);
    QTRY_VERIFY(snackText(screen.get()).startsWith(QStringLiteral("Template „")));
    QVERIFY(!shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("inlocuireDialog"), 3000));
    QCOMPARE(screen->stergeDiscipline().size(), 8);
}

void TestFoaieMatricolaEditorScreen::templateWithoutTemplatesOrOnCombined()
{
    ScreenFixture f(schoolAccount());
    f.school->fm.templates.clear();
    const DemoFmDocument d = documentOf(f, QStringLiteral("lic"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::lic, false);
    button(screen.get(), QStringLiteral("aplicaTemplate"))->click();
    auto *none = shownDialog<ConfirmDialog>(screen.get(), QStringLiteral("niciunTemplateDialog"));
    QVERIFY(none);
    QCOMPARE(none->questionLabel()->text(),
             QStringLiteral("Nu ai creat încă niciun template pentru nivel Liceal.\n\nApasă „Manager templates\" pentru "
                            "a configura unul."));
    none->confirmButton()->click();
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("push /foi-matricole/templates")});
    QCOMPARE(screen->disciplineModel()->rowCount(), int(d.discipline.size()));

    // The combined level has no templates.
    const DemoFmDocument &g = documentOf(f, QStringLiteral("gim"), 0);
    auto combined = f.open<FoaieMatricolaEditorScreen>(kSize, g.id, NivelFM::combinat, false);
    const int lists = f.backend().count(paths::kMain, QStringLiteral("fm_template_lista"));
    button(combined.get(), QStringLiteral("aplicaTemplate"))->click();
    QCOMPARE(snackText(combined.get()), QStringLiteral("Aplica template nu funcționează la combinat I-VIII."));
    QCOMPARE(SnackBar::current(combined.get())->color(), SnackBar::orange);
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_template_lista")), lists);
}

void TestFoaieMatricolaEditorScreen::printModePrintsOnce()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, true);
    QVERIFY(screen->printsOnOpen());
    QVERIFY(waitOpened(f, screen.get(), 1));
    QVERIFY(f.settle());
    // Saving refills the form; the automatic print does not run again.
    QSignalSpy ended(screen.get(), &FoaieMatricolaEditorScreen::saveEnded);
    button(screen.get(), QStringLiteral("saveDocument"))->click();
    QVERIFY(ended.wait(5000));
    QVERIFY(f.settle());
    QCOMPARE(f.env.platform().calls.filter(QStringLiteral("openFile ")).size(), 1);
    // "Generează PDF" prints again.
    button(screen.get(), QStringLiteral("generatePdf"))->click();
    QVERIFY(waitOpened(f, screen.get(), 2));
    // Opened without pdf, nothing prints by itself.
    auto plain = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    QVERIFY(plain->isFilled());
    QVERIFY(f.settle());
    QCOMPARE(f.env.platform().calls.filter(QStringLiteral("openFile ")).size(), 2);
}

void TestFoaieMatricolaEditorScreen::printUsesTheScreensValues()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    edit(screen.get(), QStringLiteral("numele_prenumele"))->setText(QStringLiteral("NUME PE ECRAN"));
    // Two subjects with the same order and name print once.
    RandDisciplina copy = screen->disciplineModel()->rows().first();
    copy.id = 0;
    copy.disciplina = copy.disciplina.value_or(QString()).toUpper() + QStringLiteral("  ");
    screen->disciplineModel()->append(copy);
    const DocumentComplet printed = screen->documentEditat();
    QCOMPARE(printed.master.numelePrenumele, std::optional<QString>(QStringLiteral("NUME PE ECRAN")));
    QCOMPARE(printed.discipline.size(), d.discipline.size());
    QCOMPARE(printed.master.id, d.id);
    QCOMPARE(printed.mediiRef.size(), screen->documentEditat().mediiRef.size());
    // Nothing was saved by printing.
    button(screen.get(), QStringLiteral("generatePdf"))->click();
    QVERIFY(waitOpened(f, screen.get(), 1));
    QCOMPARE(f.backend().count(paths::kMain, kMaster), 0);
    // The file holds what the screen showed.
    const QString path = f.env.platform().calls.filter(QStringLiteral("openFile ")).first().mid(9);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(pdfPageTexts(file.readAll()).join(QLatin1Char('\n')).contains(QStringLiteral("NUME PE ECRAN")));
}

// When no viewer opens the PDF, the page says so and where the file was
// written, in the footer's own place: the message covers no caption,
// field, table or button of the form, and stays whole.
void TestFoaieMatricolaEditorScreen::viewerFailureSaysWhereTheFileIs()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument d = documentOf(f, QStringLiteral("gim"));
    f.env.platform().openSucceeds = false;
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    QVERIFY(screen->isFilled());
    button(screen.get(), QStringLiteral("generatePdf"))->click();
    QVERIFY(waitOpened(f, screen.get(), 1));
    const QString path = f.env.platform().calls.filter(QStringLiteral("openFile ")).first().mid(9);
    QVERIFY(QFile::exists(path));
    const auto shownBar = [&screen]() -> SnackBar * {
        for (SnackBar *bar : screen->window()->findChildren<SnackBar *>())
            if (bar->isVisible())
                return bar;
        return nullptr;
    };
    QTRY_VERIFY(shownBar());
    SnackBar *bar = shownBar();
    QCOMPARE(bar->text(), QStringLiteral("Nu s-a putut deschide PDF: Nu există o aplicație care să deschidă "
                                         "fișierul.\nSalvat: ")
                              + QDir::toNativeSeparators(path));
    QApplication::processEvents();
    const QRect message = shownPart(bar, screen.get());
    QVERIFY(screen->rect().contains(message));
    auto *label = bar->findChild<QLabel *>();
    QVERIFY(label && label->height() >= label->heightForWidth(label->width()));
    QStringList covered;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (w == bar || bar->isAncestorOf(w) || !w->isVisible())
            continue;
        if (!qobject_cast<QLabel *>(w) && !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w)
            && !qobject_cast<QComboBox *>(w) && !qobject_cast<QPlainTextEdit *>(w)
            && !qobject_cast<QAbstractItemView *>(w))
            continue;
        if (shownPart(w, screen.get()).intersects(message))
            covered << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                   : w->objectName());
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    saveScreenshot(screen.get(), QStringLiteral("fm_editor_pdf_neschis"));
    // It stays in its place until the next print, which takes it away.
    f.env.platform().openSucceeds = true;
    button(screen.get(), QStringLiteral("generatePdf"))->click();
    QVERIFY(waitOpened(f, screen.get(), 2));
    QTRY_VERIFY(!shownBar());
}

void TestFoaieMatricolaEditorScreen::loadFailureAndLeaving()
{
    ScreenFixture f(schoolAccount());
    auto missing = f.open<FoaieMatricolaEditorScreen>(kSize, qint64(999999), NivelFM::gim, false);
    auto *body = missing->findChild<LoadStateView *>();
    QCOMPARE(body->state(), LoadStateView::State::Error);
    QCOMPARE(body->errorText(), QStringLiteral("Eroare încărcare: Documentul nu există."));
    QVERIFY(!button(missing.get(), QStringLiteral("saveDocument"))->isEnabled());
    QVERIFY(!button(missing.get(), QStringLiteral("generatePdf"))->isEnabled());
    button(missing.get(), QStringLiteral("backToList"))->click();
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("returnTo /foi-matricole")});
}

// A cell opened for editing through the tree ("Editează", as F2) names its
// field by the column and the row, so rows alike are told apart: the field
// is the table's child in the tree, with the keyboard.
void TestFoaieMatricolaEditorScreen::cellEditorsSayTheirRow()
{
    ScreenFixture f(schoolAccount());
    const DemoFmDocument &d = documentOf(f, QStringLiteral("gim"));
    auto screen = f.open<FoaieMatricolaEditorScreen>(kSize, d.id, NivelFM::gim, false);
    SectiuneTable *table = pag1Table(screen.get());
    QVERIFY(table);
    QVERIFY(table->model()->rowCount() >= 2);
    const int column = 1;
    const QString heading = table->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QVERIFY(!heading.isEmpty());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(table);
    QVERIFY(node && node->tableInterface());
    QAccessibleInterface *cell = node->tableInterface()->cellAt(1, column);
    QVERIFY(cell && cell->actionInterface());
    QVERIFY2(cell->actionInterface()->actionNames().contains(QStringLiteral("Editează")),
             qPrintable(cell->actionInterface()->actionNames().join(QLatin1Char(','))));
    cell->actionInterface()->doAction(QStringLiteral("Editează"));
    QLineEdit *editor = nullptr;
    QTRY_VERIFY((editor = qobject_cast<QLineEdit *>(QApplication::focusWidget())) && editor->parentWidget() == table->viewport());
    QCOMPARE(editor->accessibleName(), heading + QStringLiteral(", rândul 2"));
    QAccessibleInterface *field = node->focusChild();
    QVERIFY(field);
    QCOMPARE(field->text(QAccessible::Name), heading + QStringLiteral(", rândul 2"));
}

QTEST_MAIN(TestFoaieMatricolaEditorScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_foaie_matricola_editor_screen.moc"
