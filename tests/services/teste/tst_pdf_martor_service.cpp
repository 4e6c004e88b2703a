// The answer key: formula text, the two sections and the points table as
// poppler reads them, pictures that fail, and SVG pictures that reach out.
#include "await.h"
#include "pdf_probe.h"

#include "services/teste/pdf_martor_service.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::teste;

namespace {

// Runs written as "text", "^text" (raised) and "_text" (lowered), joined by "|".
QString describe(const std::vector<pdf::Run> &runs)
{
    QStringList parts;
    for (const pdf::Run &r : runs)
        parts << (r.style.script == pdf::Script::Superscript ? QStringLiteral("^")
                  : r.style.script == pdf::Script::Subscript ? QStringLiteral("_")
                                                             : QString())
                     + r.text;
    return parts.join(QLatin1Char('|'));
}

QByteArray png(const QColor &color, int w = 20, int h = 10)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

OptiuneDB optiune(int id, const QString &eticheta, bool corecta, bool imagine = false)
{
    OptiuneDB o;
    o.id = id;
    o.eticheta = eticheta;
    o.esteCorecta = corecta;
    o.areImagine = imagine;
    return o;
}

IntrebareDB intrebare(int id, const QString &enunt, const QString &tip, double punctaj, QList<OptiuneDB> optiuni,
                      bool imagine = false)
{
    IntrebareDB q;
    q.id = id;
    q.enunt = enunt;
    q.tipIntrebare = tip;
    q.punctaj = punctaj;
    q.optiuni = std::move(optiuni);
    q.areImagine = imagine;
    return q;
}

int pictureCount(const QByteArray &pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("m.pdf")));
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(pdf);
    file.close();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file.fileName()});
    if (!p.waitForFinished(30000))
        return -1;
    // Two heading lines, then one line per picture (a soft mask counts too).
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int count = 0;
    for (const QString &line : lines.mid(2))
        if (line.simplified().split(QLatin1Char(' ')).value(2) == QStringLiteral("image"))
            ++count;
    return count;
}

} // namespace

class TestPdfMartorService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanLatex_data();
    void cleanLatex();
    void richRuns_data();
    void richRuns();
    void formatPunctaj_data();
    void formatPunctaj();
    void answerKeyTextsAndPointsTable();
    void smallQuestionnaireKeepsToItsPages();
    void longTitleWrapsBesideTheTeacher();
    void svgPictures_data();
    void svgPictures();
};

void TestPdfMartorService::cleanLatex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    const QString sup = QStringLiteral("\x01"), supEnd = QStringLiteral("\x02");
    const QString sub = QStringLiteral("\x03"), subEnd = QStringLiteral("\x04");
    QTest::newRow("power") << "x^2 + y_{10}" << "x" + sup + "2" + supEnd + " + y" + sub + "10" + subEnd;
    QTest::newRow("frac") << "\\frac{1}{2}" << "1/2";
    QTest::newRow("sqrt") << "\\sqrt{9}" << "sqrt9";
    QTest::newRow("unknown command") << "\\sin x" << "x";
    QTest::newRow("operators") << "a \\cdot b \\leq c \\pm \\pi" << "a * b <= c +/- pi";
    QTest::newRow("left right spaces") << "\\left( a\\,b \\right)" << "( a b )";
    QTest::newRow("text") << "\\text{m}\\mathrm{s}" << "ms";
    QTest::newRow("double backslash") << "a \\\\ b" << "a  b";
    QTest::newRow("underscore word") << "nume_elev" << "nume" + sub + "e" + subEnd + "lev";
    QTest::newRow("trimmed") << "  plain  " << "plain";
}

void TestPdfMartorService::cleanLatex()
{
    QFETCH(QString, text);
    QFETCH(QString, clean);
    QCOMPARE(PdfMartorService::cleanLatex(text), clean);
}

void TestPdfMartorService::richRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::newRow("latex") << "x^2 + y_{10}" << "x|^2| + y|_10";
    QTest::newRow("unicode superscript") << "m²" << "m|^2";
    QTest::newRow("unicode runs") << "xⁿ⁺¹ + H₂O" << "x|^n+1| + H|_2|O";
    QTest::newRow("underscore word") << "nume_elev" << "nume|_e|lev";
    QTest::newRow("plain") << "Cât face 2+2?" << "Cât face 2+2?";
    QTest::newRow("empty") << "" << "";
}

void TestPdfMartorService::richRuns()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);
    pdf::TextStyle style;
    style.size = 10;
    style.bold = true;
    const std::vector<pdf::Run> got = PdfMartorService::richRuns(text, style);
    QCOMPARE(describe(got), runs);
    for (const pdf::Run &r : got) {
        QCOMPARE(r.style.size, 10.0);
        QVERIFY(r.style.bold);
    }
}

void TestPdfMartorService::formatPunctaj_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("half") << 2.5 << "2.5";
    QTest::newRow("rounded") << 1.25 << "1.3";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestPdfMartorService::formatPunctaj()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(PdfMartorService::formatPunctaj(value), text);
}

void TestPdfMartorService::answerKeyTextsAndPointsTable()
{
    MartorDate date;
    date.titluChestionar = QStringLiteral("Fracții");
    date.titluAfisat = QStringLiteral("Fracții");
    date.disciplina = QStringLiteral("Matematică");
    date.profesor = QStringLiteral("Ion Popescu");
    date.inceput = QStringLiteral("2025-03-14T09:30:05.123");
    date.sfarsit = QStringLiteral("nu este o dată");
    date.intrebari = {
        intrebare(1, QStringLiteral("Alegeți fracțiile egale cu \\frac{1}{2}"), QStringLiteral("checkbox"), 1,
                  {optiune(11, QStringLiteral("2/4"), true, true), optiune(12, QStringLiteral("1/3"), false),
                   optiune(13, QStringLiteral("3/6"), true)},
                  true),
        intrebare(2, QStringLiteral("Cât face x^2 pentru x = 3?"), QStringLiteral("radio"), 2.5,
                  {optiune(21, QStringLiteral("6"), false), optiune(22, QStringLiteral("9"), true, true)}, true),
        intrebare(3, QStringLiteral("Scrieți rezultatul"), QStringLiteral("text"), 0.5, {}),
    };
    // Question 1's picture arrives; option 11's fails, question 2's is
    // 30 bytes long and option 22's is no picture at all.
    QStringList asked;
    const auto descarca = [&asked](QUrl url) -> QCoro::Task<QByteArray> {
        asked << url.toString();
        if (url.path() == QStringLiteral("/q/1"))
            co_return png(Qt::blue);
        if (url.path() == QStringLiteral("/q/2"))
            co_return QByteArray(30, 'x');
        if (url.path() == QStringLiteral("/o/22"))
            co_return QByteArray(80, 'z');
        throw std::runtime_error("no answer");
    };
    const auto q = [](int id) { return QUrl(QStringLiteral("http://127.0.0.1/q/%1").arg(id)); };
    const auto o = [](int id) { return QUrl(QStringLiteral("http://127.0.0.1/o/%1").arg(id)); };
    const QByteArray pdf = testing::await(PdfMartorService::genereazaPdfMartor(date, q, o, descarca));

    // One request per picture, one after another in the questions' order.
    QCOMPARE(asked, QStringList({QStringLiteral("http://127.0.0.1/q/1"), QStringLiteral("http://127.0.0.1/o/11"),
                                 QStringLiteral("http://127.0.0.1/q/2"), QStringLiteral("http://127.0.0.1/o/22")}));
    // The one picture that arrived is shown in both sections.
    QCOMPARE(pictureCount(pdf), 2);

    const QStringList pages = testing::pdfPageLines(pdf);
    const QString all = pages.join(QLatin1Char(' '));
    for (const QString &expected :
         {QStringLiteral("CHESTIONAR ELEV"), QStringLiteral("BAREM EVALUARE"), QStringLiteral("Profesor: Ion Popescu"),
          QStringLiteral("Chestionar: Fracții"), QStringLiteral("Disciplina: Matematică"),
          QStringLiteral("Perioada: 14.03.2025 09:30 - nu este o dată"), QStringLiteral("Destinatari: 0 elevi"),
          QStringLiteral("Alegeți fracțiile egale cu 1/2"), QStringLiteral("Alegere multipla — 1 pct"),
          QStringLiteral("Alegere unica — 2.5 pct"), QStringLiteral("Alegere unica — 0.5 pct"),
          QStringLiteral("DOCUMENT CONFIDENTIAL — Raspunsurile corecte sunt marcate cu verde"),
          QStringLiteral("CENTRALIZATOR PUNCTAJE"), QStringLiteral("Nr."), QStringLiteral("Variante corecte"),
          QStringLiteral("Punctaj"), QStringLiteral("A, C"), QStringLiteral("TOTAL"), QStringLiteral("Pagina 1 / 3")})
        QVERIFY2(all.contains(expected), qPrintable(expected + QStringLiteral(" in ") + all));
    // The total of 1 + 2.5 + 0.5 in the points column.
    QVERIFY2(all.contains(QRegularExpression(QStringLiteral("TOTAL 4 Pagina 3 / 3$"))), qPrintable(all.right(300)));
    // The pupil's copy on one page; the key's points table flows onto a
    // third. The correct options (A and C, then B) are marked in the key
    // only, with a check mark the text keeps.
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages.at(0).startsWith(QStringLiteral("CHESTIONAR ELEV Profesor: Ion Popescu")));
    QVERIFY(pages.at(1).startsWith(QStringLiteral("BAREM EVALUARE Profesor: Ion Popescu")));
    QVERIFY(pages.at(2).startsWith(QStringLiteral("BAREM EVALUARE")));
    QCOMPARE(pages.at(0).count(QStringLiteral("✓")), 0);
    QCOMPARE(pages.at(1).count(QStringLiteral("✓")), 3);
    for (const QString &marked : {QStringLiteral("A 2/4 ?✓"), QStringLiteral("C 3/6 ?✓"), QStringLiteral("B 9 ?✓")})
        QVERIFY2(pages.at(1).contains(QRegularExpression(marked)), qPrintable(marked + QStringLiteral(" in ") + pages.at(1)));
}

void TestPdfMartorService::smallQuestionnaireKeepsToItsPages()
{
    // Three questions as a teacher makes them: short texts, a drawing, two
    // options shown as pictures.
    MartorDate date;
    date.titluChestionar = date.titluAfisat = QStringLiteral("Ecuații de gradul I");
    date.disciplina = QStringLiteral("Matematică");
    date.profesor = QStringLiteral("Popescu Andrei");
    date.intrebari = {
        intrebare(1, QStringLiteral("Soluția ecuației 2x + 3 = 11 este:"), QStringLiteral("radio"), 1,
                  {optiune(11, QStringLiteral("x = 4"), true), optiune(12, QStringLiteral("x = 7"), false),
                   optiune(13, QStringLiteral("x = 5,5"), false)},
                  true),
        intrebare(2, QStringLiteral("Care grafic reprezintă dreapta y = x + 1?"), QStringLiteral("radio"), 1,
                  {optiune(21, QStringLiteral("Graficul A"), true, true), optiune(22, QStringLiteral("Graficul B"), false, true)}),
        intrebare(3, QStringLiteral("Ecuația 3(x − 1) = 3x − 3 are:"), QStringLiteral("radio"), 1,
                  {optiune(31, QStringLiteral("o infinitate de soluții"), true),
                   optiune(32, QStringLiteral("nicio soluție"), false)}),
    };
    MartorImagini imagini;
    imagini.intrebari.insert(1, *PdfMartorService::imagineDin(
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                                    "<rect width='200' height='100' fill='#0000ff'/></svg>"));
    imagini.optiuni.insert(21, *PdfMartorService::imagineDin(png(Qt::blue, 40, 40)));
    imagini.optiuni.insert(22, *PdfMartorService::imagineDin(png(Qt::blue, 40, 40)));
    const QByteArray pdf = PdfMartorService::document(date, imagini, QDateTime(QDate(2025, 3, 14), QTime(9, 30)));

    // The pupil's copy on one page, the key's questions on the next; the
    // points table does not fit under them and goes whole, with its title,
    // to a third. Every page has its header and footer.
    const QStringList pages = testing::pdfPageLines(pdf);
    QCOMPARE(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        QVERIFY2(pages.at(p).contains(QStringLiteral("Profesor: Popescu Andrei Ecuații de gradul I Generat: 14.03.2025 09:30")),
                 qPrintable(pages.at(p)));
        QVERIFY(pages.at(p).endsWith(QStringLiteral("Pagina %1 / 3").arg(p + 1)));
    }
    for (int p = 0; p < 2; ++p) {
        QVERIFY(pages.at(p).contains(QStringLiteral("Soluția ecuației 2x + 3 = 11 este:")));
        QVERIFY(pages.at(p).contains(QStringLiteral("B nicio soluție")));
        QVERIFY(!pages.at(p).contains(QStringLiteral("CENTRALIZATOR")));
    }
    QVERIFY(pages.at(2).contains(QStringLiteral("CENTRALIZATOR PUNCTAJE Nr. Variante corecte Punctaj")));
    QVERIFY(pages.at(2).contains(QStringLiteral("TOTAL 3")));

    // The pictures start at the options' indent: 40 pt margin, 10 pt
    // padding and 32 pt (the question's drawing), 22 pt more (an option's).
    const QImage page = testing::renderPdfPage(pdf, 1, 72, QStringLiteral("martor-small"));
    QVERIFY(!page.isNull());
    QList<int> lefts;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) {
                if (lefts.isEmpty() || lefts.last() != x)
                    lefts << x;
                break;
            }
        }
    }
    QCOMPARE(lefts.size(), 2);
    QVERIFY2(std::abs(lefts.at(0) - 82) <= 1 && std::abs(lefts.at(1) - 104) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(lefts.at(0)).arg(lefts.at(1))));
}

void TestPdfMartorService::svgPictures_data()
{
    QTest::addColumn<QString>("svg");
    QTest::addColumn<QSize>("size");
    // A red picture on disk that an external reference would draw over the white.
    QTest::newRow("image href to a file")
        << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' "
           "height='50'><rect width='100' height='50' fill='white'/><image x='0' y='0' width='100' height='50' "
           "href='RED' xlink:href='RED'/></svg>"
        << QSize(400, 200);
    QTest::newRow("external entity")
        << "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY pic SYSTEM 'RED'>]><svg "
           "xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect width='100' height='50' "
           "fill='white'/><text x='5' y='20'>&pic;</text></svg>"
        << QSize();
    QTest::newRow("tall picture cut off")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='1000'><rect width='100' height='1000' "
           "fill='white'/></svg>"
        << QSize(400, 2000);
}

void TestPdfMartorService::svgPictures()
{
    QFETCH(QString, svg);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString red = dir.filePath(QStringLiteral("red.png"));
    QFile file(red);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png(Qt::red, 100, 50));
    file.close();
    svg.replace(QStringLiteral("RED"), QUrl::fromLocalFile(red).toString());

    const std::optional<MartorImagine> imagine = PdfMartorService::imagineDin(svg.toUtf8());
    if (!size.isValid()) {
        // What cannot be read without the outside is left out.
        QVERIFY(!imagine || imagine->image.pixelColor(200, 100) != QColor(Qt::red));
        return;
    }
    QVERIFY(imagine);
    QVERIFY(imagine->fromSvg);
    QCOMPARE(imagine->image.size(), size);
    QCOMPARE(imagine->image.pixelColor(200, 100), QColor(Qt::white));
}

void TestPdfMartorService::longTitleWrapsBesideTheTeacher()
{
    MartorDate date;
    date.titluChestionar = QStringLiteral("Test");
    date.titluAfisat = QStringLiteral("Evaluare sumativă la matematică pentru clasa a VI-a: fracții ordinare și "
                                      "zecimale, operații cu numere raționale, rapoarte și proporții, procente");
    date.profesor = QStringLiteral("Ion Popescu");
    date.intrebari = {intrebare(1, QStringLiteral("Cât face 1 + 1?"), QStringLiteral("radio"), 1,
                                {optiune(11, QStringLiteral("2"), true)})};
    const QByteArray pdf = PdfMartorService::document(date, {}, QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    const QStringList pages = testing::pdfPageTexts(pdf);
    QCOMPARE(pages.size(), 2);
    // The teacher's lines stay whole; the title wraps beside them.
    const QStringList lines = pages.first().split(QLatin1Char('\n'));
    QVERIFY2(lines.at(0).contains(QStringLiteral("Profesor: Ion Popescu")), qPrintable(pages.first()));
    QVERIFY2(lines.at(1).contains(QStringLiteral("Generat: 14.03.2025 09:30")), qPrintable(pages.first()));
    const QString folded = testing::pdfPageLines(pdf).first();
    for (const QString &word : date.titluAfisat.split(QLatin1Char(' ')))
        QVERIFY2(folded.contains(word), qPrintable(word));
}

QTEST_MAIN(TestPdfMartorService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_pdf_martor_service.moc"
