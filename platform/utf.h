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

}  // namespace dbb::platform
