#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// A subject the teacher teaches (action "subjects").
struct Subject {
    int idDisciplina = 0;
    QString numeDisciplina;
    std::optional<int> ordine;

    static Subject fromJson(const QJsonObject &json);
};

} // namespace zentrix::cadre
