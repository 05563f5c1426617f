#pragma once

// The lesson's procedure taken home: a Free Pascal / Lazarus project whose form draws it.
// The listing keeps the quotes the lesson teaches (´); the project's unit holds the same
// procedure written as the compiler reads it.

#include <string>
#include <string_view>
#include <vector>

namespace lesson {

struct PascalProcedure
{
    // "procedure grafika;" to "  end;", one line for each line of the listing's procedure.
    std::vector<std::u16string> lines;
    // How many of them are text the lesson did not write (typed into Edit2), kept as comments.
    int commentedLines = 0;
};

// The procedure of a listing (the lines of Memo1 as a pass writes them). Every line the lesson
// writes stays as it is, with its strings in Pascal's quotes; any other line becomes a comment.
PascalProcedure pascalProcedure(const std::vector<std::u16string> &listing);

// text as a Pascal string constant: 'it''s', with the characters a quoted string cannot hold
// written as #nn codes.
std::u16string pascalString(std::u16string_view text);

struct ProjectFile
{
    std::u16string name;
    std::string contents; // UTF-8
};

// The program, the unit with TForm1, its form and the project file for the Lazarus IDE.
std::vector<ProjectFile> lazarusProject(const PascalProcedure &procedure);

// When an archive's files were written, in local time as zip keeps it (from 1980 to 2107, to the
// even second).
struct ArchiveTime
{
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// files as one zip archive for a browser's download, each entry deflated where that makes it
// smaller, with no folder: unpacked, the files are byte for byte those a folder save writes.
std::string projectArchive(const std::vector<ProjectFile> &files, const ArchiveTime &time);

} // namespace lesson
