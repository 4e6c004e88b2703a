#include "models/portofoliu/intake_schema.h"

#include "core/json.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>

namespace zentrix::portofoliu {

namespace {

const QString kCampObligatoriu = QStringLiteral("Câmp obligatoriu: «");

// The value of key, or none when it is absent or null.
std::optional<QJsonValue> valoareDin(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return v;
}

// A scalar's text form; fallback for an absent, null or non-scalar value.
QString textDin(const QJsonObject &o, const char *key, const QString &fallback = {})
{
    const std::optional<QJsonValue> v = valoareDin(o, key);
    if (!v || v->isObject() || v->isArray())
        return fallback;
    return json::textOf(*v);
}

bool flagDin(const QJsonObject &o, const char *key)
{
    return json::isTrue(o.value(QLatin1String(key)));
}

// A whole number, none when absent or null; false when of another kind.
bool intregDin(const QJsonObject &o, const char *key, std::optional<int> &out)
{
    const std::optional<QJsonValue> v = valoareDin(o, key);
    if (!v)
        return true;
    if (!v->isDouble())
        return false;
    const double d = v->toDouble();
    if (d != std::floor(d) || std::abs(d) > 1e6)
        return false;
    out = int(d);
    return true;
}

bool numarDin(const QJsonObject &o, const char *key, double &out)
{
    const std::optional<QJsonValue> v = valoareDin(o, key);
    if (!v)
        return true;
    if (!v->isDouble() || std::abs(v->toDouble()) > 1e6)
        return false;
    out = v->toDouble();
    return true;
}

TipCamp tipDin(const QString &tip)
{
    static const QList<QPair<QString, TipCamp>> tipuri = {
        {QStringLiteral("text"), TipCamp::Text},         {QStringLiteral("textarea"), TipCamp::Textarea},
        {QStringLiteral("number"), TipCamp::Number},     {QStringLiteral("date"), TipCamp::Date},
        {QStringLiteral("dropdown"), TipCamp::Dropdown}, {QStringLiteral("multi_select"), TipCamp::MultiSelect},
        {QStringLiteral("slider"), TipCamp::Slider},     {QStringLiteral("boolean"), TipCamp::Boolean},
        {QStringLiteral("info"), TipCamp::Info}};
    for (const auto &[name, value] : tipuri)
        if (name == tip)
            return value;
    // Any other type is entered as a text.
    return TipCamp::Text;
}

bool refuza(QString *problema, const QString &text)
{
    if (problema)
        *problema = text;
    return false;
}

bool citesteCamp(const QJsonObject &o, CampSchema &c, QString *problema)
{
    // A field without a key keeps its answer under the empty text; an
    // information box, which has no answer, needs none.
    c.key = textDin(o, "key");
    c.tip = tipDin(textDin(o, "tip", QStringLiteral("text")));
    c.label = textDin(o, "label", c.key);
    if (c.label.isEmpty())
        c.label = c.key;
    c.obligatoriu = flagDin(o, "obligatoriu");
    c.placeholder = textDin(o, "placeholder");
    c.hint = textDin(o, "hint");
    // An information text: its own, else its label as written (never the
    // key that names an unlabelled field).
    c.text = textDin(o, "text", textDin(o, "label"));
    if (!intregDin(o, "min_lungime", c.minLungime) || !intregDin(o, "max_lungime", c.maxLungime)
        || !intregDin(o, "min_selectii", c.minSelectii) || !intregDin(o, "max_selectii", c.maxSelectii))
        return refuza(problema, QStringLiteral("limită nenumerică la ") + c.key);
    if (!numarDin(o, "min", c.min) || !numarDin(o, "max", c.max))
        return refuza(problema, QStringLiteral("margine nenumerică la ") + c.key);
    if (const std::optional<QJsonValue> optiuni = valoareDin(o, "optiuni")) {
        if (!optiuni->isArray())
            return refuza(problema, QStringLiteral("opțiuni greșite la ") + c.key);
        for (const QJsonValue &v : optiuni->toArray()) {
            if (!v.isObject())
                return refuza(problema, QStringLiteral("opțiune greșită la ") + c.key);
            OptiuneCamp opt;
            opt.valoare = textDin(v.toObject(), "valoare");
            opt.eticheta = textDin(v.toObject(), "eticheta", opt.valoare);
            c.optiuni << opt;
        }
    }
    if (o.contains(QLatin1String("default"))) {
        QJsonValue d = o.value(QLatin1String("default"));
        switch (c.tip) {
        case TipCamp::MultiSelect:
            if (!d.isNull()) {
                if (!d.isArray())
                    return refuza(problema, QStringLiteral("valoare implicită greșită la ") + c.key);
                for (const QJsonValue &v : d.toArray())
                    if (!v.isString())
                        return refuza(problema, QStringLiteral("valoare implicită greșită la ") + c.key);
            }
            break;
        case TipCamp::Slider:
            if (!d.isNull() && !d.isDouble())
                return refuza(problema, QStringLiteral("valoare implicită greșită la ") + c.key);
            if (d.isDouble())
                d = int(d.toDouble());
            break;
        case TipCamp::Boolean:
            // A flag written as text counts as the flag.
            if (d.isString())
                d = d.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            else if (!d.isBool())
                d = false;
            break;
        case TipCamp::Dropdown:
            // A default that names no option is no answer.
            if (!d.isNull() && !c.etichetaPentru(json::textOf(d)))
                d = QJsonValue::Undefined;
            else if (!d.isNull())
                d = json::textOf(d);
            break;
        default:
            break;
        }
        if (!d.isUndefined())
            c.implicit = d;
    }
    return true;
}

} // namespace

bool CampSchema::esteText() const
{
    return tip == TipCamp::Text || tip == TipCamp::Textarea || tip == TipCamp::Number || tip == TipCamp::Date;
}

QString CampSchema::labelAfisat() const
{
    return obligatoriu ? label + QStringLiteral(" *") : label;
}

std::optional<QString> CampSchema::etichetaPentru(const QString &valoare) const
{
    for (const OptiuneCamp &o : optiuni)
        if (o.valoare == valoare)
            return o.eticheta;
    return std::nullopt;
}

QJsonValue CampSchema::raspunsInitial() const
{
    // Text fields start empty: a default is neither shown nor sent.
    if (esteText())
        return QString();
    if (implicit)
        return *implicit;
    switch (tip) {
    case TipCamp::Slider:
        return minInt();
    case TipCamp::Boolean:
        return false;
    case TipCamp::MultiSelect:
        return QJsonArray();
    default:
        return QJsonValue::Undefined;
    }
}

QString CampSchema::verifica(const QJsonValue &raspuns) const
{
    if (!obligatoriu)
        return QString();
    if (esteText()) {
        const QString t = raspuns.toString().trimmed();
        if (t.isEmpty())
            return kCampObligatoriu + label + QStringLiteral("»");
        if (minLungime && t.size() < *minLungime)
            return QStringLiteral("«") + label + QStringLiteral("» necesită minim ") + QString::number(*minLungime)
                + QStringLiteral(" caractere.");
        return QString();
    }
    if (tip == TipCamp::Dropdown) {
        if (raspuns.isUndefined() || raspuns.isNull() || json::textOf(raspuns).isEmpty())
            return kCampObligatoriu + label + QStringLiteral("»");
        return QString();
    }
    if (tip == TipCamp::MultiSelect) {
        const int n = minSelectii.value_or(1);
        if (raspuns.toArray().size() < n)
            return QStringLiteral("«") + label + QStringLiteral("» — selectează cel puțin ") + QString::number(n)
                + QLatin1Char(' ') + (n == 1 ? QStringLiteral("opțiune") : QStringLiteral("opțiuni"))
                + QLatin1Char('.');
        return QString();
    }
    return QString();
}

QString CampSchema::sumar(const QJsonValue &raspuns) const
{
    if (esteText())
        return raspuns.toString().trimmed();
    if (raspuns.isUndefined() || raspuns.isNull())
        return QString();
    switch (tip) {
    case TipCamp::Dropdown: {
        const QString text = json::textOf(raspuns);
        const std::optional<QString> eticheta = etichetaPentru(text);
        return eticheta && !eticheta->isEmpty() ? *eticheta : text;
    }
    case TipCamp::MultiSelect: {
        QStringList etichete;
        for (const QJsonValue &v : raspuns.toArray()) {
            const QString text = json::textOf(v);
            etichete << etichetaPentru(text).value_or(text);
        }
        return etichete.join(QStringLiteral(", "));
    }
    case TipCamp::Boolean:
        return raspuns.isBool() && raspuns.toBool() ? QStringLiteral("DA") : QStringLiteral("NU");
    default:
        return raspuns.isObject() || raspuns.isArray() ? QString() : json::textOf(raspuns);
    }
}

void CampSchema::adaugaIn(QJsonObject &campuri, const QJsonValue &raspuns) const
{
    if (esteText()) {
        const QString t = raspuns.toString().trimmed();
        if (!t.isEmpty())
            campuri.insert(key, t);
        return;
    }
    if (raspuns.isUndefined() || raspuns.isNull())
        return;
    if (raspuns.isString() && raspuns.toString().isEmpty())
        return;
    if (raspuns.isArray() && raspuns.toArray().isEmpty())
        return;
    campuri.insert(key, raspuns);
}

std::optional<IntakeSchema> IntakeSchema::citeste(const QJsonObject &json, QString *problema)
{
    IntakeSchema s;
    const std::optional<QJsonValue> implicite = valoareDin(json, "campuri_implicite");
    if (implicite) {
        if (!implicite->isObject()) {
            refuza(problema, QStringLiteral("campuri_implicite nu este un obiect"));
            return std::nullopt;
        }
        const QJsonObject o = implicite->toObject();
        s.necesitaElev = flagDin(o, "necesita_elev");
        s.necesitaDisciplina = flagDin(o, "necesita_disciplina");
        s.necesitaPerioada = flagDin(o, "necesita_perioada");
        s.perioadaDefault = textDin(o, "perioada_default", s.perioadaDefault);
        s.contextLabel = textDin(o, "context_extra_label", s.contextLabel);
        s.contextObligatoriu = flagDin(o, "context_extra_obligatoriu");
    }
    const std::optional<QJsonValue> pasi = valoareDin(json, "pasi_aditionali");
    if (pasi && !pasi->isArray()) {
        refuza(problema, QStringLiteral("pasi_aditionali nu este o listă"));
        return std::nullopt;
    }
    QSet<QString> chei;
    for (const QJsonValue &v : pasi ? pasi->toArray() : QJsonArray()) {
        if (!v.isObject()) {
            refuza(problema, QStringLiteral("pas care nu este obiect"));
            return std::nullopt;
        }
        const QJsonObject o = v.toObject();
        PasSchema pas;
        if (valoareDin(o, "titlu"))
            pas.titlu = textDin(o, "titlu");
        pas.descriere = textDin(o, "descriere");
        const std::optional<QJsonValue> campuri = valoareDin(o, "campuri");
        if (campuri && !campuri->isArray()) {
            refuza(problema, QStringLiteral("campuri nu este o listă"));
            return std::nullopt;
        }
        for (const QJsonValue &cv : campuri ? campuri->toArray() : QJsonArray()) {
            CampSchema camp;
            if (!cv.isObject()) {
                refuza(problema, QStringLiteral("câmp care nu este obiect"));
                return std::nullopt;
            }
            if (!citesteCamp(cv.toObject(), camp, problema))
                return std::nullopt;
            // Information boxes without a key keep no answer, so any
            // number of them may go without.
            const bool faraRaspuns = camp.tip == TipCamp::Info && camp.key.isEmpty() && !camp.implicit;
            if (!faraRaspuns && chei.contains(camp.key)) {
                refuza(problema, QStringLiteral("cheie repetată: ") + camp.key);
                return std::nullopt;
            }
            if (!faraRaspuns)
                chei.insert(camp.key);
            pas.campuri << camp;
        }
        s.pasi << pas;
    }
    return s;
}

QString etichetaPerioada(const QString &cod)
{
    static const QList<QPair<QString, QString>> etichete = {
        {QStringLiteral("anual"), QStringLiteral("Anual (toate modulele)")},
        {QStringLiteral("modul1"), QStringLiteral("Modulul I")},
        {QStringLiteral("modul2"), QStringLiteral("Modulul II")},
        {QStringLiteral("modul3"), QStringLiteral("Modulul III")},
        {QStringLiteral("modul4"), QStringLiteral("Modulul IV")},
        {QStringLiteral("modul5"), QStringLiteral("Modulul V")}};
    for (const auto &[key, label] : etichete)
        if (key == cod)
            return label;
    return cod;
}

RaspunsuriSchema::RaspunsuriSchema(const IntakeSchema &schema)
{
    for (const PasSchema &pas : schema.pasi)
        for (const CampSchema &camp : pas.campuri) {
            const QJsonValue initial = camp.raspunsInitial();
            if (!initial.isUndefined())
                m_raspunsuri.insert(camp.key, initial);
        }
}

QJsonValue RaspunsuriSchema::valoare(const QString &key) const
{
    return m_raspunsuri.value(key, QJsonValue::Undefined);
}

void RaspunsuriSchema::seteaza(const QString &key, const QVariant &value)
{
    m_raspunsuri.insert(key, QJsonValue::fromVariant(value));
}

QString RaspunsuriSchema::text(const QString &key) const
{
    return m_raspunsuri.value(key).toString();
}

void RaspunsuriSchema::seteazaText(const QString &key, const QString &text)
{
    m_raspunsuri.insert(key, text);
}

std::optional<QString> RaspunsuriSchema::aleasa(const QString &key) const
{
    const QJsonValue v = m_raspunsuri.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return json::textOf(v);
}

bool RaspunsuriSchema::esteAleasa(const QString &key, const QString &valoare) const
{
    return m_raspunsuri.value(key).toArray().contains(valoare);
}

int RaspunsuriSchema::numarAlese(const QString &key) const
{
    return int(m_raspunsuri.value(key).toArray().size());
}

void RaspunsuriSchema::alege(const QString &key, const QString &valoare)
{
    QJsonArray chosen = m_raspunsuri.value(key).toArray();
    chosen.append(valoare);
    m_raspunsuri.insert(key, chosen);
}

void RaspunsuriSchema::lasa(const QString &key, const QString &valoare)
{
    QJsonArray chosen = m_raspunsuri.value(key).toArray();
    for (qsizetype i = chosen.size() - 1; i >= 0; --i)
        if (chosen.at(i).toString() == valoare)
            chosen.removeAt(i);
    m_raspunsuri.insert(key, chosen);
}

std::optional<int> RaspunsuriSchema::numar(const QString &key) const
{
    const QJsonValue v = m_raspunsuri.value(key);
    if (!v.isDouble())
        return std::nullopt;
    return int(v.toDouble());
}

void RaspunsuriSchema::seteazaNumar(const QString &key, int value)
{
    m_raspunsuri.insert(key, value);
}

bool RaspunsuriSchema::comutat(const QString &key) const
{
    const QJsonValue v = m_raspunsuri.value(key);
    return v.isBool() && v.toBool();
}

void RaspunsuriSchema::seteazaComutat(const QString &key, bool on)
{
    m_raspunsuri.insert(key, on);
}

QString RaspunsuriSchema::verifica(const CampSchema &camp) const
{
    return camp.verifica(valoare(camp.key));
}

QString RaspunsuriSchema::sumar(const CampSchema &camp) const
{
    return camp.sumar(valoare(camp.key));
}

CampuriSpecifice RaspunsuriSchema::campuriSpecifice(const IntakeSchema &schema) const
{
    QJsonObject campuri;
    for (const PasSchema &pas : schema.pasi)
        for (const CampSchema &camp : pas.campuri)
            camp.adaugaIn(campuri, valoare(camp.key));
    return campuri;
}

PortofoliuTemplateSchema PortofoliuTemplateSchema::fromJson(const QJsonObject &data)
{
    PortofoliuTemplateSchema s;
    if (const std::optional<QJsonObject> schema = intakeSchemaOf(data))
        s.schema = IntakeSchema::citeste(*schema, &s.problemaSchema);
    if (s.schema)
        s.problemaSchema.clear();
    return s;
}

} // namespace zentrix::portofoliu
