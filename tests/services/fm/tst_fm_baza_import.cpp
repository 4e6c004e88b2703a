#include "core/cnp_validator.h"
#include "core/errors.h"
#include "core/exception_form.h"
#include "services/fm/fm_baza_import.h"
#include "services/office/xlsx_reader.h"
#include "xlsx_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;

namespace {

using X = XlsxFixture;

// A valid CNP of a pupil born on 12 May 2008 in county 04, serial n.
QString cnp(int n)
{
    const QString first12 = QStringLiteral("508051204%1").arg(n, 3, 10, QLatin1Char('0'));
    return first12 + QString::number(CnpValidator::cifraControl(first12));
}

BazaImportPlan plan(const QString &rowsXml)
{
    office::XlsxReader reader(XlsxFixture().sheet(QStringLiteral("Raport"), rowsXml).bytes());
    return planBazaImport(reader.sheet(0));
}

QString planFailure(const QString &rowsXml)
{
    try {
        plan(rowsXml);
    } catch (const ZentrixError &error) {
        return error.text();
    }
    return QStringLiteral("(no failure)");
}

} // namespace

class TestFmBazaImport : public QObject {
    Q_OBJECT
private slots:
    void rowChecks_data();
    void rowChecks();
    void acceptedRowCarriesEveryColumn();
    void fixedFailures();
    void manyRowsGoInOneList();
    void resultReading_data();
    void resultReading();
};

void TestFmBazaImport::rowChecks_data()
{
    QTest::addColumn<QString>("rowXml");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QString>("error");

    const QString valid = cnp(1);
    const auto row = [](const QString &cells) { return X::row(2, cells); };
    QTest::newRow("CNP as a whole number") << row(X::numberCell("A2", valid) + X::inlineCell("B2", "Pop") + X::inlineCell("D2", "Ana"))
                                           << 1 << QString();
    QTest::newRow("CNP as text with spaces around")
        << row(X::inlineCell("A2", "  " + valid + " ") + X::inlineCell("B2", "Pop") + X::inlineCell("D2", "Ana")) << 1
        << QString();
    QTest::newRow("CNP as a decimal number")
        << row(X::numberCell("A2", "5.080512040016E12") + X::inlineCell("B2", "Pop") + X::inlineCell("D2", "Ana")) << 0
        << QStringLiteral("Rând 2: CNP „5080512040016.0\" — CNP nu are exact 13 cifre");
    QTest::newRow("CNP with a wrong control digit")
        << row(X::numberCell("A2", valid.left(12) + QString::number((valid.right(1).toInt() + 1) % 10))
               + X::inlineCell("B2", "Pop") + X::inlineCell("D2", "Ana"))
        << 0
        << QStringLiteral("Rând 2: CNP „%1\" — %2")
               .arg(valid.left(12) + QString::number((valid.right(1).toInt() + 1) % 10),
                    *CnpValidator::valideaza(valid.left(12) + QString::number((valid.right(1).toInt() + 1) % 10)));
    QTest::newRow("no NUME") << row(X::numberCell("A2", valid) + X::inlineCell("B2", "   ") + X::inlineCell("D2", "Ana"))
                             << 0 << QStringLiteral("Rând 2 (CNP %1): NUME sau PRENUME1 lipsă").arg(valid);
    QTest::newRow("no PRENUME1 (PRENUME2 does not count)")
        << row(X::numberCell("A2", valid) + X::inlineCell("B2", "Pop") + X::inlineCell("E2", "Ana")) << 0
        << QStringLiteral("Rând 2 (CNP %1): NUME sau PRENUME1 lipsă").arg(valid);
    QTest::newRow("only cells past column L") << row(X::inlineCell("M2", "nota")) << 0
                                              << QStringLiteral("Rând 2: CNP „\" — CNP nu are exact 13 cifre");
    QTest::newRow("a blank row is skipped silently beside a valid one")
        << row(X::inlineCell("A2", "   ") + X::inlineCell("C2", ""))
               + X::row(3, X::numberCell("A3", valid) + X::inlineCell("B3", "Pop") + X::inlineCell("D3", "Ana"))
        << 1 << QString();
}

void TestFmBazaImport::rowChecks()
{
    QFETCH(QString, rowXml);
    QFETCH(int, accepted);
    QFETCH(QString, error);
    const BazaImportPlan result = plan(X::textRow(1, siiirHeader()) + rowXml);
    QCOMPARE(result.elevi.size(), accepted);
    QCOMPARE(result.eroriLocale, error.isEmpty() ? QStringList() : QStringList{error});
}

void TestFmBazaImport::acceptedRowCarriesEveryColumn()
{
    // The header row is lost even when it holds a pupil; a date cell goes
    // as ISO 8601, a date typed as text as typed; "" for empty cells.
    const QString header = X::row(1, X::numberCell("A1", cnp(9)) + X::inlineCell("B1", "Antet") + X::inlineCell("D1", "Ana"));
    const QString data =
        X::row(2, X::numberCell("A2", cnp(2)) + X::inlineCell("B2", " Ștefănescu ") + X::inlineCell("C2", "M")
                      + X::inlineCell("D2", "Ana") + X::inlineCell("F2", "Maria") + X::numberCell("G2", "40312", 2)
                      + X::inlineCell("H2", "Bacău") + X::inlineCell("I2", "Română") + X::numberCell("J2", "3")
                      + X::inlineCell("K2", "145") + X::inlineCell("L2", "12") + X::inlineCell("M2", "ignorat"))
        + X::row(3, X::numberCell("A3", cnp(3)) + X::inlineCell("B3", "Pop") + X::inlineCell("D3", "Ion")
                        + X::inlineCell("G3", "14.05.2010"));
    const BazaImportPlan result = plan(header + data);
    QCOMPARE(result.eroriLocale, QStringList());
    QCOMPARE(result.elevi.size(), 2);
    // Each row as the import sends it.
    const QJsonArray sent = eleviDeTrimis(result.elevi);
    QCOMPARE(sent.size(), 2);
    const QJsonObject first = sent.at(0).toObject();
    QCOMPARE(first.keys().size(), 12);
    QVERIFY(first.value(QStringLiteral("cnp")).isDouble());
    QCOMPARE(qint64(first.value(QStringLiteral("cnp")).toDouble()), cnp(2).toLongLong());
    QCOMPARE(QJsonDocument(QJsonArray{first.value(QStringLiteral("cnp"))}).toJson(QJsonDocument::Compact),
             "[" + cnp(2).toLatin1() + "]");
    QCOMPARE(first.value(QStringLiteral("nume")).toString(), QStringLiteral("Ștefănescu"));
    QCOMPARE(first.value(QStringLiteral("initiala_tatalui")).toString(), QStringLiteral("M"));
    QCOMPARE(first.value(QStringLiteral("prenume1")).toString(), QStringLiteral("Ana"));
    QCOMPARE(first.value(QStringLiteral("prenume2")).toString(), QString(""));
    QCOMPARE(first.value(QStringLiteral("prenume3")).toString(), QStringLiteral("Maria"));
    QCOMPARE(first.value(QStringLiteral("data_nasterii")).toString(), QStringLiteral("2010-05-14T00:00:00.000Z"));
    QCOMPARE(first.value(QStringLiteral("localitate_nasterii")).toString(), QStringLiteral("Bacău"));
    QCOMPARE(first.value(QStringLiteral("nationalitate")).toString(), QStringLiteral("Română"));
    QCOMPARE(first.value(QStringLiteral("volumul")).toString(), QStringLiteral("3"));
    QCOMPARE(first.value(QStringLiteral("numarul")).toString(), QStringLiteral("145"));
    QCOMPARE(first.value(QStringLiteral("pagina")).toString(), QStringLiteral("12"));
    QVERIFY(first.value(QStringLiteral("prenume2")).isString());
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("data_nasterii")).toString(), QStringLiteral("14.05.2010"));
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("pagina")).toString(), QString(""));
    // The bytes of the request's rows.
    QCOMPARE(QString::fromUtf8(QJsonDocument(sent).toJson(QJsonDocument::Compact)),
             QStringLiteral("[{\"cnp\":%1,\"data_nasterii\":\"2010-05-14T00:00:00.000Z\",\"initiala_tatalui\":\"M\","
                            "\"localitate_nasterii\":\"Bacău\",\"nationalitate\":\"Română\",\"numarul\":\"145\","
                            "\"nume\":\"Ștefănescu\",\"pagina\":\"12\",\"prenume1\":\"Ana\",\"prenume2\":\"\","
                            "\"prenume3\":\"Maria\",\"volumul\":\"3\"},"
                            "{\"cnp\":%2,\"data_nasterii\":\"14.05.2010\",\"initiala_tatalui\":\"\","
                            "\"localitate_nasterii\":\"\",\"nationalitate\":\"\",\"numarul\":\"\","
                            "\"nume\":\"Pop\",\"pagina\":\"\",\"prenume1\":\"Ion\",\"prenume2\":\"\","
                            "\"prenume3\":\"\",\"volumul\":\"\"}]")
                 .arg(cnp(2), cnp(3)));
    // The typed row the screen holds carries the same cells.
    QCOMPARE(result.elevi.at(0).cnp, cnp(2).toLongLong());
    QCOMPARE(result.elevi.at(0).nume, QStringLiteral("Ștefănescu"));
    QCOMPARE(result.elevi.at(0).prenume3, QStringLiteral("Maria"));
    QCOMPARE(result.elevi.at(1).dataNasterii, QStringLiteral("14.05.2010"));
}

void TestFmBazaImport::fixedFailures()
{
    // Raised in their display form: "Exception: " + the text.
    const QString doarAntet = QStringLiteral("Exception: Fișierul nu conține rânduri de date (doar antet).");
    QCOMPARE(planFailure(X::textRow(1, siiirHeader())), doarAntet);
    QCOMPARE(planFailure(QString()), doarAntet);
    QCOMPARE(planFailure(X::textRow(1, siiirHeader()) + X::textRow(2, {"  ", "", " "}) + X::textRow(5, {" "})),
             QStringLiteral("Exception: Nu există rânduri valide în fișier."));
    QCOMPARE(MessageError(kImportGol).text(), QStringLiteral("Exception: Fișierul Excel e gol sau corupt."));
}

void TestFmBazaImport::manyRowsGoInOneList()
{
    QList<QStringList> rows;
    for (int i = 0; i < 150; ++i)
        rows << QStringList{cnp(i + 1), QStringLiteral("Nume%1").arg(i), QString(), QStringLiteral("Prenume")};
    const BazaImportPlan result = plan(X::reportRows(rows));
    QCOMPARE(result.elevi.size(), 150);
    QCOMPARE(result.eroriLocale, QStringList());
    QCOMPARE(result.elevi.last().nume, QStringLiteral("Nume149"));
    QCOMPARE(eleviDeTrimis(result.elevi).last().toObject().value(QStringLiteral("nume")).toString(), QStringLiteral("Nume149"));
}

void TestFmBazaImport::resultReading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("imported");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("numbers") << QByteArray(R"({"imported":3,"skipped":1,"errors":[{"cnp":5080512040016,"eroare":"CNP dublat"}]})")
                             << 3 << 1 << QStringList{QStringLiteral("5080512040016: CNP dublat")};
    QTest::newRow("numeric texts") << QByteArray(R"({"imported":"7","skipped":" 2 "})") << 7 << 2 << QStringList();
    QTest::newRow("missing and unreadable") << QByteArray(R"({"imported":"multe"})") << 0 << 0 << QStringList();
}

void TestFmBazaImport::resultReading()
{
    QFETCH(QByteArray, json);
    QFETCH(int, imported);
    QFETCH(int, skipped);
    QFETCH(QStringList, errors);
    const BazaImportResult result = BazaImportResult::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(result.imported, imported);
    QCOMPARE(result.skipped, skipped);
    QStringList lines;
    for (const BazaImportResult::Eroare &e : result.errors)
        lines << e.cnp + QStringLiteral(": ") + e.eroare;
    QCOMPARE(lines, errors);
}

QTEST_GUILESS_MAIN(TestFmBazaImport)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_fm_baza_import.moc"
