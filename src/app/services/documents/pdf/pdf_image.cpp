#include "services/documents/pdf/pdf_image.h"

#include "services/off_thread.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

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

// The elements of an SVG text as kept, for the count of what drawing it
// repeats: each element's parent and id, and for a <use> the id it
// repeats.
struct SvgElements {
    struct Element {
        int parent = -1;
        QString useOf; // the id a <use> repeats; empty otherwise
    };
    std::vector<Element> elements;
    QHash<QString, int> byId; // the first element of each id

    // How many elements drawing the whole picture meets, every <use>
    // counted with what it repeats; more than kMaxSvgDrawnElements (any
    // number past it) when it passes that or a <use> reaches back to
    // itself.
    qint64 drawn() const
    {
        const int count = int(elements.size());
        std::vector<std::vector<int>> children(size_t(count) + 1); // the last one: the document
        for (int i = 0; i < count; ++i)
            children[size_t(elements[size_t(i)].parent < 0 ? count : elements[size_t(i)].parent)].push_back(i);
        constexpr qint64 over = kMaxSvgDrawnElements + 1;
        // 0 not counted, 1 being counted, 2 counted.
        std::vector<char> state(size_t(count) + 1, 0);
        std::vector<qint64> size(size_t(count) + 1, 0);
        const auto dependencies = [&](int node) {
            std::vector<int> after = children[size_t(node)];
            if (node < count && !elements[size_t(node)].useOf.isEmpty()) {
                const auto target = byId.constFind(elements[size_t(node)].useOf);
                if (target != byId.cend())
                    after.push_back(*target);
            }
            return after;
        };
        // Depth first without recursion: a chain of <use> may be as long
        // as the text allows.
        std::vector<std::pair<int, bool>> stack{{count, false}};
        while (!stack.empty()) {
            const auto [node, expanded] = stack.back();
            stack.pop_back();
            if (expanded) {
                qint64 total = node < count ? 1 : 0;
                for (const int d : dependencies(node))
                    total = std::min(over, total + size[size_t(d)]);
                size[size_t(node)] = total;
                state[size_t(node)] = 2;
                continue;
            }
            if (state[size_t(node)] == 2)
                continue;
            if (state[size_t(node)] == 1)
                return over; // reaches back to itself
            state[size_t(node)] = 1;
            stack.emplace_back(node, true);
            for (const int d : dependencies(node)) {
                if (state[size_t(d)] == 1)
                    return over;
                if (state[size_t(d)] == 0)
                    stack.emplace_back(d, false);
            }
        }
        return size[size_t(count)];
    }
};

// Processor time the calling thread has used, in nanoseconds.
qint64 threadCpuNs()
{
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.nsecsElapsed();
}

// A paint engine that hands every drawing to a painter on an image until
// the thread has spent its budget of processor time; past it, every
// drawing is left out (the SVG renderer then walks the rest of the picture
// without cost) and the picture is marked spent.
class BudgetEngine : public QPaintEngine {
public:
    BudgetEngine(QImage *target, qint64 budgetNs)
        : QPaintEngine(QPaintEngine::AllFeatures), m_target(target), m_deadline(threadCpuNs() + budgetNs)
    {
    }

    bool spent() const { return m_spent; }

    bool begin(QPaintDevice *) override { return m_inner.begin(m_target); }
    bool end() override { return m_inner.end(); }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &changed) override
    {
        const QPaintEngine::DirtyFlags flags = changed.state();
        if (flags & DirtyTransform)
            m_inner.setTransform(changed.transform());
        if (flags & DirtyPen)
            m_inner.setPen(changed.pen());
        if (flags & DirtyBrush)
            m_inner.setBrush(changed.brush());
        if (flags & DirtyBrushOrigin)
            m_inner.setBrushOrigin(changed.brushOrigin());
        if (flags & DirtyFont)
            m_inner.setFont(changed.font());
        if (flags & DirtyBackground)
            m_inner.setBackground(changed.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            m_inner.setBackgroundMode(changed.backgroundMode());
        if (flags & DirtyHints) {
            m_inner.setRenderHints(m_inner.renderHints(), false);
            m_inner.setRenderHints(changed.renderHints(), true);
        }
        if (flags & DirtyCompositionMode)
            m_inner.setCompositionMode(changed.compositionMode());
        if (flags & DirtyOpacity)
            m_inner.setOpacity(changed.opacity());
        if (flags & DirtyClipPath)
            m_inner.setClipPath(changed.clipPath(), changed.clipOperation());
        if (flags & DirtyClipRegion)
            m_inner.setClipRegion(changed.clipRegion(), changed.clipOperation());
        if (flags & DirtyClipEnabled)
            m_inner.setClipping(changed.isClipEnabled());
    }

    void drawPath(const QPainterPath &path) override
    {
        if (affordable())
            m_inner.drawPath(path);
    }
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        if (!affordable())
            return;
        if (mode == PolylineMode) {
            m_inner.drawPolyline(points, pointCount);
            return;
        }
        m_inner.drawPolygon(points, pointCount, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        if (affordable())
            m_inner.drawPixmap(rect, pixmap, source);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override
    {
        if (affordable())
            m_inner.drawImage(rect, image, source, flags);
    }

private:
    bool affordable()
    {
        if (!m_spent && threadCpuNs() > m_deadline)
            m_spent = true;
        return !m_spent;
    }

    QImage *m_target;
    QPainter m_inner;
    qint64 m_deadline;
    bool m_spent = false;
};

// The device a budgeted drawing goes to: the image's size and resolution,
// drawn through a BudgetEngine.
class BudgetDevice : public QPaintDevice {
public:
    BudgetDevice(QImage *target, qint64 budgetNs) : m_target(target), m_engine(target, budgetNs) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    bool spent() const { return m_engine.spent(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_target->width();
        case PdmHeight:
            return m_target->height();
        case PdmWidthMM:
            return m_target->widthMM();
        case PdmHeightMM:
            return m_target->heightMM();
        case PdmNumColors:
            return m_target->colorCount();
        case PdmDepth:
            return m_target->depth();
        case PdmDpiX:
            return m_target->logicalDpiX();
        case PdmDpiY:
            return m_target->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_target->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_target->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QImage *m_target;
    mutable BudgetEngine m_engine;
};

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
    // The elements kept, and the one each open element is.
    SvgElements kept;
    std::vector<int> open;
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
            if (int(kept.elements.size()) >= kMaxSvgElements || int(open.size()) >= kMaxSvgDepth)
                return {};
            SvgElements::Element element;
            element.parent = open.empty() ? -1 : open.back();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == QLatin1String("id") && !kept.byId.contains(attribute.value().toString()))
                    kept.byId.insert(attribute.value().toString(), int(kept.elements.size()));
                if (!picture && isHref(attribute) && reader.name() == QLatin1String("use"))
                    element.useOf = attribute.value().trimmed().sliced(1).toString();
            }
            open.push_back(int(kept.elements.size()));
            kept.elements.push_back(element);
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
            if (!open.empty())
                open.pop_back();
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
    if (reader.hasError() || kept.drawn() > kMaxSvgDrawnElements)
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
    BudgetDevice device(&image, qint64(kSvgDrawBudgetMs) * 1000000);
    QPainter painter(&device);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    if (device.spent())
        return {};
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

QCoro::Task<QImage> readServerPictureOffThread(QByteArray bytes, int svgWidth, int svgMaxHeight)
{
    // A raster picture's cost is bounded by its header, checked before it
    // is decoded: it is read at once. An SVG's shows only as it is read
    // and drawn.
    if (isGzip(bytes) || !looksLikeSvg(bytes))
        co_return readServerPicture(bytes, svgWidth, svgMaxHeight);
    OffThread<QImage> reading([bytes, svgWidth, svgMaxHeight] {
        return readServerPicture(bytes, svgWidth, svgMaxHeight);
    });
    co_return co_await reading;
}

QCoro::Task<QImage> serverPicture(QCoro::Task<QByteArray> download, int svgWidth, int svgMaxHeight)
{
    const QByteArray bytes = co_await std::move(download);
    co_return co_await readServerPictureOffThread(bytes, svgWidth, svgMaxHeight);
}

Node image(const QImage &picture, qreal width, qreal height)
{
    return std::make_shared<Image>(picture, width, height);
}

} // namespace zentrix::pdf
