#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The records of the tests and questionnaires area, as the questionnaire and
// satisfaction back ends send them. Every reader is tolerant: a missing key
// or an odd value type gives the field's default. Only a list of options or
// variants that is not a list, or an element of one that is not an object,
// makes reading fail (HttpError, bad response).
namespace zentrix::teste {

// Question types (`tip_intrebare`).
namespace tip {
inline const QString kRadio = QStringLiteral("radio");
inline const QString kCheckbox = QStringLiteral("checkbox");
inline const QString kRadioText = QStringLiteral("radio_text");
inline const QString kText = QStringLiteral("text");
inline const QString kNumeric = QStringLiteral("numeric");
// Generation only: a mix of single and multiple choice.
inline const QString kMix = QStringLiteral("mix");
} // namespace tip

// Questionnaire types (`tip_chestionar`).
inline const QString kTestCunostinte = QStringLiteral("test_cunostinte");
inline const QString kSatisfactie = QStringLiteral("satisfactie");

// A questionnaire of the library (get_biblioteca).
struct Chestionar {
    int id = 0;
    QString disciplina;
    QString capitol;
    QString titlu;
    std::optional<QString> descriere;
    QString tipChestionar = kTestCunostinte;
    QString creatLa;
    int nrIntrebari = 0;

    bool esteSatisfactie() const { return tipChestionar == kSatisfactie; }
    static Chestionar fromJson(const QJsonObject &json);
};

// A stored option of a question.
struct OptiuneDB {
    int id = 0;
    QString eticheta;
    bool esteCorecta = false;
    bool areImagine = false;
    std::optional<QString> optiuneImagineMime;
    bool necesitaText = false;
    std::optional<double> punctajSatisfactie;
    std::optional<QString> valoare;

    static OptiuneDB fromJson(const QJsonObject &json);
};

// A stored question (the `intrebari` of get_chestionar_detaliu).
struct IntrebareDB {
    int id = 0;
    QString enunt;
    QString tipIntrebare = tip::kRadio;
    int ordinea = 0;
    double punctaj = 1.0;
    bool areImagine = false;
    std::optional<QString> enuntImagineMime;
    QList<OptiuneDB> optiuni;

    static IntrebareDB fromJson(const QJsonObject &json);
};

// One launch of a questionnaire (get_trimiteri).
struct Trimitere {
    int id = 0;
    int chestionarId = 0;
    QString titluAfisat;
    std::optional<QString> notaProfesor;
    QString incepeLa;
    QString expiraLa;
    std::optional<QString> parola;
    QString chestionarTitlu;
    QString tipChestionar = kTestCunostinte;
    int nrDestinatari = 0;
    int nrLucrariTrimise = 0;
    bool esteActiva = false;
    // A link to the launch's answer key, when the server keeps one.
    std::optional<QString> pdfMartor;

    bool esteSatisfactie() const { return tipChestionar == kSatisfactie; }
    static Trimitere fromJson(const QJsonObject &json);
};

// A class a questionnaire can be launched to (get_clase_lansare).
struct ClasaLansare {
    int idClase = 0;
    int anull = 0;
    int idUnitSc = 0;
    int idJudet = 0;
    int idClasa = 0;
    int nrElevi = 0;
    QString numeClasa;
    // Ticked on the launch screen; never read from or sent to the server.
    bool selectata = false;

    static ClasaLansare fromJson(const QJsonObject &json);
    // id_clase, id_clasa, anull, id_unit_sc, id_judet only.
    QJsonObject toJson() const;
};

// A pupil of a class a questionnaire can be launched to (get_elevi_clasa).
struct ElevLansare {
    // `cnp` as text.
    QString cnp;
    // `nume_prenume` as text, as shown.
    QString numePrenume;
    // `nume_prenume` and `clasa` as sent, sent back with a launch.
    QJsonValue numePrenumeTrimis;
    QJsonValue clasa;
    // Ticked on the launch screen; never read from or sent to the server.
    bool selectat = false;

    static ElevLansare fromJson(const QJsonObject &json);
};

// The pupils a launch is sent to: the ticked pupils of the ticked classes,
// in class order, each CNP once (the first class wins; pupils without one
// left out), as
// {cnp, nume_prenume, clasa (the class's name when the pupil has none),
// anull (as text)}.
QJsonArray eleviSelectati(const QList<ClasaLansare> &clase, const QHash<int, QList<ElevLansare>> &elevi);
// How many pupils eleviSelectati sends to.
int numarEleviSelectati(const QList<ClasaLansare> &clase, const QHash<int, QList<ElevLansare>> &elevi);

// What a launch answers (lansare_chestionar's data).
struct LansareRezultat {
    // `nr_destinatari` as text, as shown.
    QString nrDestinatari;
    std::optional<int> trimitereId;

    static LansareRezultat fromJson(const QJsonObject &json);
};

// An answer variant of a generated question.
struct VariantaAI {
    QString text;
    bool areFormula = false;
    QString formulaLatex;
    bool esteCorecta = false;
    std::optional<double> punctajSatisfactie;

    static VariantaAI fromJson(const QJsonObject &json);
    // punctaj_satisfactie only when present.
    QJsonObject toJson() const;
};

// A generated question before it is saved.
struct IntrebareAI {
    QString enunt;
    bool areFormula = false;
    QString formulaLatex;
    bool necesitaDiagrama = false;
    QString descriereDiagrama;
    QString svgDiagrama;
    QString tipIntrebare = tip::kRadio;
    double punctaj = 1.0;
    QList<VariantaAI> variante;

    static IntrebareAI fromJson(const QJsonObject &json);
    // Every key, empty texts included.
    QJsonObject toJson() const;
};

// The stored questions (`intrebari`) of a questionnaire's detail; none
// when the key is missing or null.
QList<IntrebareDB> intrebariDin(const QJsonObject &detaliu);

// A pupil's row of a launch's results (get_rezultate_trimitere).
struct RezultatElev {
    // `elev_nume_prenume`, `clasa`, `punctaj_total` as text; none when
    // missing or null.
    std::optional<QString> numePrenume;
    std::optional<QString> clasa;
    std::optional<QString> punctaj;
    // `status` when it is a text (the paper's state, as statusLucrare reads
    // it); empty otherwise.
    QString status;
    // `pdf_download` when it is a text; empty otherwise.
    QString pdf;
    // The row as sent (the grade summary and the class list read it).
    QJsonObject inregistrare;

    static RezultatElev fromJson(const QJsonObject &json);
};

// A launch's results: its answer key and each pupil's row, in server order.
struct RezultateLansare {
    // `info.pdf_martor_trimitere` when it is a text; empty otherwise.
    QString pdfMartor;
    QList<RezultatElev> elevi;

    // data: the reply's `data` object.
    static RezultateLansare fromJson(const QJsonObject &data);
    // Each row as sent.
    QList<QJsonObject> inregistrari() const;
};

// A launch's edited fields (edit_trimitere): the texts as typed (trimmed
// by the caller) and, for a launch not yet started, its new times.
struct ModificareTrimitere {
    QString titluAfisat;
    QString notaProfesor;
    QString parola;
    std::optional<QString> incepeLa;
    std::optional<QString> expiraLa;

    // The fields sent: the three texts, and both times when both are given.
    QJsonObject toJson() const;
};

// A questionnaire with its stored questions (get_chestionar_detaliu).
struct ChestionarDetaliu {
    QString titlu;
    QString descriere;
    // `tip_chestionar` as sent; empty when missing.
    QString tipChestionar;
    // `disciplina_denumire`, else `disciplina`.
    QString disciplina;
    // `capitol_denumire`, else `capitol`.
    QString capitol;
    // intrebariDin; a list that cannot be read reads as no questions.
    QList<IntrebareDB> intrebari;

    // A knowledge test: no type, or kTestCunostinte.
    bool esteTest() const;

    static ChestionarDetaliu fromJson(const QJsonObject &json);
};

// A subject or chapter of the questionnaire back end: its `id` (a number or
// a decimal text). Raises HttpError (bad response) when the id is neither.
int elementId(const QJsonObject &element);
// Its name (`denumire`), empty when it has none.
QString elementDenumire(const QJsonObject &element);

// A subject or chapter as the lists send it (get_discipline, get_capitole).
struct ElementDenumit {
    // The id by elementId's rule; none where elementId raises.
    std::optional<int> id;
    // elementDenumire.
    QString denumire;

    static ElementDenumit fromJson(const QJsonObject &json);
};

} // namespace zentrix::teste
