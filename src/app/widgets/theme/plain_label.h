#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zentrix {

// A label that shows its text as it is (never as rich text), with an
// optional style sheet and object name. A screen reader reads it in words
// only ("☷ CONTRACTE" is read "CONTRACTE", "A · B" "A, B": spokenWords).
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr, const QString &style = {},
                   const QString &objectName = {});

// A plain label showing a field's value beside its caption (a detail
// page's "Număr contract   R56-1"): assistive technology reads the caption
// and the value together ("Număr contract: R56-1"), never the caption alone,
// and without the value's decorative marks.
QLabel *captionedValueLabel(const QString &caption, const QString &value, QWidget *parent = nullptr,
                            const QString &objectName = {}, const QString &style = {});
// Shows value on such a label, read with its caption.
void setCaptionedValue(QLabel *label, const QString &caption, const QString &value);
// The label that shows the caption before such a value ("Compartiment:"):
// shown, but left out of the accessibility tree (a node that does not
// show), since the value reads it; a screen reader read it twice.
void markCaptionOfValue(QLabel *caption);

} // namespace zentrix
