#include "services/documents/pdf/pdf_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace zentrix::pdf {

namespace {

bool isPng(const QByteArray &bytes)
{
    return bytes.size() >= 9 && bytes.startsWith("\x89PNG");
}

bool isJpeg(const QByteArray &bytes)
{
    return bytes.size() >= 4 && bytes.startsWith("\xFF\xD8\xFF");
}

bool isGzip(const QByteArray &bytes)
{
    return bytes.startsWith("\x1F\x8B");
}

// A raster picture of one of the formats, decoded only when its announced
// size keeps to the size rules (the reader's own allocation limit too).
QImage decodeRaster(const QByteArray &bytes, std::initializer_list<const char *> formats)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (std::none_of(formats.begin(), formats.end(), [&format](const char *f) { return format == f; }))
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide
        || qint64(size.width()) * size.height() * 4 > kMaxPictureBytes)
        return {};
    reader.setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    return reader.read();
}

bool isInternalReference(QStringView value)
{
    return value.trimmed().startsWith(QLatin1Char('#'));
}

bool isHref(const QXmlStreamAttribute &attribute)
{
    return attribute.name() == QLatin1String("href");
}

// The picture a "data:" address carries, when it is a base64 PNG or JPEG
// whose bytes are one (not whatever its label claims) and whose header
// keeps to the size rules and to what is left of `budget` (pixel bytes
// the pictures of one SVG may take together); empty otherwise. The
// budget is spent as pictures are kept.
QByteArray embeddedPicture(QStringView href, qint64 &budget)
{
    const QStringView value = href.trimmed();
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    const QString header = value.first(comma).toString().toLower().remove(QLatin1Char(' '));
    if (header != QLatin1String("data:image/png;base64") && header != QLatin1String("data:image/jpeg;base64"))
        return {};
    // Four characters of text for three bytes: a text over the cap is
    // refused before anything is decoded.
    const QStringView text = value.sliced(comma + 1);
    if (text.size() > kMaxEmbeddedPictureBytes / 3 * 4 + 4096)
        return {};
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c.unicode() > 0x7F)
            return {};
        compact += char(c.unicode());
    }
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() > kMaxEmbeddedPictureBytes)
        return {};
    const QByteArray &bytes = decoded.decoded;
    if (!isPng(bytes) && !isJpeg(bytes))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg")
        return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {};
    const qint64 pixels = qint64(size.width()) * size.height() * 4;
    if (pixels > budget)
        return {};
    budget -= pixels;
    return bytes;
}

} // namespace

Image::Image(QImage image, qreal width, qreal height)
    : m_image(std::move(image))
    , m_width(width)
    , m_height(height)
{
}

QSizeF Image::measure(qreal width) const
{
    if (m_image.isNull())
        return {std::max<qreal>(0, std::min(width, m_width)), std::max<qreal>(0, m_height)};
    const qreal ratio = qreal(m_image.height()) / std::max(1, m_image.width());
    qreal w = m_width >= 0 ? m_width : (m_height >= 0 ? m_height / ratio : m_image.width());
    w = std::min(w, width);
    const qreal h = m_height >= 0 && m_width >= 0 ? m_height : w * ratio;
    return {w, h};
}

void Image::paint(QPainter &painter, const QRectF &rect) const
{
    if (m_image.isNull() || rect.isEmpty())
        return;
    const QSizeF fitted = QSizeF(m_image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.left() + (rect.width() - fitted.width()) / 2,
                        rect.top() + (rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.drawImage(target, m_image);
}

bool looksLikeSvg(const QByteArray &bytes)
{
    const QString start = QString::fromUtf8(bytes.left(200)).trimmed();
    return start.startsWith(QLatin1String("<svg")) || start.startsWith(QLatin1String("<?xml"))
        || start.contains(QLatin1String("<svg"));
}

QByteArray withoutExternalReferences(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    qint64 budget = kMaxPictureBytes;
    while (!reader.atEnd()) {
        reader.readNext();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement: {
            // A picture stays only as a PNG or JPEG carried inside the
            // text, written back as the bytes checked; any other element
            // that points elsewhere (a file, a web address, another
            // picture or SVG in a "data:" address) goes with everything
            // inside it.
            const QXmlStreamAttributes attributes = reader.attributes();
            const bool picture = reader.name() == QLatin1String("image");
            QByteArray embedded;
            bool dropped = false;
            if (picture) {
                const auto href = std::find_if(attributes.begin(), attributes.end(), isHref);
                if (href != attributes.end())
                    embedded = embeddedPicture(href->value(), budget);
                dropped = embedded.isEmpty();
            } else {
                dropped = std::any_of(attributes.begin(), attributes.end(), [](const QXmlStreamAttribute &a) {
                    return isHref(a) && !isInternalReference(a.value());
                });
            }
            if (dropped) {
                reader.skipCurrentElement();
                break;
            }
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            for (const QXmlStreamNamespaceDeclaration &ns : reader.namespaceDeclarations())
                writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (!picture || !isHref(attribute)) {
                    writer.writeAttribute(attribute);
                    continue;
                }
                const QString type = isPng(embedded) ? QStringLiteral("png") : QStringLiteral("jpeg");
                writer.writeAttribute(attribute.namespaceUri().toString(), attribute.name().toString(),
                                      QStringLiteral("data:image/") + type + QStringLiteral(";base64,")
                                          + QString::fromLatin1(embedded.toBase64()));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::NoToken:
        case QXmlStreamReader::Invalid:
            break;
        }
    }
    if (reader.hasError())
        return {};
    return out;
}

QImage renderSvg(const QByteArray &svg, int width, int maxHeight)
{
    const QByteArray clean = withoutExternalReferences(svg);
    if (clean.isEmpty() || width <= 0)
        return {};
    QSvgRenderer renderer(clean);
    if (!renderer.isValid())
        return {};
    QSizeF size = renderer.viewBoxF().size();
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    const int height = std::max(1, int(std::lround(width * size.height() / size.width())));
    const int shown = maxHeight > 0 ? std::min(height, maxHeight) : height;
    if (shown > kMaxPictureSide || width > kMaxPictureSide || qint64(width) * shown * 4 > kMaxPictureBytes)
        return {};
    QImage image(width, shown, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image;
}

QImage readPicture(const QByteArray &bytes, int svgWidth, int svgMaxHeight)
{
    if (isPng(bytes) || isJpeg(bytes))
        return decodeRaster(bytes, {"png", "jpeg", "jpg"});
    if (!isGzip(bytes) && looksLikeSvg(bytes))
        return renderSvg(bytes, svgWidth, svgMaxHeight);
    return {};
}

QImage readServerPicture(const QByteArray &bytes, int svgWidth, int svgMaxHeight)
{
    if (isGzip(bytes))
        return {};
    if (looksLikeSvg(bytes))
        return renderSvg(bytes, svgWidth, svgMaxHeight);
    return decodeRaster(bytes, {"png", "jpeg", "jpg", "gif", "webp", "bmp"});
}

Node image(const QImage &picture, qreal width, qreal height)
{
    return std::make_shared<Image>(picture, width, height);
}

} // namespace zentrix::pdf
