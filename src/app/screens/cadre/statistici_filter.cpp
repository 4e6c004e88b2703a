#include "screens/cadre/statistici_filter.h"

#include "core/json.h"
#include "widgets/theme/theme.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace zentrix::cadre {

StatisticiFiltre StatisticiFiltre::fromTexts(const QString &nrNoteText, const QString &mediaText,
                                             const QString &comparatie)
{
    StatisticiFiltre filtre;
    bool ok = false;
    const int nrNote = nrNoteText.trimmed().toInt(&ok);
    if (ok)
        filtre.nrNote = nrNote;
    filtre.media = json::parseDecimal(mediaText);
    filtre.comparatie = comparatie;
    return filtre;
}

QList<StatisticaElev> eleviFiltrati(const QList<StatisticaElev> &rows, const StatisticiFiltre &filtre)
{
    QList<StatisticaElev> result;
    for (const StatisticaElev &row : rows) {
        if (filtre.nrNote && row.nrNote != *filtre.nrNote)
            continue;
        if (filtre.media) {
            const std::optional<double> media = row.media;
            if (!media)
                continue;
            bool passes = false;
            if (filtre.comparatie == StatisticiFiltre::kGreaterOrEqual)
                passes = *media >= *filtre.media;
            else if (filtre.comparatie == StatisticiFiltre::kEqual)
                passes = std::round(*media) == std::round(*filtre.media);
            else
                passes = *media <= *filtre.media;
            if (!passes)
                continue;
        }
        result.append(row);
    }
    return result;
}

QString descriereFiltre(const StatisticiFiltre &filtre)
{
    QStringList parts;
    if (filtre.nrNote)
        parts << QStringLiteral("Note: ") + QString::number(*filtre.nrNote);
    if (filtre.media)
        parts << QStringLiteral("Media ") + filtre.comparatie + QLatin1Char(' ') + decimalText(*filtre.media);
    return parts.join(QStringLiteral(" | "));
}

QString decimalText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n'))
        && !text.contains(QLatin1Char('i')))
        text += QStringLiteral(".0");
    return text;
}

QColor culoareMedie(double media)
{
    if (media >= 9)
        return AppTheme::success;
    if (media >= 7)
        return AppTheme::accentBlue;
    if (media >= 5)
        return AppTheme::warning;
    return AppTheme::error;
}

} // namespace zentrix::cadre
