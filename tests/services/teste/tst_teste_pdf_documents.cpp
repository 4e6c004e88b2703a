#include "drawn_contrast.h"
#include "pdf_probe.h"
#include "recording_platform.h"

#include "services/teste/rezultate_lansare.h"
#include "services/teste/satisfactie_pdf_service.h"
#include "services/teste/teste_error.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::teste;
using namespace zentrix::testing;

namespace {

const QDateTime kNow(QDate(2025, 3, 14), QTime(9, 30, 5));

QJsonObject rezultat(const QJsonValue &nume, const QJsonValue &clasa, const QJsonValue &punctaj, const QJsonValue &status)
{
    QJsonObject o;
    if (!nume.isUndefined())
        o.insert(QStringLiteral("elev_nume_prenume"), nume);
    if (!clasa.isUndefined())
        o.insert(QStringLiteral("clasa"), clasa);
    if (!punctaj.isUndefined())
        o.insert(QStringLiteral("punctaj_total"), punctaj);
    if (!status.isUndefined())
        o.insert(QStringLiteral("status"), status);
    return o;
}

QJsonObject analiza(bool full)
{
    QJsonObject raport{{QStringLiteral("scor_global_procent"), 72.5},
                       {QStringLiteral("interpretare_scor"), QStringLiteral("Elevii sunt în general mulțumiți.")}};
    QJsonObject out;
    if (full) {
        raport.insert(QStringLiteral("puncte_tari"), QJsonArray{QStringLiteral("Explicații clare")});
        raport.insert(QStringLiteral("citate_elevi"),
                      QJsonArray{QJsonObject{{QStringLiteral("tip"), QStringLiteral("pozitiv")},
                                             {QStringLiteral("text"), QStringLiteral("Îmi plac orele")}},
                                 QJsonObject{{QStringLiteral("tip"), QStringLiteral("altceva")},
                                             {QStringLiteral("text"), QStringLiteral("E ok")}}});
        raport.insert(QStringLiteral("recomandari_imediate"), QJsonArray{QStringLiteral("Mai multe exerciții")});
        raport.insert(QStringLiteral("concluzie"), QStringLiteral("Direcția este bună."));
        out.insert(QStringLiteral("statistici"),
                   QJsonArray{QJsonObject{{QStringLiteral("enunt"), QStringLiteral("Îți plac orele?")},
                                          {QStringLiteral("medie"), 4.0},
                                          {QStringLiteral("n"), 12},
                                          {QStringLiteral("distributie"),
                                           QJsonObject{{QStringLiteral("3"), 3}, {QStringLiteral("4"), 6}, {QStringLiteral("5"), 3}}}}});
        out.insert(QStringLiteral("raspunsuri_text"),
                   QJsonArray{QJsonObject{{QStringLiteral("intrebare"), QStringLiteral("Ce ai schimba?")},
                                          {QStringLiteral("text"), QStringLiteral("Pauze mai lungi")}},
                              QJsonObject{{QStringLiteral("intrebare"), QStringLiteral("")},
                                          {QStringLiteral("text"), QStringLiteral("ignorat")}}});
        out.insert(QStringLiteral("meta"), QJsonObject{{QStringLiteral("chestionar_titlu"), QStringLiteral("Feedback matematică")},
                                                       {QStringLiteral("disciplina"), QStringLiteral("Matematică")},
                                                       {QStringLiteral("nr_lucrari"), 12}});
    }
    out.insert(QStringLiteral("raport"), raport);
    return out;
}

// The pages' text; the fonts set "fi" as one ligature glyph, read back as "fi".
QStringList readablePages(const QByteArray &pdf)
{
    QStringList pages = pdfPageLines(pdf);
    for (QString &page : pages)
        page = page.normalized(QString::NormalizationForm_KC);
    return pages;
}

} // namespace

class TestTestePdfDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gradeSummarySectionsAndOrder();
    void gradeSummaryWithoutResultsIsNotBuilt();
    void gradeSummaryFileName();
    void statusLabels_data();
    void statusLabels();
    void classesTextAndSizes();
    void reportWithEverySection();
    void reportWithoutOptionalSections();
    void reportNeedsTheAnalysis();
    void reportSavedInReports();
    void verdicts_data();
    void verdicts();
    void reportWordsReadOnTheirGround_data();
    void reportWordsReadOnTheirGround();
};

void TestTestePdfDocuments::gradeSummarySectionsAndOrder()
{
    const QList<QJsonObject> rezultate{
        rezultat(QStringLiteral("Zamfir Ion"), QStringLiteral("V A"), 8.5, QStringLiteral("trimisa")),
        rezultat(QStringLiteral("Ștefan Ana"), QStringLiteral("V A"), QStringLiteral("7"), QStringLiteral("noua")),
        rezultat(QStringLiteral("albu Dan"), QStringLiteral("V A"), QJsonValue::Undefined, QStringLiteral("ciudat")),
        rezultat(QJsonValue::Undefined, QStringLiteral("V A"), 10, QStringLiteral("anulata")),
        rezultat(QStringLiteral("Pop Maria"), QJsonValue::Undefined, 9, QStringLiteral("in_desfasurare")),
        rezultat(QStringLiteral("Ene Vlad"), QStringLiteral("IX B"), 6, QJsonValue::Undefined),
        rezultat(QStringLiteral("Radu Ema"), QStringLiteral("X A"), 5, QStringLiteral("trimisa")),
    };
    const QByteArray pdf = centralizatorNotePdf(QStringLiteral("Test fracții"), rezultate, kNow);
    const QStringList pages = readablePages(pdf);
    // IX B, Necunoscuta, V A, X A in plain text order.
    QCOMPARE(pages.size(), 4);
    const QStringList classes{QStringLiteral("IX B"), QStringLiteral("Necunoscuta"), QStringLiteral("V A"), QStringLiteral("X A")};
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(pages.at(i).contains(QStringLiteral("CENTRALIZATOR NOTE")), qPrintable(pages.at(i)));
        QVERIFY(pages.at(i).contains(QStringLiteral("Chestionar: Test fracții")));
        QVERIFY(pages.at(i).contains(QStringLiteral("Clasa: ") + classes.at(i)));
        QVERIFY(pages.at(i).contains(QStringLiteral("Data generare: 14.03.2025 09:30")));
        QVERIFY(pages.at(i).contains(QStringLiteral("Pagina %1 din 4").arg(i + 1)));
        for (const QString &head : {QStringLiteral("Nr."), QStringLiteral("Nume și prenume"), QStringLiteral("Nota"), QStringLiteral("Status")})
            QVERIFY(pages.at(i).contains(head));
    }
    QVERIFY(pages.at(0).contains(QStringLiteral("Ene Vlad")));
    QVERIFY(pages.at(0).contains(QStringLiteral("Neparticipat")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Pop Maria")));
    QVERIFY(pages.at(1).contains(QStringLiteral("În desfășurare")));
    // Plain code-unit order: no name first, capitals A-Z before small
    // letters, Ș after both; the score as sent.
    const QString va = pages.at(2);
    const qsizetype zamfir = va.indexOf(QStringLiteral("Zamfir Ion"));
    const qsizetype stefan = va.indexOf(QStringLiteral("Ștefan Ana"));
    const qsizetype albu = va.indexOf(QStringLiteral("albu Dan"));
    QVERIFY2(va.indexOf(QStringLiteral("1 - 10 Anulată")) >= 0, qPrintable(va));
    QVERIFY2(zamfir >= 0 && zamfir < albu && albu < stefan, qPrintable(va));
    for (const QString &t : {QStringLiteral("8.5"), QStringLiteral("Trimisă"), QStringLiteral("Neîncepută"), QStringLiteral("Anulată"),
                             QStringLiteral("Neparticipat"), QStringLiteral(" - ")})
        QVERIFY2(va.contains(t), qPrintable(t));
    // A4 portrait.
    const QString info = pdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))),
             qPrintable(info));
}

void TestTestePdfDocuments::gradeSummaryWithoutResultsIsNotBuilt()
{
    QVERIFY(centralizatorNotePdf(QStringLiteral("Gol"), QList<QJsonObject>(), kNow).isEmpty());
}

void TestTestePdfDocuments::gradeSummaryFileName()
{
    QCOMPARE(centralizatorFileName(42, kNow), QStringLiteral("centralizator_42_20250314_093005.pdf"));
}

void TestTestePdfDocuments::statusLabels_data()
{
    QTest::addColumn<QJsonValue>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("color");
    QTest::newRow("trimisa") << QJsonValue(QStringLiteral("trimisa")) << "Trimisă" << "#4caf50";
    QTest::newRow("in_desfasurare") << QJsonValue(QStringLiteral("in_desfasurare")) << "În desfășurare" << "#ff9800";
    QTest::newRow("noua") << QJsonValue(QStringLiteral("noua")) << "Neîncepută" << "#2196f3";
    QTest::newRow("anulata") << QJsonValue(QStringLiteral("anulata")) << "Anulată" << "#f44336";
    QTest::newRow("other") << QJsonValue(QStringLiteral("TRIMISA")) << "Neparticipat" << "#9e9e9e";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "Neparticipat" << "#9e9e9e";
}

void TestTestePdfDocuments::statusLabels()
{
    QFETCH(QJsonValue, status);
    QFETCH(QString, label);
    QFETCH(QString, color);
    QCOMPARE(statusLucrare(status).label, label);
    QCOMPARE(statusLucrare(status).color.name(), color);
}

void TestTestePdfDocuments::classesTextAndSizes()
{
    QCOMPARE(claseText({rezultat(QStringLiteral("a"), QStringLiteral("V A"), 1, {}), rezultat(QStringLiteral("b"), QString(), 1, {}),
                        rezultat(QStringLiteral("c"), QStringLiteral("VI B"), 1, {}),
                        rezultat(QStringLiteral("d"), QStringLiteral("V A"), 1, {})}),
             QStringLiteral("V A, VI B"));
    QCOMPARE(claseText({rezultat(QStringLiteral("a"), QJsonValue::Undefined, 1, {})}), QStringLiteral("—"));
    QCOMPARE(marimeFisier(1023), QStringLiteral("1023 B"));
    QCOMPARE(marimeFisier(1536), QStringLiteral("1.5 KB"));
    QCOMPARE(marimeFisier(3 * 1048576), QStringLiteral("3.0 MB"));
}

void TestTestePdfDocuments::reportWithEverySection()
{
    const QByteArray pdf = SatisfactiePdfService::document(QStringLiteral("V A, VI B"), analiza(true),
                                                           QStringLiteral("Popescu Maria"), kNow);
    const QStringList pages = readablePages(pdf);
    QCOMPARE(pages.size(), 5);
    // The cover's band and the distribution's bars are painted (saved when
    // ZENTRIX_SCREENSHOT_DIR is set).
    const QImage cover = renderPdfPage(pdf, 1, 40, QStringLiteral("raport_psihopedagogic"));
    QVERIFY(!cover.isNull());
    // Inside the band's gradient from #00796B to #004D40.
    const QColor band = cover.pixelColor(cover.width() / 2, 40);
    QVERIFY2(band.red() < 0x10 && band.green() >= 0x48 && band.green() <= 0x7E && band.blue() >= 0x3B && band.blue() <= 0x70,
             qPrintable(band.name()));
    renderPdfPage(pdf, 3, 40, QStringLiteral("raport_psihopedagogic"));
    const QString coverText = pages.at(0);
    for (const QString &t : {QStringLiteral("RAPORT"), QStringLiteral("PSIHOPEDAGOGIC"), QStringLiteral("Analiză chestionar de satisfacție"),
                             QStringLiteral("CHESTIONAR Feedback matematică"), QStringLiteral("DISCIPLINA Matematică"),
                             QStringLiteral("CLASĂ V A, VI B"), QStringLiteral("PROFESOR Popescu Maria"),
                             QStringLiteral("LUCRĂRI ANALIZATE 12"), QStringLiteral("GENERAT LA 14.03.2025 • 09:30"),
                             QStringLiteral("73%"), QStringLiteral("Satisfăcător — ajustări"), QStringLiteral("punctuale"), QStringLiteral("ZENTRIX SOFTWARE"),
                             QStringLiteral("v1.11.4 (22)")})
        QVERIFY2(coverText.contains(t), qPrintable(t + QStringLiteral(" | ") + coverText));
    QVERIFY(!coverText.contains(QStringLiteral("CAPITOL")));
    QVERIFY(!coverText.contains(QStringLiteral("Pagina")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Raport psihopedagogic Feedback matematică")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Analiză detaliată")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Explicații clare")));
    QVERIFY2(pages.at(1).contains(QStringLiteral("Nu au fost identificate puncte slabe semnificative.")), qPrintable(pages.at(1)));
    QVERIFY(pages.at(1).contains(QStringLiteral("ZENTRIX SOFTWARE • v1.11.4 (22) Pagina 2 / 5")));
    QVERIFY(pages.at(2).contains(QStringLiteral("Distribuție răspunsuri (Likert 1-5)")));
    QVERIFY(pages.at(2).contains(QStringLiteral("4.00/5")));
    QVERIFY(pages.at(2).contains(QStringLiteral("12 răspunsuri")));
    QVERIFY(pages.at(2).contains(QStringLiteral("5. Fof. mult")));
    QVERIFY(pages.at(3).contains(QStringLiteral("Vocile elevilor")));
    QVERIFY(pages.at(3).contains(QStringLiteral("POZITIV")));
    QVERIFY(pages.at(3).contains(QStringLiteral("NEUTRU")));
    QVERIFY(pages.at(3).contains(QStringLiteral("\"Îmi plac orele\"")));
    QVERIFY(pages.at(3).contains(QStringLiteral("Toate răspunsurile libere")));
    QVERIFY(pages.at(3).contains(QStringLiteral("\"Pauze mai lungi\"")));
    QVERIFY(!pages.at(3).contains(QStringLiteral("ignorat")));
    QVERIFY(pages.at(4).contains(QStringLiteral("Recomandări psihopedagogice")));
    QVERIFY(pages.at(4).contains(QStringLiteral("ACȚIUNI IMEDIATE")));
    QVERIFY(pages.at(4).contains(QStringLiteral("Mai multe exerciții")));
    QVERIFY(pages.at(4).contains(QStringLiteral("Concluzie")));
    QVERIFY(pages.at(4).contains(QStringLiteral("Pagina 5 / 5")));
}

void TestTestePdfDocuments::reportWithoutOptionalSections()
{
    const QStringList pages = readablePages(
        SatisfactiePdfService::document(QStringLiteral("—"), analiza(false), QStringLiteral("Profesor"), kNow));
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages.at(0).contains(QStringLiteral("CHESTIONAR Chestionar satisfacție")));
    QVERIFY(pages.at(0).contains(QStringLiteral("LUCRĂRI ANALIZATE 0")));
    QVERIFY(!pages.join(' ').contains(QStringLiteral("Distribuție")));
    QVERIFY(!pages.join(' ').contains(QStringLiteral("Vocile elevilor")));
    QVERIFY(!pages.at(2).contains(QStringLiteral("Concluzie")));
    QCOMPARE(pages.at(2).count(QStringLiteral("—")), 3);
}

void TestTestePdfDocuments::reportNeedsTheAnalysis()
{
    QVERIFY_THROWS_EXCEPTION(TesteError, SatisfactiePdfService::document(QStringLiteral("—"), QJsonObject{},
                                                                          QStringLiteral("Profesor"), kNow));
}

void TestTestePdfDocuments::reportSavedInReports()
{
    RecordingPlatform platform;
    const QString path = SatisfactiePdfService::genereaza(platform, QStringLiteral("V A"), analiza(false),
                                                          QStringLiteral("Profesor"), kNow);
    QCOMPARE(path, QDir(platform.documentsDir()).filePath(QStringLiteral("Rapoarte/raport_psihopedagogic_20250314_093005.pdf")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
}

void TestTestePdfDocuments::verdicts_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("39.9") << 39.9 << "#e57373" << "Nivel scăzut — necesită intervenție";
    QTest::newRow("40") << 40.0 << "#ffb74d" << "Sub mediu — oportunități clare";
    QTest::newRow("60") << 60.0 << "#ffd54f" << "Satisfăcător — ajustări punctuale";
    QTest::newRow("75") << 75.0 << "#81c784" << "Bun — menținerea direcției";
    QTest::newRow("85") << 85.0 << "#4caf50" << "Excelent — de replicat";
}

void TestTestePdfDocuments::verdicts()
{
    QFETCH(double, score);
    QFETCH(QString, color);
    QFETCH(QString, verdict);
    QCOMPARE(verdictScor(score).color.name(), color);
    QCOMPARE(verdictScor(score).text, verdict);
}

void TestTestePdfDocuments::reportWordsReadOnTheirGround_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("least");
    // Large words (26 pt, 16 pt bold) and marks read at 3:1, the others at
    // 4.5:1. The score 72.5 is in the yellow band.
    QTest::newRow("white score on its disc") << 1 << "73%" << 3.0;
    QTest::newRow("the disc's word") << 1 << "satisfacție" << 4.5;
    QTest::newRow("the verdict in its colour") << 1 << "Satisfăcător" << 3.0;
    QTest::newRow("a strength's title") << 2 << "tari" << 4.5;
    QTest::newRow("the mean's badge") << 3 << "4.00/5" << 4.5;
    QTest::newRow("a quotation's chip") << 4 << "POZITIV" << 4.5;
    QTest::newRow("a recommendation") << 5 << "exerciții" << 4.5;
    QTest::newRow("an immediate block's chip") << 5 << "IMEDIATE" << 4.5;
    QTest::newRow("an immediate block's time frame") << 5 << "lecții" << 4.5;
    QTest::newRow("a medium-term block's chip") << 5 << "MEDIU" << 4.5;
    QTest::newRow("a medium-term block's time frame") << 5 << "săptămâni" << 4.5;
    QTest::newRow("a strategic block's chip") << 5 << "STRATEGIC" << 4.5;
    QTest::newRow("a strategic block's time frame") << 5 << "lung" << 4.5;
}

// Each word of the report, as the printed page shows it, reads on what it
// is printed on.
void TestTestePdfDocuments::reportWordsReadOnTheirGround()
{
    QFETCH(int, page);
    QFETCH(QString, word);
    QFETCH(double, least);
    const QByteArray pdf = SatisfactiePdfService::document(QStringLiteral("V A"), analiza(true),
                                                           QStringLiteral("Popescu Maria"), kNow);
    constexpr int dpi = 150;
    const QImage image = renderPdfPage(pdf, page, dpi, QStringLiteral("raport_contrast"));
    QVERIFY(!image.isNull());
    // The last time the page prints the word (the disc's "satisfacție"
    // comes after the cover's title).
    std::optional<QRectF> box;
    for (const PdfWord &w : pdfPageWords(pdf, page))
        if (w.text == word)
            box = w.box;
    QVERIFY2(box, qPrintable(word + QStringLiteral(" is not on page ") + QString::number(page)));
    const double scale = dpi / 72.0;
    const QRect pixels = QRectF(box->topLeft() * scale, box->bottomRight() * scale).toAlignedRect().adjusted(-1, -1, 1, 1);
    const double reads = drawnContrast(image.copy(pixels));
    QVERIFY2(reads >= least, qPrintable(QStringLiteral("%1 reads at %2:1").arg(word).arg(reads, 0, 'f', 2)));
}

QTEST_MAIN(TestTestePdfDocuments)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teste_pdf_documents.moc"
