#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>

namespace zentrix {

// Installs, once per program, the accessibility factory that answers
// Interface for every widget of class View (and for nothing else, so
// subclasses keep the interface Qt or their own factory gives them).
template <typename View, typename Interface>
void installAccessibleFactoryFor()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className != QLatin1String(View::staticMetaObject.className()))
                return nullptr;
            if (auto *view = qobject_cast<View *>(object))
                return new Interface(view);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zentrix
