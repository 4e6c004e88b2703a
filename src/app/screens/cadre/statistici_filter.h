#pragma once

#include "models/cadre/statistici_clasa.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// The two client-side filters of the class statistics.
struct StatisticiFiltre {
    static inline const QString kLessOrEqual = QStringLiteral("<=");
    static inline const QString kEqual = QStringLiteral("=");
    static inline const QString kGreaterOrEqual = QStringLiteral(">=");

    // Exact number of grades; none = off.
    std::optional<int> nrNote;
    // Average compared with `comparatie`; none = off.
    std::optional<double> media;
    QString comparatie = kLessOrEqual;

    bool active() const { return nrNote.has_value() || media.has_value(); }
    // Reads the filter dialog's texts: a whole number of grades and an
    // average with a decimal point or comma. Text that does not read turns
    // that filter off.
    static StatisticiFiltre fromTexts(const QString &nrNoteText, const QString &mediaText, const QString &comparatie);
};

// The rows that pass the filters, in server order.
QList<StatisticaElev> eleviFiltrati(const QList<StatisticaElev> &rows, const StatisticiFiltre &filtre);
// "Note: 4 | Media >= 7.5" (only the parts that apply).
QString descriereFiltre(const StatisticiFiltre &filtre);
// The shortest decimal text of a number, with ".0" added to whole numbers.
QString decimalText(double value);
// Green from 9, blue from 7, orange from 5, red below.
QColor culoareMedie(double media);

} // namespace zentrix::cadre
