#pragma once

#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_element.h"
#include "services/documents/pdf/pdf_style.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_palette.h"

#include <QColor>
#include <QList>
#include <QString>

#include <vector>

// The look the record books and the progress sheet share: their colours
// (named from the documents' one palette, services/pdf/pdf_palette.h),
// text set in one face for every weight, the page footer, and the pieces
// both record books print alike.
namespace zentrix::pdf::report {

inline const QColor kDarkBlue = pdf::palette::kBlue900;
inline const QColor kBlue = pdf::palette::kBlue800;
inline const QColor kLightBlue = pdf::palette::kBlue50;
inline const QColor kBlueBorder = pdf::palette::kBlue200;
inline const QColor kDarkRed = pdf::palette::kRed900;
inline const QColor kRed = pdf::palette::kRed800;
inline const QColor kBrightRed = pdf::palette::kRed600;
inline const QColor kGreen = pdf::palette::kGreen700;
inline const QColor kDarkGreen = pdf::palette::kGreen800;
inline const QColor kGreyText = pdf::palette::kGrey600;
// Labels on the summary boxes' light blue.
inline const QColor kSummaryLabel = pdf::palette::kGreySecondary;
inline const QColor kPageGrey = pdf::palette::kGrey500;
inline const QColor kRule = pdf::palette::kGrey300;
inline const QColor kZebra = pdf::palette::kGrey50;
inline const QColor kTotal = pdf::palette::kGrey200;
// Chart bars: good (at or above the pass mark) and weak.
inline const QColor kGoodBar = pdf::palette::kBlue400;
inline const QColor kWeakBar = pdf::palette::kRed300;

// The file of a one-section document; raises ServiceError when it cannot
// be written.
QByteArray reportBytes(Section section, const QString &title, const QString &author = {});

// Text in the one face (bold drawn with the regular face).
TextStyle style(qreal size, bool bold = false, const QColor &color = pdf::palette::kBlack);
// "Pagina n / N", 8 pt grey, at the right, 8 pt under the body.
Node pageFooter(const PageInfo &info);
// The label over the count of a summary box, in kSummaryLabel.
Node summaryItem(const QString &label, int value, const QColor &color, qreal labelSize, qreal valueSize);

// A record book's page header: "CARNET ELEV", the pupil and "Clasa: " at the
// left, "Catalog VELMORA" and the time of generation at the right, over a
// 2 pt blue rule.
Node carnetHeader(const QString &numeElev, const QString &clasa, const QString &generated);

// One count of a record book's summary box.
struct SummaryCount {
    QString label;
    int value = 0;
    QColor color;
};
// The light blue summary box: the counts spread across one row (labels
// 7 pt over values 16 pt).
Node summaryBox(const QList<SummaryCount> &counts);

// A grid of fixed columns with a repeated header row, 0.5 pt grey lines and
// cells padded 4 pt.
TableStyle gridStyle(const std::vector<qreal> &widths);
// A header cell (8 pt bold white) and a body cell (8 pt).
TableCell headCell(const QString &content);
TableCell bodyCell(const QString &content, bool bold = false, const QColor &color = pdf::palette::kBlack);
// A body row on white (even position) or the light grey zebra (odd).
TableRow zebraRow(int position, std::vector<TableCell> cells);

// One subject line of a record book's absence summary.
struct AbsenceLine {
    int number = 0;
    QString disciplina;
    int total = 0;
    int motivate = 0;
};
// The absence summary: "Nr.", "Disciplina", "Total", "Motivate",
// "Nemotivate" under a dark red header, each line on the zebra of its
// number, the unexcused count red when above 0, and the TOTAL line.
Node absenceSummaryTable(const QList<AbsenceLine> &lines);

} // namespace zentrix::pdf::report
