#include "core/envelope.h"
#include "core/errors.h"
#include "core/request_headers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;

namespace {

HttpResponse response(const QByteArray &body)
{
    HttpResponse r;
    r.status = 200;
    r.body = body;
    return r;
}

QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString compact(const QJsonArray &a)
{
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QString verdictName(envelope::Verdict v)
{
    switch (v) {
    case envelope::Verdict::Ok:
        return QStringLiteral("ok");
    case envelope::Verdict::Refused:
        return QStringLiteral("refused");
    case envelope::Verdict::Unconfirmed:
        return QStringLiteral("unconfirmed");
    }
    return QString();
}

} // namespace

class TestEnvelope : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verdicts_data();
    void verdicts();
    void successFlag_data();
    void successFlag();
    void messages_data();
    void messages();
    void serverInternals_data();
    void serverInternals();
    void raising_data();
    void raising();
    void deletions_data();
    void deletions();
    void mesaj_data();
    void mesaj();
    void payloads_data();
    void payloads();
    void bodies_data();
    void bodies();
    void scriptHeaders_data();
    void scriptHeaders();
};

void TestEnvelope::verdicts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("trueOnly");
    QTest::addColumn<QString>("trueOrOne");
    QTest::newRow("true") << QByteArray(R"({"success":true})") << "ok" << "ok";
    QTest::newRow("false") << QByteArray(R"({"success":false})") << "refused" << "refused";
    QTest::newRow("number 1") << QByteArray(R"({"success":1})") << "unconfirmed" << "ok";
    QTest::newRow("number 0") << QByteArray(R"({"success":0})") << "refused" << "refused";
    QTest::newRow("text 1") << QByteArray(R"({"success":"1"})") << "unconfirmed" << "unconfirmed";
    QTest::newRow("text true") << QByteArray(R"({"success":"true"})") << "unconfirmed" << "unconfirmed";
    QTest::newRow("text false") << QByteArray(R"({"success":"false"})") << "refused" << "refused";
    QTest::newRow("empty text") << QByteArray(R"({"success":""})") << "refused" << "refused";
    QTest::newRow("missing") << QByteArray(R"({"data":{}})") << "unconfirmed" << "unconfirmed";
    QTest::newRow("null") << QByteArray(R"({"success":null})") << "unconfirmed" << "unconfirmed";
}

void TestEnvelope::verdicts()
{
    QFETCH(QByteArray, reply);
    const QJsonObject o = jsonObject(reply);
    QTEST(verdictName(envelope::verdict(o)), "trueOnly");
    QTEST(verdictName(envelope::verdict(o, envelope::Success::TrueOnly)), "trueOnly");
    QTEST(verdictName(envelope::verdict(o, envelope::Success::TrueOrOne)), "trueOrOne");
    QCOMPARE(envelope::isOk(o), verdictName(envelope::verdict(o)) == QLatin1String("ok"));
    QCOMPARE(envelope::isRefused(o), verdictName(envelope::verdict(o)) == QLatin1String("refused"));
}

void TestEnvelope::successFlag_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected"); // "fail": bad response
    QTest::newRow("true") << QByteArray(R"({"success":true})") << "true";
    QTest::newRow("false") << QByteArray(R"({"success":false})") << "false";
    QTest::newRow("missing") << QByteArray(R"({})") << "false";
    QTest::newRow("null") << QByteArray(R"({"success":null})") << "false";
    QTest::newRow("number 1") << QByteArray(R"({"success":1})") << "fail";
    QTest::newRow("text") << QByteArray(R"({"success":"true"})") << "fail";
}

void TestEnvelope::successFlag()
{
    QFETCH(QByteArray, reply);
    QString got;
    try {
        got = envelope::successFlag(jsonObject(reply)) ? QStringLiteral("true") : QStringLiteral("false");
    } catch (const HttpError &e) {
        QCOMPARE(e.kind(), HttpError::Kind::BadResponse);
        got = QStringLiteral("fail");
    }
    QTEST(got, "expected");
}

void TestEnvelope::messages_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message"); // "none" when there is none
    QTest::newRow("message") << QByteArray(R"({"message":"Salvat","mesaj":"x","error":"y"})") << "Salvat";
    QTest::newRow("mesaj") << QByteArray(R"({"mesaj":"Catalog închis","error":"y"})") << "Catalog închis";
    QTest::newRow("error") << QByteArray(R"({"error":"Eroare la upload"})") << "Eroare la upload";
    QTest::newRow("blank message skipped") << QByteArray(R"({"message":"  ","mesaj":"Da"})") << "Da";
    QTest::newRow("null message skipped") << QByteArray(R"({"message":null,"error":"E"})") << "E";
    QTest::newRow("number") << QByteArray(R"({"message":404})") << "404";
    QTest::newRow("object skipped") << QByteArray(R"({"message":{"a":1}})") << "none";
    QTest::newRow("boolean skipped") << QByteArray(R"({"message":true})") << "none";
    QTest::newRow("none") << QByteArray(R"({"success":false})") << "none";
    QTest::newRow("query skipped")
        << QByteArray(R"({"message":"SQLSTATE[42S22]: Column not found: 1054 Unknown column 'x'","mesaj":"Salvat"})")
        << "Salvat";
    QTest::newRow("only a trace") << QByteArray(R"j({"error":"Stack trace:\n#0 /var/www/api.php(12): x()"})j") << "none";
}

// What a server's text may not carry to the screen, and what it may: the
// check answers, a text to show becomes kServerInternalsText, and a refused
// status whose only text carries them is said by its status.
void TestEnvelope::serverInternals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("internal");
    QTest::newRow("HTML page") << "<html><body><h1>Eroare</h1></body></html>" << true;
    QTest::newRow("PHP warning") << "<br />\n<b>Warning</b>: include(x): failed" << true;
    QTest::newRow("file path") << "Nu pot deschide /var/www/html/config/db.ini" << true;
    QTest::newRow("script name") << "Eroare în forum.php la linia 7" << true;
    QTest::newRow("relative path to a script") << "Nu pot deschide ./lib/db.php" << true;
    QTest::newRow("folder path to a script") << "Lipsește inc/config.inc" << true;
    QTest::newRow("the address asked for")
        << "The requested URL /contracte_admin/api/categorii.php was not found on this server." << false;
    QTest::newRow("a full address") << "Nu s-a găsit https://exemplu.ro/api/forum.php" << false;
    QTest::newRow("Windows path") << "Cannot open C:\\inetpub\\wwwroot\\x" << true;
    QTest::newRow("PHP fatal error") << "Fatal error: Allowed memory size exhausted" << true;
    QTest::newRow("PHP trace") << "Uncaught exception\nStack trace:\n#0 {main}" << true;
    QTest::newRow("Python trace") << "Traceback (most recent call last):\n  File \"app.py\", line 3, in <module>" << true;
    QTest::newRow("Python error name") << "KeyError: 'id_elev'" << true;
    QTest::newRow("PDO") << "PDOException: could not find driver" << true;
    QTest::newRow("SQL state") << "SQLSTATE[23000]: Integrity constraint violation" << true;
    QTest::newRow("query") << "select * from elevi where cnp = '1'" << true;
    QTest::newRow("MySQL duplicate") << "Duplicate entry '5' for key 'PRIMARY'" << true;
    QTest::newRow("Java frame") << "at ro.scoala.Api.save(Api.java:42)" << true;
    QTest::newRow("Romanian refusal") << "Elevul este blocat" << false;
    QTest::newRow("Romanian error word") << "Eroare la salvare: nota trebuie să fie între 1 și 10." << false;
    QTest::newRow("date with slashes") << "Data 12/03/2024 nu este validă." << false;
    QTest::newRow("class and letter") << "Clasa a IX-a/B nu există" << false;
    QTest::newRow("less than") << "Media < 5 nu permite încheierea" << false;
    QTest::newRow("a word in bold") << "<b>Nu</b> aveți drept" << false;
    QTest::newRow("plain English") << "Error: invalid token" << false;
    QTest::newRow("file name typed by a user") << "Fișierul tema.pdf a fost încărcat" << false;
}

void TestEnvelope::serverInternals()
{
    QFETCH(QString, text);
    QFETCH(bool, internal);
    QCOMPARE(carriesServerInternals(text), internal);
    QCOMPARE(shortServerText(text), internal ? kServerInternalsText : text);
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("success"), false},
                                                      {QStringLiteral("message"), text}})
                                .toJson(QJsonDocument::Compact);
    // The transport's refusal and a service's reading of the reply.
    QCOMPARE(HttpError(HttpError::Kind::Status, 500, QString(), body).text(),
             internal ? QStringLiteral("Serverul a răspuns cu eroarea 500 (eroare internă a serverului).") : text);
    const QString fallback = QStringLiteral("Eroare server");
    QString raised;
    try {
        envelope::raiseUnlessOk(jsonObject(body), fallback);
    } catch (const ServiceError &e) {
        raised = e.text();
    }
    QCOMPARE(raised, internal ? fallback : text);
}

void TestEnvelope::messages()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    const QJsonObject o = jsonObject(reply);
    QCOMPARE(envelope::message(o).value_or(QStringLiteral("none")), message);
    QCOMPARE(envelope::messageOr(o, QStringLiteral("none")), message);
}

void TestEnvelope::raising_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("unlessOk");    // text raised by raiseUnlessOk, or "-"
    QTest::addColumn<QString>("ifRefused");   // text raised by raiseIfRefused, or "-"
    QTest::addColumn<QString>("unlessOkOne"); // raiseUnlessOk with TrueOrOne
    QTest::newRow("ok") << QByteArray(R"({"success":true,"message":"Gata"})") << "-" << "-" << "-";
    QTest::newRow("refused with message") << QByteArray(R"({"success":false,"message":"Elevul este blocat"})")
                                          << "Elevul este blocat" << "Elevul este blocat"
                                          << "Elevul este blocat";
    QTest::newRow("refused without message") << QByteArray(R"({"success":false})") << "Eroare server"
                                             << "Eroare server" << "Eroare server";
    QTest::newRow("number 1") << QByteArray(R"({"success":1})") << "Eroare server" << "-" << "-";
    QTest::newRow("no flag") << QByteArray(R"({"message":"Înregistrat"})") << "Înregistrat" << "-"
                             << "Înregistrat";
}

void TestEnvelope::raising()
{
    QFETCH(QByteArray, reply);
    const QJsonObject o = jsonObject(reply);
    const QString fallback = QStringLiteral("Eroare server");
    auto textOf = [](const auto &call) {
        try {
            call();
        } catch (const ServiceError &e) {
            return e.text();
        }
        return QStringLiteral("-");
    };
    QTEST(textOf([&] { envelope::raiseUnlessOk(o, fallback); }), "unlessOk");
    QTEST(textOf([&] { envelope::raiseIfRefused(o, fallback); }), "ifRefused");
    QTEST(textOf([&] { envelope::raiseUnlessOk(o, fallback, envelope::Success::TrueOrOne); }), "unlessOkOne");
}

// A deletion is done only on the boolean true; a missing flag is no answer.
void TestEnvelope::deletions_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("raised"); // "-" when done
    QTest::newRow("confirmed") << QByteArray(R"({"success":true})") << "-";
    QTest::newRow("confirmed with message") << QByteArray(R"({"success":true,"message":"Șters"})") << "-";
    QTest::newRow("refused with reason") << QByteArray(R"({"success":false,"message":"Elevul are note"})")
                                         << "Elevul are note";
    QTest::newRow("refused under mesaj") << QByteArray(R"({"success":false,"mesaj":"Blocat"})") << "Blocat";
    QTest::newRow("refused without reason") << QByteArray(R"({"success":false})") << "Ștergere eșuată";
    QTest::newRow("no flag") << QByteArray(R"({})") << "Ștergere eșuată";
    QTest::newRow("no flag, a message") << QByteArray(R"({"message":"Șters"})") << "Ștergere eșuată";
    QTest::newRow("null flag") << QByteArray(R"({"success":null,"message":"Șters"})") << "Ștergere eșuată";
    QTest::newRow("number 1") << QByteArray(R"({"success":1})") << "Eroare server";
    QTest::newRow("text true with reason") << QByteArray(R"({"success":"true","message":"Nu"})") << "Nu";
}

void TestEnvelope::deletions()
{
    QFETCH(QByteArray, reply);
    QString raised = QStringLiteral("-");
    try {
        envelope::raiseUnlessConfirmed(jsonObject(reply), QStringLiteral("Ștergere eșuată"),
                                       QStringLiteral("Eroare server"));
    } catch (const ServiceError &e) {
        raised = e.text();
    }
    QTEST(raised, "raised");
}

void TestEnvelope::mesaj_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("value"); // compact JSON of the value, "undefined" when missing
    QTest::newRow("text") << QByteArray(R"({"mesaj":"Tema a fost creată","message":"x"})") << R"("Tema a fost creată")";
    QTest::newRow("number") << QByteArray(R"({"mesaj":7})") << "7";
    QTest::newRow("missing") << QByteArray(R"({"message":"x"})") << "undefined";
}

void TestEnvelope::mesaj()
{
    QFETCH(QByteArray, reply);
    const QJsonValue value = envelope::mesajValue(jsonObject(reply));
    const QString shown = value.isUndefined()
                              ? QStringLiteral("undefined")
                              : compact(QJsonArray{value}).mid(1).chopped(1);
    QTEST(shown, "value");
}

void TestEnvelope::payloads_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("form"); // object, list, named, dataOrReply
    QTest::addColumn<QString>("expected"); // compact JSON, or "fail"
    QTest::newRow("object") << QByteArray(R"({"data":{"a":1}})") << "object" << R"({"a":1})";
    QTest::newRow("object missing") << QByteArray(R"({"success":true})") << "object" << "{}";
    QTest::newRow("object null") << QByteArray(R"({"data":null})") << "object" << "{}";
    QTest::newRow("object is a list") << QByteArray(R"({"data":[1]})") << "object" << "fail";
    QTest::newRow("list") << QByteArray(R"({"data":[1,2]})") << "list" << "[1,2]";
    QTest::newRow("list missing") << QByteArray(R"({})") << "list" << "[]";
    QTest::newRow("list is an object") << QByteArray(R"({"data":{"a":1}})") << "list" << "fail";
    QTest::newRow("named") << QByteArray(R"({"data":{"ani":[{"an":2024}]}})") << "named" << R"([{"an":2024}])";
    QTest::newRow("named missing") << QByteArray(R"({"data":{}})") << "named" << "[]";
    QTest::newRow("named null") << QByteArray(R"({"data":{"ani":null}})") << "named" << "[]";
    QTest::newRow("named without data") << QByteArray(R"({"success":true})") << "named" << "fail";
    QTest::newRow("named not a list") << QByteArray(R"({"data":{"ani":3}})") << "named" << "fail";
    QTest::newRow("data or reply: data") << QByteArray(R"({"data":{"ani":[1]},"ani":[2]})") << "dataOrReply" << "[1]";
    QTest::newRow("data or reply: top") << QByteArray(R"({"data":{},"ani":[2]})") << "dataOrReply" << "[2]";
    QTest::newRow("data or reply: neither") << QByteArray(R"({"success":false})") << "dataOrReply" << "[]";
    QTest::newRow("data or reply: not a list") << QByteArray(R"({"ani":"x"})") << "dataOrReply" << "[]";
}

void TestEnvelope::payloads()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, form);
    const QJsonObject o = jsonObject(reply);
    const QString key = QStringLiteral("ani");
    QString got;
    try {
        if (form == QLatin1String("object"))
            got = compact(envelope::objectPayload(o));
        else if (form == QLatin1String("list"))
            got = compact(envelope::listPayload(o));
        else if (form == QLatin1String("named"))
            got = compact(envelope::listPayload(o, key));
        else
            got = compact(envelope::listFromDataOrReply(o, key));
    } catch (const HttpError &e) {
        QCOMPARE(e.kind(), HttpError::Kind::BadResponse);
        got = QStringLiteral("fail");
    }
    QTEST(got, "expected");
    QCOMPARE(envelope::hasData(o), o.contains(QStringLiteral("data")) && !o.value(QStringLiteral("data")).isNull());
}

void TestEnvelope::bodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("wholeOrEmpty");
    QTest::newRow("object") << QByteArray(R"({"success":true})") << R"({"success":true})" << R"({"success":true})";
    QTest::newRow("empty") << QByteArray() << "fail" << "{}";
    QTest::newRow("blank") << QByteArray(" \n") << "fail" << "{}";
    QTest::newRow("list") << QByteArray("[1]") << "fail" << "fail";
    QTest::newRow("html") << QByteArray("<html>eroare</html>") << "fail" << "fail";
}

void TestEnvelope::bodies()
{
    QFETCH(QByteArray, body);
    auto read = [&](QJsonObject (*reader)(const HttpResponse &)) {
        try {
            return compact(reader(response(body)));
        } catch (const HttpError &) {
            return QStringLiteral("fail");
        }
    };
    QTEST(read(&envelope::whole), "whole");
    QTEST(read(&envelope::wholeOrEmpty), "wholeOrEmpty");
}

void TestEnvelope::scriptHeaders_data()
{
    QTest::addColumn<bool>("withJudet");
    QTest::addColumn<bool>("withCnp");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<QByteArray>("expected"); // name=value, joined with "|"
    QTest::newRow("all") << true << true << true
                         << QByteArray("Content-Type=application/json|X-Judet=cj|X-Cnp=1800101040011|"
                                       "Authorization=Bearer t+/=");
    QTest::newRow("nobody signed in") << true << false << false
                                      << QByteArray("Content-Type=application/json|X-Judet=cj");
    QTest::newRow("no county") << false << true << true
                               << QByteArray("Content-Type=application/json|X-Cnp=1800101040011|"
                                             "Authorization=Bearer t+/=");
}

void TestEnvelope::scriptHeaders()
{
    QFETCH(bool, withJudet);
    QFETCH(bool, withCnp);
    QFETCH(bool, withToken);
    QFETCH(QByteArray, expected);
    RequestIdentity identity;
    if (withJudet)
        identity.judet = QStringLiteral("cj");
    if (withCnp)
        identity.cnp = QStringLiteral("1800101040011");
    if (withToken)
        identity.token = QStringLiteral("t+/=");
    QList<QByteArray> parts;
    for (const auto &h : zentrix::scriptHeaders(identity))
        parts << h.first + '=' + h.second;
    QCOMPARE(parts.join('|'), expected);
    // The identity alone is the same list without the content type.
    const HeaderList identityOnly = identityHeaders(identity);
    QCOMPARE(identityOnly, zentrix::scriptHeaders(identity).mid(1));
}

QTEST_GUILESS_MAIN(TestEnvelope)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_envelope.moc"
