#pragma once

// What the record-sheet screen tests share: the school account and the
// wait for a snack bar's text over a page.

#include "screen_fixture.h"

namespace zentrix::testing::fmtest {

inline ScreenFixture::Options schoolAccount()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    return options;
}

inline bool waitSnack(QWidget *page, const QString &text)
{
    return waitUntil([&] { return snackText(page) == text; }, 5000);
}

} // namespace zentrix::testing::fmtest
