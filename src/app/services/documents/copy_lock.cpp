#include "services/documents/copy_lock.h"

#include "services/documents/output_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QObject>

namespace zentrix {

namespace {

// Holds a copy's lock for as long as its parent lives.
class CopyLockHolder : public QObject {
public:
    CopyLockHolder(std::unique_ptr<QLockFile> lock, QObject *parent) : QObject(parent), m_lock(std::move(lock)) {}

private:
    std::unique_ptr<QLockFile> m_lock;
};

// Whether this instance holds the lock of the copy at copyPath.
bool heldHere(const QString &copyPath)
{
    const QLockFile lock(copyPath + kCopyLockSuffix);
    qint64 pid = 0;
    return lock.getLockInfo(&pid, nullptr, nullptr) && pid == QCoreApplication::applicationPid();
}

} // namespace

std::unique_ptr<QLockFile> takeCopyLock(const QString &copyPath)
{
    auto lock = std::make_unique<QLockFile>(copyPath + kCopyLockSuffix);
    // Only an ended owner frees a lock, never its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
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
        if (error)
            *error = QStringLiteral("Fișierul nu a putut fi scris: ") + fileName;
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
    QLockFile lock(copyPath + kCopyLockSuffix);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    // The lock goes as it is let go.
    return QFile::remove(copyPath);
}

void removeEndedCopyLock(const QString &lockPath)
{
    // Taken only when no one holds it; let go, it is deleted.
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        lock.unlock();
}

} // namespace zentrix
