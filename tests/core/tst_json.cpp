#include "core/json.h"

#include <QTest>

using namespace zentrix;

class TestJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbers_data();
    void numbers();
    void booleans_data();
    void booleans();
    void texts_data();
    void texts();
    void decimalInput_data();
    void decimalInput();
};

void TestJson::numbers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");
    QTest::newRow("int") << QJsonValue(7) << 7 << 7.0;
    QTest::newRow("numeric text") << QJsonValue(QStringLiteral(" 12 ")) << 12 << 12.0;
    QTest::newRow("negative text") << QJsonValue(QStringLiteral("-3")) << -3 << -3.0;
    QTest::newRow("fraction") << QJsonValue(7.5) << 0 << 7.5;
    QTest::newRow("comma text") << QJsonValue(QStringLiteral("7,25")) << 0 << 7.25;
    QTest::newRow("letters") << QJsonValue(QStringLiteral("x1")) << 0 << 0.0;
    QTest::newRow("empty") << QJsonValue(QString()) << 0 << 0.0;
    QTest::newRow("null") << QJsonValue() << 0 << 0.0;
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined) << 0 << 0.0;
    QTest::newRow("too big") << QJsonValue(QStringLiteral("99999999999")) << 0 << 99999999999.0;
}

void TestJson::numbers()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, asInt);
    QFETCH(double, asDouble);
    QCOMPARE(json::toInt(value), asInt);
    QCOMPARE(json::toDouble(value), asDouble);
}

void TestJson::booleans_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("loose");
    QTest::addColumn<bool>("strict");
    QTest::newRow("true") << QJsonValue(true) << true << true;
    QTest::newRow("1") << QJsonValue(1) << true << false;
    QTest::newRow("'1'") << QJsonValue(QStringLiteral("1")) << true << false;
    QTest::newRow("'true'") << QJsonValue(QStringLiteral("True")) << true << false;
    QTest::newRow("0") << QJsonValue(0) << false << false;
    QTest::newRow("2") << QJsonValue(2) << false << false;
    QTest::newRow("null") << QJsonValue() << false << false;
}

void TestJson::booleans()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, loose);
    QFETCH(bool, strict);
    QCOMPARE(json::toBool(value), loose);
    QCOMPARE(json::isTrue(value), strict);
}

void TestJson::texts_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QJsonValue(QStringLiteral("Ana")) << "Ana";
    QTest::newRow("whole number") << QJsonValue(105) << "105";
    QTest::newRow("decimal") << QJsonValue(9.5) << "9.5";
    QTest::newRow("null") << QJsonValue() << "";
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "";
    QTest::newRow("bool") << QJsonValue(false) << "false";
}

void TestJson::texts()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, text);
    QCOMPARE(json::textOf(value), text);
}

void TestJson::decimalInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("value"); // -1: invalid
    QTest::newRow("comma") << "7,5" << 7.5;
    QTest::newRow("dot") << "7.5" << 7.5;
    QTest::newRow("blanks") << " 9 " << 9.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("text") << "abc" << -1.0;
}

void TestJson::decimalInput()
{
    QFETCH(QString, input);
    QFETCH(double, value);
    const auto parsed = json::parseDecimal(input);
    if (value < 0)
        QVERIFY(!parsed);
    else
        QCOMPARE(parsed.value_or(-2), value);
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
