#pragma once

#include "models/contracte/contracte_fields.h"
#include "models/contracte/contracte_json.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The pieces of JSON shape that the contracts (contracte_records.h) and the
// letters and handover reports (contracte_documents.h) share, read and
// written in one place. A reader takes the record's object or, for a list
// read in one walk, its fields (contracte_fields.h), in the order the
// record's keys list them.
namespace zentrix::contracte {

// What a contract, a letter and a report each hold beside their own
// fields: their state, read and written below.
struct PaperState {
    // "draft" until the server says otherwise; each paper names its states.
    QString status = QStringLiteral("draft");
    std::optional<QString> observatii;
    bool aplicaSemnatura = false;
    // Joined by the server for display; never written.
    std::optional<QString> clientDenumire;
    std::optional<QString> categorieTip;
    std::optional<QString> categorieObiect;
};

} // namespace zentrix::contracte

namespace zentrix::contracte::json {

// What a contract, a letter and a report close on: its status ("draft"
// until the server says otherwise), its notes and whether the unit's
// signature is applied (a flag, written 1 or 0).
template <typename Source>
void readPaperState(PaperState &record, Source &source)
{
    record.status = textOr(source, QStringLiteral("status"), QStringLiteral("draft"));
    record.observatii = text(source, QStringLiteral("observatii"));
    record.aplicaSemnatura = flag(source, QStringLiteral("aplica_semnatura"));
}

inline void writePaperState(QJsonObject &o, const PaperState &record)
{
    o.insert(QStringLiteral("status"), record.status);
    o.insert(QStringLiteral("observatii"), orNull(record.observatii));
    o.insert(QStringLiteral("aplica_semnatura"), bit(record.aplicaSemnatura));
}

// The names the server joins to a contract, a letter or a report for
// display (its client's, its category's type and object); never written.
template <typename Source>
void readJoinedNames(PaperState &record, Source &source)
{
    record.clientDenumire = text(source, QStringLiteral("client_denumire"));
    record.categorieTip = text(source, QStringLiteral("categorie_tip"));
    record.categorieObiect = text(source, QStringLiteral("categorie_obiect"));
}

} // namespace zentrix::contracte::json
