#include "models/fm/fm_template.h"

#include "core/json.h"
#include "models/fm/fm_reading.h"

#include <QJsonArray>

#include <algorithm>

namespace zentrix::fm {

using namespace reading;

TemplateDisciplinaItem TemplateDisciplinaItem::fromJson(const QJsonObject &json)
{
    TemplateDisciplinaItem item;
    item.ordine = static_cast<int>(whole(json, QStringLiteral("ordine")));
    item.disciplina = text(json, QStringLiteral("disciplina")).trimmed();
    return item;
}

QJsonObject TemplateDisciplinaItem::toJson() const
{
    return QJsonObject{{QStringLiteral("ordine"), ordine}, {QStringLiteral("disciplina"), disciplina}};
}

TemplateDiscipline TemplateDiscipline::fromJson(const QJsonObject &json)
{
    TemplateDiscipline t;
    t.idTemplate = whole(json, QStringLiteral("id_template"));
    t.denumire = text(json, QStringLiteral("denumire"));
    t.nivel = nivelFromText(text(json, QStringLiteral("nivel")));
    for (const QJsonObject &o : objectList(json, QStringLiteral("discipline"))) {
        TemplateDisciplinaItem item = TemplateDisciplinaItem::fromJson(o);
        if (!item.disciplina.isEmpty())
            t.discipline.append(item);
    }
    std::stable_sort(t.discipline.begin(), t.discipline.end(),
                     [](const TemplateDisciplinaItem &a, const TemplateDisciplinaItem &b) { return a.ordine < b.ordine; });
    t.dataCreare = textAsSent(json, QStringLiteral("data_creare"));
    t.dataModificare = textAsSent(json, QStringLiteral("data_modificare"));
    return t;
}

QJsonObject TemplateDiscipline::toSavePayload() const
{
    QJsonObject body;
    if (idTemplate > 0)
        body.insert(QStringLiteral("id_template"), QJsonValue(idTemplate));
    body.insert(QStringLiteral("denumire"), denumire.trimmed());
    body.insert(QStringLiteral("nivel"), nivelName(nivel));
    QJsonArray items;
    for (int i = 0; i < discipline.size(); ++i) {
        const QString name = discipline.at(i).disciplina.trimmed();
        if (!name.isEmpty())
            items.append(TemplateDisciplinaItem{i + 1, name}.toJson());
    }
    body.insert(QStringLiteral("discipline"), items);
    return body;
}

TemplateDiscipline TemplateDiscipline::copyWith(const QString &denumireNoua) const
{
    TemplateDiscipline copy = *this;
    copy.denumire = denumireNoua;
    copy.idTemplate = 0;
    return copy;
}

TemplateDisciplineSummary TemplateDisciplineSummary::fromJson(const QJsonObject &json)
{
    TemplateDisciplineSummary s;
    s.idTemplate = whole(json, QStringLiteral("id_template"));
    s.denumire = text(json, QStringLiteral("denumire"));
    s.nivel = nivelFromText(text(json, QStringLiteral("nivel")));
    s.nrDiscipline = static_cast<int>(whole(json, QStringLiteral("nr_discipline")));
    s.dataModificare = textAsSent(json, QStringLiteral("data_modificare"));
    return s;
}

} // namespace zentrix::fm
