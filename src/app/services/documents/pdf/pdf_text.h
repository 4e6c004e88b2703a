#pragma once

#include "services/documents/pdf/pdf_element.h"
#include "services/documents/pdf/pdf_fonts.h"
#include "services/documents/pdf/pdf_style.h"

#include <QString>
#include <QTextLayout>
#include <QVarLengthArray>

#include <memory>
#include <optional>

namespace zentrix::pdf {

// A piece of a paragraph in one style.
struct Run {
    QString text;
    TextStyle style;
};

// A paragraph: runs of text wrapped at word boundaries (or anywhere, for a
// word longer than the line), aligned left, centred, right or justified.
// Line breaks in the text start new lines. It splits between lines.
class Text : public Element {
public:
    explicit Text(std::vector<Run> runs, Qt::Alignment alignment = Qt::AlignLeft);
    explicit Text(Run run, Qt::Alignment alignment = Qt::AlignLeft);
    ~Text() override;

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    Split split(qreal width, qreal height, bool mustPlace) const override;

    // The number of lines at a width (for tests and callers that limit text).
    int lineCount(qreal width) const;
    QString plainText() const;

private:
    // The paragraph laid out at a width, its glyphs shaped, until it is
    // laid out at another width.
    struct Laid {
        qreal width = -1;
        QTextLayout layout;
        qreal height = 0;
        qreal naturalWidth = 0;
        // The bottom of each line, from the paragraph's top.
        QVarLengthArray<qreal, 4> bottoms;
    };
    // Line breaks ("\r\n", "\n", "\r") become line separators.
    void normaliseLineBreaks();
    const Laid &laidOut(qreal width) const;
    // How far the lines laid out already move when painted at width (0
    // when they stay); none when width needs a layout of its own.
    std::optional<qreal> reusedShift(qreal width) const;
    // The tallest face among the runs of characters [from, from + length).
    Fonts::LineMetrics lineMetricsOf(int from, int length) const;
    std::shared_ptr<Text> slice(int from, int to) const;

    // Every text of a document stays laid out from its pagination until the
    // document goes: a paragraph of one run (most of them, a table's cells)
    // keeps its run and its layout in itself, not in blocks of their own.
    QVarLengthArray<Run, 1> m_runs;
    Qt::Alignment m_alignment;
    mutable std::optional<Laid> m_laid;
};

// One paragraph in one style.
Node text(const QString &content, const TextStyle &style = {}, Qt::Alignment alignment = Qt::AlignLeft);
Node richText(std::vector<Run> runs, Qt::Alignment alignment = Qt::AlignLeft);

} // namespace zentrix::pdf
