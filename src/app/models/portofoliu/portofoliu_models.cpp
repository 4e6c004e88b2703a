#include "models/portofoliu/portofoliu_models.h"

#include "core/json.h"
#include "models/model_reading.h"


namespace zentrix::portofoliu {

namespace {

using namespace cadre::reading;

// A key that holds a value other than the empty text.
std::optional<QString> nonEmptyText(const QJsonObject &o, const char *key)
{
    if (!present(o, key))
        return std::nullopt;
    const QString value = text(o, key);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

PortofoliuTemplate PortofoliuTemplate::fromJson(const QJsonObject &json)
{
    PortofoliuTemplate t;
    t.tipDocument = text(json, "tip_document");
    t.denumireOficiala = text(json, "denumire_oficiala");
    t.folosesteAi = json::isTrue(json.value(QLatin1String("foloseste_ai")));
    if (present(json, "clase_aplicabile"))
        t.claseAplicabile = text(json, "clase_aplicabile");
    return t;
}

PortofoliuDocument PortofoliuDocument::fromJson(const QJsonObject &json)
{
    PortofoliuDocument d;
    d.idDoc = whole(json, "id_doc");
    d.tip = text(json, "tip");
    d.titlu = text(json, "titlu");
    d.numeElev = text(json, "nume_elev");
    d.cnpElev = text(json, "cnp_elev");
    if (present(json, "clasa"))
        d.clasa = text(json, "clasa");
    if (present(json, "anul_scolar"))
        d.anulScolar = text(json, "anul_scolar");
    d.generatLa = text(json, "generat_la");
    d.marimeBytes = json::toOptionalInt64(json.value(QLatin1String("marime_bytes")));
    const QJsonValue ai = json.value(QLatin1String("generat_de_ai"));
    d.generatDeAi = json::isNumberOne(ai) || (ai.isString() && ai.toString() == QLatin1String("1"));
    d.calePdf = text(json, "cale_pdf");
    return d;
}

QString PortofoliuDocument::generatLaScurt() const
{
    const qsizetype dot = generatLa.indexOf(QLatin1Char('.'));
    return dot < 0 ? generatLa : generatLa.left(dot);
}

QString PortofoliuDocument::marimeText() const
{
    if (!marimeBytes)
        return QString();
    return QString::number(double(*marimeBytes) / 1024.0, 'f', 0) + QStringLiteral(" KB");
}

DocumentGenerat DocumentGenerat::fromJson(const QJsonObject &json)
{
    DocumentGenerat g;
    g.titlu = text(json, "titlu");
    g.durataMs = json::toOptionalInt64(json.value(QLatin1String("durata_ms")));
    if (!g.durataMs) {
        // A duration sent with a fraction still counts in whole milliseconds.
        if (const std::optional<double> ms = json::toOptionalDouble(json.value(QLatin1String("durata_ms")));
            ms && *ms >= 0 && *ms < 1e15)
            g.durataMs = qint64(*ms);
    }
    g.url = nonEmptyText(json, "url");
    g.idDoc = nonEmptyText(json, "id_doc");
    g.numeFisier = nonEmptyText(json, "nume_fisier");
    return g;
}

QJsonObject CerereGenerare::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("tip_document"), tipDocument);
    if (cnpElev)
        o.insert(QStringLiteral("cnp_elev"), *cnpElev);
    if (idEleviSiiir)
        o.insert(QStringLiteral("id_elevi_siiir"), *idEleviSiiir);
    o.insert(QStringLiteral("nume_elev"), numeElev);
    o.insert(QStringLiteral("clasa"), clasa);
    if (numarClasa)
        o.insert(QStringLiteral("numar_clasa"), *numarClasa);
    o.insert(QStringLiteral("anul_scolar"), anulScolar);
    o.insert(QStringLiteral("judet_cod_elev"), judetCodElev);
    o.insert(QStringLiteral("id_unit_sc_elev"), idUnitScElev);
    if (idDisciplina)
        o.insert(QStringLiteral("id_disciplina"), *idDisciplina);
    if (disciplina)
        o.insert(QStringLiteral("disciplina"), *disciplina);
    o.insert(QStringLiteral("perioada"), perioada);
    o.insert(QStringLiteral("campuri_specifice"), campuriSpecifice.toJson());
    if (!contextExtra.isEmpty())
        o.insert(QStringLiteral("context_extra"), contextExtra);
    return o;
}

void CampuriSpecifice::pune(const QString &key, const QString &text)
{
    m_campuri.insert(key, text);
}

void CampuriSpecifice::pune(const QString &key, int value)
{
    m_campuri.insert(key, value);
}

void CampuriSpecifice::pune(const QString &key, const CampuriSpecifice &campuri)
{
    m_campuri.insert(key, campuri.m_campuri);
}

void CampuriSpecifice::puneText(const QString &key, const QString &typed)
{
    if (!typed.isEmpty())
        m_campuri.insert(key, typed.trimmed());
}

std::optional<QJsonObject> intakeSchemaOf(const QJsonObject &templateData)
{
    if (!json::isTrue(templateData.value(QLatin1String("are_intake_schema"))))
        return std::nullopt;
    const QJsonValue schema = templateData.value(QLatin1String("intake_schema_json"));
    if (!schema.isObject())
        return std::nullopt;
    return schema.toObject();
}

} // namespace zentrix::portofoliu
