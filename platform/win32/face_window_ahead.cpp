// The Win32 face's window built ahead: hidden, a control at a time while the thread is idle, and
// taken over by the window then made for its layout.

#include <memory>
#include <utility>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

// Where a window built ahead reports until it is taken over: it is hidden, so nothing comes.
class NoOne final : public WindowEvents {
  public:
    void Clicked(ControlId) override {}
    void PointerPressed(ControlId) override {}
    void PointerReleased(ControlId) override {}
    void Toggled(ControlId) override {}
    void PageChosen(ControlId) override {}
    void LineChosen(ControlId) override {}
    void CommandChosen(int) override {}
    void KeyTyped() override {}
    void MouseMoved(ControlId) override {}
    std::u16string TypedUnit(ControlId, char16_t) override { return {}; }
    std::optional<std::u16string> Inserting(ControlId, std::u16string_view, std::u16string_view,
                                            std::size_t, std::size_t) override {
        return std::u16string();
    }
    bool TakesKey(ControlId /*focused*/, const KeyChord& /*chord*/) const override { return false; }
    void KeyPressed(ControlId /*focused*/, const KeyChord& /*chord*/) override {}
    void Closed() override {}
    bool Open() const override { return false; }
    bool Reachable(ControlId /*control*/) const override { return false; }
};

struct BuiltAhead {
    const FormLayout* layout = nullptr;
    std::unique_ptr<NativeWindow> window;
};

BuiltAhead& AheadState() {
    static BuiltAhead ahead;
    return ahead;
}

}  // namespace

void NativeWindow::BuildAhead(const FormLayout& layout) {
    AheadState().window.reset();
    AheadState().layout = &layout;
}

bool NativeWindow::StepAhead() {
    MSG waiting{};
    // A label whose window draws it for now comes first: that window may be on the screen.
    for (NativeWindow* window : Windows()) {
        if (window->drawnByParent_.empty()) continue;
        if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return false;
        window->MakeDrawnByParent(window->drawnByParent_.front());
        return true;
    }
    BuiltAhead& ahead = AheadState();
    if (ahead.layout == nullptr) return false;
    NativeWindow* const window = ahead.window.get();
    if (window != nullptr && window->nextToMake_ >= window->controls_.size()) return false;
    // Whatever the member did, a paint or a timer goes first; a step takes a control's time.
    if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return false;
    static NoOne noOne;
    try {
        if (window == nullptr) {
            ahead.window.reset(
                new NativeWindow(std::make_unique<const Form>(*ahead.layout), noOne, AheadTag{}));
        } else {
            window->MakeNext();
        }
    } catch (...) {
        // The window is then built when its turn comes, and an error there is told as always.
        ahead.window.reset();
        ahead.layout = nullptr;
    }
    return true;
}

std::unique_ptr<NativeWindow> NativeWindow::TakeAhead(const Form& form, WindowEvents& events) {
    BuiltAhead& ahead = AheadState();
    if (ahead.layout != &form.Layout()) return nullptr;
    ahead.layout = nullptr;
    std::unique_ptr<NativeWindow> window = std::move(ahead.window);
    if (window == nullptr) return nullptr;
    window->buildingAhead_ = false;
    while (window->MakeNext()) {
    }
    window->Finish();
    window->events_ = &events;
    return window;
}

}  // namespace dbb::platform::win32
