#pragma once

#include "core/navigator.h"
#include "route_table.h"
#include "router.h"
#include "screen_fixture.h"

#include <QVBoxLayout>
#include <QWidget>

namespace zentrix::testing {

// The program's page stack in a window of its own, as the program's window
// holds it: a page pushed covers the one below, a page that closes gives
// the keyboard back to the page below. Its moves are recorded in the
// fixture's navigator too, where the table looks for a page left.
class RoutedWindow : public QWidget, public Navigator {
public:
    explicit RoutedWindow(ScreenFixture &fixture)
        : m_fixture(fixture), m_router(fixture.context(), appRoutes())
    {
        m_router.setHeldPages(heldPages());
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_router.view());
        fixture.context().setNavigator(this);
        resize(1100, 900);
        show();
    }
    ~RoutedWindow() override { m_fixture.context().setNavigator(nullptr); }

    QWidget *top() const { return m_router.currentPage(); }

    void go(const QString &location, const QVariantMap &extra = {}) override
    {
        record(QStringLiteral("go ") + location);
        m_router.go(location, extra);
    }
    void push(const QString &location, const QVariantMap &extra = {}) override
    {
        record(QStringLiteral("push ") + location);
        m_router.push(location, extra);
    }
    void pushPage(QWidget *page) override
    {
        record(QStringLiteral("pushPage ") + QString::fromLatin1(page->metaObject()->className()));
        m_router.pushPage(page);
    }
    QWidget *page(const QString &location, const QVariantMap &extra = {}) override
    {
        return m_router.page(location, extra);
    }
    void pop() override
    {
        record(QStringLiteral("pop"));
        m_router.pop();
    }
    void returnTo(const QString &location) override
    {
        record(QStringLiteral("returnTo ") + location);
        m_router.returnTo(location);
    }
    bool canPop() const override { return m_router.canPop(); }
    QString location() const override { return m_router.location(); }

private:
    void record(const QString &move)
    {
        m_fixture.navigator.calls << move;
        m_fixture.navigator.extras << QVariantMap();
    }

    ScreenFixture &m_fixture;
    Router m_router;
};

} // namespace zentrix::testing
