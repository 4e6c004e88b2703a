#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::cadre {

// One of the teacher's grade-book subjects (action "discipline"): the list of
// the subject manager and of the progress tab, and the answer of a new one.
struct DisciplinaCatalog {
    // A number or numeric text; unreadable: 0.
    int id = 0;
    QString denumire;
    // Active only when `valid` is the number 1 (the text "1" is inactive).
    bool valid = false;

    static DisciplinaCatalog fromJson(const QJsonObject &json);
};

} // namespace zentrix::cadre
