/*
 * Turns the lesson's listing into a Lazarus project and packs it as one zip. pascalProcedure walks
 * the lines of the listing's procedure. It keeps each line the lesson itself can write: blanks,
 * the property lines collected once from the listing builder, command lines matched against digit
 * patterns, and the font name line. On the way it rewrites the lesson's ´ quotes into Pascal's,
 * and turns any other line into a counted comment. lazarusProject wraps the kept lines in fixed
 * program, unit, form and project texts. projectArchive writes those files as local entries, then
 * a central directory and its end record. The only state shared between calls is the property-line
 * set, built on first use.
 */
#include "lesson/lazarusproject.h"

#include "lesson/listing.h"
#include "lesson/text.h"
#include "platform/deflate.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <utility>

namespace lesson {

namespace {

bool isControl(char16_t c)
{
    // The characters that pascalString and commented write as #nn codes rather than as themselves:
    // the ASCII controls and DEL.
    return c < 32 || c == 127;
}

// White space as a memo line may hold it: blanks, the ASCII controls for white space, and the
// Unicode separators.
bool isSpace(char16_t c)
{
    // 0x09 to 0x0D are tab, line feed, vertical tab, form feed and carriage return.
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool isBlank(std::u16string_view line)
{
    // An empty line counts as blank, since all_of holds on an empty range.
    return std::all_of(line.begin(), line.end(), isSpace);
}

// Every property line the listing can hold, made by the listing's own code for each item.
const std::set<std::u16string, std::less<>> &propertyLines()
{
    // Built once, on the first call; a function-local static is initialised exactly once, even
    // with several threads.
    static const std::set<std::u16string, std::less<>> lines = [] {
        std::set<std::u16string, std::less<>> all;
        for (int s = 0; s < SelectorCount; ++s) { // the command's items make no property line
            const std::size_t items = itemTextsOf(Selector(s)).size();
            for (std::size_t i = 0; i < items; ++i) {
                // Only one selector is chosen per build, so every item's lines show up as the
                // listing writes them for that item alone.
                Selections selections = nothingChosen();
                selections[std::size_t(s)] = int(i);
                CodeLines code;
                BuildPropertyLines(code, selections, {});
                // FontNameLine and CommandLine are left out: pascalProcedure recognises the font
                // name line by its start and end, and command lines by pattern.
                for (const std::u16string *line :
                     {&code.PenColorLine, &code.PenStyleLine, &code.PenWidthLine,
                      &code.BrushColorLine, &code.BrushStyleLine, &code.FontStyleLine1,
                      &code.FontStyleLine2, &code.FontColorLine, &code.FontSizeLine})
                    if (!isBlank(*line))
                        all.insert(*line);
            }
        }
        return all;
    }();
    return lines;
}

// Whether text matches pattern, where '#' stands for 1 to 4 digits and '@' for a number 0 to 255
// of 1 to 3 digits; every other character stands for itself.
bool matches(std::u16string_view text, std::u16string_view pattern)
{
    // Position in text reached so far; each literal pattern character must match text at that
    // position.
    std::size_t at = 0;
    for (const char16_t p : pattern) {
        if (p != u'#' && p != u'@') {
            if (at >= text.size() || text[at] != p)
                return false;
            ++at;
            continue;
        }
        const std::size_t most = p == u'#' ? 4 : 3;
        std::size_t digits = 0;
        int value = 0;
        while (at < text.size() && digits < most && text[at] >= u'0' && text[at] <= u'9') {
            value = value * 10 + (text[at] - u'0');
            ++at;
            ++digits;
        }
        // A digit still left after the run rejects the text, so "12345" fails '#' instead of
        // splitting. '@' also rejects values such as 300. Trace: "(10,240)" against "(#,#)"
        // consumes "10", ",", "240" and ")", and ends with at equal to the text's size.
        if (digits == 0 || (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ||
            (p == u'@' && value > 255))
            return false;
    }
    // Text left over after the pattern fails the match.
    return at == text.size();
}

// The command lines, as the pass writes their concrete forms with the sliders' numbers (an RGB
// takes bytes).
bool isCommandLine(std::u16string_view line)
{
    // Each form is four spaces of indent plus an Edit2 text from runCommand, as BuildCommandLine
    // writes it. The line command's MoveTo ends up on a line of its own, because the CR LF inside
    // CommandLine splits it. Edit2 text the student typed matches none of these forms and becomes
    // a comment.
    static constexpr std::u16string_view forms[] = {
        u"    form1.image1.canvas.MoveTo (#,#);",
        u"    form1.image1.canvas.LineTo (#,#);",
        u"    form1.image1.canvas.rectangle (#,#,#,#);",
        u"    form1.image1.canvas.ellipse (#,#,#,#);",
        u"    form1.image1.canvas.pixels [#,#]:=RGB(@,@,@);",
        u"    form1.image1.canvas.TextOut(#,#,´text´);",
    };
    return std::any_of(std::begin(forms), std::end(forms),
                       [line](std::u16string_view form) { return matches(line, form); });
}

// The two ends of the font name line that BuildPropertyLines writes; the name between them is any
// text.
constexpr std::u16string_view FontNameStart = u"    form1.image1.canvas.Font.Name:=´";
constexpr std::u16string_view FontNameEnd = u"´;";

// A line the lesson did not write, kept for the student to read: "    // text".
std::u16string commented(std::u16string_view line)
{
    // The leading spaces are kept, so the comment lines up with the statements around it.
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == u' ')
        ++indent;
    std::u16string text(line.substr(0, indent));
    text += u"// ";
    // Controls become #nn codes, so a tab in the typed text becomes "#9" in the comment.
    for (const char16_t c : line.substr(indent))
        if (isControl(c))
            text += u'#' + decimal(c);
        else
            text += c;
    return text;
}

std::u16string replaced(std::u16string text, std::u16string_view what, std::u16string_view with)
{
    // The search resumes after the inserted text, so a replacement that itself contains what is
    // not replaced again.
    for (std::size_t at = text.find(what); at != std::u16string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

std::u16string pascalString(std::u16string_view text)
{
    std::u16string pascal;
    // Whether a quote is open: it is opened before a printable character and closed before a #nn
    // code. Trace: "a\tb" gives 'a' then #9 then 'b', written as 'a'#9'b'.
    bool quoted = false;
    for (const char16_t c : text) {
        if (isControl(c)) {
            if (quoted)
                pascal += u'\'';
            quoted = false;
            pascal += u'#' + decimal(c);
            continue;
        }
        if (!quoted)
            pascal += u'\'';
        quoted = true;
        pascal += c;
        // A quote inside the text is doubled, so "it's" becomes 'it''s'.
        if (c == u'\'')
            pascal += c;
    }
    if (quoted)
        pascal += u'\'';
    // Empty text gives '', the empty Pascal string.
    return pascal.empty() ? u"''" : pascal;
}

PascalProcedure pascalProcedure(const std::vector<std::u16string> &listing)
{
    PascalProcedure procedure;
    // The first line that equals the header exactly starts the procedure.
    const auto found = std::find(listing.begin(), listing.end(), u"procedure grafika;");
    const std::size_t first = std::size_t(found - listing.begin());
    // At least header, begin, one body line and end are needed; otherwise no lines and a count of
    // zero come back. WriteListing always writes a trail line, so its listings reach four.
    if (found == listing.end() || listing.size() - first < 4)
        return procedure;
    // The header and the line after it are kept as they stand, unchecked.
    procedure.lines = {listing[first], listing[first + 1]}; // "  begin"
    // The listing's last line is taken as the procedure's end, whatever lies between.
    const std::size_t last = listing.size() - 1;            // "  end;"
    for (std::size_t i = first + 2; i < last; ++i) {
        const std::u16string &line = listing[i];
        // Blanks include the trail line of spaces that WriteListing writes when no statement
        // precedes it.
        if (isBlank(line) || propertyLines().contains(line)) {
            procedure.lines.push_back(line);
        } else if (isCommandLine(line)) {
            procedure.lines.push_back(replaced(line, u"´text´", u"'text'"));
        } else if (line.starts_with(FontNameStart) && line.ends_with(FontNameEnd) &&
                   line.size() >= FontNameStart.size() + FontNameEnd.size()) {
            const std::u16string_view name = std::u16string_view(line).substr(
                FontNameStart.size(), line.size() - FontNameStart.size() - FontNameEnd.size());
            // The start loses its ´ and the name gets Pascal quotes: ´Arial´ becomes 'Arial', and
            // an empty name becomes ''.
            procedure.lines.push_back(
                std::u16string(FontNameStart.substr(0, FontNameStart.size() - 1)) +
                pascalString(name) + u';');
        } else {
            procedure.lines.push_back(commented(line));
            ++procedure.commentedLines;
        }
    }
    // The last line is copied as it stands.
    procedure.lines.push_back(listing[last]);
    return procedure;
}

namespace {

std::string programFile()
{
    // The program's uses clause names Unit1, the unit that unitFile writes.
    return R"(program grafika;

{$mode objfpc}{$H+}

uses
  Interfaces, Forms, Unit1;

begin
  Application.Initialize;
  Application.CreateForm(TForm1, Form1);
  Application.Run;
end.
)";
}

std::string unitFile(const PascalProcedure &procedure)
{
    // The procedure's lines go into the implementation ahead of FormCreate, because Pascal needs
    // grafika declared before FormCreate calls it.
    std::string unit = R"(unit Unit1;

{$mode objfpc}{$H+}

interface

uses
  Classes, SysUtils, Forms, Controls, Graphics, ExtCtrls, LCLIntf;

type
  TForm1 = class(TForm)
    Image1: TImage;
    procedure FormCreate(Sender: TObject);
  end;

var
  Form1: TForm1;

implementation

{$R *.lfm}

{ Procedura z lekce Tvarolab. }
)";
    // Each line is converted to UTF-8 and ended with LF alone.
    for (const std::u16string &line : procedure.lines)
        unit += toUtf8(line) + '\n';
    unit += R"(
procedure TForm1.FormCreate(Sender: TObject);
begin
  { Bílá plocha s černým rámečkem, jak ji lekce vymaže. }
  Image1.Canvas.Rectangle(0, 0, Image1.Width, Image1.Height);
  grafika;
end;

end.
)";
    return unit;
}

// Image1 at the lesson's place and size, with the same margin right and below; not scaled to the
// screen, so that its pixels are the lesson's.
std::string formFile()
{
    // Width 172 is left 11 + Image1's 150 + 11 on the right. Height 457 is top 21 + 425 + 11
    // below.
    return R"(object Form1: TForm1
  Left = 200
  Height = 457
  Top = 100
  Width = 172
  ClientHeight = 457
  ClientWidth = 172
  Caption = 'grafika'
  Position = poScreenCenter
  OnCreate = FormCreate
  object Image1: TImage
    Left = 11
    Top = 21
    Width = 150
    Height = 425
  end
end
)";
}

std::string projectFile()
{
    // The unit file names must match those lazarusProject gives: grafika.lpr and unit1.pas.
    return R"xml(<?xml version="1.0" encoding="UTF-8"?>
<CONFIG>
  <ProjectOptions>
    <Version Value="12"/>
    <General>
      <SessionStorage Value="InProjectDir"/>
      <Title Value="grafika"/>
    </General>
    <BuildModes>
      <Item Name="Default" Default="True"/>
    </BuildModes>
    <RequiredPackages>
      <Item>
        <PackageName Value="LCL"/>
      </Item>
    </RequiredPackages>
    <Units>
      <Unit>
        <Filename Value="grafika.lpr"/>
        <IsPartOfProject Value="True"/>
      </Unit>
      <Unit>
        <Filename Value="unit1.pas"/>
        <IsPartOfProject Value="True"/>
        <ComponentName Value="Form1"/>
        <HasResources Value="True"/>
        <ResourceBaseClass Value="Form"/>
        <UnitName Value="Unit1"/>
      </Unit>
    </Units>
  </ProjectOptions>
  <CompilerOptions>
    <Version Value="11"/>
    <Target>
      <Filename Value="grafika"/>
    </Target>
    <SearchPaths>
      <UnitOutputDirectory Value="lib/$(TargetCPU)-$(TargetOS)"/>
    </SearchPaths>
  </CompilerOptions>
</CONFIG>
)xml";
}

} // namespace

std::vector<ProjectFile> lazarusProject(const PascalProcedure &procedure)
{
    // The names match those listed in projectFile and used in the program's uses clause.
    return {{u"grafika.lpi", projectFile()},
            {u"grafika.lpr", programFile()},
            {u"unit1.pas", unitFile(procedure)},
            {u"unit1.lfm", formFile()}};
}

namespace {

void putLittleEndian(std::string &out, std::uint32_t value, int bytes)
{
    // Lowest byte first, and only the low bytes are written, so 0x04034B50 becomes 50 4B 03 04.
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(value >> (8 * i) & 0xFF));
}

// MS-DOS's date and time fields, as zip holds them.
std::pair<std::uint32_t, std::uint32_t> dosDateAndTime(const ArchiveTime &time)
{
    // Out-of-range fields are clamped so they cannot spill into the neighbouring bit fields.
    const auto within = [](int value, int low, int high) {
        return std::uint32_t(std::clamp(value, low, high));
    };
    // The year since 1980 goes in bits 9 to 15, the month in bits 5 to 8 and the day in bits 0 to
    // 4.
    const std::uint32_t date = (within(time.year, 1980, 2107) - 1980) << 9 |
                               within(time.month, 1, 12) << 5 | within(time.day, 1, 31);
    // Hours go in bits 11 to 15, minutes in bits 5 to 10 and half-seconds below. Trace: 13:45:31
    // gives 26624 + 1440 + 15 = 28079, so an odd second rounds down.
    const std::uint32_t clock = within(time.hour, 0, 23) << 11 | within(time.minute, 0, 59) << 5 |
                                within(time.second, 0, 59) / 2;
    return {date, clock};
}

} // namespace

std::string projectArchive(const std::vector<ProjectFile> &files, const ArchiveTime &time)
{
    // Version 2.0 in the zip format's units of a tenth.
    constexpr std::uint32_t VersionNeeded = 20; // deflate
    // General-purpose flag bit 11 marks the names as UTF-8.
    constexpr std::uint32_t NamesInUtf8 = 1u << 11;
    const auto [date, clock] = dosDateAndTime(time);
    std::string archive;
    std::string directory;
    for (const ProjectFile &file : files) {
        const std::string name = toUtf8(file.name);
        const std::span<const std::uint8_t> contents(
            reinterpret_cast<const std::uint8_t *>(file.contents.data()), file.contents.size());
        std::string packed = platform::deflate(contents);
        // An entry whose deflated form is no smaller, equal size included, is stored as it is.
        const bool deflated = packed.size() < file.contents.size();
        if (!deflated)
            packed = file.contents;
        // Where this entry's local header starts; the directory entry points back to it.
        const std::uint32_t offset = std::uint32_t(archive.size());
        // What the local header and the directory's entry share, from the version needed on.
        std::string common;
        putLittleEndian(common, VersionNeeded, 2);
        putLittleEndian(common, NamesInUtf8, 2);
        // Compression method 8 is deflate and 0 is stored.
        putLittleEndian(common, deflated ? 8 : 0, 2);
        putLittleEndian(common, clock, 2);
        putLittleEndian(common, date, 2);
        // The CRC is taken over the unpacked contents, as zip requires.
        putLittleEndian(common, platform::crc32(contents), 4);
        // The packed size comes first, then the unpacked size, each as a 32-bit field of the plain
        // zip format.
        putLittleEndian(common, std::uint32_t(packed.size()), 4);
        putLittleEndian(common, std::uint32_t(file.contents.size()), 4);
        putLittleEndian(common, std::uint32_t(name.size()), 2);
        putLittleEndian(common, 0, 2); // no extra field

        // Local file header signature.
        putLittleEndian(archive, 0x04034B50, 4);
        archive += common;
        archive += name;
        archive += packed;

        // Central directory entry signature.
        putLittleEndian(directory, 0x02014B50, 4);
        // A high byte of 0 in made-by means MS-DOS attributes.
        putLittleEndian(directory, VersionNeeded, 2); // made by: MS-DOS attributes, version 2.0
        directory += common;
        putLittleEndian(directory, 0, 2); // no comment
        putLittleEndian(directory, 0, 2); // disk
        putLittleEndian(directory, 0, 2); // internal attributes
        putLittleEndian(directory, 0, 4); // external attributes: an ordinary file
        putLittleEndian(directory, offset, 4);
        directory += name;
    }
    // The directory follows the last entry's data directly.
    const std::uint32_t directoryOffset = std::uint32_t(archive.size());
    archive += directory;
    // End of central directory record: signature, then this disk and the directory's disk, both 0.
    putLittleEndian(archive, 0x06054B50, 4);
    putLittleEndian(archive, 0, 2);
    putLittleEndian(archive, 0, 2);
    // Entries on this disk, then entries in all; with one disk the counts are the same.
    putLittleEndian(archive, std::uint32_t(files.size()), 2);
    putLittleEndian(archive, std::uint32_t(files.size()), 2);
    putLittleEndian(archive, std::uint32_t(directory.size()), 4);
    putLittleEndian(archive, directoryOffset, 4);
    putLittleEndian(archive, 0, 2); // no comment
    return archive;
}

} // namespace lesson
