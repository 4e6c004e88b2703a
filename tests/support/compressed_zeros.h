#pragma once

// Compression bombs for tests: many zero bytes in a small stream.

#include <QByteArray>

#include <zlib.h>

#include <algorithm>

namespace zentrix::testing {

// zlib's window bits for each wrapping of a deflate stream.
inline constexpr int kGzipBits = 16 + MAX_WBITS;
inline constexpr int kZlibBits = MAX_WBITS;
inline constexpr int kRawDeflateBits = -MAX_WBITS;

// `size` zero bytes compressed (gzip, zlib or bare deflate, by windowBits),
// compressed as they are made so that the test never holds them.
inline QByteArray compressedZeros(qint64 size, int windowBits)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    for (qint64 done = 0; done <= size;) {
        const qint64 take = std::min<qint64>(zeros.size(), size - done);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = uInt(take);
        done += take;
        const int flush = done >= size ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            result = deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH && result == Z_STREAM_END)
            break;
    }
    deflateEnd(&z);
    return out;
}

} // namespace zentrix::testing
