#pragma once

// The school (secretariat) account's screen tests: the demo school account
// signed in, optionally with the school years loaded (the current one
// chosen), and the lookups these tests share.

#include "screen_fixture.h"

#include "core/providers/an_scolar_provider.h"
#include "widgets/forms/snack_bar.h"

#include <QDir>
#include <QPushButton>
#include <QStringList>

namespace zentrix::testing {

inline ScreenFixture::Options schoolAccount()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    return options;
}

struct SchoolFixture : ScreenFixture {
    explicit SchoolFixture(bool withYear = true)
        : ScreenFixture(schoolAccount())
    {
        if (withYear)
            await(context().anScolar().load());
    }

    // A file of the private temporary folder.
    QString tempFile(const QString &name) { return QDir(env.platform().tempDir()).filePath(name); }
    // What the platform was asked to open.
    QStringList opened() { return env.platform().calls.filter(QStringLiteral("openFile")); }
};

inline QPushButton *button(QWidget *page, const QString &name)
{
    return page->findChild<QPushButton *>(name);
}

} // namespace zentrix::testing
