// A window of the program, built by the linked face from its layout, with its controls
// addressed by their names. What every face must do alike lives here, once:
// - the check box model: every change of a box's state, by the member or by the program, runs
//   its click handler once, after the change; setting the state it already has runs nothing;
// - a page chosen by the member with the tabs raises the page control's change handler; a page
//   shown by the program does not;
// - byte limits in code page 936, and the refusal of a character without a code there;
// - a click on a label or the form is a press and a release over the same control;
// - Tab and Shift+Tab walk the keyboard's order through the pages shown, Ctrl+Tab turns the
//   pages as a click on the next tab would, and Enter presses the button that has the focus;
// - typed UTF-16 units make characters: a pair of surrogates one character;
// - a memo's display lines do not count the empty line after a final line break;
// - a memo that may take a whole thread shows only the head of a long text and holds the rest:
//   its text is the whole, and inside the head only the whole can be replaced;
// - a doing reaches a control only while the member could reach it: a face that hands doings on
//   late (a burst of clicks queued) never reaches a control that became disabled or hidden since;
// - every handler runs inside one guard, which shows an error that escapes it in the
//   application's error box; nothing unwinds through a toolkit.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/face.h"
#include "platform/form.h"
#include "platform/layout.h"

namespace dbb::platform {

// What a box without a byte limit of its own holds at most, in code-page-936 bytes: far more than
// a member writes there, and little enough for every system's edit control to take at once. Wine's
// wraps a paragraph in time that grows with its square: 3 KB of digits in one line take it a third
// of a second, 8 KB four seconds.
inline constexpr std::size_t kMostInOneLineBox = 256;
inline constexpr std::size_t kMostInFreeMemo = 3072;

class Window final : private WindowEvents {
  public:
    using Handler = std::function<void()>;

    // The layout must outlive the window.
    explicit Window(const FormLayout& layout);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const FormLayout& Layout() const { return form_.Layout(); }
    // The layout resolved: parents, pages, looks and the keyboard's order.
    const Form& Resolved() const { return form_; }
    // The control of that name; throws std::out_of_range for a name the layout lacks.
    ControlId Id(std::string_view control) const { return form_.Id(control); }
    const ControlRow& Row(std::string_view control) const { return form_.Row(Id(control)); }
    bool Has(std::string_view control) const { return form_.Find(control).has_value(); }

    // Binds the handler that the layout names (onClick, onMouseMove, onKeyPress, onChange).
    void On(std::string_view handlerName, Handler handler);
    // The handlers the layout names that nobody has bound.
    std::vector<std::string> UnboundHandlers() const;
    // The control whose event the running handler serves.
    const std::string& Sender() const { return sender_; }

    std::string Text(std::string_view control) const;
    void SetText(std::string_view control, std::string_view text);
    bool Enabled(std::string_view control) const;
    void SetEnabled(std::string_view control, bool enabled);
    bool Checked(std::string_view checkBox) const;
    // A real change runs the box's click handler once, after the change, nested in whatever
    // handler is running; the state it already has runs nothing.
    void SetChecked(std::string_view checkBox, bool checked);
    int ItemIndex(std::string_view comboBox) const;
    // A choice made by code, as a member's would be: nothing is reported.
    void SetItemIndex(std::string_view comboBox, int index);
    void SetLines(std::string_view listBox, const std::vector<std::string>& lines);
    int PageIndex(std::string_view pageControl) const;
    // A change by code: no change handler runs.
    void ShowPage(std::string_view pageControl, int index);
    void SetLook(std::string_view control, const Look& look);
    void SetFocus(std::string_view control);
    void SelectAll(std::string_view box);
    std::vector<std::string> DisplayLines(std::string_view memo) const;

    void Show();
    void ShowModal();
    void Close();
    bool IsOpen() const { return open_; }

    // The face's window, for a face's own tests.
    FaceWindow& Face() { return *face_; }

  private:
    bool Reachable(ControlId control) const override;
    // Whether Tab (Shift+Tab) from the control goes past the window's last (first) stop.
    bool LeavesWindow(ControlId focused, bool backwards) const;
    // The window's page control, if it has one.
    std::optional<ControlId> PageControl() const;
    // Runs the handler the row names, if any, inside the error guard.
    void Run(ControlId control, const std::string& handlerName);

    void Clicked(ControlId control) override;
    void PointerPressed(ControlId control) override;
    void PointerReleased(ControlId over) override;
    void Toggled(ControlId checkBox) override;
    void PageChosen(ControlId pageControl) override;
    void LineChosen(ControlId listBox) override;
    void CommandChosen(int command) override;
    void KeyTyped() override;
    void MouseMoved(ControlId control) override;
    std::u16string TypedUnit(ControlId box, char16_t unit) override;
    std::optional<std::u16string> Inserting(ControlId box, std::u16string_view current,
                                            std::u16string_view inserted,
                                            std::size_t selectionStart,
                                            std::size_t selectionLength) override;
    // Keeps `whole` as the box's text and shows its head.
    void Hold(ControlId box, std::u16string whole);
    bool TakesKey(ControlId focused, const KeyChord& chord) const override;
    void KeyPressed(ControlId focused, const KeyChord& chord) override;
    void Closed() override;
    bool Open() const override { return open_; }

    Form form_;
    std::unordered_map<std::string, Handler> handlers_;
    std::string sender_;
    bool open_ = false;
    ControlId pressed_ = -1;             // the label or form a left button went down on
    char16_t pendingHighSurrogate_ = 0;  // the first half of a typed pair
    std::unique_ptr<FaceWindow> face_;
    // The whole text of each box that shows only its head.
    std::unordered_map<ControlId, std::u16string> held_;
};

}  // namespace dbb::platform
