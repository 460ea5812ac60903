// Which named keys type a character: the welcome dialog closes on those and on no other.
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace dbb::platform {
namespace {

struct KeyCase {
    // Either the character itself or a key's name. Byte length can't tell them apart: "中" takes
    // three bytes in UTF-8, "F5" two.
    const char* key;
    bool control;
    bool alt;
    bool types;
};

TEST(KeyTypesCharacter, AnswersAsWindowsTypesCharacters) {
    // Enter, Tab, Escape and Backspace count because they yield control characters. So does Ctrl
    // with a letter of either case or "[": Ctrl+C is 0x03, Ctrl+[ is 0x1B. No row holds Ctrl and
    // Alt together.
    const KeyCase cases[] = {
        {"x", false, false, true},          {"中", false, false, true},
        {" ", false, false, true},          {"Enter", false, false, true},
        {"Tab", false, false, true},        {"Escape", false, false, true},
        {"Backspace", false, false, true},  {"Shift", false, false, false},
        {"ArrowLeft", false, false, false}, {"F5", false, false, false},
        {"Dead", false, false, false},      {"Process", false, false, false},
        {"c", true, false, true},           {"C", true, false, true},
        {"[", true, false, true},           {"1", true, false, false},
        {"Tab", true, false, false},        {"Enter", true, false, false},
        {"x", false, true, false},          {"Control", true, false, false},
    };
    for (const KeyCase& c : cases) {
        // EXPECT lets later rows run after a mismatch; the message names the row, since they all
        // fail here.
        EXPECT_EQ(KeyTypesCharacter(c.key, c.control, c.alt), c.types)
            << c.key << (c.control ? " with Ctrl" : "") << (c.alt ? " with Alt" : "");
    }
}

}  // namespace
}  // namespace dbb::platform
