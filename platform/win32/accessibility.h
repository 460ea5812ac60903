// What a screen reader says a control is, for controls whose caption does not say it.
#pragma once

#include <string>

#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

// Best effort: where Windows' accessibility services are missing, nothing happens.
void NameForScreenReaders(HWND control, const std::wstring& name);

}  // namespace dbb::platform::win32
