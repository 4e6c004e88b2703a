// The desktop platform's private temporary folder is the user's alone.

#include "desktop_platform.h"

#include <QFile>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestDesktopPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tempDirIsOwnerOnly();
};

void TestDesktopPlatform::tempDirIsOwnerOnly()
{
    DesktopPlatform platform;
    const QString temp = platform.tempDir();
    QVERIFY(!temp.isEmpty());
    QVERIFY(!(QFile::permissions(temp) & (QFile::ReadOther | QFile::ReadGroup)));
}

QTEST_GUILESS_MAIN(TestDesktopPlatform)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_desktop_platform.moc"
