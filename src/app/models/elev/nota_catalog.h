#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix::elev {

// One row of the pupil's grade book for a year: a grade or an absence.
struct NotaCatalog {
    QString disciplina;
    // yyyy-MM-dd as the server writes it.
    QString data;
    // The grade or qualifier; none for an absence.
    std::optional<QString> nota;
    // "teza" marks a term paper.
    std::optional<QString> tip;
    // 1 for an absence.
    std::optional<int> absenta;
    // 1 for an excused absence.
    std::optional<int> motivata;

    // A grade: a nota that is present and not empty.
    bool esteNota() const;

    static NotaCatalog fromJson(const QJsonObject &json);
};

} // namespace zentrix::elev
