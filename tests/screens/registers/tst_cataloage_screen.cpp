// The grade-book PDF screen against the demo school: classes, pupils, the
// stored PDF's state, generation, regeneration and the stored copy.
#include "accessibility_walker.h"
#include "busy_button_probe.h"
#include "drawn_contrast.h"
#include "card_list_probe.h"
#include "drawn_words.h"
#include "school_fixture.h"
#include "screenshot.h"
#include "small_disk.h"

#include "core/providers/an_scolar_provider.h"
#include "screens/registers/cataloage_screen.h"
#include "widgets/controls/busy_overlay.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::registers;

namespace {

const QString kCheck = paths::mainSibling(QStringLiteral("catalog_pdf_check.php"));
const QString kPdf = paths::mainSibling(QStringLiteral("catalog_pdf.php"));

struct Fixture : SchoolFixture {

    std::unique_ptr<CataloageScreen> open()
    {
        auto page = ScreenFixture::open<CataloageScreen>(QSize(1100, 700));
        CataloageScreen *raw = page.get();
        waitUntil([raw] { return !raw->classes().isEmpty(); });
        return page;
    }

    // Selects the class in row and waits for its pupils and PDF check.
    void select(CataloageScreen *page, int row)
    {
        QVERIFY(clickRow(page->classList(), row));
        QVERIFY(waitUntil([page] { return !page->isChecking() && page->pdfState().has_value(); }));
    }
};

QString text(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label && label->isVisibleTo(page) ? label->text() : QString();
}

} // namespace

class TestCataloageScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileNames_data();
    void fileNames();
    void dates_data();
    void dates();
    void classesAndPupils();
    void statusOfEachClass_data();
    void statusOfEachClass();
    void generatingANewGradeBook();
    void aLockLeftByACrashKeepsNoGradeBookShut();
    void generatingOnADiskThatRunsOutOfRoom_data();
    void generatingOnADiskThatRunsOutOfRoom();
    void currentGradeBookAsksFirst_data();
    void currentGradeBookAsksFirst();
    void storedCopyIsDownloadedAndOpened();
    void storedCopyFailures_data();
    void storedCopyFailures();
    void failedCheckStillGenerates();
    void repliesThatAreNotPdf_data();
    void repliesThatAreNotPdf();
    void noClassSelected();
    void screenIsReachable();
};

void TestCataloageScreen::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("diacritics, blanks and slash") << "a IX-a A / științe" << "Catalog_a_IX-a_A____tiin_e.pdf";
    QTest::newRow("identifier") << "302" << "Catalog_302.pdf";
    QTest::newRow("path") << "../../x" << "Catalog_______x.pdf";
}

void TestCataloageScreen::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(CataloageScreen::fileNameFor(name), file);
}

void TestCataloageScreen::dates_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date and time") << "2025-03-07 09:05:00" << "07.03.2025 09:05";
    QTest::newRow("ISO with T") << "2025-11-30T18:40:12" << "30.11.2025 18:40";
    QTest::newRow("not a date") << "ieri" << "ieri";
}

void TestCataloageScreen::dates()
{
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    QCOMPARE(CataloageScreen::formatDate(raw), shown);
}

void TestCataloageScreen::classesAndPupils()
{
    Fixture f;
    auto page = f.open();
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Print Catalog - VELMORA"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("cataloageClaseCardHeader"))->text(),
             QStringLiteral("Formațiune (3)"));
    QCOMPARE(rowTexts(page->classList()),
             (QStringList{QStringLiteral("a V-a A"), QStringLiteral("a VII-a B"), QStringLiteral("a III-a C")}));
    QCOMPARE(f.backend().last(paths::kMain, QStringLiteral("clase")).queryValue(QStringLiteral("id_an_scolar")),
             QStringLiteral("7"));
    // Before a class is chosen its rows read selectable, none selected;
    // then the chosen one reads selected, as it is drawn.
    QCOMPARE(selectedRows(page->classList()), QStringList());
    f.select(page.get(), 1);
    QCOMPARE(selectedRows(page->classList()), QStringList{QStringLiteral("a VII-a B")});
    const int pupils = int(f.school->pupilsOf(302).size());
    QCOMPARE(page->pupilList()->model()->rowCount(), pupils);
    QCOMPARE(rowData(page->pupilList(), 1, CardListModel::BadgeRole).toString(), QStringLiteral("2."));
    QCOMPARE(rowTexts(page->pupilList()).constFirst(), f.school->pupilsOf(302).constFirst().fullName());
    QCOMPARE(text(page.get(), QStringLiteral("cataloageEleviCardHeader")), QStringLiteral("Elevi formațiune – a VII-a B"));
    QCOMPARE(text(page.get(), QStringLiteral("cataloageClasa")), QStringLiteral("a VII-a B"));
    QCOMPARE(text(page.get(), QStringLiteral("cataloageEleviAn")),
             QString::number(pupils) + QStringLiteral(" elevi  •  An: 2025/2026"));
    const RecordedRequest check = f.backend().last(kCheck);
    QCOMPARE(check.queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("302"));
    QCOMPARE(check.queryValue(QStringLiteral("id_judet")), QStringLiteral("4"));
    QCOMPARE(check.queryValue(QStringLiteral("id_unitate")), QStringLiteral("105"));
    saveScreenshot(page.get(), QStringLiteral("cataloage"));
}

void TestCataloageScreen::statusOfEachClass_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("generated");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("canView");
    QTest::newRow("never generated") << 0 << "Catalogul nu a fost generat încă" << QString() << "Generare Catalog PDF"
                                     << false;
    QTest::newRow("current") << 1 << "PDF existent • la zi" << "Generat: 07.03.2025 09:05" << "Generare Catalog PDF"
                             << true;
    QTest::newRow("changed since") << 2 << "PDF existent • necesită actualizare" << "Generat: 01.02.2025 14:20"
                                   << "Actualizare Catalog PDF" << true;
}

void TestCataloageScreen::statusOfEachClass()
{
    QFETCH(int, row);
    QFETCH(QString, status);
    QFETCH(QString, generated);
    QFETCH(QString, label);
    QFETCH(bool, canView);
    Fixture f;
    auto page = f.open();
    QVERIFY(!button(page.get(), QStringLiteral("cataloageGenereaza"))->isEnabled());
    f.select(page.get(), row);
    QCOMPARE(text(page.get(), QStringLiteral("cataloageStatus")), status);
    QCOMPARE(text(page.get(), QStringLiteral("cataloageGenerat")), generated);
    QCOMPARE(button(page.get(), QStringLiteral("cataloageGenereaza"))->text(), label);
    QVERIFY(button(page.get(), QStringLiteral("cataloageGenereaza"))->isEnabled());
    QCOMPARE(button(page.get(), QStringLiteral("cataloageVizualizare"))->isEnabled(), canView);
    // The state and the button's words read at 4.5:1 as drawn (the orange
    // of "necesită actualizare" too).
    QApplication::processEvents();
    const double state =
        drawnWordContrast(page->findChild<QLabel *>(QStringLiteral("cataloageStatus")), status.section(QStringLiteral(" • "), -1));
    QVERIFY2(state >= AppTheme::kMessageContrast, qPrintable(QString::number(state)));
    const double words = drawnWordContrast(button(page.get(), QStringLiteral("cataloageGenereaza")), label);
    QVERIFY2(words >= AppTheme::kMessageContrast, qPrintable(QString::number(words)));
}

void TestCataloageScreen::generatingANewGradeBook()
{
    Fixture f;
    f.backend().replyOnce(kPdf, QString(), FakeReply::bytes("%PDF-1.4 catalog").delayed(1500));
    auto page = f.open();
    f.select(page.get(), 0);
    const QImage idle = drawnIcon(button(page.get(), QStringLiteral("cataloageGenereaza")));
    QTest::mouseClick(button(page.get(), QStringLiteral("cataloageGenereaza")), Qt::LeftButton);
    QVERIFY(page->busy()->isBusy());
    QCOMPARE(page->busy()->text(), QStringLiteral("Se generează catalogul a V-a A..."));
    QCOMPARE(button(page.get(), QStringLiteral("cataloageGenereaza"))->text(), QStringLiteral("Se generează..."));
    const QStringList busy =
        busyLookProblems(button(page.get(), QStringLiteral("cataloageGenereaza")), QStringLiteral("Se generează..."), idle);
    QVERIFY2(busy.isEmpty(), qPrintable(busy.join(QStringLiteral("; "))));
    const QString path = f.tempFile(QStringLiteral("Catalog_a_V-a_A.pdf"));
    QTRY_COMPARE(f.opened(), QStringList{QStringLiteral("openFile ") + path});
    QVERIFY(!page->busy()->isBusy());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 catalog"));
    const RecordedRequest r = f.backend().last(kPdf);
    QCOMPARE(r.queryValue(QStringLiteral("output")), QStringLiteral("inline"));
    // The status is checked again after generating.
    QTRY_COMPARE(f.backend().count(kCheck), 2);
}

// A program killed while it locked the grade book's copy left its lock
// empty: the copy, which always has the same name, opens all the same.
void TestCataloageScreen::aLockLeftByACrashKeepsNoGradeBookShut()
{
    Fixture f;
    const QString path = f.tempFile(QStringLiteral("Catalog_a_V-a_A.pdf"));
    QVERIFY(QDir().mkpath(f.env.platform().tempDir()));
    {
        QFile lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
    }
    f.backend().replyOnce(kPdf, QString(), FakeReply::bytes("%PDF-1.4 catalog"));
    auto page = f.open();
    f.select(page.get(), 0);
    QTest::mouseClick(button(page.get(), QStringLiteral("cataloageGenereaza")), Qt::LeftButton);
    QTRY_COMPARE(f.opened(), QStringList{QStringLiteral("openFile ") + path});
    QCOMPARE(snackText(page.get()), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 catalog"));
}

void TestCataloageScreen::generatingOnADiskThatRunsOutOfRoom_data()
{
    addRoomRows(8 * 1024);
}

// The grade book's copy on a disk with a little room left (the write stops
// after the part that fits) or none at all (not even the copy's lock fits):
// the user reads that the disk is full.
void TestCataloageScreen::generatingOnADiskThatRunsOutOfRoom()
{
    QFETCH(qint64, room);
    if (!inOwnMountNamespace())
        return;
    Fixture f;
    SmallDisk disk(f.env.platform().tempDir());
    if (!disk.mounted())
        QSKIP("no small disk here");
    QVERIFY(disk.fillLeaving(room));
    f.backend().replyOnce(kPdf, QString(), FakeReply::bytes("%PDF-1.4 catalog " + QByteArray(100000, 'c')));
    auto page = f.open();
    f.select(page.get(), 0);
    QTest::mouseClick(button(page.get(), QStringLiteral("cataloageGenereaza")), Qt::LeftButton);
    QTRY_COMPARE(snackText(page.get()),
                 QStringLiteral("Eroare generare: Discul este plin: fișierul Catalog_a_V-a_A.pdf nu a putut fi scris."));
    QVERIFY(f.opened().isEmpty());
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

void TestCataloageScreen::currentGradeBookAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("generations");
    QTest::newRow("cancel") << "cancelButton" << 0;
    QTest::newRow("escape") << "escape" << 0;
    QTest::newRow("regenerate") << "regenerateButton" << 1;
}

void TestCataloageScreen::currentGradeBookAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(int, generations);
    Fixture f;
    auto page = f.open();
    f.select(page.get(), 1);
    QTest::mouseClick(button(page.get(), QStringLiteral("cataloageGenereaza")), Qt::LeftButton);
    QDialog *dialog = shownDialog(page.get(), QStringLiteral("regenerateDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("confirmText"))->text().startsWith(
        QStringLiteral("Nu s-au detectat modificări față de ultima generare.")));
    auto *date = dialog->findChild<QLabel *>(QStringLiteral("regenerateDate"));
    QCOMPARE(date->text(), QStringLiteral("Ultima generare: 07.03.2025 09:05"));
    // The date reads on the dialog's white, as drawn.
    const double dateContrast = drawnContrast(date->grab().toImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY2(dateContrast >= AppTheme::kMessageContrast, qPrintable(QString::number(dateContrast)));
    // "Regenerează" is a filled orange button: the warning orange,
    // deepened in its hue until its white words read, as drawn.
    auto *regenerate = dialog->findChild<QPushButton *>(QStringLiteral("regenerateButton"));
    QVERIFY(regenerate && regenerate->isVisible());
    QCOMPARE(regenerate->text(), QStringLiteral("Regenerează"));
    const QColor fill = mostDrawn(regenerate->grab().toImage().convertToFormat(QImage::Format_RGB32));
    const QColor orange = AppTheme::readable(AppTheme::onPrimary, AppTheme::warning).fill;
    QVERIFY2(qAbs(fill.red() - orange.red()) <= 2 && qAbs(fill.green() - orange.green()) <= 2
                 && qAbs(fill.blue() - orange.blue()) <= 2,
             qPrintable(fill.name() + QStringLiteral(" drawn, ") + orange.name() + QStringLiteral(" expected")));
    if (answer == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->findChild<QPushButton *>(answer), Qt::LeftButton);
    if (generations > 0)
        QTRY_COMPARE(f.opened().size(), 1);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(kPdf), generations);
}

void TestCataloageScreen::storedCopyIsDownloadedAndOpened()
{
    Fixture f;
    auto page = f.open();
    f.select(page.get(), 1);
    // Its white words read on its blue, as drawn.
    QPushButton *view = button(page.get(), QStringLiteral("cataloageVizualizare"));
    QTRY_VERIFY(view->isEnabled());
    const double reads = drawnWordContrast(view, QStringLiteral("Vizualizare Catalog"));
    QVERIFY2(reads >= 4.5, qPrintable(QStringLiteral("%1:1").arg(reads, 0, 'f', 2)));
    QTest::mouseClick(view, Qt::LeftButton);
    const QString path = f.tempFile(QStringLiteral("Catalog_a_VII-a_B.pdf"));
    QTRY_COMPARE(f.opened(), QStringList{QStringLiteral("openFile ") + path});
    const RecordedRequest stored = f.backend().requests().constLast();
    QCOMPARE(stored.path, QStringLiteral("/cataloage/pdf/catalog_302.pdf"));
    QVERIFY(!stored.hasHeader("Authorization"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
}

void TestCataloageScreen::storedCopyFailures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString failed = QStringLiteral("Nu s-a putut descărca PDF-ul de pe server.");
    QTest::newRow("empty body") << "stored" << QByteArray() << 200 << failed;
    QTest::newRow("not found") << "stored" << QByteArray("nu") << 404 << failed;
    QTest::newRow("another host over http") << "http://evil.example/c.pdf" << QByteArray() << 200
                                            << "Eroare deschidere PDF: Adresa PDF-ului nu este sigură.";
    QTest::newRow("a local file") << "file:///etc/passwd" << QByteArray() << 200
                                  << "Eroare deschidere PDF: Adresa PDF-ului nu este sigură.";
    QTest::newRow("no address") << "" << QByteArray() << 200 << "URL-ul PDF-ului nu este disponibil.";
}

void TestCataloageScreen::storedCopyFailures()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    Fixture f;
    const QString stored = QStringLiteral("/cataloage/pdf/catalog_302.pdf");
    if (address == QLatin1String("stored")) {
        f.backend().reply(stored, QString(), FakeReply::bytes(body, "application/pdf", status));
    } else {
        QJsonObject reply{{QStringLiteral("success"), true}, {QStringLiteral("pdf_exists"), true},
                          {QStringLiteral("needs_update"), false}};
        if (!address.isEmpty())
            reply.insert(QStringLiteral("pdf_url"), address);
        f.backend().reply(kCheck, QString(), FakeReply::json(reply));
    }
    auto page = f.open();
    f.select(page.get(), 1);
    QTest::mouseClick(button(page.get(), QStringLiteral("cataloageVizualizare")), Qt::LeftButton);
    QTRY_COMPARE(snackText(page.get()), message);
    QTRY_VERIFY(!page->busy()->isBusy());
    QVERIFY(f.opened().isEmpty());
    QVERIFY(QDir(f.env.platform().tempDir()).entryList(QDir::Files).isEmpty());
}

void TestCataloageScreen::failedCheckStillGenerates()
{
    Fixture f;
    f.backend().reply(kCheck, QString(), FakeReply::text("down", 500));
    auto page = f.open();
    QVERIFY(clickRow(page->classList(), 1));
    QTRY_COMPARE(f.backend().count(kCheck), 1);
    QTRY_VERIFY(!page->isChecking());
    QVERIFY(!page->pdfState());
    QCOMPARE(text(page.get(), QStringLiteral("cataloageStatus")), QString());
    QVERIFY(!button(page.get(), QStringLiteral("cataloageVizualizare"))->isEnabled());
    QCOMPARE(button(page.get(), QStringLiteral("cataloageGenereaza"))->text(), QStringLiteral("Generare Catalog PDF"));
    QTest::mouseClick(button(page.get(), QStringLiteral("cataloageGenereaza")), Qt::LeftButton);
    QTRY_COMPARE(f.opened().size(), 1);
}

void TestCataloageScreen::repliesThatAreNotPdf_data()
{
    QTest::addColumn<int>("render");
    QTest::addColumn<QString>("message");
    using R = DemoSecretariat::Render;
    QTest::newRow("empty") << int(R::Empty) << "Serverul a returnat un PDF gol.";
    QTest::newRow("HTML error page") << int(R::HtmlErrorPage) << "Serverul a returnat un PDF gol.";
    QTest::newRow("JSON refusal") << int(R::JsonError) << "Nu există date pentru parametrii aleși.";
}

void TestCataloageScreen::repliesThatAreNotPdf()
{
    QFETCH(int, render);
    QFETCH(QString, message);
    Fixture f;
    f.school->secretariat.render = DemoSecretariat::Render(render);
    auto page = f.open();
    f.select(page.get(), 0);
    QTest::mouseClick(button(page.get(), QStringLiteral("cataloageGenereaza")), Qt::LeftButton);
    QTRY_COMPARE(snackText(page.get()), message);
    QTRY_VERIFY(!page->busy()->isBusy());
    QVERIFY(f.opened().isEmpty());
    QVERIFY(QDir(f.env.platform().tempDir()).entryList(QDir::Files).isEmpty());
}

void TestCataloageScreen::noClassSelected()
{
    Fixture f;
    auto page = f.open();
    page->genereazaPdf();
    QCOMPARE(snackText(page.get()), QStringLiteral("Selectează o formațiune!"));
    QCOMPARE(f.backend().count(kPdf), 0);
}

void TestCataloageScreen::screenIsReachable()
{
    Fixture f;
    auto page = f.open();
    f.select(page.get(), 1);
    const QStringList problems = accessibilityProblems(page.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCataloageScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_cataloage_screen.moc"
