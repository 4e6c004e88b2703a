#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrix::cadre {

// The grade-book header.
struct CatalogHeader {
    QString denumireMinister;
    QString unitateaDeInvatamant;
    QString localitatea;
    QString judet;
    QString denumireClasa;
    QString nivelInv;
    QString anulScolar;
    QString director;
    QString diriginte;
    QString secretar;
    std::optional<int> idFiliera;
    std::optional<int> idProfil;
    std::optional<int> idSpecializareCalificare;
    std::optional<int> idDomeniu;
    // The header's record id; 0 when there is none yet.
    int idCatalogOrdineDisciplinePredate = 0;

    static CatalogHeader fromJson(const QJsonObject &json);
};

// What the server knows about the class master's class: the defaults of the
// header form.
struct DiriginteInfo {
    QString unitate;
    QString denumireClasa;
    QString anScolar;
    QString nume;
    // Passed through on save as it came.
    QJsonValue siiirUnitate;

    static DiriginteInfo fromJson(const QJsonObject &json);
};

// One column of the grade book: a teacher and a subject at a position.
struct ProfesorColoana {
    int idCatalogOrdineProfesoriLaCatedra = 0;
    // The column number, read from a number or a numeric text.
    int ordine = 0;
    // Whether the server sent the column number as a JSON number.
    bool ordineNumar = false;
    QString numelePrenumele;
    QString disciplina;
    QString disciStandard;
    QString cdsOptional;
    // The teacher-and-subject id, as text.
    QString cadruDisciplina;

    // The conduct column: the number 25 (the text "25" does not count).
    bool esteColoana25() const { return ordineNumar && ordine == 25; }

    static ProfesorColoana fromJson(const QJsonObject &json);
};

// The grade-book header and column order (catalog_ordine.php, "get_catalog").
struct CatalogOrdine {
    // None when `header` is not a map (an empty list included).
    std::optional<CatalogHeader> header;
    DiriginteInfo diriginteInfo;
    QList<ProfesorColoana> profesori;

    static CatalogOrdine fromJson(const QJsonObject &data);
};

// One teacher-and-subject pair a column can hold ("cadre_discipline").
struct CadruDisciplina {
    int idDisciplineNotare = 0;
    QString numelePrenumeleDisciplina;

    static CadruDisciplina fromJson(const QJsonObject &json);
};

// One choice of a header list (stream, profile, specialisation, domain).
struct CatalogOptiune {
    int id = 0;
    QString denumire;
};

// The header form's choices ("lookups").
struct CatalogLookups {
    QList<CatalogOptiune> filiere;
    QList<CatalogOptiune> profiluri;
    QList<CatalogOptiune> specializari;
    QList<CatalogOptiune> domenii;
    // Subject names, each element by its text form.
    QStringList disciplineFm;

    static CatalogLookups fromJson(const QJsonObject &json);
};

// The header body from the form's values: the ten texts trimmed (the typed
// county under `judet`), the classification ids that are chosen, the
// header's record id when it has one, the unit's SIIIR code when known.
QJsonObject headerBody(const CatalogHeader &typed, const DiriginteInfo &info);

// The column body. teacher: the chosen teacher-and-subject entry (none when
// nothing was chosen; the edited row's teacher is kept then).
struct ColoanaTexts {
    QString ordine;
    std::optional<CadruDisciplina> teacher;
    QString disciStandard;
    QString cdsOptional;
};
QJsonObject coloanaBody(const ColoanaTexts &texts, const std::optional<ProfesorColoana> &row,
                        const std::optional<CatalogHeader> &header);

} // namespace zentrix::cadre
