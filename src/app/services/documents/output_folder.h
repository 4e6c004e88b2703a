#pragma once

#include <QByteArray>
#include <QString>

namespace zentrix {

class Platform;

// Where the program writes the documents it makes.

// A folder for documents with personal data (CNPs, grades, birth data),
// e.g. "zentrix3_secretariat": on macOS the folder of that name beside the
// application bundle, only when it is (or can be made) a folder of the
// current user's (not a link); otherwise, and always on Linux, the folder of
// that name in the documents folder. Created private (mode 0700) when
// missing; an existing folder keeps its mode. Empty when neither is usable.
QString outputFolder(Platform &platform, const QString &name);

// The saved previews' folder: "Rapoarte" in the documents folder, created
// (with its parents) when missing, a folder of the user's alone (mode 0700,
// not a link); empty when it cannot be made so.
QString reportsFolder(Platform &platform);

// Removes the PDF copies left in the private temporary folder (documents
// shown in a preview or handed to the system's viewer) by an earlier run.
void removePreviewCopies(Platform &platform);

// Writes bytes to folder/fileName atomically (all or nothing), readable and
// writable by the user alone (0600), replacing a file of that name.
// fileName must already be a safe base name. Answers the full path, or an
// empty text with *error set.
QString writeDocument(const QString &folder, const QString &fileName, const QByteArray &bytes,
                      QString *error = nullptr);

} // namespace zentrix
