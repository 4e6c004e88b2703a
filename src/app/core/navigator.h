#pragma once

#include "core/constants.h"

#include <QString>
#include <QVariantMap>

class QWidget;

namespace zentrix {

// Moves between the program's pages: routes by location ("/cadre",
// "/lucrari/7", "/foi-matricole/3?nivel=lic&pdf=1") with an optional extra
// map, and plain pages pushed on top of the current one.
class Navigator {
public:
    virtual ~Navigator() = default;
    // Replaces the page stack with the route's page.
    virtual void go(const QString &location, const QVariantMap &extra = {}) = 0;
    // Pushes the route's page on top of the current one.
    virtual void push(const QString &location, const QVariantMap &extra = {}) = 0;
    // Pushes a plain page (not a route); the navigator takes ownership.
    virtual void pushPage(QWidget *page) = 0;
    // Builds the page of a route the signed-in account may open, for a page
    // that holds it (a tab, or a page pushed with pushPage); null when there
    // is none. The caller owns it.
    virtual QWidget *page(const QString &location, const QVariantMap &extra = {}) = 0;
    // Closes the top page, if there is one below it.
    virtual void pop() = 0;
    // Back to the page of location that the stack already holds, as it was
    // left (the pages above it close); to location (go) when none is.
    virtual void returnTo(const QString &location) = 0;
    virtual bool canPop() const = 0;
    // The current route location ("/login" at start).
    virtual QString location() const = 0;
};

} // namespace zentrix
