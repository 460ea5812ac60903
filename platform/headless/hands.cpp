// The member's hands on a headless window: each doing reaches the program as the events a native
// face reports.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/utf.h"

namespace dbb::headless {

// The cast is unchecked: the window must have been made with the headless face. The hands work on
// that face directly, so they must not be used after it is gone.
Hands::Hands(platform::Window& window) : window_(static_cast<HeadlessWindow&>(window.Face())) {}

std::string Hands::Text(std::string_view control) const {
    return window_.Text(window_.IdOf(control));
}

bool Hands::Enabled(std::string_view control) const {
    return window_.Enabled(window_.IdOf(control));
}

bool Hands::Checked(std::string_view checkBox) const {
    return window_.Checked(window_.IdOf(checkBox));
}

int Hands::Index(std::string_view control) const {
    return window_.StateOf(window_.IdOf(control)).index;
}

// Focus and state change before the event goes out, so the program's handler already finds the new
// values. An unreachable control gets no event and the answer is false.
bool Hands::Click(std::string_view control) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(control);
    if (!native.Reachable(id)) return false;
    const ControlRow& row = native.Row(id);
    switch (row.kind) {
        case ControlKind::CheckBox:
            native.focused = id;
            native.StateOf(id).checked = !native.StateOf(id).checked;
            native.Events().Toggled(id);
            return true;
        case ControlKind::Button:
            native.focused = id;
            native.Events().Clicked(id);
            return true;
        // A label or the form hears a press and a release on the same row, and the focus stays
        // where it was.
        case ControlKind::Label:
        case ControlKind::Form:
            native.Events().PointerPressed(id);
            native.Events().PointerReleased(id);
            return true;
        // For boxes and lists a click only moves the focus; ChooseItem is what picks an entry.
        case ControlKind::Edit:
        case ControlKind::Memo:
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
            native.focused = id;
            return true;
        default:
            return true;
    }
}

// Sends the events of a click without asking whether the control is reachable and without moving
// the focus, unlike Click. Kinds not listed report Clicked, even those for which Click sends no
// event.
void Hands::QueuedClick(std::string_view control) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(control);
    switch (native.Row(id).kind) {
        case ControlKind::CheckBox:
            native.StateOf(id).checked = !native.StateOf(id).checked;
            native.Events().Toggled(id);
            break;
        case ControlKind::Label:
        case ControlKind::Form:
            native.Events().PointerPressed(id);
            native.Events().PointerReleased(id);
            break;
        default:
            native.Events().Clicked(id);
            break;
    }
}

void Hands::Drag(std::string_view from, std::string_view to) {
    HeadlessWindow& native = window_;
    const ControlId pressed = native.IdOf(from);
    if (!native.Reachable(pressed)) return;
    native.Events().PointerPressed(pressed);
    // An empty target means a release over no control, passed as -1. Only the pressed control has
    // to be reachable.
    native.Events().PointerReleased(to.empty() ? -1 : native.IdOf(to));
}

bool Hands::Type(std::string_view box, std::u16string_view text) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    if (!native.Reachable(id) || native.Row(id).readOnly) return false;
    native.focused = id;
    // One unit a key, as a keyboard sends them.
    for (char16_t unit : text) {
        // The window answers each unit with the text to insert, and an empty answer inserts
        // nothing. A character made of a surrogate pair takes two rounds. Paste moves the caret
        // behind what it inserts, so the next unit follows on, and it checks again that the box is
        // reachable, in case an event changed that.
        const std::u16string typed = native.Events().TypedUnit(id, unit);
        if (!typed.empty()) Paste(box, typed);
    }
    return true;
}

bool Hands::Paste(std::string_view box, std::u16string_view text) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    if (!native.Reachable(id) || native.Row(id).readOnly) return false;
    native.focused = id;
    QueuedPaste(box, text);
    return true;
}

// Inserts at the selection without the checks of Paste or a change of focus. Paste and Backspace
// both end here, so their changes pass the same Inserting event.
void Hands::QueuedPaste(std::string_view box, std::u16string_view text) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    auto& state = native.StateOf(id);
    const std::optional<std::u16string> allowed = native.Events().Inserting(
        id, state.text, text, state.selectionStart, state.selectionLength);
    if (!allowed) return;  // the window set the whole text
    // The selection is cut to the text only now, after the event has run. With abcdef, start 2,
    // length 3 and X allowed, the text becomes abXf and the caret stands at 3.
    const std::size_t start = std::min(state.selectionStart, state.text.size());
    const std::size_t length = std::min(state.selectionLength, state.text.size() - start);
    state.text.replace(start, length, *allowed);
    state.selectionStart = start + allowed->size();
    state.selectionLength = 0;
}

bool Hands::ChangeByItself(std::string_view box, std::u16string_view after) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    if (!native.Reachable(id) || native.Row(id).readOnly) return false;
    auto& state = native.StateOf(id);
    // The new text stands in the box before the window hears of it, and the old one is kept for
    // the comparison.
    const std::u16string before = std::exchange(state.text, std::u16string(after));
    const platform::GuardedChange change = native.Events().GuardChange(id, before, after);
    // The window has written the text itself, so splicing the answer in would spoil it.
    if (change.setByWindow) return true;
    // Start and span count in the text now in the box. For 12x, an answer of start 2, span 1 and
    // nothing kept leaves 12 with the caret at 2.
    state.text.replace(change.start, change.span, change.kept);
    state.selectionStart = change.start + change.kept.size();
    state.selectionLength = 0;
    return true;
}

bool Hands::Select(std::string_view box, std::size_t start, std::size_t length) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    if (!native.Reachable(id)) return false;
    native.focused = id;
    auto& state = native.StateOf(id);
    // The start is cut first so that the subtraction below cannot wrap. In a text of 5 units,
    // start 3 with length 10 selects 2, and start 9 selects nothing at the end.
    state.selectionStart = std::min(start, state.text.size());
    state.selectionLength = std::min(length, state.text.size() - state.selectionStart);
    return true;
}

bool Hands::Backspace(std::string_view box) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    if (!native.Reachable(id) || native.Row(id).readOnly) return false;
    native.focused = id;
    auto& state = native.StateOf(id);
    // Without a selection, the character before the caret is selected first, so one deletion path
    // serves both cases. At the start of the text nothing is selected, no event goes out, and the
    // answer is still true.
    if (state.selectionLength == 0 && state.selectionStart > 0) {
        std::size_t length = 1;
        const char16_t last = state.text[state.selectionStart - 1];
        // A surrogate pair goes as a whole: with the caret at 4 behind a pair, the selection
        // becomes start 2, length 2, and no half is left over.
        if (platform::IsLowSurrogate(last) && state.selectionStart > 1) length = 2;
        state.selectionStart -= length;
        state.selectionLength = length;
    }
    // Reported as every face's controls report a deletion: a change that inserts nothing.
    if (state.selectionLength > 0) QueuedPaste(box, u"");
    return true;
}

bool Hands::ChooseTab(std::string_view pageControl, int index) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(pageControl);
    if (!native.Reachable(id)) return false;
    if (index < 0 || index >= static_cast<int>(native.Resolved().Pages(id).size())) return false;
    // Choosing the page already shown succeeds without an event.
    if (native.StateOf(id).index == index) return true;
    native.StateOf(id).index = index;
    native.Events().PageChosen(id);
    return true;
}

bool Hands::ChooseItem(std::string_view comboBox, int index) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(comboBox);
    if (!native.Reachable(id)) return false;
    // A list box counts the lines it holds now, a combo box the fixed items of its row.
    const bool list = native.Row(id).kind == ControlKind::ListBox;
    const auto items =
        static_cast<int>(list ? native.StateOf(id).lines.size() : native.Row(id).items.size());
    if (index < 0 || index >= items) return false;
    native.focused = id;
    // Choosing the same entry again takes the focus but reports nothing.
    if (native.StateOf(id).index == index) return true;
    native.StateOf(id).index = index;
    // Only a list box reports the choice; a combo box changes its index without an event.
    if (list) native.Events().LineChosen(id);
    return true;
}

std::vector<std::string> Hands::Lines(std::string_view listBox) const {
    return window_.StateOf(window_.IdOf(listBox)).lines;
}

bool Hands::ChooseCommand(std::string_view command) {
    const std::vector<platform::WindowCommand>& commands = window_.Resolved().Layout().commands;
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (commands[k].name != command) continue;
        if (!window_.Events().Open()) return false;
        // A command is known to the window by its position in the layout's list. An unknown name
        // or a window no longer open gives false.
        window_.Events().CommandChosen(static_cast<int>(k));
        return true;
    }
    return false;
}

bool Hands::Press(const platform::KeyChord& chord) {
    return window_.Events().CommandKeyDown(window_.focused, chord);
}

void Hands::PressKey(bool typesCharacter) {
    // A key that types no character sends no event at all.
    if (typesCharacter) window_.Events().KeyTyped();
}

void Hands::MovePointer(std::string_view control) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(control);
    // Being shown is enough here, whereas Click asks whether the control is reachable.
    if (native.Shown(id)) native.Events().MouseMoved(id);
}

void Hands::CloseBox() {
    window_.Close();
}

std::string Hands::Focused() const {
    const HeadlessWindow& native = window_;
    return native.Row(native.focused).name;
}

std::vector<std::string> Hands::TakeNotices() {
    // Hands the notices over and leaves the list empty, so the next call returns only newer ones.
    return std::exchange(window_.notices, {});
}

int Hands::Beeps() const {
    return window_.beeps;
}

bool Hands::Visible(std::string_view control) const {
    const HeadlessWindow& native = window_;
    return native.Shown(native.IdOf(control));
}

Look Hands::LookOf(std::string_view control) const {
    HeadlessWindow& native = window_;
    return native.StateOf(native.IdOf(control)).look;
}

}  // namespace dbb::headless
