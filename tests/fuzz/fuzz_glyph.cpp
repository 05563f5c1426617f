// Feeds arbitrary bytes as a glyph file through the whole glyph loading: the
// file checks, the header checks and Qt's decoder, then the transparency pass.
// Any input must end in a glyph or in EFOpenError, never a crash, a sanitizer
// report or a hang.

#include "native/bitmapfile.h"
#include "window/glyph.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workDir;
QString glyphPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A pixmap needs a GUI application; the libFuzzer options are not Qt's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_glyph";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
    workDir = std::make_unique<QTemporaryDir>();
    if (!workDir->isValid())
        std::abort();
    glyphPath = workDir->filePath(QStringLiteral("Pocatek.bmp"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile file(glyphPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    try {
        const QPixmap glyph = window::loadGlyph(glyphPath);
        if (glyph.isNull())
            std::abort(); // a glyph that loads must show
    } catch (const native::EFOpenError &error) {
        if (!error.message().contains(glyphPath))
            std::abort(); // the report must name the file
    }
    return 0;
}
