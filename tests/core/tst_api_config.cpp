#include "core/api_config.h"
#include "core/api_service.h"
#include "core/http_client.h"

#include "core/http_transport.h"
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestApiConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void serverAddressRule_data();
    void serverAddressRule();
    void environmentOverride_data();
    void environmentOverride();
    void timeoutsReachTheThreeClients_data();
    void timeoutsReachTheThreeClients();
};

void TestApiConfig::cleanup()
{
    qunsetenv("ZENTRIX3_SERVER_URL");
}

void TestApiConfig::serverAddressRule_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://zentrix.example.ro" << true;
    QTest::newRow("https with port and path") << "https://zentrix.example.ro:8443/cataloage" << true;
    QTest::newRow("https on an address") << "https://192.0.2.10" << true;
    QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080" << true;
    QTest::newRow("http on another loopback address") << "http://127.0.0.2" << true;
    QTest::newRow("http on ::1") << "http://[::1]:8080" << true;
    QTest::newRow("http on localhost") << "http://localhost:8080" << true;
    QTest::newRow("http on LOCALHOST") << "http://LOCALHOST" << true;
    QTest::newRow("http on a public host") << "http://zentrix.example.ro" << false;
    QTest::newRow("http on a private address") << "http://192.168.1.10" << false;
    QTest::newRow("http on all interfaces") << "http://0.0.0.0:8080" << false;
    QTest::newRow("loopback look-alike name") << "http://127.0.0.1.example.ro" << false;
    QTest::newRow("localhost look-alike name") << "http://localhost.example.ro" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ws") << "ws://127.0.0.1:8080" << false;
    QTest::newRow("https without host") << "https://" << false;
    QTest::newRow("no scheme") << "zentrix.example.ro" << false;
    QTest::newRow("empty") << "" << false;
}

void TestApiConfig::serverAddressRule()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QCOMPARE(ApiConfig::isAcceptableServerUrl(QUrl(url)), accepted);
}

void TestApiConfig::environmentOverride_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("https used") << "https://zentrix.example.ro" << "https://zentrix.example.ro";
    QTest::newRow("loopback http used") << " http://127.0.0.1:8080 " << "http://127.0.0.1:8080";
    QTest::newRow("plain http refused") << "http://zentrix.example.ro" << "";
    QTest::newRow("other scheme refused") << "ftp://zentrix.example.ro" << "";
}

void TestApiConfig::environmentOverride()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    qunsetenv("ZENTRIX3_SERVER_URL");
    const QUrl compiledIn = ApiConfig::fromEnvironment().serverUrl;
    QVERIFY(compiledIn.isValid());
    QCOMPARE(compiledIn.scheme(), QStringLiteral("https"));

    qputenv("ZENTRIX3_SERVER_URL", value.toUtf8());
    if (expected.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "ZENTRIX3_SERVER_URL ignored: only https, or http on the loopback interface");
    const ApiConfig config = ApiConfig::fromEnvironment();
    QCOMPARE(config.serverUrl, expected.isEmpty() ? compiledIn : QUrl(expected));
}

void TestApiConfig::timeoutsReachTheThreeClients_data()
{
    QTest::addColumn<bool>("fromEnvironment");
    QTest::addColumn<int>("connectMs");
    QTest::addColumn<int>("receiveMs");
    QTest::newRow("the program's configuration") << true << 15000 << 30000;
    QTest::newRow("another configuration") << false << 1234 << 5678;
}

void TestApiConfig::timeoutsReachTheThreeClients()
{
    QFETCH(bool, fromEnvironment);
    QFETCH(int, connectMs);
    QFETCH(int, receiveMs);
    ApiConfig config = ApiConfig::fromEnvironment();
    if (!fromEnvironment) {
        config.connectTimeoutMs = connectMs;
        config.receiveTimeoutMs = receiveMs;
    }
    HttpTransport network;
    ApiService api(&network, config);
    for (HttpClient *client : {&api.mainClient(), &api.cadreClient(), &api.elevClient()}) {
        QCOMPARE(client->config().connectTimeoutMs, connectMs);
        QCOMPARE(client->config().receiveTimeoutMs, receiveMs);
    }
}

QTEST_MAIN(TestApiConfig)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_api_config.moc"
