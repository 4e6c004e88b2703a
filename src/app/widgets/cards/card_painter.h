#pragma once

#include <QStringList>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace zentrix::card {

// How a card is drawn: under the mouse, holding the keyboard focus.
struct CardState {
    bool hovered = false;
    bool focused = false;
    bool clickable = true;
};

// The font of a card text: base with a pixel size and a weight.
QFont font(const QFont &base, int pixelSize, QFont::Weight weight = QFont::Normal);
// base in bold, its size kept.
QFont bold(const QFont &base);

// The glyph icon centred in rect, drawn once per glyph, colour, size and
// pixel ratio and reused afterwards.
void paintGlyph(QPainter *painter, const QRect &rect, const QString &glyph, const QColor &color, int size);

// The card itself: a rounded rectangle with a thin outline, blue when it
// holds the focus and light blue under the mouse (clickable cards only).
void paintFrame(QPainter *painter, const QRect &rect, const CardState &state, const QColor &background,
                int radius = 12);

// The first `most` lines of text wrapped at width, the last cut with an
// ellipsis when more text follows; each trimmed. Empty for an empty text.
// A word longer than the width is broken inside it when anywhere is set,
// else it is left whole on its own line.
QStringList firstLines(const QString &text, const QFont &font, int width, int most, bool anywhere = false);
// The same with two lines at most.
QStringList firstTwoLines(const QString &text, const QFont &font, int width);

// A filled rounded rectangle (radius half the height: a pill or circle)
// holding text centred.
void paintBadge(QPainter *painter, const QRectF &rect, qreal radius, const QColor &background, const QString &text,
                const QFont &font, const QColor &color);

// A switch centred in rect: a rounded track 36 × 20, filled with onColor
// and its knob at the right when on, grey with the knob at the left when
// off; a halo around it when focused.
void paintSwitch(QPainter *painter, const QRect &rect, bool on, const QColor &onColor, bool enabled = true,
                 bool focused = false);

// One line of text in rect, cut with an ellipsis when it does not fit.
void paintLine(QPainter *painter, const QRect &rect, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool strikeOut = false);

} // namespace zentrix::card
