/*
 * Stands between the face, which owns the native controls, and the program, which binds handlers
 * and addresses controls by name. Calls from the program turn a name into an id and go to the
 * face; events from the face arrive as ids and end in Run, which calls the handler the layout
 * names. Clicks and list choices pass Reachable first, because a face may deliver them late. Text
 * that a box shows only in part is kept in held_, so Text, SetText and Inserting look there as
 * well as at the face.
 */
#include "platform/window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/cp936.h"
#include "platform/held_text.h"
#include "platform/message_box.h"
#include "platform/utf.h"

namespace dbb::platform {

// form_ is declared before face_, so the face is created from a form that is already resolved, and
// on destruction the face goes first.
Window::Window(const FormLayout& layout) : form_(layout), face_(CreateFaceWindow(form_, *this)) {}

Window::~Window() = default;

// Binding a name again replaces the earlier handler.
void Window::On(std::string_view handlerName, Handler handler) {
    handlers_.insert_or_assign(std::string(handlerName), std::move(handler));
}

// A name is listed once for each row that uses it, so a handler shared by two labels appears
// twice.
std::vector<std::string> Window::UnboundHandlers() const {
    std::vector<std::string> unbound;
    for (const ControlRow& row : form_.Layout().controls) {
        for (const std::string* name :
             {&row.onClick, &row.onMouseMove, &row.onKeyPress, &row.onChange}) {
            if (!name->empty() && !handlers_.contains(*name)) unbound.push_back(*name);
        }
    }
    for (const WindowCommand& command : form_.Layout().commands) {
        if (!handlers_.contains(command.onChoose)) unbound.push_back(command.onChoose);
    }
    return unbound;
}

// A name that nobody has bound is passed over in silence; UnboundHandlers is the way to find it.
void Window::Run(ControlId control, const std::string& handlerName) {
    if (handlerName.empty()) return;
    const auto handler = handlers_.find(handlerName);
    if (handler == handlers_.end()) return;
    // Handlers can nest: one that calls SetChecked starts the box's own handler. The outer name is
    // kept here and put back at the end, so Sender() is right again for the rest of the outer
    // handler.
    std::string outer = std::exchange(sender_, form_.Row(control).name);
    try {
        handler->second();
    } catch (...) {
        // The exception ends here, so the line that restores sender_ is reached after a failure
        // too.
        ShowCurrentError();
    }
    sender_ = std::move(outer);
}

// For a box that shows only a head, the answer is the whole text, not what the face displays.
std::string Window::Text(std::string_view control) const {
    const ControlId id = Id(control);
    const auto held = held_.find(id);
    return held != held_.end() ? Utf8(held->second) : face_->Text(id);
}

void Window::SetText(std::string_view control, std::string_view text) {
    const ControlId id = Id(control);
    const std::size_t mostShown = form_.Row(id).mostShown;
    if (mostShown > 0) {
        std::u16string whole = Utf16(text);
        // Counted in UTF-16 units. A text of exactly mostShown units still fits and goes to the
        // face whole.
        if (whole.size() > mostShown) {
            Hold(id, std::move(whole));
            return;
        }
        // A text held from before must go, or Text would go on returning it instead of the new
        // one.
        held_.erase(id);
    }
    face_->SetText(id, text);
}

void Window::Hold(ControlId box, std::u16string whole) {
    // One kind of line break, as every box's text has.
    std::erase(whole, u'\r');
    // The head is cut before whole is moved into the map, since nothing can be read from it
    // afterwards.
    const std::u16string shown = ShownPart(whole, form_.Row(box).mostShown);
    held_.insert_or_assign(box, std::move(whole));
    face_->SetText(box, Utf8(shown));
}

bool Window::Enabled(std::string_view control) const {
    return face_->Enabled(Id(control));
}

void Window::SetEnabled(std::string_view control, bool enabled) {
    face_->SetEnabled(Id(control), enabled);
}

bool Window::Checked(std::string_view checkBox) const {
    return face_->Checked(Id(checkBox));
}

// Reachable is not asked here: the program may tick a disabled or hidden box and its handler still
// runs. The face is changed first, so the handler reads the new state, and setting that same state
// again from inside it stops at the comparison.
void Window::SetChecked(std::string_view checkBox, bool checked) {
    const ControlId id = Id(checkBox);
    if (face_->Checked(id) == checked) return;
    face_->SetChecked(id, checked);
    Run(id, form_.Row(id).onClick);
}

int Window::ItemIndex(std::string_view comboBox) const {
    return face_->ItemIndex(Id(comboBox));
}

void Window::SetItemIndex(std::string_view comboBox, int index) {
    face_->SetItemIndex(Id(comboBox), index);
}

void Window::SetLines(std::string_view listBox, const std::vector<std::string>& lines) {
    face_->SetLines(Id(listBox), lines);
}

int Window::PageIndex(std::string_view pageControl) const {
    return face_->PageIndex(Id(pageControl));
}

void Window::ShowPage(std::string_view pageControl, int index) {
    face_->SetPageIndex(Id(pageControl), index);
}

void Window::SetLook(std::string_view control, const Look& look) {
    face_->SetLook(Id(control), look);
}

void Window::SetFocus(std::string_view control) {
    face_->SetFocus(Id(control));
}

void Window::SelectAll(std::string_view box) {
    face_->SelectAll(Id(box));
}

// One empty line at most is dropped: "a", "", "" comes back as "a", "".
std::vector<std::string> Window::DisplayLines(std::string_view memo) const {
    std::vector<std::string> lines = face_->DisplayLines(Id(memo));
    // Only the line after a final line break, or of an empty memo, is empty at the end: it
    // holds nothing to read.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void Window::Show() {
    // Set before the face shows anything, since Reachable refuses every control while open_ is
    // false.
    open_ = true;
    face_->Show();
}

void Window::ShowModal() {
    open_ = true;
    face_->ShowModal();
    open_ = false;
}

// open_ is not cleared here but in Closed, which the face calls, or when ShowModal returns.
void Window::Close() {
    if (!open_) return;
    face_->Close();
}

// Walks from the control up to the form. Each step must be visible in the layout and enabled in
// the face, and a page must be the one its page control shows: a button on page 2 is out of reach
// while page 0 is shown, though the button itself is enabled.
bool Window::Reachable(ControlId control) const {
    for (ControlId at = control; at >= 0; at = form_.Parent(at)) {
        if (!form_.Row(at).visible || !face_->Enabled(at)) return false;
        if (form_.PageNumber(at) >= 0 &&
            face_->PageIndex(form_.PageControlOf(at)) != form_.PageNumber(at)) {
            return false;
        }
    }
    return open_;
}

void Window::Clicked(ControlId control) {
    if (Reachable(control)) Run(control, form_.Row(control).onClick);
}

void Window::PointerPressed(ControlId control) {
    pressed_ = control;
}

void Window::PointerReleased(ControlId over) {
    // The press is forgotten whether or not it becomes a click, so a release without a new press
    // does nothing.
    const ControlId pressed = std::exchange(pressed_, -1);
    if (pressed >= 0 && pressed == over && Reachable(over)) Run(over, form_.Row(over).onClick);
}

void Window::Toggled(ControlId checkBox) {
    if (!Reachable(checkBox)) {
        // The box shows a change it could not take: it goes back, and no handler hears of it.
        face_->SetChecked(checkBox, !face_->Checked(checkBox));
        return;
    }
    Run(checkBox, form_.Row(checkBox).onClick);
}

// KeyPressed calls this too after Ctrl+Tab, so both ways of turning a page run the same handler.
void Window::PageChosen(ControlId pageControl) {
    Run(pageControl, form_.Row(pageControl).onChange);
}

void Window::LineChosen(ControlId listBox) {
    if (Reachable(listBox)) Run(listBox, form_.Row(listBox).onChange);
}

void Window::CommandChosen(int command) {
    const std::vector<WindowCommand>& commands = form_.Layout().commands;
    if (!open_ || command < 0 || command >= static_cast<int>(commands.size())) return;
    // Control 0 is the form, so Sender() gives the form's name while a command runs.
    Run(0, commands[static_cast<std::size_t>(command)].onChoose);
}

void Window::KeyTyped() {
    Run(0, form_.Row(0).onKeyPress);
}

void Window::MouseMoved(ControlId control) {
    Run(control, form_.Row(control).onMouseMove);
}

// The first half returns nothing and waits; the second returns both. U+1F600 comes as D83D, then
// DE00. If an ordinary unit follows a first half, that half is dropped and the unit returned
// alone.
std::u16string Window::TypedUnit(ControlId /*box*/, char16_t unit) {
    if (IsHighSurrogate(unit)) {
        pendingHighSurrogate_ = unit;  // a character past U+FFFF comes in two halves
        return {};
    }
    const char16_t high = std::exchange(pendingHighSurrogate_, u'\0');
    if (IsLowSurrogate(unit) && high != u'\0') return {high, unit};
    return {unit};
}

// The result is the text allowed in place of the selection. No value means that the box's text has
// already been set here, and the face must insert nothing more.
std::optional<std::u16string> Window::Inserting(ControlId box, std::u16string_view current,
                                                std::u16string_view inserted,
                                                std::size_t selectionStart,
                                                std::size_t selectionLength) {
    if (!Reachable(box)) return std::u16string();
    const ControlRow& row = form_.Row(box);
    if (const auto held = held_.find(box); held != held_.end()) {
        // The box shows a head: only the whole can go, and a change inside it is put back.
        if (selectionStart != 0 || selectionLength != current.size()) {
            face_->Notify(box, HeldTextNotice());
            face_->SetText(box, Utf8(ShownPart(held->second, row.mostShown)));
            return std::nullopt;
        }
        // The whole head is being replaced, so the held text goes with it and the limits below
        // count from an empty text.
        held_.erase(held);
        current = {};
    }
    // A face's positions are within its text; a late doing's need not be any more.
    selectionStart = std::min(selectionStart, current.size());
    // The start is clamped first, so the subtraction cannot wrap: start 9 and length 3 in a text
    // of 5 become 5 and 0.
    selectionLength = std::min(selectionLength, current.size() - selectionStart);
    const bool ownLimit = row.byteLimit > 0;
    const std::size_t limit = ownLimit ? static_cast<std::size_t>(row.byteLimit)
                              : row.kind == ControlKind::Memo ? kMostInFreeMemo
                                                              : kMostInOneLineBox;
    Cp936Insertion insertion =
        InsertWithinCp936Bytes(current, inserted, selectionStart, selectionLength, limit,
                               row.kind == ControlKind::Memo ? Lines::Many : Lines::One,
                               row.anyText ? Uncoded::Kept : Uncoded::Refused);
    // Text stopped at a box's own limit goes silently, as typing into a full box does; the outer
    // limit is none the member expects, so it is told.
    std::string notice;
    if (insertion.refused) notice = RefusedCharacterNotice(*insertion.refused);
    // A box that takes any text is the exception: it is told even at its own limit.
    if (insertion.cut && (!ownLimit || row.anyText)) {
        if (!notice.empty()) notice += '\n';
        notice += TooLongNotice(limit);
    }
    // The length after the change: 10 units with 4 selected and 3 allowed make 9.
    const bool held = row.mostShown > 0 &&
                      current.size() - selectionLength + insertion.allowed.size() > row.mostShown;
    if (held) {
        if (!notice.empty()) notice += '\n';
        notice += HeadShownNotice();
    }
    if (!notice.empty()) face_->Notify(box, notice);
    if (held) {
        // current is only a view, so it is copied before Hold changes the box's text.
        std::u16string whole(current);
        whole.replace(selectionStart, selectionLength, insertion.allowed);
        Hold(box, std::move(whole));
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself, hence the explicit move.
    return std::move(insertion.allowed);
}

std::optional<ControlId> Window::PageControl() const {
    for (std::size_t i = 0; i < form_.Size(); ++i) {
        const auto id = static_cast<ControlId>(i);
        if (form_.Kind(id) == ControlKind::PageControl) return id;
    }
    return std::nullopt;
}

// False leaves the key to the face. KeyPressed asks again before it acts.
bool Window::TakesKey(ControlId focused, const KeyChord& chord) const {
    // A window that hears typed keys hears these as typed keys; Alt makes a menu's key.
    if (!open_ || form_.TakesTypedKeys() || chord.alt) return false;
    switch (chord.key) {
        case CommandKey::Tab:
            if (chord.control) return PageControl() && Reachable(*PageControl());
            return !face_->TabLeavesAtTheEnds() || !LeavesWindow(focused, chord.shift);
        case CommandKey::Enter:
            return !chord.control && focused > 0 && form_.Kind(focused) == ControlKind::Button &&
                   Reachable(focused);
        case CommandKey::Escape:
            // Means nothing in a window, and no toolkit's own meaning (a dialog's cancel) either.
            return true;
    }
    return false;
}

bool Window::LeavesWindow(ControlId focused, bool backwards) const {
    // Only stops that can be reached count. With 4, 7 and 9 left, Tab leaves from 9 and Shift+Tab
    // from 4.
    std::vector<ControlId> stops = form_.KeyboardOrder(
        [this](ControlId pageControl) { return face_->PageIndex(pageControl); });
    std::erase_if(stops, [this](ControlId stop) { return !Reachable(stop); });
    if (stops.empty()) return true;
    return focused == (backwards ? stops.front() : stops.back());
}

void Window::KeyPressed(ControlId focused, const KeyChord& chord) {
    // A face that hands keys on late may find the window changed since it asked.
    if (!TakesKey(focused, chord)) return;
    const auto shownPage = [this](ControlId pageControl) { return face_->PageIndex(pageControl); };
    switch (chord.key) {
        case CommandKey::Tab:
            if (chord.control) {
                const ControlId pageControl = *PageControl();
                const auto count = static_cast<int>(form_.Pages(pageControl).size());
                const int shown = face_->PageIndex(pageControl);
                // Adding count - 1 steps back without a negative remainder: of 5 pages, Shift from
                // 0 gives 4, and a step forward from 4 gives 0. The handler is then run by hand,
                // as a change by code reports nothing.
                face_->SetPageIndex(pageControl, (shown + (chord.shift ? count - 1 : 1)) % count);
                PageChosen(pageControl);
            } else if (const std::optional<ControlId> next =
                           form_.NextStop(focused, chord.shift, shownPage,
                                          [this](ControlId stop) { return Reachable(stop); })) {
                face_->SetFocus(*next);
                // A one-line box reached by the keyboard offers its whole text for replacing.
                if (form_.Kind(*next) == ControlKind::Edit) face_->SelectAll(*next);
            }
            return;
        case CommandKey::Enter:
            Run(focused, form_.Row(focused).onClick);
            return;
        case CommandKey::Escape:
            return;
    }
}

// From here on Reachable refuses every control, so events still queued in the face run no click
// handlers.
void Window::Closed() {
    open_ = false;
}

}  // namespace dbb::platform
