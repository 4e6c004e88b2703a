#include "models/fm/fm_document.h"

#include "core/json.h"
#include "models/fm/fm_reading.h"

#include <QJsonValue>

#include <cmath>

namespace zentrix::fm {

using namespace reading;

namespace {

QJsonValue optionalValue(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonValue optionalValue(const std::optional<int> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString DocumentMaster::idKey(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return QStringLiteral("id_catalog_documente_elev_prim");
    case NivelFM::lic:
        return QStringLiteral("id_catalog_documente_elev_lic");
    case NivelFM::combinat:
        return QStringLiteral("id_gim");
    case NivelFM::gim:
        break;
    }
    return QStringLiteral("id_catalog_documente_elev");
}

DocumentMaster DocumentMaster::fromJson(const QJsonObject &json, NivelFM nivel)
{
    DocumentMaster m;
    QJsonValue idValue = json.value(idKey(nivel));
    if (idValue.isUndefined() || idValue.isNull())
        idValue = json.value(QStringLiteral("_id"));
    m.id = zentrix::json::toInt64(idValue, 0);
    m.idJudet = optionalInt(json, QStringLiteral("id_judet"));
    m.idUnitSc = optionalInt(json, QStringLiteral("id_unit_sc"));
    m.cnp = whole(json, QStringLiteral("cnp"));
    m.nrRegistru = optionalInt(json, QStringLiteral("nr_registru"));
    m.dataRegistru = strOrNull(json, QStringLiteral("data_registru"));
    m.director = strOrNull(json, QStringLiteral("director"));
    m.secretar = strOrNull(json, QStringLiteral("secretar"));
    m.antet = strOrNull(json, QStringLiteral("antet"));
    m.numelePrenumele = strOrNull(json, QStringLiteral("numele_prenumele"));
    m.unitate = strOrNull(json, QStringLiteral("unitate"));
    m.minister = strOrNull(json, QStringLiteral("minister"));
    m.nationalitatea = strOrNull(json, QStringLiteral("nationalitatea"));
    m.dataSiLoculNasterii = strOrNull(json, QStringLiteral("data_si_locul_nasterii"));
    m.tata = strOrNull(json, QStringLiteral("tata"));
    m.mama = strOrNull(json, QStringLiteral("mama"));
    m.adeveMatrico = strOrNull(json, QStringLiteral("adeve_matrico"));
    m.mentiuni = strOrNull(json, QStringLiteral("mentiuni"));
    m.cnpUnitate = strOrNull(json, QStringLiteral("cnp_unitate"));
    m.cif = strOrNull(json, QStringLiteral("cif"));
    m.statCp = strOrNull(json, QStringLiteral("stat_cp"));
    m.stat1 = strOrNull(json, QStringLiteral("stat_1"));
    m.stat2 = strOrNull(json, QStringLiteral("stat_2"));
    m.stat3 = strOrNull(json, QStringLiteral("stat_3"));
    m.stat4 = strOrNull(json, QStringLiteral("stat_4"));
    return m;
}

QString DocumentMaster::cnpText() const
{
    return reading::cnpText(cnp);
}

bool DocumentMaster::esteAdeverinta() const
{
    return adeveMatrico && adeveMatrico->toUpper().startsWith(QStringLiteral("ADEVERIN"));
}

QString RandPag1::idKey(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_prim");
    case NivelFM::lic:
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_lic");
    case NivelFM::gim:
    case NivelFM::combinat:
        break;
    }
    return QStringLiteral("id_catalog_documente_elev_fm_pag1");
}

RandPag1 RandPag1::fromJson(const QJsonObject &json, NivelFM nivel)
{
    RandPag1 r;
    r.id = whole(json, idKey(nivel));
    r.cnp = whole(json, QStringLiteral("cnp"));
    r.ordine = optionalInt(json, QStringLiteral("ordine"));
    r.unitatea = strOrNull(json, QStringLiteral("unitatea"));
    r.matricol = strOrNull(json, QStringLiteral("matricol"));
    r.anulForma = strOrNull(json, QStringLiteral("anul_forma"));
    r.anulScolar = strOrNull(json, QStringLiteral("anul_scolar"));
    r.observatii = strOrNull(json, QStringLiteral("observatii"));
    r.idUnitSc = optionalInt(json, QStringLiteral("id_unit_sc"));
    return r;
}

QJsonObject RandPag1::toUpdatePayload() const
{
    QJsonObject o;
    if (id > 0)
        o.insert(QStringLiteral("id"), QJsonValue(id));
    o.insert(QStringLiteral("ordine"), optionalValue(ordine));
    o.insert(QStringLiteral("unitatea"), optionalValue(unitatea));
    o.insert(QStringLiteral("matricol"), optionalValue(matricol));
    o.insert(QStringLiteral("anul_forma"), optionalValue(anulForma));
    o.insert(QStringLiteral("anul_scolar"), optionalValue(anulScolar));
    o.insert(QStringLiteral("observatii"), optionalValue(observatii));
    return o;
}

QString RandDisciplina::idKey(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return QStringLiteral("id_catalog_documente_elev_fm_prim");
    case NivelFM::lic:
        return QStringLiteral("id_catalog_documente_elev_fm_lic");
    case NivelFM::gim:
    case NivelFM::combinat:
        break;
    }
    return QStringLiteral("id_catalog_documente_elev_fm_gim");
}

QString RandDisciplina::diferenteKey(NivelFM nivel)
{
    return nivel == NivelFM::gim ? QStringLiteral("direfente") : QStringLiteral("diferente");
}

RandDisciplina RandDisciplina::fromJson(const QJsonObject &json, NivelFM nivel)
{
    RandDisciplina r;
    r.id = whole(json, idKey(nivel));
    r.cnp = whole(json, QStringLiteral("cnp"));
    r.ordine = optionalInt(json, QStringLiteral("ordine"));
    r.disciplina = strOrNull(json, QStringLiteral("disciplina"));
    for (const QString &key : coloaneMediiBD(nivel))
        r.medii.append({key, strOrNull(json, key)});
    r.diferente = strOrNull(json, diferenteKey(nivel));
    r.idUnitSc = optionalInt(json, QStringLiteral("id_unit_sc"));
    return r;
}

QJsonObject RandDisciplina::toUpdatePayload(NivelFM nivel) const
{
    QJsonObject o;
    if (id > 0)
        o.insert(QStringLiteral("id"), QJsonValue(id));
    o.insert(QStringLiteral("ordine"), optionalValue(ordine));
    o.insert(QStringLiteral("disciplina"), optionalValue(disciplina));
    for (const auto &[key, value] : medii)
        o.insert(key, optionalValue(value));
    o.insert(diferenteKey(nivel), optionalValue(diferente));
    return o;
}

std::optional<QString> RandDisciplina::media(const QString &columnKey) const
{
    for (const auto &[key, value] : medii)
        if (key == columnKey)
            return value;
    return std::nullopt;
}

void RandDisciplina::setMedia(const QString &columnKey, const std::optional<QString> &value)
{
    for (auto &entry : medii)
        if (entry.first == columnKey) {
            entry.second = value;
            return;
        }
    medii.append({columnKey, value});
}

MediaReferinta MediaReferinta::fromJson(const QJsonObject &json)
{
    MediaReferinta m;
    const QJsonValue v = json.value(QStringLiteral("media"));
    QString t = (v.isUndefined() || v.isNull()) ? QStringLiteral("0") : zentrix::json::textOf(v);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    m.media = ok && std::isfinite(d) ? d : 0.0;
    m.status = text(json, QStringLiteral("status"));
    return m;
}

DocumentComplet DocumentComplet::fromJson(const QJsonObject &json)
{
    DocumentComplet d;
    d.nivel = nivelFromText(zentrix::json::textOf(json.value(QStringLiteral("nivel"))));
    d.master = DocumentMaster::fromJson(requiredObject(json, QStringLiteral("master")), d.nivel);
    for (const QJsonObject &row : objectList(json, QStringLiteral("pag1")))
        d.pag1.append(RandPag1::fromJson(row, d.nivel));
    for (const QJsonObject &row : objectList(json, QStringLiteral("discipline")))
        d.discipline.append(RandDisciplina::fromJson(row, d.nivel));
    const QJsonObject ref = json.value(QStringLiteral("medii_ref")).toObject();
    for (auto it = ref.begin(); it != ref.end(); ++it) {
        bool ok = false;
        const int clasa = it.key().trimmed().toInt(&ok);
        if (ok && it.value().isObject())
            d.mediiRef.insert(clasa, MediaReferinta::fromJson(it.value().toObject()));
    }
    return d;
}

std::optional<double> mediaNumerica(const std::optional<QString> &cell)
{
    if (!cell)
        return std::nullopt;
    QString t = cell->trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d <= 0.0)
        return std::nullopt;
    return d;
}

std::optional<double> DocumentComplet::mediaGeneralaPeClasa(const QString &columnKey) const
{
    if (!eColoanaNumerica(nivel, columnKey))
        return std::nullopt;
    double sum = 0.0;
    int count = 0;
    for (const RandDisciplina &r : discipline) {
        if (const std::optional<double> m = mediaNumerica(r.media(columnKey))) {
            sum += *m;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

std::optional<double> DocumentComplet::mediaGeneralaAniStudii() const
{
    double sum = 0.0;
    int count = 0;
    for (const QString &key : coloaneMediiBD(nivel)) {
        if (const std::optional<double> m = mediaGeneralaPeClasa(key)) {
            sum += *m;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

QJsonObject MasterEditat::toJson() const
{
    QJsonObject fields{
        {QStringLiteral("nr_registru"), reading::valueOrNull(nrRegistru)},
        {QStringLiteral("data_registru"), reading::valueOrNull(dataRegistru)},
        {QStringLiteral("antet"), antet},
        {QStringLiteral("adeve_matrico"), adeveMatrico},
        {QStringLiteral("mentiuni"), mentiuni},
    };
    for (auto it = texte.constBegin(); it != texte.constEnd(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

} // namespace zentrix::fm
