#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QString>

namespace zentrix::pdf {

// The bundled typefaces. RobotoOneFace draws text styled bold with the
// regular face, for documents that set every weight in one face. Symbols
// (Noto Sans Symbols 2, one regular face) holds the marks the text faces
// lack, such as the check mark ✓ and the ballot boxes ☐ ☑; a run of such
// marks is set in it.
enum class Typeface { Roboto, RobotoOneFace, NotoSans, Symbols };

enum class Script { Normal, Superscript, Subscript };

// How a run of text looks. Sizes and spacings are in points. The documents
// have no italic face: italic text is set in the regular one.
struct TextStyle {
    qreal size = 10;
    bool bold = false;
    QColor color = Qt::black;
    // Extra space after every character.
    qreal letterSpacing = 0;
    // Extra space between lines of a paragraph.
    qreal lineSpacing = 0;
    Typeface typeface = Typeface::Roboto;
    Script script = Script::Normal;

    TextStyle withSize(qreal value) const { auto s = *this; s.size = value; return s; }
    TextStyle withBold(bool value = true) const { auto s = *this; s.bold = value; return s; }
    TextStyle withColor(const QColor &value) const { auto s = *this; s.color = value; return s; }
    TextStyle withLetterSpacing(qreal value) const { auto s = *this; s.letterSpacing = value; return s; }
    TextStyle withLineSpacing(qreal value) const { auto s = *this; s.lineSpacing = value; return s; }
    TextStyle withScript(Script value) const { auto s = *this; s.script = value; return s; }
    TextStyle withTypeface(Typeface value) const { auto s = *this; s.typeface = value; return s; }
};

// Inner or outer space on four sides.
inline QMarginsF insets(qreal all) { return {all, all, all, all}; }
inline QMarginsF insets(qreal horizontal, qreal vertical)
{
    return {horizontal, vertical, horizontal, vertical};
}

// A line: width 0 draws nothing. A dash of 0 draws it solid.
struct Stroke {
    qreal width = 0;
    QColor color = Qt::black;
    qreal dash = 0;
    qreal gap = 0;

    bool visible() const { return width > 0 && color.alpha() > 0; }
};

// Which sides of a box carry its border.
enum class Sides { All, Bottom };

// A linear gradient across a box, from its start point to its end point,
// given as fractions of the box (0,0 top left; 1,1 bottom right).
struct Gradient {
    QColor from;
    QColor to;
    QPointF start{0, 0};
    QPointF end{0, 1};

    bool isSet() const { return from.isValid() && to.isValid(); }
};

// A soft shadow under a box.
struct Shadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;

    bool isSet() const { return color.isValid() && color.alpha() > 0; }
};

} // namespace zentrix::pdf
