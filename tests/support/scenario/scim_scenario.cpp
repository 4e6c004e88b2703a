// The SCIM template catalogue of the main back end: departments, categories,
// the templates of a category, the search (ready templates only when asked
// with status=gata_utilizare), one template's detail and its model file.
// Every action checks the token and the county sent as headers.
#include "demo_scenario.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zentrix::testing {

namespace {

QJsonObject scimWithPlace(const DemoScim &scim, const DemoScimTemplate &t)
{
    QJsonObject row = t.summary;
    const QJsonObject *categorie = scim.categorieById(t.categorieId);
    const QJsonObject *compartiment =
        categorie ? scim.compartimentById(categorie->value(QStringLiteral("compartiment_id")).toInt()) : nullptr;
    row.insert(QStringLiteral("categorie_nume"), categorie ? categorie->value(QStringLiteral("nume")) : QJsonValue());
    row.insert(QStringLiteral("compartiment_nume"),
               compartiment ? compartiment->value(QStringLiteral("nume")) : QJsonValue());
    return row;
}

bool scimMatches(const DemoScimTemplate &t, const QString &q)
{
    for (const QString &field : {t.summary.value(QStringLiteral("cod")).toString(),
                                 t.summary.value(QStringLiteral("denumire")).toString(), t.descriere})
        if (field.contains(q, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

void installScimScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    AreaRoutes main(backend, school->signIns, BackEnd::Main);
    const Guard headers;
    const QString &path = paths::kMain;
    const auto on = [&](const char *action, AreaHandler handler) {
        main.on("GET", path, QString::fromLatin1(action), headers, std::move(handler));
    };

    on("scim_compartimente", [school](const RecordedRequest &, const Caller &) {
        return kit::list(school->scim.compartimente);
    });
    on("scim_categorii", [school](const RecordedRequest &r, const Caller &) {
        const int compartiment = r.number(QStringLiteral("compartiment_id"));
        QList<QJsonObject> rows;
        for (const QJsonObject &c : school->scim.categorii)
            if (c.value(QStringLiteral("compartiment_id")).toInt() == compartiment)
                rows << c;
        return kit::list(rows);
    });
    on("scim_template_lista", [school](const RecordedRequest &r, const Caller &) {
        const int categorie = r.number(QStringLiteral("categorie_id"));
        QList<QJsonObject> rows;
        for (const DemoScimTemplate &t : school->scim.templates)
            if (t.categorieId == categorie)
                rows << t.summary;
        return kit::list(rows);
    });
    on("scim_template_search", [school](const RecordedRequest &r, const Caller &) {
        const QString q = r.text(QStringLiteral("q")).trimmed();
        const QString status = r.text(QStringLiteral("status"));
        QList<QJsonObject> rows;
        for (const DemoScimTemplate &t : school->scim.templates) {
            if (!status.isEmpty() && t.summary.value(QStringLiteral("status_implementare")).toString() != status)
                continue;
            if (scimMatches(t, q))
                rows << scimWithPlace(school->scim, t);
        }
        return kit::list(rows);
    });
    on("scim_template_detaliu", [school](const RecordedRequest &r, const Caller &) {
        const DemoScimTemplate *t = school->scim.templateById(r.number(QStringLiteral("template_id")));
        if (!t)
            return FakeReply::envelope(QJsonValue(QJsonValue::Null), false, QStringLiteral("Template inexistent."));
        QJsonObject detail = scimWithPlace(school->scim, *t);
        for (auto it = t->detail.begin(); it != t->detail.end(); ++it)
            detail.insert(it.key(), it.value());
        const QJsonObject *categorie = school->scim.categorieById(t->categorieId);
        const int parinte = categorie ? categorie->value(QStringLiteral("parinte_id")).toInt() : 0;
        const QJsonObject *parent = parinte ? school->scim.categorieById(parinte) : nullptr;
        detail.insert(QStringLiteral("parinte_nume"),
                      parent ? parent->value(QStringLiteral("nume")) : QJsonValue(QJsonValue::Null));
        return kit::ok(detail);
    });
    on("scim_template_descarca", [school](const RecordedRequest &r, const Caller &) {
        const DemoScimTemplate *t = school->scim.templateById(r.number(QStringLiteral("template_id")));
        if (!t || t->docx.isEmpty())
            return kit::refuse(QStringLiteral("Template-ul nu are fișier DOCX."), 404);
        FakeReply reply = FakeReply::bytes(
            t->docx, QByteArrayLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"));
        reply.headers << qMakePair(QByteArrayLiteral("Content-Disposition"),
                                   QByteArrayLiteral("attachment; filename=\"") + t->fileName.toUtf8() + '"');
        return reply;
    });
}

} // namespace zentrix::testing
