#include "models/contracte/contracte_documents.h"

#include "core/json.h"
#include "models/contracte/contracte_json.h"
#include "models/contracte/record_labels.h"
#include "models/contracte/record_shape.h"

namespace zentrix::contracte {

namespace {

using json::flag;
using json::lenientInt;
using json::orNull;
using json::text;
using json::textOr;

// Null or missing: none; anything else read as decimal text.
std::optional<double> documentDecimalFromText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = zentrix::json::textOf(v).toDouble(&ok);
    if (!ok || !qIsFinite(d))
        return std::nullopt;
    return d;
}

} // namespace

Adresa Adresa::fromJson(const QJsonObject &j)
{
    Adresa a;
    a.id = lenientInt(j, QStringLiteral("id"));
    a.clientId = lenientInt(j, QStringLiteral("client_id"));
    a.categorieId = lenientInt(j, QStringLiteral("categorie_id"));
    a.numarAdresa = textOr(j, QStringLiteral("numar_adresa"), QString());
    a.subiect = textOr(j, QStringLiteral("subiect"), QString());
    a.dataAdresa = textOr(j, QStringLiteral("data_adresa"), QString());
    a.destinatar = text(j, QStringLiteral("destinatar"));
    json::readPaperState(a, j);
    json::readJoinedNames(a, j);
    return a;
}

QJsonObject Adresa::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("client_id"), orNull(clientId));
    o.insert(QStringLiteral("categorie_id"), orNull(categorieId));
    o.insert(QStringLiteral("numar_adresa"), numarAdresa);
    o.insert(QStringLiteral("subiect"), subiect);
    o.insert(QStringLiteral("data_adresa"), dataAdresa);
    o.insert(QStringLiteral("destinatar"), orNull(destinatar));
    json::writePaperState(o, *this);
    return o;
}

ProcesVerbal ProcesVerbal::fromJson(const QJsonObject &j)
{
    ProcesVerbal p;
    p.id = lenientInt(j, QStringLiteral("id"));
    p.clientId = json::strictInt(j, QStringLiteral("client_id"));
    p.categorieId = lenientInt(j, QStringLiteral("categorie_id"));
    p.contractId = lenientInt(j, QStringLiteral("contract_id"));
    p.numarPv = textOr(j, QStringLiteral("numar_pv"), QString());
    p.titlu = textOr(j, QStringLiteral("titlu"), QString());
    p.dataPv = textOr(j, QStringLiteral("data_pv"), QString());
    p.perioadaReferintaLuna = lenientInt(j, QStringLiteral("perioada_referinta_luna"));
    p.perioadaReferintaAn = lenientInt(j, QStringLiteral("perioada_referinta_an"));
    p.valoareTotala = documentDecimalFromText(j, QStringLiteral("valoare_totala"));
    p.moneda = textOr(j, QStringLiteral("moneda"), QStringLiteral("RON"));
    json::readPaperState(p, j);
    json::readJoinedNames(p, j);
    p.contractNumar = text(j, QStringLiteral("contract_numar"));
    p.contractTitlu = text(j, QStringLiteral("contract_titlu"));
    return p;
}

QJsonObject ProcesVerbal::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("client_id"), clientId);
    o.insert(QStringLiteral("categorie_id"), orNull(categorieId));
    o.insert(QStringLiteral("contract_id"), orNull(contractId));
    o.insert(QStringLiteral("numar_pv"), numarPv);
    o.insert(QStringLiteral("titlu"), titlu);
    o.insert(QStringLiteral("data_pv"), dataPv);
    o.insert(QStringLiteral("perioada_referinta_luna"), orNull(perioadaReferintaLuna));
    o.insert(QStringLiteral("perioada_referinta_an"), orNull(perioadaReferintaAn));
    o.insert(QStringLiteral("valoare_totala"), orNull(valoareTotala));
    o.insert(QStringLiteral("moneda"), moneda);
    json::writePaperState(o, *this);
    return o;
}

QString DocumentConex::tipLabel() const
{
    if (tipDocument == QLatin1String("proces_verbal"))
        return QStringLiteral("Proces verbal");
    if (tipDocument == QLatin1String("act_aditional"))
        return QStringLiteral("Act adițional");
    if (tipDocument == QLatin1String("declaratie"))
        return QStringLiteral("Declarație");
    if (tipDocument == QLatin1String("anexa"))
        return QStringLiteral("Anexă");
    if (tipDocument == QLatin1String("alt_document"))
        return QStringLiteral("Alt document");
    return tipDocument;
}

DocumentConex DocumentConex::fromJson(const QJsonObject &j)
{
    DocumentConex d;
    d.id = lenientInt(j, QStringLiteral("id"));
    d.contractId = json::strictInt(j, QStringLiteral("contract_id"));
    d.tipDocument = textOr(j, QStringLiteral("tip_document"), QString());
    d.titlu = textOr(j, QStringLiteral("titlu"), QString());
    d.numarDocument = text(j, QStringLiteral("numar_document"));
    d.dataDocument = text(j, QStringLiteral("data_document"));
    d.continut = text(j, QStringLiteral("continut"));
    d.fisierUrl = text(j, QStringLiteral("fisier_url"));
    d.fisierNume = text(j, QStringLiteral("fisier_nume"));
    d.status = textOr(j, QStringLiteral("status"), QStringLiteral("draft"));
    return d;
}

QJsonObject DocumentConex::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("contract_id"), contractId);
    o.insert(QStringLiteral("tip_document"), tipDocument);
    o.insert(QStringLiteral("titlu"), titlu);
    o.insert(QStringLiteral("numar_document"), orNull(numarDocument));
    o.insert(QStringLiteral("data_document"), orNull(dataDocument));
    o.insert(QStringLiteral("continut"), orNull(continut));
    o.insert(QStringLiteral("fisier_url"), orNull(fisierUrl));
    o.insert(QStringLiteral("fisier_nume"), orNull(fisierNume));
    o.insert(QStringLiteral("status"), status);
    return o;
}

QString DocumentMeu::tipLabel() const
{
    return tipDocumentLabel(tip);
}

QString DocumentMeu::dimensiuneFormatata() const
{
    return formatFileSize(fisierDimensiune);
}

QString DocumentMeu::extensie() const
{
    return fileExtension(fisierNume);
}

DocumentMeu DocumentMeu::fromJson(const QJsonObject &j)
{
    DocumentMeu d;
    d.id = json::strictInt(j, QStringLiteral("id"));
    json::strictInt(j, QStringLiteral("abonat_id"));
    d.templateDenumire = text(j, QStringLiteral("template_denumire"));
    d.tip = textOr(j, QStringLiteral("tip"), QStringLiteral("alt_document"));
    d.titlu = textOr(j, QStringLiteral("titlu"), QString());
    d.numarDocument = text(j, QStringLiteral("numar_document"));
    d.dataDocument = text(j, QStringLiteral("data_document"));
    d.fisierNume = textOr(j, QStringLiteral("fisier_nume"), QString());
    d.fisierDimensiune = json::size(j, QStringLiteral("fisier_dimensiune"));
    d.observatii = text(j, QStringLiteral("observatii"));
    d.status = textOr(j, QStringLiteral("status"), QStringLiteral("draft"));
    return d;
}

QString TemplateGlobal::categorieLabel() const
{
    return tipDocumentLabel(categorie);
}

QString TemplateGlobal::extensie() const
{
    return fileExtension(fisierNume);
}

TemplateGlobal TemplateGlobal::fromJson(const QJsonObject &j)
{
    TemplateGlobal t;
    t.id = json::strictInt(j, QStringLiteral("id"));
    t.categorie = textOr(j, QStringLiteral("categorie"), QStringLiteral("alt_document"));
    t.denumire = textOr(j, QStringLiteral("denumire"), QString());
    t.descriere = text(j, QStringLiteral("descriere"));
    t.sursaOficiala = text(j, QStringLiteral("sursa_oficiala"));
    t.fisierNume = textOr(j, QStringLiteral("fisier_nume"), QString());
    t.fisierDimensiune = json::size(j, QStringLiteral("fisier_dimensiune"));
    t.tags = text(j, QStringLiteral("tags"));
    t.downloads = json::size(j, QStringLiteral("downloads"));
    t.dejaClonat = zentrix::json::isTrue(j.value(QStringLiteral("deja_clonat")));
    return t;
}

QString TemplatePersonal::extensie() const
{
    return fisierNume ? fileExtension(*fisierNume) : QString();
}

TemplatePersonal TemplatePersonal::fromJson(const QJsonObject &j)
{
    TemplatePersonal t;
    t.id = json::strictInt(j, QStringLiteral("id"));
    json::strictInt(j, QStringLiteral("abonat_id"));
    t.templateGlobalDenumire = text(j, QStringLiteral("template_global_denumire"));
    t.tip = textOr(j, QStringLiteral("tip"), QStringLiteral("alt_document"));
    t.denumire = textOr(j, QStringLiteral("denumire"), QString());
    t.descriere = text(j, QStringLiteral("descriere"));
    t.fisierNume = text(j, QStringLiteral("fisier_nume"));
    t.fisierDimensiune = json::size(j, QStringLiteral("fisier_dimensiune"));
    const QJsonValue sursa = j.value(QStringLiteral("sursa"));
    t.sursa = (sursa.isUndefined() || sursa.isNull()) ? QStringLiteral("propriu") : zentrix::json::textOf(sursa);
    t.sursaDenumire = text(j, QStringLiteral("sursa_denumire"));
    t.partajatUnitatiScolare = flag(j, QStringLiteral("partajat_unitati_scolare"));
    return t;
}

} // namespace zentrix::contracte
