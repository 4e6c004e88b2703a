#pragma once

#include "models/portofoliu/intake_schema.h"
#include "models/portofoliu/portofoliu_models.h"
#include "widgets/cards/search_texts.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::portofoliu {

class DocumentListModel;

// What a document wizard is opened with.
struct WizardArgs {
    QString tip;
    QString denumire;
    // "all" when unrestricted.
    QString claseAplicabile = QStringLiteral("all");
    bool folosesteAi = false;
    // Only for the class-master-only types (possibly empty).
    std::optional<QString> clasaDiriginte;
};

// "Portofoliu Cadru Didactic": the legal framework, the catalogue of the
// document types the server generates (each opens a document wizard), the
// upload of a scanned document, the teacher's documents with search,
// filters and sorting (each opens its PDF or is deleted) and the feedback
// block that sends a message through the portfolio script.
class PortofoliuScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kMaxUploadBytes = 2097152;

    explicit PortofoliuScreen(AppContext &context, QWidget *parent = nullptr);
    ~PortofoliuScreen() override;

    void reload();

    // The document kinds of an upload (key, label); "alt_document" is the default.
    static const QList<QPair<QString, QString>> &tipuriUpload();
    // The MIME type of a file name by its extension (case ignored).
    static QString mimePentru(const QString &fileName);
    // "Fișier prea mare (2.0 MB). Maxim 2 MB."
    static QString textPreaMare(qint64 bytes);

    // Filters and sorting (the controls do the same).
    void setCautare(const QString &text);
    void setFiltruTip(const std::optional<QString> &tip);
    void setFiltruClasa(const std::optional<QString> &clasa);
    void setFiltruAn(const std::optional<QString> &an);
    // "data_desc", "data_asc", "nume_asc" or "clasa_asc".
    void setSortare(const QString &key);

    const QList<PortofoliuDocument> &documente() const { return m_documente; }
    const QList<PortofoliuDocument> &filtrate() const { return m_filtrate; }
    const QList<PortofoliuTemplate> &tipuri() const { return m_tipuri; }
    bool esteDiriginte() const { return m_esteDiriginte; }
    QString clasaDiriginte() const { return m_clasaDiriginte; }

    // The wizard choice for a document type (a catalogue row does this).
    void alegeTip(const PortofoliuTemplate &tpl);
    // The upload dialog.
    void incarcaDocument();
    void confirmaStergere(const PortofoliuDocument &doc);
    void deschidePdf(const PortofoliuDocument &doc);
    void trimiteMesaj();

Q_SIGNALS:
    // A wizard was pushed (the new page).
    void wizardDeschis(QWidget *wizard);

private:
    struct Date;
    void render(Date data);
    void aplicaFiltreSiSortare();
    void construiesteCatalog();
    void construiesteFiltre();
    void deschideWizard(const WizardArgs &args, const PortofoliuTemplateSchema &tpl);
    QString denumireTip(const QString &tip) const;

    AppContext &m_context;
    PageWork *m_work;
    LoadStateView *m_state;

    QList<PortofoliuDocument> m_documente;
    // What the search looks in, made once when the documents arrive (in
    // m_documente's order).
    QList<SearchTexts> m_cautate;
    QList<PortofoliuDocument> m_filtrate;
    QList<PortofoliuTemplate> m_tipuri;
    bool m_esteDiriginte = false;
    QString m_clasaDiriginte;
    QString m_cautare;
    std::optional<QString> m_filtruTip;
    std::optional<QString> m_filtruClasa;
    std::optional<QString> m_filtruAn;
    QString m_sortare = QStringLiteral("data_desc");

    QFrame *m_catalog = nullptr;
    QVBoxLayout *m_catalogSections = nullptr;
    QLabel *m_count = nullptr;
    QComboBox *m_sort = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_tipBox = nullptr;
    QWidget *m_clasaBox = nullptr;
    QWidget *m_anBox = nullptr;
    QComboBox *m_tipCombo = nullptr;
    QComboBox *m_clasaCombo = nullptr;
    QComboBox *m_anCombo = nullptr;
    QStackedWidget *m_listPages = nullptr;
    CardListView *m_list = nullptr;
    DocumentListModel *m_model = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace zentrix::portofoliu
