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

// One grade of the printed record book.
struct CarnetPdfNota {
    // The grade or qualifier as text; none when the server sent none.
    std::optional<QString> nota;
    // The raw date (normally yyyy-MM-dd).
    QString data;
};

// One absence of the printed record book.
struct CarnetPdfAbsenta {
    // The boolean true or the number 1 (the text "1" is not).
    bool motivat = false;
    QString data;
};

// One subject of the printed record book.
struct CarnetPdfDisciplina {
    QString disciplina;
    QString profesor;
    QList<CarnetPdfNota> note;
    QList<CarnetPdfAbsenta> absente;

    // The subject maps read for printing (objects only; a missing or null
    // `note` or `absente` is an empty list). Raises ServiceError
    // (kCarnetNetiparibil) when a subject's `note` or `absente` is there but
    // is not a list.
    static QList<CarnetPdfDisciplina> listForPrint(const QJsonArray &discipline);
};

// Why a record book cannot be printed.
inline const QString kCarnetNetiparibil =
    QStringLiteral("Carnetul primit nu poate fi tipărit: datele unei discipline nu sunt liste.");

// A pupil's record book as the class master sees it (carnet_elev.php).
struct CarnetElev {
    QString numeElev;
    QList<CarnetDisciplina> discipline;
    // The subjects as printed (the teacher, the raw dates, grades sent as
    // none); none when a subject's grades or absences are not lists, so the
    // book shows but cannot be printed.
    std::optional<QList<CarnetPdfDisciplina>> disciplineTiparite;

    static CarnetElev fromJson(const QJsonObject &reply);
};

} // namespace zentrix::cadre
