#include "services/office/zip_archive.h"

#include <zip.h>

#include <algorithm>

namespace zentrix::office {

namespace {

constexpr quint32 kZip64End = 0x06064b50;
constexpr quint32 kZip64Locator = 0x07064b50;
// libzip looks for end records in the archive's last bytes: the record,
// a comment of up to 64 KiB and the ZIP64 locator.
constexpr qsizetype kEndSearch = 22 + 65535 + 20;
// End records it would read in turn, each with its whole directory.
constexpr int kMaxEndRecords = 4;

quint64 number(const QByteArray &bytes, qsizetype at, int width)
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value |= quint64(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// The entries each end record in the archive's tail declares (its ZIP64
// record's count when a locator stands before it); empty when there is
// none, and more than kMaxEndRecords values when there are too many.
QList<quint64> declaredCounts(const QByteArray &bytes)
{
    QList<quint64> counts;
    const qsizetype size = bytes.size();
    const QByteArrayView signature("PK\x05\x06", 4);
    for (qsizetype at = QByteArrayView(bytes).indexOf(signature, std::max<qsizetype>(0, size - kEndSearch));
         at >= 0 && at + 22 <= size; at = QByteArrayView(bytes).indexOf(signature, at + 1)) {
        quint64 count = std::max(number(bytes, at + 8, 2), number(bytes, at + 10, 2));
        if (at >= 20 && number(bytes, at - 20, 4) == kZip64Locator) {
            const quint64 zip64 = number(bytes, at - 20 + 8, 8);
            if (zip64 <= quint64(size) && quint64(size) - zip64 >= 56 && number(bytes, qsizetype(zip64), 4) == kZip64End)
                count = std::max(number(bytes, qsizetype(zip64) + 24, 8), number(bytes, qsizetype(zip64) + 32, 8));
        }
        counts << count;
        if (counts.size() > kMaxEndRecords)
            break;
    }
    return counts;
}

ZipArchive::ReadError errorOf(int code)
{
    switch (code) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return ZipArchive::ReadError::Encrypted;
    case ZIP_ER_COMPNOTSUPP:
        return ZipArchive::ReadError::Unsupported;
    case ZIP_ER_MEMORY:
        return ZipArchive::ReadError::TooLarge;
    default:
        return ZipArchive::ReadError::Damaged;
    }
}

} // namespace

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive()
{
    close();
}

void ZipArchive::close()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_entries.clear();
    m_byName.clear();
    m_bytes.clear();
}

bool ZipArchive::open(const QByteArray &bytes, int maxEntries, bool *tooMany)
{
    close();
    if (tooMany)
        *tooMany = false;
    const QList<quint64> counts = declaredCounts(bytes);
    if (counts.isEmpty() || counts.size() > kMaxEndRecords)
        return false;
    if (*std::max_element(counts.cbegin(), counts.cend()) > quint64(maxEntries)) {
        if (tooMany)
            *tooMany = true;
        return false;
    }
    m_bytes = bytes;
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the bytes in place: m_bytes holds them as long as
    // the archive is open.
    zip_source_t *source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return false;
    }
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!m_zip) {
        zip_source_free(source);
        m_bytes.clear();
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    if (count < 0 || count > maxEntries) {
        if (tooMany)
            *tooMany = count > maxEntries;
        close();
        return false;
    }
    m_entries.reserve(qsizetype(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            close();
            return false;
        }
        Entry entry;
        entry.index = quint64(i);
        entry.name = QString::fromUtf8(stat.name);
        entry.method = quint16(stat.comp_method);
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entry.size = stat.size;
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

std::unique_ptr<ZipArchive::Stream> ZipArchive::stream(const Entry &entry, qint64 maxBytes, ReadError &error) const
{
    error = ReadError::None;
    if (entry.encrypted) {
        error = ReadError::Encrypted;
        return nullptr;
    }
    if (entry.method != ZIP_CM_STORE && entry.method != ZIP_CM_DEFLATE) {
        error = ReadError::Unsupported;
        return nullptr;
    }
    if (entry.size > quint64(maxBytes)) {
        error = ReadError::TooLarge;
        return nullptr;
    }
    zip_file_t *file = m_zip ? zip_fopen_index(m_zip, entry.index, 0) : nullptr;
    if (!file) {
        error = m_zip ? errorOf(zip_error_code_zip(zip_get_error(m_zip))) : ReadError::Damaged;
        return nullptr;
    }
    std::unique_ptr<Stream> stream(new Stream);
    stream->m_file = file;
    stream->m_declared = entry.size;
    stream->m_maxBytes = maxBytes;
    return stream;
}

ZipArchive::Stream::~Stream()
{
    if (m_file)
        zip_fclose(m_file);
}

bool ZipArchive::Stream::readSome(QByteArray &out, qint64 chunk, ReadError &error)
{
    error = ReadError::None;
    if (!m_file)
        return true;
    const qsizetype start = out.size();
    // One byte past the cap tells an entry that would pass it. Within room
    // the caller made (ZipArchive::read: the declared size and one byte),
    // the bytes go where they are, never moved to a larger block.
    qint64 room = std::min(chunk, m_maxBytes - m_produced + 1);
    if (out.capacity() > start)
        room = std::min<qint64>(room, out.capacity() - start);
    out.resize(start + qsizetype(room));
    const zip_int64_t got = zip_fread(m_file, out.data() + start, zip_uint64_t(room));
    if (got < 0) {
        out.resize(start);
        error = errorOf(zip_error_code_zip(zip_file_get_error(m_file)));
        return true;
    }
    out.resize(start + qsizetype(got));
    m_produced += got;
    if (m_produced > m_maxBytes) {
        error = ReadError::TooLarge;
        return true;
    }
    if (got > 0)
        return false;
    // The end: libzip has checked the checksum; the size must be the one
    // declared.
    zip_fclose(m_file);
    m_file = nullptr;
    if (quint64(m_produced) != m_declared)
        error = ReadError::Damaged;
    return true;
}

QByteArray ZipArchive::read(const Entry &entry, qint64 maxBytes, ReadError &error) const
{
    const std::unique_ptr<Stream> s = stream(entry, maxBytes, error);
    if (!s)
        return {};
    QByteArray out;
    out.reserve(qsizetype(std::min<quint64>(entry.size, quint64(maxBytes))) + 1);
    while (!s->readSome(out, 1 << 20, error)) {
    }
    if (error != ReadError::None)
        return {};
    return out;
}

} // namespace zentrix::office
