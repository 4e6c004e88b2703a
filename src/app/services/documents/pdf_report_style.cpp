#include "services/documents/pdf_report_style.h"

#include "core/errors.h"

#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/documents/pdf/pdf_palette.h"

namespace zentrix::pdf::report {

QByteArray reportBytes(Section section, const QString &title, const QString &author)
{
    Document document;
    document.setTitle(title);
    if (!author.isEmpty())
        document.setAuthor(author);
    document.addSection(std::move(section));
    const QByteArray bytes = document.toPdf();
    if (bytes.isEmpty())
        throw ServiceError(document.error().isEmpty() ? QStringLiteral("PDF-ul nu a putut fi generat.")
                                                       : document.error());
    return bytes;
}

TextStyle style(qreal size, bool bold, const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.typeface = Typeface::RobotoOneFace;
    return s;
}

Node pageFooter(const PageInfo &info)
{
    return column({gap(8), text(pageLabel(info, QStringLiteral(" / ")), style(8, false, kPageGrey), Qt::AlignRight)});
}

Node summaryItem(const QString &label, int value, const QColor &color, qreal labelSize, qreal valueSize)
{
    return centredColumn({text(label, style(labelSize, false, kSummaryLabel), Qt::AlignHCenter),
                          text(QString::number(value), style(valueSize, true, color), Qt::AlignHCenter)});
}

Node carnetHeader(const QString &numeElev, const QString &clasa, const QString &generated)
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

Node summaryBox(const QList<SummaryCount> &counts)
{
    std::vector<RowItem> items;
    for (const SummaryCount &c : counts)
        items.push_back(RowItem{summaryItem(c.label, c.value, c.color, 7, 16)});
    BoxStyle b;
    b.padding = insets(10);
    b.border = Stroke{1, kBlueBorder};
    b.radius = 4;
    b.fill = kLightBlue;
    return box(row(std::move(items), MainAxis::SpaceAround, CrossAxis::Center), b);
}

TableStyle gridStyle(const std::vector<qreal> &widths)
{
    TableStyle t;
    for (qreal w : widths)
        t.columns.push_back(TableColumn::fixed(w));
    t.border = Stroke{0.5, kRule};
    t.cellPadding = insets(4);
    t.headerRows = 1;
    return t;
}

TableCell headCell(const QString &content)
{
    return cell(content, style(8, true, pdf::palette::kWhite));
}

TableCell bodyCell(const QString &content, bool bold, const QColor &color)
{
    return cell(content, style(8, bold, color));
}

TableRow zebraRow(int position, std::vector<TableCell> cells)
{
    TableRow r;
    r.fill = position % 2 == 0 ? pdf::palette::kWhite : kZebra;
    r.cells = std::move(cells);
    return r;
}

Node absenceSummaryTable(const QList<AbsenceLine> &lines)
{
    TableRow head;
    head.fill = kRed;
    head.cells = {headCell(QStringLiteral("Nr.")), headCell(QStringLiteral("Disciplina")),
                  headCell(QStringLiteral("Total")), headCell(QStringLiteral("Motivate")),
                  headCell(QStringLiteral("Nemotivate"))};
    std::vector<TableRow> rows{head};
    AbsenceLine sum;
    for (const AbsenceLine &l : lines) {
        const int unexcused = l.total - l.motivate;
        sum.total += l.total;
        sum.motivate += l.motivate;
        rows.push_back(zebraRow(l.number - 1,
                                {bodyCell(QString::number(l.number)), bodyCell(l.disciplina, true),
                                 bodyCell(QString::number(l.total), true), bodyCell(QString::number(l.motivate)),
                                 bodyCell(QString::number(unexcused), false, unexcused > 0 ? kRed : pdf::palette::kBlack)}));
    }
    const int unexcused = sum.total - sum.motivate;
    TableRow total;
    total.fill = kTotal;
    total.cells = {bodyCell(QString()), bodyCell(QStringLiteral("TOTAL"), true), bodyCell(QString::number(sum.total), true),
                   bodyCell(QString::number(sum.motivate), true),
                   bodyCell(QString::number(unexcused), true, unexcused > 0 ? kRed : pdf::palette::kBlack)};
    rows.push_back(total);
    return table(gridStyle({25, 160, 45, 55, 65}), rows);
}

} // namespace zentrix::pdf::report
