#pragma once

// What the teacher screen tests hand to a page, read from the cadre
// scenario over the demo school through the staff service, as the pages
// before them would.

#include "screen_fixture.h"

#include "screens/cadre/student_detail_screen.h"
#include "services/cadre/cadre_api_service.h"

#include <QJsonObject>
#include <QSize>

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

// The detail page of a demo pupil of room, opened as the class view opens
// it, its first reads answered.
inline std::unique_ptr<cadre::StudentDetailScreen> openStudentDetail(ScreenFixture &f, const DemoPupil &pupil,
                                                                     const cadre::ClassRoom &room)
{
    const QJsonObject student{{QStringLiteral("id_elevi_siiir"), pupil.id},
                              {QStringLiteral("nume_complet"), pupil.fullName()},
                              {QStringLiteral("cnp"), pupil.cnp},
                              {QStringLiteral("calificativ"), 0}};
    auto screen = f.open<cadre::StudentDetailScreen>(QSize(900, 800), cadre::Student::fromJson(student), room,
                                                     teacherSubjects(f), gradeValues(f));
    f.settle();
    return screen;
}

} // namespace zentrix::testing::cadre_fixture
