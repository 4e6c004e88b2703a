#pragma once

#include <QString>

class QBoxLayout;

namespace zentrix {

class SnackBar;

// What a page says when no viewer opened a PDF the program wrote: "Nu s-a
// putut deschide PDF: " and the viewer's message, then, on a line of its
// own, where the file was written ("Salvat: " and its full path), so it
// can be opened by hand.
QString pdfNotOpenedText(const QString &viewerMessage, const QString &path);

// That text in place, a layout of a page that covers none of its content
// (its footer, its status line), until the next message there. Nothing
// when the page is not shown. Returns the message, if shown.
SnackBar *showPdfNotOpened(QBoxLayout *place, const QString &viewerMessage, const QString &path);

} // namespace zentrix
