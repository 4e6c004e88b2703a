#pragma once

#include "services/documents/pdf/pdf_element.h"
#include "services/documents/pdf/pdf_style.h"

#include <limits>
#include <optional>

namespace zentrix::pdf {

// Where children sit along a row (or where a column's children sit across it).
enum class MainAxis { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class CrossAxis { Start, Center, End, Stretch };

// Children one under the other, `spacing` apart. Stretch gives each child
// the column's width; the others place a child at its own width. A column
// splits between its children (and inside a child that splits); a forced
// page break among them ends the page.
class Column : public Element {
public:
    explicit Column(Nodes children, CrossAxis cross = CrossAxis::Stretch, qreal spacing = 0);

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    Split split(qreal width, qreal height, bool mustPlace) const override;

    const Nodes &children() const { return m_children; }

private:
    Nodes m_children;
    CrossAxis m_cross;
    qreal m_spacing;
};

// A child of a row: at a fixed width, sharing the free width by its flex
// factor, or (neither) at its natural width.
struct RowItem {
    Node node;
    qreal flex = 0;
    qreal width = -1;
};

// Children side by side. A row with flexible children or with its ends
// pushed apart takes the whole width; otherwise it is as wide as its
// children. It does not split.
class Row : public Element {
public:
    explicit Row(std::vector<RowItem> items, MainAxis main = MainAxis::Start,
                 CrossAxis cross = CrossAxis::Start, qreal spacing = 0);

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    std::vector<qreal> widths(qreal width) const;
    bool fillsWidth() const;

    std::vector<RowItem> m_items;
    MainAxis m_main;
    CrossAxis m_cross;
    qreal m_spacing;
};

struct BoxStyle {
    QMarginsF padding;
    // Outer space (outside the border and fill).
    QMarginsF margin;
    Stroke border;
    Sides sides = Sides::All;
    qreal radius = 0;
    QColor fill;
    Gradient gradient;
    Shadow shadow;
    qreal opacity = 1;
    qreal minHeight = 0;
    // Fixed outer sizes (without the margin); negative: from the content.
    qreal width = -1;
    qreal height = -1;
    // Where the child sits inside: by default it takes the inner width, at the top.
    Qt::Alignment alignment = {};
};

// Padding, border (all sides, or only the bottom, solid or dashed), rounded
// corners, fill or gradient, shadow and opacity around a child (or none: a
// plain rectangle). A box around a child that splits splits with it.
class Box : public Element {
public:
    Box(Node child, BoxStyle style);

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    Split split(qreal width, qreal height, bool mustPlace) const override;

private:
    qreal innerWidth(qreal width) const;
    qreal chrome() const;

    Node m_child;
    BoxStyle m_style;
};

// Places its child at the child's own width, across the whole width.
class Align : public Element {
public:
    Align(Node child, Qt::Alignment alignment);

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    Node m_child;
    Qt::Alignment m_alignment;
};

// A block kept on one page: when it does not fit in what is left of a page
// it goes whole to the next one. A block taller than a whole page, or than
// `most`, flows (it splits as its child does).
class KeepTogether : public Element {
public:
    explicit KeepTogether(Node child, qreal most = std::numeric_limits<qreal>::infinity());

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    Split split(qreal width, qreal height, bool mustPlace) const override;

private:
    Node m_child;
    qreal m_most;
};

// Lines that lead into what follows them (a title, a label), never left
// alone at the foot of a page: when only they would fit, all of it goes on
// to the next page.
class KeepWithNext : public Element {
public:
    KeepWithNext(Nodes lead, Node next);

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    Split split(qreal width, qreal height, bool mustPlace) const override;

private:
    Node m_lead;
    Node m_all;
};

// Empty space; dropped at the top of a page.
class Gap : public Element {
public:
    Gap(qreal height, qreal width = 0);
    QSizeF measure(qreal width) const override;
    void paint(QPainter &, const QRectF &) const override {}
    bool isGap() const override { return true; }

private:
    qreal m_height;
    qreal m_width;
};

// A horizontal rule across the whole width.
class Divider : public Element {
public:
    explicit Divider(Stroke stroke);
    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    Stroke m_stroke;
};

class PageBreak : public Element {
public:
    QSizeF measure(qreal) const override { return {0, 0}; }
    void paint(QPainter &, const QRectF &) const override {}
    bool breaksPage() const override { return true; }
};

// A child at a fixed place inside a stack, by its distances from the
// stack's edges (and, when only one edge of a pair is given, its size).
struct Placed {
    Node node;
    std::optional<qreal> left, top, right, bottom, width, height;
};

// Children painted over one another (a cover page's band, circles and
// cards). As high as `height`, or as its highest child when negative.
class Stack : public Element {
public:
    explicit Stack(std::vector<Placed> children, qreal height = -1);
    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    QRectF place(const Placed &child, const QRectF &rect) const;

    std::vector<Placed> m_children;
    qreal m_height;
};

// Builders for the common cases.
Node column(Nodes children, qreal spacing = 0);
Node centredColumn(Nodes children, qreal spacing = 0);
Node row(std::vector<RowItem> items, MainAxis main = MainAxis::Start,
         CrossAxis cross = CrossAxis::Start, qreal spacing = 0);
// Ends pushed apart, vertically centred, each at its natural width: a
// column at an end places its children at their own width (CrossAxis::Start
// or End), since a stretching column takes the whole row.
Node spreadRow(Node left, Node right);
RowItem flex(Node node, qreal factor = 1);
RowItem fixed(Node node, qreal width);
Node box(Node child, BoxStyle style);
Node keepTogether(Node child, qreal most = std::numeric_limits<qreal>::infinity());
Node keepWithNext(Nodes lead, Node next);
// A filled rectangle (a bar), optionally rounded.
Node bar(qreal width, qreal height, const QColor &fill, qreal radius = 0);
Node centred(Node child);
Node alignedRight(Node child);
Node gap(qreal height);
Node hgap(qreal width);
Node divider(qreal thickness, const QColor &color);
Node pageBreak();

} // namespace zentrix::pdf
