// The progress tab of a pupil's grade book against the demo back end: the
// teacher's subjects, the subject manager, and the progress sheet built,
// previewed, saved and opened.
#include "card_list_probe.h"
#include "cadre_fixture.h"
#include "keyboard_on.h"
#include "pdf_probe.h"
#include "screen_fixture.h"

#include "screens/cadre/discipline_cards.h"
#include "screens/cadre/discipline_management_screen.h"
#include "screens/cadre/progres_tab.h"
#include "screens/cadre/student_detail_screen.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/forms/snack_bar.h"

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using zentrix::cadre::ProgresDisciplinaModel;
using zentrix::cadre::StudentDetailScreen;

namespace {

struct Fixture : ScreenFixture {
    DemoPupil pupil;
    cadre::ClassRoom room;

    Fixture()
    {
        const DemoClass *klass = school->masterClassOf(demo::kTeacherCnp);
        pupil = *school->pupilById(school->elev.longProgressPupilId);
        room = cadre_fixture::classNamed(*this, klass->name);
        backend().clearRequests();
    }

    std::unique_ptr<StudentDetailScreen> open()
    {
        auto screen = cadre_fixture::openStudentDetail(*this, pupil, room);
        return screen;
    }
};

} // namespace

class TestProgresTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void subjectsLoadWhenShown();
    void sheetBuiltPreviewedSavedAndOpened();
    void managerReloadsTheList();
    void failedLoadCanBeRetried();
    void sheetByKey_data();
    void sheetByKey();
};

void TestProgresTab::subjectsLoadWhenShown()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("discipline")), 0);
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(StudentDetailScreen::ProgressTab);
    QTRY_COMPARE(rowCount(cardList(screen.get(), QStringLiteral("progresList"))), 4);
    CardListView *list = cardList(screen.get(), QStringLiteral("progresList"));
    QCOMPARE(rowData(list, 0, CardListModel::SubtitleRole).toString(), QStringLiteral("Activ în catalog"));
    QCOMPARE(rowData(list, 3, CardListModel::SubtitleRole).toString(), QStringLiteral("Inactiv (nu apare la notare)"));
    QCOMPARE(accessibleActions(list, 0), QStringList{QStringLiteral("Fișa progres Matematică")});
    QVERIFY(accessibleActions(list, 3).isEmpty());
    // Shown again: not asked again.
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(0);
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(StudentDetailScreen::ProgressTab);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("discipline")), 1);
}

void TestProgresTab::sheetBuiltPreviewedSavedAndOpened()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(StudentDetailScreen::ProgressTab);
    QTRY_COMPARE(rowCount(cardList(screen.get(), QStringLiteral("progresList"))), 4);
    CardListView *list = cardList(screen.get(), QStringLiteral("progresList"));
    clickAction(list, 0, ProgresDisciplinaModel::kFisa);
    QTRY_VERIFY(f.navigator.top<PdfPreviewPage>());
    auto *preview = f.navigator.top<PdfPreviewPage>();
    QVERIFY(preview->fileName().startsWith(QStringLiteral("Fi_a_progres_Matematic__")));
    const RecordedRequest r = f.backend().last(paths::kCadre, QStringLiteral("student_progress"));
    QCOMPARE(r.number(QStringLiteral("id_elevi_siiir")), f.pupil.id);
    QCOMPARE(r.number(QStringLiteral("id_disciplina")), 11);
    const QString path = preview->saveAndOpen();
    QVERIFY(!path.isEmpty());
    QVERIFY(f.env.platform().calls.contains(QStringLiteral("openFile ") + path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // The demo's whole year of mathematics runs over two pages.
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(pages.at(i).contains(QStringLiteral("FIȘA DE PROGRES")));
        QVERIFY(pages.at(i).contains(QStringLiteral("Profesor: Popescu Andrei")));
        QVERIFY(pages.at(i).contains(QStringLiteral("Pagina %1 / 2").arg(i + 1)));
    }
    QVERIFY(pages.first().contains(QStringLiteral("Disciplina: Matematică")));
    renderPdfPage(pdf, 1, 60, QStringLiteral("demo_fisa_progres"));
}

void TestProgresTab::sheetByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    // The card of an active subject builds its sheet by either key, as its
    // "Fișa" button does; an inactive one offers none and sends nothing.
    QTest::newRow("Return on an active subject") << int(Qt::Key_Return) << 0;
    QTest::newRow("Space on an active subject") << int(Qt::Key_Space) << 0;
    QTest::newRow("Return on an inactive subject") << int(Qt::Key_Return) << 3;
}

void TestProgresTab::sheetByKey()
{
    QFETCH(int, key);
    QFETCH(int, row);
    Fixture f;
    auto screen = f.open();
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(StudentDetailScreen::ProgressTab);
    QTRY_COMPARE(rowCount(cardList(screen.get(), QStringLiteral("progresList"))), 4);
    CardListView *list = cardList(screen.get(), QStringLiteral("progresList"));
    const bool active = rowData(list, row, cadre::DisciplinaListModel::ValidRole).toBool();
    const QString name = rowData(list, row, Qt::DisplayRole).toString();
    if (active)
        QCOMPARE(actionKeys(list, row, QStringLiteral("Fișa progres ") + name), QStringList{QStringLiteral("Return")});
    QVERIFY(showWithKeyboardOn(*screen, list, Qt::TabFocusReason));
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key(key));
    QVERIFY(f.settle());
    if (!active) {
        QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("student_progress")), 0);
        QVERIFY(!f.navigator.top<PdfPreviewPage>());
        return;
    }
    QTRY_VERIFY(f.navigator.top<PdfPreviewPage>());
    QVERIFY(f.navigator.top<PdfPreviewPage>()->fileName().startsWith(QStringLiteral("Fi_a_progres_Matematic__")));
    const RecordedRequest r = f.backend().last(paths::kCadre, QStringLiteral("student_progress"));
    QCOMPARE(r.number(QStringLiteral("id_elevi_siiir")), f.pupil.id);
    QCOMPARE(r.number(QStringLiteral("id_disciplina")), 11);
}

void TestProgresTab::managerReloadsTheList()
{
    Fixture f;
    auto screen = f.open();
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(StudentDetailScreen::ProgressTab);
    QTRY_COMPARE(rowCount(cardList(screen.get(), QStringLiteral("progresList"))), 4);
    screen->findChild<QToolButton *>(QStringLiteral("manageDisciplineButton"))->click();
    auto *manager = f.navigator.top<cadre::DisciplineManagementScreen>();
    QVERIFY(manager);
    QVERIFY(f.settle());
    manager->toggleValid(manager->discipline().last());
    // The change reloads the tab's list through the callback.
    auto *list = screen->findChild<CardListView *>(QStringLiteral("progresList"));
    QTRY_COMPARE(rowData(list, 3, cadre::DisciplinaListModel::ValidRole).toBool(), true);
}

// A failed load says so and leaves the list as it was; the tab's refresh
// button asks again.
void TestProgresTab::failedLoadCanBeRetried()
{
    Fixture f;
    f.backend().replyOnce(paths::kCadre, QStringLiteral("discipline"), FakeReply::text("bad gateway", 502));
    auto screen = f.open();
    screen->findChild<QTabWidget *>(QStringLiteral("studentTabs"))->setCurrentIndex(StudentDetailScreen::ProgressTab);
    QVERIFY(waitUntil([&] { return SnackBar::current(screen.get()) != nullptr; }));
    QVERIFY(SnackBar::current(screen.get())->text().startsWith(QStringLiteral("Eroare încărcare discipline: ")));
    // The list is not shown while it is empty.
    QVERIFY(!cardList(screen.get(), QStringLiteral("progresList")));
    auto *list = screen->findChild<CardListView *>(QStringLiteral("progresList"));
    QCOMPARE(rowCount(list), 0);
    auto *reload = screen->findChild<QToolButton *>(QStringLiteral("reloadDisciplineButton"));
    QVERIFY(reload);
    QVERIFY(reload->isVisible());
    QCOMPARE(reload->accessibleName(), QStringLiteral("Reîncarcă disciplinele"));
    const int before = f.backend().count(paths::kCadre, QStringLiteral("discipline"));
    reload->click();
    QTRY_COMPARE(f.backend().count(paths::kCadre, QStringLiteral("discipline")), before + 1);
    QTRY_COMPARE(rowCount(list), 4);
    QVERIFY(cardList(screen.get(), QStringLiteral("progresList")));
    QCOMPARE(f.backend().count(paths::kCadre, QStringLiteral("discipline")), 2);
}

QTEST_MAIN(TestProgresTab)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_progres_tab.moc"
