// The demo teacher's grade book on the staff back end, over the demo
// school: classes, pupils, grades, absences, observations and the class
// master's registers. Every action checks the caller as the real server
// does; writes change the school.
#include "demo_scenario.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace zentrix::testing {

namespace {

using kit::arrayOf;
using kit::flat;
using kit::numberOf;
using kit::ok;
using kit::refuse;

const QString kNotMaster = QStringLiteral("Nu sunteți diriginte al unei clase");

// What the staff area keeps beyond the school: each teacher's own subject
// list and the class master's grade-book header and column order.
struct CadreArea {
    std::shared_ptr<DemoSchool> school;
    QHash<QString, QList<QJsonObject>> discipline; // by teacher CNP
    QJsonObject header;
    QList<QJsonObject> profesori;
    QJsonObject lookups;
    QList<QJsonObject> cadreDiscipline;
};

// --- where the client puts the county and the token -----------------------------

// api.php through the shared staff client: X-Judet and the bearer token as
// headers, `judet` in the query.
const Guard kApiRead{InHeader | InQuery, InHeader, false};
// Writes add `judet` and `token` to the body.
const Guard kApiWrite{InHeader | InQuery | InBody, InHeader | InBody, false};
// The account writes add `judet` (no token) to the body.
const Guard kAccountWrite{InHeader | InQuery | InBody, InHeader, false};
// The scripts beside api.php: X-Judet, X-Cnp and the bearer token as
// headers, `judet` in the query.
const Guard kScript{InHeader | InQuery, InHeader, true};
// ... some also with `token` in the query, or in the body of a save.
const Guard kScriptTokenInQuery{InHeader | InQuery, InHeader | InQuery, true};
const Guard kScriptTokenInBody{InHeader | InQuery, InHeader | InBody, true};
// observatii.php: headers only.
const Guard kHeadersOnly{InHeader, InHeader, true};

// --- the area's data -------------------------------------------------------------

void buildArea(CadreArea &a)
{
    const DemoSchool &s = *a.school;
    QList<QJsonObject> own;
    for (int subject : s.subjectsOf(demo::kTeacherCnp))
        own << QJsonObject{{QStringLiteral("id"), subject},
                           {QStringLiteral("denumire"), s.subjectNames.value(subject)},
                           {QStringLiteral("valid"), 1}};
    own << QJsonObject{{QStringLiteral("id"), 14},
                       {QStringLiteral("denumire"), QStringLiteral("Opțional — Robotică")},
                       {QStringLiteral("valid"), 0}};
    a.discipline.insert(demo::kTeacherCnp, own);

    const DemoClass *master = s.masterClassOf(demo::kTeacherCnp);
    const QString masterName = s.teacherByCnp(demo::kTeacherCnp)->fullName();
    a.header = QJsonObject{{QStringLiteral("id_catalog_ordine_discipline_predate"), 88},
                           {QStringLiteral("denumire_minister"), s.ministry},
                           {QStringLiteral("unitatea_de_invatamant"), s.unitName},
                           {QStringLiteral("localitatea"), s.locality},
                           {QStringLiteral("judet"), s.countyName},
                           {QStringLiteral("denumire_clasa"), master->longName},
                           {QStringLiteral("nivel_inv"), QStringLiteral("Gimnazial")},
                           {QStringLiteral("anul_scolar"), s.schoolYearText()},
                           {QStringLiteral("director"), s.director},
                           {QStringLiteral("diriginte"), masterName},
                           {QStringLiteral("secretar"), s.secretary},
                           {QStringLiteral("id_filiera"), QJsonValue::Null},
                           {QStringLiteral("id_profil"), QJsonValue::Null},
                           {QStringLiteral("id_specializare_calificare"), QJsonValue::Null},
                           {QStringLiteral("id_domeniu"), QJsonValue::Null}};

    int cadruId = 500;
    for (int subject : master->subjects) {
        const QString teacher = s.subjectTeacherName(subject);
        const QString label = teacher + QStringLiteral(" — ") + s.subjectNames.value(subject);
        a.cadreDiscipline << QJsonObject{{QStringLiteral("id_discipline_notare"), cadruId},
                                         {QStringLiteral("numele_prenumele_disciplina"), label}};
        a.profesori << QJsonObject{{QStringLiteral("id_catalog_ordine_profesori_la_catedra"), 600 + cadruId - 500},
                                   {QStringLiteral("ordine"), a.profesori.size() + 1},
                                   {QStringLiteral("numele_prenumele"), teacher},
                                   {QStringLiteral("disciplina"), s.subjectNames.value(subject)},
                                   {QStringLiteral("disci_standard"), s.subjectNames.value(subject)},
                                   {QStringLiteral("cds_optional"), QString()},
                                   {QStringLiteral("cadru_disciplina"), QString::number(cadruId)}};
        ++cadruId;
    }
    a.profesori << QJsonObject{{QStringLiteral("id_catalog_ordine_profesori_la_catedra"), 699},
                               {QStringLiteral("ordine"), 25},
                               {QStringLiteral("numele_prenumele"), masterName},
                               {QStringLiteral("disciplina"), QStringLiteral("Purtare")},
                               {QStringLiteral("disci_standard"), QStringLiteral("PURTARE")},
                               {QStringLiteral("cds_optional"), QString()},
                               {QStringLiteral("cadru_disciplina"), QJsonValue::Null}};

    QJsonArray disciplineFm;
    for (int subject : master->subjects)
        disciplineFm.append(s.subjectNames.value(subject));
    disciplineFm.append(QStringLiteral("PURTARE"));
    const auto entry = [](const char *idKey, int id, const char *nameKey, const QString &name) {
        return QJsonObject{{QLatin1String(idKey), id}, {QLatin1String(nameKey), name}};
    };
    a.lookups = QJsonObject{
        {QStringLiteral("filiere"),
         QJsonArray{entry("id_catalog_filiera", 1, "catalog_filiera", QStringLiteral("Teoretică")),
                    entry("id_catalog_filiera", 2, "catalog_filiera", QStringLiteral("Tehnologică")),
                    entry("id_catalog_filiera", 3, "catalog_filiera", QStringLiteral("Vocațională"))}},
        {QStringLiteral("profiluri"),
         QJsonArray{entry("id_catalog_profil", 1, "catalog_profil", QStringLiteral("Real")),
                    entry("id_catalog_profil", 2, "catalog_profil", QStringLiteral("Umanist"))}},
        {QStringLiteral("specializari"),
         QJsonArray{entry("id_catalog_spec_calif", 1, "catalog_spec_calif", QStringLiteral("Matematică-informatică")),
                    entry("id_catalog_spec_calif", 2, "catalog_spec_calif", QStringLiteral("Științe ale naturii"))}},
        {QStringLiteral("domenii"),
         QJsonArray{entry("id_catalod_domeniu", 1, "catalod_domeniu", QStringLiteral("Informatică")),
                    entry("id_catalod_domeniu", 2, "catalod_domeniu", QStringLiteral("Electronică"))}},
        {QStringLiteral("discipline_fm"), disciplineFm}};
}

// --- reading the school back -----------------------------------------------------

bool motivat(const QJsonObject &a)
{
    return a.value(QStringLiteral("motivat")).toInt() == 1;
}

bool ofSubject(const QJsonObject &record, int subject)
{
    return record.value(QStringLiteral("id_disciplina")).toInt() == subject;
}

QJsonObject studentJson(const DemoSchool &s, const DemoPupil &p)
{
    const DemoClass *klass = s.classById(p.classId);
    return QJsonObject{{QStringLiteral("nume_complet"), p.fullName()},
                       {QStringLiteral("id_elevi_siiir"), p.id},
                       {QStringLiteral("cnp"), p.cnp},
                       {QStringLiteral("nume"), p.nume},
                       {QStringLiteral("prenume"), p.prenume},
                       {QStringLiteral("initiala_tata"), p.initiala},
                       {QStringLiteral("blocat"), p.blocat ? 1 : 0},
                       {QStringLiteral("calificativ"), klass->qualifiers || p.qualifiers ? 1 : 0},
                       {QStringLiteral("COD_UNITATE_FORMATIUNE"), s.unitSiiir},
                       {QStringLiteral("COD_UNITATE_PJ"), s.unitSiiir},
                       {QStringLiteral("anull"), s.anull()},
                       {QStringLiteral("id_clasa"), p.classId},
                       {QStringLiteral("id_judet"), s.countyId},
                       {QStringLiteral("id_unit_sc"), s.unitId}};
}

QJsonObject classJson(const DemoSchool &s, const DemoClass &c)
{
    return QJsonObject{{QStringLiteral("id_clase"), c.id},
                       {QStringLiteral("nume_clasa"), c.name},
                       {QStringLiteral("litera"), c.litera},
                       {QStringLiteral("siiir"), QStringLiteral("SIIIR-%1").arg(c.id)},
                       {QStringLiteral("id_unit_sc"), s.unitId},
                       {QStringLiteral("anull"), s.anull()},
                       {QStringLiteral("judet"), s.countyId},
                       {QStringLiteral("numar_clasa"), c.numar},
                       {QStringLiteral("numar_elevi"), s.pupilsOf(c.id).size()}};
}

// Average of the marks of a list of grades, two decimals; none for qualifiers.
QJsonValue average(const QList<QJsonObject> &grades)
{
    double sum = 0;
    int count = 0;
    for (const QJsonObject &g : grades) {
        const int id = g.value(QStringLiteral("id_nota")).toInt();
        if (id >= 2 && id <= 11) {
            sum += id - 1;
            ++count;
        }
    }
    if (count == 0)
        return QJsonValue::Null;
    return std::round(sum / count * 100.0) / 100.0;
}

// The whole grade book as the server writes it: one line per subject,
// lines parted by <br>, a blank line before the absences (the client turns
// the breaks into new lines).
QString notareText(const DemoSchool &s, const DemoPupil &p)
{
    const DemoClass *klass = s.classById(p.classId);
    const QList<QJsonObject> grades = s.gradesOf(p.id);
    QStringList lines;
    for (int subject : klass->subjects) {
        QStringList parts;
        for (const QJsonObject &g : grades)
            if (ofSubject(g, subject))
                parts << g.value(QStringLiteral("nota")).toString() + QStringLiteral("&nbsp;(")
                        + g.value(QStringLiteral("data_format")).toString() + QLatin1Char(')');
        if (!parts.isEmpty())
            lines << s.subjectNames.value(subject) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    const QList<QJsonObject> absences = s.absencesOf(p.id);
    const auto excused = std::count_if(absences.begin(), absences.end(), motivat);
    return lines.join(QStringLiteral("<br>")) + QStringLiteral("<br><br>Absențe: %1 (motivate: %2)")
                                                     .arg(absences.size())
                                                     .arg(excused);
}

QJsonObject namedRow(const DemoPupil &p)
{
    return QJsonObject{{QStringLiteral("cnp"), p.cnp},
                       {QStringLiteral("id_elevi_siiir"), p.id},
                       {QStringLiteral("nume_complet"), p.fullName()},
                       {QStringLiteral("nume"), p.nume + QLatin1Char(' ') + p.prenume}};
}

QJsonObject unexcusedEntry(const QJsonObject &a)
{
    return QJsonObject{{QStringLiteral("id_absenta"), a.value(QStringLiteral("id_absenta"))},
                       {QStringLiteral("data"), a.value(QStringLiteral("data"))},
                       {QStringLiteral("data_format"), a.value(QStringLiteral("data_format"))},
                       {QStringLiteral("disciplina"), a.value(QStringLiteral("disciplina"))}};
}

// A record of list with key == id, or end().
template <typename List>
auto byId(List &list, const char *key, int id)
{
    return std::find_if(list.begin(), list.end(),
                        [key, id](const QJsonObject &o) { return o.value(QLatin1String(key)).toInt() == id; });
}

// The pupil and subject a grade or an absence is recorded for, or the
// refusal of the write.
struct EntryTarget {
    const DemoPupil *pupil = nullptr;
    int subject = 0;
    std::optional<FakeReply> refusal;
};

EntryTarget entryTarget(const DemoSchool &s, const QJsonObject &body)
{
    EntryTarget t;
    t.pupil = s.pupilById(numberOf(body.value(QStringLiteral("id_elevi_siiir"))));
    t.subject = numberOf(body.value(QStringLiteral("disciplina")));
    if (!t.pupil)
        t.refusal = refuse(QStringLiteral("Elevul nu a fost găsit"));
    else if (t.pupil->blocat)
        t.refusal = refuse(QStringLiteral("Elevul este blocat de administrator"));
    else if (!s.subjectNames.contains(t.subject))
        t.refusal = refuse(QStringLiteral("Disciplina nu există"));
    return t;
}

// --- installers ------------------------------------------------------------------

void installGradeBook(AreaRoutes &routes, const std::shared_ptr<CadreArea> &a)
{
    const std::shared_ptr<DemoSchool> s = a->school;
    const QString api = paths::kCadre;

    routes.on("GET", api, QStringLiteral("classes"), kApiRead, [s](const RecordedRequest &, const Caller &c) {
        QJsonArray classes;
        for (const DemoClass &klass : s->classesOf(c.account))
            classes.append(classJson(*s, klass));
        return ok(QJsonObject{{QStringLiteral("classes"), classes}});
    });
    routes.on("GET", api, QStringLiteral("subjects"), kApiRead, [s](const RecordedRequest &, const Caller &c) {
        QJsonArray subjects;
        int order = 1;
        for (int id : s->subjectsOf(c.account))
            subjects.append(QJsonObject{{QStringLiteral("id_disciplina"), id},
                                        {QStringLiteral("nume_disciplina"), s->subjectNames.value(id)},
                                        {QStringLiteral("ordine"), order++}});
        return ok(QJsonObject{{QStringLiteral("subjects"), subjects}});
    });
    routes.on("GET", api, QStringLiteral("students"), kApiRead, [s](const RecordedRequest &r, const Caller &) {
        const DemoClass *klass = s->classByNumber(r.number(QStringLiteral("numar_clasa")));
        QJsonArray students;
        if (klass && r.number(QStringLiteral("id_unit_sc")) == s->unitId)
            for (const DemoPupil &p : s->pupilsOf(klass->id))
                students.append(studentJson(*s, p));
        return ok(QJsonObject{{QStringLiteral("students"), students}});
    });
    routes.on("GET", api, QStringLiteral("grade_values"), kApiRead, [s](const RecordedRequest &, const Caller &) {
        return kit::list(s->gradeValues, QStringLiteral("grade_values"));
    });

    // The teacher's own subject list.
    routes.on("GET", api, QStringLiteral("discipline"), kApiRead, [a](const RecordedRequest &, const Caller &c) {
        return kit::list(a->discipline.value(c.account), QStringLiteral("discipline"));
    });
    routes.on("POST", api, QStringLiteral("discipline"), kApiWrite, [a](const RecordedRequest &r, const Caller &c) {
        const QString name = r.json().value(QStringLiteral("denumire")).toString().trimmed();
        if (name.isEmpty())
            return refuse(QStringLiteral("Denumirea disciplinei este obligatorie"));
        const QJsonObject created{{QStringLiteral("id"), ++a->school->nextId},
                                  {QStringLiteral("denumire"), name},
                                  {QStringLiteral("valid"), 1}};
        a->discipline[c.account] << created;
        return ok(created, QStringLiteral("Disciplină adăugată"));
    });
    routes.on("PUT", api, QStringLiteral("discipline"), kApiWrite, [a](const RecordedRequest &r, const Caller &c) {
        QList<QJsonObject> &own = a->discipline[c.account];
        const auto it = byId(own, "id", r.number(QStringLiteral("id")));
        if (it == own.end())
            return refuse(QStringLiteral("Disciplina nu există"));
        const QJsonObject body = r.json();
        if (body.contains(QStringLiteral("denumire"))) {
            const QString name = body.value(QStringLiteral("denumire")).toString().trimmed();
            if (name.isEmpty())
                return refuse(QStringLiteral("Denumirea disciplinei este obligatorie"));
            it->insert(QStringLiteral("denumire"), name);
        }
        if (body.contains(QStringLiteral("valid")))
            it->insert(QStringLiteral("valid"), numberOf(body.value(QStringLiteral("valid"))) == 1 ? 1 : 0);
        return ok(QJsonValue::Undefined, QStringLiteral("Disciplină actualizată"));
    });
    routes.on("DELETE", api, QStringLiteral("discipline"), kApiRead, [a](const RecordedRequest &r, const Caller &c) {
        QList<QJsonObject> &own = a->discipline[c.account];
        const auto it = byId(own, "id", r.number(QStringLiteral("id")));
        if (it == own.end())
            return refuse(QStringLiteral("Disciplina nu există"));
        // A subject with grades in the grade book stays.
        const int id = numberOf(it->value(QStringLiteral("id")));
        for (const QJsonObject &g : a->school->grades)
            if (g.value(QStringLiteral("id_disciplina")).toInt() == id)
                return refuse(QStringLiteral("Disciplina are note în catalog și nu poate fi ștearsă"));
        own.erase(it);
        return ok(QJsonValue::Undefined, QStringLiteral("Disciplină ștearsă"));
    });

    routes.on("GET", api, QStringLiteral("grades"), kApiRead, [s](const RecordedRequest &r, const Caller &) {
        return kit::list(s->gradesOf(r.number(QStringLiteral("id_elevi_siiir"))), QStringLiteral("grades"));
    });
    routes.on("POST", api, QStringLiteral("grades"), kApiWrite, [s](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const EntryTarget target = entryTarget(*s, body);
        if (target.refusal)
            return *target.refusal;
        const int idNota = numberOf(body.value(QStringLiteral("nota")));
        QString date = body.value(QStringLiteral("data")).toString();
        if (s->gradeLabel(idNota).isEmpty())
            return refuse(QStringLiteral("Nota nu este validă"));
        if (!QDate::fromString(date, Qt::ISODate).isValid())
            date = kit::isoToday();
        const QJsonObject grade = s->addGrade(*target.pupil, target.subject, idNota, date);
        return ok(QJsonObject{{QStringLiteral("id_note_catalog"), grade.value(QStringLiteral("id_note_catalog"))}},
                  QStringLiteral("Notă adăugată"));
    });
    routes.on("PUT", api, QStringLiteral("grades"), kApiWrite, [s](const RecordedRequest &r, const Caller &) {
        const auto it = byId(s->grades, "id_note_catalog", r.number(QStringLiteral("id")));
        if (it == s->grades.end())
            return refuse(QStringLiteral("Nota nu există"));
        const QJsonObject body = r.json();
        const int idNota = numberOf(body.value(QStringLiteral("nota")));
        if (s->gradeLabel(idNota).isEmpty())
            return refuse(QStringLiteral("Nota nu este validă"));
        const QString date = body.value(QStringLiteral("data")).toString();
        it->insert(QStringLiteral("id_nota"), idNota);
        it->insert(QStringLiteral("nota"), s->gradeLabel(idNota));
        if (QDate::fromString(date, Qt::ISODate).isValid()) {
            it->insert(QStringLiteral("data"), date);
            it->insert(QStringLiteral("data_format"), kit::displayDate(date));
        }
        return ok(QJsonValue::Undefined, QStringLiteral("Notă actualizată"));
    });
    routes.on("DELETE", api, QStringLiteral("grades"), kApiRead, [s](const RecordedRequest &r, const Caller &) {
        const auto it = byId(s->grades, "id_note_catalog", r.number(QStringLiteral("id")));
        if (it == s->grades.end())
            return refuse(QStringLiteral("Nota nu există"));
        s->grades.erase(it);
        return ok(QJsonValue::Undefined, QStringLiteral("Notă ștearsă"));
    });

    routes.on("GET", api, QStringLiteral("absences"), kApiRead, [s](const RecordedRequest &r, const Caller &) {
        const QList<QJsonObject> list = s->absencesOf(r.number(QStringLiteral("id_elevi_siiir")));
        const auto excused = std::count_if(list.begin(), list.end(), motivat);
        return ok(QJsonObject{{QStringLiteral("absences"), arrayOf(list)},
                              {QStringLiteral("total"), list.size()},
                              {QStringLiteral("motivate"), int(excused)},
                              {QStringLiteral("nemotivate"), int(list.size() - excused)}});
    });
    routes.on("POST", api, QStringLiteral("absences"), kApiWrite, [s](const RecordedRequest &r, const Caller &) {
        const EntryTarget target = entryTarget(*s, r.json());
        if (target.refusal)
            return *target.refusal;
        const QJsonObject absence = s->addAbsence(*target.pupil, target.subject, kit::isoToday(), false);
        return ok(QJsonObject{{QStringLiteral("id_absenta"), absence.value(QStringLiteral("id_absenta"))}},
                  QStringLiteral("Absență adăugată"));
    });
    routes.on("DELETE", api, QStringLiteral("absences"), kApiRead, [s](const RecordedRequest &r, const Caller &) {
        const auto it = byId(s->absences, "id_absenta", r.number(QStringLiteral("id")));
        if (it == s->absences.end())
            return refuse(QStringLiteral("Absența nu există"));
        s->absences.erase(it);
        return ok(QJsonValue::Undefined, QStringLiteral("Absență ștearsă"));
    });

    routes.on("GET", api, QStringLiteral("student_all_grades"), kApiRead, [s](const RecordedRequest &r, const Caller &) {
        const DemoPupil *p = s->pupilById(r.number(QStringLiteral("id_elevi_siiir")));
        if (!p)
            return refuse(QStringLiteral("Elevul nu a fost găsit"));
        return ok(QJsonObject{{QStringLiteral("notare"), notareText(*s, *p)}});
    });

    routes.on("GET", api, QStringLiteral("statistici_clasa"), kApiRead, [s](const RecordedRequest &r, const Caller &) {
        const DemoClass *klass = s->classByNumber(r.number(QStringLiteral("numar_clasa")));
        const int subject = r.number(QStringLiteral("id_disciplina"));
        QJsonArray elevi;
        if (klass) {
            for (const DemoPupil &p : s->pupilsOf(klass->id)) {
                QJsonArray note;
                QList<QJsonObject> own;
                for (const QJsonObject &g : s->gradesOf(p.id))
                    if (ofSubject(g, subject)) {
                        note.append(g.value(QStringLiteral("nota")));
                        own << g;
                    }
                int excused = 0;
                int unexcused = 0;
                for (const QJsonObject &ab : s->absencesOf(p.id))
                    if (ofSubject(ab, subject))
                        (motivat(ab) ? excused : unexcused) += 1;
                elevi.append(QJsonObject{{QStringLiteral("nume"), p.fullName()},
                                         {QStringLiteral("note"), note},
                                         {QStringLiteral("nr_note"), note.size()},
                                         {QStringLiteral("media"), average(own)},
                                         {QStringLiteral("absente_motivate"), excused},
                                         {QStringLiteral("absente_nemotivate"), unexcused}});
            }
        }
        return ok(QJsonObject{{QStringLiteral("disciplina"), s->subjectNames.value(subject)},
                              {QStringLiteral("elevi"), elevi}});
    });

    routes.on("GET", api, QStringLiteral("student_progress"), kApiRead, [a](const RecordedRequest &r, const Caller &c) {
        const DemoSchool &s = *a->school;
        const DemoPupil *p = s.pupilById(r.number(QStringLiteral("id_elevi_siiir")));
        if (!p)
            return refuse(QStringLiteral("Elevul nu a fost găsit"));
        const int subject = r.number(QStringLiteral("id_disciplina"));
        QJsonArray note;
        for (const QJsonObject &g : s.gradesOf(p->id))
            if (ofSubject(g, subject))
                note.append(QJsonObject{{QStringLiteral("nota"), g.value(QStringLiteral("nota"))},
                                        {QStringLiteral("data_format"), g.value(QStringLiteral("data_format"))}});
        QJsonArray absente;
        for (const QJsonObject &ab : s.absencesOf(p->id))
            if (ofSubject(ab, subject))
                absente.append(QJsonObject{{QStringLiteral("data_format"), ab.value(QStringLiteral("data_format"))},
                                           {QStringLiteral("motivat"), ab.value(QStringLiteral("motivat"))}});
        QString subjectName = s.subjectNames.value(subject);
        for (const QJsonObject &o : a->discipline.value(c.account))
            if (o.value(QStringLiteral("id")).toInt() == subject)
                subjectName = o.value(QStringLiteral("denumire")).toString();
        return ok(QJsonObject{{QStringLiteral("elev"), p->fullName()},
                              {QStringLiteral("clasa"), s.classById(p->classId)->name},
                              {QStringLiteral("disciplina"), subjectName},
                              {QStringLiteral("note"), note},
                              {QStringLiteral("absente"), absente}});
    });

    routes.on("GET", api, QStringLiteral("profile"), kApiRead, [s](const RecordedRequest &, const Caller &c) {
        const DemoTeacher *t = s->teacherByCnp(c.account);
        return ok(QJsonObject{{QStringLiteral("email"), t->email},
                              {QStringLiteral("cnp"), t->cnp},
                              {QStringLiteral("nume"), t->nume},
                              {QStringLiteral("prenume"), t->prenume}});
    });
    routes.on("PUT", api, QStringLiteral("profile"), kAccountWrite, [s](const RecordedRequest &r, const Caller &c) {
        const QString email = r.json().value(QStringLiteral("email")).toString().trimmed();
        if (!email.contains(QLatin1Char('@')))
            return refuse(QStringLiteral("Adresa de email nu este validă"));
        s->teacherByCnp(c.account)->email = email;
        return ok(QJsonValue::Undefined, QStringLiteral("Email actualizat cu succes"));
    });
    // The new password is the one the next sign-in needs.
    routes.on("POST", api, QStringLiteral("change_password"), kAccountWrite, [s](const RecordedRequest &r, const Caller &c) {
        DemoAccount *account = s->account(BackEnd::Staff, c.account);
        const QJsonObject body = r.json();
        if (!account || body.value(QStringLiteral("parola_veche")).toString() != account->password)
            return refuse(QStringLiteral("Parola veche este incorectă"));
        const QString next = body.value(QStringLiteral("parola_noua")).toString();
        if (next.size() < 4)
            return refuse(QStringLiteral("Parola nouă trebuie să aibă cel puțin 4 caractere"));
        account->password = next;
        return ok(QJsonValue::Undefined, QStringLiteral("Parola a fost schimbată cu succes"));
    });
}

// An action of the class master: refused for a teacher who leads no class.
using MasterHandler = std::function<FakeReply(const RecordedRequest &, const DemoClass &)>;

AreaHandler forMaster(const std::shared_ptr<DemoSchool> &s, MasterHandler handler)
{
    return [s, handler](const RecordedRequest &r, const Caller &c) {
        const DemoClass *klass = s->masterClassOf(c.account);
        if (!klass)
            return refuse(kNotMaster);
        return handler(r, *klass);
    };
}

void installClassMaster(AreaRoutes &routes, const std::shared_ptr<CadreArea> &a)
{
    const std::shared_ptr<DemoSchool> s = a->school;

    routes.on("GET", paths::cadreScript(QStringLiteral("diriginte.php")), {}, kScript,
              [s](const RecordedRequest &, const Caller &c) {
                  const DemoClass *klass = s->masterClassOf(c.account);
                  if (!klass)
                      return flat(QJsonObject{{QStringLiteral("is_diriginte"), false}});
                  return flat(QJsonObject{{QStringLiteral("is_diriginte"), true},
                                          {QStringLiteral("id_clasa"), klass->id},
                                          {QStringLiteral("clasa_denumire"), klass->name}});
              });

    routes.on("GET", paths::cadreScript(QStringLiteral("absente_nemotivate.php")), {}, kScript,
              forMaster(s, [s](const RecordedRequest &, const DemoClass &klass) {
                  QJsonArray elevi;
                  int total = 0;
                  int index = 0;
                  for (const DemoPupil &p : s->pupilsOf(klass.id)) {
                      QList<QJsonObject> open;
                      for (const QJsonObject &ab : s->absencesOf(p.id))
                          if (!motivat(ab))
                              open << ab;
                      if (open.isEmpty())
                          continue;
                      total += open.size();
                      QJsonArray flatList;
                      QJsonArray groups;
                      QList<int> subjects;
                      for (const QJsonObject &ab : open) {
                          flatList.append(unexcusedEntry(ab));
                          const int subject = ab.value(QStringLiteral("id_disciplina")).toInt();
                          if (!subjects.contains(subject))
                              subjects << subject;
                      }
                      // Every other pupil also comes grouped by subject.
                      if (index++ % 2 == 0) {
                          for (int subject : subjects) {
                              QJsonArray inGroup;
                              for (const QJsonObject &ab : open)
                                  if (ofSubject(ab, subject))
                                      inGroup.append(unexcusedEntry(ab));
                              groups.append(QJsonObject{{QStringLiteral("disciplina"), s->subjectNames.value(subject)},
                                                        {QStringLiteral("absente"), inGroup}});
                          }
                      }
                      elevi.append(QJsonObject{{QStringLiteral("id_elevi_siiir"), p.id},
                                               {QStringLiteral("nume"), p.fullName()},
                                               {QStringLiteral("total_absente"), open.size()},
                                               {QStringLiteral("discipline"), groups},
                                               {QStringLiteral("absente"), flatList}});
                  }
                  return flat(QJsonObject{{QStringLiteral("total_absente_nemotivate"), total},
                                          {QStringLiteral("elevi"), elevi}});
              }));

    routes.on("PUT", paths::cadreScript(QStringLiteral("motiveaza_absenta.php")), {}, kScript,
              forMaster(s, [s](const RecordedRequest &r, const DemoClass &klass) {
                  const QJsonArray ids = r.json().value(QStringLiteral("absente")).toArray();
                  if (ids.isEmpty())
                      return refuse(QStringLiteral("Nu a fost selectată nicio absență"));
                  int done = 0;
                  for (const QJsonValue &v : ids) {
                      const int id = numberOf(v);
                      for (QJsonObject &ab : s->absences) {
                          const DemoPupil *p = s->pupilById(ab.value(QStringLiteral("id_elevi_siiir")).toInt());
                          if (ab.value(QStringLiteral("id_absenta")).toInt() == id && p && p->classId == klass.id
                              && !motivat(ab)) {
                              ab.insert(QStringLiteral("motivat"), 1);
                              ++done;
                          }
                      }
                  }
                  const QString message = done == 1 ? QStringLiteral("A fost motivată o absență")
                                                    : QStringLiteral("Au fost motivate %1 absențe").arg(done);
                  return flat(QJsonObject{{QStringLiteral("motivate"), done}}, message);
              }));

    routes.on("GET", paths::cadreScript(QStringLiteral("elevi_clasa.php")), {}, kScriptTokenInQuery,
              forMaster(s, [s](const RecordedRequest &, const DemoClass &klass) {
                  QJsonArray elevi;
                  for (const DemoPupil &p : s->pupilsOf(klass.id)) {
                      QJsonObject row = namedRow(p);
                      row.insert(QStringLiteral("prenume"), p.prenume);
                      elevi.append(row);
                  }
                  return flat(QJsonObject{{QStringLiteral("elevi"), elevi}});
              }));

    routes.on("GET", paths::cadreScript(QStringLiteral("carnet_elev.php")), {}, kScriptTokenInQuery,
              forMaster(s, [s](const RecordedRequest &r, const DemoClass &klass) {
                  const DemoPupil *p = s->pupilById(r.number(QStringLiteral("id_elevi_siiir")));
                  if (!p || p->classId != klass.id)
                      return refuse(QStringLiteral("Elevul nu face parte din clasa dumneavoastră"));
                  QJsonArray discipline;
                  for (int subject : klass.subjects) {
                      QJsonArray note;
                      QList<QJsonObject> own;
                      for (const QJsonObject &g : s->gradesOf(p->id))
                          if (ofSubject(g, subject)) {
                              own << g;
                              note.append(QJsonObject{{QStringLiteral("nota"), g.value(QStringLiteral("nota"))},
                                                      {QStringLiteral("data"), g.value(QStringLiteral("data"))},
                                                      {QStringLiteral("data_format"), g.value(QStringLiteral("data_format"))}});
                          }
                      QJsonArray absente;
                      for (const QJsonObject &ab : s->absencesOf(p->id))
                          if (ofSubject(ab, subject))
                              absente.append(QJsonObject{{QStringLiteral("motivat"), ab.value(QStringLiteral("motivat"))},
                                                         {QStringLiteral("data"), ab.value(QStringLiteral("data"))},
                                                         {QStringLiteral("data_format"), ab.value(QStringLiteral("data_format"))}});
                      const QJsonValue avg = average(own);
                      discipline.append(QJsonObject{
                          {QStringLiteral("disciplina"), s->subjectNames.value(subject)},
                          {QStringLiteral("profesor"), s->subjectTeacherName(subject)},
                          {QStringLiteral("medie"), avg.isNull() ? QJsonValue(QJsonValue::Null)
                                                                 : QJsonValue(QString::number(avg.toDouble(), 'f', 2))},
                          {QStringLiteral("note"), note},
                          {QStringLiteral("absente"), absente}});
                  }
                  return flat(QJsonObject{{QStringLiteral("nume_elev"), p->fullName()},
                                          {QStringLiteral("discipline"), discipline}});
              }));

    const QString diriginteDate = paths::cadreScript(QStringLiteral("diriginte_date.php"));
    // The address and register lists: every pupil of the class, with the
    // saved record (when there is one) under `key` and its flag `are_<key>`.
    const auto savedRecords = [s](QHash<QString, QJsonObject> DemoSchool::*records, const QString &key) {
        return forMaster(s, [s, records, key](const RecordedRequest &, const DemoClass &klass) {
            const QHash<QString, QJsonObject> &saved = (*s).*records;
            QJsonArray elevi;
            for (const DemoPupil &p : s->pupilsOf(klass.id)) {
                QJsonObject row = namedRow(p);
                const bool has = saved.contains(p.cnp);
                row.insert(QStringLiteral("are_") + key, has);
                if (has)
                    row.insert(key, saved.value(p.cnp));
                elevi.append(row);
            }
            return ok(QJsonObject{{QStringLiteral("elevi"), elevi}});
        });
    };
    routes.on("GET", diriginteDate, QStringLiteral("adrese"), kScriptTokenInQuery,
              savedRecords(&DemoSchool::adrese, QStringLiteral("adresa")));
    routes.on("GET", diriginteDate, QStringLiteral("registru"), kScriptTokenInQuery,
              savedRecords(&DemoSchool::registru, QStringLiteral("registru")));
    routes.on("GET", diriginteDate, QStringLiteral("contacte"), kScriptTokenInQuery,
              forMaster(s, [s](const RecordedRequest &, const DemoClass &klass) {
                  QJsonArray elevi;
                  for (const DemoPupil &p : s->pupilsOf(klass.id)) {
                      QJsonObject row = namedRow(p);
                      const QJsonObject contact = s->contacte.value(p.id);
                      for (auto it = contact.begin(); it != contact.end(); ++it)
                          row.insert(it.key(), it.value());
                      elevi.append(row);
                  }
                  // This register answers with the list at the top level.
                  return flat(QJsonObject{{QStringLiteral("elevi"), elevi}});
              }));

    // A save for one pupil of the master class: the pupil is checked, then
    // save(body, pupil) stores the row and answers.
    using PupilSave = std::function<FakeReply(const QJsonObject &, const DemoPupil &)>;
    const auto pupilSave = [s](PupilSave save) {
        return forMaster(s, [s, save](const RecordedRequest &r, const DemoClass &klass) {
            const QJsonObject body = r.json();
            const DemoPupil *p = body.contains(QStringLiteral("cnp"))
                ? s->pupilByCnp(body.value(QStringLiteral("cnp")).toString())
                : s->pupilById(numberOf(body.value(QStringLiteral("id_elevi_siiir"))));
            if (!p || p->classId != klass.id)
                return refuse(QStringLiteral("Elevul nu a fost găsit în clasa dumneavoastră"));
            return save(body, *p);
        });
    };
    routes.on("POST", diriginteDate, QStringLiteral("adresa"), kScriptTokenInBody,
              pupilSave([s](QJsonObject body, const DemoPupil &p) {
                  for (const char *key : {"cnp", "token"})
                      body.remove(QLatin1String(key));
                  s->adrese.insert(p.cnp, body);
                  return ok(QJsonValue::Undefined, QStringLiteral("Adresa a fost salvată"));
              }));
    routes.on("POST", diriginteDate, QStringLiteral("registru_save"), kScriptTokenInBody,
              pupilSave([s](const QJsonObject &body, const DemoPupil &p) {
                  s->registru.insert(p.cnp, QJsonObject{{QStringLiteral("numar"), numberOf(body.value(QStringLiteral("numar")))},
                                                        {QStringLiteral("volumul"), body.value(QStringLiteral("volumul"))},
                                                        {QStringLiteral("pagina"), numberOf(body.value(QStringLiteral("pagina")))}});
                  return ok(QJsonValue::Undefined, QStringLiteral("Datele din registru au fost salvate"));
              }));
    routes.on("POST", diriginteDate, QStringLiteral("contact_save"), kScriptTokenInBody,
              pupilSave([s](const QJsonObject &body, const DemoPupil &p) {
                  s->contacte.insert(p.id,
                                     QJsonObject{{QStringLiteral("telefon"), body.value(QStringLiteral("telefon"))},
                                                 {QStringLiteral("email"), body.value(QStringLiteral("email"))},
                                                 {QStringLiteral("primesc_email"),
                                                  numberOf(body.value(QStringLiteral("primesc_email"))) == 1 ? 1 : 0}});
                  return ok(QJsonValue::Undefined, QStringLiteral("Contactul a fost salvat"));
              }));
}



void installCatalogOrdine(AreaRoutes &routes, const std::shared_ptr<CadreArea> &a)
{
    const std::shared_ptr<DemoSchool> s = a->school;
    const QString script = paths::cadreScript(QStringLiteral("catalog_ordine.php"));
    const QString pdfPath = paths::cadreScript(QStringLiteral("catalog_generat/catalog_7B.pdf"));

    routes.on("GET", script, QStringLiteral("get_catalog"), kScript,
              forMaster(s, [a](const RecordedRequest &, const DemoClass &klass) {
                  const DemoSchool &school = *a->school;
                  QList<QJsonObject> rows = a->profesori;
                  std::sort(rows.begin(), rows.end(), [](const QJsonObject &x, const QJsonObject &y) {
                      return x.value(QStringLiteral("ordine")).toInt() < y.value(QStringLiteral("ordine")).toInt();
                  });
                  const QJsonObject info{{QStringLiteral("unitate"), school.unitName},
                                         {QStringLiteral("denumire_clasa"), klass.longName},
                                         {QStringLiteral("an_scolar"), school.schoolYearText()},
                                         {QStringLiteral("nume"), school.teacherByCnp(klass.masterCnp)->fullName()},
                                         {QStringLiteral("siiir_unitate"), school.unitSiiir}};
                  return ok(QJsonObject{
                      {QStringLiteral("header"), a->header.isEmpty() ? QJsonValue(QJsonArray()) : QJsonValue(a->header)},
                      {QStringLiteral("diriginte_info"), info},
                      {QStringLiteral("profesori"), arrayOf(rows)}});
              }));
    routes.on("GET", script, QStringLiteral("lookups"), kScript,
              [a](const RecordedRequest &, const Caller &) { return ok(a->lookups); });
    routes.on("GET", script, QStringLiteral("cadre_discipline"), kScript, [a](const RecordedRequest &, const Caller &) {
        return kit::list(a->cadreDiscipline, QStringLiteral("cadre_discipline"));
    });
    routes.on("POST", script, QStringLiteral("save_header"), kScript,
              forMaster(s, [a](const RecordedRequest &r, const DemoClass &) {
                  const QJsonObject body = r.json();
                  if (body.value(QStringLiteral("unitatea_de_invatamant")).toString().trimmed().isEmpty())
                      return refuse(QStringLiteral("Unitatea de învățământ este obligatorie"));
                  QJsonObject header = a->header;
                  for (auto it = body.begin(); it != body.end(); ++it)
                      header.insert(it.key(), it.value());
                  header.remove(QStringLiteral("siiir_unitate"));
                  if (!header.contains(QStringLiteral("id_catalog_ordine_discipline_predate")))
                      header.insert(QStringLiteral("id_catalog_ordine_discipline_predate"), ++a->school->nextId);
                  a->header = header;
                  return ok(QJsonValue::Undefined, QStringLiteral("Antetul catalogului a fost salvat"));
              }));
    routes.on("POST", script, QStringLiteral("save_profesor"), kScript,
              forMaster(s, [a](const RecordedRequest &r, const DemoClass &) {
                  const QJsonObject body = r.json();
                  const int ordine = numberOf(body.value(QStringLiteral("ordine")));
                  if (ordine < 1 || ordine > 30)
                      return refuse(QStringLiteral("Numărul coloanei trebuie să fie între 1 și 30"));
                  const auto it = byId(a->profesori, "id_catalog_ordine_profesori_la_catedra",
                                       numberOf(body.value(QStringLiteral("id"))));
                  if (body.contains(QStringLiteral("id")) && it == a->profesori.end())
                      return refuse(QStringLiteral("Rândul nu există"));
                  QJsonObject row;
                  if (it != a->profesori.end())
                      row = *it;
                  else
                      row.insert(QStringLiteral("id_catalog_ordine_profesori_la_catedra"), ++a->school->nextId);
                  QString disciplina;
                  const QString cadru = body.value(QStringLiteral("cadru_disciplina")).toVariant().toString();
                  for (const QJsonObject &c : a->cadreDiscipline)
                      if (QString::number(c.value(QStringLiteral("id_discipline_notare")).toInt()) == cadru)
                          disciplina = c.value(QStringLiteral("numele_prenumele_disciplina"))
                                           .toString()
                                           .section(QStringLiteral(" — "), 1);
                  row.insert(QStringLiteral("ordine"), ordine);
                  row.insert(QStringLiteral("numele_prenumele"), body.value(QStringLiteral("numele_prenumele")));
                  row.insert(QStringLiteral("disci_standard"), body.value(QStringLiteral("disci_standard")));
                  row.insert(QStringLiteral("cds_optional"), body.value(QStringLiteral("cds_optional")).toString());
                  row.insert(QStringLiteral("cadru_disciplina"),
                             cadru.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(cadru));
                  row.insert(QStringLiteral("disciplina"),
                             disciplina.isEmpty() ? body.value(QStringLiteral("disci_standard")) : QJsonValue(disciplina));
                  if (it != a->profesori.end())
                      *it = row;
                  else
                      a->profesori << row;
                  return ok(QJsonValue::Undefined, QStringLiteral("Coloana a fost salvată"));
              }));
    routes.on("POST", script, QStringLiteral("delete_profesor"), kScript,
              forMaster(s, [a](const RecordedRequest &r, const DemoClass &) {
                  const int id = numberOf(r.json().value(QStringLiteral("id")));
                  const auto removed = a->profesori.removeIf([id](const QJsonObject &o) {
                      return o.value(QStringLiteral("id_catalog_ordine_profesori_la_catedra")).toInt() == id;
                  });
                  if (removed == 0)
                      return refuse(QStringLiteral("Rândul nu există"));
                  return ok(QJsonValue::Undefined, QStringLiteral("Coloana a fost ștearsă"));
              }));
    FakeBackend *server = &routes.backend();
    routes.on("GET", script, QStringLiteral("get_pdf"), kScript,
              forMaster(s, [server, pdfPath](const RecordedRequest &, const DemoClass &) {
                  QUrl url = server->publicUrl();
                  url.setPath(pdfPath);
                  return ok(QJsonObject{{QStringLiteral("url"), url.toString()},
                                        {QStringLiteral("exista_fisier"), true},
                                        {QStringLiteral("data_generare"), QStringLiteral("2025-11-20 12:30:00")}});
              }));
    // The generated file is served as a plain file.
    routes.open("GET", pdfPath, {}, [](const RecordedRequest &) {
        return FakeReply::bytes(kit::samplePdf("Catalog - clasa a VII-a B"), QByteArrayLiteral("application/pdf"));
    });
}

void installObservatii(AreaRoutes &routes, const std::shared_ptr<CadreArea> &a)
{
    const std::shared_ptr<DemoSchool> s = a->school;
    const QString script = paths::cadreScript(QStringLiteral("observatii.php"));
    routes.on("POST", script, QStringLiteral("get_observatii"), kHeadersOnly, [s](const RecordedRequest &r, const Caller &) {
        QList<QJsonObject> list = s->observations.value(r.json().value(QStringLiteral("elev_cnp")).toString());
        std::reverse(list.begin(), list.end()); // newest first
        return ok(arrayOf(list));
    });
    routes.on("POST", script, QStringLiteral("add_observatie"), kHeadersOnly, [s](const RecordedRequest &r, const Caller &) {
        const QJsonObject body = r.json();
        const QString cnp = body.value(QStringLiteral("elev_cnp")).toString();
        if (!s->pupilByCnp(cnp))
            return refuse(QStringLiteral("Elevul nu a fost găsit"));
        const QString categorie = body.value(QStringLiteral("categorie")).toString().trimmed();
        const QString emoji = body.value(QStringLiteral("emoji")).toString();
        const QString mesaj = body.value(QStringLiteral("mesaj")).toString().trimmed();
        if (categorie.isEmpty() && mesaj.isEmpty())
            return refuse(QStringLiteral("Observația este goală"));
        const QString titlu = emoji.isEmpty() ? categorie : emoji + QLatin1Char(' ') + categorie;
        const int id = ++s->nextId;
        s->observations[cnp] << QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("titlu"), titlu},
            {QStringLiteral("continut"), mesaj.isEmpty() ? categorie : mesaj},
            {QStringLiteral("creat_la"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
        return ok(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Observație trimisă"));
    });
    routes.on("POST", script, QStringLiteral("delete_observatie"), kHeadersOnly, [s](const RecordedRequest &r, const Caller &) {
        const int id = numberOf(r.json().value(QStringLiteral("observatie_id")));
        for (auto it = s->observations.begin(); it != s->observations.end(); ++it) {
            if (it->removeIf([id](const QJsonObject &o) { return o.value(QStringLiteral("id")).toInt() == id; }) > 0)
                return ok(QJsonValue::Undefined, QStringLiteral("Observație ștearsă"));
        }
        return refuse(QStringLiteral("Observația nu există"));
    });
}

} // namespace

void installCadreScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    auto area = std::make_shared<CadreArea>();
    area->school = school;
    buildArea(*area);
    AreaRoutes routes(backend, school->signIns, BackEnd::Staff);
    installGradeBook(routes, area);
    installClassMaster(routes, area);
    installCatalogOrdine(routes, area);
    installObservatii(routes, area);
}

} // namespace zentrix::testing
