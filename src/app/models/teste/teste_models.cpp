#include "models/teste/teste_models.h"

#include "core/envelope.h"
#include "core/errors.h"
#include "core/json.h"

#include <QJsonArray>
#include <QSet>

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

ElevLansare ElevLansare::fromJson(const QJsonObject &json)
{
    ElevLansare e;
    e.cnp = json::textOf(json.value(QStringLiteral("cnp")));
    e.numePrenumeTrimis = json.value(QStringLiteral("nume_prenume"));
    e.numePrenume = json::textOf(e.numePrenumeTrimis);
    e.clasa = json.value(QStringLiteral("clasa"));
    return e;
}

QJsonArray eleviSelectati(const QList<ClasaLansare> &clase, const QHash<int, QList<ElevLansare>> &elevi)
{
    QJsonArray out;
    QSet<QString> seen;
    for (const ClasaLansare &c : clase) {
        if (!c.selectata)
            continue;
        for (const ElevLansare &e : elevi.value(c.idClasa)) {
            if (!e.selectat || e.cnp.isEmpty() || seen.contains(e.cnp))
                continue;
            seen.insert(e.cnp);
            QJsonObject o;
            o.insert(QStringLiteral("cnp"), e.cnp);
            o.insert(QStringLiteral("nume_prenume"), e.numePrenumeTrimis);
            o.insert(QStringLiteral("clasa"), absent(e.clasa) ? QJsonValue(c.numeClasa) : e.clasa);
            o.insert(QStringLiteral("anull"), QString::number(c.anull));
            out.append(o);
        }
    }
    return out;
}

int numarEleviSelectati(const QList<ClasaLansare> &clase, const QHash<int, QList<ElevLansare>> &elevi)
{
    return int(eleviSelectati(clase, elevi).size());
}

LansareRezultat LansareRezultat::fromJson(const QJsonObject &json)
{
    LansareRezultat r;
    r.nrDestinatari = json::textOf(json.value(QStringLiteral("nr_destinatari")));
    r.trimitereId = json::toOptionalInt(json.value(QStringLiteral("trimitere_id")));
    return r;
}

RezultatElev RezultatElev::fromJson(const QJsonObject &json)
{
    RezultatElev r;
    const auto textOrNone = [&json](const char *key) -> std::optional<QString> {
        const QJsonValue v = at(json, key);
        if (absent(v))
            return std::nullopt;
        return json::textOf(v);
    };
    r.numePrenume = textOrNone("elev_nume_prenume");
    r.clasa = textOrNone("clasa");
    r.punctaj = textOrNone("punctaj_total");
    const QJsonValue status = json.value(QStringLiteral("status"));
    r.status = status.isString() ? status.toString() : QString();
    const QJsonValue pdf = json.value(QStringLiteral("pdf_download"));
    r.pdf = pdf.isString() ? pdf.toString() : QString();
    r.inregistrare = json;
    return r;
}

RezultateLansare RezultateLansare::fromJson(const QJsonObject &data)
{
    RezultateLansare r;
    const QJsonValue martor = data.value(QStringLiteral("info")).toObject().value(QStringLiteral("pdf_martor_trimitere"));
    r.pdfMartor = martor.isString() ? martor.toString() : QString();
    for (const QJsonValue &v : json::arrayOf(data.value(QStringLiteral("rezultate"))))
        if (v.isObject())
            r.elevi.append(RezultatElev::fromJson(v.toObject()));
    return r;
}

QList<QJsonObject> RezultateLansare::inregistrari() const
{
    QList<QJsonObject> out;
    out.reserve(elevi.size());
    for (const RezultatElev &e : elevi)
        out.append(e.inregistrare);
    return out;
}

QJsonObject ModificareTrimitere::toJson() const
{
    QJsonObject campuri;
    campuri.insert(QStringLiteral("titlu_afisat"), titluAfisat);
    campuri.insert(QStringLiteral("nota_profesor"), notaProfesor);
    campuri.insert(QStringLiteral("parola"), parola);
    if (incepeLa && expiraLa) {
        campuri.insert(QStringLiteral("incepe_la"), *incepeLa);
        campuri.insert(QStringLiteral("expira_la"), *expiraLa);
    }
    return campuri;
}

bool ChestionarDetaliu::esteTest() const
{
    return tipChestionar.isEmpty() || tipChestionar == kTestCunostinte;
}

ChestionarDetaliu ChestionarDetaliu::fromJson(const QJsonObject &json)
{
    const auto firstText = [&json](const char *a, const char *b) {
        return absent(at(json, a)) ? textAt(json, b) : textAt(json, a);
    };
    ChestionarDetaliu c;
    c.titlu = textAt(json, "titlu");
    c.descriere = textAt(json, "descriere");
    c.tipChestionar = textAt(json, "tip_chestionar");
    c.disciplina = firstText("disciplina_denumire", "disciplina");
    c.capitol = firstText("capitol_denumire", "capitol");
    try {
        c.intrebari = intrebariDin(json);
    } catch (const ZentrixError &) {
        // A list that cannot be read shows no questions.
    }
    return c;
}

ElementDenumit ElementDenumit::fromJson(const QJsonObject &json)
{
    ElementDenumit e;
    const QJsonValue id = json.value(QStringLiteral("id"));
    if (id.isDouble() || id.isString())
        e.id = json::toOptionalInt(id);
    e.denumire = elementDenumire(json);
    return e;
}

} // namespace zentrix::teste
