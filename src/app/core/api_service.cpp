#include "core/api_service.h"

#include "core/envelope.h"
#include "core/errors.h"


namespace zentrix {

namespace {

const QString kAction = QStringLiteral("action");

QueryItems actionQuery(const QString &action)
{
    return {{kAction, action}};
}

// The version check and the update download always speak for county "bc".
QueryItems shellQuery(const QString &action, const QString &name, const QString &value)
{
    return {{kAction, action},
            {QStringLiteral("judet"), QString::fromLatin1(constants::kDefaultJudet)},
            {name, value}};
}

QueryItems loginQuery(const QString &judet)
{
    return {{kAction, QStringLiteral("login")}, {QStringLiteral("judet"), judet}};
}

QJsonObject needsNoUpdate()
{
    return QJsonObject{{QStringLiteral("needs_update"), false}};
}

QJsonObject loginBody(const QString &userKey, const QString &user, const QString &passwordKey,
                      const QString &password, const QString &judet, bool withAction)
{
    QJsonObject body;
    if (withAction)
        body.insert(kAction, QStringLiteral("login"));
    body.insert(userKey, user);
    body.insert(passwordKey, password);
    body.insert(QStringLiteral("judet"), judet);
    return body;
}

} // namespace

ApiService::ApiService(HttpTransport *network, ApiConfig config, QObject *parent)
    : QObject(parent),
      m_network(network),
      m_config(std::move(config)),
      m_dio(network, sharedClientConfig(QString::fromLatin1(constants::kMainScriptPath))),
      m_dioCadre(network, sharedClientConfig(QString::fromLatin1(constants::kCadreScriptPath))),
      m_dioElev(network, sharedClientConfig(QString::fromLatin1(constants::kElevScriptPath)))
{
}

HttpClientConfig ApiService::sharedClientConfig(const QString &scriptPath)
{
    HttpClientConfig c;
    c.baseUrl = hostUrl(scriptPath);
    c.connectTimeoutMs = m_config.connectTimeoutMs;
    c.receiveTimeoutMs = m_config.receiveTimeoutMs;
    c.totalTimeoutMs = m_config.totalTimeoutMs;
    c.maxReplyBytes = m_config.maxReplyBytes;
    c.defaultHeaders = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    c.interceptor = [this](QNetworkRequest &request) { intercept(request); };
    return c;
}

void ApiService::intercept(QNetworkRequest &request) const
{
    const RequestIdentity identity{m_judet, std::nullopt, m_token};
    for (const auto &header : identityHeaders(identity))
        request.setRawHeader(header.first, header.second);
}

HttpClient ApiService::scriptClient(const QString &path, const RequestIdentity &identity) const
{
    HttpClientConfig c;
    c.baseUrl = hostUrl(path);
    c.connectTimeoutMs = m_config.connectTimeoutMs;
    c.receiveTimeoutMs = m_config.receiveTimeoutMs;
    c.defaultHeaders = scriptHeaders(identity);
    return HttpClient(m_network, c);
}

HttpClient &ApiService::activeDio()
{
    if (m_userType == UserType::cadre)
        return m_dioCadre;
    if (m_userType == UserType::elev)
        return m_dioElev;
    return m_dio;
}

void ApiService::setAuth(const QString &token, const QString &judet, UserType userType)
{
    m_token = token;
    m_judet = judet;
    m_userType = userType;
}

void ApiService::clearAuth()
{
    m_token.reset();
    m_judet.reset();
    m_userType.reset();
}

QUrl ApiService::hostUrl(const QString &path) const
{
    QUrl url = m_config.serverUrl;
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl ApiService::mainScriptUrl() const
{
    return m_dio.config().baseUrl;
}

QUrl ApiService::siblingScriptUrl(const QString &fileName) const
{
    QUrl url = mainScriptUrl();
    QString path = url.path();
    const int at = path.indexOf(QLatin1String("api.php"));
    if (at >= 0)
        path.replace(at, 7, fileName);
    url.setPath(path);
    return url;
}

QJsonObject ApiService::wholeReply(const HttpResponse &response)
{
    return envelope::whole(response);
}

QJsonObject ApiService::objectPayload(const QJsonObject &reply)
{
    return envelope::objectPayload(reply);
}

QJsonArray ApiService::listPayload(const QJsonObject &reply, const QString &key)
{
    return envelope::listPayload(reply, key);
}

bool ApiService::successFlag(const QJsonObject &reply)
{
    return envelope::successFlag(reply);
}

QByteArray ApiService::bytes(const HttpResponse &response)
{
    return response.body;
}

QCoro::Task<QJsonObject> ApiService::checkVersiune()
{
    HttpClientConfig c;
    c.baseUrl = mainScriptUrl();
    c.connectTimeoutMs = m_config.versionConnectTimeoutMs;
    c.receiveTimeoutMs = m_config.versionReceiveTimeoutMs;
    c.totalTimeoutMs = m_config.versionTotalTimeoutMs;
    c.maxReplyBytes = m_config.maxReplyBytes;
    const HttpClient client(m_network, c);
    const QueryItems query = shellQuery(QStringLiteral("check_versiune"), QStringLiteral("versiune"),
                                        QString::number(constants::kBuild));
    try {
        const QString noPath;
        const HttpResponse response = co_await client.get(noPath, query);
        co_return objectPayload(response.jsonObject());
    } catch (...) {
    }
    co_return needsNoUpdate();
}

QCoro::Task<QJsonObject> ApiService::loginZentrix3(QString utilizator, QString parola, QString judet)
{
    const QJsonObject body = loginBody(QStringLiteral("utilizator"), utilizator,
                                       QStringLiteral("parola"), parola, judet, false);
    const QString noPath;
    const QueryItems params = actionQuery(QStringLiteral("login"));
    const HttpResponse response = co_await m_dio.postJson(noPath, body, params);
    co_return wholeReply(response);
}

QCoro::Task<QJsonObject> ApiService::loginCadre(QString cnp, QString password, QString judet)
{
    const QJsonObject body =
        loginBody(QStringLiteral("cnp"), cnp, QStringLiteral("password"), password, judet, false);
    const QString noPath;
    const QueryItems params = loginQuery(judet);
    const HttpResponse response = co_await m_dioCadre.postJson(noPath, body, params);
    co_return wholeReply(response);
}

QCoro::Task<QJsonObject> ApiService::loginElev(QString cnp, QString password, QString judet)
{
    const QJsonObject body =
        loginBody(QStringLiteral("cnp"), cnp, QStringLiteral("password"), password, judet, true);
    const QString noPath;
    const QueryItems params = loginQuery(judet);
    const HttpResponse response = co_await m_dioElev.postJson(noPath, body, params);
    co_return wholeReply(response);
}

QCoro::Task<QJsonArray> ApiService::getAniScolari()
{
    const QString noPath;
    const QueryItems params = actionQuery(QStringLiteral("an_scolar"));
    const HttpResponse response = co_await m_dio.get(noPath, params);
    QJsonArray ani = listPayload(wholeReply(response), QStringLiteral("ani"));
    co_return ani;
}

HttpClient ApiService::mainScript(const QString &fileName) const
{
    HttpClientConfig c = m_dio.config();
    if (!fileName.isEmpty())
        c.baseUrl = siblingScriptUrl(fileName);
    return HttpClient(m_network, c);
}

} // namespace zentrix
