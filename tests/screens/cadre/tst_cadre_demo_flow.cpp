// The teacher's main road against the demo back end: home, a class, a
// pupil, and a grade recorded end to end. With ZENTRIX_SCREENSHOT_DIR set,
// the pages are saved there as PNG files.

#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "core/providers/auth_provider.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/grade_dialogs.h"
#include "screens/cadre/home_cadre_screen.h"
#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "widgets/cards/tile_grid.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// Every text label of a page is plain text: nothing from the server is
// read as markup.
void checkPlainText(QWidget *page)
{
    for (QLabel *label : page->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
}

bool loaded(QWidget *screen)
{
    auto *view = screen->findChild<LoadStateView *>();
    return waitUntil([view] { return view->state() != LoadStateView::State::Loading; });
}

} // namespace

class TestCadreDemoFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void teacherRecordsAGrade();
};

void TestCadreDemoFlow::teacherRecordsAGrade()
{
    startWidgets(*qApp);
    ScreenFixture f;
    QVERIFY(f.signedIn());
    RecordingNavigator &navigator = f.navigator;

    auto homePage = f.open<cadre::HomeCadreScreen>(QSize(1100, 820));
    cadre::HomeCadreScreen &home = *homePage;
    QVERIFY(loaded(&home));
    QVERIFY(waitUntil([&] { return home.isDiriginte(); }));
    QVERIFY(home.classes().size() >= 2);
    saveScreenshot(&home, QStringLiteral("home"));
    checkPlainText(&home);

    home.openAboutDialog();
    QDialog *about = shownDialog(&home, QStringLiteral("aboutDialog"));
    QVERIFY(about);
    saveScreenshot(about, QStringLiteral("about"));
    checkPlainText(about);
    about->reject();

    auto *tiles = visibleChild<TileGrid>(&home, QStringLiteral("classGrid"));
    QVERIFY(tiles);
    QVERIFY(clickRow(tiles, 0));
    auto *classView = navigator.top<cadre::ClassDetailScreen>();
    QVERIFY(classView);
    QVERIFY(loaded(classView));
    QVERIFY(!classView->students().isEmpty());
    classView->resize(1100, 820);
    saveScreenshot(classView, QStringLiteral("class"));
    checkPlainText(classView);

    CardListView *pupils = cardList(classView, QStringLiteral("studentList"));
    QVERIFY(pupils);
    int pupil = 0;
    while (pupil < rowCount(pupils) && !pupils->cardModel()->isOpenable(pupil))
        ++pupil;
    QVERIFY(pupil < rowCount(pupils));
    clickRow(pupils, pupil);
    auto *pupilView = navigator.top<cadre::StudentDetailScreen>();
    QVERIFY(pupilView);
    pupilView->resize(1100, 820);
    QVERIFY(loaded(pupilView));
    const qsizetype before = pupilView->grades().size();
    saveScreenshot(pupilView, QStringLiteral("pupil"));
    checkPlainText(pupilView);

    pupilView->findChild<QPushButton *>(QStringLiteral("fabButton"))->click();
    cadre::GradeDialog *dialog = nullptr;
    QVERIFY(waitUntil([&] {
        dialog = pupilView->findChild<cadre::GradeDialog *>(QStringLiteral("gradeDialog"));
        return dialog && dialog->isVisible();
    }));
    dialog->findChild<QComboBox *>(QStringLiteral("subjectCombo"))->setCurrentIndex(0);
    auto *values = dialog->findChild<QComboBox *>(QStringLiteral("valueCombo"));
    values->setCurrentIndex(values->count() - 1);
    saveScreenshot(dialog, QStringLiteral("grade_dialog"));
    checkPlainText(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))->click();
    QVERIFY(waitUntil([&] { return SnackBar::current(pupilView) != nullptr; }));
    QCOMPARE(SnackBar::current(pupilView)->text(), QStringLiteral("Notă adăugată cu succes"));
    QVERIFY(waitUntil([&] { return pupilView->grades().size() == before + 1; }));
    saveScreenshot(pupilView, QStringLiteral("pupil_after"));
    pupilView->findChild<QTabWidget *>()->setCurrentIndex(cadre::StudentDetailScreen::AbsencesTab);
    saveScreenshot(pupilView, QStringLiteral("pupil_absences"));

    classView->findChild<QToolButton *>(QStringLiteral("statsButton"))->click();
    auto *stats = navigator.top<cadre::StatisticiClasaScreen>();
    QVERIFY(stats);
    stats->resize(1100, 820);
    QVERIFY(clickRow(cardList(stats, QStringLiteral("subjectList")), 0));
    QVERIFY(waitUntil([&] { return !stats->visibleRows().isEmpty(); }));
    saveScreenshot(stats, QStringLiteral("statistics"));
    checkPlainText(stats);
}

QTEST_MAIN(TestCadreDemoFlow)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_cadre_demo_flow.moc"
