#pragma once

// The one demo school every area's scenario reads and writes: its county,
// school years, staff, classes, pupils, subjects, grade book and
// secretariat data, with the accounts that sign in to it. Tests may change
// it before or after the scenarios are installed: handlers read it when a
// request arrives.

#include "demo_teste.h"
#include "demo_secretariat.h"
#include "demo_elev.h"
#include "demo_fm.h"
#include "demo_contracte.h"
#include "demo_scim.h"
#include "demo_forum.h"
#include "demo_portofoliu.h"
#include "demo_lucrari.h"
#include "scenario_kit.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zentrix::testing {

// Demo accounts (county "bc", password "demo" for all).
namespace demo {
inline const QString kCounty = QStringLiteral("bc");
inline const QString kSchoolUser = QStringLiteral("scoala1");
inline const QString kTeacherCnp = QStringLiteral("1800101040011");
// A teacher of the school who leads no class.
inline const QString kOtherTeacherCnp = QStringLiteral("2750101040011");
inline const QString kPupilCnp = QStringLiteral("5080512040016");
inline const QString kPassword = QStringLiteral("demo");
} // namespace demo

struct DemoSchoolYear {
    int id;
    int an; // first calendar year: 2025 is 2025-2026
    bool current;
    bool open; // grade book open for writing
};

struct DemoTeacher {
    QString cnp;
    QString nume;
    QString prenume;
    QString email;

    QString fullName() const { return nume + QLatin1Char(' ') + prenume; }
};

struct DemoClass {
    int id;
    QString name;   // "7B"
    QString litera; // "B"
    int numar;      // 7
    int pupils;     // how many the data builds
    int birthYear;
    bool qualifiers; // graded with qualifiers (primary school)
    QList<int> subjects; // in grade-book order
    QString masterCnp;   // class master, empty when none
    QString longName;    // "a VII-a B"
};

struct DemoPupil {
    int id = 0;
    int classId = 0;
    QString cnp;
    QString nume;
    QString prenume;
    QString initiala; // father's initial, may be empty
    bool blocat = false;
    bool qualifiers = false; // graded with qualifiers whatever the class

    QString fullName() const
    {
        if (initiala.isEmpty())
            return nume + QLatin1Char(' ') + prenume;
        return nume + QLatin1Char(' ') + initiala + QStringLiteral(". ") + prenume;
    }
};

struct DemoAccount {
    BackEnd backEnd;
    QString login; // user name (school) or CNP
    QString password;
};

struct DemoSchool {
    // County and unit.
    QString countyCode = demo::kCounty;
    QString countyName = QStringLiteral("Bacău");
    int countyId = 4;
    int unitId = 105;
    QString unitName = QStringLiteral("Școala Gimnazială „Mihai Eminescu” Bacău");
    QString unitSiiir = QStringLiteral("0461234567");
    QString locality = QStringLiteral("Bacău");
    QString ministry = QStringLiteral("Ministerul Educației");
    QString director = QStringLiteral("Ionescu Maria");
    QString secretary = QStringLiteral("Vasilache Corina");
    // The secretariat account's person.
    QString secretariatNume = QStringLiteral("Ionescu");
    QString secretariatPrenume = QStringLiteral("Maria");

    QList<DemoSchoolYear> years;
    QList<DemoTeacher> teachers;
    QHash<int, QString> subjectNames;
    QHash<int, QString> subjectTeacher; // subject id -> teacher CNP
    QList<DemoClass> classes;
    QList<DemoPupil> pupils;
    QList<QJsonObject> gradeValues;
    QList<QJsonObject> grades;   // every grade of the school
    QList<QJsonObject> absences; // every absence of the school
    QHash<QString, QList<QJsonObject>> observations; // by pupil CNP, oldest first
    QHash<QString, QJsonObject> adrese;   // by pupil CNP
    QHash<QString, QJsonObject> registru; // by pupil CNP
    QHash<int, QJsonObject> contacte;     // by pupil id
    QList<DemoAccount> accounts;
    std::shared_ptr<SignIns> signIns = std::make_shared<SignIns>();
    // Tests and questionnaires (demo_teste.h).
    DemoTeste teste;
    // The pupil portal's data of the demo pupil.
    DemoElev elev;
    // Record sheets and study certificates (demo_fm.h).
    DemoFm fm;
    // The class forum (demo_forum.h).
    DemoForum forum;
    // Data-collection works (demo_lucrari.h).
    DemoLucrari lucrari;
    int nextId = 900000;
    // Secretariat details, registers and digital files.
    DemoSecretariat secretariat;
    // The contracts module's units and template catalogue (demo_contracte.h).
    DemoContracte contracte;
    // The SCIM template catalogue (demo_scim.h).
    DemoScim scim;
    // The teachers' portfolio documents (demo_portofoliu.h).
    DemoPortofoliu portofoliu;

    // The current school year's first calendar year (`anull`).
    int anull() const;
    QString schoolYearText() const; // "2025-2026"

    const DemoTeacher *teacherByCnp(const QString &cnp) const;
    DemoTeacher *teacherByCnp(const QString &cnp);
    QString subjectTeacherName(int subject) const;
    const DemoClass *classById(int id) const;
    const DemoClass *classByNumber(int numar) const;
    // The class a teacher leads; null when none.
    const DemoClass *masterClassOf(const QString &teacherCnp) const;
    // The classes and subjects a teacher teaches (classes also when only
    // their master).
    QList<DemoClass> classesOf(const QString &teacherCnp) const;
    QList<int> subjectsOf(const QString &teacherCnp) const;
    const DemoPupil *pupilById(int id) const;
    const DemoPupil *pupilByCnp(const QString &cnp) const;
    QList<DemoPupil> pupilsOf(int classId) const;
    QString gradeLabel(int idNota) const;

    // A pupil's grades and absences as the server lists them (este_azi
    // reckoned now).
    QList<QJsonObject> gradesOf(int pupilId) const;
    QList<QJsonObject> absencesOf(int pupilId) const;
    // Adds a class taught by the demo teacher (no pupils, no master) / a
    // pupil at the end of a class; answers the stored record.
    const DemoClass &addClass(const QString &name, int numar, bool qualifiers = false);
    const DemoPupil &addPupil(int classId, const QString &nume, const QString &prenume, bool blocat = false,
                              bool qualifiers = false);
    // Records a grade / an absence; answers the stored record.
    QJsonObject addGrade(const DemoPupil &pupil, int subject, int idNota, const QString &date);
    QJsonObject addAbsence(const DemoPupil &pupil, int subject, const QString &date, bool motivat);
    // Empties a pupil's grades and absences.
    void clearGradeBook(int pupilId);

    // The account that signs in on backEnd with login and password in
    // county; null when none does.
    DemoAccount *account(BackEnd backEnd, const QString &login);
    const DemoAccount *signIn(BackEnd backEnd, const QString &login, const QString &password,
                              const QString &county) const;
};

// The demo school with its sample data.
std::shared_ptr<DemoSchool> makeDemoSchool();

// A CNP with a correct control digit.
QString makeCnp(int sexDigit, int year, int month, int day, int serial);

} // namespace zentrix::testing
