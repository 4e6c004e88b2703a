#pragma once

// The contracts module of the demo: two units that enter it from a main
// sign-in (the demo school, a school unit, and a company, the platform's
// super-administrator), each with its clients, categories, services, text
// modules of the three libraries, contracts of every status, letters,
// handover reports, linked and stored documents and personal templates;
// and the global template catalogue. Files are small real DOCX packages.
// Rows are kept in the server's wire form.

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::testing {

struct DemoSchool;

namespace demo {
// The company's main sign-in (password "demo", county "bc").
inline const QString kCompanyUser = QStringLiteral("firma1");

// A small DOCX package: a heading and one paragraph per line (placeholders
// such as {{destinatar}} kept as written). splitPlaceholder writes the
// first placeholder of the first line across two text runs, as Word does.
QByteArray docx(const QString &heading, const QStringList &lines, bool splitPlaceholder = false);
// A small PNG picture (a stamp or a signature).
QByteArray png(int width, int height);
} // namespace demo

struct DemoContracteUnit {
    // The main sign-in account that enters the module as this unit.
    QString account;
    QJsonObject abonat;
    // The unit's record on the main back end (date_unitate_raw).
    QJsonObject dateUnitate;
    QList<QJsonObject> clienti;
    QList<QJsonObject> categorii;
    QList<QJsonObject> servicii;
    QList<QJsonObject> contracte;
    QList<QJsonObject> module;       // contract text modules
    QList<QJsonObject> moduleAdresa; // letter text modules
    QList<QJsonObject> modulePv;     // report text modules
    QList<QJsonObject> adrese;
    QList<QJsonObject> procese;
    QList<QJsonObject> documente;    // linked to contracts
    QList<QJsonObject> documenteMele;
    QList<QJsonObject> templateuri;  // own and shared with the unit
    // Attached modules {modul_id, ordine} by contract, letter and report id.
    QHash<int, QJsonArray> contractModule;
    QHash<int, QJsonArray> adresaModule;
    QHash<int, QJsonArray> pvModule;
    // Saved edited texts by record id.
    QHash<int, QJsonArray> contractContent;
    QHash<int, QJsonArray> adresaContent;
    QHash<int, QJsonArray> pvContent;
    // Files by stored document and by personal template id.
    QHash<int, QByteArray> documentFiles;
    QHash<int, QByteArray> templateFiles;
    QByteArray stampila;  // empty: none stored
    QByteArray semnatura; // empty: none stored

    int id() const;
    bool isSuperadmin() const;
    bool isSchool() const;
};

struct DemoContracte {
    QList<DemoContracteUnit> units;
    QList<QJsonObject> templatesGlobal;
    QHash<int, QByteArray> globalFiles;
    int nextId = 5000;

    DemoContracteUnit *unitFor(const QString &account);
    int newId() { return ++nextId; }
};

// Fills school.contracte and adds the company's main account.
void buildDemoContracte(DemoSchool &school);

} // namespace zentrix::testing
