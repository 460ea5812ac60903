// The Win32 face's keyboard: Tab and Shift+Tab through the layout's order, Ctrl+Tab through the
// pages and Enter on a button.

#include <algorithm>
#include <vector>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

bool NativeWindow::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.hwnd == nullptr) return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (NativeWindow* window : Windows()) {
        if (window->formHwnd_ == root) return window->OnKey(message);
    }
    return false;
}

bool NativeWindow::OnKey(const MSG& message) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_MENU) < 0) return false;
    if (message.wParam == VK_TAB && control) {
        // Ctrl+Tab turns the pages as a click on the next tab would.
        ControlId id = 0;
        while (id < static_cast<ControlId>(form_->Size()) &&
               form_->Kind(id) != ControlKind::PageControl) {
            ++id;
        }
        if (id == static_cast<ControlId>(form_->Size()) || !Reachable(id)) return false;
        const auto count = static_cast<int>(form_->Pages(id).size());
        const int next = (PageIndex(id) + (shift ? count - 1 : 1)) % count;
        SendMessageW(Handle(id), TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
        ShowChosenPage(id);
        events_->PageChosen(id);
        return true;
    }
    if (message.wParam == VK_TAB) {
        std::vector<ControlId> stops = TabStops();
        std::erase_if(stops, [this](ControlId stop) { return !Reachable(stop); });
        if (stops.empty()) return false;
        const auto at = std::find(stops.begin(), stops.end(), Focused());
        std::size_t next = 0;
        if (at != stops.end()) {
            const auto index = static_cast<std::size_t>(at - stops.begin());
            next = shift ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
        } else if (shift) {
            next = stops.size() - 1;
        }
        FocusStop(stops[next]);
        return true;
    }
    if (message.wParam == VK_RETURN && !control) {
        // Enter presses the button that has the focus.
        const ControlId focused = Focused();
        if (focused > 0 && Row(focused).kind == ControlKind::Button) {
            SendMessageW(Handle(focused), BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

// The keyboard's order through the page each page control shows.
std::vector<ControlId> NativeWindow::TabStops() const {
    return form_->KeyboardOrder([this](ControlId pageControl) { return PageIndex(pageControl); });
}

bool NativeWindow::Reachable(ControlId id) const {
    const HWND hwnd = Made(id);
    if (hwnd == nullptr || !IsWindowVisible(hwnd)) return false;
    for (HWND at = hwnd; at != nullptr; at = GetParent(at)) {
        if (!IsWindowEnabled(at)) return false;
        if (at == formHwnd_) break;
    }
    return true;
}

ControlId NativeWindow::Focused() const {
    for (HWND at = GetFocus(); at != nullptr && at != formHwnd_; at = GetParent(at)) {
        if (const ControlId id = IdOf(at); id > 0) return id;
    }
    return -1;
}

void NativeWindow::FocusStop(ControlId id) {
    const HWND hwnd = Handle(id);
    ::SetFocus(hwnd);
    // A one-line box reached by the keyboard offers its whole text for replacing.
    if (Row(id).kind == ControlKind::Edit) SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

}  // namespace dbb::platform::win32
