#pragma once

#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace zentrix {

// A frameless scroll area holding one column; layout receives the column's
// layout (the scroll area's widget is layout->parentWidget()).
QScrollArea *makeScrollColumn(const QString &objectName, QVBoxLayout *&layout, const QMargins &margins,
                              int spacing = 6);

// Installs, once for the program, what brings the widget that takes the
// keyboard into view in every scroll area holding it (whatever scrolls: a
// column, a rail, a form), unless a click gave it the keyboard. Called by
// the accessibility kit and by makeScrollColumn.
void keepKeyboardInView();

// Adds content to column centred, as wide as the column up to maxWidth
// (not only as wide as its texts).
void addCentred(QVBoxLayout *column, QWidget *content, int maxWidth);

} // namespace zentrix
