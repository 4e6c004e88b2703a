#pragma once

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

namespace zentrix::pdf {

class Element;
using Node = std::shared_ptr<const Element>;
using Nodes = std::vector<Node>;

// The two parts of an element cut at a page's end. head is what goes on
// this page (null: nothing of it fits), tail what flows on (null: all of
// it fitted).
struct Split {
    Node head;
    Node tail;
};

// A layout element: it measures itself for a width and paints into a
// rectangle. Elements are immutable once built, so one element may be
// measured and painted any number of times (a header on every page).
// Painting may leave the painter's pen changed (a text leaves it in its
// colour): an element that strokes lines or shapes sets its pen first.
class Element : public std::enable_shared_from_this<Element> {
public:
    virtual ~Element() = default;

    // The size taken when given `width`: the height it needs, and the
    // width it uses (at most `width`; its natural width when narrower).
    virtual QSizeF measure(qreal width) const = 0;
    virtual void paint(QPainter &painter, const QRectF &rect) const = 0;

    // Cuts the element so its head fits in `height`. Only elements that
    // flow (text, tables, columns, boxes around them) cut themselves; the
    // others go whole or not at all. With `mustPlace` (the top of an empty
    // page) something must be placed: at least one line or row, or the
    // whole element, clipped to the page.
    virtual Split split(qreal width, qreal height, bool mustPlace) const;

    // A forced page break.
    virtual bool breaksPage() const { return false; }
    // Space that is dropped at the top of a page.
    virtual bool isGap() const { return false; }

    Node self() const { return shared_from_this(); }
};

} // namespace zentrix::pdf
