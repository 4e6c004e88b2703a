#pragma once

#include "models/contracte/contracte_documents.h"
#include "screens/contracte/record_form_kit.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zentrix::contracte {

// Creates a handover report (no record) or edits one: number, title, the
// client (required), an optional reference contract and category, the
// report date, the reference month and year, value, currency, status and
// remarks; saved in one add or update.
class ProcesVerbalFormScreen : public RecordFormPage {
    Q_OBJECT
public:
    explicit ProcesVerbalFormScreen(AppContext &context, std::optional<ProcesVerbal> pv = {},
                                    QWidget *parent = nullptr);
    ~ProcesVerbalFormScreen() override;

    // The record the form would send now.
    ProcesVerbal built() const;

protected:
    bool check() override;
    QCoro::Task<Saved> submit() override;
    QString successText() const override;
    void applyLists(const FormLists &lists) override;

private:
    void buildForm();
    void fill();
    QList<FormSuggestion> contractSuggestions(const QString &query) const;

    ProcesVerbal m_original;
    QList<Client> m_clienti;
    QList<CategorieContract> m_categorii;
    QList<Contract> m_contracte;
    bool m_clientiFailed = false;
    bool m_categoriiFailed = false;
    bool m_contracteFailed = false;
    std::optional<int> m_clientId;
    std::optional<int> m_categorieId;
    std::optional<int> m_contractId;

    QLineEdit *m_numar;
    QLineEdit *m_titlu;
    TypeAheadField *m_client;
    TypeAheadField *m_contract;
    TypeAheadField *m_categorie;
    DateBox *m_data;
    QComboBox *m_luna;
    QLineEdit *m_an;
    QLineEdit *m_valoare;
    QComboBox *m_moneda;
    QComboBox *m_status;
    QPlainTextEdit *m_observatii;
};

} // namespace zentrix::contracte
