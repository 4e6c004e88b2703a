#include "models/contracte/contracte_records.h"

#include "core/json.h"
#include "models/contracte/contracte_fields.h"
#include "models/contracte/contracte_json.h"
#include "models/contracte/record_shape.h"

namespace zentrix::contracte {

namespace {

using json::flag;
using json::lenientDouble;
using json::lenientInt;
using json::orNull;
using json::text;
using json::textOr;

QString contracteWire(const zentrix::json::Field &value)
{
    return zentrix::json::textOf(value);
}

template <typename E, std::size_t N>
std::optional<E> contracteMatch(const zentrix::json::Field &value, const E (&values)[N])
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QString wire = contracteWire(value);
    for (const E e : values)
        if (apiText(e) == wire)
            return e;
    return std::nullopt;
}

template <typename E>
QJsonValue contracteEnumOrNull(const std::optional<E> &value)
{
    return value ? QJsonValue(apiText(*value)) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString apiText(TipPersoana value)
{
    return value == TipPersoana::pf ? QStringLiteral("PF") : QStringLiteral("PJ");
}

QString apiText(GradDidactic value)
{
    switch (value) {
    case GradDidactic::debutant:
        return QStringLiteral("debutant");
    case GradDidactic::definitiv:
        return QStringLiteral("definitiv");
    case GradDidactic::gradII:
        return QStringLiteral("II");
    case GradDidactic::gradI:
        return QStringLiteral("I");
    case GradDidactic::doctor:
        return QStringLiteral("doctor");
    }
    return QString();
}

QString apiText(TipDurata value)
{
    return value == TipDurata::determinata ? QStringLiteral("determinata") : QStringLiteral("nedeterminata");
}

QString apiText(TipNorma value)
{
    return value == TipNorma::partiala ? QStringLiteral("partiala") : QStringLiteral("integrala");
}

QString apiText(TipRarazodie value)
{
    switch (value) {
    case TipRarazodie::curenta1:
        return QStringLiteral("curenta_1");
    case TipRarazodie::curenta2:
        return QStringLiteral("curenta_2");
    case TipRarazodie::speciala:
        return QStringLiteral("speciala");
    case TipRarazodie::specialaGradIDoctor:
        return QStringLiteral("speciala_grad_I_doctor");
    }
    return QString();
}

QString apiText(GradVizat value)
{
    switch (value) {
    case GradVizat::gradII:
        return QStringLiteral("II");
    case GradVizat::gradI:
        return QStringLiteral("I");
    case GradVizat::doctor:
        return QStringLiteral("doctor");
    }
    return QString();
}

TipPersoana tipPersoanaFromApi(const zentrix::json::Field &value)
{
    return contracteWire(value).toUpper() == QLatin1String("PF") ? TipPersoana::pf : TipPersoana::pj;
}

std::optional<GradDidactic> gradDidacticFromApi(const zentrix::json::Field &value)
{
    static const GradDidactic all[] = {GradDidactic::debutant, GradDidactic::definitiv, GradDidactic::gradII,
                                       GradDidactic::gradI, GradDidactic::doctor};
    return contracteMatch(value, all);
}

std::optional<TipDurata> tipDurataFromApi(const zentrix::json::Field &value)
{
    static const TipDurata all[] = {TipDurata::nedeterminata, TipDurata::determinata};
    return contracteMatch(value, all);
}

std::optional<TipNorma> tipNormaFromApi(const zentrix::json::Field &value)
{
    static const TipNorma all[] = {TipNorma::integrala, TipNorma::partiala};
    return contracteMatch(value, all);
}

std::optional<TipRarazodie> tipRarazodieFromApi(const zentrix::json::Field &value)
{
    static const TipRarazodie all[] = {TipRarazodie::curenta1, TipRarazodie::curenta2, TipRarazodie::speciala,
                                       TipRarazodie::specialaGradIDoctor};
    return contracteMatch(value, all);
}

std::optional<GradVizat> gradVizatFromApi(const zentrix::json::Field &value)
{
    static const GradVizat all[] = {GradVizat::gradII, GradVizat::gradI, GradVizat::doctor};
    return contracteMatch(value, all);
}

// --- Abonat ---------------------------------------------------------------------

Abonat Abonat::fromJson(const QJsonObject &j)
{
    json::strictInt(j, QStringLiteral("id"));
    Abonat a;
    a.email = textOr(j, QStringLiteral("email"), QString());
    a.cif = textOr(j, QStringLiteral("cif"), QString());
    a.denumire = textOr(j, QStringLiteral("denumire"), QString());
    a.adresa = text(j, QStringLiteral("adresa"));
    a.cnpContact = text(j, QStringLiteral("cnp_contact"));
    a.numeContact = text(j, QStringLiteral("nume_contact"));
    a.telefonContact = text(j, QStringLiteral("telefon_contact"));
    a.emailContact = text(j, QStringLiteral("email_contact"));
    a.isSuperadmin = flag(j, QStringLiteral("is_superadmin"));
    a.esteUnitateScolara = flag(j, QStringLiteral("este_unitate_scolara"));
    a.directorTitlu = text(j, QStringLiteral("director_titlu"));
    a.directorNume = text(j, QStringLiteral("director_nume"));
    a.secretarSefTitlu = text(j, QStringLiteral("secretar_sef_titlu"));
    a.secretarSefNume = text(j, QStringLiteral("secretar_sef_nume"));
    return a;
}

QJsonObject Abonat::toJson() const
{
    return QJsonObject{{QStringLiteral("email"), email},
                       {QStringLiteral("cif"), cif},
                       {QStringLiteral("denumire"), denumire},
                       {QStringLiteral("adresa"), orNull(adresa)},
                       {QStringLiteral("cnp_contact"), orNull(cnpContact)},
                       {QStringLiteral("nume_contact"), orNull(numeContact)},
                       {QStringLiteral("telefon_contact"), orNull(telefonContact)},
                       {QStringLiteral("email_contact"), orNull(emailContact)}};
}

// --- Client ---------------------------------------------------------------------

const zentrix::json::RecordKeys &Client::recordKeys()
{
    static const zentrix::json::RecordKeys keys{"id", "tip_persoana", "cif", "cod_client", "reg_com", "denumire",
                                                "adresa", "localitate", "judet", "tara", "cnp_contact",
                                                "nume_contact", "telefon", "email", "banca", "iban", "note", "cnp",
                                                "data_nastere", "ci_seria", "ci_numar", "ci_emitent",
                                                "ci_data_eliberare", "nationalitate", "strada", "cod_postal",
                                                "functie", "cor", "grad_didactic", "vechime_invatamant_ani",
                                                "ore_saptamana", "salariu_brut"};
    return keys;
}

Client Client::fromJson(const QJsonObject &j)
{
    zentrix::json::RecordFields f(j, recordKeys());
    return fromFields(f);
}

Client Client::fromFields(zentrix::json::RecordFields &f)
{
    Client c;
    c.id = lenientInt(f, QStringLiteral("id"));
    c.tipPersoana = tipPersoanaFromApi(f.next(QStringLiteral("tip_persoana")));
    c.cif = text(f, QStringLiteral("cif"));
    c.codClient = text(f, QStringLiteral("cod_client"));
    c.regCom = text(f, QStringLiteral("reg_com"));
    c.denumire = textOr(f, QStringLiteral("denumire"), QString());
    c.adresa = text(f, QStringLiteral("adresa"));
    c.localitate = text(f, QStringLiteral("localitate"));
    c.judet = text(f, QStringLiteral("judet"));
    c.tara = text(f, QStringLiteral("tara"));
    c.cnpContact = text(f, QStringLiteral("cnp_contact"));
    c.numeContact = text(f, QStringLiteral("nume_contact"));
    c.telefon = text(f, QStringLiteral("telefon"));
    c.email = text(f, QStringLiteral("email"));
    c.banca = text(f, QStringLiteral("banca"));
    c.iban = text(f, QStringLiteral("iban"));
    c.note = text(f, QStringLiteral("note"));
    c.cnp = text(f, QStringLiteral("cnp"));
    c.dataNastere = text(f, QStringLiteral("data_nastere"));
    c.ciSeria = text(f, QStringLiteral("ci_seria"));
    c.ciNumar = text(f, QStringLiteral("ci_numar"));
    c.ciEmitent = text(f, QStringLiteral("ci_emitent"));
    c.ciDataEliberare = text(f, QStringLiteral("ci_data_eliberare"));
    c.nationalitate = text(f, QStringLiteral("nationalitate"));
    c.strada = text(f, QStringLiteral("strada"));
    c.codPostal = text(f, QStringLiteral("cod_postal"));
    c.functie = text(f, QStringLiteral("functie"));
    c.cor = text(f, QStringLiteral("cor"));
    c.gradDidactic = gradDidacticFromApi(f.next(QStringLiteral("grad_didactic")));
    c.vechimeInvatamantAni = lenientInt(f, QStringLiteral("vechime_invatamant_ani"));
    c.oreSaptamana = lenientDouble(f, QStringLiteral("ore_saptamana"));
    c.salariuBrut = lenientDouble(f, QStringLiteral("salariu_brut"));
    return c;
}

QJsonObject Client::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("tip_persoana"), apiText(tipPersoana));
    o.insert(QStringLiteral("cif"), orNull(cif));
    o.insert(QStringLiteral("cod_client"), orNull(codClient));
    o.insert(QStringLiteral("reg_com"), orNull(regCom));
    o.insert(QStringLiteral("denumire"), denumire);
    o.insert(QStringLiteral("adresa"), orNull(adresa));
    o.insert(QStringLiteral("localitate"), orNull(localitate));
    o.insert(QStringLiteral("judet"), orNull(judet));
    o.insert(QStringLiteral("tara"), orNull(tara));
    o.insert(QStringLiteral("cnp_contact"), orNull(cnpContact));
    o.insert(QStringLiteral("nume_contact"), orNull(numeContact));
    o.insert(QStringLiteral("telefon"), orNull(telefon));
    o.insert(QStringLiteral("email"), orNull(email));
    o.insert(QStringLiteral("banca"), orNull(banca));
    o.insert(QStringLiteral("iban"), orNull(iban));
    o.insert(QStringLiteral("note"), orNull(note));
    o.insert(QStringLiteral("cnp"), orNull(cnp));
    o.insert(QStringLiteral("data_nastere"), orNull(dataNastere));
    o.insert(QStringLiteral("ci_seria"), orNull(ciSeria));
    o.insert(QStringLiteral("ci_numar"), orNull(ciNumar));
    o.insert(QStringLiteral("ci_emitent"), orNull(ciEmitent));
    o.insert(QStringLiteral("ci_data_eliberare"), orNull(ciDataEliberare));
    o.insert(QStringLiteral("nationalitate"), orNull(nationalitate));
    o.insert(QStringLiteral("strada"), orNull(strada));
    o.insert(QStringLiteral("cod_postal"), orNull(codPostal));
    o.insert(QStringLiteral("functie"), orNull(functie));
    o.insert(QStringLiteral("cor"), orNull(cor));
    o.insert(QStringLiteral("grad_didactic"), contracteEnumOrNull(gradDidactic));
    o.insert(QStringLiteral("vechime_invatamant_ani"), orNull(vechimeInvatamantAni));
    o.insert(QStringLiteral("ore_saptamana"), orNull(oreSaptamana));
    o.insert(QStringLiteral("salariu_brut"), orNull(salariuBrut));
    return o;
}

QHash<QString, QString> Client::textFields() const
{
    QHash<QString, QString> texts;
    const QJsonObject json = toJson();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it->isString())
            texts.insert(it.key(), it->toString());
    return texts;
}

// --- CategorieContract ---------------------------------------------------------------

bool CategorieContract::esteCIM() const
{
    return tip.toLower().startsWith(QStringLiteral("individual de munca"));
}

bool CategorieContract::esteContractServiciiMetodist() const
{
    if (tip.toLower().startsWith(QStringLiteral("civil furnizare servicii")))
        return true;
    return obiect && obiect->toLower().contains(QStringLiteral("inspec"));
}

QString CategorieContract::toString() const
{
    if (!obiect)
        return tip;
    return tip + QStringLiteral(" — ") + *obiect;
}

CategorieContract CategorieContract::fromJson(const QJsonObject &j)
{
    CategorieContract c;
    c.id = lenientInt(j, QStringLiteral("id"));
    c.tip = textOr(j, QStringLiteral("tip"), QString());
    c.obiect = text(j, QStringLiteral("obiect"));
    c.descriere = text(j, QStringLiteral("descriere"));
    c.partajatUnitatiScolare = flag(j, QStringLiteral("partajat_unitati_scolare"));
    return c;
}

QJsonObject CategorieContract::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("tip"), tip);
    o.insert(QStringLiteral("obiect"), orNull(obiect));
    o.insert(QStringLiteral("descriere"), orNull(descriere));
    o.insert(QStringLiteral("partajat_unitati_scolare"), json::bit(partajatUnitatiScolare));
    return o;
}

// --- Contract -----------------------------------------------------------------------

QString Contract::statusLabel() const
{
    if (status == QLatin1String("draft"))
        return QStringLiteral("Ciornă");
    if (status == QLatin1String("activ"))
        return QStringLiteral("Activ");
    if (status == QLatin1String("expirat"))
        return QStringLiteral("Expirat");
    if (status == QLatin1String("reziliat"))
        return QStringLiteral("Reziliat");
    if (status == QLatin1String("suspendat"))
        return QStringLiteral("Suspendat");
    return status;
}

const zentrix::json::RecordKeys &Contract::recordKeys()
{
    static const zentrix::json::RecordKeys keys{"id", "client_id", "categorie_id", "numar_contract", "titlu",
                                                "data_inregistrare", "data_inceput", "data_sfarsit",
                                                "tip_periodicitate", "regenerare_automata", "luna_regenerare",
                                                "an_regenerare", "valoare_totala", "moneda", "status", "observatii",
                                                "aplica_semnatura", "nr_registru_general",
                                                "data_inregistrare_registru", "tip_durata", "tip_norma",
                                                "ore_saptamana", "salariu_brut", "spor_rural", "spor_suprasolicitare",
                                                "indemnizatie_dirigentie_proc", "norma_hrana", "loc_munca_secundar",
                                                "concediu_zile", "cadru_rarazodat_id", "tip_rarazodie", "grad_vizat",
                                                "sesiune_examen", "nr_ore_rarazodie", "tarif_orar", "client_denumire",
                                                "categorie_tip", "categorie_obiect"};
    return keys;
}

Contract Contract::fromJson(const QJsonObject &j)
{
    zentrix::json::RecordFields f(j, recordKeys());
    return fromFields(f);
}

Contract Contract::fromFields(zentrix::json::RecordFields &f)
{
    Contract c;
    c.id = lenientInt(f, QStringLiteral("id"));
    c.clientId = lenientInt(f, QStringLiteral("client_id")).value_or(0);
    c.categorieId = lenientInt(f, QStringLiteral("categorie_id"));
    c.numarContract = textOr(f, QStringLiteral("numar_contract"), QString());
    c.titlu = textOr(f, QStringLiteral("titlu"), QString());
    c.dataInregistrare = text(f, QStringLiteral("data_inregistrare"));
    c.dataInceput = textOr(f, QStringLiteral("data_inceput"), QString());
    c.dataSfarsit = text(f, QStringLiteral("data_sfarsit"));
    c.tipPeriodicitate = textOr(f, QStringLiteral("tip_periodicitate"), QStringLiteral("anual"));
    c.regenerareAutomata = flag(f, QStringLiteral("regenerare_automata"));
    c.lunaRegenerare = lenientInt(f, QStringLiteral("luna_regenerare"));
    c.anRegenerare = lenientInt(f, QStringLiteral("an_regenerare"));
    c.valoareTotala = lenientDouble(f, QStringLiteral("valoare_totala"));
    c.moneda = textOr(f, QStringLiteral("moneda"), QStringLiteral("RON"));
    json::readPaperState(c, f);
    c.nrRegistruGeneral = text(f, QStringLiteral("nr_registru_general"));
    c.dataInregistrareRegistru = text(f, QStringLiteral("data_inregistrare_registru"));
    c.tipDurata = tipDurataFromApi(f.next(QStringLiteral("tip_durata")));
    c.tipNorma = tipNormaFromApi(f.next(QStringLiteral("tip_norma")));
    c.oreSaptamana = lenientDouble(f, QStringLiteral("ore_saptamana"));
    c.salariuBrut = lenientDouble(f, QStringLiteral("salariu_brut"));
    c.sporRural = lenientDouble(f, QStringLiteral("spor_rural"));
    c.sporSuprasolicitare = lenientDouble(f, QStringLiteral("spor_suprasolicitare"));
    c.indemnizatieDirigentieProc = lenientDouble(f, QStringLiteral("indemnizatie_dirigentie_proc"));
    c.normaHrana = lenientDouble(f, QStringLiteral("norma_hrana"));
    c.locMuncaSecundar = text(f, QStringLiteral("loc_munca_secundar"));
    c.concediuZile = lenientInt(f, QStringLiteral("concediu_zile"));
    c.cadruRarazodatId = lenientInt(f, QStringLiteral("cadru_rarazodat_id"));
    c.tipRarazodie = tipRarazodieFromApi(f.next(QStringLiteral("tip_rarazodie")));
    c.gradVizat = gradVizatFromApi(f.next(QStringLiteral("grad_vizat")));
    c.sesiuneExamen = text(f, QStringLiteral("sesiune_examen"));
    c.nrOreRarazodie = lenientInt(f, QStringLiteral("nr_ore_rarazodie"));
    c.tarifOrar = lenientDouble(f, QStringLiteral("tarif_orar"));
    json::readJoinedNames(c, f);
    return c;
}

QJsonObject Contract::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("client_id"), clientId);
    o.insert(QStringLiteral("categorie_id"), orNull(categorieId));
    o.insert(QStringLiteral("numar_contract"), numarContract);
    o.insert(QStringLiteral("titlu"), titlu);
    o.insert(QStringLiteral("data_inregistrare"), orNull(dataInregistrare));
    o.insert(QStringLiteral("data_inceput"), dataInceput);
    o.insert(QStringLiteral("data_sfarsit"), orNull(dataSfarsit));
    o.insert(QStringLiteral("tip_periodicitate"), tipPeriodicitate);
    o.insert(QStringLiteral("regenerare_automata"), json::bit(regenerareAutomata));
    o.insert(QStringLiteral("luna_regenerare"), orNull(lunaRegenerare));
    o.insert(QStringLiteral("an_regenerare"), orNull(anRegenerare));
    o.insert(QStringLiteral("valoare_totala"), orNull(valoareTotala));
    o.insert(QStringLiteral("moneda"), moneda);
    json::writePaperState(o, *this);
    o.insert(QStringLiteral("nr_registru_general"), orNull(nrRegistruGeneral));
    o.insert(QStringLiteral("data_inregistrare_registru"), orNull(dataInregistrareRegistru));
    o.insert(QStringLiteral("tip_durata"), contracteEnumOrNull(tipDurata));
    o.insert(QStringLiteral("tip_norma"), contracteEnumOrNull(tipNorma));
    o.insert(QStringLiteral("ore_saptamana"), orNull(oreSaptamana));
    o.insert(QStringLiteral("salariu_brut"), orNull(salariuBrut));
    o.insert(QStringLiteral("spor_rural"), orNull(sporRural));
    o.insert(QStringLiteral("spor_suprasolicitare"), orNull(sporSuprasolicitare));
    o.insert(QStringLiteral("indemnizatie_dirigentie_proc"), orNull(indemnizatieDirigentieProc));
    o.insert(QStringLiteral("norma_hrana"), orNull(normaHrana));
    o.insert(QStringLiteral("loc_munca_secundar"), orNull(locMuncaSecundar));
    o.insert(QStringLiteral("concediu_zile"), orNull(concediuZile));
    o.insert(QStringLiteral("cadru_rarazodat_id"), orNull(cadruRarazodatId));
    o.insert(QStringLiteral("tip_rarazodie"), contracteEnumOrNull(tipRarazodie));
    o.insert(QStringLiteral("grad_vizat"), contracteEnumOrNull(gradVizat));
    o.insert(QStringLiteral("sesiune_examen"), orNull(sesiuneExamen));
    o.insert(QStringLiteral("nr_ore_rarazodie"), orNull(nrOreRarazodie));
    o.insert(QStringLiteral("tarif_orar"), orNull(tarifOrar));
    return o;
}

// --- ModulContract, Serviciu, module rows ----------------------------------------------------

ModulContract ModulContract::fromJson(const QJsonObject &j)
{
    ModulContract m;
    m.id = lenientInt(j, QStringLiteral("id"));
    m.titlu = textOr(j, QStringLiteral("titlu"), QString());
    m.continut = textOr(j, QStringLiteral("continut"), QString());
    m.ordine = lenientInt(j, QStringLiteral("ordine")).value_or(0);
    m.categorieId = lenientInt(j, QStringLiteral("categorie_id"));
    return m;
}

QJsonObject ModulContract::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("titlu"), titlu);
    o.insert(QStringLiteral("continut"), continut);
    o.insert(QStringLiteral("ordine"), ordine);
    o.insert(QStringLiteral("categorie_id"), orNull(categorieId));
    return o;
}

Serviciu Serviciu::fromJson(const QJsonObject &j)
{
    Serviciu s;
    s.id = lenientInt(j, QStringLiteral("id"));
    s.denumire = textOr(j, QStringLiteral("denumire"), QString());
    s.descriere = text(j, QStringLiteral("descriere"));
    s.unitateMasura = text(j, QStringLiteral("unitate_masura"));
    s.pretUnitar = lenientDouble(j, QStringLiteral("pret_unitar"));
    s.moneda = textOr(j, QStringLiteral("moneda"), QStringLiteral("RON"));
    return s;
}

QJsonObject Serviciu::toJson() const
{
    QJsonObject o;
    json::setId(o, id);
    o.insert(QStringLiteral("denumire"), denumire);
    o.insert(QStringLiteral("descriere"), orNull(descriere));
    o.insert(QStringLiteral("unitate_masura"), orNull(unitateMasura));
    o.insert(QStringLiteral("pret_unitar"), orNull(pretUnitar));
    o.insert(QStringLiteral("moneda"), moneda);
    return o;
}

ModulAtasat ModulAtasat::fromJson(const QJsonObject &j)
{
    ModulAtasat m;
    m.modulId = lenientInt(j, QStringLiteral("modul_id"));
    if (!m.modulId)
        m.modulId = lenientInt(j, QStringLiteral("id"));
    m.titlu = zentrix::json::textOf(j.value(QStringLiteral("titlu")));
    m.continut = zentrix::json::textOf(j.value(QStringLiteral("continut")));
    m.ordine = lenientInt(j, QStringLiteral("ordine")).value_or(0);
    m.raw = j;
    return m;
}

QJsonObject ModulOrdine::toJson() const
{
    return QJsonObject{{QStringLiteral("modul_id"), modulId}, {QStringLiteral("ordine"), ordine}};
}

} // namespace zentrix::contracte
