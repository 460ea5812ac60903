// The next window built ahead: while the window shown before it waits for the member, the window
// of the layout named next is built hidden, reporting to nobody, and the window the program then
// makes for that layout takes it over as it is. The program still makes its windows in its own
// order; the member no longer waits for the native controls.
//
// A face supplies its hooks as a type `Hooks`:
//   using Window = the face's window;
//   static std::unique_ptr<Window> BuildHidden(const Form& form, WindowEvents& events);
//       begins (or makes whole) the native window of `form`, hidden, reporting to `events`;
//   static bool BuildMore(Window& window);
//       makes one more piece of it; false when none was left. A face that builds its window
//       whole at once has none;
//   static void TakeOver(Window& window, const Form& form, WindowEvents& events);
//       finishes the window, which from now on shows `form` and reports to `events`;
// and calls Step whenever its loop has nothing else to do, each call a piece's time.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/face.h"
#include "platform/form.h"
#include "platform/layout.h"

namespace dbb::platform {

// Where a window reports while nobody owns it. It is hidden, so the member does nothing there;
// what its toolkit reports all the same goes nowhere, and its boxes take no text.
class Unowned : public WindowEvents {
  public:
    void Clicked(ControlId /*control*/) override {}
    void PointerPressed(ControlId /*control*/) override {}
    void PointerReleased(ControlId /*over*/) override {}
    void Toggled(ControlId /*checkBox*/) override {}
    void PageChosen(ControlId /*pageControl*/) override {}
    void LineChosen(ControlId /*listBox*/) override {}
    void CommandChosen(int /*command*/) override {}
    void KeyTyped() override {}
    void MouseMoved(ControlId /*control*/) override {}
    std::u16string TypedUnit(ControlId /*box*/, char16_t /*unit*/) override { return {}; }
    // Nothing is inserted; the box keeps what it holds.
    std::optional<std::u16string> Inserting(ControlId /*box*/, std::u16string_view /*current*/,
                                            std::u16string_view /*inserted*/,
                                            std::size_t /*selectionStart*/,
                                            std::size_t /*selectionLength*/) override {
        return std::u16string();
    }
    bool TakesKey(ControlId /*focused*/, const KeyChord& /*chord*/) const override { return false; }
    void KeyPressed(ControlId /*focused*/, const KeyChord& /*chord*/) override {}
    void Closed() override {}
    bool Open() const override { return false; }
    bool Reachable(ControlId /*control*/) const override { return false; }
};
// The one every window built ahead reports to.
WindowEvents& NobodysEvents();

template <class Hooks>
class BuiltAhead {
  public:
    using Window = typename Hooks::Window;

    // The window of `next` is built from now on; one built for another layout goes.
    void Expect(const FormLayout& next) {
        Drop();
        layout_ = &next;
    }
    // A window is expected and not yet whole.
    bool Pending() const { return layout_ != nullptr && !whole_; }

    // Builds one piece of the window expected; false when there was none to build.
    bool Step() {
        if (!Pending()) return false;
        try {
            if (window_ == nullptr) {
                form_ = std::make_unique<const Form>(*layout_);
                window_ = Hooks::BuildHidden(*form_, NobodysEvents());
                return true;
            }
            if constexpr (requires(Window & window) { Hooks::BuildMore(window); }) {
                if (Hooks::BuildMore(*window_)) return true;
            }
            whole_ = true;
            return false;
        } catch (...) {
            // Only speed is lost: the window is built when its turn comes, and an error there is
            // told as it always is.
            Drop();
            return true;
        }
    }

    // The window built ahead for `form`'s layout, whole and reporting to `events` from now on;
    // none when none was begun for that layout, and the window is then built as usual.
    std::unique_ptr<Window> Take(const Form& form, WindowEvents& events) {
        if (layout_ == nullptr || layout_ != &form.Layout()) return nullptr;
        std::unique_ptr<Window> window = std::move(window_);
        if (window != nullptr) Hooks::TakeOver(*window, form, events);
        // The form it was built from goes with the next layout expected: freeing a large form
        // here would only keep the member waiting for the window.
        layout_ = nullptr;
        whole_ = false;
        return window;
    }

    // Forgets the layout and drops what was built for it, or is left of it.
    void Drop() {
        window_.reset();
        form_.reset();
        layout_ = nullptr;
        whole_ = false;
    }

  private:
    const FormLayout* layout_ = nullptr;
    bool whole_ = false;
    // Declared before the window, which reads it until it is taken over: it goes after it.
    std::unique_ptr<const Form> form_;
    std::unique_ptr<Window> window_;
};

}  // namespace dbb::platform
