#pragma once

#include "services/pdf/pdf_document.h"
#include "services/pdf/pdf_element.h"
#include "services/pdf/pdf_style.h"
#include "services/pdf/pdf_table.h"

#include <QColor>
#include <QList>
#include <QString>

#include <vector>

// The look the record books and the progress sheet share: their palette,
// text set in one face for every weight, the page footer, and the pieces
// both record books print alike.
namespace zentrix::pdf::report {

inline const QColor kDarkBlue{0x0D, 0x47, 0xA1};
inline const QColor kBlue{0x15, 0x65, 0xC0};
inline const QColor kLightBlue{0xE3, 0xF2, 0xFD};
inline const QColor kBlueBorder{0x90, 0xCA, 0xF9};
inline const QColor kDarkRed{0xB7, 0x1C, 0x1C};
inline const QColor kRed{0xC6, 0x28, 0x28};
inline const QColor kBrightRed{0xE5, 0x39, 0x35};
inline const QColor kGreen{0x38, 0x8E, 0x3C};
inline const QColor kDarkGreen{0x2E, 0x7D, 0x32};
inline const QColor kGreyText{0x75, 0x75, 0x75};
inline const QColor kPageGrey{0x9E, 0x9E, 0x9E};
inline const QColor kRule{0xE0, 0xE0, 0xE0};
inline const QColor kZebra{0xFA, 0xFA, 0xFA};
inline const QColor kTotal{0xEE, 0xEE, 0xEE};
// Chart bars: good (at or above the pass mark) and weak.
inline const QColor kGoodBar{0x42, 0xA5, 0xF5};
inline const QColor kWeakBar{0xE5, 0x73, 0x73};

// The file of a one-section document; raises ServiceError when it cannot
// be written.
QByteArray reportBytes(Section section, const QString &title, const QString &author = {});

// Text in the one face (bold drawn with the regular face).
TextStyle style(qreal size, bool bold = false, const QColor &color = Qt::black);
// "Pagina n / N", 8 pt grey, at the right, 8 pt under the body.
Node pageFooter(const PageInfo &info);
// The label over the count of a summary box.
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
TableCell bodyCell(const QString &content, bool bold = false, const QColor &color = Qt::black);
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
