#include "services/office/zip_writer.h"

#include <zip.h>

#include <ctime>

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

} // namespace

void ZipWriter::add(const QString &name, const QByteArray &content, Method method)
{
    m_parts.append(Part{name, content, method});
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
        // The parts' bytes live in m_parts until zip_close has read them.
        zip_source_t *source = zip_source_buffer(archive, part.content.constData(), zip_uint64_t(part.content.size()), 0);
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
    return out;
}

} // namespace zentrix::office
