#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

struct zip;
struct zip_file;

namespace zentrix::office {

// The entries of a ZIP archive held in memory, read with libzip (which
// lives beside libxlsxwriter's minizip in one process: its names are its
// own). Stored and deflated entries, ZIP64 included; no encryption, no
// archive spanning several files. The office formats (XLSX, DOCX) read
// their parts through it, under the caps their readers set.
class ZipArchive {
public:
    struct Entry {
        QString name;
        quint64 index = 0;
        quint16 method = 0;
        bool encrypted = false;
        quint64 size = 0; // uncompressed, as the archive declares it
    };

    enum class ReadError { None, Damaged, TooLarge, Encrypted, Unsupported };

    // An entry's content read a piece at a time; the bytes are counted as
    // they are unpacked, whatever size the archive declares, and the
    // checksum is checked at the end.
    class Stream {
    public:
        ~Stream();
        Stream(const Stream &) = delete;
        Stream &operator=(const Stream &) = delete;
        // Appends up to chunk more bytes to out; true once the entry is read
        // whole and checked. On a failure error is set and it answers true.
        bool readSome(QByteArray &out, qint64 chunk, ReadError &error);
        qint64 produced() const { return m_produced; }

    private:
        friend class ZipArchive;
        Stream() = default;
        zip_file *m_file = nullptr;
        quint64 m_declared = 0;
        qint64 m_produced = 0;
        qint64 m_maxBytes = 0;
    };

    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Reads the central directory; false when the bytes are not a ZIP
    // archive or it declares more than maxEntries entries (tooMany set).
    // The entry count is checked before libzip reads the directory, and an
    // archive with several end records (each of which libzip would read
    // whole) is not one.
    bool open(const QByteArray &bytes, int maxEntries, bool *tooMany = nullptr);

    const QList<Entry> &entries() const { return m_entries; }
    // An entry by name, without regard to case.
    const Entry *find(const QString &name) const;

    // The entry's content, at most maxBytes of it.
    QByteArray read(const Entry &entry, qint64 maxBytes, ReadError &error) const;
    // The same, a piece at a time; null with error set when the entry
    // cannot be read at all.
    std::unique_ptr<Stream> stream(const Entry &entry, qint64 maxBytes, ReadError &error) const;

private:
    void close();

    QByteArray m_bytes;
    zip *m_zip = nullptr;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byName;
};

} // namespace zentrix::office
