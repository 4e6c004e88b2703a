#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include "services/documents/copy_lock.h"
#include "services/platform/word_processor.h"

#include <memory>
#include <optional>

class QLockFile;
class QObject;
class QWidget;

namespace zentrix {
class Platform;
}

// The contracts module's desktop helpers: open and save dialogs, the
// Desktop folder, opening a file with its default application, and the
// temporary copies a word processor edits. Everything goes through the
// platform layer; the classes hold no state.
namespace zentrix::contracte {

// The document extensions the module opens, edits and offers in its
// dialogs, in lower case: docx, doc, odt, rtf, pdf, xlsx, xls, txt.
const QStringList &documentExtensions();
bool isDocumentExtension(const QString &extension);
// The lower-case text after a file name's last "." when it is one of the
// document extensions; "docx" for any other name (none, or another one).
QString documentExtension(const QString &fileName);

// A file chosen in the open dialog: its name (after the last "/") and its
// whole content.
struct PickedFile {
    QString name;
    QByteArray bytes;
};

class FilePickerHelper {
public:
    // The dialog's filter for the given extensions: those of the document
    // table (in any case), "Documente (*.pdf *.PDF *.docx *.DOCX)"; empty,
    // so any file is offered, when none of them is in the table.
    static QString typeFilter(const QStringList &extensions);

    // The system's open dialog titled with the prompt. Nothing when it is
    // cancelled or the chosen file is gone. Throws ServiceError when the
    // chosen file cannot be read.
    static std::optional<PickedFile> pickDocument(Platform &platform, QWidget *parent, const QStringList &extensions,
                                                  const QString &prompt);

    // The system's save dialog titled with the prompt, suggesting the
    // default name (reduced to a safe base name, in the documents folder).
    // The chosen path, or nothing when cancelled. Writes nothing.
    static std::optional<QString> saveAs(Platform &platform, QWidget *parent, const QString &defaultName,
                                         const QString &prompt);
};

class PlatformPaths {
public:
    static QString homeDir(Platform &platform);
    static QString desktopDir(Platform &platform);
    static QString documentsDir(Platform &platform);

    // The Desktop folder + "/" + the name reduced to a safe base name
    // (no file-system access).
    static QString desktopFile(Platform &platform, const QString &fileName);
    // The Desktop folder, created with its parents when missing; empty
    // when it cannot be created.
    static QString ensureDesktop(Platform &platform);
    // Writes the bytes to desktopFile(name), replacing a file of that
    // name, all or nothing. The path; throws ServiceError when the folder
    // or the file cannot be written.
    static QString saveToDesktop(Platform &platform, const QString &fileName, const QByteArray &bytes);
    // Hands an existing document (one of the document extensions) to its
    // default application; false for any other file or when the system
    // could not open it.
    static QCoro::Task<bool> openWithDefault(Platform &platform, QString path);
};

// Editing a document in Microsoft Word or LibreOffice: a temporary copy in
// the private edit folder, opened, compared by modification time, read
// back and deleted.
class WordEditor {
public:
    static inline const QString kEditFolderName = QStringLiteral("contracte_admin_edit");
    static inline const QString kCopyPrefix = QStringLiteral("contracte_edit_");
    static inline const QString kWordName = WordProcessor::kWord;
    static inline const QString kLibreOfficeName = WordProcessor::kLibreOffice;
    static inline const QString kWordAppStoreUrl = WordProcessor::kWordAppStoreUrl;

    // Documents/contracte_admin_edit, created private (mode 0700, this
    // user's, not a link) when missing; empty when it cannot be made so.
    static QString editFolder(Platform &platform);
    // Deletes every copy ("contracte_edit_*") left in the edit folder by
    // an earlier run; answers how many went. Run when the module starts.
    // A copy whose lock a running instance of the program holds (this one
    // or another) is in use and stays; the lock of a copy whose instance
    // ended goes with it, and so do the word processors' own lock files
    // ("~$name.docx", ".~lock.name.docx#") left beside copies that are
    // gone.
    static int purgeEditFolder(Platform &platform);

    // Writes contracte_edit_<id>_<milliseconds>.<extension> (the extension
    // from documentExtension) in the edit folder, readable by the user
    // alone. The path; throws ServiceError when it cannot be written.
    static QString writeTempFile(Platform &platform, qint64 id, const QString &fileName, const QByteArray &bytes);
    // writeTempFile under the copy's lock, taken before the copy is written
    // and held until holder goes (the program's context: while the program
    // runs), so that a purge by another instance leaves a copy a word
    // processor still shows. The path; throws ServiceError when the lock
    // cannot be taken or the copy cannot be written.
    static QString writeLockedTempFile(Platform &platform, qint64 id, const QString &fileName, const QByteArray &bytes,
                                       QObject *holder);
    // The path writeTempFile would write (the edit folder made when
    // missing); throws ServiceError when the folder cannot be made.
    static QString tempFilePath(Platform &platform, qint64 id, const QString &fileName);
    // The lock of the copy at copyPath (beside it, kCopyLockSuffix), taken;
    // only an ended owner frees it. Throws ServiceError when it is held.
    static std::unique_ptr<QLockFile> lockCopy(const QString &copyPath);
    // Milliseconds since the epoch; 0 when the file cannot be examined.
    static qint64 lastModified(const QString &path);
    // The file's bytes; nothing when it cannot be read.
    static std::optional<QByteArray> readBytes(const QString &path);
    // Deletes the file; failures are ignored.
    static void cleanup(const QString &path);

    // The shared launcher's (WordProcessor): Word only on macOS;
    // LibreOffice as a macOS application or on the PATH elsewhere.
    static bool wordInstalled(Platform &platform);
    static bool libreOfficeInstalled(Platform &platform);
    // Opens the file in the application; false without running anything
    // when it is not installed. Throws ServiceError when "open" cannot be
    // started.
    static QCoro::Task<bool> openInWord(Platform &platform, QString path);
    static QCoro::Task<bool> openInLibreOffice(Platform &platform, QString path);
    // Shows Microsoft Word's page in the App Store; the outcome is ignored.
    static void openAppStoreForWord(Platform &platform);
};

// One temporary copy for a word processor, deleted when the copy goes
// (dialog closed, window closed, program quitting): the owner of an edit
// cycle holds one. While it lives it holds the copy's lock, so another
// instance of the program starting the module leaves the copy alone. The
// modification time is taken when the copy is made.
class EditCopy {
public:
    // Takes the lock, then writes the copy (named as
    // WordEditor::writeTempFile names it); throws ServiceError when either
    // cannot be done.
    EditCopy(Platform &platform, qint64 id, const QString &fileName, const QByteArray &bytes);
    ~EditCopy();
    EditCopy(const EditCopy &) = delete;
    EditCopy &operator=(const EditCopy &) = delete;

    QString path() const { return m_path; }
    qint64 modifiedAtStart() const { return m_modified; }
    // Whether the word processor saved the copy since it was made.
    bool changed() const;
    // The copy's bytes; nothing when it cannot be read.
    std::optional<QByteArray> readBack() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    qint64 m_modified = 0;
};

} // namespace zentrix::contracte
