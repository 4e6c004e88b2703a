#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::testing {

// Installs, once, where the platform's bridge to a screen reader listens:
// an update handler put in before the program's own (installAccessibility),
// which hears what the program passes on to the platform. The widget,
// screen and shell test programs install it as they start.
void installScreenReaderStandIn();

// What the platform was told: the event, and the node it names (its role
// and name, read as it was told).
struct ToldEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
};

// While it lives, a screen reader is attached: accessibility is active,
// as a reader's first question makes it (Qt's widgets send their events
// only then, which the offscreen platform never does by itself), and every
// event the program passes on to the platform is kept.
class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // Whether the platform has accessibility to make active at all.
    bool attached() const { return m_attached; }
    QList<ToldEvent> told() const;
    // The names of the nodes the focus was told to move to, in order.
    QStringList focusMoves() const;
    // The names of the nodes told as alerts, in order.
    QStringList alerts() const;
    void clear();

private:
    bool m_attached = false;
};

} // namespace zentrix::testing
