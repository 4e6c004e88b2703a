#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// One grade of the progress sheet.
struct ProgresNota {
    // The mark or qualifier as text; none when missing.
    std::optional<QString> nota;
    // The date as the server formats it for display.
    QString dataFormat;

    static ProgresNota fromJson(const QJsonObject &json);
};

// One absence of the progress sheet.
struct ProgresAbsenta {
    QString dataFormat;
    // Excused only when `motivat` is the number 1.
    bool motivat = false;

    static ProgresAbsenta fromJson(const QJsonObject &json);
};

// A pupil's progress in one subject (action "student_progress"). The names
// are none when the server leaves them out; the sheet then uses its own.
struct ProgresElev {
    std::optional<QString> elev;
    std::optional<QString> clasa;
    std::optional<QString> disciplina;
    QList<ProgresNota> note;
    QList<ProgresAbsenta> absente;

    static ProgresElev fromJson(const QJsonObject &data);
};

} // namespace zentrix::cadre
