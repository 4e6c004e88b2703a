#include "core/cnp_validator.h"

#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestCnpValidator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
};

// One row per rule and edge: the text checked and the message expected
// (empty: the CNP is valid).
void TestCnpValidator::rules_data()
{
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("message");

    const QString ok;
    // Valid codes of every century and of the county ranges' ends.
    QTest::newRow("1980, county 04") << "1800101040017" << ok;
    QTest::newRow("2008, county 04") << "5080512040011" << ok;
    QTest::newRow("1999, county 40") << "2991231401231" << ok;
    QTest::newRow("1800s: 29 Feb 1880, county 51") << "3800229512345" << ok;
    QTest::newRow("2000s: 29 Feb 2000") << "6000229401119" << ok;
    QTest::newRow("first digit 7: 1900s, county 52") << "7000101520015" << ok;
    QTest::newRow("first digit 9, county 46") << "9000101469992" << ok;
    QTest::newRow("remainder 10 gives control 1") << "1900101040031" << ok;

    // 1: length.
    QTest::newRow("empty") << "" << "CNP nu are exact 13 cifre";
    QTest::newRow("12 digits") << "180010104001" << "CNP nu are exact 13 cifre";
    QTest::newRow("14 digits") << "18001010400170" << "CNP nu are exact 13 cifre";
    // 2: only the digits 0-9.
    QTest::newRow("12 digits after a blank") << " 180010104001" << "CNP conține caractere ne-numerice";
    QTest::newRow("a letter") << "18001010400a7" << "CNP conține caractere ne-numerice";
    QTest::newRow("a trailing blank") << "180010104001 " << "CNP conține caractere ne-numerice";
    QTest::newRow("digits of another script") << QStringLiteral("18001010400١7") << "CNP conține caractere ne-numerice";
    // 3: first digit.
    QTest::newRow("first digit 0") << "0800101040017" << "Prima cifră CNP trebuie 1-9";
    // 4: month.
    QTest::newRow("month 00") << "1800001040017" << "Lună invalidă: 0";
    QTest::newRow("month 13") << "1801301040017" << "Lună invalidă: 13";
    // 5: day.
    QTest::newRow("day 00") << "1800100040017" << "Zi invalidă: 0";
    QTest::newRow("day 32") << "1800132040017" << "Zi invalidă: 32";
    // 6: a real date.
    QTest::newRow("29 Feb 1990, not a leap year") << "1900229123453" << "Data nașterii invalidă: 29-02-1990";
    QTest::newRow("30 February") << "1800230040017" << "Data nașterii invalidă: 30-02-1980";
    QTest::newRow("31 April") << "1800431040017" << "Data nașterii invalidă: 31-04-1980";
    QTest::newRow("29 Feb 1900, not a leap year") << "1000229123456" << "Data nașterii invalidă: 29-02-1900";
    QTest::newRow("29 Feb 1881 in the 1800s") << "3810229512345" << "Data nașterii invalidă: 29-02-1881";
    // 7: county.
    QTest::newRow("county 00") << "1800101000017" << "Cod județ CNP invalid: 0 (acceptat 01-46 sau 51-52)";
    QTest::newRow("county 47") << "1800101470017" << "Cod județ CNP invalid: 47 (acceptat 01-46 sau 51-52)";
    QTest::newRow("county 50") << "1800101500017" << "Cod județ CNP invalid: 50 (acceptat 01-46 sau 51-52)";
    QTest::newRow("county 53") << "1800101530017" << "Cod județ CNP invalid: 53 (acceptat 01-46 sau 51-52)";
    // 8: serial number.
    QTest::newRow("serial 000") << "1800101040007" << "Număr ordine CNP = 000";
    // 9: control digit.
    QTest::newRow("wrong control digit") << "1800101040018" << "Cifră de control CNP invalidă (calculată 7, primită 8)";
    QTest::newRow("remainder 10 needs 1") << "1900101040030" << "Cifră de control CNP invalidă (calculată 1, primită 0)";
}

void TestCnpValidator::rules()
{
    QFETCH(QString, cnp);
    QFETCH(QString, message);
    const std::optional<QString> answer = CnpValidator::valideaza(cnp);
    if (message.isEmpty()) {
        QVERIFY2(!answer, qPrintable(answer.value_or(QString())));
        QVERIFY(CnpValidator::esteValid(cnp));
    } else {
        QCOMPARE(answer.value_or(QStringLiteral("(valid)")), message);
        QVERIFY(!CnpValidator::esteValid(cnp));
    }
}

QTEST_GUILESS_MAIN(TestCnpValidator)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_cnp_validator.moc"
