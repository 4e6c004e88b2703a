#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// One grade of the record book.
struct CarnetNota {
    // The grade or qualifier as text.
    QString nota;
    // `data_format`, else the raw `data`.
    QString data;

    static CarnetNota fromJson(const QJsonObject &json);
};

// One absence of the record book.
struct CarnetAbsenta {
    // The boolean true or the number 1.
    bool motivat = false;
    // `data_format`, else the raw `data`.
    QString data;

    static CarnetAbsenta fromJson(const QJsonObject &json);
};

// One subject of the record book.
struct CarnetDisciplina {
    QString disciplina;
    // The average as the server gives it (number or text); none when missing.
    std::optional<QJsonValue> medie;
    // The average as text, as shown; none when missing.
    std::optional<QString> medieText() const;
    QList<CarnetNota> note;
    QList<CarnetAbsenta> absente;

    static CarnetDisciplina fromJson(const QJsonObject &json);
};

// A pupil's record book as the class master sees it (carnet_elev.php).
struct CarnetElev {
    QString numeElev;
    QList<CarnetDisciplina> discipline;
    // The subject maps as the server sent them, for the printed record book
    // (which reads the teacher, the raw dates and grades sent as none).
    QJsonArray disciplineJson;

    static CarnetElev fromJson(const QJsonObject &reply);
};

} // namespace zentrix::cadre
