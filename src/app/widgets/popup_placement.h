#pragma once

#include <QRect>

class QAbstractItemView;
class QWidget;

namespace zentrix {

// The room a list of suggestions opened from field may take: the field's
// window (and, for a dialog, the windows it stands over) within the
// screen's available area.
QRect popupBounds(const QWidget *field);

// Keeps a list of suggestions (a completer's pop-up) that opens from field
// inside popupBounds(field) every time it shows or the completer moves it:
// under the field when its rows fit there, otherwise on the side with more
// room (above the field near the window's bottom), as tall as its rows up
// to maxHeight and never taller than the room on its side; never over the
// field itself. Its current row is scrolled into view as it opens.
void keepPopupInWindow(QAbstractItemView *popup, QWidget *field, int maxHeight);

} // namespace zentrix
