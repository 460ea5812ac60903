// The web face's calls into the page (face_*.js) and what the page reports back. A window, a row
// or a look crosses as one record, a JavaScript object named field by field, and so does each
// doing the member reports: neither side counts on the order of the other's arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbb::platform::page {

// One JavaScript object, written as JSON for the page to read.
class Record {
  public:
    Record& Set(std::string_view key, int value);
    Record& Set(std::string_view key, bool value);
    Record& Set(std::string_view key, std::string_view text);
    Record& Set(std::string_view key, const char* text) { return Set(key, std::string_view(text)); }
    Record& Set(std::string_view key, const std::vector<std::string>& texts);
    Record& Set(std::string_view key, const std::vector<int>& numbers);
    Record& Set(std::string_view key, const Record& record);
    Record& Set(std::string_view key, const std::vector<Record>& records);
    std::string Json() const { return "{" + fields_ + "}"; }

  private:
    void Key(std::string_view key);
    std::string fields_;
};

// A doing of the member's, as the page reported it: its type ("click", "press", ...), the
// window's handle, the control (-1: none) and, for a key, the key's name and modifiers.
struct Event {
    std::string type;
    int window = 0;
    int id = -1;
    std::string key;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

void CreateWindow(int handle, const Record& window);
// The window's rows, in the order the page builds them.
void Add(int handle, const std::vector<Record>& rows);
std::string Text(int handle, int id);
void SetText(int handle, int id, std::string_view text);
bool Enabled(int handle, int id);
void SetEnabled(int handle, int id, bool enabled);
bool Checked(int handle, int id);
void SetChecked(int handle, int id, bool checked);
int ItemIndex(int handle, int id);
void SetItemIndex(int handle, int id, int index);
void SetLines(int handle, int id, const std::vector<std::string>& lines);
int PageIndex(int handle, int id);
void SetPageIndex(int handle, int id, int index);
void SetLook(int handle, int id, const Record& look);
void SetFocus(int handle, int id);
void SelectAll(int handle, int id);
std::vector<std::string> DisplayLines(int handle, int id);
void Notify(int handle, int id, std::string_view text, int milliseconds);
void Show(int handle, bool modal);
void Close(int handle);
void ShowBox(int handle, std::string_view caption, std::string_view text, bool error);
void Open(std::string_view address);
void Finished();
// Where the page loaded the program from (its script's address).
std::string ProgramPath();

// The member's next doing, none while he has done nothing more.
std::optional<Event> NextEvent();
// The one point where the program waits for the member: its stack is put aside until he does
// something.
void WaitForEvent();

}  // namespace dbb::platform::page
