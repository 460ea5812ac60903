// The browser face: each window a part of the page, each row an element (face_controls.js builds
// them). The page reports the member's doings into a queue; the program's message loop waits for
// it at one point (the only place where the program's stack is put aside for the browser to run),
// and hands each doing to its window when it takes it from the queue, so that a handler may show a
// modal box and wait for it as on the desktop.
#include <emscripten/emscripten.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/face.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/utf.h"
#include "platform/web/page.h"
#include "platform/web/records.h"

namespace dbb::platform {
namespace {

enum class EventType {
    Click,
    Press,
    Release,
    Toggle,
    Page,
    Key,
    CommandKey,
    Move,
    Close,
    Line,
    Command
};

// The page's name for each doing it reports.
constexpr std::array<std::pair<std::string_view, EventType>, 11> kEventTypes{{
    {"click", EventType::Click},
    {"press", EventType::Press},
    {"release", EventType::Release},
    {"toggle", EventType::Toggle},
    {"page", EventType::Page},
    {"key", EventType::Key},
    {"commandkey", EventType::CommandKey},
    {"move", EventType::Move},
    {"close", EventType::Close},
    {"line", EventType::Line},
    {"command", EventType::Command},
}};

std::optional<CommandKey> CommandKeyNamed(std::string_view name) {
    if (name == "Tab") return CommandKey::Tab;
    if (name == "Enter") return CommandKey::Enter;
    if (name == "Escape") return CommandKey::Escape;
    return std::nullopt;
}

std::optional<EventType> EventTypeNamed(std::string_view name) {
    for (const auto& [typeName, type] : kEventTypes) {
        if (typeName == name) return type;
    }
    return std::nullopt;
}

class WebWindow;

// The windows and boxes shown, by the handle the page knows them by.
struct Desk {
    std::unordered_map<int, WebWindow*> windows;
    std::unordered_set<int> boxesOpen;
    int nextHandle = 1;
};

Desk& TheDesk() {
    static Desk desk;
    return desk;
}

class WebWindow final : public FaceWindow {
  public:
    WebWindow(const Form& form, WindowEvents& events)
        : events_(events), handle_(TheDesk().nextHandle++) {
        page::CreateWindow(handle_, page::WindowRecord(form));
        // In the keyboard's order: the page's Tab key follows the elements' order, and no
        // element needs a place of its own in it.
        const std::vector<ControlId> order = form.KeyboardOrder();
        std::vector<int> stops(form.Size(), -1);
        for (std::size_t i = 0; i < order.size(); ++i) {
            stops[static_cast<std::size_t>(order[i])] = static_cast<int>(i) + 1;
        }
        // All at once: one crossing and one parse for the window, not one for each row.
        std::vector<page::Record> rows;
        rows.reserve(form.Size());
        for (ControlId id : form.DocumentOrder()) {
            const int stop = stops[static_cast<std::size_t>(id)];
            rows.push_back(page::RowRecord(form, id,
                                           stop > 0              ? stop
                                           : form.TakesFocus(id) ? 0
                                                                 : -1));
        }
        page::Add(handle_, rows);
        TheDesk().windows[handle_] = this;
    }

    ~WebWindow() override {
        TheDesk().windows.erase(handle_);
        page::Close(handle_);
    }
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    int Handle() const { return handle_; }

    // A doing the page reported, handed on as the member's.
    void Serve(EventType type, const page::Event& event) {
        const ControlId id = event.id;
        switch (type) {
            case EventType::Click:
                events_.Clicked(id);
                break;
            case EventType::Press:
                events_.PointerPressed(id);
                break;
            case EventType::Release:
                events_.PointerReleased(id);
                break;
            case EventType::Toggle:
                events_.Toggled(id);
                break;
            case EventType::Page:
                events_.PageChosen(id);
                break;
            case EventType::Key:
                if (KeyTypesCharacter(event.key, event.control, event.alt)) events_.KeyTyped();
                break;
            case EventType::CommandKey:
                if (const std::optional<CommandKey> key = CommandKeyNamed(event.key)) {
                    events_.KeyPressed(id, {.key = *key,
                                            .shift = event.shift,
                                            .control = event.control,
                                            .alt = event.alt});
                }
                break;
            case EventType::Move:
                events_.MouseMoved(id);
                break;
            case EventType::Line:
                events_.LineChosen(id);
                break;
            case EventType::Command:
                events_.CommandChosen(id);
                break;
            case EventType::Close:
                Close();
                break;
        }
    }

    std::optional<std::u16string> Inserting(ControlId box, std::u16string_view current,
                                            std::u16string_view inserted, std::size_t start,
                                            std::size_t length) {
        return events_.Inserting(box, current, inserted, start, length);
    }

    bool Open() const { return events_.Open(); }
    bool TakesKey(ControlId focused, const KeyChord& chord) const {
        return events_.TakesKey(focused, chord);
    }
    GuardedChange GuardChange(ControlId box, std::u16string_view before,
                              std::u16string_view after) {
        return events_.GuardChange(box, before, after);
    }

    // ---- FaceWindow ----

    std::string Text(ControlId control) const override { return page::Text(handle_, control); }
    void SetText(ControlId control, std::string_view text) override {
        page::SetText(handle_, control, text);
    }
    bool Enabled(ControlId control) const override { return page::Enabled(handle_, control); }
    void SetEnabled(ControlId control, bool enabled) override {
        page::SetEnabled(handle_, control, enabled);
    }
    bool Checked(ControlId checkBox) const override { return page::Checked(handle_, checkBox); }
    void SetChecked(ControlId checkBox, bool checked) override {
        page::SetChecked(handle_, checkBox, checked);
    }
    int ItemIndex(ControlId comboBox) const override { return page::ItemIndex(handle_, comboBox); }
    void SetItemIndex(ControlId comboBox, int index) override {
        page::SetItemIndex(handle_, comboBox, index);
    }
    void SetLines(ControlId listBox, const std::vector<std::string>& lines) override {
        page::SetLines(handle_, listBox, lines);
    }
    int PageIndex(ControlId pageControl) const override {
        return page::PageIndex(handle_, pageControl);
    }
    void SetPageIndex(ControlId pageControl, int index) override {
        page::SetPageIndex(handle_, pageControl, index);
    }
    void SetLook(ControlId control, const Look& look) override {
        page::SetLook(handle_, control, page::LookRecord(look));
    }
    void SetFocus(ControlId control) override { page::SetFocus(handle_, control); }
    void SelectAll(ControlId box) override { page::SelectAll(handle_, box); }
    std::vector<std::string> DisplayLines(ControlId memo) const override {
        return page::DisplayLines(handle_, memo);
    }
    void Notify(ControlId box, std::string_view text) override {
        page::Notify(handle_, box, text, kNoticeMilliseconds);
    }

    // A window the member may leave for the rest of the page: only a modal one keeps Tab.
    bool TabLeavesAtTheEnds() const override { return !modal_; }

    void Show() override { page::Show(handle_, false); }
    void ShowModal() override;
    void Close() override {
        if (!events_.Open()) return;
        page::Close(handle_);
        events_.Closed();
    }

  private:
    WindowEvents& events_;
    int handle_;
    bool modal_ = false;
};

// Hands the member's doings on, one at a time, until `done` says so. A doing for a window that
// is gone, or that a modal window or box has covered since, reaches nothing.
template <class Done>
void ServeUntil(Done done, int modalHandle) {
    while (!done()) {
        const std::optional<page::Event> event = page::NextEvent();
        if (!event) {
            page::WaitForEvent();
            continue;
        }
        const std::optional<EventType> type = EventTypeNamed(event->type);
        if (!type) continue;
        Desk& desk = TheDesk();
        if (desk.boxesOpen.contains(event->window)) {
            if (*type == EventType::Close) desk.boxesOpen.erase(event->window);
            continue;
        }
        if (modalHandle != 0 && event->window != modalHandle) continue;
        if (auto window = desk.windows.find(event->window); window != desk.windows.end()) {
            window->second->Serve(*type, *event);
        }
    }
}

void WebWindow::ShowModal() {
    modal_ = true;
    page::Show(handle_, true);
    ServeUntil([this] { return !events_.Open(); }, handle_);
}

}  // namespace

std::unique_ptr<FaceWindow> CreateFaceWindow(const Form& form, WindowEvents& events) {
    return std::make_unique<WebWindow>(form, events);
}

void ShowNativeBox(BoxKind kind, std::string_view text) {
    Desk& desk = TheDesk();
    const int handle = desk.nextHandle++;
    desk.boxesOpen.insert(handle);
    // The page's program has no title of its own either: the caption is the name of the file
    // the page loaded it from.
    page::ShowBox(handle, ProgramNameOf(page::ProgramPath()), text, kind == BoxKind::Error);
    // Only the box takes doings until it is closed.
    ServeUntil([&] { return !desk.boxesOpen.contains(handle); }, handle);
    page::Close(handle);
}

void OpenAddress(std::string_view address) {
    page::Open(address);
}

// The page's own code is all loaded and compiled before the first window: nothing to get ready.
void PrepareWhileIdle(const FormLayout& /*next*/) {}

void RunMessageLoop() {
    ServeUntil(
        [] {
            for (const auto& [handle, window] : TheDesk().windows) {
                if (window->Open()) return false;
            }
            return true;
        },
        0);
    page::Finished();
}

}  // namespace dbb::platform

// ---- Called by the page while the program waits for the member ----

namespace {

std::u16string& Answer() {
    static std::u16string answer;
    return answer;
}

dbb::platform::WebWindow* WindowOf(int handle) {
    auto& windows = dbb::platform::TheDesk().windows;
    const auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second;
}

}  // namespace

extern "C" {

// What of `inserted` may take the place of [start, start + length) of the box's text `current`
// (UTF-16, NUL-terminated); the answer lives until the next call. None: the program has set the
// box's whole text itself.
EMSCRIPTEN_KEEPALIVE const char16_t* dbb_inserting(int handle, int box, const char16_t* current,
                                                   const char16_t* inserted, int start,
                                                   int length) {
    dbb::platform::WebWindow* window = WindowOf(handle);
    if (window == nullptr) return u"";
    std::optional<std::u16string> allowed = window->Inserting(
        box, current, inserted, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    if (!allowed) return nullptr;
    Answer() = std::move(*allowed);
    return Answer().c_str();
}

// A box's text changed from `before` to `after` by a way the page did not see coming: what the
// box keeps is the change as the filter lets it through; none when the program has set the box's
// whole text itself.
EMSCRIPTEN_KEEPALIVE const char16_t* dbb_guard(int handle, int box, const char16_t* before,
                                               const char16_t* after) {
    dbb::platform::WebWindow* window = WindowOf(handle);
    if (window == nullptr) return before;  // a box of a window gone takes nothing
    const std::u16string_view now(after);
    const dbb::platform::GuardedChange change = window->GuardChange(box, before, now);
    if (change.setByWindow) return nullptr;
    Answer() = now;
    Answer().replace(change.start, change.span, change.kept);
    return Answer().c_str();
}

// Whether the window takes a command key (by its name, "Tab", "Enter" or "Escape") from the
// control that has the focus: asked at once, as the key goes down, so that the page can keep it
// from the element.
EMSCRIPTEN_KEEPALIVE int dbb_takes_key(int handle, int focused, const char* name, int shift,
                                       int control, int alt) {
    const dbb::platform::WebWindow* window = WindowOf(handle);
    const std::optional<dbb::platform::CommandKey> key = dbb::platform::CommandKeyNamed(name);
    if (window == nullptr || !key) return 0;
    const dbb::platform::KeyChord chord{
        .key = *key, .shift = shift != 0, .control = control != 0, .alt = alt != 0};
    return window->TakesKey(focused, chord) ? 1 : 0;
}
}
