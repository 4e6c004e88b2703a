#include "models/teste/teste_models.h"

#include "core/envelope.h"
#include "core/json.h"

#include <QJsonArray>

namespace zentrix::teste {

namespace {

QJsonValue at(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key));
}

bool absent(const QJsonValue &v)
{
    return v.isUndefined() || v.isNull();
}

// A whole number: a JSON number without fraction, or a decimal integer text;
// anything else 0 ("12.5" and true give 0).
int toInt(const QJsonValue &v)
{
    return json::toInt(v, 0);
}

// A decimal: a JSON number, or a text with a decimal point; anything else,
// and a missing value, gives 1.0 ("2,5" included).
double toDouble(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (absent(v) || !v.isString())
        return 1.0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 1.0;
}

QString textAt(const QJsonObject &o, const char *key, const QString &fallback = {})
{
    const QJsonValue v = at(o, key);
    return absent(v) ? fallback : json::textOf(v);
}

std::optional<QString> optionalText(const QJsonObject &o, const char *key)
{
    return json::optionalText(at(o, key));
}

// The boolean true or the number 1.
bool trueOrOne(const QJsonObject &o, const char *key)
{
    const QJsonValue v = at(o, key);
    return json::isTrue(v) || json::isNumberOne(v);
}

bool trueOnly(const QJsonObject &o, const char *key)
{
    return json::isTrue(at(o, key));
}

// The objects of the list under key; missing or null is empty. A value that
// is not a list, or an element that is not an object, fails.
template <typename T>
QList<T> strictList(const QJsonObject &o, const char *key)
{
    const QJsonValue v = at(o, key);
    QList<T> out;
    if (absent(v))
        return out;
    if (!v.isArray())
        envelope::badShape(QStringLiteral("%1 is not a list").arg(QLatin1String(key)));
    const QJsonArray list = v.toArray();
    out.reserve(list.size());
    for (const QJsonValue &e : list) {
        if (!e.isObject())
            envelope::badShape(QStringLiteral("an element of %1 is not an object").arg(QLatin1String(key)));
        out.append(T::fromJson(e.toObject()));
    }
    return out;
}

} // namespace

Chestionar Chestionar::fromJson(const QJsonObject &json)
{
    Chestionar c;
    c.id = toInt(at(json, "id"));
    c.disciplina = textAt(json, "disciplina");
    c.capitol = textAt(json, "capitol");
    c.titlu = textAt(json, "titlu");
    c.descriere = optionalText(json, "descriere");
    c.tipChestionar = textAt(json, "tip_chestionar", kTestCunostinte);
    c.creatLa = textAt(json, "creat_la");
    const QJsonValue first = at(json, "nr_intrebari");
    c.nrIntrebari = toInt(absent(first) ? at(json, "numar_intrebari") : first);
    return c;
}

OptiuneDB OptiuneDB::fromJson(const QJsonObject &json)
{
    OptiuneDB o;
    o.id = toInt(at(json, "id"));
    o.eticheta = textAt(json, "eticheta");
    o.esteCorecta = trueOrOne(json, "este_corecta");
    o.areImagine = trueOrOne(json, "are_imagine");
    o.optiuneImagineMime = optionalText(json, "optiune_imagine_mime");
    o.necesitaText = trueOrOne(json, "necesita_text");
    const QJsonValue scor = at(json, "punctaj_satisfactie");
    if (!absent(scor))
        o.punctajSatisfactie = toDouble(scor);
    o.valoare = optionalText(json, "valoare");
    return o;
}

IntrebareDB IntrebareDB::fromJson(const QJsonObject &json)
{
    IntrebareDB q;
    q.id = toInt(at(json, "id"));
    q.enunt = textAt(json, "enunt");
    q.tipIntrebare = textAt(json, "tip_intrebare", tip::kRadio);
    q.ordinea = toInt(at(json, "ordinea"));
    q.punctaj = toDouble(at(json, "punctaj_intrebare"));
    q.areImagine = trueOrOne(json, "are_imagine");
    q.enuntImagineMime = optionalText(json, "enunt_imagine_mime");
    q.optiuni = strictList<OptiuneDB>(json, "optiuni");
    return q;
}

Trimitere Trimitere::fromJson(const QJsonObject &json)
{
    Trimitere t;
    t.id = toInt(at(json, "id"));
    t.chestionarId = toInt(at(json, "chestionar_id"));
    t.titluAfisat = textAt(json, "titlu_afisat");
    t.notaProfesor = optionalText(json, "nota_profesor");
    t.incepeLa = textAt(json, "incepe_la");
    t.expiraLa = textAt(json, "expira_la");
    t.parola = optionalText(json, "parola");
    t.chestionarTitlu = textAt(json, "chestionar_titlu");
    t.tipChestionar = textAt(json, "tip_chestionar", kTestCunostinte);
    t.nrDestinatari = toInt(at(json, "nr_destinatari"));
    t.nrLucrariTrimise = toInt(at(json, "nr_lucrari_trimise"));
    t.esteActiva = trueOrOne(json, "este_activa");
    t.pdfMartor = optionalText(json, "pdf_martor");
    return t;
}

ClasaLansare ClasaLansare::fromJson(const QJsonObject &json)
{
    ClasaLansare c;
    c.idClase = toInt(at(json, "id_clase"));
    c.anull = toInt(at(json, "anull"));
    c.idUnitSc = toInt(at(json, "id_unit_sc"));
    c.idJudet = toInt(at(json, "id_judet"));
    c.idClasa = toInt(at(json, "id_clasa"));
    c.nrElevi = toInt(at(json, "nr_elevi"));
    c.numeClasa = textAt(json, "nume_clasa");
    return c;
}

QJsonObject ClasaLansare::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id_clase"), idClase);
    o.insert(QStringLiteral("id_clasa"), idClasa);
    o.insert(QStringLiteral("anull"), anull);
    o.insert(QStringLiteral("id_unit_sc"), idUnitSc);
    o.insert(QStringLiteral("id_judet"), idJudet);
    return o;
}

VariantaAI VariantaAI::fromJson(const QJsonObject &json)
{
    VariantaAI v;
    v.text = textAt(json, "text");
    v.areFormula = trueOnly(json, "are_formula");
    v.formulaLatex = textAt(json, "formula_latex");
    v.esteCorecta = trueOnly(json, "este_corecta");
    const QJsonValue scor = at(json, "punctaj_satisfactie");
    if (scor.isDouble()) {
        v.punctajSatisfactie = scor.toDouble();
    } else if (!absent(scor)) {
        bool ok = false;
        const double d = json::textOf(scor).trimmed().toDouble(&ok);
        if (ok)
            v.punctajSatisfactie = d;
    }
    return v;
}

QJsonObject VariantaAI::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("are_formula"), areFormula);
    o.insert(QStringLiteral("formula_latex"), formulaLatex);
    o.insert(QStringLiteral("este_corecta"), esteCorecta);
    if (punctajSatisfactie)
        o.insert(QStringLiteral("punctaj_satisfactie"), *punctajSatisfactie);
    return o;
}

IntrebareAI IntrebareAI::fromJson(const QJsonObject &json)
{
    IntrebareAI q;
    q.enunt = textAt(json, "enunt");
    q.areFormula = trueOnly(json, "are_formula");
    q.formulaLatex = textAt(json, "formula_latex");
    q.necesitaDiagrama = trueOnly(json, "necesita_diagrama");
    q.descriereDiagrama = textAt(json, "descriere_diagrama");
    q.svgDiagrama = textAt(json, "svg_diagrama");
    q.tipIntrebare = textAt(json, "tip_intrebare", tip::kRadio);
    const QJsonValue punctaj = at(json, "punctaj");
    q.punctaj = punctaj.isDouble() ? punctaj.toDouble() : 1.0;
    q.variante = strictList<VariantaAI>(json, "variante");
    return q;
}

QJsonObject IntrebareAI::toJson() const
{
    QJsonArray list;
    for (const VariantaAI &v : variante)
        list.append(v.toJson());
    QJsonObject o;
    o.insert(QStringLiteral("enunt"), enunt);
    o.insert(QStringLiteral("are_formula"), areFormula);
    o.insert(QStringLiteral("formula_latex"), formulaLatex);
    o.insert(QStringLiteral("necesita_diagrama"), necesitaDiagrama);
    o.insert(QStringLiteral("descriere_diagrama"), descriereDiagrama);
    o.insert(QStringLiteral("svg_diagrama"), svgDiagrama);
    o.insert(QStringLiteral("tip_intrebare"), tipIntrebare);
    o.insert(QStringLiteral("punctaj"), punctaj);
    o.insert(QStringLiteral("variante"), list);
    return o;
}

QList<IntrebareDB> intrebariDin(const QJsonObject &detaliu)
{
    return strictList<IntrebareDB>(detaliu, "intrebari");
}

int elementId(const QJsonObject &element)
{
    const QJsonValue id = element.value(QStringLiteral("id"));
    const std::optional<int> parsed = json::toOptionalInt(id);
    if (!parsed || !(id.isDouble() || id.isString()))
        envelope::badShape(QStringLiteral("id is not a whole number"));
    return *parsed;
}

QString elementDenumire(const QJsonObject &element)
{
    return textAt(element, "denumire");
}

} // namespace zentrix::teste
