#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// One unexcused absence of the class master's class.
struct AbsentaNemotivata {
    // The first present of `id_absenta`, `id`, `id_note_catalog`, read as a
    // whole number (0 when it does not read); none when all three are missing.
    std::optional<int> id;
    // The absence's own subject (used in the flat list).
    QString disciplina;
    // `data`, else `data_format`, as it comes.
    QString data;

    static AbsentaNemotivata fromJson(const QJsonObject &json);
    // The id a row stands for: 0 when none.
    int idOrZero() const { return id.value_or(0); }
};

// The absences of one subject.
struct GrupaAbsente {
    QString disciplina;
    QList<AbsentaNemotivata> absente;

    static GrupaAbsente fromJson(const QJsonObject &json);
};

// A pupil with unexcused absences.
struct ElevAbsente {
    // `nume`, else `nume_complet`, else `nume_prenume`, else `nume_elev`.
    QString nume;
    // As it comes; 0 when missing.
    QJsonValue totalAbsente = 0;
    // totalAbsente as text, as shown.
    QString totalAbsenteText() const;
    // Subject groups; when empty, the flat list is shown instead.
    QList<GrupaAbsente> discipline;
    QList<AbsentaNemotivata> absente;

    static ElevAbsente fromJson(const QJsonObject &json);
};

// The unexcused absences of the class master's class (absente_nemotivate.php).
struct AbsenteNemotivate {
    // The class total as it comes; 0 when missing.
    QJsonValue total = 0;
    QList<ElevAbsente> elevi;

    static AbsenteNemotivate fromJson(const QJsonObject &reply);
    // The total as a whole JSON number (0 when missing); none when the server
    // sent anything else.
    std::optional<int> totalCount() const;
    // The total as text, as shown.
    QString totalText() const;
};

} // namespace zentrix::cadre
