#pragma once

// The lesson's texts are the platform's strings: 16-bit Unicode, as a window and the generated
// Pascal count their characters. A few operations on them that the standard library lacks.

#include <string>
#include <string_view>

namespace lesson {

// A number as the lesson writes it: "-12".
std::u16string decimal(long long value);

// At most count characters of text from index from (counted from 0); past the end, what is left
// or nothing, as the platform's Copy does.
std::u16string_view mid(std::u16string_view text, std::size_t from,
                        std::size_t count = std::u16string_view::npos);

// Unicode's simple case folding of one code unit (a surrogate stays as it is).
char16_t foldCase(char16_t unit);
// Negative, zero or positive as a sorts before, with or after b once both are case-folded.
int compareIgnoringCase(std::u16string_view a, std::u16string_view b);

// The text in UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

} // namespace lesson
