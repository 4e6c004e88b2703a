#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small pieces the register screens (grade book, attendance register,
// staffing sheets) share.
namespace zentrix {

// Fills a push button with color, white text.
void setFilled(QPushButton *button, const QColor &color, int radius = 8);

// A filled push button with white text (theme colours only).
QPushButton *filledButton(const QString &text, const QColor &color, QWidget *parent, const QString &objectName,
                          int radius = 8);

// "Ieșire"/"Înapoi": dark red with a back arrow.
QPushButton *exitButton(const QString &text, QWidget *parent, const QString &objectName);

} // namespace zentrix
