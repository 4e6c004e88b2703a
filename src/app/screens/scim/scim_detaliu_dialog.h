#pragma once

#include "models/scim/scim_models.h"

#include <QDialog>

class QPushButton;

namespace zentrix::scim {

// One template in full: its properties, legal basis, version history and
// open legislative impacts; "Deschide în Word" when its model can be
// opened, "Închide" always. Closes when clicked outside.
class ScimDetaliuDialog : public QDialog {
    Q_OBJECT
public:
    ScimDetaliuDialog(const ScimTemplateDetaliu &detaliu, QWidget *parent = nullptr);

    // The open button; null when the model cannot be opened.
    QPushButton *openButton() const { return m_open; }

Q_SIGNALS:
    // The user asked to open the model (the dialog has closed).
    void openRequested();

private:
    QPushButton *m_open = nullptr;
};

} // namespace zentrix::scim
