/*
 * Applies a navigation button's step to the command selection, and advances the banner by one
 * character per tick.
 */
#include "lesson/navigation.h"

#include "lesson/options.h"
#include "platform/random.h"

namespace lesson {

int navigate(int selection, Step step)
{
    constexpr int LastCommand = int(commandItems.size()) - 1;
    switch (step) {
    case Step::ToStart:
        return 0;
    case Step::Back:
        // From -1 (nothing chosen), Back keeps -1 and Forward gives 0.
        return selection > 0 ? selection - 1 : selection;
    case Step::Forward:
        return selection < LastCommand ? selection + 1 : selection;
    }
    return selection;
}

BannerCell Banner::BannerStep()
{
    ++BannerPos;
    // After the 20th character it wraps to 1, under a newly drawn shade.
    if (BannerPos > int(BannerText.size())) {
        BannerPos = 1;
        m_shade = platform::RGB(platform::Random(256), 0, 0);
    }
    return {8 * BannerPos, BannerText[std::size_t(BannerPos - 1)], m_shade};
}

} // namespace lesson
