// The data-collection works of the demo school on the main back end: the
// list of a school year, a work's structure, its value lists and the rows
// of the caller's unit, which a save replaces (a blocked work refuses it).
// Every action checks the school account's token and county.
#include "demo_scenario.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace zentrix::testing {

namespace {

using kit::ok;
using kit::refuse;

const QString kLucrareMissing = QStringLiteral("Lucrarea nu există.");

} // namespace

void installLucrariScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    AreaRoutes main(backend, school->signIns, BackEnd::Main);
    const Guard headers;
    const QString &path = paths::kMain;
    const auto on = [&](const QByteArray &method, const char *action, AreaHandler handler) {
        main.on(method, path, QString::fromLatin1(action), headers, std::move(handler));
    };

    on("GET", "lucrari", [school](const RecordedRequest &r, const Caller &) {
        const int year = r.number(QStringLiteral("id_an_scolar"));
        QJsonArray works;
        for (const DemoLucrare &w : school->lucrari.works)
            if (w.idAnScolar == year)
                works << w.summary;
        return ok(QJsonObject{{QStringLiteral("lucrari"), works}});
    });
    on("GET", "lucrare_structura", [school](const RecordedRequest &r, const Caller &) {
        const DemoLucrare *w = school->lucrari.work(r.number(QStringLiteral("id_lucrare")));
        return w ? ok(w->structura) : refuse(kLucrareMissing);
    });
    on("GET", "listele", [school](const RecordedRequest &r, const Caller &) {
        QJsonArray items;
        for (const QString &item : school->lucrari.liste.value(r.number(QStringLiteral("id_baza0"))))
            items << QJsonObject{{QStringLiteral("lista"), item}};
        return ok(QJsonObject{{QStringLiteral("items"), items}});
    });
    on("GET", "lucrare_date", [school](const RecordedRequest &r, const Caller &) {
        const int id = r.number(QStringLiteral("id_lucrare"));
        const int unit = r.number(QStringLiteral("id_unitate"));
        if (!school->lucrari.work(id))
            return refuse(kLucrareMissing);
        if (unit != school->unitId)
            return refuse(QStringLiteral("Unitatea nu are acces la această lucrare."), 403);
        return ok(QJsonObject{{QStringLiteral("rows"), kit::arrayOf(school->lucrari.rows.value(DemoLucrari::key(id, unit)))}});
    });
    on("POST", "lucrare_date", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const int id = kit::numberOf(body.value(QStringLiteral("id_lucrare")));
        const int unit = kit::numberOf(body.value(QStringLiteral("id_unitate")));
        const DemoLucrare *w = school->lucrari.work(id);
        if (!w)
            return refuse(kLucrareMissing);
        if (unit != school->unitId)
            return refuse(QStringLiteral("Unitatea nu are acces la această lucrare."), 403);
        if (body.value(QStringLiteral("blocat")).toBool()
            || w->summary.value(QStringLiteral("blocat")).toString().toLower() == QLatin1String("true"))
            return refuse(QStringLiteral("Lucrarea este blocată."));
        if (!body.value(QStringLiteral("rows")).isArray())
            return refuse(QStringLiteral("Date lipsă."));
        QList<QJsonObject> rows;
        for (const QJsonValue &row : body.value(QStringLiteral("rows")).toArray())
            rows << row.toObject();
        school->lucrari.rows.insert(DemoLucrari::key(id, unit), rows);
        school->lucrari.saves << body;
        return ok(QJsonValue::Undefined, QStringLiteral("Date salvate."));
    });
}

} // namespace zentrix::testing
