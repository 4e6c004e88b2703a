#pragma once

#include <QString>

#include <QCoroTask>

namespace zentrix {
class Platform;
}

namespace zentrix::scim {

// The SCIM catalogue's temporary folder for documents opened in a word
// processor.
class WordEditor {
public:
    static inline const QString kTempFolderName = QStringLiteral("zentrix3_scim_temp");

    // The folder beside the application bundle on macOS when it can be
    // written; otherwise Documents/zentrix3_scim_temp. Created when missing.
    static QString getTempDir(Platform &platform);
    // Deletes every file whose name ends in ".docx" (any case) directly
    // inside the temporary folder and answers how many went. A missing
    // folder is not created: the answer is 0.
    static QCoro::Task<int> cleanupOldDocxFiles(Platform &platform);
};

} // namespace zentrix::scim
