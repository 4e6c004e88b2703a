#pragma once

#include <QDateTime>
#include <QString>

namespace zentrix {

// The file name of a saved report: base with every run of characters other
// than A-Z, a-z, 0-9, "_" and "-" made one "_" (letters with diacritics
// too), "_", the time as yyyyMMdd_HHmmss and ".pdf".
QString reportFileName(const QString &base, const QDateTime &when = QDateTime::currentDateTime());

// The same name with another extension (".xlsx").
QString reportFileName(const QString &base, const QDateTime &when, const QString &extension);

} // namespace zentrix
