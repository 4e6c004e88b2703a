#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::elev {

// A school year the pupil was enrolled in.
struct AnScolar {
    // Sent as `an_scolar` by the per-year actions.
    int idAnScolar = 0;
    // The calendar year in which the school year begins.
    int anull = 0;

    // "2024 / 2025".
    QString displayName() const;

    static AnScolar fromJson(const QJsonObject &json);
};

} // namespace zentrix::elev
