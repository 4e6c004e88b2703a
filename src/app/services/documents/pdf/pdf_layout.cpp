#include "services/documents/pdf/pdf_layout.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zentrix::pdf {

namespace {

constexpr qreal kEpsilon = 0.01;

qreal placeAcross(CrossAxis cross, qreal room, qreal size)
{
    switch (cross) {
    case CrossAxis::Center:
        return (room - size) / 2;
    case CrossAxis::End:
        return room - size;
    case CrossAxis::Start:
    case CrossAxis::Stretch:
        break;
    }
    return 0;
}

qreal placeAlong(Qt::Alignment alignment, qreal room, qreal size, Qt::Alignment centre,
                 Qt::Alignment end)
{
    if (alignment & centre)
        return (room - size) / 2;
    if (alignment & end)
        return room - size;
    return 0;
}

QPen strokePen(const Stroke &stroke)
{
    QPen pen(stroke.color, stroke.width);
    pen.setCapStyle(Qt::FlatCap);
    if (stroke.dash > 0)
        pen.setDashPattern({stroke.dash / stroke.width, (stroke.gap > 0 ? stroke.gap : stroke.dash) / stroke.width});
    return pen;
}

Nodes withoutLeadingGaps(Nodes nodes)
{
    auto first = std::find_if(nodes.begin(), nodes.end(), [](const Node &n) { return !n->isGap(); });
    nodes.erase(nodes.begin(), first);
    return nodes;
}

} // namespace

// Column ----------------------------------------------------------------

Column::Column(Nodes children, CrossAxis cross, qreal spacing)
    : m_children(std::move(children))
    , m_cross(cross)
    , m_spacing(spacing)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), nullptr), m_children.end());
}

QSizeF Column::measure(qreal width) const
{
    qreal height = 0;
    qreal used = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
        const QSizeF size = m_children[i]->measure(width);
        height += size.height() + (i > 0 ? m_spacing : 0);
        used = std::max(used, size.width());
    }
    return {m_cross == CrossAxis::Stretch ? width : used, height};
}

void Column::paint(QPainter &painter, const QRectF &rect) const
{
    qreal y = rect.top();
    for (const Node &child : m_children) {
        const QSizeF size = child->measure(rect.width());
        const qreal w = m_cross == CrossAxis::Stretch ? rect.width() : size.width();
        const qreal x = rect.left() + placeAcross(m_cross, rect.width(), w);
        child->paint(painter, QRectF(x, y, w, size.height()));
        y += size.height() + m_spacing;
    }
}

Split Column::split(qreal width, qreal height, bool mustPlace) const
{
    qreal y = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
        const Node &child = m_children[i];
        const auto before = [&] { return Nodes(m_children.begin(), m_children.begin() + qsizetype(i)); };
        const auto after = [&] { return Nodes(m_children.begin() + qsizetype(i) + 1, m_children.end()); };
        if (child->breaksPage()) {
            auto tail = withoutLeadingGaps(after());
            auto head = std::make_shared<Column>(before(), m_cross, m_spacing);
            return {head, tail.empty() ? nullptr : std::make_shared<Column>(tail, m_cross, m_spacing)};
        }
        const qreal top = y + (i > 0 ? m_spacing : 0);
        const qreal room = height - top;
        const bool first = mustPlace && i == 0;
        const QSizeF size = child->measure(width);
        if (size.height() <= room + kEpsilon) {
            y = top + size.height();
            continue;
        }
        const Split part = child->split(width, std::max<qreal>(0, room), first);
        if (!part.head && i == 0)
            return {nullptr, self()};
        Nodes head = before();
        Nodes tail;
        if (part.head)
            head.push_back(part.head);
        if (part.tail)
            tail.push_back(part.tail);
        else if (!part.head)
            tail.push_back(child);
        const Nodes rest = after();
        tail.insert(tail.end(), rest.begin(), rest.end());
        tail = withoutLeadingGaps(tail);
        return {std::make_shared<Column>(head, m_cross, m_spacing),
                tail.empty() ? nullptr : std::make_shared<Column>(tail, m_cross, m_spacing)};
    }
    return {self(), nullptr};
}

// Row -------------------------------------------------------------------

Row::Row(std::vector<RowItem> items, MainAxis main, CrossAxis cross, qreal spacing)
    : m_items(std::move(items))
    , m_main(main)
    , m_cross(cross)
    , m_spacing(spacing)
{
    std::erase_if(m_items, [](const RowItem &item) { return !item.node; });
}

bool Row::fillsWidth() const
{
    if (m_main != MainAxis::Start)
        return true;
    return std::any_of(m_items.begin(), m_items.end(), [](const RowItem &i) { return i.flex > 0; });
}

std::vector<qreal> Row::widths(qreal width) const
{
    std::vector<qreal> result(m_items.size(), 0);
    qreal free = width - m_spacing * qreal(std::max<size_t>(1, m_items.size()) - 1);
    qreal flexSum = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const RowItem &item = m_items[i];
        if (item.flex > 0) {
            flexSum += item.flex;
        } else if (item.width >= 0) {
            result[i] = item.width;
            free -= item.width;
        }
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        const RowItem &item = m_items[i];
        if (item.flex <= 0 && item.width < 0) {
            result[i] = item.node->measure(std::max<qreal>(0, free)).width();
            free -= result[i];
        }
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].flex > 0)
            result[i] = std::max<qreal>(0, free) * m_items[i].flex / flexSum;
    }
    return result;
}

QSizeF Row::measure(qreal width) const
{
    const std::vector<qreal> w = widths(width);
    qreal height = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        height = std::max(height, m_items[i].node->measure(w[i]).height());
    const qreal used = std::accumulate(w.begin(), w.end(), 0.0)
        + m_spacing * qreal(std::max<size_t>(1, m_items.size()) - 1);
    return {fillsWidth() ? width : std::min(width, used), height};
}

void Row::paint(QPainter &painter, const QRectF &rect) const
{
    const size_t n = m_items.size();
    if (n == 0)
        return;
    const std::vector<qreal> w = widths(rect.width());
    const qreal content = std::accumulate(w.begin(), w.end(), 0.0);
    const qreal free = std::max<qreal>(0, rect.width() - content - m_spacing * qreal(n - 1));
    qreal x = 0;
    qreal between = m_spacing;
    switch (m_main) {
    case MainAxis::Start:
        break;
    case MainAxis::End:
        x = free;
        break;
    case MainAxis::Center:
        x = free / 2;
        break;
    case MainAxis::SpaceBetween:
        between += n > 1 ? free / qreal(n - 1) : 0;
        x = n > 1 ? 0 : free / 2;
        break;
    case MainAxis::SpaceAround:
        between += free / qreal(n);
        x = free / qreal(2 * n);
        break;
    case MainAxis::SpaceEvenly:
        between += free / qreal(n + 1);
        x = free / qreal(n + 1);
        break;
    }
    for (size_t i = 0; i < n; ++i) {
        const qreal h = m_cross == CrossAxis::Stretch ? rect.height()
                                                      : m_items[i].node->measure(w[i]).height();
        const qreal y = placeAcross(m_cross, rect.height(), h);
        m_items[i].node->paint(painter, QRectF(rect.left() + x, rect.top() + y, w[i], h));
        x += w[i] + between;
    }
}

// Box -------------------------------------------------------------------

Box::Box(Node child, BoxStyle style)
    : m_child(std::move(child))
    , m_style(style)
{
}

qreal Box::innerWidth(qreal width) const
{
    const qreal outer = m_style.width >= 0 ? m_style.width : width - m_style.margin.left() - m_style.margin.right();
    return std::max<qreal>(0, outer - m_style.padding.left() - m_style.padding.right());
}

qreal Box::chrome() const
{
    return m_style.padding.top() + m_style.padding.bottom() + m_style.margin.top() + m_style.margin.bottom();
}

QSizeF Box::measure(qreal width) const
{
    const QSizeF inner = m_child ? m_child->measure(innerWidth(width)) : QSizeF(0, 0);
    qreal outerHeight = m_style.height >= 0
        ? m_style.height
        : std::max(m_style.minHeight, inner.height() + m_style.padding.top() + m_style.padding.bottom());
    qreal outerWidth = m_style.width >= 0 ? m_style.width
                                          : inner.width() + m_style.padding.left() + m_style.padding.right();
    return {std::min(width, outerWidth + m_style.margin.left() + m_style.margin.right()),
            outerHeight + m_style.margin.top() + m_style.margin.bottom()};
}

void Box::paint(QPainter &painter, const QRectF &rect) const
{
    QRectF outer = rect.marginsRemoved(m_style.margin);
    if (m_style.width >= 0)
        outer.setWidth(m_style.width);
    if (m_style.height >= 0)
        outer.setHeight(m_style.height);
    painter.save();
    if (m_style.opacity < 1)
        painter.setOpacity(painter.opacity() * m_style.opacity);
    painter.setPen(Qt::NoPen);
    QPainterPath shape;
    shape.addRoundedRect(outer, m_style.radius, m_style.radius);
    if (m_style.shadow.isSet()) {
        // A soft edge from a few widening, fainter copies of the shape.
        const int steps = std::max(1, int(std::ceil(m_style.shadow.blur)));
        QColor c = m_style.shadow.color;
        c.setAlphaF(c.alphaF() / steps);
        for (int i = steps; i >= 1; --i) {
            const qreal grow = m_style.shadow.blur * i / steps / 2;
            QPainterPath layer;
            const QRectF r = outer.translated(m_style.shadow.offset).adjusted(-grow, -grow, grow, grow);
            layer.addRoundedRect(r, m_style.radius + grow, m_style.radius + grow);
            painter.fillPath(layer, c);
        }
    }
    if (m_style.gradient.isSet()) {
        const Gradient &g = m_style.gradient;
        QLinearGradient linear(outer.left() + g.start.x() * outer.width(), outer.top() + g.start.y() * outer.height(),
                               outer.left() + g.end.x() * outer.width(), outer.top() + g.end.y() * outer.height());
        linear.setColorAt(0, g.from);
        linear.setColorAt(1, g.to);
        painter.fillPath(shape, linear);
    } else if (m_style.fill.isValid()) {
        painter.fillPath(shape, m_style.fill);
    }
    if (m_child) {
        const QRectF inner = outer.marginsRemoved(m_style.padding);
        QRectF place = inner;
        if (m_style.alignment & (Qt::AlignHCenter | Qt::AlignRight)) {
            const qreal w = std::min(inner.width(), m_child->measure(inner.width()).width());
            place.setLeft(inner.left() + placeAlong(m_style.alignment, inner.width(), w, Qt::AlignHCenter, Qt::AlignRight));
            place.setWidth(w);
        }
        if (m_style.alignment & (Qt::AlignVCenter | Qt::AlignBottom)) {
            const qreal h = m_child->measure(place.width()).height();
            place.setTop(inner.top() + placeAlong(m_style.alignment, inner.height(), h, Qt::AlignVCenter, Qt::AlignBottom));
            place.setHeight(h);
        }
        m_child->paint(painter, place);
    }
    if (m_style.border.visible()) {
        painter.setPen(strokePen(m_style.border));
        painter.setBrush(Qt::NoBrush);
        const qreal half = m_style.border.width / 2;
        if (m_style.sides == Sides::Bottom) {
            const qreal y = outer.bottom() - half;
            painter.drawLine(QPointF(outer.left(), y), QPointF(outer.right(), y));
        } else {
            const QRectF line = outer.adjusted(half, half, -half, -half);
            painter.drawRoundedRect(line, std::max<qreal>(0, m_style.radius - half),
                                    std::max<qreal>(0, m_style.radius - half));
        }
    }
    painter.restore();
}

Split Box::split(qreal width, qreal height, bool mustPlace) const
{
    if (measure(width).height() <= height + kEpsilon)
        return {self(), nullptr};
    if (!m_child || m_style.height >= 0)
        return Element::split(width, height, mustPlace);
    const Split part = m_child->split(innerWidth(width), height - chrome(), mustPlace);
    if (!part.head)
        return {nullptr, self()};
    if (!part.tail)
        return {self(), nullptr};
    return {std::make_shared<Box>(part.head, m_style), std::make_shared<Box>(part.tail, m_style)};
}

// Align -----------------------------------------------------------------

Align::Align(Node child, Qt::Alignment alignment)
    : m_child(std::move(child))
    , m_alignment(alignment)
{
}

QSizeF Align::measure(qreal width) const
{
    return {width, m_child->measure(width).height()};
}

void Align::paint(QPainter &painter, const QRectF &rect) const
{
    const QSizeF size = m_child->measure(rect.width());
    const qreal x = placeAlong(m_alignment, rect.width(), size.width(), Qt::AlignHCenter, Qt::AlignRight);
    m_child->paint(painter, QRectF(rect.left() + x, rect.top(), size.width(), size.height()));
}

// KeepTogether ------------------------------------------------------------

KeepTogether::KeepTogether(Node child, qreal most)
    : m_child(std::move(child))
    , m_most(most)
{
}

QSizeF KeepTogether::measure(qreal width) const
{
    return m_child->measure(width);
}

void KeepTogether::paint(QPainter &painter, const QRectF &rect) const
{
    m_child->paint(painter, rect);
}

Split KeepTogether::split(qreal width, qreal height, bool mustPlace) const
{
    if (m_child->measure(width).height() <= height + kEpsilon)
        return {self(), nullptr};
    // At the top of a page it cannot fit anywhere: it flows from here.
    if (mustPlace || m_child->measure(width).height() > m_most)
        return m_child->split(width, height, mustPlace);
    return {nullptr, self()};
}

// KeepWithNext ------------------------------------------------------------

KeepWithNext::KeepWithNext(Nodes lead, Node next)
    : m_lead(column(lead))
{
    if (next)
        lead.push_back(std::move(next));
    m_all = column(std::move(lead));
}

QSizeF KeepWithNext::measure(qreal width) const
{
    return m_all->measure(width);
}

void KeepWithNext::paint(QPainter &painter, const QRectF &rect) const
{
    m_all->paint(painter, rect);
}

Split KeepWithNext::split(qreal width, qreal height, bool mustPlace) const
{
    Split part = m_all->split(width, height, mustPlace);
    if (!mustPlace && part.tail
        && (!part.head || part.head->measure(width).height() <= m_lead->measure(width).height() + kEpsilon))
        return {nullptr, self()};
    return part;
}

// Gap, Divider ------------------------------------------------------------

Gap::Gap(qreal height, qreal width)
    : m_height(height)
    , m_width(width)
{
}

QSizeF Gap::measure(qreal width) const
{
    return {std::min(width, m_width), m_height};
}

Divider::Divider(Stroke stroke)
    : m_stroke(stroke)
{
}

QSizeF Divider::measure(qreal width) const
{
    return {width, m_stroke.width};
}

void Divider::paint(QPainter &painter, const QRectF &rect) const
{
    if (!m_stroke.visible())
        return;
    painter.save();
    painter.setPen(strokePen(m_stroke));
    const qreal y = rect.top() + m_stroke.width / 2;
    painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    painter.restore();
}

// Stack -----------------------------------------------------------------

Stack::Stack(std::vector<Placed> children, qreal height)
    : m_children(std::move(children))
    , m_height(height)
{
}

QRectF Stack::place(const Placed &c, const QRectF &rect) const
{
    const QSizeF natural = c.node->measure(c.width.value_or(rect.width() - c.left.value_or(0) - c.right.value_or(0)));
    qreal w = c.width ? *c.width
        : (c.left && c.right) ? rect.width() - *c.left - *c.right
                              : natural.width();
    qreal h = c.height ? *c.height
        : (c.top && c.bottom) ? rect.height() - *c.top - *c.bottom
                              : c.node->measure(w).height();
    const qreal x = c.left ? *c.left : c.right ? rect.width() - *c.right - w : 0;
    const qreal y = c.top ? *c.top : c.bottom ? rect.height() - *c.bottom - h : 0;
    return {rect.left() + x, rect.top() + y, w, h};
}

QSizeF Stack::measure(qreal width) const
{
    if (m_height >= 0)
        return {width, m_height};
    qreal height = 0;
    const QRectF room(0, 0, width, 0);
    for (const Placed &child : m_children)
        height = std::max(height, place(child, room).bottom());
    return {width, height};
}

void Stack::paint(QPainter &painter, const QRectF &rect) const
{
    for (const Placed &child : m_children)
        child.node->paint(painter, place(child, rect));
}

// Builders ----------------------------------------------------------------

Node column(Nodes children, qreal spacing)
{
    return std::make_shared<Column>(std::move(children), CrossAxis::Stretch, spacing);
}

Node centredColumn(Nodes children, qreal spacing)
{
    return std::make_shared<Column>(std::move(children), CrossAxis::Center, spacing);
}

Node row(std::vector<RowItem> items, MainAxis main, CrossAxis cross, qreal spacing)
{
    return std::make_shared<Row>(std::move(items), main, cross, spacing);
}

Node spreadRow(Node left, Node right)
{
    return row({{std::move(left)}, {std::move(right)}}, MainAxis::SpaceBetween, CrossAxis::Center);
}

RowItem flex(Node node, qreal factor)
{
    return {std::move(node), factor, -1};
}

RowItem fixed(Node node, qreal width)
{
    return {std::move(node), 0, width};
}

Node box(Node child, BoxStyle style)
{
    return std::make_shared<Box>(std::move(child), style);
}

Node keepTogether(Node child, qreal most)
{
    return std::make_shared<KeepTogether>(std::move(child), most);
}

Node keepWithNext(Nodes lead, Node next)
{
    return std::make_shared<KeepWithNext>(std::move(lead), std::move(next));
}

Node bar(qreal width, qreal height, const QColor &fill, qreal radius)
{
    BoxStyle style;
    style.width = width;
    style.height = height;
    style.fill = fill;
    style.radius = radius;
    return box(nullptr, style);
}

Node centred(Node child)
{
    return std::make_shared<Align>(std::move(child), Qt::AlignHCenter);
}

Node alignedRight(Node child)
{
    return std::make_shared<Align>(std::move(child), Qt::AlignRight);
}

Node gap(qreal height)
{
    return std::make_shared<Gap>(height);
}

Node hgap(qreal width)
{
    return std::make_shared<Gap>(0, width);
}

Node divider(qreal thickness, const QColor &color)
{
    return std::make_shared<Divider>(Stroke{thickness, color});
}

Node pageBreak()
{
    return std::make_shared<PageBreak>();
}

} // namespace zentrix::pdf
