// The Win32 face's window built ahead (platform/built_ahead.h): begun with its form window, then
// a control at a time whenever the thread has no message to serve.

#include <memory>

#include "platform/built_ahead.h"
#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

struct NativeWindow::AheadHooks {
    using Window = NativeWindow;
    static std::unique_ptr<NativeWindow> BuildHidden(const Form& form, WindowEvents& events) {
        return std::unique_ptr<NativeWindow>(new NativeWindow(form, events, AheadTag{}));
    }
    static bool BuildMore(NativeWindow& window) { return window.MakeNext(); }
    // Taken over half built, the rest is made at once, its labels drawn by their parents first
    // as in any window made at once.
    static void TakeOver(NativeWindow& window, const Form& form, WindowEvents& events) {
        window.form_ = &form;
        window.buildingAhead_ = false;
        while (window.MakeNext()) {
        }
        window.Finish();
        window.events_ = &events;
    }
};

namespace {

BuiltAhead<NativeWindow::AheadHooks>& Ahead() {
    static BuiltAhead<NativeWindow::AheadHooks> ahead;
    return ahead;
}

}  // namespace

bool NativeWindow::StepAhead() {
    MSG waiting{};
    // A label whose window draws it for now comes first: that window may be on the screen.
    for (NativeWindow* window : Windows()) {
        if (window->drawnByParent_.empty()) continue;
        if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return false;
        window->MakeDrawnByParent(window->drawnByParent_.front());
        return true;
    }
    if (!Ahead().Pending()) return false;
    // Whatever the member did, a paint or a timer goes first; a step takes a control's time.
    if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return false;
    return Ahead().Step();
}

std::unique_ptr<NativeWindow> NativeWindow::TakeAhead(const Form& form, WindowEvents& events) {
    return Ahead().Take(form, events);
}

}  // namespace dbb::platform::win32

namespace dbb::platform {

// Under Wine a native control takes about a millisecond to make and a combo box several: the
// next window is made while the member reads, and shows at once when its turn comes.
void PrepareWhileIdle(const FormLayout& next) {
    win32::Ahead().Expect(next);
}

}  // namespace dbb::platform
