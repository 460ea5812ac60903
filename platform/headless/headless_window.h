// The headless face's window: what the member's hands work on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/face.h"
#include "platform/form.h"
#include "platform/headless/headless.h"
#include "platform/utf.h"

namespace dbb::headless {

using platform::ControlKind;
using platform::ControlRow;
using platform::Form;
using platform::Look;
using platform::WindowEvents;

// The window font's cell: 宋体 draws Chinese characters 12 pixels wide and ASCII 6.
inline int CharacterWidth(char32_t c) {
    // Any character past ASCII counts as double width, so "a中" takes 6 + 12 = 18 pixels.
    return c < 0x80 ? 6 : 12;
}

// Keeps one State per form row, indexed by ControlId. The setters only write that state and raise
// no event; of the overrides defined here, only Close calls back into the window's events. The
// form and the events are held by reference and must outlive the window.
class HeadlessWindow final : public platform::FaceWindow {
  public:
    struct State {
        std::u16string text;
        bool enabled = true;
        bool checked = false;
        int index = 0;  // a combo box's choice, a page control's page
        Look look;
        // Counted in UTF-16 units of `text`, so any code that replaces the text must also bring
        // the selection back within its length.
        std::size_t selectionStart = 0;
        std::size_t selectionLength = 0;
        std::vector<std::string> lines;  // a list box's
    };

    HeadlessWindow(const Form& form, WindowEvents& events)
        : form_(form), events_(events), states_(form.Size()) {
        // Each box starts with an empty selection behind its last character. A list box starts at
        // -1, no line chosen, while a combo box or page control keeps 0, its first item or page.
        for (std::size_t i = 0; i < form.Size(); ++i) {
            const auto id = static_cast<ControlId>(i);
            State& state = states_[i];
            state.text = platform::Utf16(form.Row(id).text);
            state.enabled = form.Row(id).enabled;
            state.selectionStart = state.text.size();
            state.look = form.LookOf(id);
            if (form.Row(id).kind == ControlKind::ListBox) state.index = -1;
        }
    }

    const Form& Resolved() const { return form_; }
    const ControlRow& Row(ControlId id) const { return form_.Row(id); }
    // The id is used as an index unchecked, so it must name a row of the form; a "no control"
    // value such as -1 must not get here.
    State& StateOf(ControlId id) { return states_[static_cast<std::size_t>(id)]; }
    const State& StateOf(ControlId id) const { return states_[static_cast<std::size_t>(id)]; }
    WindowEvents& Events() { return events_; }
    ControlId IdOf(std::string_view name) const { return form_.Id(name); }

    // Shown: the control and every parent visible, and on the page its page control shows.
    bool Shown(ControlId id) const {
        // Climbs from the control itself to the form and ends when the parent's id is negative.
        // One hidden ancestor or one page not in front is enough to hide everything below it.
        // Being disabled plays no part.
        for (ControlId at = id; at >= 0; at = form_.Parent(at)) {
            const ControlRow& row = Row(at);
            if (!row.visible) return false;
            if (row.kind == ControlKind::Page &&
                PageIndex(form_.PageControlOf(at)) != form_.PageNumber(at)) {
                return false;
            }
        }
        // Once the window has closed, none of its controls counts as shown, whatever the rows say.
        return events_.Open();
    }

    bool Reachable(ControlId id) const { return events_.Reachable(id); }

    // Starts at 0, the form itself.
    ControlId focused = 0;
    std::vector<std::string> notices;
    int beeps = 0;

    // ---- FaceWindow ----

    std::string Text(ControlId control) const override {
        const State& state = StateOf(control);
        // A list box's text is its chosen line, as a native list box's is.
        if (Row(control).kind == ControlKind::ListBox) {
            return state.index >= 0 ? state.lines[static_cast<std::size_t>(state.index)] : "";
        }
        return platform::Utf8(state.text);
    }
    void SetText(ControlId control, std::string_view text) override {
        State& state = StateOf(control);
        state.text = platform::Utf16(text);
        // The old positions may lie past the end of the new text, so the cursor moves to its end
        // with nothing selected.
        state.selectionStart = state.text.size();
        state.selectionLength = 0;
    }
    bool Enabled(ControlId control) const override { return StateOf(control).enabled; }
    void SetEnabled(ControlId control, bool enabled) override {
        StateOf(control).enabled = enabled;
    }
    bool Checked(ControlId checkBox) const override { return StateOf(checkBox).checked; }
    void SetChecked(ControlId checkBox, bool checked) override {
        StateOf(checkBox).checked = checked;
    }
    int ItemIndex(ControlId comboBox) const override { return StateOf(comboBox).index; }
    void SetItemIndex(ControlId comboBox, int index) override { StateOf(comboBox).index = index; }
    void SetLines(ControlId listBox, const std::vector<std::string>& lines) override {
        StateOf(listBox).lines = lines;
        // The old index could point past the new lines, and Text() reads the line at that index,
        // so the choice is dropped.
        StateOf(listBox).index = -1;
    }
    int PageIndex(ControlId pageControl) const override { return StateOf(pageControl).index; }
    void SetPageIndex(ControlId pageControl, int index) override {
        StateOf(pageControl).index = index;
    }
    void SetLook(ControlId control, const Look& look) override { StateOf(control).look = look; }
    void SetFocus(ControlId control) override { focused = control; }
    void SelectAll(ControlId box) override {
        State& state = StateOf(box);
        state.selectionStart = 0;
        state.selectionLength = state.text.size();
    }

    // Wraps at any character, not at word ends, using CharacterWidth. A box 100 wide with a scroll
    // bar leaves 100 - 8 - 16 = 76 pixels: six Chinese characters use 72, and a seventh would need
    // 84, so it starts a new line.
    std::vector<std::string> DisplayLines(ControlId memo) const override {
        const ControlRow& row = Row(memo);
        // A two-pixel frame and margin on each side, and the scroll bar when there is one.
        const int width =
            row.box.w - 8 - (row.scrollBars == platform::ScrollBars::Vertical ? 16 : 0);
        std::vector<std::string> lines;
        std::u32string line;
        int used = 0;
        // Goes to UTF-32 so that a surrogate pair is measured once, as one character.
        const std::u32string text = platform::Utf32(platform::Utf8(StateOf(memo).text));
        for (char32_t c : text) {
            if (c == U'\n') {
                lines.push_back(platform::Utf8(line));
                line.clear();
                used = 0;
                continue;
            }
            // The check for an empty line lets a character wider than the box still take a line of
            // its own, instead of pushing an empty line before it.
            if (used + CharacterWidth(c) > width && !line.empty()) {
                lines.push_back(platform::Utf8(line));
                line.clear();
                used = 0;
            }
            line += c;
            used += CharacterWidth(c);
        }
        // The last line has no break to push it, so it is added here; empty text gives one empty
        // line, and "a\n" gives "a" and an empty one.
        lines.push_back(platform::Utf8(line));
        return lines;
    }

    // Which control the words belong to is not kept: notices from all boxes share one list, in the
    // order they came, and each adds a beep.
    void Notify(ControlId, std::string_view text) override {
        ++beeps;
        notices.emplace_back(text);
    }

    void Show() override {}
    void ShowModal() override;
    void Close() override {
        // Closing a window that is no longer open sends no second Closed event.
        if (events_.Open()) events_.Closed();
    }

  private:
    const Form& form_;
    WindowEvents& events_;
    std::vector<State> states_;
};

}  // namespace dbb::headless
