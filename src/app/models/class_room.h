#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// A class allocated to the signed-in teacher (action "classes").
struct ClassRoom {
    int idClase = 0;
    // `nume_clasa`, else `litera`; empty when both are missing.
    QString numeClasa;
    std::optional<QString> siiir;
    // The four keys that identify the class on the staff back end. A missing
    // value reads as 0, an unreadable one as none.
    std::optional<int> idUnitSc;
    std::optional<int> anull;
    std::optional<int> judet;
    std::optional<int> numarClasa;
    int numarElevi = 0;

    static ClassRoom fromJson(const QJsonObject &json);

    // The identifying keys as the requests send them: 0 for none.
    int idUnitScOrZero() const { return idUnitSc.value_or(0); }
    int anullOrZero() const { return anull.value_or(0); }
    int judetOrZero() const { return judet.value_or(0); }
    int numarClasaOrZero() const { return numarClasa.value_or(0); }
};

} // namespace zentrix::cadre
