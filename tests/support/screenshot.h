#pragma once

#include <QString>

class QWidget;

namespace zentrix::testing {

// With ZENTRIX_SCREENSHOT_DIR set, saves what widget shows as
// <dir>/<name>.png (making the folder when missing); does nothing otherwise.
void saveScreenshot(QWidget *widget, const QString &name);

} // namespace zentrix::testing
