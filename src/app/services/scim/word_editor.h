#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include "services/platform/word_processor.h"

#include <optional>

namespace zentrix {
class Platform;
}

namespace zentrix::scim {

// The SCIM catalogue's link to the word processor: a private folder for
// the downloaded models, writing a model there under a safe, unique name,
// opening it (Microsoft Word, else LibreOffice, else the default
// application) and emptying the folder of the models nobody changed.
//
// Every model written is noted in the folder's list of written models (its
// checksum and when it was written), so the clean-up can tell a model left
// as downloaded from one the user edited and saved: only the first kind
// goes.
class WordEditor {
public:
    static inline const QString kTempFolderName = QStringLiteral("zentrix3_scim_temp");
    // The list of the models written, kept inside the folder.
    static inline const QString kWrittenListName = QStringLiteral(".modele_scrise.json");
    // Longest model name kept in a file name (characters); the whole file
    // name also stays within the file system's 255 bytes.
    static constexpr int kMaxModelNameLength = 120;

    // The names openBest answers.
    static inline const QString kWord = WordProcessor::kWord;
    static inline const QString kLibreOffice = WordProcessor::kLibreOffice;
    static inline const QString kDefaultApp = WordProcessor::kDefaultApp;

    // Documents/zentrix3_scim_temp, this user's only (mode 0700), created
    // when missing. Raises ServiceError when it cannot be made private.
    static QString getTempDir(Platform &platform);

    // The model name made safe for a file name: "\ / : * ? " < > |" become
    // "_", every run of blanks one "_", control characters go, at most
    // kMaxModelNameLength characters and maxBytes bytes of the file
    // system's encoding.
    static QString sanitizeName(const QString &name, int maxBytes = kMaxModelNameLength * 4);
    // <name>_t<templateId>_<msecs>.docx for the model name.
    static QString tempFileName(int templateId, const QString &name, qint64 msecs);

    // Writes the model's bytes into the folder (replacing a file of the same
    // name) and notes it as written; answers the file's full path. Raises
    // ServiceError when the file cannot be written.
    static QString writeTempFile(Platform &platform, int templateId, const QString &name, const QByteArray &bytes,
                                 qint64 msecs = QDateTime::currentMSecsSinceEpoch());

    // Opens path in the first that works of Microsoft Word, LibreOffice and
    // the default application, and answers its name (kWord, kLibreOffice,
    // kDefaultApp); none when nothing opened it.
    static QCoro::Task<std::optional<QString>> openBest(Platform &platform, QString path);

    // The shared launcher's (WordProcessor): macOS applications, or
    // LibreOffice on the PATH elsewhere.
    static bool wordInstalled(Platform &platform);
    static bool libreOfficeInstalled(Platform &platform);
    static QCoro::Task<bool> openInWord(Platform &platform, QString path);
    static QCoro::Task<bool> openInLibreOffice(Platform &platform, QString path);
    static QCoro::Task<bool> openWithDefault(Platform &platform, QString path);

    // Deletes the models of the folder (direct entries ending in ".docx",
    // any case) that were written by writeTempFile before startedAt and are
    // unchanged since; answers how many went. A model the user changed, or
    // a file the list does not know, stays. A missing folder is not
    // created: the answer is 0. Never raises.
    static QCoro::Task<int> cleanupOldDocxFiles(Platform &platform,
                                                QDateTime startedAt = QDateTime::currentDateTimeUtc());
};

} // namespace zentrix::scim
