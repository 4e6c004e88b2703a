#include "screens/contracte/record_tone.h"

#include "widgets/theme/theme.h"

namespace zentrix::contracte {

QColor toneColor(Tone tone)
{
    switch (tone) {
    case Tone::Orange:
        return AppTheme::warning;
    case Tone::Green:
        return AppTheme::success;
    case Tone::Red:
        return AppTheme::error;
    case Tone::Grey:
        return AppTheme::grey;
    case Tone::Amber:
        return AppTheme::amber;
    case Tone::Blue:
        return AppTheme::accentBlue;
    case Tone::DarkBlue:
        return AppTheme::primaryLight;
    case Tone::DarkGreen:
        return AppTheme::successStrong;
    }
    return AppTheme::grey;
}

QColor statusColor(RecordKind kind, const QString &status)
{
    return toneColor(statusTone(kind, status));
}

QColor fileBadgeColor(const QString &extension)
{
    return toneColor(fileBadgeTone(extension));
}

} // namespace zentrix::contracte
