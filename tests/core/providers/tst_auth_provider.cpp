#include "await.h"
#include "core/api_service.h"
#include "core/providers/auth_provider.h"
#include "services/scim/word_editor.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

QString loginPath(UserType type)
{
    return type == UserType::cadre ? paths::kCadre : type == UserType::elev ? paths::kElev : paths::kMain;
}

bool login(TestEnv &env, UserType type, const QString &judet = QStringLiteral("bc"))
{
    return await(env.context().auth().loginDirect(QStringLiteral("u"), QStringLiteral("p"), judet, type));
}

} // namespace

class TestAuthProvider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionFromReply_data();
    void sessionFromReply();
    void toIntCases_data();
    void toIntCases();
    void signInFailures_data();
    void signInFailures();
    void successfulSignInSetsTransportAndPreferences();
    void tokenlessReplySendsBareBearer();
    void preferenceWriteFailureStillSignsIn_data();
    void preferenceWriteFailureStillSignsIn();
    void logoutClearsKeysAndHeaders();
    void failedReSignInKeepsUser();
    void signInCleansScimTempFolder();
    void stateChangesAreSignalled();
};

void TestAuthProvider::sessionFromReply_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("judet");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("numePrenume");
    QTest::addColumn<QString>("judetDenumire");
    QTest::addColumn<int>("idUnitate");
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("token");

    QTest::newRow("teacher user object") << int(UserType::cadre) << "bc"
        << QByteArray(R"({"user":{"cnp":"1800101040011","nume":"Pop","prenume":"Ana","id_unitate":"105"},"token":"t1"})")
        << "Pop Ana" << "Bacău" << 105 << "1800101040011" << "t1";
    QTest::newRow("teacher fields in data") << int(UserType::cadre) << "cj"
        << QByteArray(R"({"cnp":"1","nume_prenume":"Ion Ionescu","id_unit_sc":7,"token":"t2"})")
        << "Ion Ionescu" << "Cluj" << 7 << "1" << "t2";
    QTest::newRow("only given name") << int(UserType::cadre) << "bc"
        << QByteArray(R"({"user":{"prenume":"Ana"},"token":"t"})")
        << "Ana" << "Bacău" << 0 << "" << "t";
    QTest::newRow("id_unitate wins over id_unit_sc") << int(UserType::elev) << "bc"
        << QByteArray(R"({"user":{"id_unitate":3,"id_unit_sc":9}})")
        << "" << "Bacău" << 3 << "" << "";
    QTest::newRow("pupil unknown county") << int(UserType::elev) << "xx"
        << QByteArray(R"({"user":{"cnp":"5","nume_prenume":"Elev"},"token":"p"})")
        << "Elev" << "XX" << 0 << "5" << "p";
    QTest::newRow("county code is case sensitive") << int(UserType::elev) << "BC"
        << QByteArray(R"({"user":{}})") << "" << "BC" << 0 << "" << "";
    QTest::newRow("school county from reply") << int(UserType::zentrix3) << "bc"
        << QByteArray(R"({"user":{"utilizator":"scoala1","nume_prenume":"Sec","judet_denumire":"Altceva","id_unitate":105.5},"token":"s"})")
        << "Sec" << "Altceva" << 0 << "scoala1" << "s";
    QTest::newRow("token never from user") << int(UserType::zentrix3) << "bc"
        << QByteArray(R"({"user":{"token":"inner"}})") << "" << "" << 0 << "" << "";
}

void TestAuthProvider::sessionFromReply()
{
    QFETCH(int, type);
    QFETCH(QString, judet);
    QFETCH(QByteArray, data);
    QFETCH(QString, numePrenume);
    QFETCH(QString, judetDenumire);
    QFETCH(int, idUnitate);
    QFETCH(QString, cnp);
    QFETCH(QString, token);
    const auto session = UserSession::fromReplyData(static_cast<UserType>(type),
                                                    QJsonDocument::fromJson(data).object(), judet);
    QVERIFY(session);
    QCOMPARE(session->numePrenume, numePrenume);
    QCOMPARE(session->judetDenumire, judetDenumire);
    QCOMPARE(session->idUnitate, idUnitate);
    QCOMPARE(session->cnp, cnp);
    QCOMPARE(session->token, token);
    QCOMPARE(session->judetCod, judet);
    QCOMPARE(int(session->userType), type);
}

void TestAuthProvider::toIntCases_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QJsonValue(12) << 12;
    QTest::newRow("text") << QJsonValue(QStringLiteral("105")) << 105;
    QTest::newRow("fraction") << QJsonValue(105.5) << 0;
    QTest::newRow("decimal text") << QJsonValue(QStringLiteral("105.0")) << 0;
    QTest::newRow("empty") << QJsonValue(QString()) << 0;
    QTest::newRow("letters") << QJsonValue(QStringLiteral("abc")) << 0;
    QTest::newRow("null") << QJsonValue() << 0;
    QTest::newRow("bool") << QJsonValue(true) << 0;
}

void TestAuthProvider::toIntCases()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, expected);
    QJsonObject user{{QStringLiteral("id_unitate"), value}, {QStringLiteral("judet_id"), value}};
    const UserSession s = UserSession::fromZentrix3(QJsonObject{{QStringLiteral("user"), user}}, QStringLiteral("bc"));
    QCOMPARE(s.idUnitate, expected);
    QCOMPARE(s.judetId, expected);
}

void TestAuthProvider::signInFailures_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    const QString wrong = AuthNotifier::kWrongCredentials;
    const QString net = AuthNotifier::kCheckConnection;
    QTest::newRow("success false") << FakeReply::failure(QStringLiteral("Parola greșită")) << wrong;
    QTest::newRow("success 1") << FakeReply::json(QJsonObject{{"success", 1}, {"data", QJsonObject{}}}) << wrong;
    QTest::newRow("success missing") << FakeReply::json(QJsonObject{{"data", QJsonObject{}}}) << wrong;
    QTest::newRow("400") << FakeReply::failure("x", 400) << wrong;
    QTest::newRow("401") << FakeReply::failure("x", 401) << wrong;
    QTest::newRow("403") << FakeReply::failure("x", 403) << wrong;
    QTest::newRow("500") << FakeReply::failure("x", 500) << net;
    QTest::newRow("404 naming 401 in its text") << FakeReply::failure(QStringLiteral("cod 401"), 404) << net;
    QTest::newRow("time-out") << FakeReply::hanging() << net;
    QTest::newRow("dropped") << FakeReply::dropped() << net;
    QTest::newRow("unreadable") << FakeReply::text("<html>401</html>") << net;
    QTest::newRow("data not object") << FakeReply::envelope(QJsonArray{1}) << AuthNotifier::kBadReply;
    QTest::newRow("user not object") << FakeReply::envelope(QJsonObject{{"user", "x"}}) << AuthNotifier::kBadReply;
}

void TestAuthProvider::signInFailures()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    TestEnv::Options options;
    options.receiveTimeoutMs = 400;
    TestEnv env(options);
    env.backend().reply(paths::kCadre, QStringLiteral("login"), reply);
    QVERIFY(!login(env, UserType::cadre));
    const AuthState &state = env.context().auth().state();
    QVERIFY(!state.isSignedIn());
    QVERIFY(!state.isLoading);
    QCOMPARE(state.error.value_or(QString()), error);
    QVERIFY(!env.context().api().token().has_value());
    QVERIFY(!env.preferences().contains(QStringLiteral("judet_cod")));
}

void TestAuthProvider::successfulSignInSetsTransportAndPreferences()
{
    for (UserType type : {UserType::zentrix3, UserType::cadre, UserType::elev}) {
        TestEnv env;
        env.preferences().setValue(QStringLiteral("token"), QStringLiteral("old-token-in-clear"));
        QVERIFY(env.signIn(type, {}, QStringLiteral("tok+/="), QStringLiteral("cj")));
        const AuthState &state = env.context().auth().state();
        QVERIFY(state.isSignedIn());
        QVERIFY(!state.error);
        QCOMPARE(state.session->userType, type);
        QCOMPARE(env.context().api().token().value_or(QString()), QStringLiteral("tok+/="));
        QCOMPARE(env.preferences().text(QStringLiteral("judet_cod")), QStringLiteral("cj"));
        QCOMPARE(env.preferences().text(QStringLiteral("user_type")), userTypeName(type));
        // The token is a secret: it is never written to the settings.
        QVERIFY(!env.preferences().contains(QStringLiteral("token")));

        env.backend().reply(loginPath(type), QStringLiteral("probe"), FakeReply::envelope());
        await(env.context().api().activeDio().get(QString(), {{QStringLiteral("action"), QStringLiteral("probe")}}));
        const RecordedRequest r = env.backend().last(loginPath(type), QStringLiteral("probe"));
        QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok+/="));
    }
}

void TestAuthProvider::tokenlessReplySendsBareBearer()
{
    TestEnv env;
    env.backend().reply(paths::kElev, QStringLiteral("login"),
                        FakeReply::envelope(QJsonObject{{"user", QJsonObject{{"cnp", "5"}}}}));
    QVERIFY(login(env, UserType::elev));
    QCOMPARE(env.context().auth().session()->token, QString());
    QCOMPARE(env.context().api().token().value_or(QStringLiteral("none")), QString());
    QNetworkRequest request;
    env.context().api().activeDio().config().interceptor(request);
    QCOMPARE(request.rawHeader("Authorization"), QByteArray("Bearer "));
}

void TestAuthProvider::preferenceWriteFailureStillSignsIn_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("school") << int(UserType::zentrix3);
    QTest::newRow("teacher") << int(UserType::cadre);
    QTest::newRow("pupil") << int(UserType::elev);
}

// Settings that cannot be written (a damaged file, a full disk, a read-only
// folder) do not stop a sign-in the server accepted: the session needs none
// of them. The failure is kept for the user to be told once.
void TestAuthProvider::preferenceWriteFailureStillSignsIn()
{
    QFETCH(int, type);
    const auto tip = static_cast<UserType>(type);
    TestEnv env;
    env.preferences().failWrites = true;
    env.backend().reply(loginPath(tip), QStringLiteral("login"),
                        FakeReply::envelope(QJsonObject{{"user", QJsonObject{}}, {"token", "t"}}));
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY(login(env, tip));
        QCOMPARE(env.backend().count(loginPath(tip), QStringLiteral("login")), attempt + 1);
        const AuthState &state = env.context().auth().state();
        QVERIFY(state.isSignedIn());
        QVERIFY(!state.error.has_value());
        QCOMPARE(state.session->userType, tip);
        QCOMPARE(env.context().api().token().value_or(QString()), QStringLiteral("t"));
        QCOMPARE(env.context().api().judet().value_or(QString()), QStringLiteral("bc"));
        // Said once a run, however many writes failed.
        QCOMPARE(env.preferences().firstFailureNotice(), attempt == 0);
    }
}

void TestAuthProvider::logoutClearsKeysAndHeaders()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    await(env.context().auth().logout());
    const AuthState &state = env.context().auth().state();
    QVERIFY(!state.isSignedIn());
    QVERIFY(!state.error);
    for (const char *key : {"token", "judet_cod", "user_type"})
        QVERIFY(!env.preferences().contains(QString::fromLatin1(key)));
    env.backend().reply(paths::kMain, QStringLiteral("probe"), FakeReply::envelope());
    await(env.context().api().activeDio().get(QString(), {{QStringLiteral("action"), QStringLiteral("probe")}}));
    const RecordedRequest r = env.backend().last(paths::kMain, QStringLiteral("probe"));
    QVERIFY(!r.hasHeader("X-Judet"));
    QVERIFY(!r.hasHeader("Authorization"));
}

void TestAuthProvider::failedReSignInKeepsUser()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    const UserSession before = *env.context().auth().session();
    env.backend().replyOnce(paths::kCadre, QStringLiteral("login"), FakeReply::failure("x", 401));
    QVERIFY(!login(env, UserType::cadre));
    QCOMPARE(*env.context().auth().session(), before);
    QCOMPARE(env.context().auth().state().error.value_or(QString()), AuthNotifier::kWrongCredentials);
}

void TestAuthProvider::signInCleansScimTempFolder()
{
    TestEnv env;
    RecordingPlatform &platform = env.platform();
    const QString folder = scim::WordEditor::getTempDir(platform);
    const QString untouched = scim::WordEditor::writeTempFile(platform, 1, QStringLiteral("a"), QByteArrayLiteral("A"));
    const QString edited = scim::WordEditor::writeTempFile(platform, 2, QStringLiteral("b"), QByteArrayLiteral("B"));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    for (const char *name : {"keep.pdf", "sub/inner.docx", "al_meu.docx"}) {
        QFile f(folder + QLatin1Char('/') + QString::fromLatin1(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    {
        QFile f(edited);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("B, edited");
    }
    QVERIFY(env.signIn(UserType::zentrix3));
    QVERIFY(waitUntil([&] { return !QFile::exists(untouched); }));
    QVERIFY(QFile::exists(edited));
    QVERIFY(QFile::exists(folder + QStringLiteral("/al_meu.docx")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/keep.pdf")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/sub/inner.docx")));
}

void TestAuthProvider::stateChangesAreSignalled()
{
    TestEnv env;
    QSignalSpy spy(&env.context().auth(), &AuthNotifier::changed);
    QList<bool> loading;
    connect(&env.context().auth(), &AuthNotifier::changed, this,
            [&] { loading << env.context().auth().state().isLoading; });
    QVERIFY(env.signIn(UserType::elev));
    QCOMPARE(loading, (QList<bool>{true, false}));
    await(env.context().auth().logout());
    QCOMPARE(spy.count(), 3);
}

QTEST_GUILESS_MAIN(TestAuthProvider)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_auth_provider.moc"
