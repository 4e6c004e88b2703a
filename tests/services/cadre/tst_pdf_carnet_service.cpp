// The class master's record-book PDF read back with poppler: its texts and
// pages, the dates, and the progress charts' rules, measured on the
// rendered page.
#include "core/errors.h"
#include "services/cadre/pdf_carnet_service.h"
#include "pdf_probe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::cadre;
using namespace zentrix::testing;

namespace {

const QDateTime kWhen(QDate(2026, 3, 14), QTime(9, 5));

QJsonObject grade(const QJsonValue &nota, const QString &data)
{
    QJsonObject g{{QStringLiteral("data"), data}};
    if (!nota.isUndefined())
        g.insert(QStringLiteral("nota"), nota);
    return g;
}

QJsonObject absence(const QJsonValue &motivat, const QString &data)
{
    return QJsonObject{{QStringLiteral("motivat"), motivat}, {QStringLiteral("data"), data}};
}

QJsonObject subject(const QString &name, const QString &teacher, const QJsonArray &note, const QJsonArray &absente)
{
    return QJsonObject{{QStringLiteral("disciplina"), name},
                       {QStringLiteral("profesor"), teacher},
                       {QStringLiteral("note"), note},
                       {QStringLiteral("absente"), absente}};
}

// Pixels of a bar colour, and the tallest and widest runs of them.
struct BarPixels {
    int count = 0;
    int height = 0;
    int width = 0;
    int right = -1;
};

bool near(QRgb pixel, const QColor &color)
{
    return qAbs(qRed(pixel) - color.red()) <= 8 && qAbs(qGreen(pixel) - color.green()) <= 8
           && qAbs(qBlue(pixel) - color.blue()) <= 8;
}

BarPixels barPixels(const QImage &image, const QColor &color)
{
    BarPixels b;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = near(image.pixel(x, y), color) ? run + 1 : 0;
            b.height = std::max(b.height, run);
            if (run > 0) {
                ++b.count;
                b.right = std::max(b.right, x);
            }
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = near(image.pixel(x, y), color) ? run + 1 : 0;
            b.width = std::max(b.width, run);
        }
    }
    return b;
}

const QColor kPass(0x42, 0xA5, 0xF5);
const QColor kFail(0xE5, 0x73, 0x73);

} // namespace

class TestPdfCarnetService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fmtDate_data();
    void fmtDate();
    void chartRules_data();
    void chartRules();
    void barWidths_data();
    void barWidths();
    void recordBook();
    void emptyRecordBook();
    void barsDrawnToScale_data();
    void barsDrawnToScale();
    void manyGradesStayOnThePage();
    void subjectListsThatAreNoLists_data();
    void subjectListsThatAreNoLists();
    void longRecordBookRepeatsItsHeader();
};

void TestPdfCarnetService::fmtDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("printed");
    QTest::newRow("year-month-day") << "2024-09-15" << "15.09.2024";
    QTest::newRow("no dashes") << "15.09.2024" << "15.09.2024";
    QTest::newRow("two parts") << "2024-09" << "2024-09";
    QTest::newRow("four parts") << "2024-09-15-1" << "2024-09-15-1";
    QTest::newRow("empty") << "" << "";
}

void TestPdfCarnetService::fmtDate()
{
    QFETCH(QString, date);
    QFETCH(QString, printed);
    QCOMPARE(PdfCarnetService::fmtDate(date), printed);
}

void TestPdfCarnetService::chartRules_data()
{
    QTest::addColumn<QString>("nota"); // "<none>": no grade sent
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("pass");
    QTest::newRow("4 is a red bar 24 high") << "4" << 4.0 << 24.0 << false;
    QTest::newRow("10 is a blue bar 60 high") << "10" << 10.0 << 60.0 << true;
    QTest::newRow("0.5 gets the least height") << "0.5" << 0.5 << 6.0 << false;
    QTest::newRow("5 is the pass mark") << "5" << 5.0 << 30.0 << true;
    QTest::newRow("4.99 is below it") << "4.99" << 4.99 << 29.94 << false;
    QTest::newRow("a qualifier draws as 5") << "FB" << 5.0 << 30.0 << true;
    QTest::newRow("no grade draws as 5") << "<none>" << 5.0 << 30.0 << true;
    QTest::newRow("above 10 is not cut") << "12" << 12.0 << 72.0 << true;
    QTest::newRow("a negative grade") << "-3" << -3.0 << 6.0 << false;
}

void TestPdfCarnetService::chartRules()
{
    QFETCH(QString, nota);
    QFETCH(double, value);
    QFETCH(double, height);
    QFETCH(bool, pass);
    const std::optional<QString> given = nota == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(nota);
    const double v = PdfCarnetService::chartValue(given);
    QCOMPARE(v, value);
    QCOMPARE(PdfCarnetService::barHeight(v), height);
    QCOMPARE(PdfCarnetService::isPass(v), pass);
}

void TestPdfCarnetService::barWidths_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("bar");
    QTest::addColumn<int>("perLine");
    QTest::newRow("2 grades") << 2 << 186.0 << 180.0 << 2;
    QTest::newRow("10 grades") << 10 << 34.0 << 28.0 << 10;
    QTest::newRow("32 fit on one line") << 32 << 16.0 << 10.0 << 32;
    QTest::newRow("40 grades: two lines of 20") << 40 << 16.0 << 10.0 << 20;
    QTest::newRow("33 grades: 17 and 16") << 33 << 16.0 << 10.0 << 17;
    QTest::newRow("70 grades: three lines") << 70 << 16.0 << 10.0 << 24;
}

void TestPdfCarnetService::barWidths()
{
    QFETCH(int, bars);
    QFETCH(double, column);
    QFETCH(double, bar);
    QFETCH(int, perLine);
    QCOMPARE(PdfCarnetService::barColumnWidth(bars), column);
    QCOMPARE(PdfCarnetService::barWidth(bars), bar);
    QCOMPARE(PdfCarnetService::barsPerLine(bars), perLine);
}

void TestPdfCarnetService::recordBook()
{
    const QJsonArray discipline{
        subject(QStringLiteral("Matematică"), QStringLiteral("Popescu Andrei"),
                QJsonArray{grade(9, QStringLiteral("2024-09-15")), grade(QStringLiteral("10"), QStringLiteral("2024-10-02")),
                           grade(QJsonValue(), QStringLiteral("2024-11-20"))},
                QJsonArray{}),
        subject(QStringLiteral("Istorie"), QString(), QJsonArray{grade(7, QStringLiteral("12.10.2024"))},
                QJsonArray{absence(true, QStringLiteral("2024-10-01")), absence(1, QStringLiteral("2024-10-02")),
                           absence(QStringLiteral("1"), QStringLiteral("2024-10-03"))}),
        subject(QStringLiteral("Biologie"), QStringLiteral("Ionescu Maria"), QJsonArray{}, QJsonArray{})};
    const QByteArray pdf = PdfCarnetService::genereazaCarnet(discipline, QStringLiteral("Dumitrescu Elena"),
                                                             QStringLiteral("7B"), kWhen);
    renderPdfPage(pdf, 1, 60, QStringLiteral("carnet_diriginte"));
    renderPdfPage(pdf, 2, 60, QStringLiteral("carnet_diriginte"));
    const QStringList pages = pdfPageLines(pdf);
    // The progress title goes on with its chart to the second page.
    QVERIFY2(pages.size() == 2, qPrintable(pages.join(QStringLiteral("\n----\n"))));
    QVERIFY(pages.at(1).contains(QStringLiteral("FIȘE DE PROGRES Evoluție — Matematică")));
    const QString page = pages.join(QLatin1Char(' '));
    const auto expect = [&page](const QString &expected) {
        QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + page));
    };
    for (const char *expected :
         {"CARNET ELEV", "Elev: Dumitrescu Elena", "Clasa: 7B", "Catalog VELMORA", "Generat: 14.03.2026 09:05",
          "CENTRALIZATOR NOTE", "CENTRALIZATOR ABSENȚE", "DETALII PER DISCIPLINĂ", "FIȘE DE PROGRES", "Pagina 1 / 2", "Pagina 2 / 2",
          // 3 subjects, 4 grades, 3 absences of which the text "1" is not motivated.
          "Discipline Note Absențe Motivate Nemotivate 3 4 3 2 1",
          // A grade sent without a value shows "-" in the summary.
          "1 Matematică Popescu Andrei 9, 10, - 3", "2 Istorie 7 1", "3 Biologie Ionescu Maria - 0",
          // Only Istorie has absences, under its own number.
          "2 Istorie 3 2 1", "TOTAL 3 2 1",
          // Details: the teacher's line, dates as day.month.year (or as sent).
          "Prof. Popescu Andrei", "1 15.09.2024 9", "2 02.10.2024 10", "3 20.11.2024", "1 12.10.2024 7",
          "1 01.10.2024 Motivată", "2 02.10.2024 Motivată", "3 03.10.2024 Nemotivată",
          // Only Matematică has two grades or more.
          "Evoluție — Matematică"})
        expect(QString::fromUtf8(expected));
    QVERIFY(!page.contains(QStringLiteral("1 Matematică 0")));
    QVERIFY(!page.contains(QStringLiteral("Prof. Istorie")));
    QVERIFY(!page.contains(QStringLiteral("Evoluție — Istorie")));
    QVERIFY(!page.contains(QStringLiteral("Evoluție — Biologie")));
    // Biologie has neither grades nor absences: no detail block.
    QCOMPARE(page.count(QStringLiteral("Biologie")), 1);
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("Carnet Elev — Dumitrescu Elena")));
}

void TestPdfCarnetService::emptyRecordBook()
{
    const QByteArray pdf = PdfCarnetService::genereazaCarnet(QJsonArray(), QStringLiteral("Elev"), QString(), kWhen);
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), 1);
    const QString page = pages.first();
    QVERIFY2(page.contains(QStringLiteral("Discipline Note Absențe Motivate Nemotivate 0 0 0 0 0")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("CENTRALIZATOR NOTE Nr. Disciplina Profesor Note Total CENTRALIZATOR ABSENȚE")));
    QVERIFY(page.contains(QStringLiteral("Nemotivate TOTAL 0 0 0")));
    // The last two titles stand with nothing under them.
    QVERIFY(page.contains(QStringLiteral("DETALII PER DISCIPLINĂ FIȘE DE PROGRES Pagina 1 / 1")));
    QVERIFY(page.contains(QStringLiteral("Clasa:")));
}

void TestPdfCarnetService::barsDrawnToScale_data()
{
    QTest::addColumn<QJsonArray>("note");
    QTest::addColumn<int>("passHeight"); // 0: no bar of that colour
    QTest::addColumn<int>("failHeight");
    QTest::addColumn<int>("barWidth");
    QTest::newRow("4 and 10") << QJsonArray{grade(4, QStringLiteral("2024-10-01")), grade(10, QStringLiteral("2024-10-08"))}
                              << 60 << 24 << 180;
    QTest::newRow("qualifiers draw as 5") << QJsonArray{grade(QStringLiteral("FB"), QStringLiteral("2024-10-01")),
                                                       grade(QStringLiteral("B"), QStringLiteral("2024-10-08"))}
                                          << 30 << 0 << 180;
    QTest::newRow("0.5 and 9, four bars") << QJsonArray{grade(0.5, QStringLiteral("2024-10-01")), grade(9, QString()),
                                                        grade(9, QString()), grade(9, QString())}
                                          << 54 << 6 << 85;
}

void TestPdfCarnetService::barsDrawnToScale()
{
    QFETCH(QJsonArray, note);
    QFETCH(int, passHeight);
    QFETCH(int, failHeight);
    QFETCH(int, barWidth);
    const QByteArray pdf = PdfCarnetService::genereazaCarnet(
        QJsonArray{subject(QStringLiteral("Fizică"), QStringLiteral("Pop Ion"), note, QJsonArray{})},
        QStringLiteral("Elev"), QString(), kWhen);
    // At 72 dpi a point is a pixel.
    const QImage page = renderPdfPage(pdf, 1, 72);
    QVERIFY(!page.isNull());
    const BarPixels pass = barPixels(page, kPass);
    const BarPixels fail = barPixels(page, kFail);
    QVERIFY2(qAbs(pass.height - passHeight) <= 1, qPrintable(QString::number(pass.height)));
    QVERIFY2(qAbs(fail.height - failHeight) <= 1, qPrintable(QString::number(fail.height)));
    QVERIFY2(qAbs(std::max(pass.width, fail.width) - barWidth) <= 1,
             qPrintable(QString::number(std::max(pass.width, fail.width))));
}

void TestPdfCarnetService::manyGradesStayOnThePage()
{
    QJsonArray note;
    for (int i = 0; i < 40; ++i)
        note.append(grade(i % 2 == 0 ? 9 : 3, QStringLiteral("2025-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))));
    const QByteArray pdf = PdfCarnetService::genereazaCarnet(
        QJsonArray{subject(QStringLiteral("Sport"), QStringLiteral("Pop Ion"), note, QJsonArray{})},
        QStringLiteral("Elev"), QString(), kWhen);
    const QStringList pages = pdfPageLines(pdf);
    QVERIFY(!pages.isEmpty());
    const QString last = pages.last();
    QVERIFY2(last.contains(QStringLiteral("Evoluție — Sport")), qPrintable(pages.join(QStringLiteral("\n----\n"))));
    // Every bar stays inside the right margin of 32.
    const QImage page = renderPdfPage(pdf, pages.size(), 72, QStringLiteral("carnet_diriginte_bars"));
    const BarPixels pass = barPixels(page, kPass);
    const BarPixels fail = barPixels(page, kFail);
    QVERIFY2(qAbs(pass.height - 54) <= 1, qPrintable(QString::number(pass.height)));
    QVERIFY2(qAbs(fail.height - 18) <= 1, qPrintable(QString::number(fail.height)));
    QVERIFY(pass.count > 0 && fail.count > 0);
    QVERIFY2(std::max(pass.right, fail.right) < 595 - 32, qPrintable(QString::number(std::max(pass.right, fail.right))));
}

void TestPdfCarnetService::subjectListsThatAreNoLists_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("fails");
    QTest::newRow("grades as text") << "note" << QJsonValue(QStringLiteral("9, 10")) << true;
    QTest::newRow("absences as an object") << "absente" << QJsonValue(QJsonObject{}) << true;
    QTest::newRow("grades as a number") << "note" << QJsonValue(3) << true;
    QTest::newRow("grades null") << "note" << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("absences missing") << "absente" << QJsonValue(QJsonValue::Undefined) << false;
}

void TestPdfCarnetService::subjectListsThatAreNoLists()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, fails);
    QJsonObject s = subject(QStringLiteral("Chimie"), QString(), QJsonArray{grade(8, QString())}, QJsonArray{});
    if (value.isUndefined())
        s.remove(key);
    else
        s.insert(key, value);
    bool raised = false;
    QByteArray pdf;
    try {
        pdf = PdfCarnetService::genereazaCarnet(QJsonArray{s}, QStringLiteral("Elev"), QString(), kWhen);
    } catch (const ServiceError &) {
        raised = true;
    }
    QCOMPARE(raised, fails);
    QCOMPARE(pdf.isEmpty(), fails);
}

void TestPdfCarnetService::longRecordBookRepeatsItsHeader()
{
    QJsonArray discipline;
    for (int i = 1; i <= 14; ++i)
        discipline.append(subject(QStringLiteral("Disciplina %1").arg(i), QStringLiteral("Prof %1").arg(i),
                                  QJsonArray{grade(8, QStringLiteral("2025-01-10")), grade(4, QStringLiteral("2025-02-10")),
                                             grade(9, QStringLiteral("2025-03-10"))},
                                  QJsonArray{absence(i % 2, QStringLiteral("2025-01-11"))}));
    const QByteArray pdf =
        PdfCarnetService::genereazaCarnet(discipline, QStringLiteral("Pop Dan"), QStringLiteral("8A"), kWhen);
    const QStringList pages = pdfPageLines(pdf);
    QVERIFY(pages.size() >= 3);
    for (int i = 0; i < pages.size(); ++i) {
        for (const QString &line : {QStringLiteral("CARNET ELEV"), QStringLiteral("Elev: Pop Dan"), QStringLiteral("Clasa: 8A")})
            QVERIFY(pages.at(i).contains(line));
        QVERIFY(pages.at(i).contains(QStringLiteral("Pagina %1 / %2").arg(i + 1).arg(pages.size())));
        // A subject's block is never cut: no page goes on with the rest of one.
        static const QRegularExpression continued(
            QStringLiteral("Clasa: 8A (Nr\\. Data|Note:|Absențe:|\\d+ \\d\\d\\.\\d\\d\\.\\d{4})"));
        QVERIFY2(!pages.at(i).contains(continued), qPrintable(pages.at(i)));
    }
    QVERIFY(pages.join(QLatin1Char(' ')).contains(QStringLiteral("Evoluție — Disciplina 14")));
    QVERIFY(pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages.size()))));
    for (int i = 1; i <= pages.size(); ++i)
        renderPdfPage(pdf, i, 60, QStringLiteral("carnet_diriginte_long"));
}

QTEST_MAIN(TestPdfCarnetService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_pdf_carnet_service.moc"
