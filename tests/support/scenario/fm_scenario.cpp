// The record sheets of the demo school on the main back end: lists, one
// document, the combined I-VIII data, creation from the grade book, the
// section saves (which refuse rows and deletions of another document), the
// unit data, the own base and the templates. Every action checks the
// school account's token and county.
#include "demo_scenario.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

namespace zentrix::testing {

namespace {

using kit::ok;
using kit::refuse;

const QString kNoDocument = QStringLiteral("Documentul nu există.");

qint64 int64Of(const QJsonValue &v)
{
    if (v.isDouble())
        return static_cast<qint64>(v.toDouble());
    return v.toString().trimmed().toLongLong();
}

bool isLevel(const QString &nivel)
{
    return nivel == QLatin1String("primar") || nivel == QLatin1String("gim") || nivel == QLatin1String("lic");
}

bool matchesSearch(const QJsonObject &master, const QString &q)
{
    if (q.isEmpty())
        return true;
    const QString cnp = QString::number(int64Of(master.value(QStringLiteral("cnp"))));
    return master.value(QStringLiteral("numele_prenumele")).toString().contains(q, Qt::CaseInsensitive)
           || cnp.startsWith(q);
}

bool matchesType(const QJsonObject &master, const QString &tip)
{
    return tip.isEmpty() || master.value(QStringLiteral("adeve_matrico")).toString() == tip;
}

QString nameOf(const QJsonObject &master)
{
    return master.value(QStringLiteral("numele_prenumele")).toString();
}

// One page of masters: {"rows": [...], "total": n}.
FakeReply page(QList<QJsonObject> masters, const RecordedRequest &r)
{
    std::stable_sort(masters.begin(), masters.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return QString::localeAwareCompare(nameOf(a), nameOf(b)) < 0;
    });
    const int perPage = std::max(1, r.number(QStringLiteral("per_page"), 50));
    const int pageNo = std::max(1, r.number(QStringLiteral("page"), 1));
    QJsonArray rows;
    for (int i = (pageNo - 1) * perPage; i < masters.size() && i < pageNo * perPage; ++i)
        rows << masters.at(i);
    return ok(QJsonObject{{QStringLiteral("rows"), rows}, {QStringLiteral("total"), masters.size()}});
}

QJsonObject documentData(const DemoSchool &s, const DemoFmDocument &d)
{
    QJsonObject ref;
    const QString cnp = QString::number(int64Of(d.master.value(QStringLiteral("cnp"))));
    const QHash<int, QJsonObject> averages = s.fm.mediiRef.value(cnp);
    for (auto it = averages.begin(); it != averages.end(); ++it)
        ref.insert(QString::number(it.key()), it.value());
    return QJsonObject{{QStringLiteral("nivel"), d.nivel},
                       {QStringLiteral("master"), d.master},
                       {QStringLiteral("pag1"), kit::arrayOf(d.pag1)},
                       {QStringLiteral("discipline"), kit::arrayOf(d.discipline)},
                       {QStringLiteral("medii_ref"), ref}};
}

// A section save: rows with an id update that row of the document, rows
// without one are added, sterge_ids are removed. An id that is not the
// document's refuses the whole save, before anything changes.
FakeReply saveRows(DemoFm &fm, QList<QJsonObject> &rows, const QString &idKey, const QJsonArray &randuri,
                   const QJsonArray &stergeIds, qint64 cnp,
                   const std::function<QJsonObject(const QJsonObject &)> &stored)
{
    const auto indexOf = [&rows, &idKey](qint64 id) {
        for (int i = 0; i < rows.size(); ++i)
            if (int64Of(rows.at(i).value(idKey)) == id)
                return i;
        return -1;
    };
    for (const QJsonValue &v : stergeIds)
        if (indexOf(int64Of(v)) < 0)
            return refuse(QStringLiteral("Rândul %1 nu aparține documentului.").arg(int64Of(v)));
    for (const QJsonValue &v : randuri) {
        const QJsonObject row = v.toObject();
        if (row.contains(QStringLiteral("id")) && indexOf(int64Of(row.value(QStringLiteral("id")))) < 0)
            return refuse(QStringLiteral("Rândul %1 nu aparține documentului.")
                              .arg(int64Of(row.value(QStringLiteral("id")))));
    }
    for (const QJsonValue &v : stergeIds)
        rows.removeAt(indexOf(int64Of(v)));
    int added = 0;
    int updated = 0;
    for (const QJsonValue &v : randuri) {
        QJsonObject row = stored(v.toObject());
        if (v.toObject().contains(QStringLiteral("id"))) {
            const int at = indexOf(int64Of(v.toObject().value(QStringLiteral("id"))));
            QJsonObject merged = rows.at(at);
            for (auto it = row.begin(); it != row.end(); ++it)
                merged.insert(it.key(), it.value());
            rows[at] = merged;
            ++updated;
        } else {
            row.insert(idKey, QJsonValue(++fm.nextId));
            row.insert(QStringLiteral("cnp"), QJsonValue(cnp));
            rows << row;
            ++added;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return kit::numberOf(a.value(QStringLiteral("ordine"))) < kit::numberOf(b.value(QStringLiteral("ordine")));
    });
    return ok(QJsonObject{{QStringLiteral("inserate"), added},
                          {QStringLiteral("actualizate"), updated},
                          {QStringLiteral("sterse"), stergeIds.size()}});
}

QJsonObject withoutId(QJsonObject row)
{
    row.remove(QStringLiteral("id"));
    return row;
}

// A section b) row of fm_insert_brut: its averages nested under "medii".
QJsonObject flattenedSubject(const QJsonObject &row, const QString &nivel)
{
    QJsonObject out{{QStringLiteral("ordine"), row.value(QStringLiteral("ordine"))},
                    {QStringLiteral("disciplina"), row.value(QStringLiteral("disciplina"))},
                    {fmDiferenteKey(nivel), row.value(QStringLiteral("diferente"))}};
    const QJsonObject medii = row.value(QStringLiteral("medii")).toObject();
    for (const QString &key : fmColumnKeys(nivel))
        out.insert(key, medii.contains(key) ? medii.value(key) : QJsonValue(QJsonValue::Null));
    return out;
}

QJsonObject baseRow(const QJsonObject &body, qint64 id, const DemoSchool &s)
{
    QJsonObject row = body;
    row.insert(QStringLiteral("id_baza"), QJsonValue(id));
    row.insert(QStringLiteral("cnp"), QJsonValue(int64Of(body.value(QStringLiteral("cnp")))));
    row.insert(QStringLiteral("id_judet"), s.countyId);
    row.insert(QStringLiteral("id_unit_sc"), s.unitId);
    return row;
}

bool baseMatches(const QJsonObject &row, const QString &q)
{
    if (q.isEmpty())
        return true;
    const QString name = row.value(QStringLiteral("nume")).toString() + QLatin1Char(' ')
                         + row.value(QStringLiteral("prenume1")).toString();
    return name.contains(q, Qt::CaseInsensitive)
           || QString::number(int64Of(row.value(QStringLiteral("cnp")))).startsWith(q);
}

int baseIndex(const DemoFm &fm, qint64 idBaza)
{
    for (int i = 0; i < fm.baza.size(); ++i)
        if (int64Of(fm.baza.at(i).value(QStringLiteral("id_baza"))) == idBaza)
            return i;
    return -1;
}

int baseIndexOfCnp(const DemoFm &fm, qint64 cnp)
{
    for (int i = 0; i < fm.baza.size(); ++i)
        if (int64Of(fm.baza.at(i).value(QStringLiteral("cnp"))) == cnp)
            return i;
    return -1;
}

int templateIndex(const DemoFm &fm, qint64 id)
{
    for (int i = 0; i < fm.templates.size(); ++i)
        if (int64Of(fm.templates.at(i).value(QStringLiteral("id_template"))) == id)
            return i;
    return -1;
}

QJsonObject gradeBookPupil(const DemoSchool &s, const DemoPupil &p)
{
    const DemoClass *klass = s.classById(p.classId);
    const QStringList given = p.prenume.split(QLatin1Char(' '));
    QJsonObject perNivel;
    QJsonArray primar;
    QJsonArray gim;
    for (int k = fmFirstClassHere(*klass); k <= klass->numar; ++k)
        (k <= 4 ? primar : gim) << k;
    if (!primar.isEmpty())
        perNivel.insert(QStringLiteral("primar"), primar);
    if (!gim.isEmpty())
        perNivel.insert(QStringLiteral("gim"), gim);
    return QJsonObject{{QStringLiteral("cnp"), QJsonValue(p.cnp.toLongLong())},
                       {QStringLiteral("nume"), p.nume},
                       {QStringLiteral("prenume1"), given.value(0)},
                       {QStringLiteral("prenume2"), given.value(1)},
                       {QStringLiteral("prenume3"), given.value(2)},
                       {QStringLiteral("initiala_tatalui"), p.initiala},
                       {QStringLiteral("nume_clasa"), klass->name},
                       {QStringLiteral("an_scolar"), s.schoolYearText()},
                       {QStringLiteral("clasa_fm"), klass->numar},
                       {QStringLiteral("clase_per_nivel"), perNivel},
                       {QStringLiteral("anull"), s.anull()},
                       {QStringLiteral("id_clasa"), klass->id},
                       {QStringLiteral("id_unit_sc"), s.unitId}};
}

} // namespace

void installFmScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    AreaRoutes main(backend, school->signIns, BackEnd::Main);
    // The shared main client sends the county and the token as headers.
    const Guard headers;
    const QString &path = paths::kMain;
    const auto on = [&](const QByteArray &method, const char *action, AreaHandler handler) {
        main.on(method, path, QString::fromLatin1(action), headers, std::move(handler));
    };

    on("GET", "fm_lista", [school](const RecordedRequest &r, const Caller &) {
        const QString nivel = r.text(QStringLiteral("nivel"));
        if (!isLevel(nivel))
            return refuse(QStringLiteral("Nivel necunoscut."));
        QList<QJsonObject> masters;
        for (const DemoFmDocument *d : school->fm.documentsOf(nivel))
            if (matchesSearch(d->master, r.text(QStringLiteral("q"))) && matchesType(d->master, r.text(QStringLiteral("tip"))))
                masters << d->master;
        return page(masters, r);
    });
    on("GET", "fm_lista_combinata", [school](const RecordedRequest &r, const Caller &) {
        QList<QJsonObject> masters;
        for (const DemoFmDocument *d : school->fm.documentsOf(QStringLiteral("gim"))) {
            const qint64 cnp = int64Of(d->master.value(QStringLiteral("cnp")));
            const DemoFmDocument *prim = school->fm.documentOf(QStringLiteral("primar"), cnp);
            if (!prim || !matchesSearch(d->master, r.text(QStringLiteral("q")))
                || !matchesType(d->master, r.text(QStringLiteral("tip"))))
                continue;
            QJsonObject row = d->master;
            row.insert(QStringLiteral("id_gim"), QJsonValue(d->id));
            row.insert(QStringLiteral("id_prim"), QJsonValue(prim->id));
            masters << row;
        }
        return page(masters, r);
    });
    on("GET", "fm_obtine", [school](const RecordedRequest &r, const Caller &) {
        const DemoFmDocument *d =
            school->fm.document(r.text(QStringLiteral("nivel")), int64Of(r.param(QStringLiteral("id"))));
        if (!d)
            return refuse(kNoDocument);
        return ok(documentData(*school, *d));
    });
    on("GET", "fm_obtine_combinat", [school](const RecordedRequest &r, const Caller &) {
        const qint64 cnp = int64Of(r.param(QStringLiteral("cnp")));
        const DemoFmDocument *prim = school->fm.documentOf(QStringLiteral("primar"), cnp);
        const DemoFmDocument *gim = school->fm.documentOf(QStringLiteral("gim"), cnp);
        if (!prim || !gim)
            return refuse(QStringLiteral("Elevul nu are documente pe ambele niveluri."));
        const QJsonObject gimData = documentData(*school, *gim);
        return ok(QJsonObject{{QStringLiteral("master"), gim->master},
                              {QStringLiteral("pag1_prim"), kit::arrayOf(prim->pag1)},
                              {QStringLiteral("pag1_gim"), kit::arrayOf(gim->pag1)},
                              {QStringLiteral("disc_prim"), kit::arrayOf(prim->discipline)},
                              {QStringLiteral("disc_gim"), kit::arrayOf(gim->discipline)},
                              {QStringLiteral("medii_ref"), gimData.value(QStringLiteral("medii_ref"))}});
    });
    on("POST", "fm_sterge", [school](const RecordedRequest &r, const Caller &) {
        const QString nivel = r.text(QStringLiteral("nivel"));
        const qint64 id = int64Of(r.param(QStringLiteral("id")));
        for (int i = 0; i < school->fm.documents.size(); ++i)
            if (school->fm.documents.at(i).nivel == nivel && school->fm.documents.at(i).id == id) {
                school->fm.documents.removeAt(i);
                return ok(QJsonValue::Undefined, QStringLiteral("Document șters."));
            }
        return refuse(kNoDocument);
    });
    on("GET", "fm_cauta_elev", [school](const RecordedRequest &r, const Caller &) {
        const QString q = r.text(QStringLiteral("q")).trimmed();
        QJsonArray found;
        for (const DemoPupil &p : school->pupils)
            if (!q.isEmpty() && (p.fullName().contains(q, Qt::CaseInsensitive) || p.cnp.startsWith(q)))
                found << gradeBookPupil(*school, p);
        return ok(found);
    });
    on("GET", "fm_brute_data", [school](const RecordedRequest &r, const Caller &) {
        const std::optional<QJsonObject> data = fmBruteDataOf(*school, int64Of(r.param(QStringLiteral("cnp"))));
        if (!data)
            return refuse(QStringLiteral("Elevul nu a fost găsit în catalog."));
        return ok(*data);
    });
    on("POST", "fm_insert_brut", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const QString nivel = body.value(QStringLiteral("nivel")).toString();
        QJsonObject master = body.value(QStringLiteral("master")).toObject();
        const qint64 cnp = int64Of(master.value(QStringLiteral("cnp")));
        if (!isLevel(nivel))
            return refuse(QStringLiteral("Nivel necunoscut."));
        if (cnp <= 0)
            return refuse(QStringLiteral("CNP lipsă."));
        if (school->fm.documentOf(nivel, cnp))
            return refuse(QStringLiteral("Există deja un document pentru acest elev pe acest nivel."));
        DemoFmDocument d;
        d.nivel = nivel;
        d.id = ++school->fm.nextId;
        master.insert(fmMasterIdKey(nivel), QJsonValue(d.id));
        master.insert(QStringLiteral("cnp"), QJsonValue(cnp));
        master.insert(QStringLiteral("id_judet"), school->countyId);
        master.insert(QStringLiteral("id_unit_sc"), school->unitId);
        master.insert(QStringLiteral("cnp_unitate"), school->unitSiiir);
        d.master = master;
        for (const QJsonValue &v : body.value(QStringLiteral("pag1")).toArray()) {
            QJsonObject row = v.toObject();
            row.insert(fmPag1IdKey(nivel), QJsonValue(++school->fm.nextId));
            row.insert(QStringLiteral("cnp"), QJsonValue(cnp));
            d.pag1 << row;
        }
        for (const QJsonValue &v : body.value(QStringLiteral("discipline")).toArray()) {
            QJsonObject row = flattenedSubject(v.toObject(), nivel);
            row.insert(fmDisciplinaIdKey(nivel), QJsonValue(++school->fm.nextId));
            row.insert(QStringLiteral("cnp"), QJsonValue(cnp));
            d.discipline << row;
        }
        school->fm.documents << d;
        return ok(QJsonObject{{QStringLiteral("id"), QJsonValue(d.id)}, {QStringLiteral("nivel"), nivel}},
                  QStringLiteral("Document creat."));
    });
    on("POST", "fm_actualizeaza_master", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        DemoFmDocument *d = school->fm.document(body.value(QStringLiteral("nivel")).toString(),
                                                int64Of(body.value(QStringLiteral("id"))));
        if (!d)
            return refuse(kNoDocument);
        for (auto it = body.begin(); it != body.end(); ++it)
            if (it.key() != QLatin1String("id") && it.key() != QLatin1String("nivel")
                && it.key() != QLatin1String("cnp"))
                d->master.insert(it.key(), it.value());
        return ok(QJsonObject{{QStringLiteral("id"), QJsonValue(d->id)}});
    });
    on("POST", "fm_actualizeaza_pag1", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const QString nivel = body.value(QStringLiteral("nivel")).toString();
        const qint64 cnp = int64Of(body.value(QStringLiteral("cnp")));
        DemoFmDocument *d = school->fm.documentOf(nivel, cnp);
        if (!d)
            return refuse(kNoDocument);
        return saveRows(school->fm, d->pag1, fmPag1IdKey(nivel), body.value(QStringLiteral("randuri")).toArray(),
                        body.value(QStringLiteral("sterge_ids")).toArray(), cnp, &withoutId);
    });
    on("POST", "fm_actualizeaza_discipline", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const QString nivel = body.value(QStringLiteral("nivel")).toString();
        const qint64 cnp = int64Of(body.value(QStringLiteral("cnp")));
        DemoFmDocument *d = school->fm.documentOf(nivel, cnp);
        if (!d)
            return refuse(kNoDocument);
        return saveRows(school->fm, d->discipline, fmDisciplinaIdKey(nivel),
                        body.value(QStringLiteral("randuri")).toArray(),
                        body.value(QStringLiteral("sterge_ids")).toArray(), cnp, &withoutId);
    });
    on("GET", "fm_date_suplimentare_get", [school](const RecordedRequest &, const Caller &) {
        if (!school->fm.dateUnitate)
            return ok(QJsonValue::Null);
        return ok(*school->fm.dateUnitate);
    });
    on("POST", "fm_date_suplimentare_save", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const bool insert = !school->fm.dateUnitate.has_value();
        QJsonObject row;
        for (const char *key : {"director", "secretar", "antet", "minister", "cif"})
            row.insert(QString::fromLatin1(key), body.value(QString::fromLatin1(key)).toString());
        school->fm.dateUnitate = row;
        return ok(QJsonObject{{QStringLiteral("mod"), insert ? QStringLiteral("insert") : QStringLiteral("update")}});
    });
    on("GET", "fm_baza_lista", [school](const RecordedRequest &r, const Caller &) {
        QList<QJsonObject> rows;
        for (const QJsonObject &row : school->fm.baza)
            if (baseMatches(row, r.text(QStringLiteral("q")).trimmed()))
                rows << row;
        const int perPage = std::max(1, r.number(QStringLiteral("per_page"), 100));
        const int pageNo = std::max(1, r.number(QStringLiteral("page"), 1));
        QJsonArray out;
        for (int i = (pageNo - 1) * perPage; i < rows.size() && i < pageNo * perPage; ++i)
            out << rows.at(i);
        // The real server sends the count as text.
        return ok(QJsonObject{{QStringLiteral("rows"), out}, {QStringLiteral("total"), QString::number(rows.size())}});
    });
    on("GET", "fm_baza_cauta", [school](const RecordedRequest &r, const Caller &) {
        const QString q = r.text(QStringLiteral("q")).trimmed();
        QJsonArray out;
        for (const QJsonObject &row : school->fm.baza)
            if (!q.isEmpty() && baseMatches(row, q) && out.size() < 20)
                out << row;
        return ok(QJsonObject{{QStringLiteral("rows"), out}});
    });
    on("POST", "fm_baza_creeaza", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const qint64 cnp = int64Of(body.value(QStringLiteral("cnp")));
        if (cnp <= 0)
            return refuse(QStringLiteral("CNP lipsă."));
        if (baseIndexOfCnp(school->fm, cnp) >= 0)
            return refuse(QStringLiteral("Există deja un elev cu acest CNP."));
        const qint64 id = ++school->fm.nextId;
        school->fm.baza << baseRow(body, id, *school);
        return ok(QJsonObject{{QStringLiteral("id_baza"), QJsonValue(id)}});
    });
    on("POST", "fm_baza_editeaza", [school](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const qint64 id = int64Of(body.value(QStringLiteral("id_baza")));
        const int at = baseIndex(school->fm, id);
        if (at < 0)
            return refuse(QStringLiteral("Elevul nu există în baza proprie."));
        // The edit form does not send the CNP: the record keeps its own.
        QJsonObject fields = body;
        if (!fields.contains(QStringLiteral("cnp")))
            fields.insert(QStringLiteral("cnp"), school->fm.baza.at(at).value(QStringLiteral("cnp")));
        const int other = baseIndexOfCnp(school->fm, int64Of(fields.value(QStringLiteral("cnp"))));
        if (other >= 0 && other != at)
            return refuse(QStringLiteral("Există deja un elev cu acest CNP."));
        school->fm.baza[at] = baseRow(fields, id, *school);
        return ok(QJsonObject{{QStringLiteral("id_baza"), QJsonValue(id)}});
    });
    on("POST", "fm_baza_sterge", [school](const RecordedRequest &r, const Caller &) {
        const int at = baseIndex(school->fm, int64Of(r.param(QStringLiteral("id_baza"))));
        if (at < 0)
            return refuse(QStringLiteral("Elevul nu există în baza proprie."));
        school->fm.baza.removeAt(at);
        return ok();
    });
    on("POST", "fm_baza_import", [school](const RecordedRequest &r, const Caller &) {
        int imported = 0;
        int skipped = 0;
        QJsonArray errors;
        for (const QJsonValue &v : r.json().value(QStringLiteral("elevi")).toArray()) {
            const QJsonObject row = v.toObject();
            const QString cnpText = row.value(QStringLiteral("cnp")).isDouble()
                                        ? QString::number(int64Of(row.value(QStringLiteral("cnp"))))
                                        : row.value(QStringLiteral("cnp")).toString().trimmed();
            if (cnpText.size() != 13 || row.value(QStringLiteral("nume")).toString().trimmed().isEmpty()) {
                errors << QJsonObject{{QStringLiteral("cnp"), cnpText},
                                      {QStringLiteral("eroare"), QStringLiteral("Date incomplete")}};
                continue;
            }
            if (baseIndexOfCnp(school->fm, cnpText.toLongLong()) >= 0) {
                ++skipped;
                continue;
            }
            school->fm.baza << baseRow(row, ++school->fm.nextId, *school);
            ++imported;
        }
        return ok(QJsonObject{{QStringLiteral("imported"), imported},
                              {QStringLiteral("skipped"), skipped},
                              {QStringLiteral("errors"), errors}});
    });
    on("GET", "fm_template_lista", [school](const RecordedRequest &r, const Caller &) {
        const QString nivel = r.text(QStringLiteral("nivel"));
        QJsonArray out;
        for (const QJsonObject &t : school->fm.templates) {
            if (!nivel.isEmpty() && t.value(QStringLiteral("nivel")).toString() != nivel)
                continue;
            out << QJsonObject{{QStringLiteral("id_template"), t.value(QStringLiteral("id_template"))},
                               {QStringLiteral("denumire"), t.value(QStringLiteral("denumire"))},
                               {QStringLiteral("nivel"), t.value(QStringLiteral("nivel"))},
                               {QStringLiteral("nr_discipline"), t.value(QStringLiteral("discipline")).toArray().size()},
                               {QStringLiteral("data_creare"), t.value(QStringLiteral("data_creare"))},
                               {QStringLiteral("data_modificare"), t.value(QStringLiteral("data_modificare"))}};
        }
        return ok(QJsonObject{{QStringLiteral("templates"), out}});
    });
    on("GET", "fm_template_obtine", [school](const RecordedRequest &r, const Caller &) {
        const int at = templateIndex(school->fm, int64Of(r.param(QStringLiteral("id_template"))));
        if (at < 0)
            return refuse(QStringLiteral("Template inexistent."));
        return ok(school->fm.templates.at(at));
    });
    on("POST", "fm_template_salveaza", [school](const RecordedRequest &r, const Caller &) {
        QJsonObject body = r.json();
        if (body.value(QStringLiteral("denumire")).toString().trimmed().isEmpty())
            return refuse(QStringLiteral("Denumirea este obligatorie."));
        const QString now = kit::isoToday() + QStringLiteral(" 12:00:00");
        body.insert(QStringLiteral("data_modificare"), now);
        if (body.contains(QStringLiteral("id_template"))) {
            const int at = templateIndex(school->fm, int64Of(body.value(QStringLiteral("id_template"))));
            if (at < 0)
                return refuse(QStringLiteral("Template inexistent."));
            body.insert(QStringLiteral("data_creare"), school->fm.templates.at(at).value(QStringLiteral("data_creare")));
            school->fm.templates[at] = body;
            return ok(QJsonObject{{QStringLiteral("id_template"), body.value(QStringLiteral("id_template"))}});
        }
        const qint64 id = ++school->fm.nextId;
        body.insert(QStringLiteral("id_template"), QJsonValue(id));
        body.insert(QStringLiteral("data_creare"), now);
        school->fm.templates << body;
        return ok(QJsonObject{{QStringLiteral("id_template"), QJsonValue(id)}});
    });
    on("POST", "fm_template_sterge", [school](const RecordedRequest &r, const Caller &) {
        const int at = templateIndex(school->fm, int64Of(r.param(QStringLiteral("id_template"))));
        if (at < 0)
            return refuse(QStringLiteral("Template inexistent."));
        school->fm.templates.removeAt(at);
        return ok();
    });
}

} // namespace zentrix::testing
