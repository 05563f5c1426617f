/*
 * Writes the picture file's bytes, finds a picture type from a file name's suffix, and builds the
 * Czech messages for picture and project saves. Each message joins fixed phrases with the folder,
 * path, name or reason the caller supplies. The two success messages for projects add the note
 * about commented text only when the count of such lines is positive.
 */
#include "lesson/menus.h"

#include "platform/imagefile.h"

#include <initializer_list>

namespace lesson {

namespace {

std::u16string joined(std::initializer_list<std::u16string_view> parts)
{
    std::u16string text;
    for (const std::u16string_view part : parts)
        text += part;
    return text;
}

bool sameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    // Only A-Z are folded, by adding 32 to reach a-z; any other character, accented ones included,
    // must match exactly.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

constexpr std::u16string_view CommentedNote =
    u" Text napsaný do pole s konkrétním tvarem příkazu je v proceduře jako komentář.";

} // namespace

std::string pictureFile(const platform::Bitmap &bitmap, PictureFormat format)
{
    // Any format other than Bmp is written as PNG.
    return format == PictureFormat::Bmp ? platform::bmpFile(bitmap) : platform::pngFile(bitmap);
}

const PictureType *pictureTypeOfName(std::u16string_view name)
{
    const std::size_t dot = name.rfind(u'.');
    const std::size_t slash = name.find_last_of(u"/\\");
    // No dot, or a dot only before the last separator as in "dir.v/file", means there is no suffix
    // and so no type.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && slash > dot))
        return nullptr;
    // The suffix is everything after the last dot, so "a.PNG" matches png, and so does
    // "a.tar.png".
    for (const PictureType &type : pictureTypes)
        if (sameIgnoringAsciiCase(name.substr(dot + 1), type.suffix))
            return &type;
    return nullptr;
}

std::u16string pictureNotSaved(std::u16string_view path, std::u16string_view problem)
{
    return joined({u"Obrázek se nepodařilo uložit do souboru „", path, u"“: ", problem});
}

std::u16string projectReplaceQuestion(std::u16string_view folder, std::u16string_view names)
{
    return joined({u"Ve složce „", folder, u"“ už projekt je (", names, u"). Chcete ho nahradit?"});
}

std::u16string projectNotSaved(std::u16string_view folder, std::u16string_view reason)
{
    return joined({u"Projekt se nepodařilo uložit do složky „", folder, u"“: ", reason});
}

std::u16string fileNotReplaced(std::u16string_view name)
{
    return joined({u"soubor ", name, u" nelze nahradit."});
}

std::u16string fileNotWritten(std::u16string_view name)
{
    return joined({u"soubor ", name, u" nelze zapsat."});
}

std::u16string projectSaved(std::u16string_view folder, int commentedLines)
{
    // An empty view adds nothing, so with zero or negative commentedLines the message ends at the
    // hint about grafika.lpi.
    return joined({u"Projekt je uložen ve složce „", folder,
                   u"“. V Lazaru otevřete soubor grafika.lpi.",
                   commentedLines > 0 ? CommentedNote : std::u16string_view()});
}

std::u16string projectDownloaded(int commentedLines)
{
    return joined({u"Projekt je stažen jako ", ProjectArchiveName,
                   u". Rozbalte ho do složky a v Lazaru otevřete soubor grafika.lpi.",
                   commentedLines > 0 ? CommentedNote : std::u16string_view()});
}

} // namespace lesson
