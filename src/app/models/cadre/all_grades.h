#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::cadre {

// A pupil's whole grade book (action "student_all_grades"): one text the
// server lays out with <br> and &nbsp;.
struct AllGrades {
    QString notare;

    static AllGrades fromJson(const QJsonObject &data);
};

} // namespace zentrix::cadre
