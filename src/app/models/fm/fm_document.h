#pragma once

#include "models/fm/fm_nivel.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <utility>

// A record-sheet document ("FOAIE MATRICOLĂ" or "ADEVERINȚĂ DE STUDII") as
// the server keeps it: the master record, section a) (one row per school
// year) and section b) (one row per subject with its yearly averages),
// plus the archived reference averages per class. Plain values: built by
// fromJson, changed by assigning fields, written back by the payload
// methods.
namespace zentrix::fm {

struct DocumentMaster {
    // From the level's id key, else "_id"; 0 when both are missing.
    qint64 id = 0;
    std::optional<int> idJudet;
    std::optional<int> idUnitSc;
    qint64 cnp = 0;
    std::optional<int> nrRegistru;
    std::optional<QString> dataRegistru; // yyyy-MM-dd
    std::optional<QString> director;
    std::optional<QString> secretar;
    std::optional<QString> antet;
    std::optional<QString> numelePrenumele;
    std::optional<QString> unitate;
    std::optional<QString> minister;
    std::optional<QString> nationalitatea;
    std::optional<QString> dataSiLoculNasterii;
    std::optional<QString> tata;
    std::optional<QString> mama;
    std::optional<QString> adeveMatrico; // the document title
    std::optional<QString> mentiuni;
    std::optional<QString> cnpUnitate;
    std::optional<QString> cif;
    std::optional<QString> statCp;
    std::optional<QString> stat1;
    std::optional<QString> stat2;
    std::optional<QString> stat3;
    std::optional<QString> stat4;

    static DocumentMaster fromJson(const QJsonObject &json, NivelFM nivel);
    // The key the level's document id is read from ("id_gim" for combinat).
    static QString idKey(NivelFM nivel);
    // The CNP as 13 digits (empty for 0).
    QString cnpText() const;
    // The title printed: "ADEVERINȚĂ DE STUDII" when adeve_matrico says so,
    // otherwise "FOAIE MATRICOLĂ".
    bool esteAdeverinta() const;
};

struct RandPag1 {
    qint64 id = 0;
    qint64 cnp = 0;
    std::optional<int> ordine;
    std::optional<QString> unitatea;
    std::optional<QString> matricol;
    std::optional<QString> anulForma;
    std::optional<QString> anulScolar;
    std::optional<QString> observatii;
    std::optional<int> idUnitSc;

    static RandPag1 fromJson(const QJsonObject &json, NivelFM nivel);
    static QString idKey(NivelFM nivel);
    // The row as fm_actualizeaza_pag1 takes it ("id" only for a stored row).
    QJsonObject toUpdatePayload() const;
};

struct RandDisciplina {
    qint64 id = 0;
    qint64 cnp = 0;
    std::optional<int> ordine;
    std::optional<QString> disciplina;
    // Column key -> average text (a number, a qualifier, "-" or none); one
    // entry per column of the level, in the level's order.
    QList<std::pair<QString, std::optional<QString>>> medii;
    std::optional<QString> diferente;
    std::optional<int> idUnitSc;

    static RandDisciplina fromJson(const QJsonObject &json, NivelFM nivel);
    static QString idKey(NivelFM nivel);
    // "direfente" for gim (the server's own spelling), "diferente" otherwise.
    static QString diferenteKey(NivelFM nivel);
    QJsonObject toUpdatePayload(NivelFM nivel) const;
    // The average of a column; none when the row has no such column or no value.
    std::optional<QString> media(const QString &columnKey) const;
    void setMedia(const QString &columnKey, const std::optional<QString> &value);
};

// The master fields a record sheet's editor saves: the register's number
// and date (yyyy-MM-dd; null when none), the heading, the document type,
// the notes, then every other text field by its key.
struct MasterEditat {
    std::optional<int> nrRegistru;
    std::optional<QString> dataRegistru;
    QString antet;
    QString adeveMatrico;
    QString mentiuni;
    QHash<QString, QString> texte;

    QJsonObject toJson() const;
};

struct MediaReferinta {
    double media = 0.0;
    QString status;

    static MediaReferinta fromJson(const QJsonObject &json);
};

struct DocumentComplet {
    NivelFM nivel = NivelFM::gim;
    DocumentMaster master;
    QList<RandPag1> pag1;
    QList<RandDisciplina> discipline;
    QMap<int, MediaReferinta> mediiRef; // by class number

    static DocumentComplet fromJson(const QJsonObject &json);

    // The mean of a numeric column's readable averages above 0; none for a
    // qualifier column or when no average is readable. Unrounded.
    std::optional<double> mediaGeneralaPeClasa(const QString &columnKey) const;
    // The plain mean of the class averages that exist; none when none does.
    std::optional<double> mediaGeneralaAniStudii() const;
};

// A cell's average as a number: commas read as points; none for an empty
// cell, "-", unparsable text or a number of 0 or less.
std::optional<double> mediaNumerica(const std::optional<QString> &cell);

} // namespace zentrix::fm
