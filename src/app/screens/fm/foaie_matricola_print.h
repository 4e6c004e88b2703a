#pragma once

#include "services/fm/foaie_matricola_pdf_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QBoxLayout;
class QWidget;

namespace zentrix {
class PageWork;
class SnackBar;
}

// Printing a record sheet from a screen: the warning about differing
// averages, then the PDF written and opened. Both run as a flow of the
// page's runner: the page's follow-up is dropped when it closes.
namespace zentrix::fm {

// With differences: the modal "Diferențe de calcul medii" dialog over the
// runner's page, awaited through PageWork::ask; true when the user chose to
// print anyway. A page that closes meanwhile stops the flow (PageClosed).
// Without differences: true at once.
QCoro::Task<bool> avertizeazaDiferenteMedii(PageWork &work, QList<DiferentaMedie> diferente);

// The print: the averages check when check is set, then the PDF written into
// the output folder and opened. Nothing when the user gave up at the
// warning. Raises ServiceError when the PDF cannot be built or written.
QCoro::Task<std::optional<FoaieMatricolaScrisa>> tipareste(PageWork &work, DocumentComplet doc, bool check);

// What is said when the viewer could not open the file: "Nu s-a putut
// deschide PDF: " and the viewer's message, then, on a line of its own,
// where the file was written ("Salvat: " and its full path), so it can be
// opened by hand.
QString textDeschidere(const FoaieMatricolaScrisa &scrisa);

// When the viewer could not open the file: that text in a snack bar over
// page, or, given a place of the page (a layout that covers no field), in
// that place until the next message there. Returns the message, if shown.
SnackBar *aratDeschiderea(QWidget *page, const FoaieMatricolaScrisa &scrisa, QBoxLayout *place = nullptr);

} // namespace zentrix::fm
