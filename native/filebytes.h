#pragma once

#include <QByteArray>
#include <QString>

namespace native {

// The bytes of a small regular file. It is opened without blocking, and what was opened is
// checked rather than the name, so that a named pipe, a device or a directory is refused at once
// and a name swapped after a check cannot slip through; a file larger than maxSize is refused
// without being read. On failure error says why, in Czech, and bytes is empty.
struct FileBytes
{
    QByteArray bytes;
    QString error;
};
FileBytes readFileBytes(const QString &fileName, qint64 maxSize);

} // namespace native
