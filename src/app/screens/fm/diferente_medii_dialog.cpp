#include "screens/fm/diferente_medii_dialog.h"

namespace zentrix::fm {

DiferenteMediiDialog::DiferenteMediiDialog(const QList<DiferentaMedie> &, QWidget *parent)
    : QDialog(parent)
{
}

QString DiferenteMediiDialog::linie(const DiferentaMedie &)
{
    return {};
}

} // namespace zentrix::fm
