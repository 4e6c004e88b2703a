#include "services/documents/output_folder.h"

#include "core/platform.h"
#include "core/write_failure.h"
#include "services/documents/copy_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace zentrix {

namespace {

// Contents/MacOS/<executable> -> the folder holding the .app bundle.
QString besideBundle(Platform &platform, const QString &name)
{
    const QString macOSFolder = QFileInfo(platform.executablePath()).absolutePath();
    return QDir::cleanPath(macOSFolder + QStringLiteral("/../../..")) + QLatin1Char('/') + name;
}

// An output folder of this user's. A missing one is made readable and
// writable by the user alone (0700); its missing parents (the documents
// folder on a fresh account) as the user's folders are made. An existing
// one is used when it is a folder, not a link, that belongs to the user and
// the user may write in, whatever its group bits (a folder made under a
// user-private-group umask is 0775), unless every other user may write in it
// too; its mode is never changed. Otherwise empty, with *problem saying why.
QString ownFolder(const QString &path, QString *problem)
{
    const QString name = QFileInfo(path).fileName();
    const QString shown = QDir::toNativeSeparators(path);
    const auto refuse = [&](const QString &why) {
        if (problem)
            *problem = QStringLiteral("Folderul %1 nu poate fi folosit: %2 (%3).").arg(name, why, shown);
        return QString();
    };
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        const QString parent = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(parent) || !QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            if (problem)
                *problem = QStringLiteral("Folderul %1 nu a putut fi creat în %2.")
                               .arg(name, QDir::toNativeSeparators(parent));
            return {};
        }
    }
    const QFileInfo info(path);
    if (info.isSymLink())
        return refuse(QStringLiteral("este o legătură către alt loc, nu un folder"));
    if (!info.isDir())
        return refuse(QStringLiteral("în locul lui se află un fișier"));
    if (info.ownerId() != ::getuid())
        return refuse(QStringLiteral("aparține altui utilizator"));
    if (!info.isWritable())
        return refuse(QStringLiteral("nu ai drept de scriere în el"));
    if (QFile::permissions(path) & QFile::WriteOther)
        return refuse(QStringLiteral("orice utilizator al calculatorului poate scrie în el"));
    return info.absoluteFilePath();
}

} // namespace

QString outputFolder(Platform &platform, const QString &name, QString *problem)
{
    if (platform.isMacOS() && !platform.executablePath().isEmpty()) {
        const QString candidate = besideBundle(platform, name);
        // Only a folder of this user's (or one it may create there).
        if (QFileInfo(QFileInfo(candidate).absolutePath()).isDir()) {
            const QString folder = ownFolder(candidate, nullptr);
            if (!folder.isEmpty())
                return folder;
        }
    }
    return ownFolder(platform.documentsDir() + QLatin1Char('/') + name, problem);
}

QString reportsFolder(Platform &platform, QString *problem)
{
    return ownFolder(platform.documentsDir() + QStringLiteral("/Rapoarte"), problem);
}

void removePreviewCopies(Platform &platform)
{
    const QString folder = platform.tempDir();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // The copies are the files ending ".pdf" in any case (as the name
    // filter "*.pdf" reads), told apart by their names here: a name filter
    // would compile a regular expression at every start. A copy another
    // running instance still uses holds its lock and stays; the lock of a
    // copy whose instance ended goes with it.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    const QString lockedEnd = QStringLiteral(".pdf") + kCopyLockSuffix;
    for (const QFileInfo &copy : files) {
        if (copy.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
            && (copy.isFile() || copy.isSymLink()))
            removeCopyUnlessInUse(copy.absoluteFilePath());
    }
    // Then the locks of copies no longer there, unless still held.
    for (const QFileInfo &lock : files) {
        const QString path = lock.absoluteFilePath();
        if (lock.fileName().endsWith(lockedEnd, Qt::CaseInsensitive)
            && !QFileInfo(path.chopped(kCopyLockSuffix.size())).exists())
            removeEndedCopyLock(path);
    }
}

QString writeDocument(const QString &folder, const QString &fileName, const QByteArray &bytes, QString *error)
{
    const QString path = QDir(folder).filePath(fileName);
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return QString();
    };
    if (folder.isEmpty() || fileName.isEmpty())
        return failed(QStringLiteral("Fișierul nu a putut fi scris: ") + fileName);
    // A link at the name would take the document to the file it points to
    // (the atomic save resolves it and renames onto its target): refused,
    // as a linked folder is.
    if (const QString refused = linkAtNameRefusal(path); !refused.isEmpty())
        return failed(refused);
    QSaveFile file(path);
    // Unbuffered: a write the disk has no room for fails here, at once; a
    // buffered one would fail only inside the commit, which then keeps the
    // document empty in place of the old one and says it succeeded.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !writeWhole(file, bytes))
        return failed(writeFailureText(file, fileName));
    if (!file.commit())
        return failed(QStringLiteral("Fișierul nu a putut fi scris: ") + fileName);
    return QFileInfo(path).absoluteFilePath();
}

} // namespace zentrix
