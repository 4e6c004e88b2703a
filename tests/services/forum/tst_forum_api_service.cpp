// The forum script's client: who it says is calling, the requests of each
// operation, how it reads the script's flat replies, and the multipart
// upload with its failure texts.
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/forum/forum_api_service.h"
#include "await.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::forum;
using namespace zentrix::testing;

namespace {

const QString kForum = QStringLiteral("/cataloage/api/forum.php");
const QString kTeacherCnp = QStringLiteral("1800101040011");
const QString kPupilCnp = QStringLiteral("5080512040016");

QJsonObject obj(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

std::shared_ptr<ForumApiService> signedIn(TestEnv &env, UserType type, const QString &judet = QStringLiteral("cj"))
{
    QJsonObject user;
    if (type == UserType::elev)
        user = QJsonObject{{QStringLiteral("cnp"), kPupilCnp}, {QStringLiteral("nume"), QStringLiteral("Dumitrescu")}};
    else if (type == UserType::cadre)
        user = QJsonObject{{QStringLiteral("cnp"), kTeacherCnp}, {QStringLiteral("nume"), QStringLiteral("Popescu")}};
    if (!env.signIn(type, user, QStringLiteral("tok+/=1"), judet))
        qFatal("sign-in failed");
    return env.context().service<ForumApiService>();
}

// Runs one operation by name against service.
QCoro::Task<> forumOp(std::shared_ptr<ForumApiService> service, QString op)
{
    if (op == QLatin1String("categorii"))
        co_await service->getCategorii();
    else if (op == QLatin1String("teme"))
        co_await service->getTeme();
    else if (op == QLatin1String("teme 0"))
        co_await service->getTeme(0);
    else if (op == QLatin1String("teme -3"))
        co_await service->getTeme(-3);
    else if (op == QLatin1String("teme 4"))
        co_await service->getTeme(4);
    else if (op == QLatin1String("detaliu"))
        co_await service->getTemaDetaliu(17);
    else if (op == QLatin1String("participanti"))
        co_await service->getParticipanti(5);
    else if (op == QLatin1String("elevi"))
        co_await service->getEleviClasa(302, 2025);
    else if (op == QLatin1String("creare")) {
        TemaNoua tema{105, 2025, 302, 0, QStringLiteral("Titlu & #1"), QStringLiteral("Text ă+ș")};
        co_await service->creareTema(tema);
    } else if (op == QLatin1String("raspuns"))
        co_await service->postareRaspuns(17, QStringLiteral("Salut"));
    else if (op == QLatin1String("editare raspuns"))
        co_await service->editareRaspuns(40, QStringLiteral("Nou"));
    else if (op == QLatin1String("editare tema"))
        co_await service->editareTema(17, QStringLiteral("T"), QStringLiteral("C"));
    else if (op == QLatin1String("control"))
        co_await service->temaControl(17, QStringLiteral("lock"));
    else if (op == QLatin1String("participant control"))
        co_await service->participantControl(17, kPupilCnp, QStringLiteral("dezactiveaza"));
    else if (op == QLatin1String("participant adauga"))
        co_await service->adaugaParticipant(17, kPupilCnp, QStringLiteral("Dumitrescu Elena"));
    else if (op == QLatin1String("sterge"))
        co_await service->stergeFisier(9);
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return path;
}

} // namespace

class TestForumApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identification_data();
    void identification();
    void nothingIsSentSignedOut();
    void requests_data();
    void requests();
    void readers_data();
    void readers();
    void writeReplies_data();
    void writeReplies();
    void uploadRequest_data();
    void uploadRequest();
    void uploadEscapesTheFileName();
    void uploadReplies_data();
    void uploadReplies();
    void uploadOfAMissingFileSendsNothing();
    void filesAreFetchedOnlyFromTheServer();
    void replyThenFile();
};

void TestForumApiService::identification_data()
{
    QTest::addColumn<int>("account"); // -1: nobody
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("judet");
    QTest::addColumn<QString>("tip");
    QTest::newRow("signed out") << -1 << QString() << "bc" << "cadru";
    QTest::newRow("teacher") << int(UserType::cadre) << kTeacherCnp << "cj" << "cadru";
    QTest::newRow("pupil") << int(UserType::elev) << kPupilCnp << "cj" << "elev";
    QTest::newRow("school account") << int(UserType::zentrix3) << "scoala1" << "cj" << "cadru";
}

void TestForumApiService::identification()
{
    QFETCH(int, account);
    QFETCH(QString, cnp);
    QFETCH(QString, judet);
    QFETCH(QString, tip);
    TestEnv env;
    std::shared_ptr<ForumApiService> service = account < 0 ? env.context().service<ForumApiService>()
                                                           : signedIn(env, UserType(account));
    const HeaderList headers = service->authHeaders();
    QCOMPARE(headers.size(), 3);
    QCOMPARE(headers.at(0), qMakePair(QByteArray("X-Cnp"), cnp.toUtf8()));
    QCOMPARE(headers.at(1), qMakePair(QByteArray("X-Judet"), judet.toUtf8()));
    QCOMPARE(headers.at(2), qMakePair(QByteArray("X-Tip"), tip.toUtf8()));
    if (account < 0)
        return;
    env.backend().reply(kForum, QStringLiteral("categorii"), FakeReply::json(QJsonObject{}));
    await(service->getCategorii());
    const RecordedRequest r = env.backend().last(kForum, QStringLiteral("categorii"));
    QCOMPARE(QString::fromUtf8(r.header("X-Cnp")), cnp);
    QCOMPARE(QString::fromUtf8(r.header("X-Judet")), judet);
    QCOMPARE(QString::fromUtf8(r.header("X-Tip")), tip);
    // The session's token belongs to the main server: never sent here.
    QVERIFY(!r.hasHeader("Authorization"));
}

void TestForumApiService::nothingIsSentSignedOut()
{
    TestEnv env;
    std::shared_ptr<ForumApiService> service = env.context().service<ForumApiService>();
    QCOMPARE(failureText(service->getTeme()), ForumApiService::kNeautentificat);
    QCOMPARE(failureText(service->postareRaspuns(1, QStringLiteral("x"))), ForumApiService::kNeautentificat);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("a.pdf"), "%PDF");
    QCOMPARE(failureText(service->uploadFisier(1, path)), ForumApiService::kNeautentificat);
    QCOMPARE(env.backend().count(kForum), 0);
}

void TestForumApiService::requests_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("query"); // key=value besides action, in order
    QTest::addColumn<QByteArray>("body");   // JSON, empty for a GET
    QTest::newRow("categories") << "categorii" << QByteArray("GET") << "categorii" << QStringList() << QByteArray();
    QTest::newRow("all topics") << "teme" << QByteArray("GET") << "teme_lista" << QStringList() << QByteArray();
    QTest::newRow("category 0: all") << "teme 0" << QByteArray("GET") << "teme_lista" << QStringList() << QByteArray();
    QTest::newRow("negative: all") << "teme -3" << QByteArray("GET") << "teme_lista" << QStringList() << QByteArray();
    QTest::newRow("one category") << "teme 4" << QByteArray("GET") << "teme_lista" << QStringList{"id_categorie=4"}
                                  << QByteArray();
    QTest::newRow("detail under id") << "detaliu" << QByteArray("GET") << "tema_detaliu" << QStringList{"id=17"}
                                     << QByteArray();
    QTest::newRow("participants") << "participanti" << QByteArray("GET") << "participanti_lista"
                                  << QStringList{"id_tema=5"} << QByteArray();
    QTest::newRow("class pupils") << "elevi" << QByteArray("GET") << "elevi_clasa"
                                  << QStringList{"id_clasa=302", "anull=2025"} << QByteArray();
    QTest::newRow("new topic") << "creare" << QByteArray("POST") << "tema_creare" << QStringList()
                               << QByteArray(R"({"id_unit_sc":105,"anull":2025,"id_clasa":302,"id_categorie":0,)"
                                             R"("titlu":"Titlu & #1","continut":"Text ă+ș"})");
    QTest::newRow("reply") << "raspuns" << QByteArray("POST") << "raspuns_postare" << QStringList()
                           << QByteArray(R"({"id_tema":17,"continut":"Salut"})");
    QTest::newRow("edit reply") << "editare raspuns" << QByteArray("POST") << "raspuns_editare" << QStringList()
                                << QByteArray(R"({"id_raspuns":40,"continut":"Nou"})");
    QTest::newRow("edit topic") << "editare tema" << QByteArray("POST") << "tema_editare" << QStringList()
                                << QByteArray(R"({"id_tema":17,"titlu":"T","continut":"C"})");
    QTest::newRow("lock") << "control" << QByteArray("POST") << "tema_control" << QStringList()
                          << QByteArray(R"({"id_tema":17,"actiune":"lock"})");
    QTest::newRow("participant off") << "participant control" << QByteArray("POST") << "participant_control"
                                     << QStringList()
                                     << QByteArray(R"({"id_tema":17,"cnp_elev":"5080512040016","actiune":"dezactiveaza"})");
    QTest::newRow("participant added") << "participant adauga" << QByteArray("POST") << "participant_adauga"
                                       << QStringList()
                                       << QByteArray(R"({"id_tema":17,"cnp_elev":"5080512040016",)"
                                                     R"("nume_elev":"Dumitrescu Elena"})");
    QTest::newRow("delete file") << "sterge" << QByteArray("POST") << "fisier_sterge" << QStringList()
                                 << QByteArray(R"({"id_fisier":9})");
}

void TestForumApiService::requests()
{
    QFETCH(QString, op);
    QFETCH(QByteArray, method);
    QFETCH(QString, action);
    QFETCH(QStringList, query);
    QFETCH(QByteArray, body);
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::cadre);
    env.backend().reply(kForum, action, FakeReply::json(QJsonObject{{QStringLiteral("tema"), QJsonObject{}}}));
    await(forumOp(service, op));
    QCOMPARE(env.backend().count(kForum), 1);
    const RecordedRequest r = env.backend().last(kForum, action);
    QCOMPARE(r.method, method);
    QCOMPARE(r.path, kForum);
    // Only the identification headers say who calls; no token.
    QVERIFY(!r.hasHeader("Authorization"));
    QCOMPARE(QString::fromUtf8(r.header("X-Cnp")), kTeacherCnp);
    // The action always travels in the query, first.
    QVERIFY(!r.query.isEmpty());
    QCOMPARE(r.query.first(), qMakePair(QStringLiteral("action"), action));
    QStringList rest;
    for (qsizetype i = 1; i < r.query.size(); ++i)
        rest << r.query.at(i).first + QLatin1Char('=') + r.query.at(i).second;
    QCOMPARE(rest, query);
    if (body.isEmpty()) {
        QVERIFY(r.body.isEmpty());
    } else {
        QCOMPARE(r.json(), obj(body));
        // Numbers go as JSON numbers.
        for (const QString &key : r.json().keys())
            QCOMPARE(r.json().value(key).type(), obj(body).value(key).type());
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    }
}

void TestForumApiService::readers_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected"); // what was read, or the failure's text
    const QString bad = HttpError(HttpError::Kind::BadResponse, 200, QString()).text();
    QTest::newRow("categories in order")
        << "categorii" << QByteArray(R"({"categorii":[{"id_categorie":"2","denumire":"B"},{"id_categorie":1,"denumire":"A"}]})")
        << "2:B,1:A";
    QTest::newRow("no categories key") << "categorii" << QByteArray(R"({"x":1})") << "";
    QTest::newRow("a category that is not an object") << "categorii" << QByteArray(R"({"categorii":[1]})") << bad;
    QTest::newRow("a title that is not a text") << "teme" << QByteArray(R"({"teme":[{"id_tema":1,"titlu":5}]})") << bad;
    QTest::newRow("topics") << "teme" << QByteArray(R"({"teme":[{"id_tema":"7","titlu":"T","fixat":1}]})") << "7:T:pinned";
    QTest::newRow("not an object") << "teme" << QByteArray("[]") << bad;
    QTest::newRow("detail without topic") << "detaliu" << QByteArray(R"({"raspunsuri":[]})") << bad;
    QTest::newRow("manager as 1") << "detaliu" << QByteArray(R"({"tema":{"id_tema":17},"poate_edita_tema":1})")
                                  << "17:r0:ft0:fr0:readonly";
    QTest::newRow("manager as \"1\"") << "detaliu"
                                      << QByteArray(R"({"tema":{"id_tema":17},"poate_edita_tema":"1"})")
                                      << "17:r0:ft0:fr0:readonly";
    QTest::newRow("manager")
        << "detaliu"
        << QByteArray(R"({"tema":{"id_tema":17},"raspunsuri":[{"id_raspuns":1}],"fisiere_tema":[{"id_fisier":2}],)"
                      R"("fisiere_raspunsuri":[{"id_fisier":3},{"id_fisier":4}],"poate_edita_tema":true})")
        << "17:r1:ft1:fr2:manages";
    QTest::newRow("pupils as objects") << "elevi" << QByteArray(R"({"elevi":[{"cnp":1,"nume":"A"}]})") << "1";
    QTest::newRow("a pupil that is not an object") << "elevi" << QByteArray(R"({"elevi":["x"]})") << bad;
    QTest::newRow("topic created, no message") << "creare" << QByteArray(R"({"id_tema":99})") << "99:Tema creata";
    QTest::newRow("topic created, message") << "creare" << QByteArray(R"({"mesaj":"Gata"})") << ":Gata";
    QTest::newRow("topic created, empty body") << "creare" << QByteArray() << ":Tema creata";
    QTest::newRow("reply, no message") << "raspuns" << QByteArray(R"({"id_raspuns":"12"})") << "12:Raspuns postat";
    QTest::newRow("reply id unreadable") << "raspuns" << QByteArray(R"({"id_raspuns":"x","mesaj":"Ok"})") << "none:Ok";
}

void TestForumApiService::readers()
{
    QFETCH(QString, op);
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::cadre);
    FakeReply answer = FakeReply::text(reply);
    answer.contentType = "application/json";
    for (const char *action : {"categorii", "teme_lista", "tema_detaliu", "elevi_clasa", "tema_creare", "raspuns_postare"})
        env.backend().reply(kForum, QString::fromLatin1(action), answer);
    QString read;
    try {
        if (op == QLatin1String("categorii")) {
            QStringList parts;
            for (const ForumCategorie &c : await(service->getCategorii()))
                parts << QString::number(c.idCategorie) + QLatin1Char(':') + c.denumire;
            read = parts.join(QLatin1Char(','));
        } else if (op == QLatin1String("teme")) {
            for (const ForumTema &t : await(service->getTeme()))
                read += QString::number(t.idTema) + QLatin1Char(':') + t.titlu + (t.fixat ? ":pinned" : "");
        } else if (op == QLatin1String("detaliu")) {
            const ForumTemaDetaliu d = await(service->getTemaDetaliu(17));
            read = QStringLiteral("%1:r%2:ft%3:fr%4:%5")
                       .arg(d.tema.idTema)
                       .arg(d.raspunsuri.size())
                       .arg(d.fisiereTema.size())
                       .arg(d.fisiereRaspunsuri.size())
                       .arg(d.poateEditaTema ? QStringLiteral("manages") : QStringLiteral("readonly"));
        } else if (op == QLatin1String("elevi")) {
            for (const ElevClasaForum &e : await(service->getEleviClasa(302, 2025)))
                read += e.cnp;
        } else if (op == QLatin1String("creare")) {
            const TemaCreata t = await(service->creareTema(TemaNoua{1, 2, 3, 0, QStringLiteral("t"), QStringLiteral("c")}));
            read = t.idTema.toVariant().toString() + QLatin1Char(':') + t.mesaj;
        } else if (op == QLatin1String("raspuns")) {
            const RaspunsPostat r = await(service->postareRaspuns(17, QStringLiteral("c")));
            read = (r.id() ? QString::number(*r.id()) : QStringLiteral("none")) + QLatin1Char(':') + r.mesaj;
        }
    } catch (...) {
        read = currentExceptionText();
    }
    QCOMPARE(read, expected);
}

void TestForumApiService::writeReplies_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("expected");
    const auto json = [](const QByteArray &body, int status = 200) {
        FakeReply r = FakeReply::text(body, status);
        r.contentType = "application/json";
        return r;
    };
    QTest::newRow("any object") << json(R"({"mesaj":"ok"})") << kNoFailure;
    QTest::newRow("empty body") << json("") << kNoFailure;
    QTest::newRow("success true") << json(R"({"success":true})") << kNoFailure;
    // A refusal in the server's words reads "Exception: " + the words.
    QTest::newRow("success false with error") << json(R"({"success":false,"error":"Tema este blocată"})")
                                              << "Exception: Tema este blocată";
    QTest::newRow("an error text alone") << json(R"({"error":"Nu aveți drept"})") << "Exception: Nu aveți drept";
    QTest::newRow("success false with message") << json(R"({"success":false,"message":"Refuzat"})")
                                                << "Exception: Refuzat";
    QTest::newRow("success false alone") << json(R"({"success":false})") << "Exception: Operațiunea nu a reușit.";
    QTest::newRow("a blank error") << json(R"({"error":"  "})") << kNoFailure;
    QTest::newRow("not JSON") << json("<b>Warning</b>")
                              << HttpError(HttpError::Kind::BadResponse, 200, QString()).text();
    // Refused by its status: the body's words likewise; without any, the
    // status says it.
    QTest::newRow("status 500 with a message") << json(R"({"success":false,"message":"Refuzat"})", 500)
                                               << "Exception: Refuzat";
    QTest::newRow("status 403 with an error") << json(R"({"error":"Nu aveți drept"})", 403)
                                              << "Exception: Nu aveți drept";
    QTest::newRow("status 500 without words") << json(R"({"success":false})", 500)
                                              << HttpError(HttpError::Kind::Status, 500, QString()).text();
    QTest::newRow("status 500 with the server's insides")
        << json(R"({"message":"PDOException: SQLSTATE[42S02] in /var/www/forum.php:12"})", 500)
        << HttpError(HttpError::Kind::Status, 500, QString()).text();
}

void TestForumApiService::writeReplies()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, expected);
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::cadre);
    env.backend().reply(kForum, QStringLiteral("tema_control"), reply);
    QCOMPARE(failureText(service->temaControl(17, QStringLiteral("pin"))), expected);
}

void TestForumApiService::uploadRequest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("reply"); // -1: none
    QTest::newRow("PDF in capitals") << "Raport Final.PDF" << QByteArray("application/pdf") << -1;
    QTest::newRow("JPEG in capitals") << "poza.JPEG" << QByteArray("image/jpeg") << 12;
    QTest::newRow("jpg") << "poza.jpg" << QByteArray("image/jpeg") << -1;
    QTest::newRow("png") << "schiță.png" << QByteArray("image/png") << 3;
    QTest::newRow("txt") << "note.txt" << QByteArray("application/octet-stream") << -1;
    QTest::newRow("no extension") << "README" << QByteArray("application/octet-stream") << -1;
    QTest::newRow("last extension counts") << "a.pdf.exe" << QByteArray("application/octet-stream") << -1;
}

void TestForumApiService::uploadRequest()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, type);
    QFETCH(int, reply);
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::elev);
    env.backend().reply(kForum, QStringLiteral("fisier_upload"),
                        FakeReply::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("id_fisier"), 5}}));
    QTemporaryDir dir;
    const QByteArray content("file-content-\x01\x02");
    const QString path = writeFile(dir, name, content);
    const std::optional<int> idRaspuns = reply < 0 ? std::nullopt : std::optional<int>(reply);
    QCOMPARE(await(service->uploadFisier(17, path, idRaspuns)), 5);
    QCOMPARE(ForumApiService::contentTypeFor(path), type);

    const RecordedRequest r = env.backend().last(kForum, QStringLiteral("fisier_upload"));
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.query.value(0), qMakePair(QStringLiteral("action"), QStringLiteral("fisier_upload")));
    QVERIFY(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(QString::fromUtf8(r.header("X-Tip")), QStringLiteral("elev"));
    QCOMPARE(QString::fromUtf8(r.header("X-Cnp")), kPupilCnp);
    QVERIFY(!r.hasHeader("Authorization"));
    const QByteArray body = r.body;
    QVERIFY(body.contains("name=\"id_tema\"\r\n\r\n17\r\n"));
    QCOMPARE(body.contains("name=\"id_raspuns\""), reply >= 0);
    if (reply >= 0)
        QVERIFY(body.contains("name=\"id_raspuns\"\r\n\r\n" + QByteArray::number(reply) + "\r\n"));
    // The name exactly as on disk, the type from the extension, the bytes.
    QVERIFY2(body.contains("name=\"file\"; filename=\"" + name.toUtf8() + "\""), body.left(600).constData());
    QVERIFY(body.contains("Content-Type: " + type));
    QVERIFY(body.contains(content));
    QVERIFY(body.indexOf("id_tema") < body.indexOf("name=\"file\""));
}

void TestForumApiService::uploadEscapesTheFileName()
{
    QCOMPARE(ForumApiService::dispositionFileName(QStringLiteral("/tmp/x/a\"b.pdf")), QByteArray("a%22b.pdf"));
    QCOMPARE(ForumApiService::dispositionFileName(QStringLiteral("/tmp/x/a\r\nContent-Type: text-html.png")),
             QByteArray("a%0D%0AContent-Type: text-html.png"));
    QCOMPARE(ForumApiService::dispositionFileName(QStringLiteral("temă.pdf")), QStringLiteral("temă.pdf").toUtf8());

    // A real file whose name holds a quote and a line break cannot add a
    // field or a header of its own.
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::cadre);
    env.backend().reply(kForum, QStringLiteral("fisier_upload"),
                        FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("x\"; name=\"id_tema\n.pdf"), "%PDF-1.4");
    await(service->uploadFisier(3, path));
    const QByteArray body = env.backend().last(kForum, QStringLiteral("fisier_upload")).body;
    QVERIFY2(body.contains("filename=\"x%22; name=%22id_tema%0A.pdf\""), body.constData());
    QCOMPARE(body.count("name=\"id_tema\""), 1);
}

void TestForumApiService::uploadReplies_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("expected");
    const auto json = [](const QByteArray &body, int status = 200) {
        FakeReply r = FakeReply::text(body, status);
        r.contentType = "application/json";
        return r;
    };
    QTest::newRow("success") << json(R"({"success":true,"id_fisier":4})") << kNoFailure;
    QTest::newRow("success as 1") << json(R"({"success":1})") << "Eroare la upload";
    QTest::newRow("success as text") << json(R"({"success":"true"})") << "Eroare la upload";
    QTest::newRow("refused with error") << json(R"({"success":false,"error":"Tip nepermis","message":"m"})")
                                        << "Tip nepermis";
    QTest::newRow("refused with message") << json(R"({"success":false,"message":"Prea mare"})") << "Prea mare";
    QTest::newRow("a list") << json("[1,2]") << "Răspuns neașteptat de la server la upload";
    QTest::newRow("not JSON") << json("OK") << "Răspuns neașteptat de la server la upload";
    QTest::newRow("500, object without texts") << json("{}", 500) << "Eroare la upload (500)";
    QTest::newRow("413 with error") << json(R"({"error":"Fișier prea mare"})", 413) << "Fișier prea mare";
    QTest::newRow("403 with message") << json(R"({"message":"Interzis"})", 403) << "Interzis";
    QTest::newRow("500, not an object") << json("<html>", 500)
                                        << HttpError(HttpError::Kind::Status, 500, QString()).text();
}

void TestForumApiService::uploadReplies()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, expected);
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::cadre);
    env.backend().reply(kForum, QStringLiteral("fisier_upload"), reply);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("a.png"), "png");
    QCOMPARE(failureText(service->uploadFisier(3, path)), expected);
}

void TestForumApiService::uploadOfAMissingFileSendsNothing()
{
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::cadre);
    const QString text = failureText(service->uploadFisier(3, QStringLiteral("/nonexistent/dir/a.pdf")));
    QCOMPARE(text, QStringLiteral("Fișierul nu a putut fi citit: a.pdf"));
    QCOMPARE(env.backend().count(kForum), 0);
}

void TestForumApiService::filesAreFetchedOnlyFromTheServer()
{
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::elev);
    env.backend().reply(kForum, QStringLiteral("fisier_descarca"), FakeReply::bytes("PNG", "image/png"));
    QUrl own = env.backend().baseUrl().resolved(QUrl(kForum));
    own.setQuery(QStringLiteral("action=fisier_descarca&id=4"));
    QCOMPARE(await(service->descarcaFisier(own.toString(), 1024)), QByteArray("PNG"));
    const RecordedRequest r = env.backend().last(kForum, QStringLiteral("fisier_descarca"));
    QCOMPARE(r.header("X-Tip"), QByteArray("elev"));
    QVERIFY(!r.hasHeader("Authorization"));
    // Another host, or another port of this one: refused, nothing sent.
    QUrl otherPort = own;
    otherPort.setPort(own.port() == 1 ? 2 : 1);
    for (const QString &url : {QStringLiteral("https://evil.example.com/f.png"), otherPort.toString(),
                               QStringLiteral("file:///etc/passwd")})
        QCOMPARE(failureText(service->descarcaFisier(url, 1024)),
                 QStringLiteral("Adresa fișierului nu este a serverului."));
    QCOMPARE(env.backend().count(kForum, QStringLiteral("fisier_descarca")), 1);
}

void TestForumApiService::replyThenFile()
{
    TestEnv env;
    std::shared_ptr<ForumApiService> service = signedIn(env, UserType::elev);
    env.backend().reply(kForum, QStringLiteral("raspuns_postare"), FakeReply::json(QJsonObject{{QStringLiteral("id_raspuns"), QStringLiteral("31")}}));
    env.backend().replyOnce(kForum, QStringLiteral("fisier_upload"),
                            FakeReply::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Prea mare")}}, 413));
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("a.pdf"), "%PDF");
    // The text goes; the file does not: answered, not raised.
    const Trimitere first = await(service->trimiteRaspuns(17, QStringLiteral("Salut"), path, false, std::nullopt));
    QCOMPARE(first.idRaspuns, std::optional<int>(31));
    QVERIFY(first.raspunsPostat);
    QCOMPARE(first.eroareUpload, std::optional<QString>(QStringLiteral("Prea mare")));
    // Again for the same reply: only the file.
    env.backend().reply(kForum, QStringLiteral("fisier_upload"), FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    const Trimitere second = await(service->trimiteRaspuns(17, QStringLiteral("Salut"), path, true, first.idRaspuns));
    QVERIFY(!second.eroareUpload);
    QCOMPARE(env.backend().count(kForum, QStringLiteral("raspuns_postare")), 1);
    QVERIFY(env.backend().last(kForum, QStringLiteral("fisier_upload")).body.contains("name=\"id_raspuns\"\r\n\r\n31\r\n"));
    // A failed post fails the whole send, and no file goes.
    env.backend().replyOnce(kForum, QStringLiteral("raspuns_postare"), FakeReply::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Tema este blocată")}}, 403));
    QCOMPARE(failureText(service->trimiteRaspuns(17, QStringLiteral("Altul"), path, false, std::nullopt)),
             QStringLiteral("Exception: Tema este blocată"));
    QCOMPARE(env.backend().count(kForum, QStringLiteral("fisier_upload")), 2);
}

QTEST_MAIN(TestForumApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_forum_api_service.moc"
