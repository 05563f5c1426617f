#pragma once

// Reads one memory figure of this process, in kB, from /proc/self/status
// ("VmRSS" now, "VmHWM" its peak so far); -1 where it cannot be read.

#include <QFile>

inline long statusKilobytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    return -1;
}
