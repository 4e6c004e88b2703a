#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// One observation about a pupil (observatii.php, "get_observatii").
struct Observatie {
    int id = 0;
    QString titlu;
    QString continut;
    QString creatLa;

    // None when `id` is missing or not a whole number.
    static std::optional<Observatie> tryFromJson(const QJsonObject &json);
    // Raises HttpError (bad response) when `id` is missing or not a whole number.
    static Observatie fromJson(const QJsonObject &json);
    // The readable entries of a list; malformed ones are skipped.
    static QList<Observatie> listFromJson(const QJsonArray &array);
};

} // namespace zentrix::cadre
