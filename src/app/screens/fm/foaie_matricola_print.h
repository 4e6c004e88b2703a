#pragma once

#include "services/foaie_matricola_pdf_service.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace zentrix {
class AppContext;
}

// Printing a record sheet from a screen: the warning about differing
// averages, then the PDF written and opened.
namespace zentrix::fm {

// Writes the document's PDF into the output folder and opens it. When the
// viewer cannot open it and `parent` is still shown, a snack bar over it
// says "Nu s-a putut deschide PDF: " and the viewer's message. Answers the
// file's path. Raises ServiceError when the PDF cannot be built or written.
QCoro::Task<QString> genereazaSiPreview(AppContext &context, DocumentComplet doc, QPointer<QWidget> parent);

// With differences: the modal "Diferențe de calcul medii" dialog over
// `parent`; true when the user chose to print anyway. Without: true at once.
QCoro::Task<bool> avertizeazaDiferenteMedii(QWidget *parent, QList<DiferentaMedie> diferente);

} // namespace zentrix::fm
