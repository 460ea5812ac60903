// Text between the program's UTF-8 and the UTF-16 of the wide Win32 calls, converted by Windows.
#pragma once

#include <string>
#include <string_view>

namespace dbb::platform::win32 {

std::wstring Wide(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A memo's lines end in "\n" in the program and in "\r\n" in an edit control.
std::wstring WithCrLf(std::wstring_view text);
std::wstring WithoutCr(std::wstring_view text);

std::u16string ToU16(std::wstring_view text);
std::wstring FromU16(std::u16string_view text);

}  // namespace dbb::platform::win32
