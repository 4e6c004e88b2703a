#pragma once

#include "models/contracte/contracte_documents.h"
#include "services/contracte/module_service_base.h"
#include "services/platform/word_processor.h"

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace zentrix {
class AppContext;
class PageWork;
class Platform;
} // namespace zentrix

namespace zentrix::contracte {

class EditCopy;

// Which record a word-processor cycle edits: its texts follow it.
enum class EditKind { Document, Template };

// A stored file edited in a word processor: what the dialogs show, the name
// the edited file is uploaded under, how the file is read and how the
// edited one replaces it.
struct EditTarget {
    EditKind kind = EditKind::Document;
    int id = 0;
    // The document's title or the template's name.
    QString titlu;
    // The stored file's name; the edited file goes back under it.
    QString fisierNume;
    // Reads the stored file (tied to the page: closing it aborts the read).
    std::function<QCoro::Task<std::optional<QByteArray>>(PageWork &)> download;
    // Replaces the stored file with the edited bytes (a write: it finishes
    // even when the page closes).
    std::function<QCoro::Task<Saved>(PageWork &, QByteArray)> upload;
};

// A document of the store (DocumenteService).
EditTarget documentEditTarget(const DocumentMeu &document);
// An own template of the library (TemplateUriService), its file named
// "template.docx" when it has none.
EditTarget templateEditTarget(const TemplatePersonal &templatePersonal);

// The choice offered when Microsoft Word is missing: LibreOffice, the
// default application, or (macOS) Word's page in the App Store.
class WordLipsaDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Cancel, DefaultApp, LibreOffice, Install };

    WordLipsaDialog(EditKind kind, bool offerStore, QWidget *parent);
    Choice choice() const { return m_choice; }
    // Answers as the button of that choice does.
    void choose(Choice choice);

private:
    Choice m_choice = Choice::Cancel;
};

// The dialog that stays open while the copy is edited: it reopens the copy,
// uploads it when asked and it changed since it was opened or last
// uploaded, and deletes it when it goes. Closing it with changes not
// uploaded asks first: upload, discard or go back.
class WordSyncDialog : public QDialog {
    Q_OBJECT
public:
    // The keys that save a file in the word processor, as this system
    // names them: "Cmd+S" on macOS, "Ctrl+S" elsewhere.
    static QString saveKeys(const Platform &platform);
    // "Fișierul nu a fost modificat. Apasă <keys> în Word mai întâi."
    static QString nemodificatText(const Platform &platform);
    static inline const QString kEroareCitire = QStringLiteral("Eroare la citirea fișierului");

    // The dialog holds the copy (and so its lock) until it goes.
    WordSyncDialog(AppContext &context, EditTarget target, std::shared_ptr<EditCopy> copy,
                   std::optional<WordProcessor::Application> application, QWidget *parent);
    ~WordSyncDialog() override;

    QString path() const { return m_path; }
    // The copy's modification time the next upload is compared with.
    qint64 referenceTime() const { return m_reference; }
    bool isUploading() const { return m_uploading; }
    bool savedShown() const;
    // Whether the copy changed since the dialog opened or since the last
    // upload.
    bool changedSinceUpload() const;

    // "Salvează în aplicație".
    void save();
    // "Redeschide": the copy in the application that opened it first.
    void reopen();
    // "Închide": asks first when the copy has changes not uploaded.
    void requestClose();
    void reject() override;

Q_SIGNALS:
    // The server took the edited file.
    void uploaded();

private:
    void upload(bool closeAfter);
    void setUploading(bool uploading);

    AppContext &m_context;
    PageWork *m_work;
    EditTarget m_target;
    std::shared_ptr<EditCopy> m_copy;
    QString m_path;
    std::optional<WordProcessor::Application> m_application;
    qint64 m_reference = 0;
    bool m_uploading = false;
    QWidget *m_saved;
    QPushButton *m_save;
    QPushButton *m_close;
    QPushButton *m_reopen;
};

// One word-processor editing cycle at a time for a page: the stored file
// is downloaded into a private temporary copy, opened in Microsoft Word (or,
// when Word is missing, in what the user chooses), then the
// synchronisation dialog uploads it on request; the copy is deleted when
// the dialog closes (or when the user gives up before).
class WordEditCycle : public QObject {
    Q_OBJECT
public:
    WordEditCycle(AppContext &context, PageWork *work, QWidget *page);

    // The whole cycle for a stored document or template.
    void edit(EditTarget target);

    // The dialogs on screen, if any.
    WordLipsaDialog *lipsaDialog() const { return m_lipsa; }
    WordSyncDialog *syncDialog() const { return m_sync; }

Q_SIGNALS:
    // The edited file was uploaded: the page reloads its list.
    void uploaded();
    // A cycle ended, whichever way.
    void finished();

private:
    // The flows run by the page's runner: each stops where it waits when the
    // page closes.
    QCoro::Task<> editFlow(EditTarget target);
    // Shows the synchronisation dialog and waits until it closes.
    QCoro::Task<> syncFlow(EditTarget target, std::shared_ptr<EditCopy> copy,
                           std::optional<WordProcessor::Application> application);

    AppContext &m_context;
    // The page's runner; the cycle is the page's child.
    PageWork *m_work;
    QWidget *m_page;
    QPointer<WordLipsaDialog> m_lipsa;
    QPointer<WordSyncDialog> m_sync;
};

} // namespace zentrix::contracte
