#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records of the secretariat and register actions of the main back end
// (ApiService::getClase, getCatalogElevi, getStructuri, getNiveluri,
// checkCatalogPdf, getSecretariatDateElev). Every key may be missing.
namespace zentrix {

// A class of a school year (a member of data.clase).
struct ClasaSecretariat {
    // `id_clasa_siiir` as text (number or numeric text); empty when missing.
    QString idClasaSiiir;
    // `denumire_clasa`; none when missing.
    std::optional<QString> denumire;

    static ClasaSecretariat fromJson(const QJsonObject &json);
    static QList<ClasaSecretariat> listFromJson(const QJsonArray &list);

    // The identifier parsed as a whole number; 0 when missing or unparsable.
    int idAsInt() const;
    // The name, or empty when missing (what a list row shows).
    QString nume() const { return denumire.value_or(QString()); }
    // The name, or the identifier's text when the name is missing.
    QString numeSauId() const { return denumire.value_or(idClasaSiiir); }
};

// A pupil of a class (a member of data.elevi).
struct ElevSecretariat {
    QString numePrenume;
    // `cnp_elev` as its digit string; empty when missing (what the chosen
    // pupil's line shows).
    QString cnpElev;
    // The CNP a document is asked for: `cnp_elev`, or `cnp` when the record
    // has no `cnp_elev`; empty when both are missing.
    QString cnp;

    static ElevSecretariat fromJson(const QJsonObject &json);
    static QList<ElevSecretariat> listFromJson(const QJsonArray &list);
};

// A structure of the school (a member of data.structuri).
struct StructuraScolara {
    // `id_structura` as a whole number; 0 when missing or unparsable.
    int idStructura = 0;
    QString denumire;

    static StructuraScolara fromJson(const QJsonObject &json);
    static QList<StructuraScolara> listFromJson(const QList<QJsonObject> &list);
};

// A teaching level (a member of data.niveluri): `nivel_inv`, sent back as
// `nivel` unchanged.
struct NivelInvatamant {
    QString nivelInv;

    static NivelInvatamant fromJson(const QJsonObject &json);
    static QList<NivelInvatamant> listFromJson(const QList<QJsonObject> &list);
};

// Whether the server holds a grade-book PDF of a class and whether it is
// current. Only the JSON value true counts for the two flags; an empty
// reply reads as a PDF never generated.
struct CatalogPdfState {
    bool exists = false;
    std::optional<QString> url;
    std::optional<QString> date;
    bool needsUpdate = false;

    static CatalogPdfState fromJson(const QJsonObject &json);
};

// One grade and one absence of a subject in the pupil's secretariat data.
struct NotaSecretariat {
    QString nota;
    QString data; // ISO 8601
};

struct AbsentaSecretariat {
    QString data; // ISO 8601
    // The JSON value true or the number 1.
    bool motivat = false;
};

struct DisciplinaSecretariat {
    QString disciplina;
    QList<NotaSecretariat> note;
    QList<AbsentaSecretariat> absente;
};

// The pupil's and the school's data of the secretariat documents (`data` of
// action "sec_date_elev"). Missing values are empty texts.
struct DateElevSecretariat {
    QString numePrenume;
    // `cnp_formatat`, else `cnp` (when cnp_formatat is missing or null).
    QString cnp;
    QString numeClasa;
    QString unitatePj;
    QString dataSiLoculNasterii;
    QString nationalitatea;
    QString tata;
    QString mama;
    QString minister;
    QString antet;
    QString cif;
    QString director;
    QString secretar;
    QString anScolarLabel;
    QList<DisciplinaSecretariat> discipline;

    static DateElevSecretariat fromJson(const QJsonObject &data);
};

} // namespace zentrix
