// What the files of the Win32 face's window share: the ids of its classes, controls and timer,
// the windows that exist, and helpers of the system.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/face_window.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

// The window class of a tab control's pages.
inline constexpr wchar_t kPageClass[] = L"DbbPage";
// Child control ids: the row's index past the ids the dialog manager gives a meaning (IDOK...).
inline constexpr int kFirstId = 100;
inline constexpr UINT_PTR kNoticeTimer = 1;

// Every window of the face that exists, in the order they were made.
inline std::vector<NativeWindow*>& Windows() {
    static std::vector<NativeWindow*> windows;
    return windows;
}

// A function of a system library that older Windows lack; none there.
template <class Function>
Function SystemFunction(const wchar_t* module, const char* name) {
    const HMODULE library = GetModuleHandleW(module);
    const FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

inline std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// While it lives, what the controls report is the program's doing, not the member's.
class ProgramChange {
  public:
    explicit ProgramChange(bool& setting) : setting_(setting), was_(std::exchange(setting, true)) {}
    ~ProgramChange() { setting_ = was_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

  private:
    bool& setting_;
    bool was_;
};

}  // namespace dbb::platform::win32
