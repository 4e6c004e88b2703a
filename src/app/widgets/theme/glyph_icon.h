#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace zentrix {

// Small single-colour icons drawn from a text glyph of the system font, so
// every screen gets the same shapes without image files. Back, home,
// sign-out, information, error, close, search, open folder, delete (a bin),
// copy, a broken picture, a globe, the pencil and the paper clip use the
// shell's line icons (icons.h).
namespace glyphs {
inline const QString kInfo = QStringLiteral("\u2139");
inline const QString kRefresh = QStringLiteral("\u27F3");
inline const QString kLogout = QStringLiteral("\u23CF");
inline const QString kBack = QStringLiteral("\u2190");
inline const QString kHome = QStringLiteral("\u2302");
inline const QString kUndo = QStringLiteral("\u21A9");
inline const QString kChevron = QStringLiteral("\u203A");
inline const QString kError = QStringLiteral("\u26A0");
inline const QString kForum = QStringLiteral("\u275D");
inline const QString kQuiz = QStringLiteral("\u2611");
inline const QString kFolder = QStringLiteral("\u25A4");
inline const QString kList = QStringLiteral("\u2630");
inline const QString kStar = QStringLiteral("\u2605");
inline const QString kSparkle = QStringLiteral("\u2726");
inline const QString kEmail = QStringLiteral("\u2709");
inline const QString kLock = QStringLiteral("\u26BF");
inline const QString kBook = QStringLiteral("\u25A3");
inline const QString kStats = QStringLiteral("\u2261");
inline const QString kFilter = QStringLiteral("\u25BC");
inline const QString kAbsence = QStringLiteral("\u2298");
inline const QString kCheck = QStringLiteral("\u2713");
inline const QString kCross = QStringLiteral("\u2715");
inline const QString kCalendar = QStringLiteral("\u25A6");
inline const QString kAdd = QStringLiteral("+");
// Drawn as a waste bin in outline.
inline const QString kDelete = QStringLiteral("\u2716");
inline const QString kMore = QStringLiteral("\u22EE");
// A pencil (an edit, a note), drawn as a line icon: the font's pencil is
// hatched in hairlines that read as a smudge.
inline const QString kNotes = QStringLiteral("\u270E");
inline const QString kProgress = QStringLiteral("\u25A5");
// A person and a business (a company, an institution): drawn as line icons.
inline const QString kPerson = QStringLiteral("\U0001F464");
inline const QString kBusiness = QStringLiteral("\U0001F3E2");
// A magnifier, an open folder and a copy (two sheets): drawn as line icons.
inline const QString kSearch = QStringLiteral("\u2315");
inline const QString kFolderOpen = QStringLiteral("\U0001F4C2");
inline const QString kCopy = QStringLiteral("\u2398");
// A picture that could not be shown: a picture's frame split by a crack,
// drawn as a line icon.
inline const QString kBrokenImage = QStringLiteral("\U0001F5BC");
// A globe (a web site), drawn as a line icon.
inline const QString kWeb = QStringLiteral("\U0001F310");
// A paper clip (an attached file), drawn as a line icon in the colour asked
// for: the system has it only as a colour emoji.
inline const QString kAttach = QStringLiteral("\U0001F4CE");
// A telephone and a number sign (a code, an identifier).
inline const QString kPhone = QStringLiteral("\u260E");
inline const QString kNumber = QStringLiteral("#");
// An arrowhead pointing right: a message, a topic or a launch sent off.
inline const QString kSend = QStringLiteral("\u27A4");
} // namespace glyphs

// The glyph painted in colour, centred in a square of size pixels.
QIcon glyphIcon(const QString &glyph, const QColor &color, int size = 24);
// The glyph in color, and in checkedColor while its button is checked (a
// chip filled with color when chosen keeps its icon visible).
QIcon glyphIcon(const QString &glyph, const QColor &color, const QColor &checkedColor, int size);

// A flat tool button showing the glyph in colour (22 px); tip is its tooltip
// and its accessible name.
QToolButton *glyphToolButton(const QString &objectName, const QString &glyph, const QString &tip,
                             const QColor &color, QWidget *parent);

} // namespace zentrix
