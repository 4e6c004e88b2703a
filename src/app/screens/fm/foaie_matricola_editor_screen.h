#pragma once

#include "models/fm/fm_document.h"
#include "models/fm/fm_nivel.h"
#include "services/fm/fm_api_service.h"
#include "services/fm/fm_providers.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageWork;
class SnackBar;
} // namespace zentrix

namespace zentrix::fm {

class DisciplineModel;
class Pag1Model;
class SectiuneModel;
class SectiuneTable;

// "Editor foaie matricolă" (/foi-matricole/:id?nivel=..&pdf=1): one
// record sheet or study certificate, its master data and its two sections
// edited on screen and saved section by section; a subject template can
// replace the subjects; "Generează PDF" prints what the screen shows (with
// pdf=1 it prints once as soon as the document is shown).
//
// While a save runs the whole form is read-only, so nothing typed can be
// overwritten by the server's answer. A section's delete list is cleared as
// soon as its call succeeds; after a later call fails the document is read
// again and the sections already saved show the server's rows (with their
// new ids) while the unsaved ones keep their edits, so a retry never stores
// a row twice.
class FoaieMatricolaEditorScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSnackMs = 1500;
    static inline const QString kDisciplinaNoua = QStringLiteral("— DISCIPLINĂ NOUĂ —");

    FoaieMatricolaEditorScreen(AppContext &context, qint64 id, NivelFM nivel, bool pdf, QWidget *parent = nullptr);
    ~FoaieMatricolaEditorScreen() override;

    qint64 documentId() const { return m_id; }
    NivelFM nivel() const { return m_nivel; }
    bool printsOnOpen() const { return m_pdf; }
    bool isFilled() const { return m_filled; }
    bool isSaving() const { return m_saving; }
    Pag1Model *pag1Model() const { return m_pag1; }
    DisciplineModel *disciplineModel() const { return m_discipline; }
    const QList<qint64> &stergePag1() const { return m_stergePag1; }
    const QList<qint64> &stergeDiscipline() const { return m_stergeDiscipline; }
    std::optional<QDate> dataRegistru() const { return m_dataRegistru; }
    void setDataRegistru(std::optional<QDate> date);

    void adaugaRandPag1();
    void stergeRandPag1(int row);
    void adaugaDisciplina();
    void stergeDisciplina(int row);
    // "Aplică template": choose one of the level's templates and replace the
    // subject rows (asking first when rows carry names).
    void aplicaTemplate();
    void salveaza();
    void genereazaPdf();
    void inapoiLaLista();

    // The master fields as "Salvează modificările" sends them.
    MasterEditat campuriMaster() const;
    // The document as "Generează PDF" prints it: the loaded document with
    // the screen's values, repeated subjects (same order and name) once.
    DocumentComplet documentEditat() const;

Q_SIGNALS:
    // A save ended (complete or not) and the form shows its outcome.
    void saveEnded(bool complete);
    // A print ended (written, stopped or failed).
    void printEnded();

private:
    enum Sectiune { Master = 1, Pag1 = 2, Discipline = 4, Toate = 7 };

    QWidget *buildHeader();
    QWidget *buildMaster();
    // A section's card: title, the note shown while it has no rows, the
    // table, its buttons and the row count.
    QWidget *buildSectiune(const QString &title, const QString &name, const QString &emptyText, SectiuneModel *model,
                           const QString &accessibleName, const QList<QPushButton *> &actions, QWidget *&empty,
                           SectiuneTable *&table, QLabel *&count);
    QWidget *buildPag1();
    QWidget *buildDiscipline();
    QWidget *buildFooter();
    void reload();
    // The form is filled and shown (not a load or its failure).
    bool formShown() const;
    bool render(const DocumentComplet &doc);
    void hidrateaza(const DocumentComplet &doc, int sectiuni);
    // The save, raising the first refused section's failure once the
    // server answered; its answer stays in m_salvare either way.
    QCoro::Task<> scrieDocument(SalvarePlan plan);
    void finishSave(const SalvareRezultat &rezultat);
    void refresh();
    void alegeTemplate(const QList<TemplateDisciplineSummary> &templates);
    void confirmaInlocuire(qint64 idTemplate);
    void incarcaTemplate(qint64 idTemplate);
    void inlocuiesteDiscipline(const TemplateDiscipline &tpl);
    void alegeData();
    QLineEdit *textField(const QString &key);

    AppContext &m_context;
    PageWork *m_work;
    std::shared_ptr<FmProviders> m_providers;
    CachedFamily<DocumentFamilyArgs, DocumentComplet>::Listener m_listener;
    qint64 m_id;
    NivelFM m_nivel;
    bool m_pdf;

    std::optional<DocumentComplet> m_doc;
    std::optional<QDate> m_dataRegistru;
    qint64 m_cnp = 0;
    QList<qint64> m_stergePag1;
    QList<qint64> m_stergeDiscipline;
    bool m_saving = false;
    bool m_filled = false;
    bool m_autoPrintDone = false;
    bool m_salvareCompleta = false;
    SalvareRezultat m_salvare;
    // The sections the next arrival of the document fills.
    int m_deUmplut = Toate;

    LoadStateView *m_body = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_headerName = nullptr;
    QLabel *m_headerDetails = nullptr;
    QLineEdit *m_nrRegistru = nullptr;
    QPushButton *m_dataButton = nullptr;
    QToolButton *m_dataClear = nullptr;
    QComboBox *m_tip = nullptr;
    QHash<QString, QLineEdit *> m_text;
    QPlainTextEdit *m_antet = nullptr;
    QPlainTextEdit *m_mentiuni = nullptr;
    Pag1Model *m_pag1 = nullptr;
    DisciplineModel *m_discipline = nullptr;
    SectiuneTable *m_pag1Table = nullptr;
    SectiuneTable *m_disciplineTable = nullptr;
    QWidget *m_pag1Empty = nullptr;
    QWidget *m_disciplineEmpty = nullptr;
    QLabel *m_pag1Count = nullptr;
    QLabel *m_disciplineCount = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_save = nullptr;
    // The footer's place for what a print says (between "Înapoi la listă"
    // and the buttons): it covers no field.
    QVBoxLayout *m_messages = nullptr;
    QPointer<SnackBar> m_printMessage;
};

} // namespace zentrix::fm
