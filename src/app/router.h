#pragma once

#include "core/constants.h"
#include "core/navigator.h"
#include "core/route_args.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include <QStackedWidget>

namespace zentrix {

class AppContext;

// Who may open a route once signed in. Signed-out users only reach /login.
enum class RouteAccess { anyone, school, cadre, elev };

// Builds a route's page; the router owns what it returns.
using RouteFactory = std::function<QWidget *(AppContext &, const RouteMatch &)>;

struct RouteDef {
    QString pattern; // "/lucrari/:id"
    QString title;
    RouteAccess access = RouteAccess::school;
    RouteFactory build;
};

// The route of routes a location leads to, with its parameters; empty when
// none.
std::optional<RouteMatch> matchRoute(const QList<RouteDef> &routes, const QString &location,
                                     const QVariantMap &extra = {});
// The page a route of routes builds for location; null when none matches or
// the route refuses its arguments.
QWidget *buildRoute(AppContext &context, const QList<RouteDef> &routes, const QString &location,
                    const QVariantMap &extra = {});

// The program's one router: a flat table of routes, a redirect that keeps
// signed-out users on /login, sends a signed-in user at /login (or on a
// route of another account type) to the home of the account type, and is
// evaluated again on every change of the sign-in state. Pages live on a
// stack shown in view().
class Router : public QObject, public Navigator {
    Q_OBJECT
public:
    Router(AppContext &context, QList<RouteDef> routes, QObject *parent = nullptr);
    ~Router() override;

    // The stack of pages; the caller places it in a window (it is not owned
    // by the router).
    QStackedWidget *view() const { return m_view; }
    QWidget *currentPage() const;
    int depth() const { return static_cast<int>(m_entries.size()); }
    const QList<RouteDef> &routes() const { return m_routes; }
    // Pages of an area that a page of another area holds (a home's forum
    // tab): built by page() only, never navigated to. Their access is
    // checked as a route's.
    void setHeldPages(QList<RouteDef> pages) { m_held = std::move(pages); }

    // The route a location leads to, with its parameters; empty when none.
    std::optional<RouteMatch> match(const QString &location, const QVariantMap &extra = {}) const;
    // Where the redirect sends a location for the current sign-in state;
    // empty when it stays.
    QString redirectFor(const QString &location) const;
    static QString homeFor(UserType type);

    void go(const QString &location, const QVariantMap &extra = {}) override;
    void push(const QString &location, const QVariantMap &extra = {}) override;
    void pushPage(QWidget *page) override;
    QWidget *page(const QString &location, const QVariantMap &extra = {}) override;
    void pop() override;
    void returnTo(const QString &location) override;
    bool canPop() const override;
    QString location() const override;

Q_SIGNALS:
    // The page on top changed.
    void pageChanged();

private:
    struct Entry {
        QPointer<QWidget> page;
        QString location; // empty for plain pages
        QPointer<QWidget> keyboard; // where the user left it when a page covered this one
        QString keyboardIdentity;   // what tells that control, should the page make it anew
    };

    QString resolve(const QString &location) const;
    QWidget *build(const QString &location, const QVariantMap &extra) const;
    void clearEntries();
    void closeTop();
    void showBelow();
    void add(QWidget *page, const QString &location);
    void onAuthChanged();

    AppContext &m_context;
    QList<RouteDef> m_routes;
    QList<RouteDef> m_held;
    QPointer<QStackedWidget> m_view;
    QList<Entry> m_entries;
};

} // namespace zentrix
