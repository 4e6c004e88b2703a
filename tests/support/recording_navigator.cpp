#include "recording_navigator.h"

namespace zentrix::testing {

RecordingNavigator::~RecordingNavigator() = default;

void RecordingNavigator::go(const QString &location, const QVariantMap &extra)
{
    calls << QStringLiteral("go ") + location;
    extras << extra;
    current = location;
}

void RecordingNavigator::push(const QString &location, const QVariantMap &extra)
{
    calls << QStringLiteral("push ") + location;
    extras << extra;
    current = location;
}

void RecordingNavigator::pushPage(QWidget *page)
{
    const QString name = page->objectName().isEmpty() ? QString::fromLatin1(page->metaObject()->className())
                                                      : page->objectName();
    calls << QStringLiteral("pushPage ") + name;
    extras << QVariantMap();
    page->setParent(nullptr);
    page->resize(1200, 800);
    page->show();
    pages.emplace_back(page);
}

QWidget *RecordingNavigator::page(const QString &location, const QVariantMap &extra)
{
    return builder ? builder(location, extra) : nullptr;
}

void RecordingNavigator::returnTo(const QString &location)
{
    calls << QStringLiteral("returnTo ") + location;
    extras << QVariantMap();
    current = location;
}

void RecordingNavigator::pop()
{
    calls << QStringLiteral("pop");
    if (!pages.empty()) {
        pages.back().release()->deleteLater();
        pages.pop_back();
    }
}

} // namespace zentrix::testing
