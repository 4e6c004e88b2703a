#pragma once

#include "services/fm/foaie_matricola_pdf_service.h"
#include "widgets/forms/form_dialog.h"

#include <QList>

namespace zentrix::fm {

// "Diferențe de calcul medii": the classes whose computed average differs
// from the archived one, one line each, with "Renunță" (rejects) and
// "Am luat la cunoștință — generează PDF" (accepts). Modal; a click outside
// does not close it (objectName "diferenteMediiDialog").
class DiferenteMediiDialog : public FormDialog {
    Q_OBJECT
public:
    DiferenteMediiDialog(const QList<DiferentaMedie> &diferente, QWidget *parent);

    // "• Clasa V: calculat = 8,52, arhivă = 8,50 (PROMOVAT 8.50)"
    static QString linie(const DiferentaMedie &diferenta);
};

} // namespace zentrix::fm
