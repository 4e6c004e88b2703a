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

// The attendance register asked of condica_pdf.php.
struct CondicaRequest {
    QString dataStart; // yyyy-MM-dd
    QString dataStop;  // yyyy-MM-dd
    QString director;  // as typed, possibly empty
    int idAnScolar = 0;
    // Empty: every structure (no id_structura sent).
    std::optional<int> idStructura;
    int idUnitate = 0;
    QString nivel;
    QString tip; // "cadre" or "auxiliar"
};

struct ContactMessage {
    QString nume;
    QString prenume;
    QString scoala;
    QString email;
    QString mesaj;
    std::optional<QString> atasamentNume;
    std::optional<QString> atasamentBase64;
};

// The message's fields as a JSON body: the five texts always, the two
// attachment keys only when both are given.
QJsonObject contactMessageBody(const ContactMessage &message);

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

    // --- Secretariat and registers (api_service_secretariat.cpp) ---------------
    // GETs on the main client (county and token added). With an owner, the
    // request ends when the owner is destroyed. The list actions raise when
    // the reply has no `data` object or the list is not a list; a missing
    // or null list is empty. models/secretariat.h reads the records.

    // Largest register PDF read into memory.
    static constexpr qint64 kMaxRegisterPdfBytes = qint64(64) * 1024 * 1024;
    // Largest digital-file archive reply (Base64 inside JSON).
    static constexpr qint64 kMaxPortfolioZipReplyBytes = qint64(256) * 1024 * 1024;
    static constexpr int kPortfolioZipReceiveTimeoutMs = 180 * 1000;
    static constexpr int kPortfolioZipTotalTimeoutMs = 15 * 60 * 1000;
    // The stored grade-book copy: receive time-out of its plain download.
    static constexpr int kStoredPdfReceiveTimeoutMs = 30 * 1000;

    // data.clase of the year.
    QCoro::Task<QJsonArray> getClase(int idAnScolar, QObject *owner = nullptr);
    // data.elevi of the class.
    QCoro::Task<QJsonArray> getCatalogElevi(int idClasaSiiir, int idAnScolar, QObject *owner = nullptr);
    // The pupil's and the school's data for the secretariat documents; an
    // empty object when `data` is missing or null. A reply whose `success`
    // is false raises ServiceError with the server's message. The CNP
    // travels as its digit string.
    QCoro::Task<QJsonObject> getSecretariatDateElev(QString cnp, int idAnScolar, int idClasaSiiir,
                                                    QObject *owner = nullptr);
    // Copies of data.structuri / data.niveluri; a member that is not an
    // object fails the call.
    QCoro::Task<QList<QJsonObject>> getStructuri(QObject *owner = nullptr);
    QCoro::Task<QList<QJsonObject>> getNiveluri(QObject *owner = nullptr);
    // The grade-book PDF's state; an empty object when the body is not a
    // JSON object.
    QCoro::Task<QJsonObject> checkCatalogPdf(int idAnScolar, QString idClasaSiiir, int idJudet, int idUnitate,
                                             QObject *owner = nullptr);
    // The scripts that render registers: the body exactly as received (an
    // error page included; the callers check it).
    QCoro::Task<QByteArray> getCatalogPdfBytes(int idAnScolar, QString idClasaSiiir, int idJudet, int idUnitate,
                                               QObject *owner = nullptr);
    QCoro::Task<QByteArray> getCondicaPdfBytes(CondicaRequest request, QObject *owner = nullptr);
    QCoro::Task<QByteArray> getIncadrarePdfBytes(int idAnScolar, int idUnitate, QString tip,
                                                 QObject *owner = nullptr);
    // The stored grade-book copy at address: a plain GET (no county, no
    // token), only over https or to the configured server itself, with a
    // 30 s receive time-out. Raises ServiceError for any other address and
    // HttpError for a status other than 2xx.
    QCoro::Task<QByteArray> fetchStoredCatalogPdf(QUrl address, QObject *owner = nullptr);

    // The pupil's digital file: a copy of `data` (empty when missing or
    // null; a `data` of another kind fails the search and the archive).
    QCoro::Task<QJsonObject> searchEleviPortofoliuSec(QString q, QObject *owner = nullptr);
    QCoro::Task<QJsonObject> getDocsPortofoliuElev(QString cnpElev, QObject *owner = nullptr);
    QCoro::Task<QJsonObject> getZipPortofoliuElev(QString cnpElev, QObject *owner = nullptr);
    // The county code the register scripts receive: the one held since
    // sign-in, else "bc".
    QString registerJudet() const;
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
    // when it said nothing or refused without a reason; a refusal with the
    // server's reason raises ServiceError with it.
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
    // The main client aimed at a sibling script (or the main script when
    // fileName is empty), tied to owner.
    HttpClient mainScript(const QString &fileName, QObject *owner) const;
    // The same for a script that renders a register as PDF (larger bodies).
    HttpClient registerScript(const QString &fileName, QObject *owner) const;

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
