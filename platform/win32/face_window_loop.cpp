// The Win32 face's window shown, shown modally and closed, and the message loop that serves the
// windows.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

bool& LoopRunning() {
    static bool running = false;
    return running;
}

}  // namespace

void NativeWindow::Show() {
    if (!placed_) {
        CenterOnDesktop();
        placed_ = true;
    }
    ShowWindow(formHwnd_, SW_SHOW);
    UpdateWindow(formHwnd_);
    // The focus a handler asked for while hidden, else the first stop if none is inside yet.
    ControlId focus = std::exchange(focusOnShow_, -1);
    const HWND focused = GetFocus();
    if (focus < 0 && (focused == nullptr || !IsChild(formHwnd_, focused))) {
        const std::optional<ControlId> first = form_->NextStop(
            -1, false, [this](ControlId pageControl) { return PageIndex(pageControl); },
            [this](ControlId stop) { return events_->Reachable(stop); });
        if (first) focus = *first;
    }
    if (focus < 0) return;
    ::SetFocus(Handle(focus));
    // Under X the window may become active only later, and activation alone would put the focus
    // on the form: it comes back to this control then.
    focusBeforeDeactivation_ = Handle(focus);
}

void NativeWindow::ShowModal() {
    // The other windows of the program wait until this one is closed.
    std::vector<HWND> disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) -> BOOL {
            if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    std::erase(disabled, formHwnd_);
    for (HWND hwnd : disabled) EnableWindow(hwnd, FALSE);
    Show();
    ServeMessages([this] { return events_->Open(); }, false);
    for (HWND hwnd : disabled) EnableWindow(hwnd, TRUE);
}

void NativeWindow::Close() {
    if (!events_->Open()) return;
    KillTimer(formHwnd_, kNoticeTimer);
    if (noticeTip_ != nullptr) SendMessageW(noticeTip_, TTM_TRACKACTIVATE, FALSE, 0);
    ShowWindow(formHwnd_, SW_HIDE);
    events_->Closed();
    if (!AnyOpen() && LoopRunning()) PostQuitMessage(0);
}

void NativeWindow::ServeMessages(const std::function<bool()>& goOn, bool outermost) {
    const bool wasRunning = std::exchange(LoopRunning(), LoopRunning() || outermost);
    MSG message{};
    while (goOn()) {
        if (StepAhead()) continue;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            if (!outermost) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) break;
        if (PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    LoopRunning() = wasRunning;
}

bool NativeWindow::AnyOpen() {
    return std::any_of(Windows().begin(), Windows().end(),
                       [](const NativeWindow* window) { return window->events_->Open(); });
}

NativeWindow* NativeWindow::Of(HWND form) {
    const auto found =
        std::find_if(Windows().begin(), Windows().end(),
                     [form](const NativeWindow* window) { return window->formHwnd_ == form; });
    return found == Windows().end() ? nullptr : *found;
}

}  // namespace dbb::platform::win32
