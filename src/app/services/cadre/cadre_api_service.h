#pragma once

#include "core/http_client.h"
#include "core/request_headers.h"
#include "core/request_owner.h"
#include "models/cadre/cadre_models.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {
class ApiService;
class AppContext;
} // namespace zentrix

namespace zentrix::cadre {

// The reply of getAbsences: the pupil's absences and the three counters as
// the server sends them (a number or numeric text; 0 when missing).
struct AbsenceSummary {
    QList<Absence> absences;
    QJsonValue total = 0;
    QJsonValue motivate = 0;
    QJsonValue nemotivate = 0;

    // The counters read as whole numbers (unreadable: 0).
    int totalCount() const;
    int motivateCount() const;
    int nemotivateCount() const;
};

// A new observation about a pupil (addObservatie).
struct ObservatieNoua {
    QString elevCnp;
    QString elevNume;
    int idClasa = 0;
    int idUnitSc = 0;
    int anull = 0;
    QString categorie;
    QString emoji;
    QString tip = QStringLiteral("neutru");
    QString mesaj;
};

// The state of the grade-book PDF kept by catalog_ordine.php. A reply that
// is not ok means no file is ready (the secretary has not made it yet); only
// a request that failed raises.
struct CatalogOrdinePdf {
    // Whether there is a generated file to open: the server answered ok,
    // says the file exists and gave its address.
    bool fisierGata = false;
    std::optional<QString> url;
    bool existaFisier = false;
    std::optional<QString> dataGenerare;
};

// The staff back end as the teacher area uses it. Two channels: the shared
// staff client of ApiService (api.php actions, county code and token added
// by its interceptor) and a fresh client per call for the class-master,
// observation and grade-book header scripts beside api.php, which carries
// Content-Type, X-Judet, X-Cnp and Authorization itself.
//
// Obtained as context.service<cadre::CadreApiService>(): rebuilt after every
// change of the sign-in state. Always owned by a shared pointer: every call
// keeps the service alive until it ends, so a caller may drop its pointer
// (or sign out) while a call is under way. Failures: transport errors pass
// through as HttpError; refusals the screens must see raise MessageError
// ("Exception: " + the server's message or a fixed Romanian text). Nothing
// is logged.
class CadreApiService : public RequestOwner, public std::enable_shared_from_this<CadreApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kCadreFolder = QStringLiteral("/cataloage/api_cadre/");

    // judet: the county code ("bc" when nobody is signed in); token and cnp:
    // none only when nobody is signed in.
    static std::shared_ptr<CadreApiService> make(ApiService &api, QString judet, std::optional<QString> token,
                                                 std::optional<QString> cnp);
    static std::shared_ptr<CadreApiService> create(AppContext &context);

    CadreApiService(Passkey, ApiService &api, QString judet, std::optional<QString> token,
                    std::optional<QString> cnp);

    const QString &judet() const { return m_judet; }
    const std::optional<QString> &token() const { return m_token; }
    const std::optional<QString> &cnp() const { return m_cnp; }

    // --- api.php: classes, subjects, pupils, grade values -----------------
    QCoro::Task<QList<ClassRoom>> getClasses();
    QCoro::Task<QList<Subject>> getSubjects();
    QCoro::Task<QList<Student>> getStudents(int anull, int idUnitSc, int judetId, int numarClasa);
    QCoro::Task<QList<GradeValue>> getGradeValues();

    // --- api.php: the teacher's grade-book subjects ------------------------
    QCoro::Task<QList<DisciplinaCatalog>> getDiscipline();
    QCoro::Task<DisciplinaCatalog> addDisciplina(QString denumire);
    QCoro::Task<> updateDisciplina(int id, std::optional<QString> denumire, std::optional<int> valid);
    QCoro::Task<> deleteDisciplina(int id);

    // --- api.php: grades and absences --------------------------------------
    QCoro::Task<QList<Grade>> getGrades(int idEleviSiiir);
    // data: yyyy-MM-dd. The term sent is always 1. Answers the new grade's
    // id (data.id_note_catalog); none when the reply names none.
    QCoro::Task<std::optional<int>> addGrade(int idEleviSiiir, int disciplina, int nota, QString data);
    QCoro::Task<> updateGrade(int id, int nota, QString data);
    QCoro::Task<> deleteGrade(int id);
    QCoro::Task<AbsenceSummary> getAbsences(int idEleviSiiir);
    // No date: the server records the day. The term sent is always 1.
    // Answers the new absence's id (data.id_absenta); none when the reply
    // names none.
    QCoro::Task<std::optional<int>> addAbsence(int idEleviSiiir, int disciplina);
    QCoro::Task<> deleteAbsence(int id);

    // --- api.php: whole-book reads -----------------------------------------
    QCoro::Task<AllGrades> getStudentAllGrades(int idEleviSiiir);
    QCoro::Task<StatisticiClasa> getStatisticiClasa(int anull, int idUnitSc, int judetId, int numarClasa,
                                                    int idDisciplina);
    QCoro::Task<ProgresElev> getStudentProgress(int idEleviSiiir, int idDisciplina);

    // --- api.php: the teacher's own account --------------------------------
    QCoro::Task<ProfilCadru> getProfile();
    QCoro::Task<QString> updateEmail(QString email);
    QCoro::Task<QString> changePassword(QString parolaVeche, QString parolaNoua);

    // --- class master: status and unexcused absences -----------------------
    QCoro::Task<DiriginteStatus> checkDiriginte();
    // A refused read raises MessageError with the server's message.
    QCoro::Task<AbsenteNemotivate> getAbsenteNemotivate();
    QCoro::Task<> motiveazaAbsente(QList<int> ids);

    // --- class master: pupils and record book ------------------------------
    QCoro::Task<QList<ElevClasa>> getEleviClasa();
    QCoro::Task<CarnetElev> getCarnetElev(int idEleviSiiir);

    // --- class master: registers (diriginte_date.php) ----------------------
    // A refused read raises MessageError with the server's message.
    QCoro::Task<QList<AdresaElev>> getDiriginteAdrese();
    QCoro::Task<QList<RegistruElev>> getDiriginteRegistru();
    QCoro::Task<QList<ContactElev>> getDiriginteContacte();
    // The saves send the row as the tab built it, with `judet` (unless the
    // row carries its own) and `token`; they answer the server's message, or
    // "Salvat".
    QCoro::Task<QString> saveDiriginteAdresa(QJsonObject row);
    QCoro::Task<QString> saveDiriginteRegistru(QJsonObject row);
    QCoro::Task<QString> saveDiriginteContact(QJsonObject row);
    // The same saves from a pupil's row and the texts typed for it (the
    // bodies of AdresaElev, RegistruElev and ContactElev::corpSalvare).
    QCoro::Task<QString> saveDiriginteAdresa(const AdresaElev &pupil, const QHash<QString, QString> &typed);
    QCoro::Task<QString> saveDiriginteRegistru(const RegistruElev &pupil, const QString &numar, const QString &volumul,
                                               const QString &pagina);
    QCoro::Task<QString> saveDiriginteContact(const ContactElev &pupil, const QString &telefon, const QString &email,
                                              bool primesc);

    // --- grade-book header and column order (catalog_ordine.php) -----------
    // Empty (no header, no columns) when the reply is not ok; a refusal
    // raises MessageError with the server's message.
    QCoro::Task<CatalogOrdine> getCatalogOrdine();
    QCoro::Task<CatalogLookups> getCatalogOrdineLookups();
    QCoro::Task<QList<CadruDisciplina>> getCatalogOrdineCadreDiscipline();
    // The header and column bodies are built by the tab with its own keys.
    QCoro::Task<QString> saveCatalogHeader(QJsonObject header);
    QCoro::Task<QString> saveCatalogProfesor(QJsonObject row);
    // The same saves from the form's values (headerBody, coloanaBody).
    QCoro::Task<QString> saveCatalogHeader(const CatalogHeader &typed, const DiriginteInfo &info);
    QCoro::Task<QString> saveCatalogProfesor(const ColoanaTexts &texts, const std::optional<ProfesorColoana> &row,
                                             const std::optional<CatalogHeader> &header);
    QCoro::Task<QString> deleteCatalogProfesor(int id);
    // Whether the file is ready and where; a refused reply is a file not
    // ready, a failed request raises.
    QCoro::Task<CatalogOrdinePdf> getCatalogOrdinePdf();

    // --- observations (observatii.php) --------------------------------------
    QCoro::Task<QList<Observatie>> getObservatii(QString elevCnp);
    QCoro::Task<> addObservatie(ObservatieNoua observatie);
    QCoro::Task<> deleteObservatie(int observatieId);

    // The client of one call to a script beside api.php (public for tests).
    HttpClient scriptClient(const QString &script) const;

private:
    using Self = std::shared_ptr<CadreApiService>;

    HttpClient shared() const;
    RequestIdentity identity() const;
    QueryItems query(const QString &action, const QueryItems &extra = {}) const;
    QJsonObject withAuth(QJsonObject body) const;

    // The one way a request goes out: method, query and a JSON body or none.
    static QCoro::Task<HttpResponse> send(HttpClient client, QByteArray method, QueryItems query,
                                          std::optional<QJsonObject> body);
    QCoro::Task<QJsonObject> getApi(QueryItems query);
    QCoro::Task<HttpResponse> sendApi(QByteArray method, QueryItems query, std::optional<QJsonObject> body);
    // How a script's empty body reads: as an empty object (reads that tell
    // nothing, writes whose reply nobody reads) or as a failure (a write
    // whose reply is shown).
    enum class EmptyBody { Empty, Fails };
    QCoro::Task<QJsonObject> sendScript(QString script, QByteArray method, QueryItems query,
                                        std::optional<QJsonObject> body, EmptyBody empty = EmptyBody::Empty);
    QCoro::Task<QJsonArray> getDiriginteList(QString action);
    QCoro::Task<QString> saveDiriginte(QString action, QJsonObject row);
    QCoro::Task<QString> saveCatalog(QString action, QJsonObject body);

    ApiService &m_api;
    QString m_judet;
    std::optional<QString> m_token;
    std::optional<QString> m_cnp;
};

} // namespace zentrix::cadre
