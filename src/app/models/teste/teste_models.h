#pragma once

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

// A subject or chapter of the questionnaire back end: its `id` (a number or
// a decimal text). Raises HttpError (bad response) when the id is neither.
int elementId(const QJsonObject &element);
// Its name (`denumire`), empty when it has none.
QString elementDenumire(const QJsonObject &element);

} // namespace zentrix::teste
