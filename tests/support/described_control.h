#pragma once

// How a test names a control it reports: its words, class and object name.

#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace zentrix::testing {

inline QString describedControl(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    const QString name = w->accessibleName().isEmpty() && button ? button->text() : w->accessibleName();
    return QStringLiteral("\"%1\" (%2 %3)").arg(name, QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

} // namespace zentrix::testing
