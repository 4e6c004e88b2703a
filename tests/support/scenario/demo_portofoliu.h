#pragma once

// The teacher portfolio of the demo school: the document types the
// portfolio script generates (some with an intake schema), the teachers'
// documents, and what the generations were asked for.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix::testing {

struct DemoSchool;

struct DemoPortofoliu {
    // tip_document, denumire_oficiala, foloseste_ai, clase_aplicabile.
    QList<QJsonObject> templates;
    // Intake schemas by type code.
    QHash<QString, QJsonObject> schemas;
    // Documents as stored: id_doc, cnp (the owner, never sent), tip, titlu,
    // descriere, nume_elev, cnp_elev, clasa, anul_scolar, generat_la,
    // marime_bytes, generat_de_ai, cale (a path on the demo server, made
    // absolute as cale_pdf when sent).
    QList<QJsonObject> documents;
    // Every generation request, in order (the body as sent).
    QList<QJsonObject> generari;
    int nextId = 8100;

    int newId() { return nextId++; }
    const QJsonObject *templateOf(const QString &tip) const;
    QList<QJsonObject> documentsOf(const QString &teacherCnp) const;
};

// The demo's intake schema: every kind of field over two steps, after the
// class, pupil and period.
QJsonObject demoIntakeSchema();

// Fills the portfolio of the demo teacher.
void buildDemoPortofoliu(DemoSchool &school);

} // namespace zentrix::testing
