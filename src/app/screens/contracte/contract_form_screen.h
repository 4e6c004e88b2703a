#pragma once

#include "models/contracte/contracte_records.h"
#include "screens/contracte/record_form_kit.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

namespace zentrix::contracte {

// Creates a contract (no record) or edits one: general data, client and
// category pickers, the three dates, periodicity, value, currency, status
// and remarks, and the labour-contract or assessment-visit details when the
// category asks for them; saved in one add or update.
class ContractFormScreen : public RecordFormPage {
    Q_OBJECT
public:
    explicit ContractFormScreen(AppContext &context, std::optional<Contract> contract = {}, QWidget *parent = nullptr);
    ~ContractFormScreen() override;

    // The record the form would send now.
    Contract built() const;
    bool cimShown() const;
    bool inspectieShown() const;

protected:
    bool check() override;
    QCoro::Task<Saved> submit() override;
    QString successText() const override;
    void applyLists(const FormLists &lists) override;

private:
    enum class SectionState { shown, hidden, unknown };

    void buildForm();
    QWidget *buildCimSection();
    QWidget *buildInspectieSection();
    void fill();
    void pickClient(int index);
    void refreshSections();
    SectionState cimState() const;
    SectionState inspectieState() const;
    QList<FormSuggestion> cadruSuggestions(const QString &query) const;
    QList<int> cadruCandidates() const;

    Contract m_original;
    QList<Client> m_clienti;
    QList<CategorieContract> m_categorii;
    bool m_clientiFailed = false;
    bool m_categoriiFailed = false;
    std::optional<int> m_clientId;
    std::optional<int> m_categorieId;
    std::optional<int> m_cadruId;

    QLineEdit *m_numar;
    QLineEdit *m_titlu;
    TypeAheadField *m_client;
    TypeAheadField *m_categorie;
    DateBox *m_dataInregistrare;
    DateBox *m_dataInceput;
    DateBox *m_dataSfarsit;
    QComboBox *m_periodicitate;
    QCheckBox *m_regenerare;
    QLineEdit *m_valoare;
    QComboBox *m_moneda;
    QComboBox *m_status;
    QPlainTextEdit *m_observatii;

    QWidget *m_cimSection;
    QLineEdit *m_nrRegistru;
    DateBox *m_dataRegistru;
    QComboBox *m_durata;
    QComboBox *m_norma;
    QLineEdit *m_ore;
    QLineEdit *m_salariu;
    QLineEdit *m_sporRural;
    QLineEdit *m_sporSuprasolicitare;
    QLineEdit *m_dirigentie;
    QLineEdit *m_hrana;
    QLineEdit *m_concediu;
    QLineEdit *m_locSecundar;

    QWidget *m_inspectieSection;
    TypeAheadField *m_cadru;
    QComboBox *m_tipInspectie;
    QComboBox *m_grad;
    QLineEdit *m_sesiune;
    QLineEdit *m_nrOre;
    QLineEdit *m_tarif;
};

} // namespace zentrix::contracte
