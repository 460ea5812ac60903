// The Win32 face's keyboard: the keys that may stand for a command go to the window, whatever
// control has the focus, ahead of the control; the window decides what they mean.

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

std::optional<CommandKey> CommandKeyOf(WPARAM key) {
    switch (key) {
        case VK_TAB:
            return CommandKey::Tab;
        case VK_RETURN:
            return CommandKey::Enter;
        case VK_ESCAPE:
            return CommandKey::Escape;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool NativeWindow::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.hwnd == nullptr) return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (NativeWindow* window : Windows()) {
        if (window->formHwnd_ == root) return window->OnKey(message);
    }
    return false;
}

bool NativeWindow::OnKey(const MSG& message) {
    const std::optional<CommandKey> key = CommandKeyOf(message.wParam);
    if (!key) return false;
    const KeyChord chord{.key = *key,
                         .shift = GetKeyState(VK_SHIFT) < 0,
                         .control = GetKeyState(VK_CONTROL) < 0,
                         .alt = GetKeyState(VK_MENU) < 0};
    return events_->CommandKeyDown(Focused(), chord);
}

ControlId NativeWindow::Focused() const {
    for (HWND at = GetFocus(); at != nullptr && at != formHwnd_; at = GetParent(at)) {
        if (const ControlId id = IdOf(at); id > 0) return id;
    }
    return -1;
}

}  // namespace dbb::platform::win32
