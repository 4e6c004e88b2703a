#pragma once

#include "widgets/theme/theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QObject>
#include <QString>

#include <utility>

class QAbstractButton;
class QLayout;
class QPushButton;
class QWidget;

namespace zentrix {

// The colours of a chip: checked, it takes fill and ink (on a pale fill,
// with an outline of the fill's hue that reads on the page); unchecked, it
// is white with idleInk text and an idleBorder outline.
struct ChipColors {
    QColor fill = AppTheme::primaryContainer;
    QColor ink = AppTheme::onPrimaryContainer;
    QColor idleInk = AppTheme::textStrong;
    QColor idleBorder = AppTheme::outline;
    int radius = 15;
    int fontSize = 0; // 0 keeps the theme's size

    // Checked: filled with fill, white text (a level or type chip); a fill
    // the words would not read on is deepened in its own hue.
    static ChipColors filled(const QColor &fill, int radius = 15)
    {
        ChipColors colors;
        const AppTheme::InkOnFill shown = AppTheme::stateChip(fill);
        colors.fill = shown.fill;
        colors.ink = shown.ink;
        colors.radius = radius;
        return colors;
    }
};

// A checkable rounded chip of a filter row; checked, it takes fill and ink.
QPushButton *filterChip(const QString &text, const QString &objectName, bool selected = false,
                        const QColor &fill = AppTheme::primaryContainer,
                        const QColor &ink = AppTheme::onPrimaryContainer);
QPushButton *filterChip(const QString &text, const QString &objectName, bool selected, const ChipColors &colors);

// Gives a button (a chip that is also a hold button, for instance) the
// chip's look: its own height and width, never the filled button's.
void setChipLook(QAbstractButton *button, const ChipColors &colors = {});

// Puts the last widget of a row of chips right before next in the Tab
// chain, so Tab goes through chips made after next (made anew at each
// choice, or once their data came) before it. Answers false when the row
// holds no widget.
bool chipsComeBefore(const QLayout *row, QWidget *next);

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
