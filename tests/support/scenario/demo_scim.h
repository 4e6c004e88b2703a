#pragma once

// The demo school's SCIM template catalogue: departments, their categories
// and templates (summaries, details and small real DOCX models).

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace zentrix::testing {

struct DemoScimTemplate {
    int id = 0;
    int categorieId = 0;
    // The list record (`scim_template_lista`) and the rest of the detail.
    QJsonObject summary;
    QJsonObject detail;
    // The model file; empty when the template has none.
    QByteArray docx;
    QString fileName;
    // Matched by the search besides the code and the title.
    QString descriere;
};

struct DemoScim {
    QList<QJsonObject> compartimente;
    // Each with the department it belongs to under `compartiment_id`.
    QList<QJsonObject> categorii;
    QList<DemoScimTemplate> templates;

    const DemoScimTemplate *templateById(int id) const;
    const QJsonObject *categorieById(int id) const;
    const QJsonObject *compartimentById(int id) const;
};

struct DemoSchool;
void buildDemoScim(DemoSchool &school);

namespace demo {
// A small DOCX package (one paragraph per line) that word processors open.
QByteArray simpleDocx(const QStringList &lines);
} // namespace demo

} // namespace zentrix::testing
