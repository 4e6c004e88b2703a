#include "services/pdf_carnet_elev_service.h"

#include "core/errors.h"
#include "services/pdf_report_style.h"
#include "services/pdf/pdf_document.h"
#include "services/pdf/pdf_layout.h"
#include "services/pdf/pdf_table.h"
#include "services/pdf/pdf_text.h"

namespace zentrix::elev {

namespace {

using namespace zentrix::pdf;
using namespace zentrix::pdf::report;

Node header(const QString &numeElev, const QString &clasa, const QString &generated)
{
    Node left = column({text(QStringLiteral("CARNET ELEV"), style(16, true, kDarkBlue)), gap(2),
                        text(QStringLiteral("Elev: ") + numeElev, style(11, true)),
                        text(QStringLiteral("Clasa: ") + clasa, style(10))});
    Node right = std::make_shared<Column>(
        Nodes{text(QStringLiteral("Catalog VELMORA"), style(9, true, kBlue), Qt::AlignRight),
              text(QStringLiteral("Generat: ") + generated, style(8, false, kGreyText), Qt::AlignRight)},
        CrossAxis::End);
    BoxStyle b;
    b.padding = QMarginsF(0, 0, 0, 6);
    b.margin = QMarginsF(0, 0, 0, 10);
    b.border = Stroke{2, kBlue};
    b.sides = Sides::Bottom;
    return box(row({flex(left, 1), flex(right, 1)}, MainAxis::Start, CrossAxis::Center), b);
}

TableCell headerCell(const QString &content)
{
    return cell(content, style(8, true, Qt::white));
}

TableCell bodyCell(const QString &content, bool bold = false, const QColor &color = Qt::black)
{
    return cell(content, style(8, bold, color));
}

TableStyle tableStyle(const std::vector<qreal> &widths)
{
    TableStyle t;
    for (qreal w : widths)
        t.columns.push_back(TableColumn::fixed(w));
    t.border = Stroke{0.5, QColor(0xE0, 0xE0, 0xE0)};
    t.cellPadding = insets(4);
    t.headerRows = 1;
    return t;
}

Node gradesTable(const QList<CarnetEntry> &entries, bool calificativ)
{
    std::vector<qreal> widths{25, 130, 90, 140};
    TableRow head;
    head.fill = kBlue;
    head.cells = {headerCell(QStringLiteral("Nr.")), headerCell(QStringLiteral("Disciplina")),
                  headerCell(QStringLiteral("Profesor")),
                  headerCell(calificativ ? QStringLiteral("Calificative") : QStringLiteral("Note"))};
    if (!calificativ) {
        widths.push_back(45);
        head.cells.push_back(headerCell(QStringLiteral("Media")));
    }
    std::vector<TableRow> rows{head};
    for (int i = 0; i < entries.size(); ++i) {
        const CarnetEntry &e = entries.at(i);
        const QStringList lines = PdfCarnetElevService::gradeLines(e);
        TableRow r;
        r.fill = i % 2 == 0 ? QColor(Qt::white) : kZebra;
        r.cells = {bodyCell(QString::number(i + 1)), bodyCell(e.disciplina, true), bodyCell(e.profesor),
                   bodyCell(lines.isEmpty() ? QStringLiteral("-") : lines.join(QStringLiteral(", ")))};
        if (!calificativ)
            r.cells.push_back(bodyCell(e.mediaNote.isEmpty() ? QStringLiteral("-") : e.mediaNote, true));
        rows.push_back(r);
    }
    return table(tableStyle(widths), rows);
}

Node absencesTable(const QList<CarnetEntry> &entries)
{
    TableRow head;
    head.fill = kRed;
    head.cells = {headerCell(QStringLiteral("Nr.")), headerCell(QStringLiteral("Disciplina")),
                  headerCell(QStringLiteral("Total")), headerCell(QStringLiteral("Motivate")),
                  headerCell(QStringLiteral("Nemotivate"))};
    std::vector<TableRow> rows{head};
    int n = 0;
    int total = 0;
    int motivate = 0;
    int nemotivate = 0;
    for (const CarnetEntry &e : entries) {
        if (e.numarAbsente == 0)
            continue;
        ++n;
        const int unexcused = e.absenteNemotivate();
        total += e.numarAbsente;
        motivate += e.numarAbsenteMotivate;
        nemotivate += unexcused;
        TableRow r;
        r.fill = n % 2 == 1 ? QColor(Qt::white) : kZebra;
        r.cells = {bodyCell(QString::number(n)), bodyCell(e.disciplina, true),
                   bodyCell(QString::number(e.numarAbsente), true), bodyCell(QString::number(e.numarAbsenteMotivate)),
                   bodyCell(QString::number(unexcused), false, unexcused > 0 ? kRed : QColor(Qt::black))};
        rows.push_back(r);
    }
    TableRow sum;
    sum.fill = kTotal;
    sum.cells = {bodyCell(QString()), bodyCell(QStringLiteral("TOTAL"), true), bodyCell(QString::number(total), true),
                 bodyCell(QString::number(motivate), true),
                 bodyCell(QString::number(nemotivate), true, nemotivate > 0 ? kRed : QColor(Qt::black))};
    rows.push_back(sum);
    return table(tableStyle({25, 160, 45, 55, 65}), rows);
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

    BoxStyle summaryBox;
    summaryBox.padding = insets(10);
    summaryBox.border = Stroke{1, kBlueBorder};
    summaryBox.radius = 4;
    summaryBox.fill = kLightBlue;
    Node summary = box(row({RowItem{summaryItem(QStringLiteral("Discipline"), int(entries.size()), kBlue, 7, 16)},
                            RowItem{summaryItem(calificativ ? QStringLiteral("Calificative") : QStringLiteral("Note"),
                                                totalNote, kBlue, 7, 16)},
                            RowItem{summaryItem(QStringLiteral("Absențe"), totalAbsente, kRed, 7, 16)},
                            RowItem{summaryItem(QStringLiteral("Motivate"), totalMotivate, kGreen, 7, 16)},
                            RowItem{summaryItem(QStringLiteral("Nemotivate"), totalNemotivate, kBrightRed, 7, 16)}},
                           MainAxis::SpaceAround, CrossAxis::Center),
                       summaryBox);

    Section section;
    section.margins = QMarginsF(36, 36, 36, 36);
    section.header = [numeElev, clasa, when](const PageInfo &) { return header(numeElev, clasa, when); };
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

    Document document;
    document.setTitle(QStringLiteral("Carnet Elev — ") + numeElev);
    document.addSection(std::move(section));
    const QByteArray bytes = document.toPdf();
    if (bytes.isEmpty())
        throw ServiceError(document.error().isEmpty() ? QStringLiteral("PDF-ul nu a putut fi generat.")
                                                       : document.error());
    return bytes;
}

} // namespace zentrix::elev
