#pragma once

// The record sheets of the demo school: documents of the four levels, the
// archived reference averages, the school's own pupil base, the subject
// templates and the unit data printed on every document. Rows are kept in
// the server's wire form.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::testing {

struct DemoClass;
struct DemoSchool;

struct DemoFmDocument {
    QString nivel; // "primar", "gim" or "lic"
    qint64 id = 0;
    QJsonObject master;            // the id under the level's key
    QList<QJsonObject> pag1;       // section a), ids under the level's key
    QList<QJsonObject> discipline; // section b), averages under their column keys
};

struct DemoFm {
    QList<DemoFmDocument> documents;
    // Archived class averages by pupil CNP: class number -> {media, status}.
    QHash<QString, QHash<int, QJsonObject>> mediiRef;
    QList<QJsonObject> baza;      // the own pupil base
    QList<QJsonObject> templates; // id_template, denumire, nivel, discipline, dates
    // The unit data row; none until the school saves one.
    std::optional<QJsonObject> dateUnitate;
    qint64 nextId = 7000;

    DemoFmDocument *document(const QString &nivel, qint64 id);
    DemoFmDocument *documentOf(const QString &nivel, qint64 cnp);
    QList<const DemoFmDocument *> documentsOf(const QString &nivel) const;
};

// The level's id keys, as the server names them.
QString fmMasterIdKey(const QString &nivel);
QString fmPag1IdKey(const QString &nivel);
QString fmDisciplinaIdKey(const QString &nivel);
QString fmDiferenteKey(const QString &nivel);
// The average column keys of a level ("5_media_numeric", ...).
QStringList fmColumnKeys(const QString &nivel);

// The first class a pupil of klass attended at this school: the pupils of
// the fifth grade came from other schools (no primary history here).
int fmFirstClassHere(const DemoClass &klass);

// Fills school.fm from the school's classes and pupils.
void buildDemoFm(DemoSchool &school);
// The raw grade-book data of a pupil (fm_brute_data); none for a CNP the
// grade book does not hold.
std::optional<QJsonObject> fmBruteDataOf(const DemoSchool &school, qint64 cnp);

} // namespace zentrix::testing
