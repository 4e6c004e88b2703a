#include "models/scim/scim_models.h"

#include "core/json.h"

#include <QJsonArray>

namespace zentrix::scim {

namespace {

QString scimText(const QJsonObject &json, const char *key)
{
    return json::textOf(json.value(QLatin1String(key)));
}

std::optional<QString> scimOptional(const QJsonObject &json, const char *key)
{
    return json::optionalText(json.value(QLatin1String(key)));
}

bool scimFlag(const QJsonObject &json, const char *key)
{
    return json::toInt(json.value(QLatin1String(key))) == 1;
}

QString scimStatus(const QJsonObject &json)
{
    return scimOptional(json, "status_implementare").value_or(QStringLiteral("neimplementat"));
}

QString scimCounts(int nrTemplate, int nrAuto, const QString &autoSeparator)
{
    QString text = QString::number(nrTemplate);
    if (nrAuto > 0)
        text += autoSeparator + QString::number(nrAuto);
    return text;
}

// The counts in words: "12 template-uri, 3 cu auto-completare".
QString scimCountWords(int nrTemplate, int nrAuto)
{
    if (nrTemplate <= 0)
        return QStringLiteral("fără template-uri");
    QString text = nrTemplate == 1 ? QStringLiteral("1 template") : QString::number(nrTemplate) + QStringLiteral(" template-uri");
    if (nrAuto > 0)
        text += QStringLiteral(", ") + QString::number(nrAuto) + QStringLiteral(" cu auto-completare");
    return text;
}

// "/2024" when the year exists.
QString scimYear(const QJsonObject &json, const char *key)
{
    const std::optional<QString> an = scimOptional(json, key);
    return an ? QStringLiteral("/") + *an : QString();
}

QStringList scimLines(const QJsonValue &list, QString (*line)(const QJsonObject &))
{
    QStringList lines;
    for (const QJsonValue &value : json::arrayOf(list))
        lines << line(json::objectOf(value));
    return lines;
}

QString referintaLine(const QJsonObject &r)
{
    QString text = QStringLiteral("• ") + scimText(r, "tip") + QLatin1Char(' ') + scimText(r, "numar")
        + scimYear(r, "an") + QStringLiteral(" — ") + scimText(r, "titlu");
    if (const std::optional<QString> articol = scimOptional(r, "articol"))
        text += QStringLiteral("  (") + *articol + QLatin1Char(')');
    return text;
}

QString versiuneLine(const QJsonObject &v)
{
    QString text = QStringLiteral("• ") + scimText(v, "versiune") + QStringLiteral(" — ") + scimText(v, "data_creare")
        + QLatin1Char(' ');
    if (const std::optional<QString> motiv = scimOptional(v, "motiv_upgrade"))
        text += QLatin1Char('(') + *motiv + QLatin1Char(')');
    return text;
}

QString impactLine(const QJsonObject &i)
{
    return QStringLiteral("• [") + scimText(i, "severitate") + QStringLiteral("] ") + scimText(i, "legislatie_tip")
        + QLatin1Char(' ') + scimText(i, "legislatie_numar") + scimYear(i, "legislatie_an") + QStringLiteral(" — ")
        + scimText(i, "descriere");
}

} // namespace

ScimCompartiment ScimCompartiment::fromJson(const QJsonObject &json)
{
    ScimCompartiment c;
    c.id = json::toInt(json.value(QStringLiteral("id")));
    c.nume = scimText(json, "nume");
    c.icon = scimText(json, "icon");
    c.nrTemplate = json::toInt(json.value(QStringLiteral("nr_template")));
    c.nrAuto = json::toInt(json.value(QStringLiteral("nr_auto")));
    return c;
}

QString ScimCompartiment::chipLabel() const
{
    return nume + QStringLiteral("  (") + scimCounts(nrTemplate, nrAuto, QStringLiteral(" ·⚡")) + QLatin1Char(')');
}

QString ScimCompartiment::spokenLabel() const
{
    return nume + QStringLiteral(", ") + scimCountWords(nrTemplate, nrAuto);
}

ScimCategorie ScimCategorie::fromJson(const QJsonObject &json)
{
    ScimCategorie c;
    c.id = json::toInt(json.value(QStringLiteral("id")));
    const QJsonValue parent = json.value(QStringLiteral("parinte_id"));
    c.subcategorie = !parent.isNull() && !parent.isUndefined();
    c.nume = scimText(json, "nume");
    c.nrTemplate = json::toInt(json.value(QStringLiteral("nr_template")));
    c.nrAuto = json::toInt(json.value(QStringLiteral("nr_auto")));
    return c;
}

QString ScimCategorie::countLabel() const
{
    return nrTemplate > 0 ? scimCounts(nrTemplate, nrAuto, QStringLiteral("·⚡")) : QString();
}

QString ScimCategorie::countWords() const
{
    return scimCountWords(nrTemplate, nrAuto);
}

ScimTemplate ScimTemplate::fromJson(const QJsonObject &json)
{
    ScimTemplate t;
    t.id = json::toInt(json.value(QStringLiteral("id")));
    t.cod = scimText(json, "cod");
    t.denumire = scimText(json, "denumire");
    t.tip = scimText(json, "tip");
    t.status = scimStatus(json);
    t.autoPopulare = scimFlag(json, "auto_populare");
    t.necesitaRevizuire = scimFlag(json, "necesita_revizuire");
    t.areDocx = scimFlag(json, "are_docx");
    t.dataActualizare = scimOptional(json, "data_ultima_actualizare_legislativa");
    if (!t.dataActualizare)
        t.dataActualizare = scimOptional(json, "data_actualizare");
    t.compartimentNume = scimText(json, "compartiment_nume");
    t.categorieNume = scimText(json, "categorie_nume");
    return t;
}

QString ScimTemplate::dataScurta() const
{
    return dataActualizare ? scim::dataScurta(*dataActualizare) : QString();
}

QString ScimTemplate::locatie() const
{
    return compartimentNume + QStringLiteral(" › ") + categorieNume;
}

QString dataScurta(const QString &value)
{
    if (value.size() < 10)
        return {};
    const QString an = value.mid(0, 4);
    const QString luna = value.mid(5, 2);
    const QString zi = value.mid(8, 2);
    for (const QString &part : {an, luna, zi}) {
        bool ok = false;
        part.toInt(&ok);
        if (!ok)
            return {};
    }
    return zi + QLatin1Char('.') + luna + QLatin1Char('.') + an;
}

QString tipLabel(const QString &tip)
{
    QString label = tip;
    return label.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString statusLabel(const QString &status)
{
    if (status == QLatin1String("gata_utilizare"))
        return QStringLiteral("gata de utilizare");
    if (status == QLatin1String("in_lucru"))
        return QStringLiteral("în lucru");
    if (status == QLatin1String("model_identificat"))
        return QStringLiteral("model identificat");
    if (status == QLatin1String("arhivat"))
        return QStringLiteral("arhivat");
    return QStringLiteral("neimplementat");
}

ScimTemplateDetaliu ScimTemplateDetaliu::fromJson(const QJsonObject &json)
{
    ScimTemplateDetaliu d;
    d.cod = scimText(json, "cod");
    d.denumire = scimText(json, "denumire");
    d.tip = scimText(json, "tip");
    d.status = scimStatus(json);
    d.autoPopulare = scimFlag(json, "auto_populare");
    d.necesitaRevizuire = scimFlag(json, "necesita_revizuire");
    d.areDocx = scimFlag(json, "are_docx");
    d.compartimentNume = scimText(json, "compartiment_nume");
    d.parinteNume = scimOptional(json, "parinte_nume");
    d.categorieNume = scimText(json, "categorie_nume");
    d.versiuneCurenta = scimOptional(json, "versiune_curenta");
    d.docxSize = json::toOptionalInt64(json.value(QStringLiteral("docx_size")));
    d.sursaModel = scimOptional(json, "sursa_model");
    d.dataForma = scimOptional(json, "data_ultima_actualizare_forma");
    d.dataLegislativa = scimOptional(json, "data_ultima_actualizare_legislativa");
    d.observatii = scimText(json, "observatii_implementare");
    d.referinteLegale = scimLines(json.value(QStringLiteral("referinte_legale")), referintaLine);
    d.versiuni = scimLines(json.value(QStringLiteral("versiuni")), versiuneLine);
    d.impacturi = scimLines(json.value(QStringLiteral("impacturi_active")), impactLine);
    return d;
}

QString ScimTemplateDetaliu::categorieText() const
{
    return parinteNume ? *parinteNume + QStringLiteral(" › ") + categorieNume : categorieNume;
}

QString ScimTemplateDetaliu::docxText() const
{
    if (!areDocx)
        return QStringLiteral("NU");
    return QStringLiteral("DA (") + (docxSize ? QString::number(*docxSize) : QStringLiteral("?"))
        + QStringLiteral(" bytes)");
}

} // namespace zentrix::scim
