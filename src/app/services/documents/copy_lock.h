#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

class QLockFile;
class QObject;

namespace zentrix {

// Temporary copies a running instance of the program still uses (a document
// shown in a preview or handed to the system's viewer, a copy a word
// processor edits) carry a lock beside them while they are in use: a
// QLockFile, which names the process holding it, so that another instance
// clearing the same folder at its start leaves them alone. A lock of this
// host is freed only by its owner's end, never by its age. A lock no owner
// can free any more is taken over: one whose file names no process (a
// program killed while writing it), one naming a process of this host that
// is gone, and one of another host not renewed for kForeignCopyLockAge.

// Beside the copy at a path: path + kCopyLockSuffix.
inline const QString kCopyLockSuffix = QStringLiteral(".lock");

// How long a lock of another host (a folder shared between computers)
// keeps its copy from this one.
inline constexpr std::chrono::hours kForeignCopyLockAge{24};

// The lock of the copy at copyPath, taken (one no owner can free taken
// over); null when a running instance holds it, or when anything but a
// regular file stands at its name (a FIFO, a socket, a device, a folder, a
// link: never opened, so nothing waits on it; its copy counts as in use).
std::unique_ptr<QLockFile> takeCopyLock(const QString &copyPath);

// Keeps the lock until holder goes; then it is let go and its file removed.
void holdCopyLock(std::unique_ptr<QLockFile> lock, QObject *holder);

// Writes folder/fileName as writeDocument writes it, under the copy's lock,
// taken before the copy is written (so no purge takes it between the two)
// and held until holder goes. The full path, or an empty text with *error
// set (also when a running instance holds the lock); a disk with no room
// left even for the lock is said as full (writeFailureText).
QString writeLockedCopy(const QString &folder, const QString &fileName, const QByteArray &bytes, QObject *holder,
                        QString *error = nullptr);

// Removes the copy at copyPath unless a running instance holds its lock;
// its lock goes with it (one no owner can free included). True when the
// copy went.
bool removeCopyUnlessInUse(const QString &copyPath);

// Removes the lock file at lockPath (of a copy no longer there) unless a
// running instance holds it (one no owner can free goes too).
void removeEndedCopyLock(const QString &lockPath);

} // namespace zentrix
