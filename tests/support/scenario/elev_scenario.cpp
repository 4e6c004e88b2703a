// The pupil portal on the student back end: the demo pupil's school years,
// today's situation, each year's grades and absences, record book and
// details, and the account's password and recovery e-mail. The current
// year is read from the school's grade book, so what a teacher writes
// shows to the pupil.
#include "demo_scenario.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace zentrix::testing {

namespace {

using kit::ok;
using kit::refuse;

// The data actions carry the county and the token in the body besides the
// shared client's headers; the account actions carry the county in the
// query, and their writes repeat county and token in the body.
const Guard kData{InHeader | InBody, InHeader | InBody, false};
const Guard kAccountRead{InHeader | InQuery, InHeader, false};
const Guard kElevAccountWrite{InHeader | InQuery | InBody, InHeader | InBody, false};

const QString kUnknownYear = QStringLiteral("An școlar inexistent pentru acest elev");

QJsonObject gradeRow(int id, const QString &disciplina, const QString &data, const QString &nota, bool teza)
{
    return QJsonObject{{QStringLiteral("id_note_catalog"), id},
                       {QStringLiteral("disciplina"), disciplina},
                       {QStringLiteral("data"), data},
                       {QStringLiteral("nota"), nota},
                       {QStringLiteral("tip"), teza ? QJsonValue(QStringLiteral("teza")) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("absenta"), 0},
                       {QStringLiteral("motivata"), 0},
                       {QStringLiteral("scutit"), 0}};
}

QJsonObject absenceRow(int id, const QString &disciplina, const QString &data, bool motivata)
{
    return QJsonObject{{QStringLiteral("id_note_catalog"), id},
                       {QStringLiteral("disciplina"), disciplina},
                       {QStringLiteral("data"), data},
                       {QStringLiteral("nota"), QJsonValue::Null},
                       {QStringLiteral("tip"), QJsonValue::Null},
                       {QStringLiteral("absenta"), 1},
                       {QStringLiteral("motivata"), motivata ? 1 : 0},
                       {QStringLiteral("scutit"), 0}};
}

// One entry of a year's grade book, whichever year it comes from.
struct Entry {
    int subject = 0;
    QString date;
    QString nota; // empty: an absence
    bool teza = false;
    bool motivata = false;
    int id = 0;
};

const DemoElevYear *yearOf(const DemoSchool &s, int yearId)
{
    for (const DemoElevYear &y : s.elev.years)
        if (y.yearId == yearId)
            return &y;
    return nullptr;
}

bool isCurrent(const DemoSchool &s, const DemoElevYear &year)
{
    return year.an == s.anull();
}

// Today's own entries of the demo pupil (dated today when asked).
QList<Entry> todayEntries(const DemoSchool &s)
{
    QList<Entry> out;
    const QString today = kit::isoToday();
    int id = 990000;
    for (const DemoElevToday &t : s.elev.today)
        out << Entry{t.subject, today, t.idNota ? s.gradeLabel(t.idNota) : QString(), false, false, ++id};
    return out;
}

QList<Entry> entriesOf(const DemoSchool &s, const DemoElevYear &year)
{
    QList<Entry> out;
    if (!isCurrent(s, year)) {
        int id = 700000 + year.yearId * 1000;
        for (const DemoElevRecord &r : s.elev.past.value(year.yearId))
            out << Entry{r.subject, r.date, r.nota, r.teza, r.motivata, ++id};
        return out;
    }
    const DemoPupil *pupil = s.pupilByCnp(s.elev.cnp);
    for (const QJsonObject &g : s.gradesOf(pupil->id))
        out << Entry{g.value(QStringLiteral("id_disciplina")).toInt(), g.value(QStringLiteral("data")).toString(),
                     g.value(QStringLiteral("nota")).toString(), false, false,
                     g.value(QStringLiteral("id_note_catalog")).toInt()};
    for (const QJsonObject &a : s.absencesOf(pupil->id))
        out << Entry{a.value(QStringLiteral("id_disciplina")).toInt(), a.value(QStringLiteral("data")).toString(),
                     QString(), false, a.value(QStringLiteral("motivat")).toInt() == 1,
                     a.value(QStringLiteral("id_absenta")).toInt()};
    out << todayEntries(s);
    return out;
}

QJsonObject rowOf(const DemoSchool &s, const Entry &e)
{
    const QString subject = s.subjectNames.value(e.subject);
    return e.nota.isEmpty() ? absenceRow(e.id, subject, e.date, e.motivata)
                            : gradeRow(e.id, subject, e.date, e.nota, e.teza);
}

// The grade book of a year, newest first.
QList<QJsonObject> noteAbsente(const DemoSchool &s, const DemoElevYear &year)
{
    QList<Entry> entries = entriesOf(s, year);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.date > b.date; });
    QList<QJsonObject> rows;
    for (const Entry &e : entries)
        rows << rowOf(s, e);
    return rows;
}

QString averageText(const QList<Entry> &grades)
{
    double sum = 0;
    int count = 0;
    for (const Entry &g : grades) {
        bool number = false;
        const int mark = g.nota.toInt(&number);
        if (number) {
            sum += mark;
            ++count;
        }
    }
    if (count == 0)
        return QString();
    return QString::number(std::round(sum / count * 100.0) / 100.0, 'f', 2);
}

// One record-book line per subject of the year, in the year's order.
QList<QJsonObject> carnet(const DemoSchool &s, const DemoElevYear &year)
{
    const QList<Entry> entries = entriesOf(s, year);
    QList<QJsonObject> rows;
    for (int subject : year.subjects) {
        QList<Entry> grades;
        int absences = 0;
        int excused = 0;
        for (const Entry &e : entries) {
            if (e.subject != subject)
                continue;
            if (e.nota.isEmpty()) {
                ++absences;
                excused += e.motivata ? 1 : 0;
            } else {
                grades << e;
            }
        }
        std::stable_sort(grades.begin(), grades.end(), [](const Entry &a, const Entry &b) { return a.date < b.date; });
        QStringList lines;
        for (const Entry &g : grades)
            lines << g.nota;
        rows << QJsonObject{{QStringLiteral("discipline_notare"), s.subjectNames.value(subject)},
                            {QStringLiteral("nota"), lines.join(QLatin1Char('\n'))},
                            {QStringLiteral("numar_absente"), absences},
                            {QStringLiteral("numar_absente_motivate"), excused},
                            {QStringLiteral("absente"), absences},
                            {QStringLiteral("absente_motivate"), excused},
                            {QStringLiteral("media_note"), averageText(grades)},
                            {QStringLiteral("profesor"), s.subjectTeacherName(subject)}};
    }
    return rows;
}

QJsonObject detalii(const DemoSchool &s, const DemoElevYear &year)
{
    const DemoPupil *pupil = s.pupilByCnp(s.elev.cnp);
    return QJsonObject{{QStringLiteral("id_elevi_siiir"), pupil->id},
                       {QStringLiteral("nume"), pupil->nume},
                       {QStringLiteral("initiala_tata"), pupil->initiala},
                       {QStringLiteral("prenume"), pupil->prenume},
                       {QStringLiteral("cnp_elev"), pupil->cnp},
                       {QStringLiteral("data_nastere"), s.elev.dataNastere},
                       {QStringLiteral("sex"), s.elev.sex},
                       {QStringLiteral("nationalitate"), QStringLiteral("română")},
                       {QStringLiteral("cetatenie"), QStringLiteral("română")},
                       {QStringLiteral("clasa"), year.clasa},
                       {QStringLiteral("unitate"), s.unitName}};
}

QJsonObject todayItem(const DemoSchool &s, int subject, const QString &nota, bool grade)
{
    QJsonObject item{{QStringLiteral("disciplina"), s.subjectNames.value(subject)},
                     {QStringLiteral("data"), kit::isoToday()}};
    if (grade)
        item.insert(QStringLiteral("nota"), nota);
    return item;
}

// Today's grades and absences: every entry of the current year dated today.
QJsonObject situatieAzi(const DemoSchool &s)
{
    QJsonArray note;
    QJsonArray absente;
    const QString today = kit::isoToday();
    for (const DemoElevYear &year : s.elev.years) {
        if (!isCurrent(s, year))
            continue;
        for (const Entry &e : entriesOf(s, year)) {
            if (e.date != today)
                continue;
            if (e.nota.isEmpty())
                absente.append(todayItem(s, e.subject, QString(), false));
            else
                note.append(todayItem(s, e.subject, e.nota, true));
        }
    }
    return QJsonObject{{QStringLiteral("note"), note}, {QStringLiteral("absente"), absente}};
}

// A per-year action: the year the body names, or a refusal.
template <typename Answer>
AreaHandler perYear(const std::shared_ptr<DemoSchool> &s, Answer answer)
{
    return [s, answer](const RecordedRequest &r, const Caller &) {
        const DemoElevYear *year = yearOf(*s, kit::numberOf(r.json().value(QStringLiteral("an_scolar"))));
        if (!year)
            return refuse(kUnknownYear);
        return answer(*s, *year);
    };
}

} // namespace

void installElevScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    AreaRoutes routes(backend, school->signIns, BackEnd::Pupil);
    const QString api = paths::kElev;
    const std::shared_ptr<DemoSchool> s = school;

    routes.on("POST", api, QStringLiteral("aniScolari"), kData, [s](const RecordedRequest &, const Caller &) {
        QList<QJsonObject> rows;
        for (const DemoElevYear &y : s->elev.years)
            rows << QJsonObject{{QStringLiteral("id_an_scolar"), y.yearId}, {QStringLiteral("anull"), y.an}};
        return kit::list(rows);
    });
    routes.on("POST", api, QStringLiteral("situatieAzi"), kData,
              [s](const RecordedRequest &, const Caller &) { return ok(situatieAzi(*s)); });
    routes.on("POST", api, QStringLiteral("noteAbsente"), kData,
              perYear(s, [](const DemoSchool &d, const DemoElevYear &y) { return kit::list(noteAbsente(d, y)); }));
    routes.on("POST", api, QStringLiteral("carnetElev"), kData,
              perYear(s, [](const DemoSchool &d, const DemoElevYear &y) { return kit::list(carnet(d, y)); }));
    routes.on("POST", api, QStringLiteral("detaliiElev"), kData,
              perYear(s, [](const DemoSchool &d, const DemoElevYear &y) { return ok(detalii(d, y)); }));

    routes.on("GET", api, QStringLiteral("profile"), kAccountRead, [s](const RecordedRequest &, const Caller &) {
        return ok(QJsonObject{{QStringLiteral("cnp"), s->elev.cnp}, {QStringLiteral("email"), s->elev.email}});
    });
    routes.on("PUT", api, QStringLiteral("profile"), kElevAccountWrite, [s](const RecordedRequest &r, const Caller &) {
        s->elev.email = r.json().value(QStringLiteral("email")).toString();
        return ok(QJsonValue::Undefined, QStringLiteral("Email-ul de recuperare a fost salvat"));
    });
    // The new password is the one the next sign-in needs.
    routes.on("POST", api, QStringLiteral("change_password"), kElevAccountWrite,
              [s](const RecordedRequest &r, const Caller &c) {
                  const QJsonObject body = r.json();
                  DemoAccount *account = s->account(BackEnd::Pupil, c.account);
                  if (!account || body.value(QStringLiteral("parola_veche")).toString() != account->password)
                      return refuse(QStringLiteral("Parola actuală este greșită"));
                  const QString next = body.value(QStringLiteral("parola_noua")).toString();
                  if (next.size() < 4)
                      return refuse(QStringLiteral("Parola nouă este prea scurtă"));
                  account->password = next;
                  return ok(QJsonValue::Undefined, QStringLiteral("Parola a fost schimbată cu succes"));
              });
}

} // namespace zentrix::testing
