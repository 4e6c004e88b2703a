#include "services/office/zip_writer.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace zentrix::office {

namespace {

// 1 January 1980, the first date a ZIP entry can carry, in local time (the
// format's dates have no zone).
time_t firstZipDate()
{
    std::tm date{};
    date.tm_year = 80;
    date.tm_mday = 1;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

// The state of a part made while written, read by libzip through
// piecesSource.
struct PiecesRead {
    std::function<ZipWriter::Pieces()> start;
    qint64 size = 0;
    ZipWriter::Pieces next;
    QByteArrayView piece;
    qint64 given = 0;
    zip_error_t error;
};

zip_int64_t piecesSource(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *read = static_cast<PiecesRead *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        read->next = read->start();
        read->piece = {};
        read->given = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto *out = static_cast<char *>(data);
        zip_uint64_t filled = 0;
        while (filled < length) {
            if (read->piece.isEmpty()) {
                read->piece = read->next();
                if (read->piece.isEmpty())
                    break;
            }
            const auto take = std::min<zip_uint64_t>(length - filled, zip_uint64_t(read->piece.size()));
            std::memcpy(out + filled, read->piece.data(), take);
            read->piece = read->piece.sliced(qsizetype(take));
            filled += take;
        }
        read->given += qint64(filled);
        // A part longer or shorter than it said is refused.
        if (read->given > read->size || (filled < length && read->given != read->size)) {
            zip_error_set(&read->error, ZIP_ER_INCONS, 0);
            return -1;
        }
        return zip_int64_t(filled);
    }
    case ZIP_SOURCE_CLOSE:
        read->next = nullptr;
        read->piece = {};
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE;
        stat->size = zip_uint64_t(read->size);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&read->error, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&read->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

void ZipWriter::add(const QString &name, const QByteArray &content, Method method)
{
    m_parts.append(Part{name, content, method, {}, 0});
}

void ZipWriter::addPieces(const QString &name, qint64 size, std::function<Pieces()> start, Method method)
{
    m_parts.append(Part{name, {}, method, std::move(start), size});
}

QByteArray ZipWriter::finish() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!target)
        return {};
    // The archive frees the source it was opened on; one more reference
    // keeps its bytes for reading after the archive is written.
    zip_source_keep(target);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(target);
        zip_source_free(target);
        return {};
    }
    bool ok = true;
    const time_t date = firstZipDate();
    // The parts made while written, alive until zip_close has read them.
    std::vector<std::unique_ptr<PiecesRead>> generated;
    for (const Part &part : m_parts) {
        const QByteArray name = part.name.toUtf8();
        if (part.name.endsWith(QLatin1Char('/'))) {
            // A folder entry: no content of its own.
            const zip_int64_t index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
            ok = index >= 0 && zip_file_set_mtime(archive, zip_uint64_t(index), date, 0) == 0;
            if (!ok)
                break;
            continue;
        }
        zip_source_t *source = nullptr;
        if (part.start) {
            auto read = std::make_unique<PiecesRead>();
            read->start = part.start;
            read->size = part.size;
            zip_error_init(&read->error);
            source = zip_source_function(archive, piecesSource, read.get());
            generated.push_back(std::move(read));
        } else {
            // The parts' bytes live in m_parts until zip_close has read them.
            source = zip_source_buffer(archive, part.content.constData(), zip_uint64_t(part.content.size()), 0);
        }
        const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            ok = false;
            break;
        }
        ok = zip_set_file_compression(archive, zip_uint64_t(index),
                                      part.method == Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                      part.method == Method::DeflateFast ? 1 : 0) == 0
             && zip_file_set_mtime(archive, zip_uint64_t(index), date, 0) == 0;
        if (!ok)
            break;
    }
    if (!ok || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(target);
        for (const auto &read : generated)
            zip_error_fini(&read->error);
        return {};
    }
    QByteArray out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) && zip_source_open(target) == 0) {
        out.resize(qsizetype(stat.size));
        const zip_int64_t got = zip_source_read(target, out.data(), stat.size);
        out.resize(got < 0 ? 0 : qsizetype(got));
        zip_source_close(target);
    }
    zip_source_free(target);
    for (const auto &read : generated)
        zip_error_fini(&read->error);
    return out;
}

} // namespace zentrix::office
