#include "services/cadre/pdf_carnet_service.h"

#include "core/errors.h"
#include "core/json.h"
#include "services/documents/pdf_report_style.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"

#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zentrix::cadre {

namespace {

using namespace zentrix::pdf;
using namespace zentrix::pdf::report;

// A4 less the margins of 32, less a block's padding of 8 and its border.
constexpr double kChartWidth = 595.28 - 2 * 32 - 2 * 8 - 2;

int motivateOf(const CarnetPdfDisciplina &d)
{
    return int(std::count_if(d.absente.begin(), d.absente.end(), [](const CarnetPdfAbsenta &a) { return a.motivat; }));
}

// A subject's block is cut between pages only when it is taller than a
// third of a page.
constexpr qreal kWholeBlock = 260;

// A section's title kept with the first of what it heads.
Node sectionTitle(const QString &title, qreal below, Node first, const QColor &color = kDarkBlue)
{
    return keepWithNext({text(title, style(13, true, color)), gap(below)}, std::move(first));
}

TableRow headRow(const QColor &fill, const QStringList &titles)
{
    TableRow r;
    r.fill = fill;
    for (const QString &title : titles)
        r.cells.push_back(headCell(title));
    return r;
}

Node gradeSummary(const QList<CarnetPdfDisciplina> &discipline)
{
    std::vector<TableRow> rows{headRow(kBlue, {QStringLiteral("Nr."), QStringLiteral("Disciplina"),
                                               QStringLiteral("Profesor"), QStringLiteral("Note"),
                                               QStringLiteral("Total")})};
    for (int i = 0; i < discipline.size(); ++i) {
        const CarnetPdfDisciplina &d = discipline.at(i);
        QStringList grades;
        for (const CarnetPdfNota &n : d.note)
            grades << n.nota.value_or(QStringLiteral("-"));
        rows.push_back(zebraRow(i, {bodyCell(QString::number(i + 1)), bodyCell(d.disciplina, true), bodyCell(d.profesor),
                                    bodyCell(grades.isEmpty() ? QStringLiteral("-") : grades.join(QStringLiteral(", "))),
                                    bodyCell(QString::number(d.note.size()), true)}));
    }
    return table(gridStyle({25, 140, 100, 160, 35}), rows);
}

Node absenceSummary(const QList<CarnetPdfDisciplina> &discipline)
{
    // A subject without absences has no line; the others keep their place
    // in the subject list as their number.
    QList<AbsenceLine> lines;
    for (int i = 0; i < discipline.size(); ++i) {
        const CarnetPdfDisciplina &d = discipline.at(i);
        if (!d.absente.isEmpty())
            lines << AbsenceLine{i + 1, d.disciplina, int(d.absente.size()), motivateOf(d)};
    }
    return absenceSummaryTable(lines);
}

BoxStyle blockStyle()
{
    BoxStyle b;
    b.padding = insets(8);
    b.margin = QMarginsF(0, 0, 0, 12);
    b.border = Stroke{1, kRule};
    b.radius = 4;
    return b;
}

Node gradeTable(const QList<CarnetPdfNota> &note)
{
    std::vector<TableRow> rows{headRow(kBlue, {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Nota")})};
    for (int i = 0; i < note.size(); ++i)
        rows.push_back(zebraRow(i, {bodyCell(QString::number(i + 1)), bodyCell(PdfCarnetService::fmtDate(note.at(i).data)),
                                    bodyCell(note.at(i).nota.value_or(QString()), true)}));
    return table(gridStyle({25, 80, 80}), rows);
}

Node absenceTable(const QList<CarnetPdfAbsenta> &absente)
{
    std::vector<TableRow> rows{headRow(kRed, {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Status")})};
    for (int i = 0; i < absente.size(); ++i) {
        const CarnetPdfAbsenta &a = absente.at(i);
        rows.push_back(zebraRow(i, {bodyCell(QString::number(i + 1)), bodyCell(PdfCarnetService::fmtDate(a.data)),
                                    bodyCell(a.motivat ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"), true,
                                             a.motivat ? kDarkGreen : kRed)}));
    }
    return table(gridStyle({25, 80, 80}), rows);
}

// A subject's grades and absences; nothing for a subject without either.
Node subjectDetails(const CarnetPdfDisciplina &d)
{
    if (d.note.isEmpty() && d.absente.isEmpty())
        return nullptr;
    std::vector<RowItem> title{flex(text(d.disciplina, style(11, true, kDarkBlue)), 1)};
    if (!d.profesor.isEmpty())
        title.push_back(RowItem{text(QStringLiteral("Prof. ") + d.profesor, style(8, false, kGreyText), Qt::AlignRight)});
    Nodes lists;
    if (!d.note.isEmpty()) {
        lists.push_back(keepWithNext({text(QStringLiteral("Note:"), style(9, true)), gap(3)}, gradeTable(d.note)));
        lists.push_back(gap(6));
    }
    if (!d.absente.isEmpty())
        lists.push_back(keepWithNext({text(QStringLiteral("Absențe:"), style(9, true)), gap(3)}, absenceTable(d.absente)));
    return keepTogether(
        box(keepWithNext({row(std::move(title), MainAxis::Start, CrossAxis::Center, 8), gap(6)}, column(std::move(lists))),
            blockStyle()),
        kWholeBlock);
}

// A bar's date; one too wide for its column breaks after the month rather
// than inside the year.
QString chartDate(const QString &date, double width)
{
    const QString printed = PdfCarnetService::fmtDate(date);
    const TextStyle small = style(4);
    if (text(printed, small)->measure(1e4).width() <= width)
        return printed;
    const qsizetype cut = printed.lastIndexOf(QLatin1Char('.'));
    return cut > 0 ? printed.left(cut + 1) + QLatin1Char('\n') + printed.mid(cut + 1) : printed;
}

// A subject's grades as bars, for two grades or more.
Node progressChart(const CarnetPdfDisciplina &d)
{
    const int n = int(d.note.size());
    if (n < 2)
        return nullptr;
    const double columnWidth = PdfCarnetService::barColumnWidth(n);
    const double barWidth = PdfCarnetService::barWidth(n);
    const int perLine = PdfCarnetService::barsPerLine(n);
    Nodes content{text(QStringLiteral("Evoluție — ") + d.disciplina, style(10, true, kDarkBlue)), gap(6)};
    std::vector<RowItem> columns;
    for (int i = 0; i < n; ++i) {
        const CarnetPdfNota &nota = d.note.at(i);
        const double value = PdfCarnetService::chartValue(nota.nota);
        Node bar = pdf::bar(barWidth, PdfCarnetService::barHeight(value),
                            PdfCarnetService::isPass(value) ? kGoodBar : kWeakBar, 2);
        columns.push_back(fixed(centredColumn({text(nota.nota.value_or(QString()), style(6, true), Qt::AlignHCenter),
                                               gap(1), bar, gap(1),
                                               text(chartDate(nota.data, columnWidth), style(4), Qt::AlignHCenter)}),
                                columnWidth));
        // More bars than fit across the page go on to a further line.
        if (int(columns.size()) == perLine || i == n - 1) {
            if (content.size() > 2)
                content.push_back(gap(6));
            content.push_back(row(std::move(columns), MainAxis::SpaceEvenly, CrossAxis::End));
            columns.clear();
        }
    }
    // A chart is not cut between pages.
    return row({flex(box(column(std::move(content)), blockStyle()), 1)});
}

// A titled part: the title, 8 below it, and the block of each subject that
// has one.
void appendHeaded(Nodes &body, const QString &title, const QList<CarnetPdfDisciplina> &discipline,
                  Node (*block)(const CarnetPdfDisciplina &))
{
    Nodes blocks;
    for (const CarnetPdfDisciplina &d : discipline)
        if (Node b = block(d))
            blocks.push_back(b);
    body.push_back(sectionTitle(title, 8, blocks.empty() ? nullptr : blocks.front()));
    if (!blocks.empty())
        body.insert(body.end(), blocks.begin() + 1, blocks.end());
}

} // namespace

QList<CarnetPdfDisciplina> PdfCarnetService::readDiscipline(const QJsonArray &discipline)
{
    return CarnetPdfDisciplina::listForPrint(discipline);
}

QString PdfCarnetService::fmtDate(const QString &date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return date;
    return parts.at(2) + QLatin1Char('.') + parts.at(1) + QLatin1Char('.') + parts.at(0);
}

double PdfCarnetService::chartValue(const std::optional<QString> &nota)
{
    bool ok = false;
    const double value = nota.value_or(QStringLiteral("5")).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 5;
}

double PdfCarnetService::barHeight(double value)
{
    return std::max(6.0, value / 10 * 60);
}

bool PdfCarnetService::isPass(double value)
{
    return value >= 5;
}

double PdfCarnetService::barWidth(int bars)
{
    return std::max(10.0, 380.0 / std::max(bars, 1) - 10);
}

double PdfCarnetService::barColumnWidth(int bars)
{
    return std::max(16.0, 380.0 / std::max(bars, 1) - 4);
}

int PdfCarnetService::barsPerLine(int bars)
{
    bars = std::max(bars, 1);
    const int fit = std::max(1, int(kChartWidth / barColumnWidth(bars)));
    // Lines as full as one another.
    const int lines = (bars + fit - 1) / fit;
    return (bars + lines - 1) / lines;
}

QByteArray PdfCarnetService::genereazaCarnet(const CarnetElev &carnet, const QString &clasa, const QDateTime &generated)
{
    if (!carnet.disciplineTiparite)
        throw ServiceError(kCarnetNetiparibil);
    return document(*carnet.disciplineTiparite, carnet.numeElev, clasa, generated);
}

QByteArray PdfCarnetService::genereazaCarnet(const QJsonArray &json, const QString &numeElev, const QString &clasa,
                                             const QDateTime &generated)
{
    return document(readDiscipline(json), numeElev, clasa, generated);
}

QByteArray PdfCarnetService::document(const QList<CarnetPdfDisciplina> &discipline, const QString &numeElev,
                                      const QString &clasa, const QDateTime &generated)
{
    const QString when = generated.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    int note = 0;
    int absente = 0;
    int motivate = 0;
    for (const CarnetPdfDisciplina &d : discipline) {
        note += int(d.note.size());
        absente += int(d.absente.size());
        motivate += motivateOf(d);
    }

    Section section;
    section.margins = QMarginsF(32, 32, 32, 32);
    section.header = [numeElev, clasa, when](const PageInfo &) { return carnetHeader(numeElev, clasa, when); };
    section.footer = [](const PageInfo &info) { return pageFooter(info); };
    Nodes &body = section.body;
    body = {summaryBox({{QStringLiteral("Discipline"), int(discipline.size()), kBlue},
                        {QStringLiteral("Note"), note, kBlue},
                        {QStringLiteral("Absențe"), absente, kRed},
                        {QStringLiteral("Motivate"), motivate, kGreen},
                        {QStringLiteral("Nemotivate"), absente - motivate, kBrightRed}}),
            gap(16),
            sectionTitle(QStringLiteral("CENTRALIZATOR NOTE"), 6, gradeSummary(discipline)),
            gap(16),
            sectionTitle(QStringLiteral("CENTRALIZATOR ABSENȚE"), 6, absenceSummary(discipline), kDarkRed),
            gap(20)};
    appendHeaded(body, QStringLiteral("DETALII PER DISCIPLINĂ"), discipline, subjectDetails);
    body.push_back(gap(12));
    appendHeaded(body, QStringLiteral("FIȘE DE PROGRES"), discipline, progressChart);

    return reportBytes(std::move(section), QStringLiteral("Carnet Elev — ") + numeElev);
}

} // namespace zentrix::cadre
