#pragma once

#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "services/contracte/template_fill_service.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class WizardTemplatesModel;

// "Generează document din template" for one contract: step 1 chooses a
// contract template of the unit's library (downloaded and read when its
// card is chosen), step 2 shows one field per placeholder, pre-filled from
// the contract, its client, the assessed teacher, the unit and the day;
// "Generează și salvează" fills the template and stores it as a draft
// document of the unit, then the page closes.
class GenereazaDocumentScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSalvat = QStringLiteral("Document generat și salvat în „Documente\"");

    GenereazaDocumentScreen(AppContext &context, const Contract &contract, QWidget *parent = nullptr);
    ~GenereazaDocumentScreen() override;

    int step() const { return m_step; }
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    const QList<TemplatePersonal> &templates() const { return m_templates; }
    std::optional<TemplatePersonal> chosen() const { return m_chosen; }
    std::optional<Client> client() const { return m_client; }
    // The placeholders of the prepared template, in order.
    QStringList placeholders() const { return m_placeholders; }
    // The field of a placeholder; null for another name.
    QLineEdit *field(const QString &name) const { return m_fields.value(name); }
    // The hint and note of a field: the first text around the placeholder.
    QString context(const QString &name) const { return m_contexte.value(name).value(0); }
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *backButton() const { return m_back; }

    // A tap on a template card: downloads and prepares it.
    void chooseTemplate(int row);
    void goToFields();
    void goBack();
    void generate();

Q_SIGNALS:
    // A document was stored; the page then closes.
    void saved();

private:
    void load();
    void showTemplates();
    void prepared(const DownloadedTemplate &downloaded);
    void failedDownload(const QString &text);
    void buildFields();
    void updateCount();
    void setBusy(bool busy);
    void showStep();

    AppContext &m_context;
    Contract m_contract;
    PageWork *m_work;
    LoadStateView *m_view;
    // Step 1.
    QLabel *m_header1;
    QWidget *m_body1;
    QLabel *m_noTemplates;
    CardListView *m_list;
    WizardTemplatesModel *m_model;
    QWidget *m_controls1;
    QPushButton *m_continue;
    QProgressBar *m_busy1;
    // Step 2.
    QLabel *m_header2;
    QWidget *m_body2;
    QVBoxLayout *m_fieldsColumn;
    QWidget *m_fieldsHolder = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_controls2;
    QPushButton *m_generate;
    QPushButton *m_back;
    QProgressBar *m_busy2;

    int m_step = 0;
    bool m_loading = true;
    bool m_busy = false;
    QList<TemplatePersonal> m_templates;
    std::optional<TemplatePersonal> m_chosen;
    std::optional<int> m_preparedId;
    std::optional<Client> m_client;
    std::optional<Client> m_cadruEvaluat;
    std::optional<QByteArray> m_bytes;
    QStringList m_placeholders;
    QMap<QString, QStringList> m_contexte;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, QLabel *> m_icons;
};

} // namespace zentrix::contracte
