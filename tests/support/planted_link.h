#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace zentrix::testing {

// A symbolic link planted at the name a writer is asked to write, pointing
// into another folder: at a file of the user's there ("the user's own
// notes", mode 0644), or at a name where no file is yet (dangling).
class PlantedLink {
public:
    PlantedLink(const QString &link, const QString &elsewhere, bool dangling)
        : m_link(link), m_elsewhere(elsewhere), m_victim(QDir(elsewhere).filePath(QStringLiteral("notes.txt"))),
          m_dangling(dangling)
    {
        if (!dangling) {
            QFile file(m_victim);
            if (!file.open(QIODevice::WriteOnly) || file.write(kNotes) != kNotes.size())
                return;
            file.close();
            if (!QFile::setPermissions(m_victim, kMode))
                return;
        }
        m_planted = QFile::link(m_victim, m_link);
    }

    bool planted() const { return m_planted; }

    // What a writer changed through the link: empty when the link still
    // stands and the folder it points into is as it was (the file there
    // with its bytes and mode, or still no file at all).
    QString whatChanged() const
    {
        if (!QFileInfo(m_link).isSymLink())
            return QStringLiteral("the link was replaced");
        const QStringList there = QDir(m_elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (there != (m_dangling ? QStringList() : QStringList{QStringLiteral("notes.txt")}))
            return QStringLiteral("the folder elsewhere holds: ") + there.join(QLatin1String(", "));
        if (m_dangling)
            return {};
        QFile file(m_victim);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != kNotes)
            return QStringLiteral("the file elsewhere was written");
        if ((QFile::permissions(m_victim) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) != kMode)
            return QStringLiteral("the file elsewhere changed its mode");
        return {};
    }

private:
    inline static const QByteArray kNotes = QByteArrayLiteral("the user's own notes");
    static constexpr QFile::Permissions kMode{QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                              | QFile::ReadOther};

    QString m_link;
    QString m_elsewhere;
    QString m_victim;
    bool m_dangling = false;
    bool m_planted = false;
};

} // namespace zentrix::testing
