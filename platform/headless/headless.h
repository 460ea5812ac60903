// The in-memory face: windows without a screen, for tests and fuzzing. Every control holds its
// state as a native one would, and the member's hands (clicks, keys, typing, pasting, the tabs)
// reach the program through the same events a native face reports. Message boxes are recorded
// and answered with OK at once; an opened web address is recorded.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/face.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace dbb::headless {

using platform::BoxKind;
using platform::ControlId;
using platform::ShownBox;

// The boxes shown since the last call, oldest first.
std::vector<ShownBox> TakeBoxes();
// The web addresses opened since the last call.
std::vector<std::string> TakeOpenedAddresses();

class Hands;

// What the member does while a window is shown modally; without a script, or when the script
// leaves it open, the member closes it with its close box.
void SetModalScript(std::function<void(Hands&)> script);
// What the member does once the message loop runs; without a script the loop ends at once.
void SetMessageLoopScript(std::function<void()> script);

// The member's hands on one window. Each doing returns whether it reached the control: a
// disabled or hidden control, or one on a page that is not shown, takes no click and no key.
class HeadlessWindow;

class Hands {
  public:
    explicit Hands(platform::Window& window);
    explicit Hands(HeadlessWindow& window) : window_(window) {}

    // What the window shows.
    std::string Text(std::string_view control) const;
    bool Enabled(std::string_view control) const;
    bool Checked(std::string_view checkBox) const;
    int Index(std::string_view control) const;  // a combo box's choice, a page control's page

    // A button's press, a check box's change, a click on a label or on the form (its name).
    bool Click(std::string_view control);
    // A click the system queued while the control took clicks, handed on only now, whatever
    // the control has become since (a burst of clicks on a button that a click disables).
    void QueuedClick(std::string_view control);
    // The same for a paste.
    void QueuedPaste(std::string_view box, std::u16string_view text);
    // The left button pressed on one label (or the form) and let go over another; an empty
    // name lets go where no control is.
    void Drag(std::string_view from, std::string_view to);
    // Characters typed one at a time where the cursor stands, each through the byte filter.
    bool Type(std::string_view box, std::u16string_view text);
    // The clipboard's text put in place of the selection, through the byte filter.
    bool Paste(std::string_view box, std::u16string_view text);
    // The box's own doing, seen only afterwards (a drop, undoing, a cut): its text is `after` now.
    bool ChangeByItself(std::string_view box, std::u16string_view after);
    // Selects [start, start + length) of a box's text (UTF-16 positions).
    bool Select(std::string_view box, std::size_t start, std::size_t length);
    // Removes the selection, or the character before the cursor.
    bool Backspace(std::string_view box);
    bool ChooseTab(std::string_view pageControl, int index);
    // A combo box's item, or a list box's line.
    bool ChooseItem(std::string_view comboBox, int index);
    std::vector<std::string> Lines(std::string_view listBox) const;
    // One of the window's commands, by its name, wherever the system offers it.
    bool ChooseCommand(std::string_view command);
    // A key press while the window is active; only a key that types a character is reported.
    void PressKey(bool typesCharacter);
    // A command key (Tab, Enter, Escape with what is held) pressed where the focus is; whether
    // the window took it from the control.
    bool Press(const platform::KeyChord& chord);
    void MovePointer(std::string_view control);
    void CloseBox();

    // What the member sees.
    std::string Focused() const;
    // The words at a box (tooltips) since the last call.
    std::vector<std::string> TakeNotices();
    int Beeps() const;
    bool Visible(std::string_view control) const;
    platform::Look LookOf(std::string_view control) const;

  private:
    HeadlessWindow& window_;
};

}  // namespace dbb::headless
