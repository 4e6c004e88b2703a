// The progress-sheet PDF read back with poppler, and the chart's scale.
#include "services/cadre/pdf_progres_service.h"
#include "pdf_probe.h"
#include "services/contrast.h"

#include <QImage>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::cadre;
using namespace zentrix::testing;

namespace {

FisaProgres fisa(int grades, int absences, bool calificative = false)
{
    FisaProgres f;
    f.numeElev = QStringLiteral("Popa Ioana");
    f.clasa = QStringLiteral("7B");
    f.disciplina = QStringLiteral("Matematică");
    f.calificative = calificative;
    f.profesor = QStringLiteral("Popescu Andrei");
    for (int i = 0; i < grades; ++i) {
        ProgresNota n;
        n.nota = QString::number(5 + i % 6);
        n.dataFormat = QStringLiteral("%1.03.2025").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        f.note << n;
    }
    for (int i = 0; i < absences; ++i) {
        ProgresAbsenta a;
        a.dataFormat = QStringLiteral("02.04.2025");
        a.motivat = i == 0;
        f.absente << a;
    }
    return f;
}

} // namespace

class TestPdfProgresService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chartScale_data();
    void chartScale();
    void sheet();
    void oneGradeHasNoChart();
    void noGradesNoAbsences();
    void twoPages();
    void chartStaysWithinTheMargins_data();
    void chartStaysWithinTheMargins();
    void summaryLabelsRead();
};

void TestPdfProgresService::chartScale_data()
{
    QTest::addColumn<bool>("calificative");
    QTest::addColumn<QString>("nota"); // "<none>": no value
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("good");
    QTest::newRow("FB") << true << "FB" << 5.0 << 100.0 << true;
    QTest::newRow("B") << true << "B" << 4.0 << 80.0 << true;
    QTest::newRow("S") << true << "S" << 3.0 << 60.0 << false;
    QTest::newRow("Ins") << true << "Ins" << 1.0 << 20.0 << false;
    QTest::newRow("outside the table draws as S") << true << "fb" << 3.0 << 60.0 << false;
    QTest::newRow("no qualifier draws as S") << true << "<none>" << 3.0 << 60.0 << false;
    QTest::newRow("4.50") << false << "4.50" << 4.5 << 45.0 << false;
    QTest::newRow("9") << false << "9" << 9.0 << 90.0 << true;
    QTest::newRow("5 is good") << false << "5" << 5.0 << 50.0 << true;
    QTest::newRow("0 gets the minimum") << false << "0" << 0.0 << 8.0 << false;
    QTest::newRow("unreadable mark is 5") << false << "abc" << 5.0 << 50.0 << true;
    QTest::newRow("no mark is 5") << false << "<none>" << 5.0 << 50.0 << true;
}

void TestPdfProgresService::chartScale()
{
    QFETCH(bool, calificative);
    QFETCH(QString, nota);
    QFETCH(double, value);
    QFETCH(double, height);
    QFETCH(bool, good);
    const std::optional<QString> given = nota == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(nota);
    const double v = PdfProgresService::chartValue(given, calificative);
    QCOMPARE(v, value);
    QCOMPARE(PdfProgresService::barHeight(v, calificative), height);
    QCOMPARE(PdfProgresService::isGood(v, calificative), good);
}

void TestPdfProgresService::sheet()
{
    const QByteArray pdf = PdfProgresService::genereazaFisaProgres(fisa(4, 2));
    renderPdfPage(pdf, 1, 60, QStringLiteral("fisa_progres"));
    const QStringList pages = pdfPageLines(pdf);
    QVERIFY2(pages.size() == 1, qPrintable(pages.join(QStringLiteral("\n----\n"))));
    const QString page = pages.first();
    for (const char *expected : {"FIȘA DE PROGRES", "Elev: Popa Ioana", "Clasa: 7B", "Disciplina: Matematică",
                                 "Profesor: Popescu Andrei", "EVOLUȚIE NOTE", "NOTE CRONOLOGIC", "ABSENȚE", "Motivată",
                                 "Nemotivată", "Pagina 1 / 1", "01.03", "01.03.2025"})
        QVERIFY2(page.contains(QString::fromUtf8(expected)), expected);
    const QString info = pdfInfo(pdf);
    QVERIFY(info.contains(QStringLiteral("Fișa de progres — Popa Ioana — Matematică")));
    QVERIFY(pdfInfo(pdf, true).contains(QStringLiteral("Popescu Andrei")));
    renderPdfPage(pdf, 1, 60, QStringLiteral("fisa_progres"));
}

void TestPdfProgresService::oneGradeHasNoChart()
{
    QVERIFY(!pdfPageLines(PdfProgresService::genereazaFisaProgres(fisa(1, 0))).first().contains(QStringLiteral("EVOLUȚIE")));
    QVERIFY(pdfPageLines(PdfProgresService::genereazaFisaProgres(fisa(2, 0))).first().contains(QStringLiteral("EVOLUȚIE NOTE")));
    QVERIFY(pdfPageLines(PdfProgresService::genereazaFisaProgres(fisa(2, 0, true)))
                .first()
                .contains(QStringLiteral("EVOLUȚIE CALIFICATIVE")));
}

void TestPdfProgresService::noGradesNoAbsences()
{
    const QString page = pdfPageLines(PdfProgresService::genereazaFisaProgres(fisa(0, 0))).first();
    QVERIFY(page.contains(QStringLiteral("Nicio notă")));
    QVERIFY(!page.contains(QStringLiteral("EVOLUȚIE")));
    QVERIFY(!page.contains(QStringLiteral("ABSENȚE")));
    QVERIFY(page.contains(QStringLiteral("Absențe")));
}

void TestPdfProgresService::twoPages()
{
    const QByteArray pdf = PdfProgresService::genereazaFisaProgres(fisa(30, 6));
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).contains(QStringLiteral("FIȘA DE PROGRES")));
    QVERIFY(pages.at(1).contains(QStringLiteral("FIȘA DE PROGRES")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Pagina 1 / 2")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Pagina 2 / 2")));
    renderPdfPage(pdf, 2, 60, QStringLiteral("fisa_progres_p2"));
}

void TestPdfProgresService::chartStaysWithinTheMargins_data()
{
    QTest::addColumn<int>("grades");
    QTest::newRow("10 grades") << 10;
    QTest::newRow("24 grades") << 24;
    QTest::newRow("30 grades") << 30;
    QTest::newRow("60 grades") << 60;
}

// Every bar of the chart is drawn, and nothing of the first page passes
// the 40 pt margins: the columns that do not fit go on another row.
void TestPdfProgresService::chartStaysWithinTheMargins()
{
    QFETCH(int, grades);
    const QByteArray pdf = PdfProgresService::genereazaFisaProgres(fisa(grades, 0));
    const QImage page = renderPdfPage(pdf, 1, 72, QStringLiteral("fisa_progres_chart_%1").arg(grades));
    QVERIFY(!page.isNull());
    const int margin = 40;
    const auto inked = [&page](int x0, int x1) {
        for (int y = 0; y < page.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(page.pixel(x, y)) < 240)
                    return true;
        return false;
    };
    QVERIFY2(!inked(page.width() - margin + 1, page.width()), "ink past the right margin");
    QVERIFY2(!inked(0, margin - 1), "ink past the left margin");
    // One bar per grade: count the blue and red bars' runs along the rows of the chart.
    int bars = 0;
    for (int y = 0; y < page.height(); ++y) {
        int runs = 0;
        bool in = false;
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            const bool bar = (c.blue() > 200 && c.red() < 120) || (c.red() > 200 && c.green() < 150 && c.blue() < 150);
            runs += bar && !in ? 1 : 0;
            in = bar;
        }
        // The bottom row of each chart row shows all its bars.
        bars = std::max(bars, runs);
    }
    QVERIFY2(bars >= std::min(grades, 20), qPrintable(QString::number(bars)));
}

// The summary's labels ("Note", "Absențe", "Motivate", "Nemotivate") in
// grey words that read at 4.5:1 on the box's light blue, as drawn.
void TestPdfProgresService::summaryLabelsRead()
{
    const QByteArray pdf = PdfProgresService::genereazaFisaProgres(fisa(4, 2));
    const QImage page = renderPdfPage(pdf, 1, 144, QStringLiteral("fisa_progres_sumar"));
    QVERIFY(!page.isNull());
    const QColor tint(0xE3, 0xF2, 0xFD);
    const auto tinted = [&](int y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += page.pixelColor(x, y) == tint ? 1 : 0;
        return count;
    };
    // The summary box: the first band of rows filled with the light blue.
    int top = 0;
    while (top < page.height() && tinted(top) < page.width() / 3)
        ++top;
    QVERIFY2(top < page.height(), "no summary box");
    int bottom = top;
    while (bottom + 1 < page.height() && tinted(bottom + 1) > 0)
        ++bottom;
    QVERIFY(bottom - top > 30);
    // Its grey words: the darkest neutral pixels in it.
    QColor darkest = tint;
    int greys = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (std::abs(c.red() - c.green()) <= 6 && std::abs(c.green() - c.blue()) <= 6 && c.red() < 200) {
                ++greys;
                if (c.lightness() < darkest.lightness())
                    darkest = c;
            }
        }
    }
    QVERIFY2(greys > 50, qPrintable(QString::number(greys)));
    const double ratio = contrastRatio(darkest, tint);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on the light blue: %2:1").arg(darkest.name()).arg(ratio, 0, 'f', 2)));
}

QTEST_MAIN(TestPdfProgresService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_pdf_progres_service.moc"
