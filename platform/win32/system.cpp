// What the Win32 face takes from Windows without a window: code page 936 as Windows converts it,
// and the program's own resources. Both work during static initialisation.

#include "platform/win32/system.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cp936.h"
#include "platform/face.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform {

int Cp936Bytes(char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return -1;
    wchar_t units[2];
    int length = 1;
    if (character >= 0x10000) {
        units[0] = static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        length = 2;
    } else {
        units[0] = static_cast<wchar_t>(character);
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    // No best fit: a character that would travel as a look-alike has no code.
    const int size = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, units, length, bytes,
                                         sizeof bytes, nullptr, &usedDefault);
    return size <= 0 || usedDefault ? -1 : size;
}

std::optional<std::vector<std::uint8_t>> ReadResource(std::string_view type,
                                                      std::string_view name) {
    const HMODULE program = GetModuleHandleW(nullptr);
    const HRSRC found =
        FindResourceW(program, win32::Wide(name).c_str(), win32::Wide(type).c_str());
    if (found == nullptr) return std::nullopt;
    const HGLOBAL loaded = LoadResource(program, found);
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
    if (bytes == nullptr) return std::nullopt;
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(program, found));
}

}  // namespace dbb::platform

namespace dbb::platform::win32 {

void UseCom() {
    static const HRESULT initialised =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    static_cast<void>(initialised);
}

}  // namespace dbb::platform::win32
