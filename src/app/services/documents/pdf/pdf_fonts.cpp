#include "services/documents/pdf/pdf_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QRawFont>

#include <utility>
#include <vector>

// Qt's default resolution (the primary screen's, or 96).
Q_GUI_EXPORT int qt_defaultDpiY();

namespace zentrix::pdf {

namespace {

// Text is measured on a device at Qt's default resolution, with point
// sizes scaled so one pixel is one point. Qt scales an absolute letter
// spacing by (device resolution / default resolution) in whole numbers,
// so on a 72 dpi device (the PDF writer's) the spacing would vanish.
int measureDpi()
{
    static const int dpi = std::max(1, qt_defaultDpiY());
    return dpi;
}

struct Families {
    QString roboto;
    QString noto;
    QString symbols;
    bool complete = false;
};

QString addFont(const QString &resource, bool *ok)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        *ok = false;
        return {};
    }
    return families.constFirst();
}

const Families &families()
{
    static const Families loaded = [] {
        Families f;
        bool ok = true;
        f.roboto = addFont(QStringLiteral(":/fonts/Roboto-Regular.ttf"), &ok);
        addFont(QStringLiteral(":/fonts/Roboto-Bold.ttf"), &ok);
        f.noto = addFont(QStringLiteral(":/fonts/NotoSans-Regular.ttf"), &ok);
        addFont(QStringLiteral(":/fonts/NotoSans-Bold.ttf"), &ok);
        f.symbols = addFont(QStringLiteral(":/fonts/NotoSansSymbols2-Regular.ttf"), &ok);
        f.complete = ok;
        return f;
    }();
    return loaded;
}

} // namespace

bool Fonts::available()
{
    return families().complete;
}

namespace {

// What of a TextStyle makes its face: a style's fonts differ only by these.
struct FaceOf {
    Typeface typeface;
    qreal size;
    bool bold;
    qreal letterSpacing;

    bool operator==(const FaceOf &) const = default;
};

QFont makeFont(const TextStyle &style);

} // namespace

QFont Fonts::font(const TextStyle &style)
{
    // Made once per face and thread (a document asks for a face at every
    // text it measures and every line it lays out); a copy shares it.
    thread_local std::vector<std::pair<FaceOf, QFont>> made;
    const FaceOf face{style.typeface, style.size, style.bold, style.letterSpacing};
    for (const auto &[key, font] : made)
        if (key == face)
            return font;
    made.emplace_back(face, makeFont(style));
    return made.back().second;
}

namespace {

QFont makeFont(const TextStyle &style)
{
    const Families &f = families();
    QFont font(style.typeface == Typeface::NotoSans ? f.noto
               : style.typeface == Typeface::Symbols ? f.symbols
                                                     : f.roboto);
    font.setPointSizeF(style.size * 72.0 / measureDpi());
    // The one-face typefaces never get a synthesised bold.
    const bool bold = style.bold && style.typeface != Typeface::RobotoOneFace && style.typeface != Typeface::Symbols;
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures ("fi" stays two letters, so the text is found by search
    // and copy) and no fallback to a system font.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline | QFont::PreferNoShaping));
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return font;
}

} // namespace

Fonts::LineMetrics Fonts::lineMetrics(const TextStyle &style)
{
    // Ascent and descent per unit of size, read once per face (a typeface
    // and its weight) and thread.
    thread_local QHash<QString, std::pair<qreal, qreal>> perFace;
    thread_local std::vector<std::pair<std::pair<Typeface, bool>, std::pair<qreal, qreal>>> known;
    const std::pair<Typeface, bool> face{style.typeface, style.bold};
    for (const auto &[key, ratios] : known)
        if (key == face)
            return {ratios.first * style.size, ratios.second * style.size};
    QFont font = Fonts::font(style);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QString key = font.family() + QLatin1Char('/') + QString::number(font.weight());
    auto found = perFace.constFind(key);
    if (found == perFace.constEnd()) {
        font.setPixelSize(100);
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray hhea = raw.fontTable("hhea");
        std::pair<qreal, qreal> ratios{0.0, 0.0};
        if (raw.isValid() && raw.unitsPerEm() > 0 && hhea.size() >= 10) {
            const auto int16At = [&hhea](int at) {
                return qint16((quint16(quint8(hhea.at(at))) << 8) | quint8(hhea.at(at + 1)));
            };
            // Ascender, descender (negative) and line gap, in font units.
            const qreal em = raw.unitsPerEm();
            ratios = {(int16At(4) + int16At(8) / 2.0) / em, (-int16At(6) + int16At(8) / 2.0) / em};
        } else {
            // Without the table: what the face reports at 100 pixels.
            ratios = {raw.ascent() / 100.0, raw.descent() / 100.0};
        }
        found = perFace.insert(key, ratios);
    }
    known.emplace_back(face, *found);
    return {found->first * style.size, found->second * style.size};
}

QPaintDevice *Fonts::measureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(measureDpi() / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace zentrix::pdf
