#include "services/documents/copy_lock.h"

#include "core/write_failure.h"
#include "services/documents/output_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QObject>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrix {

namespace {

// Holds a copy's lock for as long as its parent lives.
class CopyLockHolder : public QObject {
public:
    CopyLockHolder(std::unique_ptr<QLockFile> lock, QObject *parent) : QObject(parent), m_lock(std::move(lock)) {}

private:
    std::unique_ptr<QLockFile> m_lock;
};

// Whether the lock file at path may be read, or made, without waiting:
// nothing there, or a regular file (not a link). Reading a FIFO waits for
// a writer that never comes (and a device or socket has no lock to read),
// so such a thing at a lock's name is never opened: its copy is left as in
// use.
bool lockNameUsable(const QString &path)
{
    struct stat named {};
    if (::lstat(QFile::encodeName(path).constData(), &named) != 0)
        return errno == ENOENT;
    return S_ISREG(named.st_mode);
}

// Whether this instance holds the lock of the copy at copyPath.
bool heldHere(const QString &copyPath)
{
    const QString lockPath = copyPath + kCopyLockSuffix;
    if (!lockNameUsable(lockPath))
        return false;
    const QLockFile lock(lockPath);
    qint64 pid = 0;
    return lock.getLockInfo(&pid, nullptr, nullptr) && pid == QCoreApplication::applicationPid();
}

// Whether the lock at lockPath, last written at written, was left by an
// owner that cannot free it any more: one whose file names no process (a
// program killed while writing it leaves it empty or cut short), or one of
// another host not renewed for kForeignCopyLockAge. A lock of this host
// naming a process that is gone QLockFile takes over itself; one naming a
// running process stays.
bool abandoned(const QString &lockPath, const QDateTime &written)
{
    const QLockFile lock(lockPath);
    qint64 pid = 0;
    QString hostName;
    if (!lock.getLockInfo(&pid, &hostName, nullptr))
        return true;
    return !hostName.isEmpty() && hostName != QSysInfo::machineHostName()
           && written.msecsTo(QDateTime::currentDateTimeUtc())
                  > std::chrono::duration_cast<std::chrono::milliseconds>(kForeignCopyLockAge).count();
}

// Removes the lock file at lockPath when it is abandoned, as QLockFile
// removes a stale lock: under the same guard (lockPath + ".rmlock", so two
// instances never remove one together), and only while no one holds the
// file's own lock (its owner takes that before it writes the file, and
// keeps it while it lives, so a lock being written, or held by a live
// instance of this host, is never taken away). True when it went.
bool removeAbandonedLock(const QString &lockPath)
{
    QLockFile guard(lockPath + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        return false;
    const QByteArray name = QFile::encodeName(lockPath);
    // Never waits to open: a FIFO put there meanwhile opens at once, and is
    // left as it is.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    // Still the file at that name, no one holding it, and abandoned.
    const bool gone = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                      && ::lstat(name.constData(), &named) == 0 && opened.st_dev == named.st_dev
                      && opened.st_ino == named.st_ino
                      && abandoned(lockPath, QDateTime::fromSecsSinceEpoch(opened.st_mtim.tv_sec, Qt::UTC))
                      && ::unlink(name.constData()) == 0;
    ::close(fd);
    return gone;
}

// The lock at lockPath, taken (an abandoned one taken over); null when a
// running instance holds it, or when something other than a lock file
// stands at its name or at its guard's (which QLockFile reads too).
std::unique_ptr<QLockFile> takeLock(const QString &lockPath)
{
    if (!lockNameUsable(lockPath) || !lockNameUsable(lockPath + QStringLiteral(".rmlock")))
        return nullptr;
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock of this host ages never: only its ended owner frees it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError && removeAbandonedLock(lockPath) && lock->tryLock(0))
        return lock;
    return nullptr;
}

} // namespace

std::unique_ptr<QLockFile> takeCopyLock(const QString &copyPath)
{
    return takeLock(copyPath + kCopyLockSuffix);
}

void holdCopyLock(std::unique_ptr<QLockFile> lock, QObject *holder)
{
    if (lock && holder)
        new CopyLockHolder(std::move(lock), holder);
}

QString writeLockedCopy(const QString &folder, const QString &fileName, const QByteArray &bytes, QObject *holder,
                        QString *error)
{
    const QString target = QDir(folder).filePath(fileName);
    std::unique_ptr<QLockFile> lock = folder.isEmpty() || fileName.isEmpty() ? nullptr : takeCopyLock(target);
    // A copy of the same name this instance wrote before (the same register
    // made again) is under its lock already, which stays with its holder.
    if (!lock && !(!folder.isEmpty() && !fileName.isEmpty() && heldHere(target))) {
        // Held by a running instance, or not written: a disk with no room
        // left refuses the lock's few bytes before the copy's.
        if (error)
            *error = writeFailureText(!folder.isEmpty() && noRoomLeft(folder), fileName);
        return {};
    }
    // A copy that is not written lets its lock go at once.
    const QString path = writeDocument(folder, fileName, bytes, error);
    if (!path.isEmpty())
        holdCopyLock(std::move(lock), holder);
    return path;
}

bool removeCopyUnlessInUse(const QString &copyPath)
{
    const std::unique_ptr<QLockFile> lock = takeCopyLock(copyPath);
    if (!lock)
        return false;
    // The lock goes as it is let go.
    return QFile::remove(copyPath);
}

void removeEndedCopyLock(const QString &lockPath)
{
    // Taken only when no one holds it; let go, it is deleted.
    if (const std::unique_ptr<QLockFile> lock = takeLock(lockPath))
        lock->unlock();
}

} // namespace zentrix
