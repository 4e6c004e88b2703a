#include "models/fm/fm_elev.h"

#include "core/json.h"
#include "models/fm/fm_reading.h"

#include <QJsonArray>
#include <QStringList>

namespace zentrix::fm {

using namespace reading;

namespace {

QString joinNonEmpty(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(separator).trimmed();
}

} // namespace

ElevSearchResult ElevSearchResult::fromJson(const QJsonObject &json)
{
    ElevSearchResult e;
    e.cnp = whole(json, QStringLiteral("cnp"));
    e.nume = text(json, QStringLiteral("nume"));
    e.prenume1 = text(json, QStringLiteral("prenume1"));
    e.prenume2 = text(json, QStringLiteral("prenume2"));
    e.prenume3 = text(json, QStringLiteral("prenume3"));
    e.initialaTatalui = text(json, QStringLiteral("initiala_tatalui"));
    e.numeClasa = text(json, QStringLiteral("nume_clasa"));
    e.anScolar = text(json, QStringLiteral("an_scolar"));
    e.nivel = nivelFromClassNumber(optionalInt(json, QStringLiteral("clasa_fm")));
    const QJsonObject perNivel = json.value(QStringLiteral("clase_per_nivel")).toObject();
    for (auto it = perNivel.begin(); it != perNivel.end(); ++it) {
        if (!it.value().isArray())
            continue;
        QList<int> clase;
        for (const QJsonValue &v : it.value().toArray()) {
            const std::optional<int> c = zentrix::json::toOptionalInt(v);
            if (c && *c >= 0)
                clase << *c;
        }
        e.clasePerNivel.insert(nivelFromText(it.key()), clase);
    }
    return e;
}

QString ElevSearchResult::numeComplet() const
{
    const QString initiala =
        initialaTatalui.trimmed().isEmpty() ? QString() : initialaTatalui.trimmed() + QLatin1Char('.');
    return joinNonEmpty({nume, initiala, prenume1, prenume2, prenume3}, QStringLiteral(" "));
}

QString ElevSearchResult::cnpText() const
{
    return reading::cnpText(cnp);
}

bool ElevSearchResult::estePartialPentru(NivelFM n) const
{
    const QList<int> clase = clasePerNivel.value(n);
    return !clase.isEmpty() && clase.size() < claseIstoricComplet(n);
}

bool ElevSearchResult::nuAreLa(NivelFM n) const
{
    return clasePerNivel.value(n).isEmpty();
}

BazaProprieElev BazaProprieElev::fromJson(const QJsonObject &json)
{
    BazaProprieElev e;
    e.idBaza = whole(json, QStringLiteral("id_baza"));
    e.cnp = whole(json, QStringLiteral("cnp"));
    e.nume = text(json, QStringLiteral("nume"));
    e.initialaTatalui = trimmedOrNone(json, QStringLiteral("initiala_tatalui"));
    e.prenume1 = text(json, QStringLiteral("prenume1"));
    e.prenume2 = trimmedOrNone(json, QStringLiteral("prenume2"));
    e.prenume3 = trimmedOrNone(json, QStringLiteral("prenume3"));
    e.dataNasterii = trimmedOrNone(json, QStringLiteral("data_nasterii"));
    e.localitateNasterii = trimmedOrNone(json, QStringLiteral("localitate_nasterii"));
    e.nationalitate = trimmedOrNone(json, QStringLiteral("nationalitate"));
    e.volumul = trimmedOrNone(json, QStringLiteral("volumul"));
    e.numarul = trimmedOrNone(json, QStringLiteral("numarul"));
    e.pagina = trimmedOrNone(json, QStringLiteral("pagina"));
    return e;
}

QString BazaProprieElev::numeComplet() const
{
    QStringList parts{nume, prenume1};
    if (prenume2 && !prenume2->isEmpty())
        parts << *prenume2;
    if (prenume3 && !prenume3->isEmpty())
        parts << *prenume3;
    return parts.join(QLatin1Char(' '));
}

QString BazaProprieElev::cnpText() const
{
    return reading::cnpText(cnp);
}

QString BazaProprieElev::matricolFormatat() const
{
    QStringList parts;
    for (const std::optional<QString> &p : {volumul, numarul, pagina})
        if (p && !p->isEmpty())
            parts << *p;
    return parts.join(QLatin1Char('/'));
}

QString BazaProprieElev::dataSiLoculNasterii() const
{
    QStringList parts;
    if (dataNasterii && !dataNasterii->isEmpty())
        parts << dateDashed(*dataNasterii);
    if (localitateNasterii && !localitateNasterii->isEmpty())
        parts << *localitateNasterii;
    return parts.join(QStringLiteral(", "));
}

} // namespace zentrix::fm

namespace zentrix::fm {

BazaProprieListaPage BazaProprieListaPage::fromJson(const QJsonObject &data)
{
    BazaProprieListaPage page;
    for (const QJsonValue &v : zentrix::json::arrayOf(data.value(QStringLiteral("rows"))))
        if (v.isObject())
            page.rows.append(BazaProprieElev::fromJson(v.toObject()));
    page.total = zentrix::json::toInt(data.value(QStringLiteral("total")), 0);
    return page;
}

QJsonObject BazaProprieCampuri::toPayload() const
{
    QJsonObject payload{{QStringLiteral("nume"), nume},
                        {QStringLiteral("initiala_tatalui"), initialaTatalui},
                        {QStringLiteral("prenume1"), prenume1},
                        {QStringLiteral("prenume2"), prenume2},
                        {QStringLiteral("prenume3"), prenume3},
                        {QStringLiteral("data_nasterii"), dataNasterii},
                        {QStringLiteral("localitate_nasterii"), localitateNasterii},
                        {QStringLiteral("nationalitate"), nationalitate},
                        {QStringLiteral("volumul"), volumul},
                        {QStringLiteral("numarul"), numarul},
                        {QStringLiteral("pagina"), pagina}};
    if (idBaza)
        payload.insert(QStringLiteral("id_baza"), *idBaza);
    else
        payload.insert(QStringLiteral("cnp"), cnp);
    return payload;
}

} // namespace zentrix::fm
