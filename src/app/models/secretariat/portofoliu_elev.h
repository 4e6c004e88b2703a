#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The pupil's digital file as the main back end lists it
// (ApiService::searchEleviPortofoliuSec, getDocsPortofoliuElev,
// getZipPortofoliuElev). Every key may be missing.
namespace zentrix::secretariat {

// A pupil found by the search (a member of `elevi`).
struct ElevPortofoliuGasit {
    QString cnp;
    // `nume_complet`, else `nume` and `prenume1` joined and trimmed.
    QString nume;
    QString ultimaClasa;
    QString ultimulAn;
    int nrDocumente = 0;
    int aniInscris = 1;

    static ElevPortofoliuGasit fromJson(const QJsonObject &json);
    // The `elevi` list of a search reply.
    static QList<ElevPortofoliuGasit> listFromReply(const QJsonObject &data);
};

struct DocPortofoliu {
    // `titlu`, else `tip_eticheta`, else "—".
    QString titlu;
    QString url;
    QString cadru; // "—" when missing
    // `generat_la`, else `creat_la`.
    QString generatLa;
    qint64 marimeBytes = 0;
    QString clasa;
    bool generatDeAi = false; // 1 or "1"

    static DocPortofoliu fromJson(const QJsonObject &json);
    // The date-time text before its first blank.
    QString dateText() const;
    // bytes / 1024 with one decimal and " KB": "1.5 KB".
    QString sizeText() const;
};

struct CategoriePortofoliu {
    QString eticheta;
    QList<DocPortofoliu> docs;
};

struct AnPortofoliu {
    // "fără an" when missing.
    QString anScolar;
    int nrTotal = 0;
    QList<CategoriePortofoliu> categorii;
};

struct PortofoliuElev {
    QString numeComplet; // empty when missing
    QString ultimaClasa;
    int totalDocs = 0;
    QList<AnPortofoliu> ani;

    static PortofoliuElev fromJson(const QJsonObject &data);
};

struct ZipPortofoliu {
    // `nume_fisier`, "portofoliu_elev.zip" when missing (not yet made safe).
    QString numeFisier;
    QString base64;
    int nrDocs = 0;

    static ZipPortofoliu fromJson(const QJsonObject &data);
};

// "1 doc", "3 docs", "0 docs".
QString docsLabel(int count);

} // namespace zentrix::secretariat
