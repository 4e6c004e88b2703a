#pragma once

#include "models/cadre/nume_rand.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// A pupil's home address, birth place and parents (the `adresa` record).
struct AdresaDomiciliu {
    QString judet;
    QString localitate;
    QString mediu;
    QString strada;
    QString numar;
    QString bloc;
    QString scara;
    QString etaj;
    QString apartament;
    QString codPostal;
    QString loculNasterii;
    QString judetSectorNasterii;
    QString mama;
    QString numeMama;
    QString tata;
    QString numeTata;
    // Whether the server sent at least one key (present keys may be empty).
    bool hasEntries = false;

    static AdresaDomiciliu fromJson(const QJsonObject &json);
};

// The fields of the address record, in the order the editor shows them and
// a save sends them, with their captions.
struct AdresaCamp {
    const char *key;
    QString label;
    QString AdresaDomiciliu::*value;
};
const QList<AdresaCamp> &adresaCampuri();

// One pupil row of the address register (diriginte_date.php, "adrese").
struct AdresaElev {
    NumeRand nume;
    // Sent back with a save as it came.
    QJsonValue cnp;
    // Only the boolean true.
    bool areAdresa = false;
    // The record when `adresa` is a map.
    std::optional<AdresaDomiciliu> adresa;
    // `adresa` as text when it is not a map (empty when missing).
    QString adresaText;
    // The row's own locality, shown when `adresa` is not a map.
    QString localitate;

    static AdresaElev fromJson(const QJsonObject &json);
    // The saved body: `cnp` as it came, then every field's text from typed
    // (by key) trimmed (an empty or missing field is sent as "").
    QJsonObject corpSalvare(const QHash<QString, QString> &typed) const;
    // `are_adresa` true, or an address record with at least one key.
    bool complete() const { return areAdresa || (adresa && adresa->hasEntries); }
};

} // namespace zentrix::cadre
