#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace zentrix {

// Gives a widget's text a pixel size, a weight and (when valid) a colour,
// through its font and palette rather than a style sheet.
void setTextStyle(QWidget *widget, int pixelSize, QFont::Weight weight = QFont::Normal, const QColor &color = {});

// Gives a widget's text a colour through its palette.
void setTextColor(QWidget *widget, const QColor &color);

// A plain-text label centred in grey at the label size: the text of an
// empty list.
QLabel *mutedText(const QString &text, const QString &objectName, QWidget *parent = nullptr);

} // namespace zentrix
