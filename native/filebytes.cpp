#include "native/filebytes.h"

#include "platform/bitmapfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace native {

namespace {

// Closes the descriptor unless a QFile has taken it over.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString reasonText(std::u16string_view reason)
{
    return QString(reinterpret_cast<const QChar *>(reason.data()), qsizetype(reason.size()));
}

FileBytes failure(const QString &why)
{
    return {{}, why};
}

} // namespace

FileBytes readFileBytes(const QString &fileName, qint64 maxSize)
{
    Descriptor descriptor;
    descriptor.fd = ::open(QFile::encodeName(fileName).constData(),
                           O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor.fd < 0)
        return failure(errno == ENOENT || errno == ENOTDIR ? reasonText(platform::FileMissing)
                                                           : qt_error_string(errno));
    struct stat status;
    if (::fstat(descriptor.fd, &status) != 0)
        return failure(qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return failure(reasonText(platform::NotAFile));
    if (status.st_size > maxSize)
        return failure(reasonText(platform::FileTooLarge));

    QFile file;
    if (!file.open(descriptor.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return failure(file.errorString());
    descriptor.fd = -1;
    // Read what the size says and one byte more, so that a file grown since the check is
    // noticed; files in /proc say 0 and are read up to the limit. Asking for the limit outright
    // would allocate all of it for every file.
    const qint64 known = status.st_size;
    QByteArray bytes = file.read(known > 0 ? known + 1 : maxSize + 1);
    if (known > 0 && bytes.size() > known)
        bytes += file.read(maxSize + 1 - bytes.size());
    if (bytes.size() > maxSize)
        return failure(reasonText(platform::FileTooLarge));
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    return {bytes, {}};
}

} // namespace native
