#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace zentrix {

// The two kinds of dialog buttons: a flat text button ("Anulează",
// "Închide") and a filled default button ("Salvează", "Adaugă").
QPushButton *makeTextButton(const QString &text, QWidget *parent, const QString &objectName);
QPushButton *makeFilledButton(const QString &text, QWidget *parent, const QString &objectName);

} // namespace zentrix
