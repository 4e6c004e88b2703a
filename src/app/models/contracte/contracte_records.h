#pragma once

#include "core/record_fields.h"
#include "models/contracte/record_shape.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The unit and the contract side of the contracts module: the unit record
// of the module sign-in, clients, contract categories, contracts, text
// modules and priced services, with the enumerations they use. Each record
// is read by a lenient fromJson (numbers as text, flags as 1) that fails on
// a text field of another JSON type, and written by toJson (id only when
// known, every other key even when empty, flags as 1 or 0, the names the
// server joins in never written).
namespace zentrix::contracte {

enum class TipPersoana { pj, pf };
enum class GradDidactic { debutant, definitiv, gradII, gradI, doctor };
enum class TipDurata { nedeterminata, determinata };
enum class TipNorma { integrala, partiala };
enum class TipRarazodie { curenta1, curenta2, speciala, specialaGradIDoctor };
enum class GradVizat { gradII, gradI, doctor };

// Wire texts of the enumerations and their readers: "PF" in any case is a
// natural person, anything else a legal person; the others match exactly
// or give none.
QString apiText(TipPersoana value);
QString apiText(GradDidactic value);
QString apiText(TipDurata value);
QString apiText(TipNorma value);
QString apiText(TipRarazodie value);
QString apiText(GradVizat value);
TipPersoana tipPersoanaFromApi(const zentrix::json::Field &value);
std::optional<GradDidactic> gradDidacticFromApi(const zentrix::json::Field &value);
std::optional<TipDurata> tipDurataFromApi(const zentrix::json::Field &value);
std::optional<TipNorma> tipNormaFromApi(const zentrix::json::Field &value);
std::optional<TipRarazodie> tipRarazodieFromApi(const zentrix::json::Field &value);
std::optional<GradVizat> gradVizatFromApi(const zentrix::json::Field &value);

// The signed-in unit (school or company). Its `id` must be a whole number
// (or numeric text); it is not kept.
struct Abonat {
    QString email;
    QString cif;
    QString denumire;
    std::optional<QString> adresa;
    std::optional<QString> cnpContact;
    std::optional<QString> numeContact;
    std::optional<QString> telefonContact;
    std::optional<QString> emailContact;
    bool isSuperadmin = false;
    // A school unit rather than another legal person.
    bool esteUnitateScolara = false;
    std::optional<QString> directorTitlu;
    std::optional<QString> directorNume;
    std::optional<QString> secretarSefTitlu;
    std::optional<QString> secretarSefNume;

    static Abonat fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A client: a natural person (PF, often a member of staff) or a legal
// person (PJ).
struct Client {
    std::optional<int> id;
    TipPersoana tipPersoana = TipPersoana::pj;
    std::optional<QString> cif;
    std::optional<QString> codClient;
    std::optional<QString> regCom;
    QString denumire;
    std::optional<QString> adresa;
    std::optional<QString> localitate;
    std::optional<QString> judet;
    std::optional<QString> tara;
    std::optional<QString> cnpContact;
    std::optional<QString> numeContact;
    std::optional<QString> telefon;
    std::optional<QString> email;
    std::optional<QString> banca;
    std::optional<QString> iban;
    std::optional<QString> note;
    std::optional<QString> cnp;
    std::optional<QString> dataNastere; // yyyy-MM-dd
    std::optional<QString> ciSeria;
    std::optional<QString> ciNumar;
    std::optional<QString> ciEmitent;
    std::optional<QString> ciDataEliberare; // yyyy-MM-dd
    std::optional<QString> nationalitate;
    std::optional<QString> strada;
    std::optional<QString> codPostal;
    std::optional<QString> functie;
    std::optional<QString> cor;
    std::optional<GradDidactic> gradDidactic;
    std::optional<int> vechimeInvatamantAni;
    std::optional<double> oreSaptamana;
    std::optional<double> salariuBrut;

    bool estePersoanaFizica() const { return tipPersoana == TipPersoana::pf; }
    // The text fields that are set, by the keys the server names them
    // (`cif`, `data_nastere`, ...), as toJson writes them.
    QHash<QString, QString> textFields() const;

    static Client fromJson(const QJsonObject &json);
    // The keys fromFields reads, and the record from their values (a list
    // read straight from the reply's bytes gives them).
    static const zentrix::json::RecordKeys &recordKeys();
    static Client fromFields(zentrix::json::RecordFields &fields);
    QJsonObject toJson() const;
};

// A contract category.
struct CategorieContract {
    std::optional<int> id;
    QString tip;
    std::optional<QString> obiect;
    std::optional<QString> descriere;
    // Shared with the other school units.
    bool partajatUnitatiScolare = false;

    // An individual labour contract: `tip` begins with "individual de munca".
    bool esteCIM() const;
    // A civil contract for a methodologist's services: `tip` begins with
    // "civil furnizare servicii", or `obiect` contains "inspec" (any case).
    bool esteContractServiciiMetodist() const;
    // "tip — obiect", or `tip` alone without an `obiect`.
    QString toString() const;

    static CategorieContract fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A contract. Its status: "draft", "activ", "expirat", "reziliat" or
// "suspendat".
struct Contract : PaperState {
    std::optional<int> id;
    int clientId = 0;
    std::optional<int> categorieId;
    QString numarContract;
    QString titlu;
    std::optional<QString> dataInregistrare; // yyyy-MM-dd
    QString dataInceput;                     // yyyy-MM-dd
    std::optional<QString> dataSfarsit;      // yyyy-MM-dd
    // "unic", "anual" or "lunar".
    QString tipPeriodicitate = QStringLiteral("anual");
    bool regenerareAutomata = false;
    std::optional<int> lunaRegenerare;
    std::optional<int> anRegenerare;
    std::optional<double> valoareTotala;
    // "RON", "EUR" or "USD".
    QString moneda = QStringLiteral("RON");
    // Individual labour contract (CIM).
    std::optional<QString> nrRegistruGeneral;
    std::optional<QString> dataInregistrareRegistru;
    std::optional<TipDurata> tipDurata;
    std::optional<TipNorma> tipNorma;
    std::optional<double> oreSaptamana;
    std::optional<double> salariuBrut;
    std::optional<double> sporRural;
    std::optional<double> sporSuprasolicitare;
    std::optional<double> indemnizatieDirigentieProc;
    std::optional<double> normaHrana;
    std::optional<QString> locMuncaSecundar;
    std::optional<int> concediuZile;
    // Civil contract for assessment visits.
    std::optional<int> cadruRarazodatId; // id of the Client visited
    std::optional<TipRarazodie> tipRarazodie;
    std::optional<GradVizat> gradVizat;
    std::optional<QString> sesiuneExamen;
    std::optional<int> nrOreRarazodie;
    std::optional<double> tarifOrar;
    // "Ciornă", "Activ", "Expirat", "Reziliat", "Suspendat"; another status
    // as it is.
    QString statusLabel() const;

    static Contract fromJson(const QJsonObject &json);
    // The keys fromFields reads, and the record from their values (a list
    // read straight from the reply's bytes gives them).
    static const zentrix::json::RecordKeys &recordKeys();
    static Contract fromFields(zentrix::json::RecordFields &fields);
    QJsonObject toJson() const;
};

// A reusable text module (contracts, letters and reports each keep a
// library of them); `continut` may hold {{placeholders}}.
struct ModulContract {
    std::optional<int> id;
    QString titlu;
    QString continut;
    int ordine = 0;
    std::optional<int> categorieId;

    static ModulContract fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A priced service.
struct Serviciu {
    std::optional<int> id;
    QString denumire;
    std::optional<QString> descriere;
    std::optional<QString> unitateMasura;
    std::optional<double> pretUnitar;
    QString moneda = QStringLiteral("RON");

    static Serviciu fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One module attached to a contract, letter or report, as `get_module`
// lists them: the library module's id under `modul_id` (some rows carry
// only `id`), its title, text and place. raw keeps the row as sent.
struct ModulAtasat {
    std::optional<int> modulId;
    QString titlu;
    QString continut;
    int ordine = 0;
    QJsonObject raw;

    static ModulAtasat fromJson(const QJsonObject &json);
};

// An entry of the module list a record stores with `set_module`.
struct ModulOrdine {
    int modulId = 0;
    int ordine = 0;

    QJsonObject toJson() const;
};

} // namespace zentrix::contracte
