// The browser face: each window a part of the page, each row an element (face_controls.js builds
// them). The page reports the member's doings into a queue; the program's message loop waits for it
// at one point (the only place where the program's stack is put aside for the browser to run), and
// hands each doing to its window when it takes it from the queue, so that a handler may show a
// modal box and wait for it as on the desktop.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/cp936.h"
#include "platform/face.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/utf.h"

namespace dbb::platform {
namespace {

// ---- The page's side (face_*.js) ----

// NOLINTBEGIN: the calls into the page are written in JavaScript.
// clang-format off
EM_JS(void, JsCreateWindow,
      (int handle, const char* name, const char* caption, int dialog, int width, int height,
       int buttonFace, const char* movers),
      {
          DbbFace.createWindow(handle, UTF8ToString(name), UTF8ToString(caption), dialog, width,
                               height, buttonFace,
                               UTF8ToString(movers).split(",").filter(Boolean).map(Number));
      });
EM_JS(void, JsTakeKeys, (int handle), { DbbFace.takeKeys(handle); });
EM_JS(void, JsAdd,
      (int handle, int id, int parent, int kind, int x, int y, int w, int h, const char* text,
       int flags, const char* items, const char* name),
      {
          const list = UTF8ToString(items);
          DbbFace.add(handle, id, parent, kind, x, y, w, h, UTF8ToString(text), flags,
                      list.length ? list.split("\n") : [], UTF8ToString(name));
      });
EM_JS(void, JsDescribe, (int handle, int id, int stop, const char* accessible, const char* tip),
      { DbbFace.describe(handle, id, stop, UTF8ToString(accessible), UTF8ToString(tip)); });
EM_JS(void, JsTouch, (int handle, int id, int line, int cell, int cells, const char* columns),
      { DbbFace.touch(handle, id, line, cell, cells, UTF8ToString(columns)); });
EM_JS(void, JsSetVisible, (int handle, int id, int visible),
      { DbbFace.setVisible(handle, id, visible); });
EM_JS(char*, JsText, (int handle, int id), {
    const text = DbbFace.text(handle, id);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, JsSetText, (int handle, int id, const char* text),
      { DbbFace.setText(handle, id, UTF8ToString(text)); });
EM_JS(int, JsEnabled, (int handle, int id), { return DbbFace.enabled(handle, id) ? 1 : 0; });
EM_JS(void, JsSetEnabled, (int handle, int id, int enabled),
      { DbbFace.setEnabled(handle, id, enabled); });
EM_JS(int, JsChecked, (int handle, int id), { return DbbFace.checked(handle, id) ? 1 : 0; });
EM_JS(void, JsSetChecked, (int handle, int id, int checked),
      { DbbFace.setChecked(handle, id, checked); });
EM_JS(int, JsItemIndex, (int handle, int id), { return DbbFace.itemIndex(handle, id); });
EM_JS(void, JsSetItemIndex, (int handle, int id, int index),
      { DbbFace.setItemIndex(handle, id, index); });
EM_JS(void, JsSetLines, (int handle, int id, const char* lines),
      { DbbFace.setLines(handle, id, UTF8ToString(lines)); });
EM_JS(void, JsCommands, (int handle, const char* commands),
      { DbbFace.commands(handle, UTF8ToString(commands)); });
EM_JS(int, JsPageIndex, (int handle, int id), { return DbbFace.pageIndex(handle, id); });
EM_JS(void, JsSetPageIndex, (int handle, int id, int index),
      { DbbFace.setPageIndex(handle, id, index); });
EM_JS(void, JsSetLook,
      (int handle, int id, const char* face, int height, int bold, int underline,
       const char* colour),
      {
          DbbFace.setLook(handle, id, UTF8ToString(face), height, bold, underline,
                          UTF8ToString(colour));
      });
EM_JS(void, JsSetFocus, (int handle, int id), { DbbFace.setFocus(handle, id); });
EM_JS(void, JsSelectAll, (int handle, int id), { DbbFace.selectAll(handle, id); });
EM_JS(char*, JsDisplayLines, (int handle, int id), {
    const text = DbbFace.displayLines(handle, id);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, JsNotify, (int handle, int id, const char* text),
      { DbbFace.notify(handle, id, UTF8ToString(text)); });
EM_JS(void, JsShow, (int handle, int modal), { DbbFace.show(handle, modal); });
EM_JS(void, JsClose, (int handle), { DbbFace.close(handle); });
EM_JS(void, JsShowBox, (int handle, const char* caption, const char* text, int error),
      { DbbFace.showBox(handle, UTF8ToString(caption), UTF8ToString(text), error); });
EM_JS(void, JsOpen, (const char* address), { DbbFace.open(UTF8ToString(address)); });
EM_JS(void, JsFinished, (), { DbbFace.finished(); });
// The one point where the program waits for the member.
EM_ASYNC_JS(void, JsWaitForEvent, (), { await DbbFace.waitForEvent(); });
// The next doing: its type, window, control and, for a key, the key's name and modifiers.
EM_JS(char*, JsNextEvent, (int* fields), {
    const event = DbbFace.nextEvent();
    if (!event) return 0;
    const types = [ "click", "press", "release", "toggle", "page", "key", "move", "close", "line", "command" ];
    HEAP32[fields >> 2] = types.indexOf(event.type);
    HEAP32[(fields >> 2) + 1] = event.window;
    HEAP32[(fields >> 2) + 2] = event.id === undefined ? -1 : event.id;
    HEAP32[(fields >> 2) + 3] = (event.control ? 1 : 0) | (event.alt ? 2 : 0);
    const key = event.key || "";
    const size = lengthBytesUTF8(key) + 1;
    const copy = _malloc(size);
    stringToUTF8(key, copy, size);
    return copy;
});
// clang-format on
// NOLINTEND

enum class EventType { Click, Press, Release, Toggle, Page, Key, Move, Close, Line, Command };

std::string Owned(char* text) {
    std::string copy = text != nullptr ? text : "";
    std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): the page allocates with malloc
    return copy;
}

std::string CssColour(const Look& look) {
    if (!look.colour) return "#000000";
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", look.colour->r, look.colour->g,
                  look.colour->b);
    return colour;
}

class WebWindow;

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string joined;
    for (const std::string& part : parts) {
        if (&part != &parts.front()) joined += between;
        joined += part;
    }
    return joined;
}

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
        : form_(form), events_(events), handle_(TheDesk().nextHandle++) {
        const ControlRow& formRow = form.Row(0);
        std::string movers;
        for (std::size_t i = 0; i < form.Size(); ++i) {
            if (!form.Row(static_cast<ControlId>(i)).onMouseMove.empty()) {
                movers += std::to_string(i) + ",";
            }
        }
        JsCreateWindow(handle_, formRow.name.c_str(), form.Layout().caption.c_str(),
                       form.Layout().border == BorderStyle::Dialog ? 1 : 0, formRow.box.w,
                       formRow.box.h, form.Layout().buttonFaceBackground ? 1 : 0, movers.c_str());
        if (!formRow.onKeyPress.empty()) JsTakeKeys(handle_);
        SetLook(0, form.LookOf(0));
        // In the keyboard's order: the page's Tab key follows the elements' order, and no
        // element needs a place of its own in it.
        for (ControlId id : form.DocumentOrder()) Add(id);
        const std::vector<ControlId> order = form.KeyboardOrder();
        std::vector<int> stops(form.Size(), -1);
        for (std::size_t i = 0; i < order.size(); ++i) {
            stops[static_cast<std::size_t>(order[i])] = static_cast<int>(i) + 1;
        }
        for (std::size_t i = 1; i < form.Size(); ++i) {
            const auto id = static_cast<ControlId>(i);
            const ControlRow& row = form.Row(id);
            const int stop = stops[i] > 0 ? stops[i] : form.TakesFocus(id) ? 0 : -1;
            JsDescribe(handle_, id, stop, row.accessibleName.c_str(), row.toolTip.c_str());
        }
        // The touch arrangement, which the page takes on a narrow screen or under a finger:
        // each row's place in its container's lines, and each container's columns ("f": as wide
        // as its captions, "s": a share of the rest).
        for (std::size_t i = 0; i < form.Size(); ++i) {
            const auto id = static_cast<ControlId>(i);
            const TouchSpot& spot = form.TouchSpotOf(id);
            std::string columns;
            for (TouchColumn column : form.TouchColumns(id)) {
                columns += column == TouchColumn::Fit ? 'f' : 's';
            }
            if (spot.line >= 0 || !columns.empty()) {
                JsTouch(handle_, id, spot.line, spot.cell, spot.cells, columns.c_str());
            }
        }
        // The window's commands: buttons on the page beside the window, each with its hint.
        std::vector<std::string> commands;
        for (const WindowCommand& command : form.Layout().commands) {
            commands.push_back(command.text + "\t" + command.hint + "\t" + command.shortcut);
        }
        if (!commands.empty()) JsCommands(handle_, Joined(commands, "\n").c_str());
        TheDesk().windows[handle_] = this;
    }

    ~WebWindow() override {
        TheDesk().windows.erase(handle_);
        JsClose(handle_);
    }
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    int Handle() const { return handle_; }

    // A doing the page reported, handed on as the member's.
    void Serve(EventType type, ControlId id, const std::string& key, int modifiers) {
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
                if (KeyTypesCharacter(key, (modifiers & 1) != 0, (modifiers & 2) != 0)) {
                    events_.KeyTyped();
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

    // ---- FaceWindow ----

    std::string Text(ControlId control) const override { return Owned(JsText(handle_, control)); }
    void SetText(ControlId control, std::string_view text) override {
        JsSetText(handle_, control, std::string(text).c_str());
    }
    bool Enabled(ControlId control) const override { return JsEnabled(handle_, control) != 0; }
    void SetEnabled(ControlId control, bool enabled) override {
        JsSetEnabled(handle_, control, enabled ? 1 : 0);
    }
    bool Checked(ControlId checkBox) const override { return JsChecked(handle_, checkBox) != 0; }
    void SetChecked(ControlId checkBox, bool checked) override {
        JsSetChecked(handle_, checkBox, checked ? 1 : 0);
    }
    int ItemIndex(ControlId comboBox) const override { return JsItemIndex(handle_, comboBox); }
    void SetItemIndex(ControlId comboBox, int index) override {
        JsSetItemIndex(handle_, comboBox, index);
    }
    void SetLines(ControlId listBox, const std::vector<std::string>& lines) override {
        JsSetLines(handle_, listBox, Joined(lines, "\n").c_str());
    }
    int PageIndex(ControlId pageControl) const override {
        return JsPageIndex(handle_, pageControl);
    }
    void SetPageIndex(ControlId pageControl, int index) override {
        JsSetPageIndex(handle_, pageControl, index);
    }
    void SetLook(ControlId control, const Look& look) override {
        JsSetLook(handle_, control, look.font.face.c_str(), look.font.pixelHeight,
                  look.font.bold ? 1 : 0, look.font.underline ? 1 : 0, CssColour(look).c_str());
    }
    void SetFocus(ControlId control) override { JsSetFocus(handle_, control); }
    void SelectAll(ControlId box) override { JsSelectAll(handle_, box); }
    std::vector<std::string> DisplayLines(ControlId memo) const override {
        const std::string joined = Owned(JsDisplayLines(handle_, memo));
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t at = joined.find('\n'); at != std::string::npos;
             at = joined.find('\n', from)) {
            lines.push_back(joined.substr(from, at - from));
            from = at + 1;
        }
        lines.push_back(joined.substr(from));
        return lines;
    }
    void Notify(ControlId box, std::string_view text) override {
        JsNotify(handle_, box, std::string(text).c_str());
    }

    void Show() override { JsShow(handle_, 0); }
    void ShowModal() override;
    void Close() override {
        if (!events_.Open()) return;
        JsClose(handle_);
        events_.Closed();
    }

  private:
    void Add(ControlId id) {
        const ControlRow& row = form_.Row(id);
        int flags = 0;
        if (row.readOnly) flags |= 1;
        if (row.scrollBars == ScrollBars::Vertical) flags |= 2;
        if (row.copyAllCommand) flags |= 4;
        if (row.autoSize) flags |= 8;
        if (row.anyText) flags |= 16;
        JsAdd(handle_, id, form_.Parent(id), static_cast<int>(row.kind), row.box.x, row.box.y,
              row.box.w, row.box.h, row.text.c_str(), flags, Joined(row.items, "\n").c_str(),
              row.name.c_str());
        SetLook(id, form_.LookOf(id));
        if (!row.enabled) SetEnabled(id, false);
        if (!row.visible) JsSetVisible(handle_, id, 0);
    }

    const Form& form_;
    WindowEvents& events_;
    int handle_;
};

// Hands the member's doings on, one at a time, until `done` says so. A doing for a window that
// is gone, or that a modal window or box has covered since, reaches nothing.
template <class Done>
void ServeUntil(Done done, int modalHandle) {
    while (!done()) {
        std::array<int, 4> fields{};
        char* key = JsNextEvent(fields.data());
        if (key == nullptr) {
            JsWaitForEvent();
            continue;
        }
        const std::string name = Owned(key);
        const auto type = static_cast<EventType>(fields[0]);
        const int handle = fields[1];
        Desk& desk = TheDesk();
        if (desk.boxesOpen.contains(handle)) {
            if (type == EventType::Close) desk.boxesOpen.erase(handle);
            continue;
        }
        if (modalHandle != 0 && handle != modalHandle) continue;
        if (auto window = desk.windows.find(handle); window != desk.windows.end()) {
            window->second->Serve(type, fields[2], name, fields[3]);
        }
    }
}

void WebWindow::ShowModal() {
    JsShow(handle_, 1);
    ServeUntil([this] { return !events_.Open(); }, handle_);
}

}  // namespace

std::unique_ptr<FaceWindow> CreateFaceWindow(const Form& form, WindowEvents& events) {
    return std::make_unique<WebWindow>(form, events);
}

void ShowMessageBox(BoxKind kind, std::string_view text) {
    Desk& desk = TheDesk();
    const int handle = desk.nextHandle++;
    desk.boxesOpen.insert(handle);
    JsShowBox(handle, "dianbingbu", std::string(text).c_str(), kind == BoxKind::Error ? 1 : 0);
    // Only the box takes doings until it is closed.
    ServeUntil([&] { return !desk.boxesOpen.contains(handle); }, handle);
    JsClose(handle);
}

void OpenAddress(std::string_view address) {
    JsOpen(std::string(address).c_str());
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
    JsFinished();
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
// box keeps is `before` with the change as the filter lets it through.
EMSCRIPTEN_KEEPALIVE const char16_t* dbb_guard(int handle, int box, const char16_t* before,
                                               const char16_t* after) {
    const std::u16string_view was(before);
    const std::u16string_view now(after);
    const dbb::platform::TextChange change = dbb::platform::ChangeBetween(was, now);
    dbb::platform::WebWindow* window = WindowOf(handle);
    std::optional<std::u16string> allowed;
    if (window != nullptr) {
        allowed = window->Inserting(box, was, now.substr(change.start, change.inserted),
                                    change.start, change.removed);
        if (!allowed) return nullptr;  // the program has set the box's whole text itself
    }
    std::u16string kept(was);
    kept.replace(change.start, change.removed, allowed.value_or(u""));
    Answer() = std::move(kept);
    return Answer().c_str();
}
}
