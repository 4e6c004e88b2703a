#include "demo_scim.h"

#include "demo_files.h"
#include "demo_school.h"

#include <QJsonArray>

namespace zentrix::testing {

namespace demo {

QByteArray simpleDocx(const QStringList &lines)
{
    QByteArray body;
    for (const QString &line : lines) {
        QString text = line.toHtmlEscaped();
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + text.toUtf8() + "</w:t></w:r></w:p>";
    }
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        + body + "</w:body></w:document>";
    return storedZip({{QStringLiteral("[Content_Types].xml"), types},
                      {QStringLiteral("_rels/.rels"), rels},
                      {QStringLiteral("word/document.xml"), document}});
}

} // namespace demo

namespace {

QJsonObject scimCompartiment(int id, const QString &nume, const QString &icon, int nr, int nrAuto)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("nume"), nume},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("nr_template"), nr},
            {QStringLiteral("nr_auto"), nrAuto == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(nrAuto)}};
}

QJsonObject scimCategorie(int id, int compartiment, const QString &nume, int nr, int nrAuto = 0, int parinte = 0)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("compartiment_id"), compartiment},
            {QStringLiteral("parinte_id"), parinte == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(parinte)},
            {QStringLiteral("nume"), nume},
            {QStringLiteral("nr_template"), nr},
            {QStringLiteral("nr_auto"), nrAuto}};
}

struct ScimSeed {
    int id;
    int categorie;
    const char *cod;
    const char *denumire;
    const char *tip;
    const char *status;
    bool docx;
    bool autoPopulare;
    bool revizuire;
    const char *data; // legislative update, "" for none
    const char *descriere;
};

QJsonValue scimNullable(const char *text)
{
    return *text ? QJsonValue(QString::fromUtf8(text)) : QJsonValue(QJsonValue::Null);
}

} // namespace

const DemoScimTemplate *DemoScim::templateById(int id) const
{
    for (const DemoScimTemplate &t : templates)
        if (t.id == id)
            return &t;
    return nullptr;
}

const QJsonObject *DemoScim::categorieById(int id) const
{
    for (const QJsonObject &c : categorii)
        if (c.value(QStringLiteral("id")).toInt() == id)
            return &c;
    return nullptr;
}

const QJsonObject *DemoScim::compartimentById(int id) const
{
    for (const QJsonObject &c : compartimente)
        if (c.value(QStringLiteral("id")).toInt() == id)
            return &c;
    return nullptr;
}

void buildDemoScim(DemoSchool &school)
{
    DemoScim &s = school.scim;
    s.compartimente = {
        scimCompartiment(1, QStringLiteral("Management"), QStringLiteral("dashboard"), 6, 1),
        scimCompartiment(2, QStringLiteral("Secretariat"), QStringLiteral("folder_shared"), 3, 1),
        scimCompartiment(3, QStringLiteral("Contabilitate"), QStringLiteral("account_balance"), 2, 0),
        scimCompartiment(4, QStringLiteral("Curriculum"), QStringLiteral("school"), 2, 0),
        scimCompartiment(5, QStringLiteral("Administrativ"), QStringLiteral("engineering"), 0, 0),
    };
    s.categorii = {
        scimCategorie(11, 1, QStringLiteral("Proceduri operaționale"), 3),
        scimCategorie(12, 1, QStringLiteral("Proceduri de evaluare"), 1, 0, 11),
        scimCategorie(13, 1, QStringLiteral("Decizii"), 2, 1),
        scimCategorie(14, 1, QStringLiteral("Rapoarte de activitate"), 0),
        scimCategorie(21, 2, QStringLiteral("Adeverințe"), 2, 1),
        scimCategorie(22, 2, QStringLiteral("Situații statistice"), 1),
        scimCategorie(31, 3, QStringLiteral("Regulamente financiare"), 2),
        scimCategorie(41, 4, QStringLiteral("Planuri și rapoarte"), 2),
        scimCategorie(51, 5, QStringLiteral("Fișe ale postului"), 0),
        scimCategorie(52, 5, QStringLiteral("Întreținere"), 0),
    };
    const QList<ScimSeed> seeds{
        {101, 11, "PO-01", "Procedura privind elaborarea procedurilor", "procedura_operationala", "gata_utilizare",
         true, false, false, "2024-03-07 10:15:00", "Modul de redactare, avizare și aprobare a procedurilor."},
        {102, 11, "PO-02", "Procedura de control al documentelor", "procedura_sistem", "gata_utilizare", true, false,
         true, "2023-09-01", "Evidența și circuitul documentelor."},
        {103, 11, "PO-03", "Procedura privind managementul riscurilor", "procedura_operationala", "in_lucru", false,
         false, false, "", "Identificarea și evaluarea riscurilor."},
        {104, 12, "PE-01", "Procedura de evaluare internă a calității", "fisa_evaluare", "gata_utilizare", true, false,
         false, "2024-09-12", "Evaluarea internă anuală a calității."},
        {105, 13, "DEC-01", "Decizie numire comisie SCIM", "decizie", "gata_utilizare", true, true, false,
         "2025-01-20", "Numirea comisiei de monitorizare SCIM."},
        {106, 13, "DEC-02", "Decizie constituire CEAC", "decizie", "gata_utilizare", false, false, false, "",
         "Comisia pentru evaluarea și asigurarea calității."},
        {201, 21, "ADV-01", "Adeverință de salariat", "adeverinta", "gata_utilizare", true, true, false, "2024-11-04",
         "Adeverință pentru salariații unității."},
        {202, 21, "ADV-02", "Adeverință de elev", "adeverinta", "gata_utilizare", true, false, false, "2024-3-7",
         "Adeverință pentru elevii unității."},
        {221, 22, "SIT-01", "Situația statistică a efectivelor de elevi", "situatie_statistica", "gata_utilizare",
         true, false, false, "2024-10-01", "Efectivele de elevi pe clase."},
        {311, 31, "REG-01", "Regulament privind controlul financiar preventiv", "regulament", "arhivat", true, false,
         false, "2019-05-01", "Controlul financiar preventiv propriu."},
        {312, 31, "REG-02", "Regulament privind inventarierea", "regulament", "in_lucru", false, false, false, "",
         "Inventarierea patrimoniului."},
        {411, 41, "PLAN-01", "Plan managerial anual", "plan", "gata_utilizare", true, false, false, "2025-09-01",
         "Planul managerial al directorului."},
        {412, 41, "RAP-01", "Raport anual privind calitatea educației", "raport", "gata_utilizare", true, false, false,
         "", "Raportul anual de evaluare internă."},
    };
    for (const ScimSeed &seed : seeds) {
        DemoScimTemplate t;
        t.id = seed.id;
        t.categorieId = seed.categorie;
        t.descriere = QString::fromUtf8(seed.descriere);
        const QString cod = QString::fromUtf8(seed.cod);
        const QString denumire = QString::fromUtf8(seed.denumire);
        t.summary = {{QStringLiteral("id"), seed.id},
                     {QStringLiteral("cod"), cod},
                     {QStringLiteral("denumire"), denumire},
                     {QStringLiteral("tip"), QString::fromUtf8(seed.tip)},
                     {QStringLiteral("auto_populare"), seed.autoPopulare ? 1 : 0},
                     {QStringLiteral("necesita_revizuire"), seed.revizuire ? 1 : 0},
                     {QStringLiteral("are_docx"), seed.docx ? 1 : 0},
                     {QStringLiteral("status_implementare"), QString::fromUtf8(seed.status)},
                     {QStringLiteral("data_ultima_actualizare_legislativa"), scimNullable(seed.data)},
                     {QStringLiteral("data_actualizare"), QStringLiteral("2025-06-30 12:00:00")}};
        if (seed.docx) {
            t.fileName = denumire + QStringLiteral(".docx");
            t.docx = demo::simpleDocx({cod + QStringLiteral(" — ") + denumire, school.unitName,
                                       QStringLiteral("Conținutul documentului se completează de unitate.")});
        }
        QJsonArray referinte;
        QJsonArray versiuni;
        QJsonArray impacturi;
        if (seed.id == 101 || seed.id == 105) {
            referinte << QJsonObject{{QStringLiteral("tip"), QStringLiteral("Ordin SGG")},
                                     {QStringLiteral("numar"), QStringLiteral("600")},
                                     {QStringLiteral("an"), 2018},
                                     {QStringLiteral("titlu"), QStringLiteral("Codul controlului intern managerial")},
                                     {QStringLiteral("articol"), QStringLiteral("art. 2")}}
                      << QJsonObject{{QStringLiteral("tip"), QStringLiteral("Legea")},
                                     {QStringLiteral("numar"), QStringLiteral("198")},
                                     {QStringLiteral("an"), 2023},
                                     {QStringLiteral("titlu"), QStringLiteral("Legea învățământului preuniversitar")},
                                     {QStringLiteral("articol"), QJsonValue(QJsonValue::Null)}};
            versiuni << QJsonObject{{QStringLiteral("versiune"), QStringLiteral("v1.0")},
                                    {QStringLiteral("data_creare"), QStringLiteral("2022-09-01")},
                                    {QStringLiteral("motiv_upgrade"), QJsonValue(QJsonValue::Null)}}
                     << QJsonObject{{QStringLiteral("versiune"), QStringLiteral("v2.0")},
                                    {QStringLiteral("data_creare"), QStringLiteral("2024-03-07")},
                                    {QStringLiteral("motiv_upgrade"), QStringLiteral("Legea nr. 198/2023")}};
        }
        if (seed.id == 105)
            impacturi << QJsonObject{{QStringLiteral("severitate"), QStringLiteral("medie")},
                                     {QStringLiteral("legislatie_tip"), QStringLiteral("OME")},
                                     {QStringLiteral("legislatie_numar"), QStringLiteral("4183")},
                                     {QStringLiteral("legislatie_an"), 2024},
                                     {QStringLiteral("descriere"),
                                      QStringLiteral("Componența comisiei se actualizează după noul ROFUIP.")}};
        t.detail = {{QStringLiteral("versiune_curenta"), versiuni.isEmpty() ? QJsonValue(QStringLiteral("v1.0"))
                                                                             : QJsonValue(QStringLiteral("v2.0"))},
                    {QStringLiteral("docx_size"), seed.docx ? QJsonValue(t.docx.size()) : QJsonValue(QJsonValue::Null)},
                    {QStringLiteral("sursa_model"), QStringLiteral("Ordinul SGG nr. 600/2018")},
                    {QStringLiteral("data_ultima_actualizare_forma"), QStringLiteral("2024-09-02")},
                    {QStringLiteral("observatii_implementare"),
                     seed.id == 101 ? QJsonValue(QStringLiteral("Se aprobă în consiliul de administrație."))
                                    : QJsonValue(QJsonValue::Null)},
                    {QStringLiteral("referinte_legale"), referinte},
                    {QStringLiteral("versiuni"), versiuni},
                    {QStringLiteral("impacturi_active"), impacturi}};
        s.templates << t;
    }
}

} // namespace zentrix::testing
