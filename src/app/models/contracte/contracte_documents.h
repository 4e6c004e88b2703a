#pragma once

#include "models/contracte/record_shape.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The letters, handover reports and document records of the contracts
// module, read and written under the rules of contracte_records.h. A field
// marked "required" fails the record when it is missing or not a whole
// number.
namespace zentrix::contracte {

// An official letter. Its status: "draft", "trimisa" or "arhivata".
struct Adresa : PaperState {
    std::optional<int> id;
    std::optional<int> clientId;
    std::optional<int> categorieId;
    QString numarAdresa;
    QString subiect;
    QString dataAdresa; // yyyy-MM-dd
    std::optional<QString> destinatar;

    static Adresa fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A handover report (proces-verbal); it always belongs to a client. Its
// status: "draft", "finalizat" or "trimis".
struct ProcesVerbal : PaperState {
    std::optional<int> id;
    int clientId = 0; // required
    std::optional<int> categorieId;
    std::optional<int> contractId;
    QString numarPv;
    QString titlu;
    QString dataPv; // yyyy-MM-dd
    std::optional<int> perioadaReferintaLuna; // 1..12
    std::optional<int> perioadaReferintaAn;
    std::optional<double> valoareTotala;
    QString moneda = QStringLiteral("RON");
    // Joined by the server; never written.
    std::optional<QString> contractNumar;
    std::optional<QString> contractTitlu;

    static ProcesVerbal fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A document linked to a contract.
struct DocumentConex {
    std::optional<int> id;
    int contractId = 0; // required
    QString tipDocument;
    QString titlu;
    std::optional<QString> numarDocument;
    std::optional<QString> dataDocument;
    std::optional<QString> continut;
    std::optional<QString> fisierUrl;
    std::optional<QString> fisierNume;
    QString status = QStringLiteral("draft");

    // "Proces verbal", "Act adițional", "Declarație", "Anexă", "Alt
    // document"; another type as it is.
    QString tipLabel() const;

    static DocumentConex fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A file of the unit's document store (read only). `abonat_id` is required
// but not kept.
struct DocumentMeu {
    int id = 0; // required
    std::optional<QString> templateDenumire;
    QString tip = QStringLiteral("alt_document");
    QString titlu;
    std::optional<QString> numarDocument;
    std::optional<QString> dataDocument;
    QString fisierNume;
    qint64 fisierDimensiune = 0;
    std::optional<QString> observatii;
    // "draft" or "finalizat".
    QString status = QStringLiteral("draft");

    QString tipLabel() const;
    QString dimensiuneFormatata() const;
    QString extensie() const;

    static DocumentMeu fromJson(const QJsonObject &json);
};

// A template of the global catalogue (read only).
struct TemplateGlobal {
    int id = 0; // required
    QString categorie = QStringLiteral("alt_document");
    QString denumire;
    std::optional<QString> descriere;
    std::optional<QString> sursaOficiala;
    QString fisierNume;
    qint64 fisierDimensiune = 0;
    std::optional<QString> tags; // comma-separated words
    qint64 downloads = 0;
    // The unit already holds a copy (only the boolean true counts).
    bool dejaClonat = false;

    QString categorieLabel() const;
    QString extensie() const;

    static TemplateGlobal fromJson(const QJsonObject &json);
};

// A template of the unit's own library (read only). `abonat_id` is
// required but not kept.
struct TemplatePersonal {
    int id = 0; // required
    std::optional<QString> templateGlobalDenumire;
    QString tip = QStringLiteral("alt_document");
    QString denumire;
    std::optional<QString> descriere;
    std::optional<QString> fisierNume;
    qint64 fisierDimensiune = 0;
    // "propriu" (the unit's own) or "partajat" (shared by another school).
    QString sursa = QStringLiteral("propriu");
    std::optional<QString> sursaDenumire;
    bool partajatUnitatiScolare = false;

    bool estePropriu() const { return sursa == QLatin1String("propriu"); }
    bool estePartajat() const { return sursa == QLatin1String("partajat"); }
    QString extensie() const;

    static TemplatePersonal fromJson(const QJsonObject &json);
};

} // namespace zentrix::contracte
