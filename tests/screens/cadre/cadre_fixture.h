#pragma once

// What the teacher screen tests hand to a page, read from the cadre
// scenario over the demo school through the staff service, as the pages
// before them would.

#include "screen_fixture.h"

#include "services/cadre_api_service.h"

#include <QList>
#include <QString>

namespace zentrix::testing::cadre_fixture {

inline std::shared_ptr<cadre::CadreApiService> service(ScreenFixture &f)
{
    return f.context().service<cadre::CadreApiService>();
}

// The signed-in teacher's class named name (a default class when none).
inline cadre::ClassRoom classNamed(ScreenFixture &f, const QString &name)
{
    for (const cadre::ClassRoom &c : await(service(f)->getClasses()))
        if (c.numeClasa == name)
            return c;
    qWarning("no class %s in the demo school", qPrintable(name));
    return {};
}

inline QList<cadre::Subject> teacherSubjects(ScreenFixture &f)
{
    return await(service(f)->getSubjects());
}

inline QList<cadre::GradeValue> gradeValues(ScreenFixture &f)
{
    return await(service(f)->getGradeValues());
}

} // namespace zentrix::testing::cadre_fixture
