#include "models/cadre/carnet_elev.h"

#include "core/errors.h"
#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

CarnetNota CarnetNota::fromJson(const QJsonObject &json)
{
    CarnetNota n;
    n.nota = text(json, "nota");
    n.data = firstText(json, {"data_format", "data"});
    return n;
}

CarnetAbsenta CarnetAbsenta::fromJson(const QJsonObject &json)
{
    CarnetAbsenta a;
    a.motivat = flag(json, "motivat");
    a.data = firstText(json, {"data_format", "data"});
    return a;
}

CarnetDisciplina CarnetDisciplina::fromJson(const QJsonObject &json)
{
    CarnetDisciplina d;
    d.disciplina = text(json, "disciplina");
    d.medie = firstValue(json, {"medie"});
    d.note = listOf<CarnetNota>(json, "note");
    d.absente = listOf<CarnetAbsenta>(json, "absente");
    return d;
}

std::optional<QString> CarnetDisciplina::medieText() const
{
    if (!medie)
        return std::nullopt;
    return json::textOf(*medie);
}

CarnetElev CarnetElev::fromJson(const QJsonObject &reply)
{
    CarnetElev c;
    c.numeElev = text(reply, "nume_elev");
    c.discipline = listOf<CarnetDisciplina>(reply, "discipline");
    try {
        c.disciplineTiparite = CarnetPdfDisciplina::listForPrint(listAt(reply, "discipline"));
    } catch (const ServiceError &) {
        c.disciplineTiparite.reset();
    }
    return c;
}

namespace {

// The list under key: none and null give an empty list; anything else
// that is not a list fails the whole document.
QJsonArray listUnder(const QJsonObject &subject, const QString &key)
{
    const QJsonValue v = subject.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw ServiceError(kCarnetNetiparibil);
    return v.toArray();
}

} // namespace

QList<CarnetPdfDisciplina> CarnetPdfDisciplina::listForPrint(const QJsonArray &discipline)
{
    QList<CarnetPdfDisciplina> out;
    for (const QJsonValue &value : discipline) {
        if (!value.isObject())
            continue;
        const QJsonObject subject = value.toObject();
        CarnetPdfDisciplina d;
        d.disciplina = json::textOf(subject.value(QStringLiteral("disciplina")));
        d.profesor = json::textOf(subject.value(QStringLiteral("profesor")));
        for (const QJsonValue &n : listUnder(subject, QStringLiteral("note"))) {
            const QJsonObject grade = json::objectOf(n);
            d.note << CarnetPdfNota{json::optionalText(grade.value(QStringLiteral("nota"))),
                                    json::textOf(grade.value(QStringLiteral("data")))};
        }
        for (const QJsonValue &a : listUnder(subject, QStringLiteral("absente"))) {
            const QJsonObject absence = json::objectOf(a);
            const QJsonValue motivat = absence.value(QStringLiteral("motivat"));
            d.absente << CarnetPdfAbsenta{json::isTrue(motivat) || json::isNumberOne(motivat),
                                          json::textOf(absence.value(QStringLiteral("data")))};
        }
        out << d;
    }
    return out;
}

} // namespace zentrix::cadre
