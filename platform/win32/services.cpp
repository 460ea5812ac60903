// The Win32 face's services: its windows, message boxes with the executable's name as caption,
// the shell's default action on a web address, and the message loop.

#include <memory>
#include <string>
#include <string_view>

#include "platform/face.h"
#include "platform/win32/face_window.h"
#include "platform/win32/native.h"
#include "platform/win32/system.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform {
namespace {

// The application's title, which the program never sets: the executable's name without its
// extension.
std::wstring ProgramTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring name = PathFindFileNameW(path.c_str());
    PathRemoveExtensionW(name.data());
    name.resize(std::char_traits<wchar_t>::length(name.c_str()));
    return name;
}

}  // namespace

std::unique_ptr<FaceWindow> CreateFaceWindow(const Form& form, WindowEvents& events) {
    static const bool controlsReady = [] {
        INITCOMMONCONTROLSEX classes{};
        classes.dwSize = sizeof classes;
        classes.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES;
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    static_cast<void>(controlsReady);
    if (auto window = win32::NativeWindow::TakeAhead(form, events)) return window;
    return std::make_unique<win32::NativeWindow>(form, events);
}

void ShowNativeBox(BoxKind kind, std::string_view text) {
    const HWND owner = GetActiveWindow();
    const UINT style =
        MB_OK | (kind == BoxKind::Error ? MB_ICONERROR : 0) | (owner == nullptr ? MB_TASKMODAL : 0);
    MessageBoxW(owner, win32::Wide(text).c_str(), ProgramTitle().c_str(), style);
}

void OpenAddress(std::string_view address) {
    // The shell may hand the address to COM.
    win32::UseCom();
    ShellExecuteW(nullptr, nullptr, win32::Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void RunMessageLoop() {
    if (!win32::NativeWindow::AnyOpen()) return;
    win32::NativeWindow::ServeMessages([] { return true; }, true);
}

}  // namespace dbb::platform

namespace dbb::platform::win32 {

HWND NativeHandle(FaceWindow& window, ControlId control) {
    return dynamic_cast<NativeWindow&>(window).Handle(control);
}

HWND NoticeTip(FaceWindow& window) {
    return dynamic_cast<NativeWindow&>(window).NoticeTip();
}

FaceWindow* FaceOf(HWND form) {
    return NativeWindow::Of(form);
}

UINT LayoutDpi(FaceWindow& window) {
    return dynamic_cast<NativeWindow&>(window).Dpi();
}

bool StepAhead() {
    return NativeWindow::StepAhead();
}

}  // namespace dbb::platform::win32
