#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrix::cadre {

// One pupil row of the class statistics.
struct StatisticaElev {
    QString nume;
    // The grades in the subject, each as text, in server order.
    QStringList note;
    int nrNote = 0;
    // None when the pupil has no average.
    std::optional<double> media;
    int absenteMotivate = 0;
    int absenteNemotivate = 0;

    static StatisticaElev fromJson(const QJsonObject &json);
};

// The class statistics for one subject (action "statistici_clasa").
struct StatisticiClasa {
    QString disciplina;
    // None when the reply holds no pupil list (not the same as an empty one).
    std::optional<QList<StatisticaElev>> elevi;

    static StatisticiClasa fromJson(const QJsonObject &data);
};

} // namespace zentrix::cadre
