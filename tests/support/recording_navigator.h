#pragma once

#include "core/navigator.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace zentrix::testing {

// A navigator for screen tests: records every move and keeps pushed
// plain pages alive (and shown) so tests can drive them.
class RecordingNavigator : public Navigator {
public:
    ~RecordingNavigator() override;

    // "go /cadre", "push /lucrari/7", "pushPage <objectName or class>", "pop"
    QStringList calls;
    QList<QVariantMap> extras;
    std::vector<std::unique_ptr<QWidget>> pages;
    QString current = QStringLiteral("/login");

    void go(const QString &location, const QVariantMap &extra = {}) override;
    void push(const QString &location, const QVariantMap &extra = {}) override;
    void pushPage(QWidget *page) override;
    void pop() override;
    // Recorded as "returnTo <location>".
    void returnTo(const QString &location) override;
    // Built by builder (the program's route table in ScreenFixture); not
    // recorded as a move.
    QWidget *page(const QString &location, const QVariantMap &extra = {}) override;
    std::function<QWidget *(const QString &, const QVariantMap &)> builder;
    bool canPop() const override { return !pages.empty(); }
    QString location() const override { return current; }

    // The top plain page, cast to T (null when none or another type).
    template <typename T>
    T *top() const
    {
        return pages.empty() ? nullptr : qobject_cast<T *>(pages.back().get());
    }
};

} // namespace zentrix::testing
