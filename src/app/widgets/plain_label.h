#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zentrix {

// A label that shows its text as it is (never as rich text), with an
// optional style sheet and object name. A screen reader reads it without
// the decorative marks at its ends ("☷ CONTRACTE" is read "CONTRACTE").
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr, const QString &style = {},
                   const QString &objectName = {});

} // namespace zentrix
