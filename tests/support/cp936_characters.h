// Characters and what code page 936 makes of each: the bytes of its code, or none. Every face
// counts a character's bytes with its own system's converter; each face's tests run this one
// table through that converter, so that a character counts the same on every face.
#pragma once

#include <string_view>

namespace dbb::test_support {

struct Cp936Character {
    const char* name;
    char32_t character;
    std::string_view code;  // its bytes in code page 936; empty: it has no code
};

inline constexpr Cp936Character kCp936Characters[] = {
    {"ASCII letter", U'A', "A"},
    {"ASCII digit", U'7', "7"},
    {"GB2312 ideograph 张", U'张', "\xD5\xC5"},
    {"GB2312 ideograph 中", U'中', "\xD6\xD0"},
    {"GBK ideograph 镕", U'镕', "\xE9\x46"},
    {"GBK ideograph 喆", U'喆', "\x86\xB4"},
    {"GBK ideograph 鍾", U'鍾', "\xE6\x52"},
    {"middle dot", U'·', "\xA1\xA4"},
    {"em dash", U'—', "\xA1\xAA"},
    {"full-width colon", U'：', "\xA3\xBA"},
    {"e with acute, a pinyin letter", U'é', "\xA8\xA6"},
    {"euro sign, Windows' one byte", U'€', "\x80"},
    // Windows gives the user-defined area, and a few codes no character took, to the Private Use
    // Area, and the byte 0xFF to U+F8F5.
    {"first user-defined character", 0xE000, "\xAA\xA1"},
    {"last user-defined character", 0xE765, "\xA7\xA0"},
    {"first private code beyond the user-defined area", 0xE766, "\xA2\xAB"},
    {"last private code", 0xE864, "\xFE\xA0"},
    {"private use after the last code", 0xE865, ""},
    {"the byte 0xFF", 0xF8F5, "\xFF"},
    // No best fit: a character that would travel as a look-alike has no code.
    {"A with grave", U'À', ""},
    {"zero-width no-break space (byte-order mark)", U'\uFEFF', ""},
    {"Hangul 한", U'한', ""},
    {"Thai ก", U'ก', ""},
    {"emoji", U'😀', ""},
    {"ideograph outside GBK", U'𠀀', ""},
    {"high surrogate alone", 0xD800, ""},
    {"low surrogate alone", 0xDC00, ""},
};

// What Cp936Bytes answers for it: the code's length, or -1.
constexpr int ExpectedBytes(const Cp936Character& each) {
    return each.code.empty() ? -1 : static_cast<int>(each.code.size());
}

}  // namespace dbb::test_support
