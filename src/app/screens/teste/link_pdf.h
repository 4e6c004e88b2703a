#pragma once

#include <QString>

class QWidget;

namespace zentrix {
class AppContext;
class PageWork;
} // namespace zentrix

namespace zentrix::teste {

// Opens a PDF address sent by the server (a pupil's paper, a launch's
// answer key): only an http or https address with a host goes to the
// system, through the platform; any other address, or one the system
// cannot open, shows the "Link PDF" dialog with the address as plain
// selectable text. Nothing happens for an empty address.
// The opener's answer is awaited through the page's runner work.
void deschidePdf(PageWork &work, QWidget *parent, const QString &address);

} // namespace zentrix::teste
