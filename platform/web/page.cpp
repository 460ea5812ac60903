/*
 * Carries the program's calls over to the page's DbbFace object and brings its answers back.
 * Numbers cross as plain ints, texts as NUL-terminated UTF-8, and windows, rows and looks as JSON
 * that Record writes piece by piece. A text coming back is a heap block that Owned copies and
 * frees. The member's doings come by polling: NextEvent takes one and reads its fields, and when
 * it finds none the caller uses WaitForEvent, the one call here that suspends the program.
 */
#include "platform/web/page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/json.h"

// ---- The page's side (face_calls.js) ----

// NOLINTBEGIN: the calls into the page are written in JavaScript.
// clang-format off
EM_JS(void, JsCreateWindow, (int handle, const char* window),
      { DbbFace.createWindow(handle, JSON.parse(UTF8ToString(window))); });
// The rows come as one JSON array and are added in its order, so a whole window costs a single
// parse.
EM_JS(void, JsAdd, (int handle, const char* rows), {
    for (const row of JSON.parse(UTF8ToString(rows))) DbbFace.add(handle, row);
});
// stringToNewUTF8 allocates the answer on the program's own heap, and the caller has to free it.
// That holds for each char* function here, so their results go straight into Owned.
EM_JS(char*, JsText, (int handle, int id), { return stringToNewUTF8(DbbFace.text(handle, id)); });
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
EM_JS(int, JsPageIndex, (int handle, int id), { return DbbFace.pageIndex(handle, id); });
EM_JS(void, JsSetPageIndex, (int handle, int id, int index),
      { DbbFace.setPageIndex(handle, id, index); });
EM_JS(void, JsSetLook, (int handle, int id, const char* look),
      { DbbFace.setLook(handle, id, JSON.parse(UTF8ToString(look))); });
EM_JS(void, JsSetFocus, (int handle, int id), { DbbFace.setFocus(handle, id); });
EM_JS(void, JsSelectAll, (int handle, int id), { DbbFace.selectAll(handle, id); });
EM_JS(char*, JsDisplayLines, (int handle, int id),
      { return stringToNewUTF8(DbbFace.displayLines(handle, id)); });
EM_JS(void, JsNotify, (int handle, int id, const char* text, int milliseconds),
      { DbbFace.notify(handle, id, UTF8ToString(text), milliseconds); });
EM_JS(void, JsShow, (int handle, int modal), { DbbFace.show(handle, modal); });
EM_JS(void, JsClose, (int handle), { DbbFace.close(handle); });
EM_JS(void, JsShowBox, (int handle, const char* caption, const char* text, int error),
      { DbbFace.showBox(handle, UTF8ToString(caption), UTF8ToString(text), error); });
EM_JS(void, JsOpen, (const char* address), { DbbFace.open(UTF8ToString(address)); });
EM_JS(void, JsFinished, (), { DbbFace.finished(); });
EM_JS(char*, JsProgramPath, (), { return stringToNewUTF8(DbbFace.programPath()); });
// EM_ASYNC_JS puts the C++ stack aside until the promise resolves, which lets the browser run its
// own events meanwhile. The other calls here return before the browser gets a turn.
EM_ASYNC_JS(void, JsWaitForEvent, (), { await DbbFace.waitForEvent(); });
// The next doing becomes the one whose fields the two below read.
EM_JS(int, JsTakeEvent, (), { return DbbFace.takeEvent() ? 1 : 0; });
// A field the event lacks reads as -1, while a JavaScript true or false becomes 1 or 0. A missing
// number is therefore not taken for 0, which can be a real control id.
EM_JS(int, JsEventNumber, (const char* field),
      { return Number(DbbFace.eventField(UTF8ToString(field)) ?? -1); });
// A missing field gives an empty text, never the word "undefined" or "null".
EM_JS(char*, JsEventText, (const char* field),
      { return stringToNewUTF8(String(DbbFace.eventField(UTF8ToString(field)) ?? "")); });
// clang-format on
// NOLINTEND

namespace dbb::platform::page {
namespace {

// Takes over a block the page allocated: call it once for each pointer, and don't use the pointer
// afterwards.
std::string Owned(char* text) {
    // A std::string can't be built from a null pointer, so null becomes an empty text; free
    // accepts null as it is.
    std::string copy = text != nullptr ? text : "";
    std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): the page allocates with malloc
    return copy;
}

// Lines cross joined by line breaks, which no line holds.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        // Compares addresses, not contents, to find the first line: two equal lines "a", "a" still
        // give "a\na".
        if (&line != &lines.front()) joined += '\n';
        joined += line;
    }
    return joined;
}

}  // namespace

// Starts a field: a comma unless it is the first, then the quoted key and a colon. Each Set must
// follow it with exactly one JSON value. Setting id to 3 and then stop to -1 leaves
// "id":3,"stop":-1 in fields_, and Json adds the braces.
void Record::Key(std::string_view key) {
    if (!fields_.empty()) fields_ += ',';
    AppendJsonString(fields_, key);
    fields_ += ':';
}

Record& Record::Set(std::string_view key, int value) {
    Key(key);
    fields_ += std::to_string(value);
    return *this;
}

// A bare string literal would convert to bool sooner than to string_view and land here; the
// header's const char* overload keeps it away.
Record& Record::Set(std::string_view key, bool value) {
    Key(key);
    fields_ += value ? "true" : "false";
    return *this;
}

Record& Record::Set(std::string_view key, std::string_view text) {
    Key(key);
    AppendJsonString(fields_, text);
    return *this;
}

Record& Record::Set(std::string_view key, const std::vector<std::string>& texts) {
    Key(key);
    fields_ += '[';
    for (const std::string& text : texts) {
        if (&text != &texts.front()) fields_ += ',';
        AppendJsonString(fields_, text);
    }
    fields_ += ']';
    return *this;
}

Record& Record::Set(std::string_view key, const std::vector<int>& numbers) {
    Key(key);
    fields_ += '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) fields_ += ',';
        fields_ += std::to_string(numbers[i]);
    }
    fields_ += ']';
    return *this;
}

// The inner record is copied in as text at this moment, so fill it completely first: later changes
// to it don't reach the outer one.
Record& Record::Set(std::string_view key, const Record& record) {
    Key(key);
    fields_ += record.Json();
    return *this;
}

Record& Record::Set(std::string_view key, const std::vector<Record>& records) {
    Key(key);
    fields_ += '[';
    for (const Record& record : records) {
        if (&record != &records.front()) fields_ += ',';
        // Json puts braces round each record, so one without fields still makes a valid element,
        // {}.
        fields_ += record.Json();
    }
    fields_ += ']';
    return *this;
}

void CreateWindow(int handle, const Record& window) {
    // The temporary text lives until the call returns, which is long enough because the page
    // decodes it within the call. The other calls that pass c_str() rely on the same.
    JsCreateWindow(handle, window.Json().c_str());
}
void Add(int handle, const std::vector<Record>& rows) {
    // No rows give "[]", which the page parses and loops over without adding anything.
    std::string joined = "[";
    for (const Record& row : rows) {
        if (&row != &rows.front()) joined += ',';
        joined += row.Json();
    }
    joined += ']';
    JsAdd(handle, joined.c_str());
}
std::string Text(int handle, int id) {
    return Owned(JsText(handle, id));
}
void SetText(int handle, int id, std::string_view text) {
    // A string_view need not end in NUL, but UTF8ToString reads up to one, hence the copy. A NUL
    // inside the text would end it there.
    JsSetText(handle, id, std::string(text).c_str());
}
bool Enabled(int handle, int id) {
    return JsEnabled(handle, id) != 0;
}
void SetEnabled(int handle, int id, bool enabled) {
    JsSetEnabled(handle, id, enabled ? 1 : 0);
}
bool Checked(int handle, int id) {
    return JsChecked(handle, id) != 0;
}
void SetChecked(int handle, int id, bool checked) {
    JsSetChecked(handle, id, checked ? 1 : 0);
}
int ItemIndex(int handle, int id) {
    return JsItemIndex(handle, id);
}
void SetItemIndex(int handle, int id, int index) {
    JsSetItemIndex(handle, id, index);
}
void SetLines(int handle, int id, const std::vector<std::string>& lines) {
    JsSetLines(handle, id, Joined(lines).c_str());
}
int PageIndex(int handle, int id) {
    return JsPageIndex(handle, id);
}
void SetPageIndex(int handle, int id, int index) {
    JsSetPageIndex(handle, id, index);
}
void SetLook(int handle, int id, const Record& look) {
    JsSetLook(handle, id, look.Json().c_str());
}
void SetFocus(int handle, int id) {
    JsSetFocus(handle, id);
}
void SelectAll(int handle, int id) {
    JsSelectAll(handle, id);
}
// Undoes the joining on the page's side: n line breaks give n + 1 lines. "a\n\nb" becomes "a", ""
// and "b", and an empty text becomes one empty line, not an empty list.
std::vector<std::string> DisplayLines(int handle, int id) {
    const std::string joined = Owned(JsDisplayLines(handle, id));
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = joined.find('\n'); at != std::string::npos;
         at = joined.find('\n', from)) {
        lines.push_back(joined.substr(from, at - from));
        from = at + 1;
    }
    // What follows the last break has no break of its own to end it, so the loop leaves it for
    // here.
    lines.push_back(joined.substr(from));
    return lines;
}
void Notify(int handle, int id, std::string_view text, int milliseconds) {
    JsNotify(handle, id, std::string(text).c_str(), milliseconds);
}
void Show(int handle, bool modal) {
    JsShow(handle, modal ? 1 : 0);
}
// A WebWindow that is closed and later destroyed calls this twice with the same handle, so the
// page's close has to put up with a handle it has already closed.
void Close(int handle) {
    JsClose(handle);
}
void ShowBox(int handle, std::string_view caption, std::string_view text, bool error) {
    JsShowBox(handle, std::string(caption).c_str(), std::string(text).c_str(), error ? 1 : 0);
}
void Open(std::string_view address) {
    JsOpen(std::string(address).c_str());
}
void Finished() {
    JsFinished();
}
std::string ProgramPath() {
    return Owned(JsProgramPath());
}

// JsTakeEvent makes the next doing the current one, and the field calls read from that one. All
// fields are therefore copied out here, before another take can replace them.
std::optional<Event> NextEvent() {
    if (JsTakeEvent() == 0) return std::nullopt;
    // The modifiers are tested with > 0, not != 0: a doing without a "shift" field reads as -1 and
    // must count as not pressed.
    return Event{.type = Owned(JsEventText("type")),
                 .window = JsEventNumber("window"),
                 .id = JsEventNumber("id"),
                 .key = Owned(JsEventText("key")),
                 .shift = JsEventNumber("shift") > 0,
                 .control = JsEventNumber("control") > 0,
                 .alt = JsEventNumber("alt") > 0};
}

// Brings no doing back itself: after it returns, ServeUntil asks NextEvent again and waits once
// more if there is still nothing.
void WaitForEvent() {
    JsWaitForEvent();
}

}  // namespace dbb::platform::page
