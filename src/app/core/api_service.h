#pragma once

#include "core/archive_reply.h"
#include "core/api_config.h"
#include "core/constants.h"
#include "core/http_client.h"
#include "core/request_headers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <optional>

namespace zentrix {

// The one client of the main, staff and student back ends. Its three shared
// clients add the signed-in user's county code (X-Judet) and bearer token
// (Authorization) to every request.
class ApiService : public QObject {
    Q_OBJECT
public:
    ApiService(HttpTransport *network, ApiConfig config, QObject *parent = nullptr);

    const ApiConfig &config() const { return m_config; }
    HttpTransport *network() const { return m_network; }

    HttpClient &mainClient() { return m_dio; }
    HttpClient &cadreClient() { return m_dioCadre; }
    HttpClient &elevClient() { return m_dioElev; }
    // The client of the signed-in account type: staff for teachers, student
    // for pupils, otherwise the main one.
    HttpClient &activeDio();

    void setAuth(const QString &token, const QString &judet, UserType userType);
    void clearAuth();
    std::optional<QString> token() const { return m_token; }
    std::optional<QString> judet() const { return m_judet; }
    std::optional<UserType> userType() const { return m_userType; }

    // Address of a script on the server's host, e.g. "/cataloage/api_cadre/x.php".
    QUrl hostUrl(const QString &path) const;
    QUrl mainScriptUrl() const;
    // The main script's address with its first "api.php" replaced by fileName.
    QUrl siblingScriptUrl(const QString &fileName) const;

    // A fresh client for one call to a script on the server's host (path
    // e.g. "/cataloage/api_cadre/x.php"): the shared time-outs, no
    // interceptor, and Content-Type, X-Judet, X-Cnp and Authorization from
    // identity as default headers.
    HttpClient scriptClient(const QString &path, const RequestIdentity &identity) const;

    // The five ways a reply is unwrapped (core/envelope.h holds the rules).
    static QJsonObject wholeReply(const HttpResponse &response);
    static QJsonObject objectPayload(const QJsonObject &reply);
    // key empty: `data` itself as a list; otherwise `data.<key>`.
    static QJsonArray listPayload(const QJsonObject &reply, const QString &key = {});
    static bool successFlag(const QJsonObject &reply);
    static QByteArray bytes(const HttpResponse &response);

    // Shell actions.
    QCoro::Task<QJsonObject> checkVersiune();
    QCoro::Task<QJsonObject> loginZentrix3(QString utilizator, QString parola, QString judet);
    QCoro::Task<QJsonObject> loginCadre(QString cnp, QString password, QString judet);
    QCoro::Task<QJsonObject> loginElev(QString cnp, QString password, QString judet);
    QCoro::Task<QJsonArray> getAniScolari();

    // The main client (county and token added) aimed at a sibling script,
    // or at the main script when fileName is empty. The feature services of
    // the main back end send through it.
    HttpClient mainScript(const QString &fileName) const;

private:
    HttpClientConfig sharedClientConfig(const QString &scriptPath);
    void intercept(QNetworkRequest &request) const;

    HttpTransport *m_network;
    ApiConfig m_config;
    std::optional<QString> m_token;
    std::optional<QString> m_judet;
    std::optional<UserType> m_userType;
    HttpClient m_dio;
    HttpClient m_dioCadre;
    HttpClient m_dioElev;
};

} // namespace zentrix
