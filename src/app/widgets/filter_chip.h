#pragma once

#include "widgets/theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QObject>
#include <QString>

#include <utility>

class QPushButton;

namespace zentrix {

// A checkable rounded chip of a filter row; checked, it takes fill and ink.
QPushButton *filterChip(const QString &text, const QString &objectName, bool selected = false,
                        const QColor &fill = AppTheme::primaryContainer,
                        const QColor &ink = AppTheme::onPrimaryContainer);

// Runs changed(checked) whenever a checkable button (a chip, a mode button)
// changes its state: by a click, by the keyboard, or by the accessible
// action "Toggle", which changes the state without a click. Use it instead
// of clicked for every checkable button.
template <typename F>
void onToggled(QAbstractButton *button, QObject *context, F changed)
{
    QObject::connect(button, &QAbstractButton::toggled, context, std::move(changed));
}

// Runs chosen when a checkable button becomes checked (a choice among the
// buttons of an exclusive group), however it happened.
template <typename F>
void onChosen(QAbstractButton *button, QObject *context, F chosen)
{
    QObject::connect(button, &QAbstractButton::toggled, context, [chosen = std::move(chosen)](bool on) {
        if (on)
            chosen();
    });
}

} // namespace zentrix
