#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

namespace zentrix::testing::demo {

// A small real PDF of one A4 page showing lines of text in Helvetica (ASCII
// only), written by hand so the fake needs no GUI: pdftotext and any viewer
// read it.
QByteArray simplePdf(const QStringList &lines);

// A ZIP archive holding the files (name, content) stored uncompressed.
QByteArray storedZip(const QList<QPair<QString, QByteArray>> &files);

} // namespace zentrix::testing::demo
