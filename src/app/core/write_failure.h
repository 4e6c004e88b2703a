#pragma once

#include <QByteArrayView>
#include <QString>

class QFileDevice;
class QIODevice;

namespace zentrix {

// How a file that could not be written is told to the user, in one place.

// Whether the last failure of file was its disk running out of room: no
// space left on the device, or the user's quota on it used up.
bool diskFull(const QFileDevice &file);

// Whether the disk holding path (a folder, or a file on it) has no room
// left for this user: for a writer that is not told why it failed (a lock
// file, a library that writes the file itself), asked right after the
// failure, before what it wrote in part is removed.
bool noRoomLeft(const QString &path);

// The text for the file named fileName (a base name) that could not be
// written: "Discul este plin: fișierul <name> nu a putut fi scris." when
// full (its disk ran out of room), otherwise "Fișierul nu a putut fi scris:
// <name>".
QString writeFailureText(bool full, const QString &fileName);
// The same for file's last failure (diskFull). Read it before a
// QSaveFile's commit, which forgets the failure.
QString writeFailureText(const QFileDevice &file, const QString &fileName);

// Writes all of bytes to device, or fails with its reason kept. An
// unbuffered file's write that runs out of room after part of the data
// comes back short with no failure recorded; the rest is written again, so
// that the system says why it stops (no room left) and diskFull sees it.
bool writeWhole(QIODevice &device, QByteArrayView bytes);

// Why the file at path is not written when a symbolic link stands at its
// name (an atomic save would follow it and write, and set the mode of, the
// file it points to): "Fișierul <name> nu poate fi scris: este o legătură
// către alt loc, nu un fișier (<path>)."; empty when no link stands there.
// Looked at just before the save opens the name, which resolves it.
QString linkAtNameRefusal(const QString &path);

} // namespace zentrix
