#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// One allowed grade: a mark (ids 2 to 11) or a qualifier (ids 12 to 16).
struct GradeValue {
    static constexpr int kFirstMarkId = 2;
    static constexpr int kLastMarkId = 11;
    static constexpr int kFirstQualifierId = 12;
    static constexpr int kLastQualifierId = 16;

    // What the grade actions send as `nota`.
    int idNota = 0;
    // What the screens show: "9", "FB", ...
    QString nota;
    std::optional<int> valoare;
    std::optional<int> ordine;

    static GradeValue fromJson(const QJsonObject &json);

    bool isMark() const { return idNota >= kFirstMarkId && idNota <= kLastMarkId; }
    bool isQualifier() const { return idNota >= kFirstQualifierId && idNota <= kLastQualifierId; }
};

// The values offered to a pupil, in list order: the qualifiers when the
// pupil is graded with qualifiers (`calificativ` 1), otherwise the marks.
QList<GradeValue> gradeValuesFor(const QList<GradeValue> &values, bool usesQualifiers);

} // namespace zentrix::cadre
