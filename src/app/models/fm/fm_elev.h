#pragma once

#include "models/fm/fm_nivel.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The pupils a record sheet is created for: a pupil found in the grade book
// (fm_cauta_elev) and a pupil of the school's own base (fm_baza_*).
namespace zentrix::fm {

struct ElevSearchResult {
    qint64 cnp = 0;
    QString nume;
    QString prenume1;
    QString prenume2;
    QString prenume3;
    QString initialaTatalui;
    QString numeClasa;
    QString anScolar;
    // From "clasa_fm", the pupil's current class number.
    std::optional<NivelFM> nivel;
    // The classes the grade book holds for the pupil, per level.
    QHash<NivelFM, QList<int>> clasePerNivel;

    static ElevSearchResult fromJson(const QJsonObject &json);

    // Surname, father's initial with ".", given names; blanks dropped.
    QString numeComplet() const;
    QString cnpText() const;
    // Some but not all classes of a full history of the level.
    bool estePartialPentru(NivelFM nivel) const;
    // No class at all for the level.
    bool nuAreLa(NivelFM nivel) const;
};

struct BazaProprieElev {
    qint64 idBaza = 0;
    qint64 cnp = 0;
    QString nume;
    std::optional<QString> initialaTatalui;
    QString prenume1;
    std::optional<QString> prenume2;
    std::optional<QString> prenume3;
    std::optional<QString> dataNasterii; // yyyy-MM-dd as stored
    std::optional<QString> localitateNasterii;
    std::optional<QString> nationalitate;
    std::optional<QString> volumul;
    std::optional<QString> numarul;
    std::optional<QString> pagina;

    static BazaProprieElev fromJson(const QJsonObject &json);

    // Surname and given names (no initial).
    QString numeComplet() const;
    QString cnpText() const;
    // Volume/number/page of those present ("12/345/67").
    QString matricolFormatat() const;
    // "14-05-2010, Bacău": the birth date (yyyy-MM-dd, or the date of an ISO
    // date-time, written day first) and the place, those present.
    QString dataSiLoculNasterii() const;
};

// One page of the own base (fm_baza_lista): its rows and the total.
struct BazaProprieListaPage {
    QList<BazaProprieElev> rows;
    int total = 0;

    static BazaProprieListaPage fromJson(const QJsonObject &data);
};

// What the own-base form sends: every field as typed (trimmed, the birth
// date as shown); a new pupil carries its CNP, an edited one its id.
struct BazaProprieCampuri {
    std::optional<qint64> idBaza;
    qint64 cnp = 0;
    QString nume;
    QString initialaTatalui;
    QString prenume1;
    QString prenume2;
    QString prenume3;
    QString dataNasterii;
    QString localitateNasterii;
    QString nationalitate;
    QString volumul;
    QString numarul;
    QString pagina;

    QJsonObject toPayload() const;
};

} // namespace zentrix::fm
