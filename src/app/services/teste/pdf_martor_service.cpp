#include "services/teste/pdf_martor_service.h"

#include "core/errors.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_image.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/off_thread.h"
#include "services/documents/pdf/pdf_palette.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace zentrix::teste {

using namespace zentrix::pdf;

namespace {

const QChar kSupStart(0x01);
const QChar kSupEnd(0x02);
const QChar kSubStart(0x03);
const QChar kSubEnd(0x04);

const QColor kGrey = pdf::palette::kGrey600;
const QColor kRule = pdf::palette::kGrey400;
const QColor kGreen = pdf::palette::kGreen800;
const QColor kBlueDark = pdf::palette::kBlue900;
const QColor kBlue = pdf::palette::kBlue800;
const QColor kRed = pdf::palette::kRed800;

TextStyle style(qreal size, bool bold = false, const QColor &color = pdf::palette::kBlack)
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.typeface = Typeface::RobotoOneFace;
    return s;
}

// Runs of the characters in `from` become start + the plain counterparts + end.
QString markRuns(const QString &text, const QString &from, const QString &to, QChar start, QChar end)
{
    QString out;
    bool inRun = false;
    for (const QChar c : text) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0 && !inRun) {
            out += start;
            inRun = true;
        } else if (at < 0 && inRun) {
            out += end;
            inRun = false;
        }
        out += at >= 0 ? to.at(at) : c;
    }
    if (inRun)
        out += end;
    return out;
}

QString fmtDt(const QString &text)
{
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : text;
}

Node header(const MartorDate &date, const QString &stamp, const QString &label)
{
    const QColor color = label.contains(QStringLiteral("BAREM")) ? kRed : kBlue;
    // The teacher's end at its own width, the title's end wrapping in the rest.
    const Node left = std::make_shared<Column>(
        Nodes{text(label, style(14, true, color)), text(date.titluAfisat, style(10, true))}, CrossAxis::Start);
    const Node right = std::make_shared<Column>(
        Nodes{text(QStringLiteral("Profesor: ") + date.profesor, style(9), Qt::AlignRight),
              text(QStringLiteral("Generat: ") + stamp, style(9, false, kGrey), Qt::AlignRight)},
        CrossAxis::End);
    BoxStyle rule;
    rule.padding = QMarginsF(0, 0, 0, 8);
    rule.border = Stroke{1, kRule};
    rule.sides = Sides::Bottom;
    rule.margin = QMarginsF(0, 0, 0, 12);
    return box(row({flex(left), {right}}, MainAxis::Start, CrossAxis::Center, 12), rule);
}

Node footer(const PageInfo &info)
{
    BoxStyle s;
    s.margin = QMarginsF(0, 8, 0, 0);
    return box(text(pageLabel(info, QStringLiteral(" / ")), style(8, false, pdf::palette::kGrey500), Qt::AlignRight),
               s);
}

Node infoBox(const MartorDate &date, int count)
{
    BoxStyle s;
    s.fill = pdf::palette::kBlue50;
    s.border = Stroke{1, pdf::palette::kBlue200};
    s.radius = 6;
    s.padding = insets(12);
    return box(column({text(QStringLiteral("Chestionar: ") + date.titluChestionar, style(11, true)), gap(4),
                       text(QStringLiteral("Disciplina: ") + date.disciplina, style(10)),
                       text(QStringLiteral("Perioada: ") + fmtDt(date.inceput) + QStringLiteral(" - ")
                                + fmtDt(date.sfarsit),
                            style(10)),
                       text(QStringLiteral("Destinatari: %1 elevi").arg(count), style(10))}),
               s);
}

Node banner()
{
    BoxStyle s;
    s.fill = pdf::palette::kRed50;
    s.border = Stroke{1, pdf::palette::kRed300};
    s.radius = 6;
    s.padding = insets(10);
    s.margin = QMarginsF(0, 0, 0, 16);
    return box(text(QStringLiteral("DOCUMENT CONFIDENTIAL — Raspunsurile corecte sunt marcate cu verde"),
                    style(10, true, kRed)),
               s);
}

Node indented(Node child, qreal left, qreal top)
{
    BoxStyle s;
    s.margin = QMarginsF(left, top, 0, 0);
    return box(std::move(child), s);
}

Node picture(const MartorImagine &imagine, qreal height)
{
    // Fits the height keeping the proportions, at the left of its line.
    const qreal ratio = imagine.image.height() > 0 ? qreal(imagine.image.width()) / imagine.image.height() : 1;
    return row({{image(imagine.image, height * ratio, height)}});
}

Node letterBox(int k, bool square, bool marked)
{
    BoxStyle s;
    s.width = 16;
    s.height = 16;
    s.radius = square ? 2 : 8;
    s.fill = marked ? pdf::palette::kGreen100 : pdf::palette::kGrey100;
    s.border = Stroke{1, marked ? pdf::palette::kGreen600 : kRule};
    s.alignment = Qt::AlignCenter;
    return box(text(QString(QChar(65 + k)), style(8, true, marked ? kGreen : kGrey), Qt::AlignCenter), s);
}

Node intrebareBlock(int i, const IntrebareDB &q, const MartorImagini &imagini, bool raspunsuri)
{
    const bool checkbox = q.tipIntrebare == QStringLiteral("checkbox");
    BoxStyle disc;
    disc.width = 24;
    disc.height = 24;
    disc.radius = 12;
    disc.fill = pdf::palette::kPurple50;
    disc.alignment = Qt::AlignCenter;
    const Node number = box(text(QString::number(i + 1), style(10, true, pdf::palette::kPurple800), Qt::AlignCenter), disc);
    const QString tip = checkbox ? QStringLiteral("Alegere multipla") : QStringLiteral("Alegere unica");
    const Node enunt = column({richText(PdfMartorService::richRuns(q.enunt, style(10, true))), gap(2),
                               text(tip + QStringLiteral(" — ") + PdfMartorService::formatPunctaj(q.punctaj)
                                        + QStringLiteral(" pct"),
                                    style(8, false, kGrey))});
    Nodes children;
    children.push_back(row({fixed(number, 24), fixed(gap(0), 8), flex(enunt)}));
    if (imagini.intrebari.contains(q.id)) {
        const MartorImagine &img = imagini.intrebari.value(q.id);
        children.push_back(indented(picture(img, img.fromSvg ? 80 : 200), 32, 6));
    }
    children.push_back(gap(6));
    for (int k = 0; k < q.optiuni.size(); ++k) {
        const OptiuneDB &o = q.optiuni.at(k);
        const bool marked = raspunsuri && o.esteCorecta;
        std::vector<Run> runs = PdfMartorService::richRuns(o.eticheta, style(9, marked, marked ? kGreen : pdf::palette::kBlack));
        if (marked) {
            // The mark is set in the symbols face, as the text faces lack it.
            const TextStyle mark = style(10, true, pdf::palette::kGreen700);
            runs.push_back(Run{QStringLiteral(" "), mark});
            runs.push_back(Run{QStringLiteral("✓"), mark.withTypeface(Typeface::Symbols)});
        }
        children.push_back(indented(row({fixed(letterBox(k, checkbox, marked), 16), fixed(gap(0), 6),
                                         flex(richText(std::move(runs)))}, MainAxis::Start, CrossAxis::Center),
                                    32, 3));
        if (imagini.optiuni.contains(o.id)) {
            const MartorImagine &img = imagini.optiuni.value(o.id);
            children.push_back(indented(picture(img, img.fromSvg ? 30 : 60), 54, 3));
        }
    }
    BoxStyle s;
    s.border = Stroke{1, pdf::palette::kGrey300};
    s.radius = 4;
    s.padding = insets(10);
    s.margin = QMarginsF(0, 0, 0, 12);
    return keepTogether(box(column(std::move(children)), s));
}

Node centralizator(const QList<IntrebareDB> &intrebari)
{
    BoxStyle titleBox;
    titleBox.padding = QMarginsF(0, 8, 0, 8);
    titleBox.border = Stroke{1, kRule};
    titleBox.sides = Sides::Bottom;
    const Node title = box(text(QStringLiteral("CENTRALIZATOR PUNCTAJE"), style(12, true, kBlueDark)), titleBox);

    TableStyle ts;
    ts.columns = {TableColumn::fixed(50), TableColumn::flex(), TableColumn::fixed(70)};
    ts.border = Stroke{0.5, pdf::palette::kGrey300};
    ts.cellPadding = insets(5);
    ts.headerRows = 1;
    std::vector<TableRow> rows;
    const QMarginsF wide = insets(6);
    TableRow head;
    head.fill = kBlue;
    for (const auto &[label, align] : {std::pair{QStringLiteral("Nr."), Qt::AlignHCenter},
                                       std::pair{QStringLiteral("Variante corecte"), Qt::AlignLeft},
                                       std::pair{QStringLiteral("Punctaj"), Qt::AlignRight}}) {
        TableCell c = cell(label, style(9, true, pdf::palette::kWhite), align);
        c.padding = wide;
        head.cells.push_back(c);
    }
    rows.push_back(head);
    double total = 0;
    for (int i = 0; i < intrebari.size(); ++i) {
        const IntrebareDB &q = intrebari.at(i);
        QStringList litere;
        for (int k = 0; k < q.optiuni.size(); ++k)
            if (q.optiuni.at(k).esteCorecta)
                litere << QString(QChar(65 + k));
        TableRow r;
        r.fill = i % 2 == 0 ? pdf::palette::kWhite : pdf::palette::kGrey50;
        r.cells = {cell(QString::number(i + 1), style(9), Qt::AlignHCenter),
                   cell(litere.join(QStringLiteral(", ")), style(9, true, kGreen)),
                   cell(PdfMartorService::formatPunctaj(q.punctaj), style(9), Qt::AlignRight)};
        rows.push_back(r);
        total += q.punctaj;
    }
    TableRow last;
    last.fill = pdf::palette::kBlue50;
    last.cells = {cell(QString(), style(10)), cell(QStringLiteral("TOTAL"), style(10, true, kBlueDark)),
                  cell(PdfMartorService::formatPunctaj(total), style(10, true, kBlueDark), Qt::AlignRight)};
    for (TableCell &c : last.cells)
        c.padding = wide;
    rows.push_back(last);
    return keepTogether(column({title, gap(8), table(ts, std::move(rows))}));
}

Section section(const MartorDate &date, const QString &stamp, const QString &label, Nodes body)
{
    Section s;
    s.pageSize = QPageSize(QPageSize::A4);
    s.margins = QMarginsF(40, 40, 40, 40);
    s.header = [date, stamp, label](const PageInfo &) { return header(date, stamp, label); };
    s.footer = [](const PageInfo &info) { return footer(info); };
    s.body = std::move(body);
    return s;
}

std::optional<MartorImagine> fetched(const QByteArray &body)
{
    return PdfMartorService::imagineDin(body);
}

} // namespace

std::optional<MartorImagine> PdfMartorService::imagineDin(const QByteArray &body)
{
    if (body.size() < kMinImagineBytes)
        return std::nullopt;
    // The one reader of pictures from outside, with its size rules.
    const QImage picture = readPicture(body, kSvgWidth, kSvgMaxHeight);
    if (picture.isNull())
        return std::nullopt;
    const bool png = body.size() >= 9 && body.startsWith("\x89PNG");
    const bool jpeg = body.startsWith("\xFF\xD8\xFF");
    return MartorImagine{picture, !png && !jpeg};
}

QString PdfMartorService::cleanLatex(const QString &input)
{
    QString t = input;
    const auto marked = [](QChar start, QChar end) { return QString(start) + QStringLiteral("\\1") + QString(end); };
    t.replace(QRegularExpression(QStringLiteral("\\^\\{([^}]+)\\}")), marked(kSupStart, kSupEnd));
    t.replace(QRegularExpression(QStringLiteral("\\^(\\w)")), marked(kSupStart, kSupEnd));
    t.replace(QRegularExpression(QStringLiteral("_\\{([^}]+)\\}")), marked(kSubStart, kSubEnd));
    t.replace(QRegularExpression(QStringLiteral("_(\\w)")), marked(kSubStart, kSubEnd));
    static const std::pair<const char *, const char *> plain[] = {
        {"\\cdot", "*"},     {"\\times", "x"},       {"\\div", "/"},       {"\\pm", "+/-"},      {"\\leq", "<="},
        {"\\geq", ">="},     {"\\neq", "!="},        {"\\approx", "~"},    {"\\infty", "inf"},   {"\\pi", "pi"},
        {"\\alpha", "alpha"}, {"\\beta", "beta"},    {"\\gamma", "gamma"}, {"\\delta", "delta"}, {"\\theta", "theta"},
        {"\\lambda", "lambda"}, {"\\mu", "mu"},      {"\\omega", "omega"}, {"\\sqrt", "sqrt"}};
    for (const auto &[from, to] : plain)
        t.replace(QLatin1String(from), QLatin1String(to));
    t.replace(QRegularExpression(QStringLiteral("\\\\frac\\{([^}]+)\\}\\{([^}]+)\\}")), QStringLiteral("\\1/\\2"));
    t.remove(QStringLiteral("\\left"));
    t.remove(QStringLiteral("\\right"));
    t.replace(QStringLiteral("\\,"), QStringLiteral(" "));
    t.replace(QStringLiteral("\\;"), QStringLiteral(" "));
    t.remove(QStringLiteral("\\text{"));
    t.remove(QStringLiteral("\\mathrm{"));
    t.remove(QRegularExpression(QStringLiteral("(?<!\\\\)[{}]")));
    t.remove(QStringLiteral("\\\\"));
    t.remove(QRegularExpression(QStringLiteral("\\\\([A-Za-z]+)")));
    return t.trimmed();
}

std::vector<Run> PdfMartorService::richRuns(const QString &text, const TextStyle &base)
{
    QString t = cleanLatex(text);
    t = markRuns(t, QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ⁿⁱˣ"), QStringLiteral("0123456789+-=()nix"), kSupStart, kSupEnd);
    t = markRuns(t, QStringLiteral("₀₁₂₃₄₅₆₇₈₉₊₋₌₍₎"), QStringLiteral("0123456789+-=()"), kSubStart, kSubEnd);
    std::vector<Run> runs;
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c == kSupStart || c == kSubStart) {
            const QChar end = c == kSupStart ? kSupEnd : kSubEnd;
            const qsizetype close = t.indexOf(end, i + 1);
            if (close < 0) {
                ++i;
                continue;
            }
            runs.push_back(Run{t.mid(i + 1, close - i - 1),
                               base.withScript(c == kSupStart ? Script::Superscript : Script::Subscript)});
            i = close + 1;
            continue;
        }
        qsizetype next = i;
        while (next < t.size() && t.at(next) != kSupStart && t.at(next) != kSubStart)
            ++next;
        runs.push_back(Run{t.mid(i, next - i), base});
        i = next;
    }
    if (runs.empty())
        runs.push_back(Run{QString(), base});
    return runs;
}

QString PdfMartorService::formatPunctaj(double value)
{
    if (value == std::floor(value))
        return QString::number(qint64(value));
    return QString::number(value, 'f', 1);
}

QByteArray PdfMartorService::document(const MartorDate &date, const MartorImagini &imagini, const QDateTime &generat)
{
    const QString stamp = generat.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    Document doc;
    doc.setTitle(QStringLiteral("Martor: ") + date.titluAfisat);
    doc.setAuthor(date.profesor);
    Nodes elev;
    elev.push_back(infoBox(date, 0));
    elev.push_back(gap(16));
    for (int i = 0; i < date.intrebari.size(); ++i)
        elev.push_back(intrebareBlock(i, date.intrebari.at(i), imagini, false));
    doc.addSection(section(date, stamp, QStringLiteral("CHESTIONAR ELEV"), std::move(elev)));
    Nodes barem;
    barem.push_back(banner());
    for (int i = 0; i < date.intrebari.size(); ++i)
        barem.push_back(intrebareBlock(i, date.intrebari.at(i), imagini, true));
    barem.push_back(gap(20));
    barem.push_back(centralizator(date.intrebari));
    barem.push_back(gap(20));
    doc.addSection(section(date, stamp, QStringLiteral("BAREM EVALUARE"), std::move(barem)));
    return doc.toPdf();
}

QCoro::Task<QByteArray> PdfMartorService::genereazaPdfMartor(MartorDate date, AdresaImagine adresaIntrebare,
                                                            AdresaImagine adresaOptiune, DescarcaImagine descarca)
{
    MartorImagini imagini;
    for (const IntrebareDB &q : date.intrebari) {
        QList<std::pair<bool, int>> ids;
        if (q.areImagine)
            ids.append(std::make_pair(true, q.id));
        for (const OptiuneDB &o : q.optiuni)
            if (o.areImagine)
                ids.append(std::make_pair(false, o.id));
        for (const auto &[intrebare, id] : ids) {
            std::optional<MartorImagine> imagine;
            // The address in a local of its own: no temporary lives across the suspension.
            const QUrl adresa = intrebare ? adresaIntrebare(id) : adresaOptiune(id);
            try {
                const QByteArray body = co_await descarca(adresa);
                // Read and drawn on a worker thread: a hostile picture
                // never holds the window.
                OffThread<std::optional<MartorImagine>> reading([body] { return fetched(body); });
                imagine = co_await reading;
            } catch (const std::exception &) {
                // A picture that does not arrive is left out.
            }
            if (imagine)
                (intrebare ? imagini.intrebari : imagini.optiuni).insert(id, *imagine);
        }
    }
    QByteArray pdf = document(date, imagini, QDateTime::currentDateTime());
    if (pdf.isEmpty())
        throw ServiceError(QStringLiteral("PDF-ul nu a putut fi generat."));
    co_return pdf;
}

} // namespace zentrix::teste
