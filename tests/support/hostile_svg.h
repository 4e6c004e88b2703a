#pragma once

// SVG pictures a hostile server could hand out for a picture's place: each
// small on the wire, and each far too costly to read or draw in full.

#include <QByteArray>
#include <QString>

namespace zentrix::testing {

inline const QByteArray kSvgHead = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                                   " viewBox='0 0 10 10' width='10' height='10'>";

// `count` squares side by side in the text.
inline QByteArray svgOfManyElements(int count)
{
    return kSvgHead + QByteArray("<rect width='0.1' height='0.1' fill='red'/>").repeated(count) + "</svg>";
}

// Groups nested `depth` deep around one square.
inline QByteArray svgNestedDeep(int depth)
{
    return kSvgHead + QByteArray("<g>").repeated(depth) + "<rect width='10' height='10' fill='red'/>"
           + QByteArray("</g>").repeated(depth) + "</svg>";
}

// Ten <use> of the level below on each of `levels` levels: 10^levels
// squares drawn from a few dozen elements.
inline QByteArray svgUseBomb(int levels)
{
    QByteArray defs = "<defs><rect id='l0' width='1' height='1' fill='red'/>";
    for (int level = 1; level <= levels; ++level) {
        defs += "<g id='l" + QByteArray::number(level) + "'>";
        for (int i = 0; i < 10; ++i)
            defs += "<use xlink:href='#l" + QByteArray::number(level - 1) + "'/>";
        defs += "</g>";
    }
    defs += "</defs>";
    return kSvgHead + defs + "<use xlink:href='#l" + QByteArray::number(levels) + "'/></svg>";
}

// A <use> that repeats the group it stands in.
inline QByteArray svgUseCycle()
{
    return kSvgHead + "<g id='a'><rect width='1' height='1'/><use xlink:href='#a'/></g></svg>";
}

// `count` circles as large as the picture, each filled half-transparent
// and outlined: within every element budget, and seconds of drawing in all.
inline QByteArray svgCostlyToDraw(int count)
{
    return kSvgHead
           + QByteArray("<circle cx='5' cy='5' r='5' fill='#f008' stroke='#00f8' stroke-width='0.7'/>").repeated(count)
           + "</svg>";
}

} // namespace zentrix::testing
