/*
 * Small text helpers: decimal formatting, a substring that never throws, and conversion from
 * UTF-16 to UTF-8.
 */
#include "lesson/text.h"

namespace lesson {

std::u16string decimal(long long value)
{
    // to_string yields only ASCII digits and '-', so widening each char keeps them: -42 becomes
    // u"-42".
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string_view mid(std::u16string_view text, std::size_t from, std::size_t count)
{
    // substr would throw when from is past the end; here that case gives an empty view, and count
    // is clamped to the end.
    return from >= text.size() ? std::u16string_view() : text.substr(from, count);
}

std::string toUtf8(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one are joined: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            utf8 += char(c);
        } else if (c < 0x800) {
            utf8 += char(0xC0 | c >> 6);
            utf8 += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += char(0xE0 | c >> 12);
            utf8 += char(0x80 | (c >> 6 & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        } else {
            utf8 += char(0xF0 | c >> 18);
            utf8 += char(0x80 | (c >> 12 & 0x3F));
            utf8 += char(0x80 | (c >> 6 & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

} // namespace lesson
