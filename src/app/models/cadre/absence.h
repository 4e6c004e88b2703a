#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// One recorded absence (list `absences` of action "absences").
struct Absence {
    int idAbsenta = 0;
    std::optional<QString> cnpElev;
    int idDisciplina = 0;
    std::optional<QString> disciplina;
    // yyyy-MM-dd as the server sends it; empty when missing.
    QString data;
    std::optional<QString> dataFormat;
    int semestrul = 1;
    bool motivat = false;
    int idEleviSiiir = 0;
    bool esteAzi = false;

    static Absence fromJson(const QJsonObject &json);
};

} // namespace zentrix::cadre
