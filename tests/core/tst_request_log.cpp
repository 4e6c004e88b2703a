#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "core/request_log.h"
#include "core/user_session.h"
#include "models/class_room.h"
#include "models/cadre/student.h"
#include "services/cadre/cadre_api_service.h"
#include "await.h"
#include "http_log_capture.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QLoggingCategory>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

// The request log names what was asked and how it went, never a secret.

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::cadre;

class TestRequestLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineShape_data();
    void lineShape();
    void signInAndGradeLeaveNoSecret();
};

void TestRequestLog::lineShape_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("line");
    QTest::newRow("action only")
        << QUrl("https://h/cataloage/api_cadre/api.php?action=login&judet=bc&cnp=1800101040011&token=abc")
        << "POST /cataloage/api_cadre/api.php action=login status=200 ok 12 ms";
    QTest::newRow("no action") << QUrl("https://h/cataloage/api_cadre/diriginte.php?token=abc&parola=x")
                               << "POST /cataloage/api_cadre/diriginte.php status=200 ok 12 ms";
    QTest::newRow("odd action") << QUrl("https://h/api.php?action=a%20b%3Dsecret")
                                << "POST /api.php action=? status=200 ok 12 ms";
}

void TestRequestLog::lineShape()
{
    QFETCH(QUrl, url);
    QFETCH(QString, line);
    RequestLogEntry entry;
    entry.method = "POST";
    entry.url = url;
    entry.status = 200;
    entry.elapsedMs = 12;
    entry.outcome = QStringLiteral("ok");
    QCOMPARE(requestLogLine(entry), line);
}

void TestRequestLog::signInAndGradeLeaveNoSecret()
{
    TestEnv env;
    installDemoScenario(env.backend());
    HttpLogCapture capture;
    QVERIFY(await(env.context().auth().loginDirect(demo::kTeacherCnp, demo::kPassword, QStringLiteral("bc"),
                                                   UserType::cadre)));
    const QString token = env.context().auth().session()->token;
    QVERIFY(!token.isEmpty());
    auto service = env.context().service<CadreApiService>();
    const ClassRoom c = await(service->getClasses()).first();
    const Student pupil =
        await(service->getStudents(c.anullOrZero(), c.idUnitScOrZero(), c.judetOrZero(), c.numarClasaOrZero()))
            .first();
    await(service->addGrade(pupil.idEleviSiiir, 11, 10, QDate::currentDate().toString(Qt::ISODate)));
    const QString log = capture.text();

    QVERIFY2(log.contains(QStringLiteral("POST /cataloage/api_cadre/api.php action=login status=200 ok")),
             qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("action=grades status=200 ok")), qPrintable(log));
    const QStringList secrets{token, demo::kPassword, demo::kTeacherCnp, pupil.cnp, QStringLiteral("Bearer"),
                              QStringLiteral("token"), QStringLiteral("parola"), QStringLiteral("password"),
                              QStringLiteral("cnp")};
    for (const QString &secret : secrets)
        QVERIFY2(!log.contains(secret, Qt::CaseInsensitive), qPrintable(secret));
}

QTEST_GUILESS_MAIN(TestRequestLog)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_request_log.moc"
