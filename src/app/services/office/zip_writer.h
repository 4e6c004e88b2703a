#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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
    // The archive's bytes; empty when libzip refused it (a name twice).
    QByteArray finish() const;

private:
    struct Part {
        QString name;
        QByteArray content;
        Method method;
    };
    QList<Part> m_parts;
};

} // namespace zentrix::office
