#include "platform/keys.h"

#include <algorithm>
#include <array>

#include "platform/utf.h"

namespace dbb::platform {

bool KeyTypesCharacter(std::string_view key, bool control, bool alt) {
    if (alt) return false;
    // A named key ("Enter", "ArrowLeft", "Dead") is longer than one character.
    const bool oneCharacter = Utf32(key).size() == 1;
    if (control) {
        if (!oneCharacter || key.size() != 1) return false;
        const char c = key.front();
        // Ctrl with a letter or one of @ [ \ ] ^ _ gives the control characters 0x00..0x1F.
        return (c >= 'a' && c <= 'z') || (c >= '@' && c <= '_');
    }
    if (oneCharacter) return true;
    static constexpr std::array<std::string_view, 4> kTypingNames{"Enter", "Tab", "Escape",
                                                                  "Backspace"};
    return std::find(kTypingNames.begin(), kTypingNames.end(), key) != kTypingNames.end();
}

}  // namespace dbb::platform
