// The pupil's record-book PDF read back with poppler: its texts, the
// grades or qualifiers decision, the absence table and the pages.
#include "services/elev/pdf_carnet_elev_service.h"
#include "pdf_probe.h"

#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::elev;
using namespace zentrix::testing;

namespace {

CarnetEntry entry(const QString &subject, const QString &grades, int absences = 0, int excused = 0,
                  const QString &media = {})
{
    CarnetEntry e;
    e.disciplina = subject;
    e.nota = grades;
    e.numarAbsente = absences;
    e.numarAbsenteMotivate = excused;
    e.mediaNote = media;
    e.profesor = QStringLiteral("Popescu Andrei");
    return e;
}

const QDateTime kWhen(QDate(2026, 3, 14), QTime(9, 5));

} // namespace

class TestPdfCarnetElevService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detectCalificativ_data();
    void detectCalificativ();
    void gradesDocument();
    void qualifierDocument();
    void emptyRecordBook();
    void longRecordBookRepeatsItsHeader();
};

void TestPdfCarnetElevService::detectCalificativ_data()
{
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<bool>("calificativ");
    QTest::newRow("FB first") << QStringList{"\n FB \nB"} << true;
    QTest::newRow("a number first, FB later") << QStringList{"9.50\nFB"} << false;
    QTest::newRow("FB (12.03) decides nothing") << QStringList{"FB (12.03)\nS"} << true;
    QTest::newRow("lower-case fb is no code") << QStringList{"fb"} << false;
    QTest::newRow("the second entry decides") << QStringList{"", "Ins"} << true;
    QTest::newRow("nothing decides") << QStringList{"absent"} << false;
    QTest::newRow("no entries") << QStringList{} << false;
}

void TestPdfCarnetElevService::detectCalificativ()
{
    QFETCH(QStringList, grades);
    QFETCH(bool, calificativ);
    QList<CarnetEntry> entries;
    for (const QString &g : grades)
        entries << entry(QStringLiteral("X"), g);
    QCOMPARE(PdfCarnetElevService::detectCalificativ(entries), calificativ);
}

void TestPdfCarnetElevService::gradesDocument()
{
    const QList<CarnetEntry> entries{entry(QStringLiteral("Matematică"), QStringLiteral("9\n\n10\n"), 5, 2, QStringLiteral("9.50")),
                                     entry(QStringLiteral("Istorie"), QStringLiteral("8"), 0, 1),
                                     entry(QStringLiteral("Biologie"), QString(), 1, 0)};
    const QByteArray pdf = PdfCarnetElevService::genereazaCarnet(QStringLiteral("6B"), entries,
                                                                 QStringLiteral("Dumitrescu Elena"), kWhen);
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), 1);
    const QString page = pages.first().normalized(QString::NormalizationForm_KC);
    for (const char *expected : {"CARNET ELEV", "Elev: Dumitrescu Elena", "Clasa: 6B", "Catalog VELMORA",
                                 "Generat: 14.03.2026 09:05", "CENTRALIZATOR NOTE", "Media", "9, 10", "9.50",
                                 "CENTRALIZATOR ABSENȚE", "Nemotivate", "TOTAL", "Pagina 1 / 1"})
        QVERIFY2(page.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + QStringLiteral(" in: ") + page));
    // Biology has no grades ("-"); history has no absences and is left out
    // of the absence table, whose total counts the shown rows only.
    QVERIFY(page.contains(QStringLiteral("Biologie Popescu Andrei -")));
    QVERIFY(page.contains(QStringLiteral("TOTAL 6 2 4")));
    QVERIFY(!page.contains(QStringLiteral("2 Istorie 0")));
    // Summary: 3 subjects, 3 grades, 6 absences, 3 excused, 3 unexcused
    // (3 + history's -1 + 1).
    QVERIFY(page.contains(QStringLiteral("Discipline Note Absențe Motivate Nemotivate 3 3 6 3 3")));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("Carnet Elev — Dumitrescu Elena")));
    renderPdfPage(pdf, 1, 60, QStringLiteral("carnet_elev"));
}

void TestPdfCarnetElevService::qualifierDocument()
{
    const QByteArray pdf = PdfCarnetElevService::genereazaCarnet(
        QStringLiteral("3C"), {entry(QStringLiteral("Comunicare în limba română"), QStringLiteral("FB\nB"))},
        QStringLiteral("Ene Ana"), kWhen);
    // The ligature of "fi" read back as two letters.
    const QString page = pdfPageLines(pdf).first().normalized(QString::NormalizationForm_KC);
    QVERIFY(page.contains(QStringLiteral("CENTRALIZATOR CALIFICATIVE")));
    QVERIFY2(page.contains(QStringLiteral("Calificative")), qPrintable(page));
    QVERIFY(!page.contains(QStringLiteral("Media")));
    QVERIFY(page.contains(QStringLiteral("FB, B")));
}

void TestPdfCarnetElevService::emptyRecordBook()
{
    const QByteArray pdf = PdfCarnetElevService::genereazaCarnet(QString(), {}, QStringLiteral("Elev"), kWhen);
    const QString page = pdfPageLines(pdf).first();
    QVERIFY(page.contains(QStringLiteral("CENTRALIZATOR NOTE")));
    QVERIFY(page.contains(QStringLiteral("TOTAL 0 0 0")));
}

void TestPdfCarnetElevService::longRecordBookRepeatsItsHeader()
{
    QList<CarnetEntry> entries;
    for (int i = 1; i <= 60; ++i)
        entries << entry(QStringLiteral("Disciplina %1").arg(i), QStringLiteral("8\n9"), i % 3, 0, QStringLiteral("8.50"));
    const QByteArray pdf =
        PdfCarnetElevService::genereazaCarnet(QStringLiteral("7B"), entries, QStringLiteral("Pop Dan"), kWhen);
    const QStringList pages = pdfPageLines(pdf);
    QVERIFY(pages.size() >= 2);
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY(pages.at(i).contains(QStringLiteral("CARNET ELEV")));
        QVERIFY(pages.at(i).contains(QStringLiteral("Pagina %1 / %2").arg(i + 1).arg(pages.size())));
    }
}

QTEST_MAIN(TestPdfCarnetElevService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_pdf_carnet_elev_service.moc"
