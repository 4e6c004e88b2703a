#include "accessibility_walker.h"
#include "cadre_fixture.h"
#include "card_list_probe.h"
#include "screenshot.h"

#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/statistici_cards.h"
#include "screens/cadre/statistici_filter.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::StatisticaListModel;
using zentrix::cadre::StatisticiClasaScreen;
using zentrix::cadre::StatisticiFiltre;

namespace {

QJsonObject row(const QString &name, QJsonValue nrNote, QJsonValue media, QJsonArray note = {}, int motivate = 0,
                int nemotivate = 0)
{
    QJsonObject o{{QStringLiteral("nume"), name},
                  {QStringLiteral("note"), note},
                  {QStringLiteral("absente_motivate"), motivate},
                  {QStringLiteral("absente_nemotivate"), nemotivate}};
    if (!nrNote.isUndefined())
        o.insert(QStringLiteral("nr_note"), nrNote);
    if (!media.isUndefined())
        o.insert(QStringLiteral("media"), media);
    return o;
}

// Averages 7.5, 8.49, 8.5, 7.49, none, 5 and 9.25.
QJsonArray sampleRows()
{
    return QJsonArray{row(QStringLiteral("A"), 4, 7.5, QJsonArray{QStringLiteral("7"), QStringLiteral("8")}, 2, 3),
                      row(QStringLiteral("B"), 5, 8.49),
                      row(QStringLiteral("C"), 4, 8.5),
                      row(QStringLiteral("D"), 2, 7.49),
                      row(QStringLiteral("E"), QJsonValue::Undefined, QJsonValue::Undefined),
                      row(QStringLiteral("F"), 2, 5),
                      row(QStringLiteral("G"), 6, 9.25)};
}

// The demo teacher's class 3C with sample rows for the statistics.
struct Fixture : ScreenFixture {
    QList<cadre::Subject> subjects;
    cadre::ClassRoom room;

    Fixture()
    {
        subjects = cadre_fixture::teacherSubjects(*this);
        room = cadre_fixture::classNamed(*this, QStringLiteral("3C"));
        backend().reply(paths::kCadre, QStringLiteral("statistici_clasa"),
                        FakeReply::envelope(QJsonObject{{QStringLiteral("disciplina"), QStringLiteral("Matematică")},
                                                        {QStringLiteral("elevi"), sampleRows()}}));
        backend().clearRequests();
    }

    std::unique_ptr<StatisticiClasaScreen> open(bool withSubjects = true)
    {
        return ScreenFixture::open<StatisticiClasaScreen>(QSize(900, 700), room,
                                                          withSubjects ? subjects : QList<cadre::Subject>());
    }

    void choose(StatisticiClasaScreen *screen, int index)
    {
        QVERIFY(clickRow(cardList(screen, QStringLiteral("subjectList")), index));
        waitLoaded(screen);
    }
};

// The pupils' names the statistics list shows (none while it is hidden).
QStringList shownNames(QWidget *screen)
{
    CardListView *list = cardList(screen, QStringLiteral("elevList"));
    return list ? rowTexts(list) : QStringList();
}

QDialog *openFilters(StatisticiClasaScreen *screen)
{
    screen->findChild<QToolButton *>(QStringLiteral("filterButton"))->click();
    QDialog *dialog = shownDialog(screen, QStringLiteral("filtersDialog"));
    if (dialog)
        saveScreenshot(dialog, QStringLiteral("statistics_filters"));
    return dialog;
}

} // namespace

class TestStatisticiClasaScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void subjectListAndRequest();
    void subjectByKeyboard_data();
    void subjectByKeyboard();
    void noSubjects();
    void filtersThroughTheDialog_data();
    void filtersThroughTheDialog();
    void resetTurnsFiltersOffKeepingComparison();
    void backToSubjectsClearsFilters();
    void failedLoadShowsFixedTextAndRetry();
    void replyWithoutList_data();
    void replyWithoutList();
    void pupilCard();
    void closingWhileLoading();
    void decimalText_data();
    void decimalText();
    void averageColour_data();
    void averageColour();
};

void TestStatisticiClasaScreen::subjectListAndRequest()
{
    Fixture f;
    auto screen = f.open();
    auto *bar = screen->findChild<PageBar *>();
    QCOMPARE(bar->title(), QStringLiteral("Statistici 3C"));
    QVERIFY(!screen->findChild<QToolButton *>(QStringLiteral("filterButton"))->isVisible());
    CardListView *subjects = cardList(screen.get(), QStringLiteral("subjectList"));
    QVERIFY(subjects);
    saveScreenshot(screen.get(), QStringLiteral("statistics_subjects"));
    QStringList names;
    for (const cadre::Subject &subject : std::as_const(f.subjects))
        names << subject.numeDisciplina;
    QCOMPARE(rowTexts(subjects), names);
    // Every subject is a named item that opens, for assistive technology.
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(rowAccessible(subjects, row)->text(QAccessible::Name), names.at(row));
        QCOMPARE(accessibleActions(subjects, row), QStringList{QStringLiteral("Deschide")});
    }
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    f.choose(screen.get(), 1);
    QCOMPARE(bar->title(), QStringLiteral("Statistici — Matematică"));
    QVERIFY(screen->findChild<QToolButton *>(QStringLiteral("filterButton"))->isVisible());
    const RecordedRequest request = f.backend().last(paths::kCadre, QStringLiteral("statistici_clasa"));
    QCOMPARE(request.queryValue(QStringLiteral("anull")), QStringLiteral("2025"));
    QCOMPARE(request.queryValue(QStringLiteral("id_unit_sc")), QStringLiteral("105"));
    QCOMPARE(request.queryValue(QStringLiteral("judet_id")), QStringLiteral("4"));
    QCOMPARE(request.queryValue(QStringLiteral("numar_clasa")), QStringLiteral("3"));
    QCOMPARE(request.queryValue(QStringLiteral("id_disciplina")), QString::number(f.subjects[1].idDisciplina));
    QCOMPARE(shownNames(screen.get()).size(), 7);
    auto *band = screen->findChild<QFrame *>(QStringLiteral("filterBand"));
    QVERIFY(!band || !band->isVisibleTo(screen.get()));
}

void TestStatisticiClasaScreen::subjectByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestStatisticiClasaScreen::subjectByKeyboard()
{
    QFETCH(int, key);
    Fixture f;
    auto screen = f.open();
    CardListView *subjects = cardList(screen.get(), QStringLiteral("subjectList"));
    focusRow(subjects, 1);
    QTest::keyClick(subjects, Qt::Key(key));
    ScreenFixture::waitLoaded(screen.get());
    QCOMPARE(screen->chosenSubject()->idDisciplina, f.subjects[1].idDisciplina);
    QCOMPARE(f.backend().last(paths::kCadre, QStringLiteral("statistici_clasa")).queryValue(QStringLiteral("id_disciplina")),
             QString::number(f.subjects[1].idDisciplina));
}

void TestStatisticiClasaScreen::noSubjects()
{
    Fixture f;
    auto screen = f.open(false);
    auto *text = screen->findChild<QLabel *>(QStringLiteral("noSubjectsText"));
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->text(), QStringLiteral("Nu aveți discipline în această clasă"));
}

void TestStatisticiClasaScreen::filtersThroughTheDialog_data()
{
    QTest::addColumn<QString>("nrNote");
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("description");
    QTest::addColumn<TurnBy>("by");
    QTest::newRow("count is exact") << "4" << "" << "cmpLe" << "A,C" << "Note: 4" << TurnBy::Mouse;
    QTest::newRow("equal rounds half away") << "" << "8" << "cmpEq" << "A,B" << "Media = 8.0" << TurnBy::Mouse;
    QTest::newRow("at most 5 hides no average") << "" << "5" << "cmpLe" << "F" << "Media <= 5.0" << TurnBy::Mouse;
    QTest::newRow("at least 8.5") << "" << "8.5" << "cmpGe" << "C,G" << "Media >= 8.5" << TurnBy::Mouse;
    QTest::newRow("decimal comma") << "" << "7,5" << "cmpLe" << "A,D,F" << "Media <= 7.5" << TurnBy::Mouse;
    QTest::newRow("both") << "2" << "7" << "cmpGe" << "D" << "Note: 2 | Media >= 7.0" << TurnBy::Mouse;
    QTest::newRow("unreadable turns off") << "doi" << "x" << "cmpGe" << "A,B,C,D,E,F,G" << "" << TurnBy::Mouse;
    QTest::newRow("no match") << "9" << "" << "cmpLe" << "" << "Note: 9" << TurnBy::Mouse;
    // The comparison chosen through the tree, or by Space, applies as
    // one chosen by the mouse.
    QTest::newRow("at least 8.5, through the tree") << "" << "8.5" << "cmpGe" << "C,G" << "Media >= 8.5" << TurnBy::Tree;
    QTest::newRow("equal, by Space") << "" << "8" << "cmpEq" << "A,B" << "Media = 8.0" << TurnBy::Space;
}

void TestStatisticiClasaScreen::filtersThroughTheDialog()
{
    QFETCH(QString, nrNote);
    QFETCH(QString, media);
    QFETCH(QString, comparison);
    QFETCH(QString, names);
    QFETCH(QString, description);
    QFETCH(TurnBy, by);
    Fixture f;
    auto screen = f.open();
    f.choose(screen.get(), 0);
    QDialog *dialog = openFilters(screen.get());
    QVERIFY(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("nrNoteField")), nrNote);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("mediaField")), media);
    QVERIFY(turnButton(dialog->findChild<QPushButton *>(comparison), by));
    QTRY_VERIFY(dialog->findChild<QPushButton *>(comparison)->isChecked());
    dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
    const QStringList expected = names.isEmpty() ? QStringList{} : names.split(QLatin1Char(','));
    QCOMPARE(shownNames(screen.get()), expected);
    auto *band = screen->findChild<QFrame *>(QStringLiteral("filterBand"));
    auto *filterButton = screen->findChild<QToolButton *>(QStringLiteral("filterButton"));
    if (description.isEmpty()) {
        QVERIFY(!band || !band->isVisibleTo(screen.get()));
        QCOMPARE(filterButton->property("filtersActive").toBool(), false);
    } else {
        QVERIFY(band && band->isVisibleTo(screen.get()));
        QCOMPARE(band->findChild<QLabel *>(QStringLiteral("filterDescription"))->text(), description);
        QCOMPARE(band->findChild<QLabel *>(QStringLiteral("filterCount"))->text(),
                 QStringLiteral("%1 / 7 elevi").arg(expected.size()));
        QCOMPARE(filterButton->property("filtersActive").toBool(), true);
    }
    if (expected.isEmpty()) {
        auto *none = screen->findChild<QLabel *>(QStringLiteral("noMatchText"));
        QVERIFY(none && none->isVisibleTo(screen.get()));
        QCOMPARE(none->text(), QStringLiteral("Niciun elev corespunde filtrelor"));
    }
}

void TestStatisticiClasaScreen::resetTurnsFiltersOffKeepingComparison()
{
    Fixture f;
    auto screen = f.open();
    f.choose(screen.get(), 0);
    QDialog *dialog = openFilters(screen.get());
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("mediaField")), QStringLiteral("8"));
    dialog->findChild<QPushButton *>(QStringLiteral("cmpGe"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
    QCOMPARE(screen->filtre().comparatie, StatisticiFiltre::kGreaterOrEqual);
    dialog = openFilters(screen.get());
    // The dialog shows the filters in force.
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("mediaField"))->text(), QStringLiteral("8.0"));
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("cmpGe"))->isChecked());
    dialog->findChild<QPushButton *>(QStringLiteral("resetButton"))->click();
    QVERIFY(!screen->filtre().active());
    QCOMPARE(screen->filtre().comparatie, StatisticiFiltre::kGreaterOrEqual);
    QCOMPARE(shownNames(screen.get()).size(), 7);
}

void TestStatisticiClasaScreen::backToSubjectsClearsFilters()
{
    Fixture f;
    auto screen = f.open();
    f.choose(screen.get(), 0);
    cadre::StatisticiFiltre filtre;
    filtre.nrNote = 4;
    filtre.comparatie = StatisticiFiltre::kEqual;
    screen->applyFiltre(filtre);
    screen->findChild<QToolButton *>(QStringLiteral("subjectsButton"))->click();
    QVERIFY(!screen->chosenSubject());
    QCOMPARE(screen->findChild<PageBar *>()->title(), QStringLiteral("Statistici 3C"));
    f.choose(screen.get(), 1);
    QVERIFY(!screen->filtre().active());
    QCOMPARE(screen->filtre().comparatie, StatisticiFiltre::kEqual);
}

void TestStatisticiClasaScreen::failedLoadShowsFixedTextAndRetry()
{
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("statistici_clasa"), FakeReply::text("secret detail", 500));
    auto screen = f.open();
    f.choose(screen.get(), 0);
    auto *view = screen->findChild<LoadStateView *>();
    QCOMPARE(view->state(), LoadStateView::State::Error);
    QCOMPARE(view->errorText(), StatisticiClasaScreen::kLoadError);
    view->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QVERIFY(waitUntil([view] { return view->state() == LoadStateView::State::Content; }));
    QCOMPARE(f.backend().last(paths::kCadre, QStringLiteral("statistici_clasa")).queryValue(QStringLiteral("id_disciplina")),
             QString::number(f.subjects[0].idDisciplina));
    QCOMPARE(shownNames(screen.get()).size(), 7);
}

void TestStatisticiClasaScreen::replyWithoutList_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("error");
    QTest::newRow("refused") << FakeReply::failure(QStringLiteral("Interzis")) << true;
    QTest::newRow("not JSON") << FakeReply::text("<br />Fatal error") << true;
    QTest::newRow("no elevi") << FakeReply::envelope(QJsonObject{{QStringLiteral("disciplina"), QStringLiteral("Fizică")}})
                              << false;
    QTest::newRow("empty elevi") << FakeReply::envelope(QJsonObject{{QStringLiteral("disciplina"), QStringLiteral("Fizică")},
                                                                    {QStringLiteral("elevi"), QJsonArray{}}})
                                 << false;
}

void TestStatisticiClasaScreen::replyWithoutList()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, error);
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("statistici_clasa"), reply);
    auto screen = f.open();
    f.choose(screen.get(), 0);
    auto *view = screen->findChild<LoadStateView *>();
    auto *none = screen->findChild<QLabel *>(QStringLiteral("noMatchText"));
    if (!error) {
        QCOMPARE(view->state(), LoadStateView::State::Content);
        QCOMPARE(screen->findChild<PageBar *>()->title(), QStringLiteral("Statistici — Fizică"));
        QVERIFY(none && none->isVisibleTo(screen.get()));
        return;
    }
    QCOMPARE(view->state(), LoadStateView::State::Error);
    QCOMPARE(view->errorText(), StatisticiClasaScreen::kLoadError);
    QVERIFY(!none || !none->isVisibleTo(screen.get()));
    view->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
    QVERIFY(waitUntil([view] { return view->state() == LoadStateView::State::Content; }));
    QCOMPARE(shownNames(screen.get()).size(), 7);
}

void TestStatisticiClasaScreen::pupilCard()
{
    Fixture f;
    auto screen = f.open();
    f.choose(screen.get(), 0);
    CardListView *list = cardList(screen.get(), QStringLiteral("elevList"));
    QVERIFY(list);
    QCOMPARE(rowCount(list), 7);
    QCOMPARE(rowData(list, 0, CardListModel::BadgeRole).toString(), QStringLiteral("1"));
    QCOMPARE(rowData(list, 0, StatisticaListModel::MediaTextRole).toString(), QStringLiteral("Media: 7.50"));
    QCOMPARE(rowData(list, 0, StatisticaListModel::MediaColorRole).value<QColor>(), cadre::culoareMedie(7.5));
    QCOMPARE(rowData(list, 0, StatisticaListModel::GradesTitleRole).toString(), QStringLiteral("Note (4): "));
    QCOMPARE(rowData(list, 0, StatisticaListModel::GradesRole).toStringList(),
             (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    QCOMPARE(rowData(list, 0, StatisticaListModel::AbsenceTextRole).toString(),
             QStringLiteral("Absențe: 5 (motivate: 2, nemotivate: 3)"));
    QCOMPARE(rowAccessible(list, 0)->text(QAccessible::Name),
             QStringLiteral("1. A, Media: 7.50, Note (4): 7 8, Absențe: 5 (motivate: 2, nemotivate: 3)"));
    QVERIFY(rowData(list, 4, StatisticaListModel::MediaTextRole).toString().isEmpty());
    QCOMPARE(rowData(list, 4, StatisticaListModel::GradesTitleRole).toString(), QStringLiteral("Note (0): "));
    QCOMPARE(rowData(list, 4, StatisticaListModel::AbsenceTextRole).toString(), QStringLiteral("Fără absențe"));
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestStatisticiClasaScreen::decimalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5.0 << "5.0";
    QTest::newRow("half") << 7.5 << "7.5";
    QTest::newRow("shortest") << 8.49 << "8.49";
}

void TestStatisticiClasaScreen::decimalText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(cadre::decimalText(value), text);
}

void TestStatisticiClasaScreen::averageColour_data()
{
    QTest::addColumn<double>("media");
    QTest::addColumn<QString>("colour");
    QTest::newRow("9 is green") << 9.0 << "#4caf50";
    QTest::newRow("7 is blue") << 7.0 << "#2196f3";
    QTest::newRow("5 is orange") << 5.0 << "#ff9800";
    QTest::newRow("4.999 is red") << 4.999 << "#f44336";
}

void TestStatisticiClasaScreen::averageColour()
{
    QFETCH(double, media);
    QFETCH(QString, colour);
    QCOMPARE(cadre::culoareMedie(media).name(), colour);
}

void TestStatisticiClasaScreen::closingWhileLoading()
{
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("statistici_clasa"), FakeReply::hanging());
    auto screen = f.open();
    QVERIFY(clickRow(cardList(screen.get(), QStringLiteral("subjectList")), 0));
    QVERIFY(waitUntil([&] { return f.backend().count(paths::kCadre, QStringLiteral("statistici_clasa")) == 1; }));
    screen.reset();
    // The hanging read ends (aborted, or at the latest timed out) and
    // nothing reaches the closed page.
    QVERIFY(f.settle());
}

QTEST_MAIN(TestStatisticiClasaScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_statistici_clasa_screen.moc"
