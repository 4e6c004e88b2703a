// The screens that have the server render a register as PDF: the staffing
// sheets and the attendance register (requests, files, and every reply that
// is not a PDF).
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "form_probe.h"
#include "school_fixture.h"
#include "screenshot.h"

#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "screens/registers/condica_screen.h"
#include "screens/registers/incadrare_screen.h"
#include "widgets/controls/busy_overlay.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QComboBox>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::registers;

namespace {

const QString kIncadrare = paths::mainSibling(QStringLiteral("incadrare_pdf.php"));
const QString kCondica = paths::mainSibling(QStringLiteral("condica_pdf.php"));

// The demo school account with the current school year (2025-2026) chosen.
using Fixture = SchoolFixture;

} // namespace

class TestRegisterScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void staffingKinds_data();
    void staffingKinds();
    void staffingSheetIsSavedAndOpened();
    void unopenedFileShowsItsPath();
    void repliesThatAreNotPdf_data();
    void repliesThatAreNotPdf();
    void preconditions_data();
    void preconditions();
    void registerRequests_data();
    void registerRequests();
    void emptyLevelListAsksForALevel();
    void datePickerBounds();
    void chosenDatesAreSent_data();
    void chosenDatesAreSent();
    void screensAreReachable();
    void staffingSheetAt1280x800();
};

void TestRegisterScreens::staffingKinds_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("description");
    QTest::addColumn<QString>("file");
    QTest::newRow("project") << "incadrare_proiect" << "PROIECT DE ÎNCADRARE" << "Proiect de Încadrare" << true
                             << "incadrare_proiect_2025-2026_bc.pdf";
    QTest::newRow("vacancies") << "incadrare_vacante" << "POSTURI VACANTE / REZERVATE" << "Posturi Vacante / Rezervate"
                               << true << "incadrare_vacante_2025-2026_bc.pdf";
    QTest::newRow("sheet") << "incadrare_fisa" << "FIȘĂ DE ÎNCADRARE" << "Fișă de Încadrare" << true
                           << "incadrare_fisa_2025-2026_bc.pdf";
    QTest::newRow("no kind") << "incadrare" << "ÎNCADRARE" << "Încadrare" << false << "incadrare_2025-2026_bc.pdf";
    QTest::newRow("odd kind made safe") << "../x y" << "ÎNCADRARE" << "Încadrare" << false
                                        << "___x_y_2025-2026_bc.pdf";
}

void TestRegisterScreens::staffingKinds()
{
    QFETCH(QString, tip);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(bool, description);
    QFETCH(QString, file);
    Fixture f;
    auto page = f.open<IncadrareScreen>(QSize(900, 760), tip);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), title);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("incadrareLabel"))->text(), label);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("incadrareDescriere")) != nullptr, description);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("incadrareUtilizator"))->text(), QStringLiteral("Maria Ionescu"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("incadrareAnScolar"))->text(), QStringLiteral("2025/2026"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("incadrareJudet"))->text(), QStringLiteral("Bacău (BC)"));
    QTest::mouseClick(button(page.get(), QStringLiteral("incadrareGenereaza")), Qt::LeftButton);
    QTRY_COMPARE(f.opened(), QStringList{QStringLiteral("openFile ") + f.tempFile(file)});
    QCOMPARE(f.backend().last(kIncadrare).queryValue(QStringLiteral("tip")), tip);
}

void TestRegisterScreens::staffingSheetIsSavedAndOpened()
{
    Fixture f;
    f.backend().replyOnce(kIncadrare, QString(), FakeReply::bytes("%PDF-1.4 slow").delayed(1500));
    auto page = f.open<IncadrareScreen>(QSize(900, 760), QStringLiteral("incadrare_fisa"));
    QPushButton *generate = button(page.get(), QStringLiteral("incadrareGenereaza"));
    QPushButton *reopen = button(page.get(), QStringLiteral("incadrareDeschide"));
    QVERIFY(!reopen->isVisible());
    const QImage idle = drawnIcon(generate);
    QTest::mouseClick(generate, Qt::LeftButton);
    // While the server works: the overlay with the kind, the button off in
    // the busy look.
    QVERIFY(page->busy()->isBusy());
    QCOMPARE(page->busy()->text(), QStringLiteral("Se generează Fișă de Încadrare..."));
    QVERIFY(!generate->isEnabled());
    const QStringList busy = busyLookProblems(generate, QStringLiteral("Se generează..."), idle);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    saveScreenshot(page.get(), QStringLiteral("incadrare_busy"));
    QTRY_VERIFY(!page->busy()->isBusy());
    const QString path = f.tempFile(QStringLiteral("incadrare_fisa_2025-2026_bc.pdf"));
    QVERIFY(generate->isEnabled());
    QVERIFY(reopen->isVisible());
    QCOMPARE(page->lastPath(), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 slow"));
    QCOMPARE(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // A second generation replaces the file; the reopen button opens it.
    QTest::mouseClick(generate, Qt::LeftButton);
    QTRY_COMPARE(f.opened().size(), 2);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    QTest::mouseClick(reopen, Qt::LeftButton);
    QCOMPARE(f.opened().size(), 3);
    QCOMPARE(f.opened().constLast(), QStringLiteral("openFile ") + path);
}

void TestRegisterScreens::unopenedFileShowsItsPath()
{
    Fixture f;
    f.env.platform().openSucceeds = false;
    auto page = f.open<CondicaScreen>(QSize(1000, 700));
    QTRY_VERIFY(page->listsLoaded());
    QTest::mouseClick(button(page.get(), QStringLiteral("condicaPrint_cadre")), Qt::LeftButton);
    const QString path = f.tempFile(QStringLiteral("condica_cadre_2025-2026_bc.pdf"));
    QTRY_VERIFY(snackText(page.get()).startsWith(QStringLiteral("PDF generat (")));
    QVERIFY(snackText(page.get()).endsWith(QStringLiteral(" KB). Deschideți manual: ") + path));
    QVERIFY(QFile::exists(path));
}

void TestRegisterScreens::repliesThatAreNotPdf_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("render");
    QTest::addColumn<QString>("message");
    const QString noData = QStringLiteral("Nu s-au găsit date pentru intervalul și nivelul selectat.");
    const QString empty = QStringLiteral("Serverul a returnat un PDF gol.");
    const QString server = QStringLiteral("Nu există date pentru parametrii aleși.");
    using R = DemoSecretariat::Render;
    QTest::newRow("register, empty") << "condica" << int(R::Empty) << noData;
    QTest::newRow("register, HTML error page") << "condica" << int(R::HtmlErrorPage) << noData;
    // The register says it has no data whatever came instead of a PDF.
    QTest::newRow("register, JSON refusal") << "condica" << int(R::JsonError) << noData;
    QTest::newRow("staffing, empty") << "incadrare" << int(R::Empty) << empty;
    QTest::newRow("staffing, HTML error page") << "incadrare" << int(R::HtmlErrorPage) << empty;
    QTest::newRow("staffing, JSON refusal") << "incadrare" << int(R::JsonError) << server;
}

void TestRegisterScreens::repliesThatAreNotPdf()
{
    QFETCH(QString, screen);
    QFETCH(int, render);
    QFETCH(QString, message);
    Fixture f;
    f.school->secretariat.render = DemoSecretariat::Render(render);
    std::unique_ptr<QWidget> page;
    if (screen == QLatin1String("condica")) {
        auto condica = f.open<CondicaScreen>(QSize(1000, 700));
        QTRY_VERIFY(condica->listsLoaded());
        QTest::mouseClick(button(condica.get(), QStringLiteral("condicaPrint_auxiliar")), Qt::LeftButton);
        page = std::move(condica);
    } else {
        page = f.open<IncadrareScreen>(QSize(900, 760), QStringLiteral("incadrare_fisa"));
        QTest::mouseClick(button(page.get(), QStringLiteral("incadrareGenereaza")), Qt::LeftButton);
    }
    QTRY_COMPARE(snackText(page.get()), message);
    QVERIFY(f.opened().isEmpty());
    QVERIFY(QDir(f.env.platform().tempDir()).entryList(QDir::Files).isEmpty());
}

void TestRegisterScreens::preconditions_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::newRow("register, signed out") << "condica" << "session" << "Sesiune expirată.";
    QTest::newRow("register, no year") << "condica" << "year" << "Selectați anul școlar.";
    QTest::newRow("staffing, signed out") << "incadrare" << "session" << "Sesiune expirată. Reconectați-vă.";
    QTest::newRow("staffing, no year") << "incadrare" << "year" << "Selectați anul școlar din meniu.";
}

void TestRegisterScreens::preconditions()
{
    QFETCH(QString, screen);
    QFETCH(QString, missing);
    QFETCH(QString, message);
    Fixture f;
    if (missing == QLatin1String("year"))
        f.context().anScolar().selectAn(AnScolarInfo());
    std::unique_ptr<QWidget> page;
    QString trigger;
    if (screen == QLatin1String("condica")) {
        auto condica = f.open<CondicaScreen>(QSize(1000, 700));
        QTRY_VERIFY(condica->listsLoaded());
        page = std::move(condica);
        trigger = QStringLiteral("condicaPrint_cadre");
    } else {
        page = f.open<IncadrareScreen>(QSize(900, 760), QStringLiteral("incadrare"));
        trigger = QStringLiteral("incadrareGenereaza");
    }
    if (missing == QLatin1String("session"))
        await(f.context().auth().logout());
    f.backend().clearRequests();
    QTest::mouseClick(button(page.get(), trigger), Qt::LeftButton);
    QCOMPARE(snackText(page.get()), message);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().requests().size(), 0);
}

void TestRegisterScreens::registerRequests_data()
{
    QTest::addColumn<int>("structure"); // index in the drop-down
    QTest::addColumn<QString>("director");
    QTest::addColumn<bool>("sendsStructure");
    QTest::newRow("every structure, no director") << 0 << QString() << false;
    QTest::newRow("second structure") << 2 << QStringLiteral("Ionescu Maria") << true;
}

void TestRegisterScreens::registerRequests()
{
    QFETCH(int, structure);
    QFETCH(QString, director);
    QFETCH(bool, sendsStructure);
    Fixture f;
    auto page = f.open<CondicaScreen>(QSize(1000, 700));
    QTRY_VERIFY(page->listsLoaded());
    QCOMPARE(page->levelBox()->count(), 2);
    QCOMPARE(page->levelBox()->currentText(), QStringLiteral("Primar"));
    QCOMPARE(page->structureBox()->count(), 3);
    QCOMPARE(page->structureBox()->itemText(0), QStringLiteral("(Toate structurile)"));
    page->levelBox()->setCurrentIndex(1);
    // First a structure, then the choice of the row.
    page->structureBox()->setCurrentIndex(1);
    page->structureBox()->setCurrentIndex(structure);
    QTest::keyClicks(page->directorField(), director);
    // A start after the stop is sent as chosen.
    QVERIFY(chooseDateByKeyboard(page->startField(), QDate(2025, 10, 20)));
    QVERIFY(chooseDateByKeyboard(page->stopField(), QDate(2025, 10, 1)));
    QTest::mouseClick(button(page.get(), QStringLiteral("condicaPrint_cadre")), Qt::LeftButton);
    QTRY_COMPARE(f.opened().size(), 1);
    const RecordedRequest r = f.backend().last(kCondica);
    QCOMPARE(r.queryValue(QStringLiteral("data_start")), QStringLiteral("2025-10-20"));
    QCOMPARE(r.queryValue(QStringLiteral("data_stop")), QStringLiteral("2025-10-01"));
    QCOMPARE(r.queryValue(QStringLiteral("nivel")), QStringLiteral("Gimnazial"));
    QVERIFY(r.hasQuery(QStringLiteral("director")));
    QCOMPARE(r.queryValue(QStringLiteral("director")), director);
    QCOMPARE(r.queryValue(QStringLiteral("tip")), QStringLiteral("cadre"));
    QCOMPARE(r.queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("7"));
    QCOMPARE(r.queryValue(QStringLiteral("id_unitate")), QStringLiteral("105"));
    QCOMPARE(r.hasQuery(QStringLiteral("id_structura")), sendsStructure);
    if (sendsStructure)
        QCOMPARE(r.queryValue(QStringLiteral("id_structura")), QStringLiteral("2"));
}

void TestRegisterScreens::emptyLevelListAsksForALevel()
{
    Fixture f;
    f.school->secretariat.levels.clear();
    auto page = f.open<CondicaScreen>(QSize(1000, 700));
    QTRY_VERIFY(page->listsLoaded());
    QCOMPARE(page->levelBox()->currentIndex(), -1);
    for (const QString &kind : {QStringLiteral("cadre"), QStringLiteral("auxiliar")}) {
        QTest::mouseClick(button(page.get(), QStringLiteral("condicaPrint_") + kind), Qt::LeftButton);
        QCOMPARE(snackText(page.get()), QStringLiteral("Selectați nivelul de învățământ."));
    }
    QCOMPARE(f.backend().count(kCondica), 0);
}

void TestRegisterScreens::datePickerBounds()
{
    Fixture f;
    auto page = f.open<CondicaScreen>(QSize(1000, 700));
    const QDate today = QDate::currentDate();
    QCOMPARE(page->startField()->pickerRange().first, QDate(2018, 1, 1));
    QCOMPARE(page->stopField()->pickerRange().second, today.addYears(5));
    QCOMPARE(page->stopField()->date(), today);
    QCOMPARE(page->startField()->date(), today.addDays(-30));
    QCOMPARE(page->startField()->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(page->startField()->text(), today.addDays(-30).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(page->startField()->width(), 170);
    QCOMPARE(QAccessible::queryAccessibleInterface(page->startField())->text(QAccessible::Name),
             QStringLiteral("Data start"));
    QCOMPARE(QAccessible::queryAccessibleInterface(page->stopField())->text(QAccessible::Name),
             QStringLiteral("Data stop"));
}

void TestRegisterScreens::chosenDatesAreSent_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("stop");
    QTest::newRow("first day offered") << QDate(2018, 1, 1) << QDate(2018, 1, 31);
    QTest::newRow("leap day to year end") << QDate(2024, 2, 29) << QDate(2024, 12, 31);
    QTest::newRow("start after stop") << QDate(2026, 3, 9) << QDate(2025, 11, 2);
}

// The days chosen in the date fields' calendars, by keyboard, are the
// period the register is asked for, written year-month-day.
void TestRegisterScreens::chosenDatesAreSent()
{
    QFETCH(QDate, start);
    QFETCH(QDate, stop);
    Fixture f;
    auto page = f.open<CondicaScreen>(QSize(1000, 700));
    QTRY_VERIFY(page->listsLoaded());
    QVERIFY(chooseDateByKeyboard(page->startField(), start));
    QVERIFY(chooseDateByKeyboard(page->stopField(), stop));
    QCOMPARE(page->startField()->text(), start.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(page->stopField()->text(), stop.toString(QStringLiteral("dd.MM.yyyy")));
    QTest::mouseClick(button(page.get(), QStringLiteral("condicaPrint_auxiliar")), Qt::LeftButton);
    QTRY_COMPARE(f.opened().size(), 1);
    const RecordedRequest r = f.backend().last(kCondica);
    QCOMPARE(r.queryValue(QStringLiteral("data_start")), start.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(r.queryValue(QStringLiteral("data_stop")), stop.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(r.queryValue(QStringLiteral("tip")), QStringLiteral("auxiliar"));
}

void TestRegisterScreens::screensAreReachable()
{
    Fixture f;
    auto condica = f.open<CondicaScreen>(QSize(1000, 700));
    QTRY_VERIFY(condica->listsLoaded());
    saveScreenshot(condica.get(), QStringLiteral("condica"));
    QStringList problems = accessibilityProblems(condica.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    auto incadrare = f.open<IncadrareScreen>(QSize(900, 760), QStringLiteral("incadrare_proiect"));
    saveScreenshot(incadrare.get(), QStringLiteral("incadrare"));
    problems = accessibilityProblems(incadrare.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// At 1280 × 800 with the program's theme: the staffing sheet's column is
// 520 wide, and "Înapoi" shows whole in its 180 × 40.
void TestRegisterScreens::staffingSheetAt1280x800()
{
    startWidgets(*qApp);
    Fixture f;
    auto page = f.open<IncadrareScreen>(QSize(1280, 800), QStringLiteral("incadrare_fisa"));
    auto *generate = page->findChild<QPushButton *>(QStringLiteral("incadrareGenereaza"));
    QCOMPARE(generate->width(), 520);
    auto *back = page->findChild<QPushButton *>(QStringLiteral("incadrareInapoi"));
    QCOMPARE(back->size(), QSize(180, 40));
    QVERIFY2(back->sizeHint().height() <= 40, qPrintable(QString::number(back->sizeHint().height())));
    QVERIFY2(back->sizeHint().width() <= 180, qPrintable(QString::number(back->sizeHint().width())));
    saveScreenshot(page.get(), QStringLiteral("incadrare_1280x800"));
}

QTEST_MAIN(TestRegisterScreens)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_register_screens.moc"
