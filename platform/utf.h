// Conversions between the program's UTF-8 texts and the UTF-16 and UTF-32 forms that native
// controls and character tests use. A malformed sequence or a lone surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace dbb::platform {

std::u32string Utf32(std::string_view utf8);
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);
std::string Utf8(std::u32string_view utf32);
void AppendUtf8(std::string& out, char32_t character);

// The halves of a character past U+FFFF in UTF-16.
constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace dbb::platform
