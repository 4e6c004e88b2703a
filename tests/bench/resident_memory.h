#pragma once

// The resident memory of this process (VmRSS of /proc/self/status), in KiB;
// -1 when it cannot be read; and what each mapped file holds of it.
// Shared by start_bench and its floor.

#include <QByteArray>
#include <QHash>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>
#include <cstdio>

inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The resident KiB of each mapping's file (or "[anonymous]"), largest first;
// with byMapping, of each file's mappings by their permissions ("r-xp": its
// code, "r--p": its symbols, relocations and constants, "rw-p": its data).
inline void printMaps(bool byMapping = false)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    QHash<QByteArray, qint64> byFile;
    QByteArray current;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts.at(0).contains('-') && !parts.at(0).endsWith(':')) {
            current = parts.size() >= 6 ? parts.at(5) : QByteArrayLiteral("[anonymous]");
            if (byMapping)
                current += ' ' + parts.at(1);
        } else if (line.startsWith("Rss:")) {
            byFile[current] += parts.value(1).toLongLong();
        }
    }
    QList<QPair<qint64, QByteArray>> sorted;
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it)
        sorted << qMakePair(it.value(), it.key());
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[kib, file] : std::as_const(sorted))
        if (kib >= 64)
            std::fprintf(stderr, "%8lld KiB  %s\n", static_cast<long long>(kib), file.constData());
}
