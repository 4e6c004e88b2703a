#include "models/secretariat/portofoliu_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

#include <QJsonArray>

namespace zentrix::secretariat {

using namespace cadre::reading;

namespace {

QString textOr(const QJsonObject &o, const char *key, const QString &fallback)
{
    return present(o, key) ? text(o, key) : fallback;
}

} // namespace

ElevPortofoliuGasit ElevPortofoliuGasit::fromJson(const QJsonObject &json)
{
    ElevPortofoliuGasit e;
    e.cnp = text(json, "cnp");
    e.nume = present(json, "nume_complet")
        ? text(json, "nume_complet")
        : (text(json, "nume") + QLatin1Char(' ') + text(json, "prenume1")).trimmed();
    e.ultimaClasa = text(json, "ultima_clasa");
    e.ultimulAn = text(json, "ultimul_an");
    e.nrDocumente = whole(json, "nr_documente_portofoliu", 0);
    e.aniInscris = present(json, "ani_inscris") ? whole(json, "ani_inscris", 1) : 1;
    return e;
}

QList<ElevPortofoliuGasit> ElevPortofoliuGasit::listFromReply(const QJsonObject &data)
{
    return listOf<ElevPortofoliuGasit>(data, "elevi");
}

DocPortofoliu DocPortofoliu::fromJson(const QJsonObject &json)
{
    DocPortofoliu d;
    d.titlu = present(json, "titlu") ? text(json, "titlu") : textOr(json, "tip_eticheta", QStringLiteral("—"));
    d.url = text(json, "url_complet");
    d.cadru = textOr(json, "cadru_nume_complet", QStringLiteral("—"));
    d.generatLa = present(json, "generat_la") ? text(json, "generat_la") : text(json, "creat_la");
    d.marimeBytes = json::toInt64(json.value(QStringLiteral("marime_bytes")), 0);
    d.clasa = text(json, "clasa");
    const QJsonValue ai = json.value(QStringLiteral("generat_de_ai"));
    d.generatDeAi = json::isNumberOne(ai) || (ai.isString() && ai.toString() == QLatin1String("1"));
    return d;
}

QString DocPortofoliu::dateText() const
{
    return generatLa.section(QLatin1Char(' '), 0, 0);
}

QString DocPortofoliu::sizeText() const
{
    return QString::number(double(marimeBytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

PortofoliuElev PortofoliuElev::fromJson(const QJsonObject &data)
{
    PortofoliuElev p;
    const QJsonObject elev = json::objectOf(data.value(QStringLiteral("elev")));
    p.numeComplet = text(elev, "nume_complet");
    p.ultimaClasa = text(elev, "ultima_clasa");
    p.totalDocs = whole(data, "total_docs", 0);
    for (const QJsonValue &y : listAt(data, "ani_grupare")) {
        if (!y.isObject())
            continue;
        const QJsonObject yo = y.toObject();
        AnPortofoliu an;
        an.anScolar = textOr(yo, "an_scolar", QStringLiteral("fără an"));
        an.nrTotal = whole(yo, "nr_total", 0);
        for (const QJsonValue &c : listAt(yo, "categorii")) {
            if (!c.isObject())
                continue;
            CategoriePortofoliu categorie;
            categorie.eticheta = text(c.toObject(), "eticheta");
            categorie.docs = listOf<DocPortofoliu>(c.toObject(), "docs");
            an.categorii << categorie;
        }
        p.ani << an;
    }
    return p;
}

ZipPortofoliu ZipPortofoliu::fromJson(const QJsonObject &data)
{
    ZipPortofoliu z;
    z.numeFisier = textOr(data, "nume_fisier", QStringLiteral("portofoliu_elev.zip"));
    z.base64 = text(data, "base64");
    z.nrDocs = whole(data, "nr_docs", 0);
    return z;
}

QString docsLabel(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" doc") : QStringLiteral(" docs"));
}

} // namespace zentrix::secretariat
