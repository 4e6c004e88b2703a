#include "services/xlsx/zip_archive.h"

#include <zlib.h>

#include <algorithm>

namespace zentrix::xlsx {

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kZip64End = 0x06064b50;
constexpr quint32 kZip64Locator = 0x07064b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;

// Little-endian reads that answer false past the end of the bytes.
class Cursor {
public:
    Cursor(const QByteArray &bytes, quint64 at)
        : m_bytes(bytes), m_at(at)
    {
    }
    bool fits(quint64 length) const { return m_at <= quint64(m_bytes.size()) && length <= quint64(m_bytes.size()) - m_at; }
    quint64 at() const { return m_at; }
    void skip(quint64 n) { m_at += n; }
    quint64 number(int width)
    {
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value |= quint64(quint8(m_bytes.at(qsizetype(m_at + i)))) << (8 * i);
        m_at += width;
        return value;
    }

private:
    const QByteArray &m_bytes;
    quint64 m_at;
};

} // namespace

bool ZipArchive::open(const QByteArray &bytes, int maxEntries, bool *tooMany)
{
    m_bytes = bytes;
    m_entries.clear();
    m_byName.clear();
    if (tooMany)
        *tooMany = false;
    const qsizetype size = bytes.size();
    if (size < 22)
        return false;
    // The end record sits in the last 22 bytes plus a comment of up to 64 KiB.
    qsizetype end = -1;
    for (qsizetype at = size - 22; at >= std::max<qsizetype>(0, size - 22 - 65535); --at) {
        Cursor c(bytes, quint64(at));
        if (c.number(4) == kEndOfDirectory) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return false;
    Cursor record(bytes, quint64(end) + 10);
    quint64 count = record.number(2);
    quint64 directorySize = record.number(4);
    quint64 directoryOffset = record.number(4);
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        if (end < 20)
            return false;
        Cursor locator(bytes, quint64(end) - 20);
        if (locator.number(4) != kZip64Locator)
            return false;
        locator.skip(4);
        Cursor zip64(bytes, locator.number(8));
        if (!zip64.fits(56) || zip64.number(4) != kZip64End)
            return false;
        zip64.skip(28);
        count = zip64.number(8);
        directorySize = zip64.number(8);
        directoryOffset = zip64.number(8);
    }
    if (count > quint64(maxEntries)) {
        if (tooMany)
            *tooMany = true;
        return false;
    }
    if (!Cursor(bytes, directoryOffset).fits(directorySize))
        return false;
    Cursor c(bytes, directoryOffset);
    for (quint64 i = 0; i < count; ++i) {
        if (!c.fits(46) || c.number(4) != kDirectoryEntry)
            return false;
        Entry entry;
        c.skip(4);
        entry.flags = quint16(c.number(2));
        entry.method = quint16(c.number(2));
        c.skip(4);
        entry.crc = quint32(c.number(4));
        entry.compressedSize = c.number(4);
        entry.size = c.number(4);
        const quint64 nameLength = c.number(2);
        const quint64 extraLength = c.number(2);
        const quint64 commentLength = c.number(2);
        c.skip(8);
        entry.localHeaderOffset = c.number(4);
        if (!c.fits(nameLength + extraLength + commentLength))
            return false;
        const QByteArray name = bytes.mid(qsizetype(c.at()), qsizetype(nameLength));
        entry.name = (entry.flags & 0x800) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        c.skip(nameLength);
        // ZIP64 sizes and offset, each present when its field is full.
        Cursor extra(bytes, c.at());
        const quint64 extraEnd = c.at() + extraLength;
        while (extra.at() + 4 <= extraEnd) {
            const quint64 id = extra.number(2);
            const quint64 length = extra.number(2);
            if (extra.at() + length > extraEnd)
                return false;
            if (id == 1) {
                Cursor field(bytes, extra.at());
                const quint64 fieldEnd = extra.at() + length;
                const auto take = [&](quint64 &value) {
                    if (value == 0xFFFFFFFF && field.at() + 8 <= fieldEnd)
                        value = field.number(8);
                };
                take(entry.size);
                take(entry.compressedSize);
                take(entry.localHeaderOffset);
            }
            extra.skip(length);
        }
        c.skip(extraLength + commentLength);
        const QString key = entry.name.toLower();
        if (!m_byName.contains(key))
            m_byName.insert(key, m_entries.size());
        m_entries.append(entry);
    }
    return true;
}

const ZipArchive::Entry *ZipArchive::find(const QString &name) const
{
    const auto it = m_byName.constFind(name.toLower());
    return it == m_byName.cend() ? nullptr : &m_entries.at(*it);
}

QByteArray ZipArchive::read(const Entry &entry, qint64 maxBytes, ReadError &error) const
{
    error = ReadError::None;
    if (entry.encrypted()) {
        error = ReadError::Encrypted;
        return {};
    }
    if (entry.method != 0 && entry.method != 8) {
        error = ReadError::Unsupported;
        return {};
    }
    if (entry.size > quint64(maxBytes)) {
        error = ReadError::TooLarge;
        return {};
    }
    Cursor local(m_bytes, entry.localHeaderOffset);
    if (!local.fits(30) || local.number(4) != kLocalHeader) {
        error = ReadError::Damaged;
        return {};
    }
    local.skip(22);
    const quint64 nameLength = local.number(2);
    const quint64 extraLength = local.number(2);
    Cursor data(m_bytes, local.at() + nameLength + extraLength);
    if (!data.fits(entry.compressedSize)) {
        error = ReadError::Damaged;
        return {};
    }
    const char *input = m_bytes.constData() + data.at();

    QByteArray out;
    if (entry.method == 0) {
        if (entry.compressedSize > quint64(maxBytes)) {
            error = ReadError::TooLarge;
            return {};
        }
        out = QByteArray(input, qsizetype(entry.compressedSize));
    } else {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            error = ReadError::Damaged;
            return {};
        }
        out.reserve(qsizetype(std::min<quint64>(entry.size, quint64(maxBytes))));
        quint64 remaining = entry.compressedSize;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input));
        char chunk[65536];
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            if (stream.avail_in == 0) {
                const uInt take = uInt(std::min<quint64>(remaining, 1u << 30));
                stream.avail_in = take;
                remaining -= take;
            }
            stream.next_out = reinterpret_cast<Bytef *>(chunk);
            stream.avail_out = sizeof chunk;
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                inflateEnd(&stream);
                error = ReadError::Damaged;
                return {};
            }
            const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
            if (out.size() + produced > maxBytes) {
                inflateEnd(&stream);
                error = ReadError::TooLarge;
                return {};
            }
            out.append(chunk, produced);
            if (status == Z_OK && produced == 0 && stream.avail_in == 0 && remaining == 0) {
                // The data ended before the stream did.
                inflateEnd(&stream);
                error = ReadError::Damaged;
                return {};
            }
        }
        inflateEnd(&stream);
    }
    const uLong crc = crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(out.constData()), size_t(out.size()));
    if (crc != entry.crc || quint64(out.size()) != entry.size) {
        error = ReadError::Damaged;
        return {};
    }
    return out;
}

} // namespace zentrix::xlsx
