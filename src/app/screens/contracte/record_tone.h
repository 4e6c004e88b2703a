#pragma once

#include "models/contracte/record_labels.h"

#include <QColor>

namespace zentrix::contracte {

// The theme's colour of a status or file badge tone.
QColor toneColor(Tone tone);
// The colour of a record's status badge (grey for an unknown status).
QColor statusColor(RecordKind kind, const QString &status);
// The colour of a file badge by extension.
QColor fileBadgeColor(const QString &extension);

} // namespace zentrix::contracte
