#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <memory>

namespace zentrix::testing {

// A disk with little or no room left, for the writers' tests: a small file
// system (tmpfs) of its own, mounted where a test wants it, inside a mount
// namespace of the test's own (a second run of the test function in a
// child process), so nothing outside the test sees it.
//
//     void TestX::aFullDisk()
//     {
//         if (!inOwnMountNamespace())
//             return; // ran in the child: its outcome is this test's
//         ScreenFixture f;
//         SmallDisk disk(f.env.platform().tempDir());
//         if (!disk.mounted())
//             QSKIP("no small disk here");
//         QVERIFY(disk.fillLeaving(16 * 1024));
//         ...
//     }
//
// A test that needs no particular place for the disk opens with
// RUN_ON_SMALL_DISK(disk) instead: the same steps, with the disk in a
// temporary folder of its own.

// Runs the test function now running (its data row only) again in a child
// process with a mount namespace of its own, and reports the child's outcome
// as this run's: a pass, a failure with what the child said, or a skip
// where the system allows no such namespace; answers false. In the child,
// answers true: the test goes on there.
bool inOwnMountNamespace();

// The rows of a test of a disk that runs out of room, in a column "room"
// (qint64, for SmallDisk::fillLeaving): "no room left" (0) and "a little
// room left" (littleRoom: a larger write stops after the part that fits).
void addRoomRows(qint64 littleRoom);

class SmallDisk {
public:
    static constexpr qint64 kDefaultBytes = 64 * 1024;

    // Mounts an empty file system of sizeBytes at path (made when missing),
    // in the child of inOwnMountNamespace only.
    explicit SmallDisk(const QString &path, qint64 sizeBytes = kDefaultBytes);
    // The same at a temporary folder of its own, removed with it.
    SmallDisk();
    // Unmounts it (its files go with it).
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }
    // Fills the disk with a file of its own ("filler") until at most room
    // bytes are left for others; 0 fills it whole.
    bool fillLeaving(qint64 room);
    // The bytes still free.
    qint64 freeBytes() const;

private:
    void mount(qint64 sizeBytes);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    bool m_mounted = false;
};

// Opens a test function on a small disk named `disk`, in a temporary folder
// of its own: the rest of the function runs in the child process of
// inOwnMountNamespace(), and is skipped where no disk can be mounted.
#define RUN_ON_SMALL_DISK(disk) \
    if (!::zentrix::testing::inOwnMountNamespace()) \
        return; \
    ::zentrix::testing::SmallDisk disk; \
    if (!disk.mounted()) \
        QSKIP("no small disk here")

} // namespace zentrix::testing
