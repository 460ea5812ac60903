#include "platform/headless/headless.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/utf.h"

namespace dbb::headless {

using platform::ControlKind;
using platform::ControlRow;
using platform::Form;
using platform::Look;
using platform::WindowEvents;

namespace {

std::vector<ShownBox>& Boxes() {
    static std::vector<ShownBox> boxes;
    return boxes;
}

std::vector<std::string>& OpenedAddresses() {
    static std::vector<std::string> addresses;
    return addresses;
}

std::function<void(Hands&)>& ModalScript() {
    static std::function<void(Hands&)> script;
    return script;
}

std::function<void()>& LoopScript() {
    static std::function<void()> script;
    return script;
}

// The window font's cell: 宋体 draws Chinese characters 12 pixels wide and ASCII 6.
int CharacterWidth(char32_t c) {
    return c < 0x80 ? 6 : 12;
}

}  // namespace

class HeadlessWindow final : public platform::FaceWindow {
  public:
    struct State {
        std::u16string text;
        bool enabled = true;
        bool checked = false;
        int index = 0;  // a combo box's choice, a page control's page
        Look look;
        std::size_t selectionStart = 0;
        std::size_t selectionLength = 0;
        std::vector<std::string> lines;  // a list box's
    };

    HeadlessWindow(const Form& form, WindowEvents& events)
        : form_(form), events_(events), states_(form.Size()) {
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
    State& StateOf(ControlId id) { return states_[static_cast<std::size_t>(id)]; }
    const State& StateOf(ControlId id) const { return states_[static_cast<std::size_t>(id)]; }
    WindowEvents& Events() { return events_; }
    ControlId IdOf(std::string_view name) const { return form_.Id(name); }

    // Shown: the control and every parent visible, and on the page its page control shows.
    bool Shown(ControlId id) const {
        for (ControlId at = id; at >= 0; at = form_.Parent(at)) {
            const ControlRow& row = Row(at);
            if (!row.visible) return false;
            if (row.kind == ControlKind::Page &&
                PageIndex(form_.PageControlOf(at)) != form_.PageNumber(at)) {
                return false;
            }
        }
        return events_.Open();
    }

    bool Reachable(ControlId id) const { return events_.Reachable(id); }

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

    std::vector<std::string> DisplayLines(ControlId memo) const override {
        const ControlRow& row = Row(memo);
        // A two-pixel frame and margin on each side, and the scroll bar when there is one.
        const int width =
            row.box.w - 8 - (row.scrollBars == platform::ScrollBars::Vertical ? 16 : 0);
        std::vector<std::string> lines;
        std::u32string line;
        int used = 0;
        const std::u32string text = platform::Utf32(platform::Utf8(StateOf(memo).text));
        for (char32_t c : text) {
            if (c == U'\n') {
                lines.push_back(platform::Utf8(line));
                line.clear();
                used = 0;
                continue;
            }
            if (used + CharacterWidth(c) > width && !line.empty()) {
                lines.push_back(platform::Utf8(line));
                line.clear();
                used = 0;
            }
            line += c;
            used += CharacterWidth(c);
        }
        lines.push_back(platform::Utf8(line));
        return lines;
    }

    void Notify(ControlId, std::string_view text) override {
        ++beeps;
        notices.emplace_back(text);
    }

    void Show() override {}
    void ShowModal() override;
    void Close() override {
        if (events_.Open()) events_.Closed();
    }

  private:
    const Form& form_;
    WindowEvents& events_;
    std::vector<State> states_;
};

void HeadlessWindow::ShowModal() {
    if (const auto& script = ModalScript()) {
        Hands hands(*this);
        script(hands);
    }
    Close();
}

std::vector<ShownBox> TakeBoxes() {
    return std::exchange(Boxes(), {});
}

std::vector<std::string> TakeOpenedAddresses() {
    return std::exchange(OpenedAddresses(), {});
}

void SetModalScript(std::function<void(Hands&)> script) {
    ModalScript() = std::move(script);
}

void SetMessageLoopScript(std::function<void()> script) {
    LoopScript() = std::move(script);
}

// ---- The member's hands ----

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
        case ControlKind::Label:
        case ControlKind::Form:
            native.Events().PointerPressed(id);
            native.Events().PointerReleased(id);
            return true;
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
    native.Events().PointerReleased(to.empty() ? -1 : native.IdOf(to));
}

bool Hands::Type(std::string_view box, std::u16string_view text) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    if (!native.Reachable(id) || native.Row(id).readOnly) return false;
    native.focused = id;
    // One unit a key, as a keyboard sends them.
    for (char16_t unit : text) {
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

void Hands::QueuedPaste(std::string_view box, std::u16string_view text) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(box);
    auto& state = native.StateOf(id);
    const std::optional<std::u16string> allowed = native.Events().Inserting(
        id, state.text, text, state.selectionStart, state.selectionLength);
    if (!allowed) return;  // the window set the whole text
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
    const std::u16string before = std::exchange(state.text, std::u16string(after));
    const platform::GuardedChange change = native.Events().GuardChange(id, before, after);
    if (change.setByWindow) return true;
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
    if (state.selectionLength == 0 && state.selectionStart > 0) {
        std::size_t length = 1;
        const char16_t last = state.text[state.selectionStart - 1];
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
    if (native.StateOf(id).index == index) return true;
    native.StateOf(id).index = index;
    native.Events().PageChosen(id);
    return true;
}

bool Hands::ChooseItem(std::string_view comboBox, int index) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(comboBox);
    if (!native.Reachable(id)) return false;
    const bool list = native.Row(id).kind == ControlKind::ListBox;
    const auto items =
        static_cast<int>(list ? native.StateOf(id).lines.size() : native.Row(id).items.size());
    if (index < 0 || index >= items) return false;
    native.focused = id;
    if (native.StateOf(id).index == index) return true;
    native.StateOf(id).index = index;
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
        window_.Events().CommandChosen(static_cast<int>(k));
        return true;
    }
    return false;
}

bool Hands::Press(const platform::KeyChord& chord) {
    HeadlessWindow& native = window_;
    const ControlId focused = native.focused;
    if (!native.Events().TakesKey(focused, chord)) return false;
    native.Events().KeyPressed(focused, chord);
    return true;
}

void Hands::PressKey(bool typesCharacter) {
    if (typesCharacter) window_.Events().KeyTyped();
}

void Hands::MovePointer(std::string_view control) {
    HeadlessWindow& native = window_;
    const ControlId id = native.IdOf(control);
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

// ---- The face's services ----

namespace dbb::platform {

std::unique_ptr<FaceWindow> CreateFaceWindow(const Form& form, WindowEvents& events) {
    return std::make_unique<headless::HeadlessWindow>(form, events);
}

void ShowMessageBox(BoxKind kind, std::string_view text) {
    headless::Boxes().push_back({kind, std::string(text)});
}

void OpenAddress(std::string_view address) {
    headless::OpenedAddresses().emplace_back(address);
}

// Nothing here is drawn or slow to build the first time: there is nothing to get ready.
void PrepareWhileIdle(const FormLayout& /*next*/) {}

void RunMessageLoop() {
    if (const auto& script = headless::LoopScript()) script();
}

}  // namespace dbb::platform
