#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::xlsx {

// The entries of a ZIP archive held in memory, read with zlib alone (the
// archive libraries that bundle their own minizip clash with the XLSX
// writer's in one process). Stored and deflated entries, ZIP64 included;
// no encryption, no archive spanning several files.
class ZipArchive {
public:
    struct Entry {
        QString name;
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0; // uncompressed, as the archive declares it
        quint64 localHeaderOffset = 0;
        bool encrypted() const { return flags & 1; }
    };

    enum class ReadError { None, Damaged, TooLarge, Encrypted, Unsupported };

    // Reads the central directory; false when the bytes are not a ZIP
    // archive or it has more than maxEntries entries (tooMany set).
    bool open(const QByteArray &bytes, int maxEntries, bool *tooMany = nullptr);

    const QList<Entry> &entries() const { return m_entries; }
    // An entry by name, without regard to case.
    const Entry *find(const QString &name) const;

    // The entry's content, at most maxBytes of it: the bytes are counted
    // as they are unpacked, whatever size the archive declares, and the
    // checksum is checked.
    QByteArray read(const Entry &entry, qint64 maxBytes, ReadError &error) const;

private:
    QByteArray m_bytes;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byName;
};

} // namespace zentrix::xlsx
