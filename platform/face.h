// What a face implements: native windows built from resolved layouts, and the few services of
// the system the program uses. Exactly one face is linked into a program: Qt (platform/qt), Win32
// (platform/win32), the browser's page (platform/web) or the in-memory one for tests and fuzzing
// (platform/headless). The semantics the program relies on (the check box model, tab changes by
// the member versus by code, byte limits, what a click is, how typed units make characters, what
// a box too long to show holds) live in Window, once; what follows from the layout rows lives in
// Form. A face only shows state and reports the member's raw doings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp936.h"
#include "platform/form.h"
#include "platform/layout.h"

namespace dbb::platform {

// A key that may stand for a command in a window: Tab walks the stops, Ctrl+Tab the pages,
// Enter presses a button. The face reports it as it comes, whatever control has the focus, and
// the window decides what it means.
enum class CommandKey : std::uint8_t { Tab, Enter, Escape };
struct KeyChord {
    CommandKey key = CommandKey::Tab;
    bool shift = false;
    bool control = false;
    bool alt = false;  // Alt, or the Command key of a Mac
};

// What becomes of a change a face saw only once the toolkit had made it: [start, start + span)
// of the text after it is to hold `kept` instead. `kept` equals that span when the change stands.
struct GuardedChange {
    bool setByWindow = false;  // the window has set the box's whole text: leave the box be
    std::size_t start = 0;
    std::size_t span = 0;
    std::u16string kept;
};

// What a face reports about the member's doings. The face has already carried the doing out on
// screen (a check box shows its new state, the tab its page) before it reports it.
class WindowEvents {
  public:
    virtual ~WindowEvents() = default;
    // A press of an enabled button.
    virtual void Clicked(ControlId control) = 0;
    // The left button went down on a label or on the form's background, and came up again over
    // `over` (-1: over none of them, or the press was lost). Window decides what is a click.
    virtual void PointerPressed(ControlId control) = 0;
    virtual void PointerReleased(ControlId over) = 0;
    // The member changed an enabled check box's state.
    virtual void Toggled(ControlId checkBox) = 0;
    // The member chose another page with the tabs (mouse, keyboard or wheel).
    virtual void PageChosen(ControlId pageControl) = 0;
    // The member chose another line of a list box.
    virtual void LineChosen(ControlId listBox) = 0;
    // The member chose one of the window's commands, by its place among them.
    virtual void CommandChosen(int command) = 0;
    // A key that types a character reached the form (the welcome dialog has no focusable
    // control, so every such key does).
    virtual void KeyTyped() = 0;
    // The pointer moved over a control, or over the form's background (0).
    virtual void MouseMoved(ControlId control) = 0;
    // A UTF-16 unit that a key typed into an edit or a memo. Returns the character it completes,
    // to be inserted as `Inserting` allows: nothing for the first half of a pair.
    virtual std::u16string TypedUnit(ControlId box, char16_t unit) = 0;
    // The member is about to put `inserted` in place of [selectionStart, selectionStart +
    // selectionLength) of an edit's or a memo's text `current` (UTF-16 positions): typing, an
    // input method, pasting or dropping. The face inserts only what this returns; a refused
    // character has been told about already. Nothing (not even an empty text) means that the
    // window has set the box's whole text itself: the face leaves the box as it is now.
    virtual std::optional<std::u16string> Inserting(ControlId box, std::u16string_view current,
                                                    std::u16string_view inserted,
                                                    std::size_t selectionStart,
                                                    std::size_t selectionLength) = 0;
    // Whether the window carries out a command key that went down while `focused` (-1: none of
    // its controls) had the focus. A key it takes goes to no control: the face reports it with
    // KeyPressed, at once or once the program is free, and keeps it from the toolkit.
    virtual bool TakesKey(ControlId focused, const KeyChord& chord) const = 0;
    virtual void KeyPressed(ControlId focused, const KeyChord& chord) = 0;
    // Both at once, for a face that carries the key out as it comes: whether the window took it.
    bool CommandKeyDown(ControlId focused, const KeyChord& chord);
    // The window was closed by the member (close box) or by the program; it is gone.
    virtual void Closed() = 0;
    // Whether the window is shown and not closed since.
    virtual bool Open() const = 0;
    // Whether the member can reach the control now: it and every row above it shown and enabled,
    // on the page shown, in an open window.
    virtual bool Reachable(ControlId control) const = 0;

    // A box's text went from `before` to `after` by a route the face saw only afterwards (a paste
    // or a drop the control made itself, a deletion, undoing): the change as one insertion, let
    // through as `Inserting` lets it.
    GuardedChange GuardChange(ControlId box, std::u16string_view before, std::u16string_view after);
};

// One native window, built from a layout. Setters never report an event back: a change made
// by the program is not the member's doing.
class FaceWindow {
  public:
    virtual ~FaceWindow() = default;

    // Captions, titles, an edit's or memo's text (a memo's lines joined by "\n").
    virtual std::string Text(ControlId control) const = 0;
    virtual void SetText(ControlId control, std::string_view text) = 0;
    virtual bool Enabled(ControlId control) const = 0;
    virtual void SetEnabled(ControlId control, bool enabled) = 0;
    virtual bool Checked(ControlId checkBox) const = 0;
    virtual void SetChecked(ControlId checkBox, bool checked) = 0;
    // A combo box's or list box's chosen line; -1 for none (a list box only).
    virtual int ItemIndex(ControlId comboBox) const = 0;
    // Chooses a combo box's item by its place among the row's items.
    virtual void SetItemIndex(ControlId comboBox, int index) = 0;
    // A list box's lines, none of them chosen.
    virtual void SetLines(ControlId listBox, const std::vector<std::string>& lines) = 0;
    virtual int PageIndex(ControlId pageControl) const = 0;
    virtual void SetPageIndex(ControlId pageControl, int index) = 0;
    virtual void SetLook(ControlId control, const Look& look) = 0;
    virtual void SetFocus(ControlId control) = 0;
    virtual void SelectAll(ControlId box) = 0;
    // A memo's lines as it shows them, wrapped at its width: a line break always ends a line, a
    // long line gives one entry per display line, and the line after a final line break counts
    // too, empty as it is.
    virtual std::vector<std::string> DisplayLines(ControlId memo) const = 0;
    // A short word at the box that goes by itself (a tooltip), with the system's beep.
    virtual void Notify(ControlId box, std::string_view text) = 0;
    // Whether Tab past the last stop, or Shift+Tab before the first, leaves the window for what
    // else the screen holds (the rest of a page), instead of going round its stops.
    virtual bool TabLeavesAtTheEnds() const { return false; }

    // Shows the window and returns at once; the message loop serves it.
    virtual void Show() = 0;
    // Shows the window modally and returns once it is closed.
    virtual void ShowModal() = 0;
    virtual void Close() = 0;
};

// How long a notice at a box (FaceWindow::Notify) stays unless the member clicks first.
inline constexpr int kNoticeMilliseconds = 4000;

enum class BoxKind {
    Message,  // a rule's refusal: the text and OK
    Error,    // the application's error box: an error icon, the text and OK
};

// ---- Implemented by the face that is linked ----

// The form outlives the window.
std::unique_ptr<FaceWindow> CreateFaceWindow(const Form& form, WindowEvents& events);
// The face's own drawing of a modal box, over the active window with the executable's name as
// caption; the text is shown as it is, never as markup. The program asks for boxes through
// ShowModalBox, which a test may put a recorder in place of.
void ShowNativeBox(BoxKind kind, std::string_view text);
// Opens a web address with the system's default action; the outcome is not looked at.
void OpenAddress(std::string_view address);
// The window of `next` is built once the member is done with the window shown next. While that
// window waits for the member, the face may get ready for `next` (load its fonts, draw its
// glyphs, run its own code once, or build its native window hidden for the window made for
// `next` to take over as it is), so that `next` appears promptly; nothing it does shows or
// reaches a handler, and the member's doings go first.
void PrepareWhileIdle(const FormLayout& next);
// Runs the message loop until the last shown window is closed.
void RunMessageLoop();
// The program's own resource of that type and name, as the executable carries it; none if
// there is no such resource. Works during static initialisation.
std::optional<std::vector<std::uint8_t>> ReadResource(std::string_view type, std::string_view name);

}  // namespace dbb::platform
