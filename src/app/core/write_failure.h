#pragma once

#include <QString>

class QFileDevice;

namespace zentrix {

// How a file that could not be written is told to the user, in one place.

// Whether the last failure of file was its disk running out of room: no
// space left on the device, or the user's quota on it used up.
bool diskFull(const QFileDevice &file);

// The text for the file named fileName (a base name) that could not be
// written: "Discul este plin: fișierul <name> nu a putut fi scris." when
// its disk ran out of room, otherwise "Fișierul nu a putut fi scris:
// <name>". Read it before a QSaveFile's commit, which forgets the failure.
QString writeFailureText(const QFileDevice &file, const QString &fileName);

} // namespace zentrix
