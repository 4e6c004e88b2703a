#pragma once

#include "models/cadre/carnet_elev.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// A pupil's record book as the class master prints it ("CARNET ELEV"): the
// header on every page (pupil, class, time of generation), a summary of
// counts, the grades and absences summed up per subject, a detail block per
// subject with its grades and absences, a bar chart per subject with two
// grades or more, and "Pagina n / N" at the foot of every page. Built here,
// from the record book the staff back end sent; talks to no server.
class PdfCarnetService {
public:
    // The document's bytes. Raises ServiceError when a subject's `note` or
    // `absente` is there but is not a list, or when the PDF cannot be
    // written.
    static QByteArray genereazaCarnet(const QJsonArray &discipline, const QString &numeElev,
                                      const QString &clasa = {},
                                      const QDateTime &generated = QDateTime::currentDateTime());
    // The same for a record book read (kCarnetNetiparibil when its subjects
    // could not be read for printing).
    static QByteArray genereazaCarnet(const CarnetElev &carnet, const QString &clasa = {},
                                      const QDateTime &generated = QDateTime::currentDateTime());

    // The subject maps read for printing (the same failures).
    static QList<CarnetPdfDisciplina> readDiscipline(const QJsonArray &discipline);

    // yyyy-MM-dd as dd.MM.yyyy; any other text unchanged.
    static QString fmtDate(const QString &date);

    // The chart: a bar's value (the grade read as a decimal number; none
    // reads "5", anything unreadable is 5), its height (value / 10 × 60,
    // at least 6, no upper bound), its colour (pass from 5 up), and the
    // widths of a bar and of its column for n bars.
    static double chartValue(const std::optional<QString> &nota);
    static double barHeight(double value);
    static bool isPass(double value);
    static double barWidth(int bars);
    static double barColumnWidth(int bars);
    // How many bar columns share one line of the chart: all of them when
    // they fit across the page, otherwise as many lines as needed, filled
    // alike.
    static int barsPerLine(int bars);

private:
    static QByteArray document(const QList<CarnetPdfDisciplina> &discipline, const QString &numeElev,
                               const QString &clasa, const QDateTime &generated);
};

} // namespace zentrix::cadre
