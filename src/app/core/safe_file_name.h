#pragma once

#include <QString>

// File names that come from a server or a user, made safe to join to a
// folder: they can neither leave the folder nor hide in it.
namespace zentrix {

// Longest base name kept (characters); a longer name is shortened before
// its extension.
inline constexpr int kMaxBaseNameLength = 120;
// Longest file name the file systems take, in bytes of their encoding.
inline constexpr int kMaxFileNameBytes = 255;

// The name reduced to a safe base name: only what follows the last "/" or
// "\", without control characters, leading dots or surrounding blanks, at
// most kMaxBaseNameLength characters and maxBytes bytes in the file
// system's encoding (the extension kept, cut between characters). fallback
// when nothing is left.
QString safeBaseName(const QString &name, const QString &fallback, int maxBytes = kMaxFileNameBytes);

// Runs of characters other than letters, digits, "_" and "-" become one "_".
QString safeFilePart(const QString &text);

// Every character other than an ASCII letter or digit, "_" or "-" becomes
// "_" (one for one): the register files' names.
QString asciiFilePart(const QString &text);

} // namespace zentrix
