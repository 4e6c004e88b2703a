#pragma once

// One screen test's world: the fake back end running the demo scenario over
// the demo school, an application context signed in to one of its
// accounts, a recording navigator, and a host that shows the page under
// test. Plus the lookups screen tests share.

#include "await.h"
#include "recording_navigator.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include "widgets/forms/load_state_view.h"
#include "widgets/forms/snack_bar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>

namespace zentrix::testing {

// The text of the snack bar shown over page ("" when none).
inline QString snackText(QWidget *page)
{
    SnackBar *bar = SnackBar::current(page);
    return bar ? bar->text() : QString();
}

// The texts of the snack bars shown anywhere while it lives, in order. A
// bar goes a few seconds after it shows, by the clock, and a loaded machine
// can spend those before a test that waits for something else looks.
class ShownSnacks : public QObject {
public:
    ShownSnacks() { QCoreApplication::instance()->installEventFilter(this); }
    ~ShownSnacks() override { QCoreApplication::instance()->removeEventFilter(this); }
    ShownSnacks(const ShownSnacks &) = delete;
    ShownSnacks &operator=(const ShownSnacks &) = delete;
    const QStringList &texts() const { return m_texts; }
    // Their colours, in the same order.
    const QList<QColor> &colors() const { return m_colors; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *bar = qobject_cast<SnackBar *>(watched)) {
                m_texts << bar->text();
                m_colors << bar->color();
            }
        return false;
    }

private:
    QStringList m_texts;
    QList<QColor> m_colors;
};

// Waits until the client of context has no request in flight (every
// request it started has been answered and read); answers whether it got
// there. Work already queued on the event loop runs first, so a request a
// click would start is seen.
bool networkSettled(AppContext &context, int timeoutMs = kEventWaitMs);

// Types text into widget one key press at a time, as a keyboard would.
// QTest::keyClicks only maps ASCII characters; Romanian letters (ă, ș, ț)
// arrive here as key events that carry their text.
void typeText(QWidget *widget, const QString &text);

class ScreenFixture {
public:
    struct Options {
        // The demo account signed in; none: nobody is.
        std::optional<UserType> account = UserType::cadre;
        // Who signs in with that account type; empty: its usual demo user.
        QString login;
        int connectTimeoutMs = 1000;
        int receiveTimeoutMs = 2000;
        // The name the program reaches the back end by (TestEnv::Options).
        QString serverHost = QStringLiteral("127.0.0.1");
        DemoOptions demo;
    };

    ScreenFixture();
    explicit ScreenFixture(Options options);
    ~ScreenFixture();

    TestEnv env;
    RecordingNavigator navigator;
    std::shared_ptr<DemoSchool> school;

    FakeBackend &backend() { return env.backend(); }
    AppContext &context() { return env.context(); }
    bool signedIn() const { return m_signedIn; }

    // Builds Page(context(), args...), shows it at size and waits until it
    // has loaded (no load-state view it shows is loading).
    template <typename Page, typename... Args>
    std::unique_ptr<Page> open(QSize size, Args &&...args)
    {
        auto page = std::make_unique<Page>(context(), std::forward<Args>(args)...);
        page->resize(size);
        page->show();
        waitLoaded(page.get());
        return page;
    }

    // networkSettled() for this fixture's context. When it does not get
    // there, it says in the test's output how many requests still run and
    // which the fake back end saw last.
    bool settle(int timeoutMs = kEventWaitMs);

    static bool waitLoaded(QWidget *page, int timeoutMs = kEventWaitMs);

private:
    bool m_signedIn = false;
};

// The children named name that show on the page (rebuilt content leaves
// stale copies until the event loop deletes them).
template <typename T = QWidget>
QList<T *> visibleChildren(QWidget *parent, const QString &name)
{
    QList<T *> shown;
    for (T *child : parent->findChildren<T *>(name))
        if (child->isVisibleTo(parent))
            shown << child;
    return shown;
}

template <typename T = QWidget>
T *visibleChild(QWidget *parent, const QString &name)
{
    return visibleChildren<T>(parent, name).value(0);
}

// Waits for a dialog named name over parent to show; null when none does
// within timeoutMs (a check that none shows names a shorter wait).
template <typename T = QDialog>
T *shownDialog(QWidget *parent, const QString &name, int timeoutMs = kEventWaitMs)
{
    T *found = nullptr;
    waitUntil([&] {
        for (T *dialog : parent->findChildren<T *>(name))
            if (dialog->isVisible())
                found = dialog;
        return found != nullptr;
    }, timeoutMs);
    return found;
}

} // namespace zentrix::testing
