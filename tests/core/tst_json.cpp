#include "core/json.h"
#include "core/record_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbers_data();
    void numbers();
    void numberBounds_data();
    void numberBounds();
    void booleans_data();
    void booleans();
    void texts_data();
    void texts();
    void decimalInput_data();
    void decimalInput();
    void compactWithDecimals_data();
    void compactWithDecimals();
    void listedObjectsKeepTheirKeyOrder_data();
    void listedObjectsKeepTheirKeyOrder();
    void serverMoments_data();
    void serverMoments();
    void dayFirstDates_data();
    void dayFirstDates();
    void recordFieldsReadAsTheRecord_data();
    void recordFieldsReadAsTheRecord();
    void listedRepliesReadAsQJsonDocumentReadsThem_data();
    void listedRepliesReadAsQJsonDocumentReadsThem();
    void listedRepliesLeftToQJsonDocument_data();
    void listedRepliesLeftToQJsonDocument();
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

// Values at and past the edges of the integer types, read as the server
// sends them (a JSON number, or text). -1 stands for "refused".
void TestJson::numberBounds_data()
{
    QTest::addColumn<QByteArray>("raw"); // the JSON of the value
    QTest::addColumn<qint64>("asInt64");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<int>("lenient");
    const qint64 no = -1;
    QTest::newRow("2^63") << QByteArray("9223372036854775808") << no << -1 << -1;
    // Parses to the double 2^63: out of range as well.
    QTest::newRow("2^63-1 as number") << QByteArray("9223372036854775807") << no << -1 << -1;
    QTest::newRow("2^63-1 as text") << QByteArray("\"9223372036854775807\"")
                                    << std::numeric_limits<qint64>::max() << -1 << -1;
    QTest::newRow("2^63 as text") << QByteArray("\"9223372036854775808\"") << no << -1 << -1;
    QTest::newRow("-2^63") << QByteArray("-9223372036854775808") << std::numeric_limits<qint64>::min() << -1 << -1;
    QTest::newRow("-2^63-1 as text") << QByteArray("\"-9223372036854775809\"") << no << -1 << -1;
    QTest::newRow("-1e19") << QByteArray("-1e19") << no << -1 << -1;
    QTest::newRow("1e300") << QByteArray("1e300") << no << -1 << -1;
    QTest::newRow("1e10") << QByteArray("1e10") << qint64(10000000000) << -1 << -1;
    QTest::newRow("1e10 as text") << QByteArray("\"1e10\"") << no << -1 << -1;
    QTest::newRow("2^31") << QByteArray("2147483648") << qint64(2147483648) << -1 << -1;
    QTest::newRow("2^31-1") << QByteArray("2147483647") << qint64(2147483647) << 2147483647 << 2147483647;
    QTest::newRow("-2^31") << QByteArray("-2147483648") << qint64(-2147483648LL) << std::numeric_limits<int>::min()
                           << std::numeric_limits<int>::min();
    QTest::newRow("-2^31-1") << QByteArray("-2147483649") << qint64(-2147483649LL) << -1 << -1;
    QTest::newRow("2^31-0.5") << QByteArray("2147483647.5") << no << -1 << 2147483647;
    QTest::newRow("-2^31-0.5") << QByteArray("-2147483648.5") << no << -1 << std::numeric_limits<int>::min();
    QTest::newRow("NaN text") << QByteArray("\"NaN\"") << no << -1 << -1;
    QTest::newRow("inf text") << QByteArray("\"inf\"") << no << -1 << -1;
    QTest::newRow("Infinity text") << QByteArray("\"-Infinity\"") << no << -1 << -1;
    QTest::newRow("1e999 text") << QByteArray("\"1e999\"") << no << -1 << -1;
}

void TestJson::numberBounds()
{
    QFETCH(QByteArray, raw);
    QFETCH(qint64, asInt64);
    QFETCH(int, asInt);
    QFETCH(int, lenient);
    const QJsonDocument doc = QJsonDocument::fromJson("[" + raw + "]");
    QVERIFY(doc.isArray());
    const QJsonValue value = doc.array().at(0);
    QCOMPARE(json::toInt64(value, -1), asInt64);
    QCOMPARE(json::toOptionalInt64(value).has_value(), asInt64 != -1);
    QCOMPARE(json::toInt(value, -1), asInt);
    QCOMPARE(json::toOptionalInt(value).has_value(), asInt != -1);
    QCOMPARE(json::toIntLenient(value, -1), lenient);
    // Text of a number never goes through an out-of-range conversion.
    QVERIFY(!json::textOf(value).isEmpty());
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

void TestJson::compactWithDecimals_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("a whole score") << QByteArray(R"({"punctaj":1,"n":1})") << QByteArray(R"({"n":1,"punctaj":1.0})");
    QTest::newRow("a decimal score") << QByteArray(R"({"punctaj":2.5})") << QByteArray(R"({"punctaj":2.5})");
    QTest::newRow("negative and zero") << QByteArray(R"({"a":{"punctaj":-3},"punctaj":0})")
                                       << QByteArray(R"({"a":{"punctaj":-3.0},"punctaj":0.0})");
    QTest::newRow("nested in a list") << QByteArray(R"({"l":[{"punctaj":2,"t":"x"},4]})")
                                      << QByteArray(R"({"l":[{"punctaj":2.0,"t":"x"},4]})");
    QTest::newRow("large") << QByteArray(R"({"punctaj":1e21})") << QByteArray(R"({"punctaj":1e+21})");
    QTest::newRow("a text score stays a text") << QByteArray(R"({"punctaj":"1"})") << QByteArray(R"({"punctaj":"1"})");
    QTest::newRow("escapes") << QByteArray(R"({"t":"a\"b\n\u0001ș","punctaj":null,"b":true})")
                             << QByteArray(R"({"b":true,"punctaj":null,"t":"a\"b\n\u0001ș"})");
}

// Whole numbers under the named keys keep a decimal point; everything else
// is written as QJsonDocument writes it.
void TestJson::compactWithDecimals()
{
    QFETCH(QByteArray, object);
    QFETCH(QByteArray, written);
    const QJsonObject value = QJsonDocument::fromJson(object).object();
    const QByteArray bytes = json::compactWithDecimals(value, {QStringLiteral("punctaj")});
    QCOMPARE(bytes, written);
    QCOMPARE(QJsonDocument::fromJson(bytes).object(), value);
    QCOMPARE(json::compactWithDecimals(value, {}), QJsonDocument(value).toJson(QJsonDocument::Compact));
}

void TestJson::listedObjectsKeepTheirKeyOrder_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("the listed objects") << QByteArray(R"({"elevi":[{"anull":"2025","clasa":"5A","cnp":"1","nume":"A"}]})")
                                        << QByteArray(R"({"elevi":[{"cnp":"1","nume":"A","clasa":"5A","anull":"2025"}]})");
    QTest::newRow("a key missing, one more") << QByteArray(R"({"elevi":[{"anull":1,"x":2,"cnp":"1"},{"nume":"B"}]})")
                                             << QByteArray(R"({"elevi":[{"cnp":"1","anull":1,"x":2},{"nume":"B"}]})");
    QTest::newRow("other lists and objects sorted")
        << QByteArray(R"({"clase":[{"anull":1,"cnp":"2"}],"cnp":"3","anull":4,"elevi":[]})")
        << QByteArray(R"({"anull":4,"clase":[{"anull":1,"cnp":"2"}],"cnp":"3","elevi":[]})");
    QTest::newRow("at any depth, scores kept")
        << QByteArray(R"({"a":{"elevi":[{"punctaj":2,"cnp":"1"}]}})")
        << QByteArray(R"({"a":{"elevi":[{"cnp":"1","punctaj":2.0}]}})");
}

// The objects of a named list write their keys in the order given, the
// others after them; every other object as QJsonObject orders it.
void TestJson::listedObjectsKeepTheirKeyOrder()
{
    QFETCH(QByteArray, object);
    QFETCH(QByteArray, written);
    const QJsonObject value = QJsonDocument::fromJson(object).object();
    const QList<json::KeyOrder> orders{{QStringLiteral("elevi"),
                                        {QStringLiteral("cnp"), QStringLiteral("nume"), QStringLiteral("clasa"),
                                         QStringLiteral("anull")}}};
    const QByteArray bytes = json::compactWithDecimals(value, {QStringLiteral("punctaj")}, orders);
    QCOMPARE(bytes, written);
    QCOMPARE(QJsonDocument::fromJson(bytes).object(), value);
}

void TestJson::serverMoments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment"); // invalid: none
    const QDate day(2025, 9, 10);
    QTest::newRow("date") << "2025-09-10" << day.startOfDay();
    QTest::newRow("blanks around") << " 2025-09-10 " << day.startOfDay();
    QTest::newRow("space, seconds") << "2025-09-10 12:30:05" << QDateTime(day, QTime(12, 30, 5));
    QTest::newRow("space, minutes") << "2025-09-10 12:30" << QDateTime(day, QTime(12, 30));
    QTest::newRow("T, seconds") << "2025-09-10T08:05:00" << QDateTime(day, QTime(8, 5));
    QTest::newRow("T, minutes") << "2025-09-10T08:05" << QDateTime(day, QTime(8, 5));
    QTest::newRow("milliseconds") << "2025-09-10 08:05:00.250" << QDateTime(day, QTime(8, 5, 0, 250));
    QTest::newRow("UTC") << "2025-09-10T08:05:00Z" << QDateTime(day, QTime(8, 5), Qt::UTC);
    QTest::newRow("a word") << "ieri" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("day first") << "10.09.2025" << QDateTime();
    QTest::newRow("no such day") << "2025-02-30" << QDateTime();
    QTest::newRow("text after the day") << "2025-09-10 seara" << QDateTime();
    QTest::newRow("zero date") << "0000-00-00 00:00:00" << QDateTime();
}

void TestJson::serverMoments()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    const std::optional<QDateTime> read = json::parseIsoMoment(text);
    QCOMPARE(read.has_value(), moment.isValid());
    if (read)
        QCOMPARE(*read, moment);
    const std::optional<QDate> day = json::parseIsoDate(text);
    QCOMPARE(day.has_value(), moment.isValid());
    if (day)
        QCOMPARE(*day, moment.date());
}

void TestJson::dayFirstDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QDate>("day"); // invalid: none
    QTest::newRow("dashes") << "14-05-2010" << QChar('-') << QDate(2010, 5, 14);
    QTest::newRow("dots") << " 14.05.2010 " << QChar('.') << QDate(2010, 5, 14);
    QTest::newRow("other separator") << "14.05.2010" << QChar('-') << QDate();
    QTest::newRow("no such day") << "31-02-2010" << QChar('-') << QDate();
    QTest::newRow("year first") << "2010-05-14" << QChar('-') << QDate();
    QTest::newRow("empty") << "" << QChar('-') << QDate();
}

void TestJson::dayFirstDates()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QDate, day);
    const std::optional<QDate> read = json::parseDayFirstDate(text, separator);
    QCOMPARE(read.has_value(), day.isValid());
    if (read)
        QCOMPARE(*read, day);
}

void TestJson::recordFieldsReadAsTheRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("every key") << QByteArray(R"({"b": 2, "a": "x", "ă": null, "c": [1], "d": {"e": 1}, "f": true})");
    QTest::newRow("none") << QByteArray("{}");
    QTest::newRow("some, and others unknown")
        << QByteArray(R"({"zz": 1, "a": "1", "0": 0, "f": 0, "ab": "no", "aa": "no", "c": "x"})");
    QTest::newRow("keys written in another order") << QByteArray(R"({"f": 1, "d": "4", "c": "3", "b": 2, "a": 1})");
    QTest::newRow("a key twice") << QByteArray(R"({"a": "first", "b": 1, "a": "last"})");
}

void TestJson::recordFieldsReadAsTheRecord()
{
    QFETCH(QByteArray, record);
    const QJsonObject object = QJsonDocument::fromJson(record).object();
    static const json::RecordKeys keys{"f", "a", "\xc4\x83", "b", "d", "c", "missing"};
    const QStringList names{QStringLiteral("f"), QStringLiteral("a"), QString::fromUtf8("\xc4\x83"), QStringLiteral("b"),
                            QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("missing")};
    // Twice, as a list reads its records one after another.
    for (int pass = 0; pass < 2; ++pass) {
        json::RecordFields fields(object, keys);
        for (const QString &key : names) {
            const QJsonValue value = fields.next(key).toJsonValue();
            QCOMPARE(value.type(), object.value(key).type());
            QCOMPARE(value, object.value(key));
        }
    }
}

namespace {

const json::RecordKeys &listedKeys()
{
    static const json::RecordKeys keys{"id", "titlu", "suma", "activ", "nota", "ă", "lista", "obiect"};
    return keys;
}

// The values readListedReply handed over, each record's as QJsonValues in
// the keys' order; none when it left the reply to QJsonDocument.
std::optional<std::pair<QJsonObject, QList<QJsonArray>>> listedRead(const QByteArray &body)
{
    QList<QJsonArray> records;
    const json::RecordKeys &keys = listedKeys();
    const std::optional<QJsonObject> rest =
        json::readListedReply(body, QLatin1StringView("data"), keys, [&](json::RecordFields &fields) {
            QJsonArray values;
            for (qsizetype i = 0; i < keys.size(); ++i) {
                const QJsonValue value = fields.next(keys.key(i)).toJsonValue();
                // Undefined has no place in a QJsonArray: a marker says it.
                values.append(value.isUndefined() ? QJsonValue(QStringLiteral("<absent>")) : value);
            }
            records << values;
        });
    if (!rest)
        return std::nullopt;
    return std::make_pair(*rest, records);
}

} // namespace

void TestJson::listedRepliesReadAsQJsonDocumentReadsThem_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("texts, numbers, flags, null, unknown keys")
        << QByteArray(R"({"success": true, "data": [{"id": 1, "titlu": "Contract 1", "suma": "2400.00", "activ": true,)"
                      R"( "nota": null, "alt": {"x": [1, 2, {"y": "z"}]}, "ă": false}, {"id": "7", "titlu": ""}]})");
    QTest::newRow("the list first, a message after")
        << QByteArray(R"({"data":[{"titlu":"A"}],"success":true,"message":"Gata","extra":[1,{"a":null}]})");
    QTest::newRow("an empty list") << QByteArray(R"({"success": true, "data": []})");
    QTest::newRow("empty records") << QByteArray(R"({"success": true, "data": [{}, {}, {"id": 3}]})");
    QTest::newRow("blanks everywhere")
        << QByteArray(" \r\n\t{ \"success\" : true , \"data\" : [ { \"id\" : 1 , \"titlu\" : \"x\" } , { } ] } \n ");
    QTest::newRow("escapes in texts")
        << QByteArray(R"({"data": [{"titlu": "a\"b\\c\/d\be\ff\ng\rh\ti\u00e9j\u0000k\u20ACl\uFFFEm", "nota": "\u0041"}]})");
    QTest::newRow("Romanian letters and wider characters")
        << QByteArray("{\"data\": [{\"titlu\": \"Școala „Mihai Viteazul” din Brașov \xf0\x9f\x93\x9a\", "
                      "\"nota\": \"\xef\xbf\xbf\xef\xbf\xbe\"}]}");
    QTest::newRow("a key of wider letters") << QByteArray("{\"data\": [{\"\xc4\x83\": 1, \"\xc8\x99\": 2}]}");
    QTest::newRow("numbers")
        << QByteArray(R"({"data": [{"id": 0, "suma": -0, "nota": -0.0}, {"id": 1.5e3, "suma": 1E-2, "nota": 1.0},)"
                      R"( {"id": 9007199254740993, "suma": -9223372036854775808, "nota": 2400.10},)"
                      R"( {"id": 9223372036854775807, "suma": 0.1, "nota": 123456789.123456789e-5},)"
                      R"( {"id": 2.2250738585072014e-308, "suma": 1.7976931348623157e308, "nota": -12}]})");
    QTest::newRow("objects and lists under read keys")
        << QByteArray(R"({"data": [{"lista": [1, "a", null, [true]], "obiect": {"b": 2, "a": {"c": []}}, "titlu": "x"}]})");
    QTest::newRow("a key twice outside the records")
        << QByteArray(R"({"success": false, "success": true, "data": [{"id": 1, "alt": 1, "alt": 2}]})");
    QTest::newRow("keys in another order, as other records")
        << QByteArray(R"({"data": [{"obiect": 1, "titlu": "b", "id": 2}, {"id": 3, "obiect": 4, "titlu": "c"}]})");
}

void TestJson::listedRepliesReadAsQJsonDocumentReadsThem()
{
    QFETCH(QByteArray, body);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const auto read = listedRead(body);
    QVERIFY(read.has_value());
    // The rest of the reply, with null in the list's place.
    QJsonObject rest = document.object();
    rest.insert(QStringLiteral("data"), QJsonValue::Null);
    QCOMPARE(read->first, rest);
    // Every record, as RecordFields reads it from the QJsonDocument.
    const QJsonArray list = document.object().value(QStringLiteral("data")).toArray();
    QCOMPARE(read->second.size(), list.size());
    const json::RecordKeys &keys = listedKeys();
    for (qsizetype i = 0; i < list.size(); ++i) {
        json::RecordFields fields(list.at(i).toObject(), keys);
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const QJsonValue expected = fields.next(keys.key(k)).toJsonValue();
            const QJsonValue got = read->second.at(i).at(k);
            const QByteArray where = "record " + QByteArray::number(i) + ", " + keys.key(k).toUtf8();
            QVERIFY2(expected.isUndefined() ? got == QJsonValue(QStringLiteral("<absent>")) : got == expected,
                     where.constData());
            QVERIFY2(got.type() == expected.type() || expected.isUndefined(), where.constData());
            if (expected.isDouble()) {
                // The same double, its sign included.
                QVERIFY2(std::signbit(got.toDouble()) == std::signbit(expected.toDouble()), where.constData());
                QVERIFY2(got.toDouble() == expected.toDouble(), where.constData());
            }
            if (expected.isString())
                QVERIFY2(got.toString() == expected.toString(), where.constData());
        }
    }
}

void TestJson::listedRepliesLeftToQJsonDocument_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("<html>eroare</html>");
    QTest::newRow("cut short") << QByteArray(R"({"success": true, "data": [{"id": 1}, {"id": 2)");
    QTest::newRow("something after the reply") << QByteArray(R"({"data": []} x)");
    QTest::newRow("a list, not an object") << QByteArray(R"([{"data": []}])");
    QTest::newRow("no list") << QByteArray(R"({"success": true})");
    QTest::newRow("null in the list's place") << QByteArray(R"({"success": true, "data": null})");
    QTest::newRow("an object in the list's place") << QByteArray(R"({"data": {"id": 1}})");
    QTest::newRow("the list twice") << QByteArray(R"({"data": [], "data": [{"id": 1}]})");
    QTest::newRow("an element that is not an object") << QByteArray(R"({"data": [{"id": 1}, 2]})");
    QTest::newRow("a read key twice in a record") << QByteArray(R"({"data": [{"id": 1, "id": 2}]})");
    QTest::newRow("a key with an escape") << QByteArray(R"({"data": [{"tit\u006cu": "x"}]})");
    QTest::newRow("the list's key with an escape") << QByteArray(R"({"d\u0061ta": [{"id": 1}]})");
    QTest::newRow("a surrogate pair escaped") << QByteArray(R"({"data": [{"titlu": "\ud83d\udcda"}]})");
    QTest::newRow("a lone surrogate escaped") << QByteArray(R"({"data": [{"titlu": "\udcda"}]})");
    QTest::newRow("an unknown escape") << QByteArray(R"({"data": [{"titlu": "\x41"}]})");
    QTest::newRow("a short \\u escape") << QByteArray(R"({"data": [{"titlu": "\u41"}]})");
    QTest::newRow("a control character in a text") << QByteArray("{\"data\": [{\"titlu\": \"a\tb\"}]}");
    QTest::newRow("an overlong letter") << QByteArray("{\"data\": [{\"titlu\": \"\xc0\xaf\"}]}");
    QTest::newRow("a surrogate written in UTF-8") << QByteArray("{\"data\": [{\"titlu\": \"\xed\xa0\x80\"}]}");
    QTest::newRow("a lone continuation byte") << QByteArray("{\"data\": [{\"alt\": \"\x80\"}]}");
    QTest::newRow("a key of broken UTF-8") << QByteArray("{\"data\": [{\"\xc3\": 1}]}");
    QTest::newRow("a whole number beyond 64 bits") << QByteArray(R"({"data": [{"id": 9223372036854775808}]})");
    QTest::newRow("a number beyond a double") << QByteArray(R"({"data": [{"suma": 1e999}]})");
    QTest::newRow("a leading zero") << QByteArray(R"({"data": [{"id": 01}]})");
    QTest::newRow("a point without digits") << QByteArray(R"({"data": [{"id": 1.}]})");
    QTest::newRow("a plus sign") << QByteArray(R"({"data": [{"id": +1}]})");
    QTest::newRow("a misspelt word") << QByteArray(R"({"data": [{"activ": tru}]})");
    QTest::newRow("a comma too many") << QByteArray(R"({"data": [{"id": 1,}]})");
    QTest::newRow("nesting deeper than 64")
        << (QByteArray(R"({"data": [{"alt": )") + QByteArray(70, '[') + QByteArray(70, ']') + QByteArray("}]}"));
}

void TestJson::listedRepliesLeftToQJsonDocument()
{
    QFETCH(QByteArray, body);
    QVERIFY(!listedRead(body).has_value());
}

QTEST_GUILESS_MAIN(TestJson)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_json.moc"
