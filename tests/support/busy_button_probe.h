#pragma once

// What a button that waits for its work shows (setButtonBusy): its words,
// disabled, read busy in the tree, and a small progress circle drawn in
// place of its icon, turning while the event loop runs; its words read on
// the deepened grey as drawn.

#include "drawn_words.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QTest>

namespace zentrix::testing {

// The picture the button draws as its icon now, as a disabled button
// draws it (a waiting button is disabled).
inline QImage drawnIcon(const QAbstractButton *button)
{
    return button->icon().pixmap(button->iconSize(), QIcon::Disabled).toImage();
}

// How many pixels of image are not transparent.
inline int inkOf(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 40 ? 1 : 0;
    return ink;
}

// The problems of a button that should be waiting for its work now, empty
// when none: it shows words, is disabled, reads busy, and draws a circle
// where idle (its icon before the work, maybe none) was; with turns, the
// circle moves within a second.
inline QStringList busyButtonProblems(QAbstractButton *button, const QString &words, const QImage &idle,
                                      bool turns = true)
{
    QStringList problems;
    if (!button)
        return {QStringLiteral("no button")};
    if (button->text() != words)
        problems << QStringLiteral("shows \"%1\", not \"%2\"").arg(button->text(), words);
    if (button->isEnabled())
        problems << QStringLiteral("can be pressed again while it waits");
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
    if (!node || !node->state().busy)
        problems << QStringLiteral("the tree does not read it busy");
    const QImage first = drawnIcon(button);
    if (first.isNull() || inkOf(first) == 0 || first == idle) {
        problems << QStringLiteral("draws no progress circle in place of its icon");
        return problems;
    }
    if (turns && !QTest::qWaitFor([&] { return drawnIcon(button) != first; }, 1000))
        problems << QStringLiteral("its progress circle does not turn");
    return problems;
}

// The problems of a button shown in the one busy look now, empty when none:
// busyButtonProblems, and its words read at 4.5:1 where it draws them.
inline QStringList busyLookProblems(QAbstractButton *button, const QString &words, const QImage &idle)
{
    QStringList problems = busyButtonProblems(button, words, idle);
    if (button) {
        const double read = drawnWordContrast(button, words);
        if (read < 4.5)
            problems << QStringLiteral("its words read %1:1 as drawn").arg(read, 0, 'f', 2);
    }
    return problems;
}

// The problems of a button whose work ended, empty when none: it is no
// longer read busy and draws idle again.
inline QStringList idleButtonProblems(QAbstractButton *button, const QImage &idle)
{
    QStringList problems;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
    if (!node || node->state().busy)
        problems << QStringLiteral("the tree still reads it busy");
    if (drawnIcon(button) != idle)
        problems << QStringLiteral("still draws the progress circle");
    return problems;
}

} // namespace zentrix::testing
