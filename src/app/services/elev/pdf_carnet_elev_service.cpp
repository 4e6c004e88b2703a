#include "services/elev/pdf_carnet_elev_service.h"

#include "services/documents/pdf_report_style.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"

namespace zentrix::elev {

namespace {

using namespace zentrix::pdf;
using namespace zentrix::pdf::report;

Node gradesTable(const QList<CarnetEntry> &entries, bool calificativ)
{
    std::vector<qreal> widths{25, 130, 90, 140};
    TableRow head;
    head.fill = kBlue;
    head.cells = {headCell(QStringLiteral("Nr.")), headCell(QStringLiteral("Disciplina")),
                  headCell(QStringLiteral("Profesor")),
                  headCell(calificativ ? QStringLiteral("Calificative") : QStringLiteral("Note"))};
    if (!calificativ) {
        widths.push_back(45);
        head.cells.push_back(headCell(QStringLiteral("Media")));
    }
    std::vector<TableRow> rows{head};
    for (int i = 0; i < entries.size(); ++i) {
        const CarnetEntry &e = entries.at(i);
        const QStringList lines = PdfCarnetElevService::gradeLines(e);
        std::vector<TableCell> cells{bodyCell(QString::number(i + 1)), bodyCell(e.disciplina, true), bodyCell(e.profesor),
                                     bodyCell(lines.isEmpty() ? QStringLiteral("-") : lines.join(QStringLiteral(", ")))};
        if (!calificativ)
            cells.push_back(bodyCell(e.mediaNote.isEmpty() ? QStringLiteral("-") : e.mediaNote, true));
        rows.push_back(zebraRow(i, std::move(cells)));
    }
    return table(gridStyle(widths), rows);
}

Node absencesTable(const QList<CarnetEntry> &entries)
{
    // Only the subjects with absences, numbered in their own order.
    QList<AbsenceLine> lines;
    for (const CarnetEntry &e : entries)
        if (e.numarAbsente != 0)
            lines << AbsenceLine{int(lines.size()) + 1, e.disciplina, e.numarAbsente, e.numarAbsenteMotivate};
    return absenceSummaryTable(lines);
}

} // namespace

QStringList PdfCarnetElevService::gradeLines(const CarnetEntry &entry)
{
    QStringList lines;
    for (const QString &line : entry.nota.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

bool PdfCarnetElevService::detectCalificativ(const QList<CarnetEntry> &entries)
{
    static const QStringList codes{QStringLiteral("FB"), QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("I"),
                                   QStringLiteral("Ins")};
    for (const CarnetEntry &e : entries) {
        for (const QString &line : e.nota.split(QLatin1Char('\n'))) {
            const QString value = line.trimmed();
            if (codes.contains(value))
                return true;
            bool number = false;
            value.toDouble(&number);
            if (number)
                return false;
        }
    }
    return false;
}

QByteArray PdfCarnetElevService::genereazaCarnet(const QString &clasa, const QList<CarnetEntry> &entries,
                                                 const QString &numeElev, const QDateTime &generated)
{
    const QString when = generated.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const bool calificativ = detectCalificativ(entries);
    int totalNote = 0;
    int totalAbsente = 0;
    int totalMotivate = 0;
    int totalNemotivate = 0;
    for (const CarnetEntry &e : entries) {
        totalNote += int(gradeLines(e).size());
        totalAbsente += e.numarAbsente;
        totalMotivate += e.numarAbsenteMotivate;
        totalNemotivate += e.absenteNemotivate();
    }

    Node summary = summaryBox({{QStringLiteral("Discipline"), int(entries.size()), kBlue},
                               {calificativ ? QStringLiteral("Calificative") : QStringLiteral("Note"), totalNote, kBlue},
                               {QStringLiteral("Absențe"), totalAbsente, kRed},
                               {QStringLiteral("Motivate"), totalMotivate, kGreen},
                               {QStringLiteral("Nemotivate"), totalNemotivate, kBrightRed}});

    Section section;
    section.margins = QMarginsF(36, 36, 36, 36);
    section.header = [numeElev, clasa, when](const PageInfo &) { return carnetHeader(numeElev, clasa, when); };
    section.footer = [](const PageInfo &info) { return pageFooter(info); };
    section.body = {summary,
                    gap(16),
                    text(QStringLiteral("CENTRALIZATOR ") + (calificativ ? QStringLiteral("CALIFICATIVE")
                                                                          : QStringLiteral("NOTE")),
                         style(13, true, kDarkBlue)),
                    gap(6),
                    gradesTable(entries, calificativ),
                    gap(16),
                    text(QStringLiteral("CENTRALIZATOR ABSENȚE"), style(13, true, kDarkRed)),
                    gap(6),
                    absencesTable(entries)};

    return reportBytes(std::move(section), QStringLiteral("Carnet Elev — ") + numeElev);
}

} // namespace zentrix::elev
