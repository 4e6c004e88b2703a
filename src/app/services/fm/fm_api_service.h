#pragma once

#include "core/api_service.h"
#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/fm/fm_document.h"
#include "models/fm/fm_elev.h"
#include "models/fm/fm_nivel.h"
#include "models/fm/fm_template.h"
#include "models/fm/fm_unitate.h"
#include "services/fm/fm_lista.h"
#include "services/fm/fm_baza_import.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::fm {

// What a refused deletion says when the server gives no reason.
inline const QString kStergereEsuata = QStringLiteral("Ștergere eșuată");

// Where a new document's pupil data come from.
enum class SursaElev { zentrix, bazaProprie, manual };

// What one creation sends: the document of the chosen level, and for a
// lower-secondary pupil without primary classes, optionally the empty
// primary document.
struct CrearePlan {
    SursaElev sursa = SursaElev::zentrix;
    qint64 cnp = 0;
    NivelFM nivel = NivelFM::gim;
    std::optional<int> nrRegistru;
    std::optional<QString> dataRegistru;
    QString adeveMatrico;
    // Own base: the pupil chosen, whose name, father, birth and nationality
    // go in the master and whose register number fills section a).
    std::optional<BazaProprieElev> elevBaza;
    // The empty primary document is created too (grade book only).
    bool primarGol = false;
    QString numeComplet;
    // Already stored by an earlier attempt: not sent again.
    bool documentCreat = false;

    // Own base and CNP only: the master and section a) to send (the CNP,
    // register number and date, document type; the own-base pupil's fields;
    // section a) holds the pupil's register number when it has one).
    QJsonObject master() const;
    QJsonArray pag1() const;
};

// How far a creation got: what the server stored, and the failure that
// stopped it (null when none).
struct CreareRezultat {
    bool documentCreat = false;
    bool primarCreat = false;
    std::exception_ptr eroare;
};

// What one "Salvează modificările" sends: the master fields, then section
// a) and section b), each with the ids of the rows removed since its last
// successful save.
struct SalvarePlan {
    qint64 id = 0;
    NivelFM nivel = NivelFM::gim;
    MasterEditat master;
    qint64 cnp = 0;
    QList<RandPag1> pag1;
    QList<qint64> stergePag1;
    QList<RandDisciplina> discipline;
    QList<qint64> stergeDiscipline;
};

// How far a save got: the number of calls the server accepted (0 to 3, in
// the order master, section a), section b)) and the failure that stopped
// it.
struct SalvareRezultat {
    int reusite = 0;
    QString eroare;
    bool complet() const { return reusite == 3; }
};

// The record-sheet and study-certificate actions (fm_*) of the main back
// end. Always through the main client (county and token added), whatever
// account is signed in. Reads are GETs with "action" and the parameters in
// the query; writes POST a JSON body with "action" alone in the query. A
// reply whose `success` is present and not true raises ServiceError with
// the server's message (or "Eroare server"); otherwise `data` is read as
// each method says ("data object": an object, empty when missing; another
// type raises HttpError, bad response). Levels travel as their names
// ("primar", "gim", "lic", "combinat"); q and tip are sent only when not
// empty.
class FmApiService : public RequestOwner, public std::enable_shared_from_this<FmApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static constexpr int kFmPerPage = 50;
    static constexpr int kFmBazaPerPage = 100;

    static std::shared_ptr<FmApiService> make(ApiService &api);
    static std::shared_ptr<FmApiService> create(AppContext &context);

    FmApiService(Passkey, ApiService &api);

    // Every read answers its records; writes answer the new record's id or
    // nothing once the server accepted them.
    QCoro::Task<FmListaPage> fmLista(QString nivel, int page, QString q = {}, QString tip = {});
    QCoro::Task<FmListaPage> fmListaCombinata(int page, QString q = {}, QString tip = {});
    QCoro::Task<DocumentComplet> fmObtine(qint64 id, QString nivel);
    // The pupil's primary and lower-secondary documents as one I-VIII
    // document.
    QCoro::Task<DocumentComplet> fmObtineCombinat(qint64 cnp);
    // The deletions are done only when the server confirmed (`success`
    // true); otherwise they raise ServiceError with the server's message, or
    // kStergereEsuata when it gave none.
    QCoro::Task<> fmSterge(qint64 id, QString nivel);
    QCoro::Task<QList<ElevSearchResult>> fmCautaElev(QString q);
    // The new document's id (0 when the server named none).
    QCoro::Task<qint64> fmInsertBrut(QString nivel, QJsonObject master, QJsonArray pag1, QJsonArray discipline);
    // "id" and "nivel", then every entry of fields.
    QCoro::Task<> fmActualizeazaMaster(QJsonObject fields, qint64 id, QString nivel);
    QCoro::Task<> fmActualizeazaPag1(qint64 cnp, QString nivel, QJsonArray randuri, QList<qint64> stergeIds);
    QCoro::Task<> fmActualizeazaDiscipline(qint64 cnp, QString nivel, QJsonArray randuri, QList<qint64> stergeIds);
    QCoro::Task<DateUnitate> fmDateSuplimentareGet();
    QCoro::Task<DateUnitateSalvate> fmDateSuplimentareSave(QString antet, QString cif, QString director,
                                                           QString minister, QString secretar);
    QCoro::Task<BazaProprieListaPage> fmBazaLista(int page, QString q = {});
    // data.rows; empty when either is missing.
    QCoro::Task<QList<BazaProprieElev>> fmBazaCauta(QString q);
    // The new record's id_baza (0 when the server named none).
    QCoro::Task<qint64> fmBazaCreeaza(QJsonObject body);
    QCoro::Task<> fmBazaEditeaza(QJsonObject body);
    // The form's fields: an edit when they carry the record's id, else a
    // new record.
    QCoro::Task<> fmBazaSalveaza(BazaProprieCampuri campuri);
    QCoro::Task<> fmBazaSterge(qint64 idBaza);
    // The rows of an import plan, sent as eleviDeTrimis writes them.
    QCoro::Task<BazaImportResult> fmBazaImport(QList<ElevDeImportat> elevi);
    // data.templates; empty when either is missing. No level: every level.
    QCoro::Task<QList<TemplateDisciplineSummary>> fmTemplateLista(std::optional<QString> nivel = std::nullopt);
    QCoro::Task<TemplateDiscipline> fmTemplateObtine(qint64 idTemplate);
    // The template's id_template (a new one's as the server gave it; 0 when
    // none).
    QCoro::Task<qint64> fmTemplateSalveaza(TemplateDiscipline sablon);
    QCoro::Task<> fmTemplateSterge(qint64 idTemplate);

    // A new document: from the grade book (fm_brute_data processed by
    // FmBruteProcessor) or from what the plan carries, through
    // fm_insert_brut; then the empty primary document when asked. A refused
    // call stops the later ones. Never raises.
    QCoro::Task<CreareRezultat> creeazaDocument(CrearePlan plan);
    // The three calls of a save one after the other; a refused call stops
    // the later ones. Never raises.
    QCoro::Task<SalvareRezultat> salveazaDocument(SalvarePlan plan);

private:
    using Self = std::shared_ptr<FmApiService>;

    HttpClient client() const;
    // One read (GET, parameters in the query) or write (POST of body, the
    // action in the query) on the main client.
    QCoro::Task<HttpResponse> get(QueryItems query);
    QCoro::Task<HttpResponse> post(QJsonObject body, QueryItems query);
    // The grade book's record of the pupil, as sent: it is handed untouched
    // to FmBruteProcessor, which builds the new document from it
    // (creeazaDocument).
    QCoro::Task<QJsonObject> fmBruteData(qint64 cnp);

    ApiService &m_api;
};

} // namespace zentrix::fm
