#pragma once

// The commands the window adds beyond the lesson: the picture's menu on Image1 and the project
// export in Memo1's menu, with the file types, names and messages of their saves. Every window
// offers them with these texts.

#include "platform/bitmap.h"

#include <array>
#include <string>
#include <string_view>

namespace lesson {

inline constexpr std::u16string_view CopyPictureCommand = u"Kopírovat obrázek";
inline constexpr std::u16string_view SavePictureCommand = u"Uložit obrázek…";
inline constexpr std::u16string_view SaveProjectCommand = u"Uložit jako projekt Lazarus…";
// Memo1's own commands, for a window whose toolkit gives the text field no menu of its own that
// the export could join.
inline constexpr std::u16string_view CopyTextCommand = u"Kopírovat";
inline constexpr std::u16string_view SelectAllCommand = u"Vybrat vše";
// Both picture commands work from anywhere in the window: Ctrl+Shift and this letter.
inline constexpr char16_t CopyPictureKey = u'C';
inline constexpr char16_t SavePictureKey = u'S';

enum class PictureFormat { Png, Bmp };
struct PictureType
{
    PictureFormat format;
    std::u16string_view filter; // as a save dialog lists it
    std::u16string_view suffix;
    std::u16string_view mediaType;
};
// PNG first: offered until the student picks another.
inline constexpr std::array<PictureType, 2> pictureTypes = {{
    {PictureFormat::Png, u"Obrázek PNG (*.png)", u"png", u"image/png"},
    {PictureFormat::Bmp, u"Obrázek BMP (*.bmp)", u"bmp", u"image/bmp"},
}};
// The file's bytes, the same from every window.
std::string pictureFile(const platform::Bitmap &bitmap, PictureFormat format);

// The type a file name says by its suffix (any case), or nullptr.
const PictureType *pictureTypeOfName(std::u16string_view name);

inline constexpr std::u16string_view PictureName = u"grafika"; // proposed, with the suffix
inline constexpr std::u16string_view SavePictureTitle = u"Uložit obrázek";
inline constexpr std::u16string_view FileExists = u"takový soubor už existuje";
// Obrázek se nepodařilo uložit do souboru „path“: problem
std::u16string pictureNotSaved(std::u16string_view path, std::u16string_view problem);

inline constexpr std::u16string_view ProjectFolderTitle = u"Složka pro projekt Lazarus";
inline constexpr std::u16string_view ProjectArchiveName = u"grafika.zip";
// Ve složce „folder“ už projekt je (names). Chcete ho nahradit?
std::u16string projectReplaceQuestion(std::u16string_view folder, std::u16string_view names);
// Projekt se nepodařilo uložit do složky „folder“: reason
std::u16string projectNotSaved(std::u16string_view folder, std::u16string_view reason);
inline constexpr std::u16string_view FolderNotCreated = u"složku nelze vytvořit.";
inline constexpr std::u16string_view FolderNotWritable = u"do složky nelze zapisovat.";
std::u16string fileNotReplaced(std::u16string_view name); // soubor name nelze nahradit.
std::u16string fileNotWritten(std::u16string_view name);  // soubor name nelze zapsat.
// What the student is told once the project is in the folder, or downloaded as the archive;
// commentedLines of the procedure are text the lesson did not write.
std::u16string projectSaved(std::u16string_view folder, int commentedLines);
std::u16string projectDownloaded(int commentedLines);

// Where a browser stands between the page and the files.
inline constexpr std::u16string_view PictureNotCopied =
    u"Obrázek se nepodařilo zkopírovat do schránky: prohlížeč to nedovolil.";
inline constexpr std::u16string_view PictureCopyUnsupported =
    u"Obrázek se nepodařilo zkopírovat do schránky: tento prohlížeč obrázky do schránky "
    u"nevkládá. Uložte ho příkazem „Uložit obrázek…“.";
inline constexpr std::u16string_view PictureSaveCancelled = u"Obrázek nebyl uložen.";
inline constexpr std::u16string_view ProjectSaveCancelled = u"Projekt nebyl uložen.";
// The page's own dialogs: where a browser has no file dialog, the picture's name and type are
// asked here, and a project about to replace one is confirmed.
inline constexpr std::u16string_view FileNameLabel = u"Název souboru:";
inline constexpr std::u16string_view FileTypeLabel = u"Typ souboru:";
inline constexpr std::u16string_view SaveButton = u"Uložit";
inline constexpr std::u16string_view CancelButton = u"Zrušit";
inline constexpr std::u16string_view YesButton = u"Ano";
inline constexpr std::u16string_view NoButton = u"Ne";
inline constexpr std::u16string_view OkButton = u"OK";
inline constexpr std::u16string_view DiskFull = u"na disku není dost místa.";
inline constexpr std::u16string_view WriteRefused = u"prohlížeč do ní nedovolil zapisovat.";

} // namespace lesson
