#pragma once

#include "models/portofoliu/portofoliu_models.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The intake schema a portfolio document type may carry: which standard
// inputs its wizard asks for, how the teacher's note is labelled, and the
// additional steps with their typed fields. Read once, checked whole: a
// schema of the wrong shape is refused (the fixed-step wizard serves the
// type instead).
namespace zentrix::portofoliu {

enum class TipCamp { Text, Textarea, Number, Date, Dropdown, MultiSelect, Slider, Boolean, Info };

struct OptiuneCamp {
    QString valoare;
    // The text shown; the value when the option has none.
    QString eticheta;
};

struct CampSchema {
    QString key;
    TipCamp tip = TipCamp::Text;
    // `label`, or the key.
    QString label;
    bool obligatoriu = false;
    // The field's `default`, when it has one (null included).
    std::optional<QJsonValue> implicit;
    QString placeholder;
    QString hint;
    std::optional<int> minLungime;
    std::optional<int> maxLungime;
    double min = 1;
    double max = 5;
    QList<OptiuneCamp> optiuni;
    std::optional<int> minSelectii;
    std::optional<int> maxSelectii;
    // An information box's text: `text`, else the label.
    QString text;

    // Text, textarea, number and date keep the text typed or picked.
    bool esteText() const;
    // The label with " *" when the field is required.
    QString labelAfisat() const;
    int minInt() const { return int(min); }
    int maxInt() const { return int(max); }
    // A slider whose upper bound is not above its lower one has one value.
    bool sliderFix() const { return maxInt() <= minInt(); }
    // The label of the option whose value is valoare; none when no option has it.
    std::optional<QString> etichetaPentru(const QString &valoare) const;

    // The answer a field starts with (undefined: none). Text fields start
    // empty; a `default` is the answer of the other types; a slider starts
    // at its lower bound, a switch off, a multiple choice empty.
    QJsonValue raspunsInitial() const;
    // The message of a required field whose answer does not pass; empty
    // when it passes (or the field is not required).
    QString verifica(const QJsonValue &raspuns) const;
    // The answer as the summary shows it; empty when there is nothing to show.
    QString sumar(const QJsonValue &raspuns) const;
    // Adds the answer to the generation's type-specific fields when there
    // is one to send.
    void adaugaIn(QJsonObject &campuri, const QJsonValue &raspuns) const;
};

struct PasSchema {
    // None: the page reads "Pas <n>", the summary has no heading.
    std::optional<QString> titlu;
    QString descriere;
    QList<CampSchema> campuri;
};

struct IntakeSchema {
    bool necesitaElev = false;
    bool necesitaDisciplina = false;
    bool necesitaPerioada = false;
    QString perioadaDefault = QStringLiteral("anual");
    QString contextLabel = QStringLiteral("Observații suplimentare (opțional)");
    bool contextObligatoriu = false;
    QList<PasSchema> pasi;

    bool arePasStandard() const { return necesitaElev || necesitaDisciplina || necesitaPerioada; }

    // The schema, or none with the reason when its shape is wrong: parts of
    // the wrong JSON kind, limits that are not whole numbers, bounds that are
    // not numbers, a key used twice, defaults of the wrong kind. A field of
    // an unknown type is read as a text field; a field without a key has the
    // empty text as its key (any number of information boxes may go without).
    static std::optional<IntakeSchema> citeste(const QJsonObject &json, QString *problema = nullptr);
};

// The answers given to a schema's fields, by key, as the generation sends
// them. Every field starts with its initial answer (CampSchema::raspunsInitial).
class RaspunsuriSchema {
public:
    RaspunsuriSchema() = default;
    explicit RaspunsuriSchema(const IntakeSchema &schema);

    // The answer kept for key; undefined when there is none.
    QJsonValue valoare(const QString &key) const;
    // Sets an answer from its plain value (a text, a number, a switch, a
    // list of values).
    void seteaza(const QString &key, const QVariant &value);

    // A text field's answer; empty when there is none.
    QString text(const QString &key) const;
    void seteazaText(const QString &key, const QString &text);
    // A drop-down's chosen value (as text); none when nothing is chosen.
    std::optional<QString> aleasa(const QString &key) const;
    // A multiple choice: whether valoare is chosen, how many are, and
    // choosing or leaving one (every copy of it).
    bool esteAleasa(const QString &key, const QString &valoare) const;
    int numarAlese(const QString &key) const;
    void alege(const QString &key, const QString &valoare);
    void lasa(const QString &key, const QString &valoare);
    // A slider's value; none when it holds no number.
    std::optional<int> numar(const QString &key) const;
    void seteazaNumar(const QString &key, int value);
    // A switch: on only for the answer true.
    bool comutat(const QString &key) const;
    void seteazaComutat(const QString &key, bool on);

    // CampSchema::verifica and sumar of the field's answer.
    QString verifica(const CampSchema &camp) const;
    QString sumar(const CampSchema &camp) const;
    // The type-specific fields of every field of schema that has an
    // answer to send.
    CampuriSpecifice campuriSpecifice(const IntakeSchema &schema) const;

private:
    QHash<QString, QJsonValue> m_raspunsuri;
};

// What template_get answers for a document type.
struct PortofoliuTemplateSchema {
    // The intake schema sent (intakeSchemaOf), read whole; none when the
    // type has none or its shape is wrong.
    std::optional<IntakeSchema> schema;
    // Why a schema that was sent could not be read; empty otherwise.
    QString problemaSchema;

    static PortofoliuTemplateSchema fromJson(const QJsonObject &data);
};

// The label of a period code ("Modulul II"); an unknown code as it is.
QString etichetaPerioada(const QString &cod);

} // namespace zentrix::portofoliu
