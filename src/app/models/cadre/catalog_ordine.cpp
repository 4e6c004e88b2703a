#include "models/cadre/catalog_ordine.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

namespace {

std::optional<int> intOrNone(const QJsonObject &json, const char *key)
{
    return json::toOptionalInt(json.value(QLatin1String(key)));
}

QList<CatalogOptiune> optiuni(const QJsonObject &json, const char *list, const char *idKey, const char *nameKey)
{
    QList<CatalogOptiune> out;
    for (const QJsonObject &o : objectsOf(listAt(json, list)))
        out.append(CatalogOptiune{whole(o, idKey), text(o, nameKey)});
    return out;
}

} // namespace

CatalogHeader CatalogHeader::fromJson(const QJsonObject &json)
{
    CatalogHeader h;
    h.denumireMinister = text(json, "denumire_minister");
    h.unitateaDeInvatamant = text(json, "unitatea_de_invatamant");
    h.localitatea = text(json, "localitatea");
    h.judet = text(json, "judet");
    h.denumireClasa = text(json, "denumire_clasa");
    h.nivelInv = text(json, "nivel_inv");
    h.anulScolar = text(json, "anul_scolar");
    h.director = text(json, "director");
    h.diriginte = text(json, "diriginte");
    h.secretar = text(json, "secretar");
    h.idFiliera = intOrNone(json, "id_filiera");
    h.idProfil = intOrNone(json, "id_profil");
    h.idSpecializareCalificare = intOrNone(json, "id_specializare_calificare");
    h.idDomeniu = intOrNone(json, "id_domeniu");
    h.idCatalogOrdineDisciplinePredate = whole(json, "id_catalog_ordine_discipline_predate");
    return h;
}

DiriginteInfo DiriginteInfo::fromJson(const QJsonObject &json)
{
    DiriginteInfo d;
    d.unitate = text(json, "unitate");
    d.denumireClasa = text(json, "denumire_clasa");
    d.anScolar = text(json, "an_scolar");
    d.nume = text(json, "nume");
    d.siiirUnitate = json.value(QStringLiteral("siiir_unitate"));
    return d;
}

ProfesorColoana ProfesorColoana::fromJson(const QJsonObject &json)
{
    ProfesorColoana p;
    p.idCatalogOrdineProfesoriLaCatedra = whole(json, "id_catalog_ordine_profesori_la_catedra");
    p.ordine = whole(json, "ordine");
    p.ordineNumar = json.value(QStringLiteral("ordine")).isDouble();
    p.numelePrenumele = text(json, "numele_prenumele");
    p.disciplina = text(json, "disciplina");
    p.disciStandard = text(json, "disci_standard");
    p.cdsOptional = text(json, "cds_optional");
    p.cadruDisciplina = text(json, "cadru_disciplina");
    return p;
}

CatalogOrdine CatalogOrdine::fromJson(const QJsonObject &data)
{
    CatalogOrdine c;
    const QJsonValue header = data.value(QStringLiteral("header"));
    if (header.isObject())
        c.header = CatalogHeader::fromJson(header.toObject());
    c.diriginteInfo = DiriginteInfo::fromJson(json::objectOf(data.value(QStringLiteral("diriginte_info"))));
    c.profesori = listOf<ProfesorColoana>(data, "profesori");
    return c;
}

CadruDisciplina CadruDisciplina::fromJson(const QJsonObject &json)
{
    CadruDisciplina c;
    c.idDisciplineNotare = whole(json, "id_discipline_notare");
    c.numelePrenumeleDisciplina = text(json, "numele_prenumele_disciplina");
    return c;
}

CatalogLookups CatalogLookups::fromJson(const QJsonObject &json)
{
    CatalogLookups l;
    l.filiere = optiuni(json, "filiere", "id_catalog_filiera", "catalog_filiera");
    l.profiluri = optiuni(json, "profiluri", "id_catalog_profil", "catalog_profil");
    l.specializari = optiuni(json, "specializari", "id_catalog_spec_calif", "catalog_spec_calif");
    // The server spells these keys so.
    l.domenii = optiuni(json, "domenii", "id_catalod_domeniu", "catalod_domeniu");
    l.disciplineFm = textsOf(json, "discipline_fm");
    return l;
}

namespace {

void insertTrimmed(QJsonObject &body, const char *key, const QString &text)
{
    body.insert(QLatin1String(key), text.trimmed());
}

void insertChosen(QJsonObject &body, const char *key, const std::optional<int> &id)
{
    if (id)
        body.insert(QLatin1String(key), *id);
}

} // namespace

QJsonObject headerBody(const CatalogHeader &texts, const DiriginteInfo &info)
{
    QJsonObject body;
    insertTrimmed(body, "denumire_minister", texts.denumireMinister);
    insertTrimmed(body, "unitatea_de_invatamant", texts.unitateaDeInvatamant);
    insertTrimmed(body, "localitatea", texts.localitatea);
    insertTrimmed(body, "judet", texts.judet);
    insertTrimmed(body, "denumire_clasa", texts.denumireClasa);
    insertTrimmed(body, "nivel_inv", texts.nivelInv);
    insertTrimmed(body, "anul_scolar", texts.anulScolar);
    insertTrimmed(body, "director", texts.director);
    insertTrimmed(body, "diriginte", texts.diriginte);
    insertTrimmed(body, "secretar", texts.secretar);
    insertChosen(body, "id_filiera", texts.idFiliera);
    insertChosen(body, "id_profil", texts.idProfil);
    insertChosen(body, "id_specializare_calificare", texts.idSpecializareCalificare);
    insertChosen(body, "id_domeniu", texts.idDomeniu);
    if (texts.idCatalogOrdineDisciplinePredate != 0)
        body.insert(QStringLiteral("id_catalog_ordine_discipline_predate"), texts.idCatalogOrdineDisciplinePredate);
    if (!info.siiirUnitate.isNull() && !info.siiirUnitate.isUndefined()
        && !info.siiirUnitate.toVariant().toString().isEmpty())
        body.insert(QStringLiteral("siiir_unitate"), info.siiirUnitate);
    return body;
}

QJsonObject coloanaBody(const ColoanaTexts &texts, const std::optional<ProfesorColoana> &row,
                        const std::optional<CatalogHeader> &header)
{
    QJsonObject body;
    body.insert(QStringLiteral("id_catalog_ordine_discipline_predate"),
                header ? QJsonValue(header->idCatalogOrdineDisciplinePredate) : QJsonValue(QJsonValue::Null));
    bool ok = false;
    const int ordine = texts.ordine.trimmed().toInt(&ok);
    body.insert(QStringLiteral("ordine"), ok ? ordine : 0);
    QString cadru;
    QString teacher;
    if (texts.teacher) {
        cadru = QString::number(texts.teacher->idDisciplineNotare);
        teacher = texts.teacher->numelePrenumeleDisciplina;
    } else if (row) {
        cadru = row->cadruDisciplina;
        teacher = row->numelePrenumele;
    }
    body.insert(QStringLiteral("cadru_disciplina"), cadru.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(cadru));
    body.insert(QStringLiteral("numele_prenumele"), teacher.trimmed());
    body.insert(QStringLiteral("disci_standard"), texts.disciStandard.trimmed());
    if (!texts.cdsOptional.trimmed().isEmpty())
        body.insert(QStringLiteral("cds_optional"), texts.cdsOptional.trimmed());
    if (row)
        body.insert(QStringLiteral("id"), row->idCatalogOrdineProfesoriLaCatedra);
    return body;
}

} // namespace zentrix::cadre
