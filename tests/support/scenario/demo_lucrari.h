#pragma once

// The data-collection works posted to the demo school: their summaries,
// structures and value lists, and the rows each unit saved (kept in the
// server's wire form; a save replaces them).

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::testing {

struct DemoSchool;

struct DemoLucrare {
    QJsonObject summary;   // id_lucrari0, lucrare, autor, blocat, data, mesaj
    QJsonObject structura; // "D"/"G"/"T" + i
    int idAnScolar = 0;
};

struct DemoLucrari {
    QList<DemoLucrare> works;
    QHash<int, QStringList> liste; // value lists by id_baza0
    // Saved rows by work and unit ("<id>|<unit>").
    QHash<QString, QList<QJsonObject>> rows;
    // Every body posted to lucrare_date, oldest first.
    QList<QJsonObject> saves;

    static QString key(int idLucrare, int idUnitate)
    {
        return QString::number(idLucrare) + QLatin1Char('|') + QString::number(idUnitate);
    }
    const DemoLucrare *work(int id) const;
};

namespace demo {
// The works of the demo school (current school year).
inline constexpr int kLucrareBurse = 1;      // editable: every cell type
inline constexpr int kLucrareInventar = 2;   // blocked
inline constexpr int kLucrareAuxiliar = 3;   // editable, no rows yet
} // namespace demo

// Fills school.lucrari.
void buildDemoLucrari(DemoSchool &school);

} // namespace zentrix::testing
