// The demo pupil's portal data: three school years (the current one read
// from the school's grade book), the two earlier years' grades and
// absences, and a few grades and an absence given today.
#include "demo_elev.h"

#include "demo_school.h"

#include <QDate>

#include <algorithm>

namespace zentrix::testing {

namespace {

QList<DemoElevRecord> pastYear(const DemoElevYear &year)
{
    QList<DemoElevRecord> records;
    const QDate start(year.an, 9, 16);
    for (int k = 0; k < year.subjects.size(); ++k) {
        const int subject = year.subjects.at(k);
        const int count = 3 + (k + year.an) % 3;
        for (int g = 0; g < count; ++g) {
            DemoElevRecord r;
            r.subject = subject;
            r.date = start.addDays(19 * g + 4 * k).toString(Qt::ISODate);
            r.nota = QString::number(10 - (k * 3 + g * 2 + year.an) % 5);
            records << r;
        }
        // The term papers of the two main subjects.
        if (subject == 11 || subject == 21) {
            DemoElevRecord paper;
            paper.subject = subject;
            paper.date = QDate(year.an, 12, 10 + k).toString(Qt::ISODate);
            paper.nota = QString::number(9 - k % 2);
            paper.teza = true;
            records << paper;
        }
        for (int a = 0; a < (k + year.an) % 3; ++a) {
            DemoElevRecord absence;
            absence.subject = subject;
            absence.date = start.addDays(30 + 11 * a + 2 * k).toString(Qt::ISODate);
            absence.motivata = a == 0;
            records << absence;
        }
    }
    return records;
}

// One classmate of the demo pupil has a whole year of mathematics: a
// progress sheet of two pages.
void buildLongProgress(DemoSchool &s, const DemoClass &klass)
{
    const QList<DemoPupil> pupils = s.pupilsOf(klass.id);
    const DemoPupil pupil = pupils.at(2).cnp == s.elev.cnp ? pupils.at(3) : pupils.at(2);
    s.elev.longProgressPupilId = pupil.id;
    const QDate start(s.anull(), 9, 17);
    for (int g = 0; g < 28; ++g)
        s.addGrade(pupil, 11, 11 - (g * 7) % 6, start.addDays(9 * g).toString(Qt::ISODate));
    for (int a = 0; a < 6; ++a)
        s.addAbsence(pupil, 11, start.addDays(20 + 31 * a).toString(Qt::ISODate), a % 2 == 0);
}

} // namespace

void buildDemoElev(DemoSchool &s)
{
    DemoElev &e = s.elev;
    const DemoPupil *pupil = s.pupilByCnp(demo::kPupilCnp);
    const DemoClass *klass = s.classById(pupil->classId);
    e.cnp = pupil->cnp;
    e.email = QStringLiteral("elena.dumitrescu@example.ro");
    e.dataNastere = QStringLiteral("2008-05-12");
    e.sex = QStringLiteral("F");

    // The school's years, newest first: the pupil moved up one class each.
    const QList<int> sixth{21, 11, 22, 24, 25, 12, 26};
    const QList<int> fifth{21, 11, 22, 23, 12, 26};
    for (const DemoSchoolYear &y : s.years) {
        DemoElevYear year;
        year.yearId = y.id;
        year.an = y.an;
        const int back = s.anull() - y.an;
        year.clasa = QString::number(klass->numar - back) + klass->litera;
        year.subjects = back == 0 ? klass->subjects : back == 1 ? sixth : fifth;
        e.years << year;
        if (back > 0)
            e.past.insert(y.id, pastYear(year));
    }
    std::sort(e.years.begin(), e.years.end(), [](const DemoElevYear &a, const DemoElevYear &b) { return a.an > b.an; });

    // Today: a 10 and an absence in mathematics, an 8 in English.
    e.today = {{11, 11}, {11, 0}, {22, 9}};

    buildLongProgress(s, *klass);
}

} // namespace zentrix::testing
