#include "services/documents/pdf/pdf_text.h"

#include "services/documents/pdf/pdf_fonts.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace zentrix::pdf {

namespace {

constexpr qreal kTextEpsilon = 0.01;

QTextCharFormat formatOf(const TextStyle &style)
{
    QTextCharFormat format;
    format.setFont(Fonts::font(style), QTextCharFormat::FontPropertiesAll);
    format.setForeground(style.color);
    if (style.script == Script::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (style.script == Script::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

bool breakable(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator;
}

// A line may end only after a blank (or a line break): a token such as
// "6/27-X" or "auto-evaluare" is never cut where Unicode would allow it.
// A token wider than the whole line is still cut where it must be.
void keepTokensWhole(QTextLine &line, const QString &all, qreal width)
{
    const int start = line.textStart();
    const int end = start + line.textLength();
    if (end >= all.size() || end <= start || breakable(all.at(end - 1)) || breakable(all.at(end)))
        return;
    int cut = end - 1;
    while (cut > start && !breakable(all.at(cut - 1)))
        --cut;
    if (cut > start)
        line.setNumColumns(cut - start, width);
}

} // namespace

Text::Text(std::vector<Run> runs, Qt::Alignment alignment)
    : m_runs(std::make_move_iterator(runs.begin()), std::make_move_iterator(runs.end()))
    , m_alignment(alignment)
{
    if (m_runs.empty())
        m_runs.push_back({});
    normaliseLineBreaks();
}

Text::Text(Run run, Qt::Alignment alignment)
    : m_alignment(alignment)
{
    m_runs.push_back(std::move(run));
    normaliseLineBreaks();
}

void Text::normaliseLineBreaks()
{
    for (Run &run : m_runs) {
        // Most texts hold no line break: they are looked at twice, not
        // searched three times (a text made for the search each time).
        if (!run.text.contains(QLatin1Char('\n')) && !run.text.contains(QLatin1Char('\r')))
            continue;
        run.text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        run.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        run.text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    }
}

Text::~Text() = default;

Fonts::LineMetrics Text::lineMetricsOf(int from, int length) const
{
    Fonts::LineMetrics most;
    int start = 0;
    for (const Run &run : m_runs) {
        const int end = start + int(run.text.size());
        // The run shares characters with the line (an empty paragraph: the first run).
        if ((end > from && start < from + length) || (length == 0 && start == from)) {
            const Fonts::LineMetrics m = Fonts::lineMetrics(run.style);
            most.ascent = std::max(most.ascent, m.ascent);
            most.descent = std::max(most.descent, m.descent);
        }
        start = end;
    }
    if (most.height() <= 0)
        most = Fonts::lineMetrics(m_runs.front().style);
    return most;
}

QString Text::plainText() const
{
    QString all;
    for (const Run &run : m_runs)
        all += run.text;
    return all;
}

const Text::Laid &Text::laidOut(qreal width) const
{
    if (m_laid && std::abs(m_laid->width - width) < kTextEpsilon)
        return *m_laid;
    m_laid.reset();
    Laid *laid = &m_laid.emplace();
    laid->width = width;
    const TextStyle &first = m_runs.front().style;
    QTextLayout &layout = laid->layout;
    // Keep the shaped glyphs after the layout: painting then draws them
    // instead of itemizing and shaping the text a second time.
    layout.setCacheEnabled(true);
    layout.setText(plainText());
    layout.setFont(QFont(Fonts::font(first), Fonts::measureDevice()));
    const bool plain = m_runs.size() == 1 && first.script == Script::Normal && first.letterSpacing == 0;
    if (!plain) {
        QList<QTextLayout::FormatRange> ranges;
        int start = 0;
        for (const Run &run : m_runs) {
            ranges.append({start, int(run.text.size()), formatOf(run.style)});
            start += int(run.text.size());
        }
        layout.setFormats(ranges);
    }
    QTextOption option(m_alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    qreal spacing = 0;
    for (const Run &run : m_runs)
        spacing = std::max(spacing, run.style.lineSpacing);
    const QString all = layout.text();
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        keepTokensWhole(line, all, width);
        if (!laid->bottoms.isEmpty())
            y += spacing;
        // Lines are as high as their faces say, the baseline where the
        // face puts it (not Qt's rounded pixel metrics).
        const Fonts::LineMetrics metrics = lineMetricsOf(line.textStart(), line.textLength());
        line.setPosition(QPointF(0, y + metrics.ascent - line.ascent()));
        y += metrics.height();
        laid->bottoms.push_back(y);
        laid->naturalWidth = std::max(laid->naturalWidth, line.naturalTextWidth());
    }
    layout.endLayout();
    laid->height = y;
    return *m_laid;
}

QSizeF Text::measure(qreal width) const
{
    const Laid &laid = laidOut(width);
    return {std::min(width, std::ceil(laid.naturalWidth * 100) / 100), laid.height};
}

int Text::lineCount(qreal width) const
{
    return int(laidOut(width).bottoms.size());
}

std::optional<qreal> Text::reusedShift(qreal width) const
{
    // A paragraph is usually measured at the width offered, then painted
    // in a box of the width it answered. Laying it out again would shape
    // every character a second time; the lines are the same whenever the
    // new width still holds the widest line and wraps nothing that did not
    // wrap before, and only their place along the line moves.
    if (!m_laid)
        return std::nullopt;
    if (std::abs(m_laid->width - width) < kTextEpsilon)
        return 0.0;
    if (width + kTextEpsilon < m_laid->naturalWidth)
        return std::nullopt;
    const bool oneLine = m_laid->bottoms.size() <= 1;
    if (width > m_laid->width && !oneLine)
        return std::nullopt;
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    if (horizontal.testFlag(Qt::AlignJustify) && !oneLine)
        return std::nullopt;
    if (horizontal.testFlag(Qt::AlignHCenter))
        return (width - m_laid->width) / 2;
    if (horizontal.testFlag(Qt::AlignRight))
        return width - m_laid->width;
    return 0.0;
}

void Text::paint(QPainter &painter, const QRectF &rect) const
{
    const std::optional<qreal> shift = reusedShift(rect.width());
    const Laid &laid = shift ? *m_laid : laidOut(rect.width());
    // Only the pen changes, and stays in the text's colour (the layout puts
    // back what it changes itself; every other part sets its own pen): the
    // PDF writer writes its state again at each change, so the texts of one
    // colour that follow one another (a table's cells) share one.
    painter.setPen(m_runs.front().style.color);
    laid.layout.draw(&painter, rect.topLeft() + QPointF(shift.value_or(0), 0));
}

std::shared_ptr<Text> Text::slice(int from, int to) const
{
    std::vector<Run> runs;
    int start = 0;
    for (const Run &run : m_runs) {
        const int end = start + int(run.text.size());
        const int a = std::max(from, start);
        const int b = std::min(to, end);
        if (a < b)
            runs.push_back({run.text.mid(a - start, b - a), run.style});
        start = end;
    }
    if (runs.empty())
        runs.push_back({QString(), m_runs.front().style});
    return std::make_shared<Text>(std::move(runs), m_alignment);
}

Split Text::split(qreal width, qreal height, bool mustPlace) const
{
    const Laid &laid = laidOut(width);
    if (laid.height <= height + kTextEpsilon)
        return {self(), nullptr};
    int fit = 0;
    while (fit < int(laid.bottoms.size()) && laid.bottoms[fit] <= height + kTextEpsilon)
        ++fit;
    if (fit == 0) {
        if (!mustPlace)
            return {nullptr, self()};
        fit = 1;
    }
    if (fit >= int(laid.bottoms.size()))
        return {self(), nullptr};
    const QString all = laid.layout.text();
    const int cut = laid.layout.lineAt(fit).textStart();
    // A line break that ends the head would add an empty line to it.
    const int headEnd = cut > 0 && all.at(cut - 1) == QChar::LineSeparator ? cut - 1 : cut;
    return {slice(0, headEnd), slice(cut, int(all.size()))};
}

Node text(const QString &content, const TextStyle &style, Qt::Alignment alignment)
{
    return std::make_shared<Text>(Run{content, style}, alignment);
}

Node richText(std::vector<Run> runs, Qt::Alignment alignment)
{
    return std::make_shared<Text>(std::move(runs), alignment);
}

} // namespace zentrix::pdf
