// Which key presses type a character, for a face whose system names keys instead of sending the
// characters they type (a browser). It answers as Windows does: a printable key, Space, Enter,
// Tab, Escape and Backspace type one; with Ctrl, only the keys that make a control character
// (a letter, [ \ ] and the like) do; with Alt, none does.
#pragma once

#include <string_view>

namespace dbb::platform {

// `key` is the key's name as KeyboardEvent.key gives it ("a", "中", "Enter", "F5").
bool KeyTypesCharacter(std::string_view key, bool control, bool alt);

}  // namespace dbb::platform
