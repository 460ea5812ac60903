#include "platform/built_ahead.h"

namespace dbb::platform {
namespace {

class Nobody final : public WindowEvents {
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
    void Closed() override {}
    bool Open() const override { return false; }
};

}  // namespace

WindowEvents& NobodysEvents() {
    static Nobody nobody;
    return nobody;
}

}  // namespace dbb::platform
