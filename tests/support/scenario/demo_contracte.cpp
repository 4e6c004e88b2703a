// The contracts module's demo data: a school unit and a company, the
// global template catalogue and the DOCX files behind the templates and
// stored documents.
#include "demo_contracte.h"

#include "demo_school.h"
#include "services/office/zip_writer.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace zentrix::testing {

namespace {

QString contracteXmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString contracteRun(const QString &text)
{
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">") + contracteXmlEscaped(text) + QStringLiteral("</w:t></w:r>");
}

QString contracteParagraph(const QString &runs, bool heading = false)
{
    const QString props = heading ? QStringLiteral("<w:pPr><w:jc w:val=\"center\"/></w:pPr>") : QString();
    return QStringLiteral("<w:p>") + props + runs + QStringLiteral("</w:p>");
}

QString contracteSplitRuns(const QString &line)
{
    const qsizetype open = line.indexOf(QStringLiteral("{{"));
    const qsizetype close = open < 0 ? -1 : line.indexOf(QStringLiteral("}}"), open);
    if (open < 0 || close < 0 || close - open < 4)
        return contracteRun(line);
    const qsizetype cut = open + 4; // "{{" and two letters of the name
    return contracteRun(line.left(cut)) + contracteRun(line.mid(cut));
}

QJsonObject contracteWithId(int id, QJsonObject row)
{
    row.insert(QStringLiteral("id"), id);
    return row;
}

// The rows shared by both units' libraries.
void contracteModules(DemoContracte &c, DemoContracteUnit &u, int categorieServicii)
{
    u.module << contracteWithId(c.newId(), {{QStringLiteral("titlu"), QStringLiteral("1. Părțile contractante")},
                                   {QStringLiteral("continut"),
                                    QStringLiteral("Între {{nume_scoala}}, cu sediul în {{adresa_scoala}}, CIF "
                                                   "{{cif_scoala}}, reprezentată de {{director_nume}}, în calitate de "
                                                   "beneficiar, și {{client_denumire}}, în calitate de prestator.")},
                                   {QStringLiteral("ordine"), 1},
                                   {QStringLiteral("categorie_id"), QJsonValue::Null}})
             << contracteWithId(c.newId(), {{QStringLiteral("titlu"), QStringLiteral("2. Obiectul contractului")},
                                   {QStringLiteral("continut"),
                                    QStringLiteral("Obiectul contractului îl constituie {{obiect_contract}}, în "
                                                   "perioada {{data_inceput}} – {{data_sfarsit}}.")},
                                   {QStringLiteral("ordine"), 2},
                                   {QStringLiteral("categorie_id"), categorieServicii}})
             << contracteWithId(c.newId(), {{QStringLiteral("titlu"), QStringLiteral("3. Prețul și modalitatea de plată")},
                                   {QStringLiteral("continut"),
                                    QStringLiteral("Valoarea totală a contractului este de {{valoare_totala}} "
                                                   "{{moneda}}, plătibilă în 15 zile de la emiterea facturii.")},
                                   {QStringLiteral("ordine"), 3},
                                   {QStringLiteral("categorie_id"), QJsonValue::Null}});
    u.moduleAdresa << contracteWithId(c.newId(), {{QStringLiteral("titlu"), QStringLiteral("Antet adresă")},
                                         {QStringLiteral("continut"),
                                          QStringLiteral("Către {{destinatar}},\nVă aducem la cunoștință următoarele:")},
                                         {QStringLiteral("ordine"), 1},
                                         {QStringLiteral("categorie_id"), QJsonValue::Null}})
                   << contracteWithId(c.newId(), {{QStringLiteral("titlu"), QStringLiteral("Încheiere")},
                                         {QStringLiteral("continut"),
                                          QStringLiteral("Vă mulțumim pentru colaborare.\nCu stimă,\n{{director_nume}}")},
                                         {QStringLiteral("ordine"), 2},
                                         {QStringLiteral("categorie_id"), QJsonValue::Null}});
    u.modulePv << contracteWithId(c.newId(), {{QStringLiteral("titlu"), QStringLiteral("Predare-primire")},
                                     {QStringLiteral("continut"),
                                      QStringLiteral("Subsemnații au procedat la predarea, respectiv primirea "
                                                     "serviciilor prestate în luna {{luna}} {{an}}.")},
                                     {QStringLiteral("ordine"), 1},
                                     {QStringLiteral("categorie_id"), QJsonValue::Null}})
               << contracteWithId(c.newId(), {{QStringLiteral("titlu"), QStringLiteral("Constatări")},
                                     {QStringLiteral("continut"),
                                      QStringLiteral("Serviciile au fost prestate integral și la termen.")},
                                     {QStringLiteral("ordine"), 2},
                                     {QStringLiteral("categorie_id"), QJsonValue::Null}});
}

QJsonArray contracteAttach(const QList<QJsonObject> &library)
{
    QJsonArray rows;
    int ordine = 0;
    for (const QJsonObject &m : library)
        rows.append(QJsonObject{{QStringLiteral("modul_id"), m.value(QStringLiteral("id"))},
                                {QStringLiteral("ordine"), ++ordine}});
    return rows;
}

QJsonObject contracteContract(int id, int clientId, int categorieId, const QString &numar, const QString &titlu,
                              const QString &status, const QString &inceput, double valoare)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("client_id"), clientId},
                       {QStringLiteral("categorie_id"), categorieId},
                       {QStringLiteral("numar_contract"), numar},
                       {QStringLiteral("titlu"), titlu},
                       {QStringLiteral("data_inregistrare"), inceput},
                       {QStringLiteral("data_inceput"), inceput},
                       {QStringLiteral("data_sfarsit"), QStringLiteral("2026-08-31")},
                       {QStringLiteral("tip_periodicitate"), QStringLiteral("anual")},
                       {QStringLiteral("regenerare_automata"), 0},
                       {QStringLiteral("valoare_totala"), QString::number(valoare, 'f', 2)},
                       {QStringLiteral("moneda"), QStringLiteral("RON")},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("observatii"), QJsonValue::Null},
                       {QStringLiteral("aplica_semnatura"), 1}};
}

QJsonObject contracteClientPf(int id, const QString &nume, const QString &cnp, const QString &functie,
                              const QString &grad)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("tip_persoana"), QStringLiteral("PF")},
                       {QStringLiteral("denumire"), nume},
                       {QStringLiteral("cnp"), cnp},
                       {QStringLiteral("localitate"), QStringLiteral("Bacău")},
                       {QStringLiteral("judet"), QStringLiteral("Bacău")},
                       {QStringLiteral("tara"), QStringLiteral("România")},
                       {QStringLiteral("ci_seria"), QStringLiteral("XC")},
                       {QStringLiteral("ci_numar"), cnp.right(6)},
                       {QStringLiteral("functie"), functie},
                       {QStringLiteral("grad_didactic"), grad},
                       {QStringLiteral("vechime_invatamant_ani"), QStringLiteral("12")},
                       {QStringLiteral("ore_saptamana"), 18},
                       {QStringLiteral("salariu_brut"), QStringLiteral("5320.50")}};
}

QJsonObject contracteClientPj(int id, const QString &denumire, const QString &cif, const QString &localitate)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("tip_persoana"), QStringLiteral("PJ")},
                       {QStringLiteral("denumire"), denumire},
                       {QStringLiteral("cif"), cif},
                       {QStringLiteral("reg_com"), QStringLiteral("J04/1234/2010")},
                       {QStringLiteral("adresa"), QStringLiteral("Str. Mărășești nr. 10")},
                       {QStringLiteral("localitate"), localitate},
                       {QStringLiteral("judet"), QStringLiteral("Bacău")},
                       {QStringLiteral("tara"), QStringLiteral("România")},
                       {QStringLiteral("nume_contact"), QStringLiteral("Popa Andrei")},
                       {QStringLiteral("telefon"), QStringLiteral("0234 555 010")},
                       {QStringLiteral("email"), QStringLiteral("office@example.ro")},
                       {QStringLiteral("banca"), QStringLiteral("Banca Transilvania")},
                       {QStringLiteral("iban"), QStringLiteral("RO49AAAA1B31007593840000")}};
}

QJsonObject contracteAdresa(int id, int clientId, const QString &numar, const QString &subiect, const QString &data,
                            const QString &status)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("client_id"), clientId},
                       {QStringLiteral("categorie_id"), QJsonValue::Null},
                       {QStringLiteral("numar_adresa"), numar},
                       {QStringLiteral("subiect"), subiect},
                       {QStringLiteral("data_adresa"), data},
                       {QStringLiteral("destinatar"), QStringLiteral("Inspectoratul Școlar Județean Bacău")},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("observatii"), QJsonValue::Null},
                       {QStringLiteral("aplica_semnatura"), 1}};
}

QJsonObject contractePv(int id, int clientId, int contractId, const QString &numar, int luna, const QString &status,
                        double valoare)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("client_id"), QString::number(clientId)},
                       {QStringLiteral("categorie_id"), QJsonValue::Null},
                       {QStringLiteral("contract_id"), contractId},
                       {QStringLiteral("numar_pv"), numar},
                       {QStringLiteral("titlu"), QStringLiteral("Proces-verbal de recepție servicii")},
                       {QStringLiteral("data_pv"), QStringLiteral("2025-%1-28").arg(luna, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("perioada_referinta_luna"), luna},
                       {QStringLiteral("perioada_referinta_an"), 2025},
                       {QStringLiteral("valoare_totala"), QString::number(valoare, 'f', 2)},
                       {QStringLiteral("moneda"), QStringLiteral("RON")},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("observatii"), QJsonValue::Null},
                       {QStringLiteral("aplica_semnatura"), 0}};
}

void contracteStored(DemoContracte &c, DemoContracteUnit &u, const QString &tip, const QString &titlu,
                     const QString &fileName, const QByteArray &bytes, const QString &status)
{
    const int id = c.newId();
    u.documenteMele << QJsonObject{{QStringLiteral("id"), id},
                                   {QStringLiteral("abonat_id"), u.id()},
                                   {QStringLiteral("tip"), tip},
                                   {QStringLiteral("titlu"), titlu},
                                   {QStringLiteral("numar_document"), QString::number(id)},
                                   {QStringLiteral("data_document"), QStringLiteral("2025-10-01")},
                                   {QStringLiteral("fisier_nume"), fileName},
                                   {QStringLiteral("fisier_dimensiune"), QString::number(bytes.size())},
                                   {QStringLiteral("observatii"), QJsonValue::Null},
                                   {QStringLiteral("status"), status},
                                   {QStringLiteral("template_denumire"), QJsonValue::Null}};
    u.documentFiles.insert(id, bytes);
}

void contracteOwnTemplate(DemoContracte &c, DemoContracteUnit &u, const QString &tip, const QString &denumire,
                          const QByteArray &bytes, const QString &sursa, const QString &sursaDenumire)
{
    const int id = c.newId();
    const QString file = denumire.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".docx");
    u.templateuri << QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("abonat_id"), u.id()},
                                 {QStringLiteral("tip"), tip},
                                 {QStringLiteral("denumire"), denumire},
                                 {QStringLiteral("descriere"), QStringLiteral("Model folosit în unitate.")},
                                 {QStringLiteral("fisier_nume"), file},
                                 {QStringLiteral("fisier_dimensiune"), bytes.size()},
                                 {QStringLiteral("sursa"), sursa},
                                 {QStringLiteral("sursa_denumire"),
                                  sursaDenumire.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(sursaDenumire)},
                                 {QStringLiteral("partajat_unitati_scolare"), 0},
                                 {QStringLiteral("template_global_denumire"), QJsonValue::Null}};
    u.templateFiles.insert(id, bytes);
}

void contracteBuildSchoolUnit(DemoSchool &s, DemoContracte &c)
{
    DemoContracteUnit u;
    u.account = demo::kSchoolUser;
    u.abonat = QJsonObject{{QStringLiteral("id"), 1},
                           {QStringLiteral("email"), QStringLiteral("secretariat@scoala-eminescu.ro")},
                           {QStringLiteral("cif"), QStringLiteral("4353210")},
                           {QStringLiteral("denumire"), s.unitName},
                           {QStringLiteral("adresa"), QStringLiteral("Str. Mihai Eminescu nr. 5, Bacău")},
                           {QStringLiteral("cnp_contact"), QJsonValue::Null},
                           {QStringLiteral("nume_contact"), s.secretary},
                           {QStringLiteral("telefon_contact"), QStringLiteral("0234 511 222")},
                           {QStringLiteral("email_contact"), QStringLiteral("secretariat@scoala-eminescu.ro")},
                           {QStringLiteral("is_superadmin"), 0},
                           {QStringLiteral("este_unitate_scolara"), 1},
                           {QStringLiteral("director_titlu"), QStringLiteral("Director")},
                           {QStringLiteral("director_nume"), s.director},
                           {QStringLiteral("secretar_sef_titlu"), QStringLiteral("Secretar-șef")},
                           {QStringLiteral("secretar_sef_nume"), s.secretary}};
    u.dateUnitate = QJsonObject{{QStringLiteral("denumire"), s.unitName},
                                {QStringLiteral("UNITATEA_PJ"), s.unitName},
                                {QStringLiteral("cif"), QStringLiteral("4353210")},
                                {QStringLiteral("sirues"), s.unitSiiir},
                                {QStringLiteral("adresa"), QStringLiteral("Str. Mihai Eminescu nr. 5, Bacău")},
                                {QStringLiteral("telefon"), QStringLiteral("0234 511 222")},
                                {QStringLiteral("email"), QStringLiteral("secretariat@scoala-eminescu.ro")},
                                {QStringLiteral("www"), QStringLiteral("https://scoala-eminescu.example.ro")},
                                {QStringLiteral("isj_denumire"), QStringLiteral("Inspectoratul Școlar Județean Bacău")}};
    const int cim = c.newId();
    const int metodist = c.newId();
    const int servicii = c.newId();
    u.categorii << QJsonObject{{QStringLiteral("id"), cim},
                               {QStringLiteral("tip"), QStringLiteral("Individual de munca")},
                               {QStringLiteral("obiect"), QStringLiteral("Normă didactică")},
                               {QStringLiteral("descriere"), QStringLiteral("Contract individual de muncă (CIM)")},
                               {QStringLiteral("partajat_unitati_scolare"), 1}}
                << QJsonObject{{QStringLiteral("id"), metodist},
                               {QStringLiteral("tip"), QStringLiteral("Civil furnizare servicii")},
                               {QStringLiteral("obiect"), QStringLiteral("Inspecție specială la clasă")},
                               {QStringLiteral("descriere"), QJsonValue::Null},
                               {QStringLiteral("partajat_unitati_scolare"), QStringLiteral("0")}}
                << QJsonObject{{QStringLiteral("id"), servicii},
                               {QStringLiteral("tip"), QStringLiteral("Prestări servicii")},
                               {QStringLiteral("obiect"), QJsonValue::Null},
                               {QStringLiteral("descriere"), QStringLiteral("Servicii de întreținere")},
                               {QStringLiteral("partajat_unitati_scolare"), false}};
    // Two members of staff already clients, and a supplier.
    const DemoTeacher &t0 = s.teachers.at(0);
    const DemoTeacher &t1 = s.teachers.at(1);
    const int pf0 = c.newId();
    const int pf1 = c.newId();
    const int pj = c.newId();
    u.clienti << contracteClientPf(pf0, t0.fullName(), t0.cnp, QStringLiteral("Profesor"), QStringLiteral("I"))
              << contracteClientPf(pf1, t1.fullName(), t1.cnp, QStringLiteral("Profesor"), QStringLiteral("definitiv"))
              << contracteClientPj(pj, QStringLiteral("SC Papetăria Bacău SRL"), QStringLiteral("RO1234567"),
                                   QStringLiteral("Bacău"));
    u.servicii << contracteWithId(c.newId(), {{QStringLiteral("denumire"), QStringLiteral("Întreținere centrală termică")},
                                     {QStringLiteral("descriere"), QJsonValue::Null},
                                     {QStringLiteral("unitate_masura"), QStringLiteral("lună")},
                                     {QStringLiteral("pret_unitar"), QStringLiteral("350.00")},
                                     {QStringLiteral("moneda"), QStringLiteral("RON")}});
    contracteModules(c, u, servicii);

    QJsonObject cimContract = contracteContract(c.newId(), pf0, cim, QStringLiteral("112/2025"),
                                                QStringLiteral("Contract individual de muncă"), QStringLiteral("activ"),
                                                QStringLiteral("2025-09-01"), 63846);
    cimContract.insert(QStringLiteral("nr_registru_general"), QStringLiteral("RG-2025-112"));
    cimContract.insert(QStringLiteral("data_inregistrare_registru"), QStringLiteral("2025-08-29"));
    cimContract.insert(QStringLiteral("tip_durata"), QStringLiteral("nedeterminata"));
    cimContract.insert(QStringLiteral("tip_norma"), QStringLiteral("integrala"));
    cimContract.insert(QStringLiteral("ore_saptamana"), 18);
    cimContract.insert(QStringLiteral("salariu_brut"), QStringLiteral("5320.50"));
    cimContract.insert(QStringLiteral("spor_rural"), 0);
    cimContract.insert(QStringLiteral("indemnizatie_dirigentie_proc"), 10);
    cimContract.insert(QStringLiteral("concediu_zile"), 62);
    QJsonObject visit = contracteContract(c.newId(), pf1, metodist, QStringLiteral("113/2025"),
                                          QStringLiteral("Inspecție specială gradul I"), QStringLiteral("draft"),
                                          QStringLiteral("2025-10-15"), 600);
    visit.insert(QStringLiteral("cadru_rarazodat_id"), pf0);
    visit.insert(QStringLiteral("tip_rarazodie"), QStringLiteral("speciala"));
    visit.insert(QStringLiteral("grad_vizat"), QStringLiteral("I"));
    visit.insert(QStringLiteral("sesiune_examen"), QStringLiteral("2025-2026"));
    visit.insert(QStringLiteral("nr_ore_rarazodie"), 4);
    visit.insert(QStringLiteral("tarif_orar"), QStringLiteral("150"));
    u.contracte << cimContract << visit
                << contracteContract(c.newId(), pj, servicii, QStringLiteral("87/2025"),
                                     QStringLiteral("Furnizare rechizite"), QStringLiteral("expirat"),
                                     QStringLiteral("2025-01-10"), 4200);
    u.contractModule.insert(cimContract.value(QStringLiteral("id")).toInt(), contracteAttach(u.module));
    u.adrese << contracteAdresa(c.newId(), pj, QStringLiteral("1450/2025"), QStringLiteral("Solicitare ofertă rechizite"),
                                QStringLiteral("2025-09-20"), QStringLiteral("trimisa"));
    u.procese << contractePv(c.newId(), pj, u.contracte.last().value(QStringLiteral("id")).toInt(),
                             QStringLiteral("PV-12/2025"), 5, QStringLiteral("finalizat"), 4200);
    contracteStored(c, u, QStringLiteral("adeverinta"), QStringLiteral("Adeverință salariat"),
                    QStringLiteral("adeverinta_salariat.docx"),
                    demo::docx(QStringLiteral("ADEVERINȚĂ"), {QStringLiteral("Se adeverește că dl./dna. Popescu Ion este "
                                                                             "salariat(ă) al unității.")}),
                    QStringLiteral("finalizat"));
    contracteOwnTemplate(c, u, QStringLiteral("adeverinta"), QStringLiteral("Adeverință de salariat"),
                         demo::docx(QStringLiteral("ADEVERINȚĂ"),
                                    {QStringLiteral("{{nume_scoala}} adeverește că {{nume_salariat}} este "
                                                    "angajat(ă) în funcția de {{functie}}."),
                                     QStringLiteral("Data: {{data_zi}}.{{data_luna}}.{{data_an}}"),
                                     QStringLiteral("{{director_titlu}}, {{director_nume}}")},
                                    true),
                         QStringLiteral("propriu"), QString());
    contracteOwnTemplate(c, u, QStringLiteral("cerere"), QStringLiteral("Cerere de concediu"),
                         demo::docx(QStringLiteral("CERERE"),
                                    {QStringLiteral("Subsemnatul(a) {{nume_solicitant}} vă rog să-mi aprobați "
                                                    "concediul de odihnă între {{data_inceput}} și {{data_sfarsit}}.")}),
                         QStringLiteral("partajat"), QStringLiteral("Liceul Teoretic „Vasile Alecsandri” Bacău"));
    u.stampila = demo::png(96, 96);
    c.units << u;
}

void contracteBuildCompanyUnit(DemoContracte &c)
{
    DemoContracteUnit u;
    u.account = demo::kCompanyUser;
    u.abonat = QJsonObject{{QStringLiteral("id"), QStringLiteral("2")},
                           {QStringLiteral("email"), QStringLiteral("contact@edusoft.example.ro")},
                           {QStringLiteral("cif"), QStringLiteral("RO30123456")},
                           {QStringLiteral("denumire"), QStringLiteral("Edu Soft Consulting SRL")},
                           {QStringLiteral("adresa"), QStringLiteral("Bd. Unirii nr. 20, Bacău")},
                           {QStringLiteral("nume_contact"), QStringLiteral("Stan Elena")},
                           {QStringLiteral("telefon_contact"), QStringLiteral("0744 000 111")},
                           {QStringLiteral("email_contact"), QStringLiteral("contact@edusoft.example.ro")},
                           {QStringLiteral("is_superadmin"), true},
                           {QStringLiteral("este_unitate_scolara"), 0},
                           {QStringLiteral("director_titlu"), QStringLiteral("Administrator")},
                           {QStringLiteral("director_nume"), QStringLiteral("Stan Elena")}};
    u.dateUnitate = QJsonObject{{QStringLiteral("denumire"), QStringLiteral("Edu Soft Consulting SRL")},
                                {QStringLiteral("UNITATEA_PJ"), QStringLiteral("Edu Soft Consulting SRL")},
                                {QStringLiteral("cif"), QStringLiteral("RO30123456")},
                                {QStringLiteral("sirues"), QJsonValue::Null},
                                {QStringLiteral("adresa"), QStringLiteral("Bd. Unirii nr. 20, Bacău")},
                                {QStringLiteral("telefon"), QStringLiteral("0744 000 111")},
                                {QStringLiteral("email"), QStringLiteral("contact@edusoft.example.ro")},
                                {QStringLiteral("www"), QJsonValue::Null},
                                {QStringLiteral("isj_denumire"), QJsonValue::Null}};
    const int categorie = c.newId();
    u.categorii << QJsonObject{{QStringLiteral("id"), categorie},
                               {QStringLiteral("tip"), QStringLiteral("Prestări servicii informatice")},
                               {QStringLiteral("obiect"), QStringLiteral("Mentenanță platformă educațională")},
                               {QStringLiteral("descriere"), QJsonValue::Null},
                               {QStringLiteral("partajat_unitati_scolare"), 0}};
    QList<int> clients;
    const QStringList schools = {QStringLiteral("Școala Gimnazială nr. 1 Onești"),
                                 QStringLiteral("Liceul Tehnologic Buhuși"),
                                 QStringLiteral("Colegiul Național „Ferdinand I” Bacău"),
                                 QStringLiteral("Școala Gimnazială „Alexandru Piru” Mărgineni"),
                                 QStringLiteral("Grădinița cu Program Prelungit nr. 3 Bacău")};
    for (int i = 0; i < schools.size(); ++i) {
        const int id = c.newId();
        clients << id;
        u.clienti << contracteClientPj(id, schools.at(i), QStringLiteral("43%1").arg(10000 + i),
                                       QStringLiteral("Bacău"));
    }
    const int pf = c.newId();
    u.clienti << contracteClientPf(pf, QStringLiteral("Munteanu Dan"), QStringLiteral("1790315040017"),
                                   QStringLiteral("Consultant"), QString());
    u.servicii << contracteWithId(c.newId(), {{QStringLiteral("denumire"), QStringLiteral("Licență catalog electronic")},
                                     {QStringLiteral("descriere"), QStringLiteral("Abonament anual per unitate")},
                                     {QStringLiteral("unitate_masura"), QStringLiteral("an")},
                                     {QStringLiteral("pret_unitar"), 2400},
                                     {QStringLiteral("moneda"), QStringLiteral("RON")}})
               << contracteWithId(c.newId(), {{QStringLiteral("denumire"), QStringLiteral("Instruire personal")},
                                     {QStringLiteral("descriere"), QJsonValue::Null},
                                     {QStringLiteral("unitate_masura"), QStringLiteral("oră")},
                                     {QStringLiteral("pret_unitar"), QStringLiteral("120.5")},
                                     {QStringLiteral("moneda"), QStringLiteral("RON")}})
               << contracteWithId(c.newId(), {{QStringLiteral("denumire"), QStringLiteral("Găzduire documente")},
                                     {QStringLiteral("descriere"), QJsonValue::Null},
                                     {QStringLiteral("unitate_masura"), QStringLiteral("lună")},
                                     {QStringLiteral("pret_unitar"), QJsonValue::Null},
                                     {QStringLiteral("moneda"), QStringLiteral("EUR")}});
    contracteModules(c, u, categorie);
    const QStringList statuses = {QStringLiteral("draft"), QStringLiteral("activ"), QStringLiteral("expirat"),
                                  QStringLiteral("reziliat"), QStringLiteral("suspendat")};
    for (int i = 0; i < statuses.size(); ++i) {
        const int id = c.newId();
        u.contracte << contracteContract(id, clients.at(i), categorie, QStringLiteral("ES-%1/2025").arg(21 + i),
                                         QStringLiteral("Mentenanță catalog electronic"), statuses.at(i),
                                         QStringLiteral("2025-0%1-01").arg(i + 1), 2400 + 100 * i);
        u.contractModule.insert(id, contracteAttach(u.module));
    }
    u.contracte.last().insert(QStringLiteral("tip_periodicitate"), QStringLiteral("lunar"));
    u.contracte.last().insert(QStringLiteral("regenerare_automata"), true);
    u.contracte.last().insert(QStringLiteral("luna_regenerare"), 6);
    u.contracte.last().insert(QStringLiteral("an_regenerare"), 2026);
    const int activ = u.contracte.at(1).value(QStringLiteral("id")).toInt();
    u.contractContent.insert(
        activ, QJsonArray{QJsonObject{{QStringLiteral("titlu"), QStringLiteral("1. Părțile contractante")},
                                      {QStringLiteral("continut"),
                                       QStringLiteral("Între Edu Soft Consulting SRL și Liceul Tehnologic Buhuși.")},
                                      {QStringLiteral("modul_id"), u.module.first().value(QStringLiteral("id"))}},
                          QJsonObject{{QStringLiteral("_semnatari"), true},
                                      {QStringLiteral("prestator"), QStringLiteral("Edu Soft Consulting SRL")},
                                      {QStringLiteral("beneficiar"), QStringLiteral("Liceul Tehnologic Buhuși")},
                                      {QStringLiteral("beneficiar_functie"), QStringLiteral("Director")},
                                      {QStringLiteral("aplica_semnatura"), true},
                                      {QStringLiteral("aplica_stampila"), false}}});
    u.documente << QJsonObject{{QStringLiteral("id"), c.newId()},
                               {QStringLiteral("contract_id"), activ},
                               {QStringLiteral("tip_document"), QStringLiteral("act_aditional")},
                               {QStringLiteral("titlu"), QStringLiteral("Act adițional nr. 1")},
                               {QStringLiteral("numar_document"), QStringLiteral("1")},
                               {QStringLiteral("data_document"), QStringLiteral("2025-11-03")},
                               {QStringLiteral("continut"), QStringLiteral("Se prelungește durata contractului.")},
                               {QStringLiteral("fisier_url"), QJsonValue::Null},
                               {QStringLiteral("fisier_nume"), QJsonValue::Null},
                               {QStringLiteral("status"), QStringLiteral("finalizat")}}
                << QJsonObject{{QStringLiteral("id"), c.newId()},
                               {QStringLiteral("contract_id"), QString::number(activ)},
                               {QStringLiteral("tip_document"), QStringLiteral("anexa")},
                               {QStringLiteral("titlu"), QStringLiteral("Anexa 1 — Lista serviciilor")},
                               {QStringLiteral("status"), QStringLiteral("draft")}};
    const QStringList letterStatuses = {QStringLiteral("draft"), QStringLiteral("trimisa"), QStringLiteral("arhivata")};
    for (int i = 0; i < letterStatuses.size(); ++i) {
        const int id = c.newId();
        u.adrese << contracteAdresa(id, clients.at(i), QStringLiteral("%1/2025").arg(300 + i),
                                    QStringLiteral("Notificare actualizare platformă"),
                                    QStringLiteral("2025-1%1-05").arg(i), letterStatuses.at(i));
        u.adresaModule.insert(id, contracteAttach(u.moduleAdresa));
    }
    const QStringList pvStatuses = {QStringLiteral("draft"), QStringLiteral("finalizat"), QStringLiteral("trimis")};
    for (int i = 0; i < pvStatuses.size(); ++i) {
        const int id = c.newId();
        u.procese << contractePv(id, clients.at(1), activ, QStringLiteral("PV-%1/2025").arg(7 + i), 7 + i,
                                 pvStatuses.at(i), 2500);
        u.pvModule.insert(id, contracteAttach(u.modulePv));
    }
    contracteStored(c, u, QStringLiteral("contract"), QStringLiteral("Contract ES-22/2025 semnat"),
                    QStringLiteral("Contract_ES-22_2025.docx"),
                    demo::docx(QStringLiteral("CONTRACT DE PRESTĂRI SERVICII"),
                               {QStringLiteral("Nr. ES-22/2025"), QStringLiteral("Între părți s-a convenit...")}),
                    QStringLiteral("finalizat"));
    contracteStored(c, u, QStringLiteral("raport"), QStringLiteral("Raport activitate octombrie"),
                    QStringLiteral("raport_octombrie.pdf"), kit::samplePdf("Raport activitate"),
                    QStringLiteral("draft"));
    contracteOwnTemplate(c, u, QStringLiteral("contract"), QStringLiteral("Contract mentenanță"),
                         demo::docx(QStringLiteral("CONTRACT DE MENTENANȚĂ"),
                                    {QStringLiteral("Nr. {{numar_contract}} din {{data_zi}}.{{data_luna}}.{{data_an}}"),
                                     QStringLiteral("Beneficiar: {{beneficiar}}")}),
                         QStringLiteral("propriu"), QString());
    u.stampila = demo::png(96, 96);
    u.semnatura = demo::png(160, 60);
    c.units << u;
}

void contracteBuildCatalogue(DemoContracte &c)
{
    struct Entry {
        const char *categorie;
        const char *denumire;
        const char *sursa;
        const char *tags;
        QStringList lines;
    };
    const QList<Entry> entries = {
        {"contract", "Contract individual de muncă — model cadru", "Ordinul MMJS nr. 1616/2011",
         "cim,munca,personal",
         {QStringLiteral("Contract individual de muncă nr. {{numar_contract}}"),
          QStringLiteral("Angajator: {{nume_scoala}}, CIF {{cif_scoala}}"), QStringLiteral("Salariat: {{nume_salariat}}")}},
        {"adeverinta", "Adeverință de elev", nullptr, "elev,secretariat",
         {QStringLiteral("Se adeverește că {{nume_elev}} este elev(ă) în clasa {{clasa}} la {{nume_scoala}}.")}},
        {"proces_verbal", "Proces-verbal de predare-primire", nullptr, "predare,primire",
         {QStringLiteral("Încheiat astăzi, {{data_zi}}.{{data_luna}}.{{data_an}}, între {{predator}} și {{primitor}}.")}},
        {"decizie", "Decizie de numire a comisiei", "Legea educației naționale", "decizie,comisie",
         {QStringLiteral("{{director_titlu}} {{director_nume}} decide constituirea comisiei {{comisie}}.")}},
    };
    for (const Entry &e : entries) {
        const int id = c.newId();
        const QByteArray bytes = demo::docx(QString::fromUtf8(e.denumire).toUpper(), e.lines);
        const QString file = QStringLiteral("model_%1.docx").arg(id);
        c.templatesGlobal << QJsonObject{{QStringLiteral("id"), id},
                                         {QStringLiteral("categorie"), QString::fromLatin1(e.categorie)},
                                         {QStringLiteral("denumire"), QString::fromUtf8(e.denumire)},
                                         {QStringLiteral("descriere"), QStringLiteral("Model din biblioteca ZENTRIX.")},
                                         {QStringLiteral("sursa_oficiala"),
                                          e.sursa ? QJsonValue(QString::fromUtf8(e.sursa)) : QJsonValue(QJsonValue::Null)},
                                         {QStringLiteral("fisier_nume"), file},
                                         {QStringLiteral("fisier_dimensiune"), QString::number(bytes.size())},
                                         {QStringLiteral("tags"), QString::fromLatin1(e.tags)},
                                         {QStringLiteral("downloads"), 3}};
        c.globalFiles.insert(id, bytes);
    }
}

} // namespace

namespace demo {

QByteArray docx(const QString &heading, const QStringList &lines, bool splitPlaceholder)
{
    QString body = contracteParagraph(contracteRun(heading), true);
    for (int i = 0; i < lines.size(); ++i) {
        const QString runs = (splitPlaceholder && i == 0) ? contracteSplitRuns(lines.at(i)) : contracteRun(lines.at(i));
        body += contracteParagraph(runs);
    }
    const QString document =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                       "<w:body>")
        + body + QStringLiteral("<w:sectPr/></w:body></w:document>");
    office::ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"),
            QByteArrayLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/word/document.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "</Types>"));
    zip.add(QStringLiteral("_rels/.rels"),
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" "
                              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                              "Target=\"word/document.xml\"/></Relationships>"));
    zip.add(QStringLiteral("word/document.xml"), document.toUtf8());
    return zip.finish();
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(21, 101, 192), 3));
    painter.drawEllipse(QRectF(3, 3, width - 6, height - 6));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace demo

int DemoContracteUnit::id() const
{
    return kit::numberOf(abonat.value(QStringLiteral("id")));
}

bool DemoContracteUnit::isSuperadmin() const
{
    const QJsonValue v = abonat.value(QStringLiteral("is_superadmin"));
    return v == QJsonValue(true) || v == QJsonValue(1);
}

bool DemoContracteUnit::isSchool() const
{
    const QJsonValue v = abonat.value(QStringLiteral("este_unitate_scolara"));
    return v == QJsonValue(true) || v == QJsonValue(1);
}

DemoContracteUnit *DemoContracte::unitFor(const QString &account)
{
    for (DemoContracteUnit &u : units)
        if (u.account == account)
            return &u;
    return nullptr;
}

void buildDemoContracte(DemoSchool &school)
{
    DemoContracte &c = school.contracte;
    contracteBuildSchoolUnit(school, c);
    contracteBuildCompanyUnit(c);
    contracteBuildCatalogue(c);
    school.accounts << DemoAccount{BackEnd::Main, demo::kCompanyUser, demo::kPassword};
}

} // namespace zentrix::testing
