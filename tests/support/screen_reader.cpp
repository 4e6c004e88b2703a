#include "screen_reader.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace zentrix::testing {

namespace {

bool g_listening = false;

QList<ToldEvent> &toldEvents()
{
    static QList<ToldEvent> events;
    return events;
}

void hear(QAccessibleEvent *event)
{
    if (!g_listening || !event)
        return;
    ToldEvent told;
    told.type = event->type();
    if (QAccessibleInterface *node = event->accessibleInterface(); node && node->isValid()) {
        told.role = node->role();
        told.name = node->text(QAccessible::Name);
    }
    toldEvents() << told;
}

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

} // namespace

void installScreenReaderStandIn()
{
    static const bool installed = [] {
        QAccessible::installUpdateHandler(hear);
        return true;
    }();
    Q_UNUSED(installed);
}

ScreenReader::ScreenReader()
{
    toldEvents().clear();
    if (QPlatformAccessibility *platform = platformAccessibility()) {
        platform->setActive(true);
        m_attached = QAccessible::isActive();
    }
    g_listening = m_attached;
}

ScreenReader::~ScreenReader()
{
    g_listening = false;
    if (QPlatformAccessibility *platform = platformAccessibility(); platform && m_attached)
        platform->setActive(false);
    toldEvents().clear();
}

QList<ToldEvent> ScreenReader::told() const
{
    return toldEvents();
}

QStringList ScreenReader::focusMoves() const
{
    QStringList names;
    for (const ToldEvent &event : toldEvents())
        if (event.type == QAccessible::Focus)
            names << event.name;
    return names;
}

QStringList ScreenReader::alerts() const
{
    QStringList names;
    for (const ToldEvent &event : toldEvents())
        if (event.type == QAccessible::Alert)
            names << event.name;
    return names;
}

void ScreenReader::clear()
{
    toldEvents().clear();
}

} // namespace zentrix::testing
