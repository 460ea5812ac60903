// A box that takes a whole thread shows only the head of what it holds: every system's edit
// control lays a megabyte out in seconds (Wine's edit control and Chromium's text area both take
// two to three), and nobody reads a thread in a box that small anyway.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dbb::platform {

// What the box shows of `whole` (UTF-16, lines broken by "\n"): its first lines, as many as fit
// in `mostShown` units together with the closing lines that say how many more are held.
std::u16string ShownPart(std::u16string_view whole, std::size_t mostShown);

// Told when a paste makes a box show only the head of its text.
std::string HeadShownNotice();
// Told when the member edits inside a box that shows only part of its text.
std::string HeldTextNotice();

}  // namespace dbb::platform
