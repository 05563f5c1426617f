#pragma once

#include <QImage>
#include <QString>

#include <stdexcept>

namespace native {

// Raised when a file cannot be opened or read as a bitmap; the text names the file.
class EFOpenError : public std::runtime_error
{
public:
    explicit EFOpenError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Loads a Windows bitmap (.bmp) by its name, relative to the working directory.
QImage loadBitmap(const QString &fileName);

} // namespace native
