#include "services/cadre/pdf_progres_service.h"

#include "services/documents/pdf_report_style.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/documents/pdf/pdf_palette.h"

#include <QHash>
#include <QPageSize>

#include <algorithm>

namespace zentrix::cadre {

namespace {

using namespace zentrix::pdf;
using namespace zentrix::pdf::report;

Node header(const FisaProgres &f)
{
    Node left = column({text(QStringLiteral("Elev: ") + f.numeElev, style(11, true)),
                        text(QStringLiteral("Clasa: ") + f.clasa, style(10)),
                        text(QStringLiteral("Disciplina: ") + f.disciplina, style(10, true, kBlue))});
    Node right = text(QStringLiteral("Profesor: ") + f.profesor, style(9), Qt::AlignRight);
    BoxStyle b;
    b.padding = QMarginsF(0, 0, 0, 8);
    b.margin = QMarginsF(0, 0, 0, 12);
    b.border = Stroke{2, kBlue};
    b.sides = Sides::Bottom;
    return box(column({text(QStringLiteral("FIȘA DE PROGRES"), style(16, true, kDarkBlue)), gap(4),
                       row({flex(left, 1), flex(right, 1)}, MainAxis::Start, CrossAxis::Center)}),
               b);
}

constexpr qreal kMargin = 40;
constexpr qreal kChartPadding = 8;
constexpr qreal kChartBorder = 1;

// The width inside the chart's box on an A4 page between the margins.
qreal chartInnerWidth()
{
    const qreal page = QPageSize(QPageSize::A4).size(QPageSize::Point).width();
    return page - 2 * kMargin - 2 * kChartPadding - 2 * kChartBorder;
}

Node chart(const FisaProgres &f)
{
    const int n = int(f.note.size());
    const qreal columnWidth = std::max(400.0 / n - 4, 20.0);
    const qreal barWidth = std::max(400.0 / n - 10, 14.0);
    // Columns that would pass the margin go on further rows of the same
    // size, the rows as even as they can be.
    const int fit = std::max(1, int(chartInnerWidth() / columnWidth));
    const int rows = (n + fit - 1) / fit;
    const int perRow = (n + rows - 1) / rows;
    Nodes chartRows;
    std::vector<RowItem> columns;
    for (const ProgresNota &nota : f.note) {
        const double value = PdfProgresService::chartValue(nota.nota, f.calificative);
        const QString date = nota.dataFormat.size() > 5 ? nota.dataFormat.left(5) : nota.dataFormat;
        Node bar = pdf::bar(barWidth, PdfProgresService::barHeight(value, f.calificative),
                            PdfProgresService::isGood(value, f.calificative) ? kGoodBar : kWeakBar, 2);
        columns.push_back(fixed(centredColumn({text(nota.nota.value_or(QString()), style(7, true), Qt::AlignHCenter),
                                               gap(2), bar, gap(2), text(date, style(5), Qt::AlignHCenter)}),
                                columnWidth));
        if (int(columns.size()) == perRow) {
            chartRows.push_back(row(std::move(columns), MainAxis::SpaceAround, CrossAxis::End));
            columns.clear();
        }
    }
    if (!columns.empty())
        chartRows.push_back(row(std::move(columns), MainAxis::SpaceAround, CrossAxis::End));
    BoxStyle b;
    b.padding = insets(kChartPadding);
    b.border = Stroke{kChartBorder, kRule};
    b.radius = 4;
    return box(chartRows.size() == 1 ? chartRows.front() : column(std::move(chartRows), 8), b);
}

TableStyle tableStyle()
{
    TableStyle t;
    t.columns = {TableColumn::fixed(35), TableColumn::fixed(120), TableColumn::fixed(120)};
    t.border = Stroke{0.5, kRule};
    t.cellPadding = insets(5);
    t.headerRows = 1;
    return t;
}

TableRow headerRow(const QColor &fill, const QStringList &titles)
{
    TableRow r;
    r.fill = fill;
    for (const QString &title : titles)
        r.cells.push_back(cell(title, style(9, true, pdf::palette::kWhite)));
    return r;
}

Node gradesTable(const FisaProgres &f)
{
    if (f.note.isEmpty())
        return text(QStringLiteral("Nicio notă"), style(10, false, kPageGrey));
    std::vector<TableRow> rows{headerRow(kBlue, {QStringLiteral("Nr."), QStringLiteral("Data"),
                                                 f.calificative ? QStringLiteral("Calificativ") : QStringLiteral("Nota")})};
    for (int i = 0; i < f.note.size(); ++i) {
        TableRow r;
        r.fill = i % 2 == 0 ? pdf::palette::kWhite : kZebra;
        r.cells = {cell(QString::number(i + 1), style(9)), cell(f.note.at(i).dataFormat, style(9)),
                   cell(f.note.at(i).nota.value_or(QString()), style(9, true))};
        rows.push_back(r);
    }
    return table(tableStyle(), rows);
}

Node absencesTable(const FisaProgres &f)
{
    std::vector<TableRow> rows{headerRow(kRed, {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Status")})};
    for (int i = 0; i < f.absente.size(); ++i) {
        const ProgresAbsenta &a = f.absente.at(i);
        TableRow r;
        r.fill = i % 2 == 0 ? pdf::palette::kWhite : kZebra;
        r.cells = {cell(QString::number(i + 1), style(9)), cell(a.dataFormat, style(9)),
                   cell(a.motivat ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"),
                        style(9, true, a.motivat ? kDarkGreen : kRed))};
        rows.push_back(r);
    }
    return table(tableStyle(), rows);
}

} // namespace

double PdfProgresService::chartValue(const std::optional<QString> &nota, bool calificative)
{
    if (calificative) {
        static const QHash<QString, double> scale{{QStringLiteral("FB"), 5}, {QStringLiteral("B"), 4},
                                                  {QStringLiteral("S"), 3},  {QStringLiteral("I"), 2},
                                                  {QStringLiteral("Ins"), 1}};
        return nota ? scale.value(*nota, 3) : 3;
    }
    if (!nota)
        return 5;
    bool ok = false;
    const double value = nota->trimmed().toDouble(&ok);
    return ok ? value : 5;
}

double PdfProgresService::barHeight(double value, bool calificative)
{
    const double scale = calificative ? 5 : 10;
    return std::max(value / scale * 100, 8.0);
}

bool PdfProgresService::isGood(double value, bool calificative)
{
    return value >= (calificative ? 4 : 5);
}

QByteArray PdfProgresService::genereazaFisaProgres(const FisaProgres &f)
{
    int motivate = 0;
    for (const ProgresAbsenta &a : f.absente)
        motivate += a.motivat ? 1 : 0;
    const int total = int(f.absente.size());
    const QString kind = f.calificative ? QStringLiteral("CALIFICATIVE") : QStringLiteral("NOTE");

    BoxStyle summaryBox;
    summaryBox.padding = insets(12);
    summaryBox.border = Stroke{1, kBlueBorder};
    summaryBox.radius = 6;
    summaryBox.fill = kLightBlue;
    Nodes body{box(row({RowItem{summaryItem(f.calificative ? QStringLiteral("Calificative") : QStringLiteral("Note"),
                                            int(f.note.size()), kBlue, 8, 18)},
                        RowItem{summaryItem(QStringLiteral("Absențe"), total, kRed, 8, 18)},
                        RowItem{summaryItem(QStringLiteral("Motivate"), motivate, kGreen, 8, 18)},
                        RowItem{summaryItem(QStringLiteral("Nemotivate"), total - motivate, kBrightRed, 8, 18)}},
                       MainAxis::SpaceEvenly, CrossAxis::Center),
                   summaryBox),
               gap(16)};
    if (f.note.size() >= 2) {
        body.push_back(text(QStringLiteral("EVOLUȚIE ") + kind, style(12, true, kDarkBlue)));
        body.push_back(gap(8));
        body.push_back(chart(f));
        body.push_back(gap(16));
    }
    body.push_back(text(kind + QStringLiteral(" CRONOLOGIC"), style(12, true, kDarkBlue)));
    body.push_back(gap(8));
    body.push_back(gradesTable(f));
    body.push_back(gap(16));
    if (!f.absente.isEmpty()) {
        body.push_back(text(QStringLiteral("ABSENȚE"), style(12, true, kDarkBlue)));
        body.push_back(gap(8));
        body.push_back(absencesTable(f));
    }

    Section section;
    section.margins = QMarginsF(40, 40, 40, 40);
    section.header = [f](const PageInfo &) { return header(f); };
    section.footer = [](const PageInfo &info) { return pageFooter(info); };
    section.body = std::move(body);

    return reportBytes(std::move(section), QStringLiteral("Fișa de progres — ") + f.numeElev + QStringLiteral(" — ") + f.disciplina, f.profesor);
}

} // namespace zentrix::cadre
