#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// One recorded grade (action "grades").
struct Grade {
    int idNoteCatalog = 0;
    std::optional<QString> cnpElev;
    int idDisciplina = 0;
    std::optional<QString> disciplina;
    std::optional<int> idNota;
    // The label ("9", "FB"); a label sent as a number is read as its text.
    std::optional<QString> nota;
    // yyyy-MM-dd as the server sends it; empty when missing.
    QString data;
    std::optional<QString> dataFormat;
    int semestrul = 1;
    int idEleviSiiir = 0;
    bool esteAzi = false;

    static Grade fromJson(const QJsonObject &json);
};

} // namespace zentrix::cadre
