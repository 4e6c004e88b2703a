#pragma once

#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/teste/teste_models.h"
#include "services/teste/teste_transport.h"

#include <QJsonObject>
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

namespace zentrix::teste {

// How long a questionnaire call may wait for the server: every action, and
// the AI generation and the save of a generated questionnaire.
struct ChestionareTimeouts {
    int standardMs = 30000;
    int longMs = 120000;
};

// The questionnaire back end (ai_chestionar_v3.php): subjects and chapters,
// the library, questions, options and their pictures, AI generation, and
// launches with their results. Every action is a POST of a JSON object
// naming the action, through a client made for that call.
//
// Obtained as context.service<teste::ChestionareApiService>() (rebuilt after
// every change of the sign-in state) or m_work->service<...>() for a page.
// Every call keeps the service alive until it ends. Failures: a refusal
// (success not exactly true) or an error status with a JSON object body
// raises TesteError ("Exception: " + the server's message, or "Eroare
// server" / "Eroare server (<status>)"); other transport failures pass on as
// HttpError; a reply of the wrong shape raises HttpError (bad response).
class ChestionareApiService : public RequestOwner, public std::enable_shared_from_this<ChestionareApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kScript = QStringLiteral("/cataloage/api_cadre/ai_chestionar_v3.php");
    static inline const QString kImagineScript = QStringLiteral("/cataloage/api_cadre/imagine_blob_v3.php");
    // Largest picture read into memory.
    static constexpr qint64 kMaxImagineBytes = 8 * 1024 * 1024;

    using Timeouts = ChestionareTimeouts;

    static std::shared_ptr<ChestionareApiService> make(ApiService &api, TesteSession session, Timeouts timeouts = Timeouts());
    static std::shared_ptr<ChestionareApiService> create(AppContext &context);

    ChestionareApiService(Passkey, ApiService &api, TesteSession session, Timeouts timeouts);

    const TesteSession &session() const { return m_session; }
    const Timeouts &timeouts() const { return m_timeouts; }

    // --- pictures ----------------------------------------------------------------
    // imagine_blob_v3.php?tip=enunt&id=<id> / ?tip=optiune&id=<id> on the
    // configured server.
    QUrl imagineIntrebareUrl(int intrebareId) const;
    QUrl imagineOptiuneUrl(int optiuneId) const;
    // The headers a picture request carries: the staff headers for an
    // address on the configured server, none for any other.
    HeaderList imagineHeaders(const QUrl &url) const;
    // A picture's bytes (at most kMaxImagineBytes), within totalTimeoutMs
    // when given (else the standard time-out).
    QCoro::Task<QByteArray> incarcaImagine(QUrl url, int totalTimeoutMs = 0);

    // --- subjects and chapters --------------------------------------------------
    // The subjects and chapters, each with its id and name.
    QCoro::Task<QList<ElementDenumit>> getDiscipline();
    QCoro::Task<int> addDisciplina(QString denumire);
    QCoro::Task<> updateDisciplina(int disciplinaId, QString denumire);
    QCoro::Task<> deleteDisciplina(int disciplinaId);
    QCoro::Task<QList<ElementDenumit>> getCapitole(int disciplinaId);
    QCoro::Task<int> addCapitol(int disciplinaId, QString denumire);
    QCoro::Task<> updateCapitol(int capitolId, QString denumire);
    QCoro::Task<> deleteCapitol(int capitolId);

    // --- library and questionnaires ----------------------------------------------
    QCoro::Task<QList<Chestionar>> getBiblioteca();
    // The questionnaire and its questions (`data` must be an object).
    QCoro::Task<ChestionarDetaliu> getChestionarDetaliu(int chestionarId);
    QCoro::Task<> updateChestionar(int chestionarId, QString titlu, std::optional<QString> descriere);
    QCoro::Task<> deleteChestionar(int chestionarId);

    // --- questions and options ---------------------------------------------------
    QCoro::Task<int> addIntrebare(int chestionarId, QString enunt, QString tipIntrebare, double punctaj);
    QCoro::Task<> updateIntrebare(int intrebareId, QString enunt, QString tipIntrebare, double punctaj);
    QCoro::Task<> deleteIntrebare(int intrebareId);
    QCoro::Task<int> addOptiune(int intrebareId, QString eticheta, bool esteCorecta, bool necesitaText,
                                std::optional<double> punctajSatisfactie = std::nullopt,
                                std::optional<QString> valoare = std::nullopt);
    QCoro::Task<> updateOptiune(int optiuneId, QString eticheta, bool esteCorecta, bool necesitaText,
                                std::optional<double> punctajSatisfactie = std::nullopt,
                                std::optional<QString> valoare = std::nullopt);
    QCoro::Task<> deleteOptiune(int optiuneId);

    // --- pictures of questions and options ---------------------------------------
    // imagineBase64: the file's bytes in standard Base64 with padding.
    QCoro::Task<> uploadImagineIntrebare(int intrebareId, QString imagineBase64, QString imagineMime,
                                         QString imagineName);
    QCoro::Task<> deleteImagineIntrebare(int intrebareId);
    QCoro::Task<> uploadImagineOptiune(int optiuneId, QString imagineBase64, QString imagineMime, QString imagineName);
    QCoro::Task<> deleteImagineOptiune(int optiuneId);

    // --- AI generation (long time-out) --------------------------------------------
    QCoro::Task<QList<IntrebareAI>> genereaza(QString tema, QString nivel, int nrIntrebari, QString disciplina,
                                              QString tipIntrebare);
    // The new questionnaire's id.
    QCoro::Task<int> salveaza(QString disciplina, QString capitol, QString titlu, QList<IntrebareAI> intrebari);

    // --- launches ------------------------------------------------------------------
    QCoro::Task<QList<Trimitere>> getTrimiteri();
    QCoro::Task<QList<ClasaLansare>> getClaseLansare();
    QCoro::Task<QList<ElevLansare>> getEleviClasa(int idClasa, int anull, int idUnitSc, int idJudet);
    // incepeLa, expiraLa: yyyy-MM-dd HH:mm:ss. eleviSelectati: one object per
    // pupil (cnp, nume_prenume, clasa, anull).
    QCoro::Task<LansareRezultat> lansareChestionar(int chestionarId, QString titluAfisat, QString notaProfesor,
                                                   QString incepeLa, QString expiraLa, bool randomizat, QString parola,
                                                   QList<ClasaLansare> clase, QJsonArray eleviSelectati);
    // The same launch to the pupils teste::eleviSelectati picks from elevi
    // (by class id).
    QCoro::Task<LansareRezultat> lansareChestionar(int chestionarId, QString titluAfisat, QString notaProfesor,
                                                   QString incepeLa, QString expiraLa, bool randomizat, QString parola,
                                                   QList<ClasaLansare> clase, QHash<int, QList<ElevLansare>> elevi);
    // Every key of campuri is sent beside trimitere_id.
    QCoro::Task<> editTriimitere(int trimitereId, QJsonObject campuri);
    // The same edit from the launch's edited fields.
    QCoro::Task<> editTriimitere(int trimitereId, const ModificareTrimitere &modificare);
    QCoro::Task<> prelungesteTriimitere(int trimitereId, QString expiraLa);
    QCoro::Task<> deleteTriimitere(int trimitereId);
    // A launch's results (get_rezultate_trimitere), read.
    QCoro::Task<RezultateLansare> getRezultate(int trimitereId);

private:
    using Self = std::shared_ptr<ChestionareApiService>;

    // One action: the envelope of a reply whose success is exactly true.
    QCoro::Task<QJsonObject> post(QJsonObject body, int timeoutMs);
    QCoro::Task<QJsonObject> post(QJsonObject body);
    // `data` when it is an object, else {"info": null, "rezultate": []}:
    // what getRezultate reads.
    QCoro::Task<QJsonObject> getRezultateTrimmitere(int trimitereId);

    ApiService &m_api;
    TesteSession m_session;
    Timeouts m_timeouts;
};

} // namespace zentrix::teste
