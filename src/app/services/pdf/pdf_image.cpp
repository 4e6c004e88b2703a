#include "services/pdf/pdf_image.h"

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

bool isInternalReference(QStringView value)
{
    const QString trimmed = value.trimmed().toString();
    return trimmed.startsWith(QLatin1Char('#'))
        || trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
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
            // An element that points outside (a picture file, a web
            // address) goes with everything inside it.
            const QXmlStreamAttributes attributes = reader.attributes();
            const bool external = std::any_of(attributes.begin(), attributes.end(), [](const QXmlStreamAttribute &a) {
                return a.name() == QLatin1String("href") && !isInternalReference(a.value());
            });
            if (external) {
                reader.skipCurrentElement();
                break;
            }
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            for (const QXmlStreamNamespaceDeclaration &ns : reader.namespaceDeclarations())
                writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            for (const QXmlStreamAttribute &attribute : attributes)
                writer.writeAttribute(attribute);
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
    if (shown > 20000)
        return {};
    QImage image(width, shown, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image;
}

QImage readPicture(const QByteArray &bytes, int svgWidth)
{
    if (isPng(bytes))
        return QImage::fromData(bytes, "PNG");
    if (isJpeg(bytes))
        return QImage::fromData(bytes, "JPEG");
    if (looksLikeSvg(bytes))
        return renderSvg(bytes, svgWidth);
    return {};
}

Node image(const QImage &picture, qreal width, qreal height)
{
    return std::make_shared<Image>(picture, width, height);
}

} // namespace zentrix::pdf
