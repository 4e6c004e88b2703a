#pragma once

#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;

namespace zentrix {

// A frameless scroll area holding one column; layout receives the column's
// layout (the scroll area's widget is layout->parentWidget()).
QScrollArea *makeScrollColumn(const QString &objectName, QVBoxLayout *&layout, const QMargins &margins,
                              int spacing = 6);

} // namespace zentrix
