#pragma once

// The demo school's secretariat and register data: structures, teaching
// levels, the secretariat details of its pupils, the grade-book PDFs the
// server keeps, the registers it renders and the pupils' digital files.
// The classes and pupils themselves are the school's.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::testing {

struct DemoStructure {
    int id;
    QString denumire;
};

// The grade-book PDF the server keeps for a class.
struct DemoCatalogPdf {
    bool exists = false;
    QString date; // yyyy-MM-dd HH:mm:ss
    bool needsUpdate = false;
    int generations = 0;
};

// One document of a pupil's digital file.
struct DemoPortfolioDoc {
    QString anScolar; // empty: a document without a year
    QString categorie;
    QString titlu;
    QString cadru;
    QString generatLa;
    int bytes = 0;
    QString clasa;
    bool ai = false;
    QString url;
};

struct DemoSecretariat {
    // How the register scripts (catalog_pdf, condica_pdf, incadrare_pdf)
    // answer.
    enum class Render { Pdf, Empty, HtmlErrorPage, JsonError };

    QString cif = QStringLiteral("4351234");
    QString antet = QStringLiteral("Str. Mărășești nr. 12, Bacău · tel. 0234 511 222");
    QString nationality = QStringLiteral("română");
    QList<DemoStructure> structures;
    QStringList levels;
    QHash<int, DemoCatalogPdf> catalogPdfs; // by class id
    QHash<QString, QList<DemoPortfolioDoc>> portfolios; // by pupil CNP
    Render render = Render::Pdf;
    // The server's message of the JsonError render.
    QString renderError = QStringLiteral("Nu există date pentru parametrii aleși.");
};

struct DemoSchool;
// Fills the school's secretariat data from its classes and pupils.
void buildDemoSecretariat(DemoSchool &school);

} // namespace zentrix::testing
