#include "router.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/page_start.h"

#include <QDebug>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>

namespace zentrix {

namespace {

const QString kLogin = QStringLiteral("/login");

QString pathOf(const QString &location)
{
    return QUrl(location).path();
}

bool allowed(RouteAccess access, UserType type)
{
    switch (access) {
    case RouteAccess::anyone:
        return true;
    case RouteAccess::school:
        return type == UserType::zentrix3;
    case RouteAccess::cadre:
        return type == UserType::cadre;
    case RouteAccess::elev:
        return type == UserType::elev;
    }
    return false;
}

std::optional<QMap<QString, QString>> matchPattern(const QString &pattern, const QString &path)
{
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList have = path.split(QLatin1Char('/'));
    if (want.size() != have.size())
        return std::nullopt;
    QMap<QString, QString> params;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(QLatin1Char(':'))) {
            if (have[i].isEmpty())
                return std::nullopt;
            params.insert(want[i].mid(1), QUrl::fromPercentEncoding(have[i].toUtf8()));
        } else if (want[i] != have[i]) {
            return std::nullopt;
        }
    }
    return params;
}

} // namespace

Router::Router(AppContext &context, QList<RouteDef> routes, QObject *parent)
    : QObject(parent), m_context(context), m_routes(std::move(routes)), m_view(new QStackedWidget)
{
    m_view->setObjectName(QStringLiteral("routerView"));
    connect(&m_context.auth(), &AuthNotifier::changed, this, &Router::onAuthChanged);
    m_context.setNavigator(this);
}

Router::~Router()
{
    if (m_context.navigator() == this)
        m_context.setNavigator(nullptr);
    clearEntries();
    if (m_view && !m_view->parent())
        delete m_view.data();
}

QString Router::homeFor(UserType type)
{
    return homeLocationFor(type);
}

std::optional<RouteMatch> matchRoute(const QList<RouteDef> &routes, const QString &location,
                                     const QVariantMap &extra)
{
    const QUrl url(location);
    const QString path = url.path();
    for (const RouteDef &route : routes) {
        auto params = matchPattern(route.pattern, path);
        if (!params)
            continue;
        RouteMatch found;
        found.location = location;
        found.pattern = route.pattern;
        found.title = route.title;
        found.pathParams = *params;
        const QUrlQuery query(url);
        for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
            found.query.insert(key, value);
        found.extra = extra;
        return found;
    }
    return std::nullopt;
}

QWidget *buildRoute(AppContext &context, const QList<RouteDef> &routes, const QString &location,
                    const QVariantMap &extra)
{
    const auto found = matchRoute(routes, location, extra);
    if (!found)
        return nullptr;
    for (const RouteDef &route : routes) {
        if (route.pattern != found->pattern)
            continue;
        try {
            return route.build(context, *found);
        } catch (const RouteError &error) {
            qWarning().noquote() << "Navigation to" << pathOf(location) << "failed:" << error.what();
            return nullptr;
        }
    }
    return nullptr;
}

std::optional<RouteMatch> Router::match(const QString &location, const QVariantMap &extra) const
{
    return matchRoute(m_routes, location, extra);
}

QString Router::redirectFor(const QString &location) const
{
    const auto &session = m_context.auth().session();
    const bool atLogin = pathOf(location) == kLogin;
    if (!session)
        return atLogin ? QString() : kLogin;
    const QString home = homeFor(session->userType);
    if (atLogin)
        return home;
    const auto found = match(location);
    if (!found)
        return home;
    for (const RouteDef &route : m_routes) {
        if (route.pattern == found->pattern)
            return allowed(route.access, session->userType) ? QString() : home;
    }
    return home;
}

QString Router::resolve(const QString &location) const
{
    QString target = location;
    // A redirect lands on /login or a home, which redirect no further.
    for (int i = 0; i < 3; ++i) {
        const QString next = redirectFor(target);
        if (next.isEmpty())
            return target;
        target = next;
    }
    return target;
}

QWidget *Router::build(const QString &location, const QVariantMap &extra) const
{
    return buildRoute(m_context, m_routes, location, extra);
}

QWidget *Router::currentPage() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.back().page.data();
}

QString Router::location() const
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (!it->location.isEmpty())
            return it->location;
    }
    return kLogin;
}

bool Router::canPop() const
{
    return m_entries.size() > 1;
}

void Router::clearEntries()
{
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.page) {
            if (m_view)
                m_view->removeWidget(entry.page);
            entry.page->hide();
            // Later: a page may be inside one of its own slots (a sign-out
            // button, a coroutine that just resumed).
            entry.page->deleteLater();
        }
    }
    m_entries.clear();
}

void Router::add(QWidget *page, const QString &location)
{
    if (!m_entries.isEmpty() && m_entries.back().page) {
        Entry &below = m_entries.back();
        below.keyboard = keyboardHolder(below.page->window());
        below.keyboardIdentity = keyboardIdentity(below.keyboard);
    }
    m_entries.append(Entry{page, location, {}, {}});
    markKeyboardPage(page);
    if (m_view) {
        m_view->addWidget(page);
        m_view->setCurrentWidget(page);
    }
    // The keyboard starts on the page's first control.
    startPageKeyboard(page);
    Q_EMIT pageChanged();
}

void Router::showBelow()
{
    const Entry &below = m_entries.back();
    if (!below.page)
        return;
    if (m_view)
        m_view->setCurrentWidget(below.page);
    // The keyboard goes back where the user left it: to that control, or
    // to the one the page made anew in its stead meanwhile (a list read
    // again as its answer came).
    QWidget *left = below.keyboard ? below.keyboard.data() : controlOfIdentity(below.page, below.keyboardIdentity);
    returnPageKeyboard(below.page, left);
}

void Router::go(const QString &location, const QVariantMap &extra)
{
    const QString target = resolve(location);
    // Going to the page already shown alone keeps it (no rebuild).
    if (m_entries.size() == 1 && m_entries.front().location == target && extra.isEmpty()
        && m_entries.front().page)
        return;
    // Going to the page the others were opened from (a module's way back
    // to the menu) closes them and shows it again, as "Înapoi" does: the
    // keyboard goes back to the control that opened them.
    if (m_entries.size() > 1 && m_entries.front().location == target && extra.isEmpty()
        && m_entries.front().page) {
        returnTo(target);
        return;
    }
    QWidget *page = build(target, target == location ? extra : QVariantMap());
    if (!page)
        return;
    clearEntries();
    add(page, target);
}

void Router::push(const QString &location, const QVariantMap &extra)
{
    const QString target = resolve(location);
    if (target != location) {
        go(target);
        return;
    }
    QWidget *page = build(target, extra);
    if (!page)
        return;
    add(page, target);
}

QWidget *Router::page(const QString &location, const QVariantMap &extra)
{
    const auto &session = m_context.auth().session();
    if (const auto held = matchRoute(m_held, location, extra)) {
        for (const RouteDef &page : m_held) {
            if (page.pattern == held->pattern && (!session || !allowed(page.access, session->userType)))
                return nullptr;
        }
        return buildRoute(m_context, m_held, location, extra);
    }
    // Otherwise only a route the account may open; never a redirect's page.
    if (!redirectFor(location).isEmpty())
        return nullptr;
    return build(location, extra);
}

void Router::pushPage(QWidget *page)
{
    if (page)
        add(page, QString());
}

void Router::closeTop()
{
    const Entry top = m_entries.takeLast();
    if (top.page) {
        if (m_view)
            m_view->removeWidget(top.page);
        top.page->hide();
        top.page->deleteLater();
    }
}

void Router::pop()
{
    if (m_entries.size() <= 1)
        return;
    closeTop();
    showBelow();
    Q_EMIT pageChanged();
}

void Router::returnTo(const QString &location)
{
    qsizetype kept = -1;
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries[i].location == location && m_entries[i].page) {
            kept = i;
            break;
        }
    }
    // A location the account may no longer open goes through go's redirect.
    if (kept < 0 || resolve(location) != location) {
        go(location);
        return;
    }
    while (m_entries.size() > kept + 1)
        closeTop();
    showBelow();
    Q_EMIT pageChanged();
}

void Router::onAuthChanged()
{
    const QString current = location();
    const QString target = redirectFor(current);
    if (!target.isEmpty())
        go(target);
}

} // namespace zentrix
