#pragma once

#include "services/documents/pdf/pdf_element.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <QCoroTask>

namespace zentrix::pdf {

// A picture scaled to fit its place, keeping its proportions. Without a
// size it takes its pixel size in points, narrowed to the width it gets;
// with only a width, its height follows the proportions.
class Image : public Element {
public:
    explicit Image(QImage image, qreal width = -1, qreal height = -1);

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    bool isNull() const { return m_image.isNull(); }

private:
    QImage m_image;
    qreal m_width;
    qreal m_height;
};

// The size rules of every picture read from outside: a raster picture is
// decoded only when its header announces at most kMaxPictureSide pixels a
// side and kMaxPictureBytes of pixels (four bytes each); an SVG picture is
// drawn by renderSvg (no outside references, a bounded height); a
// compressed SVG is refused.
inline constexpr int kMaxPictureSide = 20000;
inline constexpr qint64 kMaxPictureBytes = qint64(64) * 1024 * 1024;
// Largest PNG or JPEG an SVG picture may carry inside it, in bytes.
inline constexpr qint64 kMaxEmbeddedPictureBytes = qint64(4) * 1024 * 1024;
// What an SVG picture may cost: elements in its text, elements nested in
// one another, elements drawn once every <use> is counted with what it
// repeats, and the processor time its drawing may take. Past any of them
// the picture is not drawn.
inline constexpr int kMaxSvgElements = 10000;
inline constexpr int kMaxSvgDepth = 200;
inline constexpr qint64 kMaxSvgDrawnElements = 50000;
inline constexpr int kSvgDrawBudgetMs = 2000;

// Reads a PNG or JPEG picture, or renders an SVG picture `svgWidth` pixels
// wide (cut off below svgMaxHeight when given), under the size rules. Null
// for anything else (or a picture that does not read).
QImage readPicture(const QByteArray &bytes, int svgWidth = 400, int svgMaxHeight = 0);

// The same rules for the pictures a server stores for users (questions and
// options): PNG, JPEG, GIF, WebP, BMP, or SVG rendered as readPicture does.
QImage readServerPicture(const QByteArray &bytes, int svgWidth, int svgMaxHeight = 0);

// readServerPicture with an SVG read and drawn on a worker thread, so the
// window goes on meanwhile (a raster picture, whose cost its checked header
// bounds, is read at once). Null as readServerPicture is.
QCoro::Task<QImage> readServerPictureOffThread(QByteArray bytes, int svgWidth, int svgMaxHeight = 0);
// The picture a download brings, read as readServerPictureOffThread does;
// raises what the download raises.
QCoro::Task<QImage> serverPicture(QCoro::Task<QByteArray> download, int svgWidth, int svgMaxHeight = 0);
// What the place of a server's picture that could not be fetched or drawn
// says to assistive technology.
inline const QString kPictureNotLoadedText = QStringLiteral("Imaginea nu a putut fi încărcată");

// Whether the bytes look like an SVG picture (the start, as text, begins
// with "<svg" or "<?xml", or holds "<svg").
bool looksLikeSvg(const QByteArray &bytes);

// The SVG text without anything that reaches outside it or that Qt would
// decode unchecked: elements that refer to other files or addresses
// (href/xlink:href other than "#..."), every picture element but one that
// carries a base64 PNG or JPEG of at most kMaxEmbeddedPictureBytes whose
// bytes are one and whose size keeps to the size rules (all of them
// together within kMaxPictureBytes of pixels; it is written back as the
// bytes checked), the document type (entities) and processing
// instructions. Empty when the text is not well-formed or passes the
// element budgets (kMaxSvgElements, kMaxSvgDepth, kMaxSvgDrawnElements; a
// <use> that reaches back to itself passes them).
QByteArray withoutExternalReferences(const QByteArray &svg);

// An SVG picture rendered `width` pixels wide (height from its
// proportions), after withoutExternalReferences. Null when it does not
// render, or when its drawing took more than kSvgDrawBudgetMs of the
// thread's processor time (what follows is left undrawn at once).
// With a maxHeight, a taller picture is cut off at that height.
QImage renderSvg(const QByteArray &svg, int width, int maxHeight = 0);

Node image(const QImage &picture, qreal width = -1, qreal height = -1);

} // namespace zentrix::pdf
