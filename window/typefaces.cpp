#include "window/typefaces.h"

#include "native/filebytes.h"

#include <QDir>
#include <QFontDatabase>
#include <QtEndian>


using namespace Qt::StringLiterals;

namespace window {

namespace {

const QString WindowFamily = u"Tahoma"_s;

// Tahoma's regular face is 145 kB; a file far larger is not it.
constexpr qint64 MaxTypefaceFileSize = 4 * 1024 * 1024;

// Whether bytes hold a whole TrueType or OpenType font: a font header, and every table its
// directory lists within the bytes. The font engine takes a font cut short without a word and
// then draws from beyond its end.
bool wholeFont(const QByteArray &bytes)
{
    constexpr qsizetype HeaderSize = 12, RecordSize = 16;
    if (bytes.size() < HeaderSize)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 version = qFromBigEndian<quint32>(data);
    constexpr quint32 TrueType = 0x00010000, OpenType = 0x4F54544F /* OTTO */,
                      AppleTrueType = 0x74727565 /* true */;
    if (version != TrueType && version != OpenType && version != AppleTrueType)
        return false;
    const qsizetype tables = qFromBigEndian<quint16>(data + 4);
    if (tables == 0 || bytes.size() < HeaderSize + RecordSize * tables)
        return false;
    for (qsizetype i = 0; i < tables; ++i) {
        const uchar *record = data + HeaderSize + RecordSize * i;
        const quint64 offset = qFromBigEndian<quint32>(record + 8),
                      length = qFromBigEndian<quint32>(record + 12);
        if (offset + length > quint64(bytes.size()))
            return false;
    }
    return true;
}

} // namespace

QString typefaceFolder()
{
    return QStringLiteral(TVAROLAB_FONT_DIR);
}

int addTypefaceFile(const QString &path, const QString &family, QString *why)
{
    const native::FileBytes file = native::readFileBytes(path, MaxTypefaceFileSize);
    if (!file.error.isEmpty()) {
        *why = file.error;
        return -1;
    }
    if (!wholeFont(file.bytes)) {
        *why = u"není to celé písmo"_s;
        return -1;
    }
    const int id = QFontDatabase::addApplicationFontFromData(file.bytes);
    if (id < 0) {
        *why = u"není to písmo"_s;
        return -1;
    }
    if (!QFontDatabase::applicationFontFamilies(id).contains(family)) {
        QFontDatabase::removeApplicationFont(id);
        *why = u"není to písmo %1"_s.arg(family);
        return -1;
    }
    return id;
}

QString provideWindowTypeface(const QString &folder)
{
    if (QFontDatabase::hasFamily(WindowFamily))
        return {};
    const QString path = QDir(folder).filePath(u"tahoma.ttf"_s);
    QString why;
    if (addTypefaceFile(path, WindowFamily, &why) >= 0)
        return {};
    return u"tvarolab: písmo %1 ze souboru \"%2\" nelze použít (%3); okno použije náhradní písmo"_s
        .arg(WindowFamily, path, why);
}

} // namespace window
