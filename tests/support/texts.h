#pragma once

// The engine's texts compared as QStrings, whose failures QtTest prints.

#include "window/texts.h"

#include <optional>

using window::qtext;
using window::qtexts;
using window::u16;

// A text the pass left alone (std::nullopt) as a null QString.
inline QString qoptional(const std::optional<std::u16string> &text)
{
    return text ? window::qtext(*text) : QString();
}
