#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

namespace zentrix::office {

// A ZIP archive built in memory with libzip, entries in the order added,
// names in UTF-8, every entry dated 1 January 1980 (the same parts give
// the same bytes). The office formats write their packages through it.
class ZipWriter {
public:
    // Deflate: zlib's default level; DeflateFast: its fastest level (about
    // a fifth of the time for a slightly larger entry).
    enum class Method { Deflate, Store, DeflateFast };

    // A name ending in "/" adds a folder entry (its content is ignored).
    void add(const QString &name, const QByteArray &content, Method method = Method::Deflate);

    // The next bytes of a part made piece by piece as the archive is
    // written; valid until the next call, empty at the end.
    using Pieces = std::function<QByteArrayView()>;
    // A part whose content is made while the archive is written, never
    // held whole: start() begins it (again, should it be read twice) and
    // answers its pieces, which must come to exactly size bytes (else the
    // archive is refused). For a large generated part.
    void addPieces(const QString &name, qint64 size, std::function<Pieces()> start, Method method = Method::Deflate);
    // The archive's bytes; empty when libzip refused it (a name twice).
    QByteArray finish() const;

private:
    struct Part {
        QString name;
        QByteArray content;
        Method method;
        std::function<Pieces()> start; // a part made while written
        qint64 size = 0;
    };
    QList<Part> m_parts;
};

} // namespace zentrix::office
