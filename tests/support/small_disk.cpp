#include "small_disk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <source_location>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace zentrix::testing {

namespace {

const char *const kInsideVariable = "ZENTRIX_OWN_MOUNT_NAMESPACE";

} // namespace

bool inOwnMountNamespace()
{
    if (qEnvironmentVariable(kInsideVariable) == QLatin1String("1"))
        return true;
    const std::source_location here = std::source_location::current();
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        QTest::qSkip("no unshare here", here.file_name(), int(here.line()));
        return false;
    }
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *tag = QTest::currentDataTag(); tag && *tag)
        function += QLatin1Char(':') + QString::fromUtf8(tag);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInsideVariable), QStringLiteral("1"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The test program runs the class named by its file (tst_x), the name
    // it gives this class's run.
    run.start(unshare, {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                        QCoreApplication::applicationFilePath(),
                        QFileInfo(QString::fromLocal8Bit(QTest::currentAppName())).fileName(), function});
    const bool ended = run.waitForFinished(240000);
    if (!ended)
        run.kill();
    run.waitForFinished();
    const QByteArray said = run.readAll();
    if (run.exitStatus() == QProcess::NormalExit && run.exitCode() != 0 && !said.contains("Start testing")) {
        QTest::qSkip("no mount namespace here", here.file_name(), int(here.line()));
        return false;
    }
    if (!ended || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 || !said.contains("PASS   : ")) {
        QTest::qFail(said.constData(), here.file_name(), int(here.line()));
        return false;
    }
    if (said.contains("SKIP   : ")) {
        const qsizetype at = said.indexOf("SKIP   : ");
        QTest::qSkip(said.mid(at, said.indexOf('\n', at) - at).constData(), here.file_name(), int(here.line()));
    }
    return false;
}

void addRoomRows(qint64 littleRoom)
{
    QTest::addColumn<qint64>("room");
    QTest::newRow("no room left") << qint64(0);
    QTest::newRow("a little room left") << littleRoom;
}

SmallDisk::SmallDisk(const QString &path, qint64 sizeBytes) : m_path(QDir(path).absolutePath())
{
    mount(sizeBytes);
}

SmallDisk::SmallDisk() : m_folder(std::make_unique<QTemporaryDir>()), m_path(m_folder->path())
{
    mount(kDefaultBytes);
}

void SmallDisk::mount(qint64 sizeBytes)
{
    if (qEnvironmentVariable(kInsideVariable) != QLatin1String("1") || !QDir().mkpath(m_path))
        return;
    // The disk's own folder is private, as the program's folders are.
    const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0700";
    m_mounted = ::mount("zentrix", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData())
                == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(m_path).constData(), &disk) != 0)
        return -1;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

bool SmallDisk::fillLeaving(qint64 room)
{
    if (!m_mounted)
        return false;
    QFile filler(m_path + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (freeBytes() > room) {
        if (filler.write(block) <= 0)
            return room == 0 && freeBytes() == 0;
    }
    return freeBytes() >= 0;
}

} // namespace zentrix::testing
