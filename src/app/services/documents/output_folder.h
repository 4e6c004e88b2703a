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
// that name in the documents folder. A missing folder is made private (mode
// 0700); an existing one is used when it is a folder (not a link) that
// belongs to the user, who may write in it, whatever its group bits, and
// that not every user may write in; its mode is never changed. The
// documents folder itself, when missing, is made as the user's other
// folders are (by the umask): only the program's own folder is private.
// Empty when neither is usable, with *problem set to why, in words the user
// can act on ("Folderul … nu poate fi folosit: aparține altui utilizator
// (…).").
QString outputFolder(Platform &platform, const QString &name, QString *problem = nullptr);

// The saved previews' folder: "Rapoarte" in the documents folder, by the
// same rule (made private when missing; an existing folder of the user's
// used as it is); empty when it is not usable, with *problem set to why.
QString reportsFolder(Platform &platform, QString *problem = nullptr);

// Removes the PDF copies left in the private temporary folder (documents
// shown in a preview or handed to the system's viewer) by an earlier run:
// a copy whose lock a running instance holds (written with
// writeLockedCopy, copy_lock.h) is still in use and stays.
void removePreviewCopies(Platform &platform);

// Writes bytes to folder/fileName atomically (all or nothing), readable and
// writable by the user alone (0600), replacing a file of that name. A
// symbolic link at that name is refused ("Fișierul … nu poate fi scris:
// este o legătură către alt loc, nu un fișier (…)."), never followed, so
// nothing outside the folder is written or has its mode changed (the link
// check, linkAtNameRefusal, is the download's too). A disk that runs out of
// room, before or after part of the document, is said as such
// (writeFailureText) and leaves an earlier file of that name as it was.
// fileName must already be a safe base name. Answers the full path, or an
// empty text with *error set.
QString writeDocument(const QString &folder, const QString &fileName, const QByteArray &bytes,
                      QString *error = nullptr);

} // namespace zentrix
