#pragma once

// What the record-sheet screen tests share: the school account and the
// snack bar shown over a page.

#include "screen_fixture.h"

#include "widgets/forms/snack_bar.h"

namespace zentrix::testing::fmtest {

inline ScreenFixture::Options schoolAccount()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    return options;
}

inline QString snackText(QWidget *page)
{
    SnackBar *bar = SnackBar::current(page);
    return bar ? bar->text() : QString();
}

inline bool waitSnack(QWidget *page, const QString &text)
{
    return waitUntil([&] { return snackText(page) == text; }, 5000);
}

} // namespace zentrix::testing::fmtest
