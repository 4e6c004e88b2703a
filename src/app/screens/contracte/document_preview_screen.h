#pragma once

#include "models/contracte/record_labels.h"
#include "services/contracte/module_service_base.h"
#include "services/contracte/document_preview.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <any>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class PreviewPictures;

// The one design of the contract, letter and report previews: the
// document's text as a printable sheet, one editable text per attached
// module and the signatories block, read from the saved content or built
// from the modules with their placeholders filled; saved with the
// signatories, exported as a PDF on the Desktop (then opened) and as a Word
// document. Read mode ("Salvat") and edit mode ("Ciornă"); leaving with
// unsaved edits asks first.
class DocumentPreviewScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSalvat = QStringLiteral("Conținut salvat");
    static inline const QString kEroareSalvare = QStringLiteral("Eroare la salvare");
    // After the warning that the record was not updated, when the server's
    // refusal has no message.
    static inline const QString kRefuzat = QStringLiteral("serverul a refuzat");
    // The PDF opened in the system's viewer, whose print shortcut it names:
    // Cmd+P on macOS, Ctrl+P elsewhere.
    static QString pdfDeschis(bool macOS)
    {
        return macOS ? QStringLiteral("PDF deschis — folosiți Cmd+P pentru print")
                     : QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print");
    }
    static inline const QString kFaraSemnatura = QStringLiteral("Încărcați semnătura din meniul principal (✏️)");
    static inline const QString kFaraStampila = QStringLiteral("Încărcați ștampila din meniul principal (✏️)");

    // A field of the signatories block: its key in the saved entry.
    struct Signatory {
        QString key;
        QString accessibleName;
        QString initial;
        QString hint;
    };
    struct Setup {
        PreviewKind kind = PreviewKind::contract;
        QString loadingTitle;
        QString title;
        QString editTip;
        // "Contract_", "Adresa_", "PV_" and the document number.
        QString filePrefix;
        QString number;
        bool aplicaSemnatura = false;
        bool hasRecord = true;
        // The sheet: heading and number line (contracts and reports);
        // recipient, number and date (letters).
        QString heading;
        QString numberLine;
        QString destinatar;
        QString dataAdresa;
        // The PDF's number line and the header from page 2.
        QString pdfNumberLine;
        QString pdfHeader;
        // The date of the Word document's number line.
        QString docxDate;
        QList<Signatory> signatories;
        // The text built from the attached modules.
        QList<TextBlock> moduleBlocks;
    };

    ~DocumentPreviewScreen() override;

    bool isLoading() const { return m_loading; }
    bool isEditing() const { return m_editing; }
    bool isModified() const { return m_modified; }
    bool isSaved() const { return m_saved; }
    bool isSaving() const { return m_saving; }
    // The text came from the attached modules (no saved content was read).
    bool isBuiltFromModules() const { return m_builtFromModules; }
    bool semnaturaApplied() const { return m_semnatura; }
    bool stampilaApplied() const { return m_stampila; }
    bool hasSemnaturaImage() const { return !m_semnaturaImage.isNull(); }
    bool hasStampilaImage() const { return !m_stampilaImage.isNull(); }
    // The edited text as on screen, block by block.
    QList<TextBlock> blocks() const { return m_blocks; }
    // The text box of block i, a signatory field by its saved key.
    QTextEdit *blockEditor(int i) const { return m_editors.value(i); }
    QLineEdit *signatoryField(const QString &key) const { return m_fields.value(key); }
    QString signatoryText(const QString &key) const;
    // "Ciornă" or "Salvat".
    QString chipText() const;
    // The document as the PDF and Word exports take it now.
    PreviewDocument document() const;
    // The file of the last export.
    QString lastExportPath() const { return m_lastExport; }

    void startEditing();
    void save();
    void exportPdf();
    void exportWord();
    void toggleSemnatura();
    void toggleStampila();
    // The back arrow: leaves at once, or after a question when there are
    // unsaved edits; the question's dialog is answered.
    QWidget *requestLeave();
    // Edits that a save has not stored.
    bool hasUnsavedEdits() const { return m_modified && !m_saved; }

protected:
    DocumentPreviewScreen(AppContext &context, Setup setup, QWidget *parent);
    // Starts the loads; the subclass calls it once it is built.
    void start();

    // The saved content; the record's save and its write-back after a
    // successful save.
    virtual QCoro::Task<std::optional<DocumentContent>> readContent() = 0;
    virtual QCoro::Task<Saved> writeContent(DocumentContent content) = 0;
    virtual QCoro::Task<Saved> writeBack(bool semnatura) = 0;
    // The text of the warning when the write-back was refused.
    virtual QString writeBackWarning() const = 0;
    // The write-back write of the record id of kind, written as it is sent:
    // kept with the module's write-backs until the server answered, so the
    // pages opened for the record meanwhile wait for it and those that show
    // it take it as written (record_write_back_kit.h), after this page
    // closed too.
    QCoro::Task<Saved> writtenBack(RecordKind kind, std::optional<int> id, std::any written,
                                   QCoro::Task<Saved> write);

    AppContext &m_context;
    PageWork *m_work;

private:
    QWidget *buildBody();
    QWidget *buildSignatories(QWidget *sheet);
    QWidget *buildLetterSignatory(QWidget *sheet);
    QLineEdit *makeField(const Signatory &s, QWidget *parent, int size, bool bold, Qt::Alignment alignment);
    void showContent(std::optional<DocumentContent> saved);
    void buildBlocks();
    void applyMode();
    void refreshPictures();
    void markModified();
    void setSaving(bool saving);
    void leave();
    // The signatories entry as the fields and flags stand.
    Semnatari semnatari() const;

    Setup m_setup;
    PageBar *m_bar;
    LoadStateView *m_view;
    QLabel *m_chip = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_pdf = nullptr;
    QToolButton *m_word = nullptr;
    QToolButton *m_pictures = nullptr;
    QAction *m_semnaturaAction = nullptr;
    QAction *m_stampilaAction = nullptr;
    QList<QWidget *> m_barItems;
    QVBoxLayout *m_blocksColumn = nullptr;
    QList<QTextEdit *> m_editors;
    QList<QWidget *> m_blockWidgets;
    QHash<QString, QLineEdit *> m_fields;
    PreviewPictures *m_picturesBox = nullptr;
    QWidget *m_picturesGap = nullptr;
    QList<TextBlock> m_blocks;
    QImage m_semnaturaImage;
    QImage m_stampilaImage;
    // Stored but not drawn: the place shows the broken mark.
    bool m_semnaturaFailed = false;
    bool m_stampilaFailed = false;
    QString m_lastExport;
    bool m_loading = true;
    bool m_editing = false;
    bool m_modified = false;
    bool m_saved = false;
    bool m_saving = false;
    bool m_builtFromModules = false;
    bool m_semnatura = false;
    bool m_stampila = false;
    // Set while texts are put in by the program, not typed.
    bool m_filling = false;
};

} // namespace zentrix::contracte
