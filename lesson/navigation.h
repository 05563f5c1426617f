#pragma once

// The button bar walks through the commands as a row of small tasks; the banner types the credit
// line a character a tick. Both are the lesson's rules, whatever window shows them.

#include "platform/color.h"

#include <optional>
#include <string_view>

namespace lesson {

enum class Step { ToStart, Back, Forward };

// The command selection after a click on a navigation button: -1 (nothing chosen) or the index
// of a command. Every click then runs one pass, whether the selection changed or not.
int navigate(int selection, Step step);

// The credit line, the first character a blank.
inline constexpr std::u16string_view BannerText = u" Napsal tým Tvarolab";

// What one tick of the banner draws: the character at x = 8 x its position, in the window's
// client coordinates, in the window font's own colour during the first cycle (no shade), then in
// the cycle's shade of red.
struct BannerCell
{
    int x = 0;
    char16_t character = u' ';
    std::optional<platform::TColor> shade;
};

class Banner
{
public:
    // The next character; after the last one it starts again in a new random shade of red.
    BannerCell BannerStep();
    // The character drawn by the latest tick, 1 .. 20; 0 before the first.
    int position() const { return BannerPos; }
    std::optional<platform::TColor> shade() const { return m_shade; }

private:
    int BannerPos = 0;
    std::optional<platform::TColor> m_shade;
};

} // namespace lesson
