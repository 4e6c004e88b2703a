#pragma once

#include "core/api_config.h"
#include "core/constants.h"
#include "core/http_client.h"
#include "core/request_headers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <optional>

class QNetworkAccessManager;

namespace zentrix {

struct ContactMessage {
    QString nume;
    QString prenume;
    QString scoala;
    QString email;
    QString mesaj;
    std::optional<QString> atasamentNume;
    std::optional<QString> atasamentBase64;
};

// The one client of the main, staff and student back ends. Its three shared
// clients add the signed-in user's county code (X-Judet) and bearer token
// (Authorization) to every request.
class ApiService : public QObject {
    Q_OBJECT
public:
    ApiService(QNetworkAccessManager *network, ApiConfig config, QObject *parent = nullptr);

    const ApiConfig &config() const { return m_config; }
    QNetworkAccessManager *network() const { return m_network; }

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
    // Streams the disk image into targetPath (replaced only by a complete
    // image); answers whether it was saved. Never raises. With an owner, the
    // download stops when the owner is destroyed (or, for a RequestControl,
    // stopped).
    QCoro::Task<bool> downloadUpdate(QString targetPath, QObject *owner = nullptr);
    // A macOS disk image (UDIF) ends with a 512-byte "koly" trailer.
    static bool looksLikeDiskImage(const QByteArray &head, const QByteArray &tail);
    QCoro::Task<QJsonObject> loginZentrix3(QString utilizator, QString parola, QString judet);
    QCoro::Task<QJsonObject> loginCadre(QString cnp, QString password, QString judet);
    QCoro::Task<QJsonObject> loginElev(QString cnp, QString password, QString judet);
    QCoro::Task<QJsonArray> getAniScolari();
    QCoro::Task<QJsonObject> trimiteContact(ContactMessage message);

    // --- Record sheets and study certificates (fm_*), core/api_service_fm.cpp ---
    // Always through the main client, whatever account is signed in. Reads
    // are GETs with "action" and the parameters in the query; writes POST a
    // JSON body with "action" alone in the query. A reply whose `success` is
    // present and not true raises ServiceError with the server's message
    // (or "Eroare server"); otherwise `data` is read as each method says
    // ("data object": an object, empty when missing; another type raises
    // HttpError, bad response). Levels travel as their names ("primar",
    // "gim", "lic", "combinat"); q and tip are sent only when not empty.
    static constexpr int kFmPerPage = 50;
    static constexpr int kFmBazaPerPage = 100;
    QCoro::Task<QJsonObject> fmLista(QString nivel, int page, QString q = {}, QString tip = {});
    QCoro::Task<QJsonObject> fmListaCombinata(int page, QString q = {}, QString tip = {});
    QCoro::Task<QJsonObject> fmObtine(qint64 id, QString nivel);
    QCoro::Task<QJsonObject> fmObtineCombinat(qint64 cnp);
    // The deletions answer `success`: true when the server confirmed, false
    // when it said nothing.
    QCoro::Task<bool> fmSterge(qint64 id, QString nivel);
    QCoro::Task<QJsonArray> fmCautaElev(QString q);
    QCoro::Task<QJsonObject> fmBruteData(qint64 cnp);
    QCoro::Task<QJsonObject> fmInsertBrut(QString nivel, QJsonObject master, QJsonArray pag1, QJsonArray discipline);
    // "id" and "nivel", then every entry of fields.
    QCoro::Task<QJsonObject> fmActualizeazaMaster(QJsonObject fields, qint64 id, QString nivel);
    QCoro::Task<QJsonObject> fmActualizeazaPag1(qint64 cnp, QString nivel, QJsonArray randuri,
                                                QList<qint64> stergeIds);
    QCoro::Task<QJsonObject> fmActualizeazaDiscipline(qint64 cnp, QString nivel, QJsonArray randuri,
                                                      QList<qint64> stergeIds);
    QCoro::Task<QJsonObject> fmDateSuplimentareGet();
    QCoro::Task<QJsonObject> fmDateSuplimentareSave(QString antet, QString cif, QString director, QString minister,
                                                    QString secretar);
    QCoro::Task<QJsonObject> fmBazaLista(int page, QString q = {});
    // data.rows; empty when either is missing.
    QCoro::Task<QJsonArray> fmBazaCauta(QString q);
    QCoro::Task<QJsonObject> fmBazaCreeaza(QJsonObject body);
    QCoro::Task<QJsonObject> fmBazaEditeaza(QJsonObject body);
    QCoro::Task<bool> fmBazaSterge(qint64 idBaza);
    QCoro::Task<QJsonObject> fmBazaImport(QJsonArray elevi);
    // data.templates; empty when either is missing. No level: every level.
    QCoro::Task<QList<QJsonObject>> fmTemplateLista(std::optional<QString> nivel = std::nullopt);
    QCoro::Task<QJsonObject> fmTemplateObtine(qint64 idTemplate);
    QCoro::Task<QJsonObject> fmTemplateSalveaza(QJsonObject body);
    QCoro::Task<bool> fmTemplateSterge(qint64 idTemplate);
    // --- end of the record-sheet actions ---

private:
    HttpClientConfig sharedClientConfig(const QString &scriptPath);
    void intercept(QNetworkRequest &request) const;

    QNetworkAccessManager *m_network;
    ApiConfig m_config;
    std::optional<QString> m_token;
    std::optional<QString> m_judet;
    std::optional<UserType> m_userType;
    HttpClient m_dio;
    HttpClient m_dioCadre;
    HttpClient m_dioElev;
};

} // namespace zentrix
