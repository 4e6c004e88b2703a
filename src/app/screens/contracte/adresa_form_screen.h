#pragma once

#include "models/contracte/contracte_documents.h"
#include "screens/contracte/record_form_kit.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zentrix::contracte {

// Creates an official letter (no record) or edits one: number, date,
// status, subject, an optional client from the list, the free-text
// recipient, an optional category and remarks; saved in one add or update.
class AdresaFormScreen : public RecordFormPage {
    Q_OBJECT
public:
    explicit AdresaFormScreen(AppContext &context, std::optional<Adresa> adresa = {}, QWidget *parent = nullptr);
    ~AdresaFormScreen() override;

    // The record the form would send now.
    Adresa built() const;

protected:
    bool check() override;
    QCoro::Task<Saved> submit() override;
    QString successText() const override;
    void applyLists(const FormLists &lists) override;

private:
    void buildForm();
    void fill();

    Adresa m_original;
    QList<Client> m_clienti;
    QList<CategorieContract> m_categorii;
    bool m_clientiFailed = false;
    bool m_categoriiFailed = false;
    std::optional<int> m_clientId;
    std::optional<int> m_categorieId;

    QLineEdit *m_numar;
    DateBox *m_data;
    QComboBox *m_status;
    QLineEdit *m_subiect;
    TypeAheadField *m_client;
    QPlainTextEdit *m_destinatar;
    TypeAheadField *m_categorie;
    QPlainTextEdit *m_observatii;
};

} // namespace zentrix::contracte
