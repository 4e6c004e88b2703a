#pragma once

// The pupil portal's part of the demo school: the demo pupil's school
// years, the grade books of the years before the current one, today's
// grades and absences, and the account's recovery e-mail. The current
// year's grades and absences are the school's own (what the teachers
// write shows to the pupil).

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix::testing {

struct DemoSchool;

// A school year of the demo pupil: the school year's id and the class the
// pupil was in.
struct DemoElevYear {
    int yearId = 0;
    int an = 0;
    QString clasa;
    // The subjects in record-book order.
    QList<int> subjects;
};

// One entry of the pupil's grade book in a year before the current one.
struct DemoElevRecord {
    int subject = 0;
    QString date; // yyyy-MM-dd
    QString nota; // empty: an absence
    bool teza = false;
    bool motivata = false;
};

// Today's grade (idNota) or absence (idNota 0) of the demo pupil; the date
// is today's, read when the scenario answers.
struct DemoElevToday {
    int subject = 0;
    int idNota = 0;
};

struct DemoElev {
    QString cnp;
    QString email;
    QString dataNastere;
    QString sex;
    // Newest first; the first is the school's current year.
    QList<DemoElevYear> years;
    // By school-year id, for the years before the current one.
    QHash<int, QList<DemoElevRecord>> past;
    QList<DemoElevToday> today;
    // The classmate with a whole year of mathematics (a two-page progress
    // sheet).
    int longProgressPupilId = 0;
};

// Fills s.elev for the demo pupil (the school's pupils must be built).
void buildDemoElev(DemoSchool &s);

} // namespace zentrix::testing
