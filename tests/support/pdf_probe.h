#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace zentrix::testing {

// The text of each page of a PDF, as poppler's pdftotext reads it with its
// layout kept (a table row stays on one line). Empty when pdftotext cannot
// run.
QStringList pdfPageTexts(const QByteArray &pdf);
// The same text with each page's lines and spaces folded into single spaces.
QStringList pdfPageLines(const QByteArray &pdf);
// pdfinfo's report (Title:, Pages:, ...); with `meta`, the XMP packet.
QString pdfInfo(const QByteArray &pdf, bool meta = false);
// A page rendered by poppler's pdftoppm at `dpi`; saved as
// <ZENTRIX_SCREENSHOT_DIR>/<name>-<page>.png when that is set.
QImage renderPdfPage(const QByteArray &pdf, int page, int dpi = 60, const QString &name = {});

// A word printed on a page and where it stands, in points from the page's
// top-left corner, as pdftotext -bbox reads it.
struct PdfWord {
    QString text;
    QRectF box;
};
// The words of a page (counted from 1), in reading order.
QList<PdfWord> pdfPageWords(const QByteArray &pdf, int page);

} // namespace zentrix::testing
