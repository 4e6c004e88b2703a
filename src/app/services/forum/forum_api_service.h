#pragma once

#include "core/http_client.h"
#include "core/request_owner.h"
#include "core/user_session.h"
#include "models/forum/forum_models.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {
class ApiService;
class AppContext;
} // namespace zentrix

namespace zentrix::forum {

// What the forum answers to a new topic.
struct TemaCreata {
    // As received; undefined when the server sent none.
    QJsonValue idTema;
    QJsonValue nrParticipanti;
    // The server's `mesaj`, else "Tema creata".
    QString mesaj;
};

// What the forum answers to a new reply.
struct RaspunsPostat {
    // As received; undefined when the server sent none.
    QJsonValue idRaspuns;
    // The server's `mesaj`, else "Raspuns postat".
    QString mesaj;

    // The reply's id: a whole number, or a text holding one; none otherwise.
    std::optional<int> id() const;
};

// How far sending a reply got: the reply's id when its text was posted,
// and the upload's failure when its file did not go (the text stays
// posted).
struct Trimitere {
    std::optional<int> idRaspuns;
    bool raspunsPostat = false;
    std::optional<QString> eroareUpload;
};

// A topic about to be opened for a class.
struct TemaNoua {
    int idUnitSc = 0;
    int anull = 0;
    int idClasa = 0;
    // 0: no category.
    int idCategorie = 0;
    QString titlu;
    QString continut;
};

// The client of the class forum's script /cataloage/api/forum.php, used by
// teachers and pupils alike. Every call builds a client of its own with
// the identification headers X-Cnp (the signed-in CNP, or empty), X-Judet
// (the county code, "bc" when none) and X-Tip ("elev" for a pupil, "cadru"
// otherwise). The session's token is the main server's secret and never
// goes to this script; nothing is sent while nobody is signed in.
//
// The script answers flat JSON objects, read key by key (no envelope).
// Reads (GET, `action` in the query) fail on a reply that is not an
// object, a list element that is not an object or a malformed record.
// Writes (POST, `action` in the query, a JSON body) count as done on any
// 2xx reply, unless the reply says otherwise (`success` false or an
// `error` text), which is then the failure's text.
class ForumApiService : public RequestOwner, public std::enable_shared_from_this<ForumApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kScriptPath = QStringLiteral("/cataloage/api/forum.php");
    static inline const QString kNeautentificat =
        QStringLiteral("Nu sunteți autentificat. Autentificați-vă din nou.");
    static inline const QString kTemaCreata = QStringLiteral("Tema creata");
    static inline const QString kRaspunsPostat = QStringLiteral("Raspuns postat");
    static inline const QString kUploadNeasteptat = QStringLiteral("Răspuns neașteptat de la server la upload");
    static inline const QString kUploadEroare = QStringLiteral("Eroare la upload");

    static std::shared_ptr<ForumApiService> make(ApiService &api, const std::optional<UserSession> &session);
    static std::shared_ptr<ForumApiService> create(AppContext &context);

    ForumApiService(Passkey, ApiService &api, const std::optional<UserSession> &session);

    // The identification headers, in this order: X-Cnp, X-Judet, X-Tip.
    HeaderList authHeaders() const;
    QString judet() const { return m_judet; }
    std::optional<QString> cnp() const { return m_cnp; }
    // "elev" or "cadru".
    QString tip() const { return m_tip; }
    bool isSignedIn() const { return m_signedIn; }
    // The script's address.
    QUrl scriptUrl() const;

    QCoro::Task<QList<ForumCategorie>> getCategorii();
    // idCategorie none, 0 or negative: every category.
    QCoro::Task<QList<ForumTema>> getTeme(std::optional<int> idCategorie = std::nullopt);
    QCoro::Task<ForumTemaDetaliu> getTemaDetaliu(int idTema);
    QCoro::Task<QList<ForumParticipant>> getParticipanti(int idTema);
    // The class's pupils (an element that is not an object raises HttpError,
    // bad response).
    QCoro::Task<QList<ElevClasaForum>> getEleviClasa(int idClasa, int anull);

    QCoro::Task<TemaCreata> creareTema(TemaNoua tema);
    QCoro::Task<RaspunsPostat> postareRaspuns(int idTema, QString continut);
    QCoro::Task<> editareRaspuns(int idRaspuns, QString continut);
    QCoro::Task<> editareTema(int idTema, QString titlu, QString continut);
    // actiune: "pin", "unpin", "lock" or "unlock".
    QCoro::Task<> temaControl(int idTema, QString actiune);
    // actiune: "activeaza" or "dezactiveaza".
    QCoro::Task<> participantControl(int idTema, QString cnpElev, QString actiune);
    QCoro::Task<> adaugaParticipant(int idTema, QString cnpElev, QString numeElev);
    QCoro::Task<> stergeFisier(int idFisier);

    // Sends the file at path as a multipart form (id_tema, id_raspuns when
    // given, file) on a client of its own (20 s to connect, 120 s to send
    // and to receive). Answers the new file's `id_fisier` (0 when the server
    // named none) when the reply's `success` is the boolean true; otherwise fails with the reply's `error`, else `message`, else
    // "Eroare la upload" ("Răspuns neașteptat de la server la upload" when
    // the body is not an object; "Eroare la upload (<status>)" for a refused
    // status whose body is an object without either).
    QCoro::Task<int> uploadFisier(int idTema, QString path, std::optional<int> idRaspuns = std::nullopt);

    // A reply: the text (when not empty) posted as a new reply, unless
    // textPostat says it already was as idRaspuns; then the file (when
    // given) sent to that reply, or to the topic when there is no reply.
    // A failed post fails the whole; a failed upload is answered in
    // eroareUpload.
    QCoro::Task<Trimitere> trimiteRaspuns(int idTema, QString text, QString fisier, bool textPostat,
                                          std::optional<int> idRaspuns);

    // Whether an address of the forum (a file's url_download) is on the
    // configured server: its scheme, host and port, https (plain http only
    // for the demo server on the loopback interface). Nothing else is
    // fetched with the forum's identification, or opened.
    static bool isServerAddress(const QUrl &url, const QUrl &server);
    bool isServerAddress(const QUrl &url) const;
    // The bytes of a file at a server address (at most maxBytes), fetched
    // with the identification headers only; any other address is
    // refused without a request.
    QCoro::Task<QByteArray> descarcaFisier(QString url, qint64 maxBytes);

    // The content type sent for a file name: from its extension, whatever
    // its case (pdf, jpg/jpeg, png), else application/octet-stream.
    static QByteArray contentTypeFor(const QString &fileName);
    // A file name as it is written in the form's Content-Disposition: the
    // part after the last "/", with quotes, CR and LF escaped.
    static QByteArray dispositionFileName(const QString &path);

private:
    using Self = std::shared_ptr<ForumApiService>;

    HttpClient client() const;
    HttpClient uploadClient() const;
    void requireSignIn() const;
    QCoro::Task<QJsonObject> get(QString action, QueryItems extra = {});
    QCoro::Task<QJsonObject> post(QString action, QJsonObject body);

    ApiService &m_api;
    QString m_judet;
    std::optional<QString> m_cnp;
    QString m_tip;
    bool m_signedIn = false;
};

} // namespace zentrix::forum
