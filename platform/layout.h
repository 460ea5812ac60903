// A window described as data, as a form designer's file describes it: one row per control, in
// creation order, each naming its parent. Every face builds its native window from these rows;
// the program's code holds only the handlers, which the rows name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dbb::platform {

enum class ControlKind : std::uint8_t {
    Form,         // the window itself: always row 0
    PageControl,  // tabs; its pages are the rows of kind Page whose parent it is, in order
    Page,
    GroupBox,
    Label,
    Edit,      // one line
    Memo,      // several lines, wrapped at the box's width
    ComboBox,  // a fixed drop-down list
    Button,
    CheckBox,
    ListBox,  // lines set by the program, one of them chosen by the member
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels, inside the parent's client area
    bool operator==(const Rect&) const = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class Charset : std::uint8_t { Ansi, Gb2312 };

struct Font {
    std::string face = "宋体";  // a face name as the layouts give it; faces map it to one they have
    int pixelHeight = 12;       // height of the characters, without the leading
    bool bold = false;
    bool underline = false;
    Charset charset = Charset::Gb2312;
    bool operator==(const Font&) const = default;
};

// How a label's or check box's text looks: a font and a colour (none: the system's text colour).
struct Look {
    Font font;
    std::optional<Rgb> colour;
    bool operator==(const Look&) const = default;
};

enum class ScrollBars : std::uint8_t { None, Vertical };

struct ControlRow {
    ControlKind kind = ControlKind::Label;
    std::string name;          // the form designer's name: Edit_Age, CB_S07
    std::string parent;        // a row above; empty for the form
    Rect box;                  // for the form: its client area's size
    std::string text;          // caption, title or initial text; a memo's lines joined by "\n"
    std::optional<Look> look;  // none: the parent's font and the system's text colour
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;  // edits and memos
    ScrollBars scrollBars = ScrollBars::None;
    std::vector<std::string> items;  // a combo box's choices; the first is chosen
    int byteLimit = 0;  // edits and memos: at most this many code-page-936 bytes; 0: no limit
    int tabOrder = -1;  // keyboard order among its siblings; -1: not reached by the keyboard
    // Labels: the size follows the caption whenever it changes; a row with no size follows it
    // whether or not it says so (Form::CaptionFitOf).
    bool autoSize = false;
    bool japaneseInput = false;   // asks for the Japanese input method while it has the focus
    bool copyAllCommand = false;  // memos: the context menu offers "复制全部"
    // Memos that are read, never written into a report: every character gets in, the forum's
    // or not, and a paste cut at the byte limit is told.
    bool anyText = false;
    // Memos that may take a whole thread: beyond this many UTF-16 units the box shows only the
    // head of its text and the window holds the rest. 0: the box shows all it holds.
    std::size_t mostShown = 0;
    // Links: the look a label takes while the pointer is over it; none for any other row.
    std::optional<Look> hoverLook;
    std::string accessibleName;  // what a screen reader says the control is
    std::string toolTip;
    // Handlers, by name: a click (a button's press, a check box's change, a label's or the
    // form's click), the pointer moving over it, a key that types a character (the form), a
    // page chosen with the tabs (a page control), a line chosen (a list box).
    std::string onClick;
    std::string onMouseMove;
    std::string onKeyPress;
    std::string onChange;
};

enum class BorderStyle : std::uint8_t {
    Single,  // a title bar with close, minimise and maximise boxes; fixed size
    Dialog,  // a title bar with a close box only; fixed size
};

// Something the window offers besides its controls, where each system puts such things: the
// window's system menu on Windows, its context menu and a shortcut with Qt, a button beside the
// window on the web page.
struct WindowCommand {
    std::string name;      // Cmd_Check
    std::string text;      // the menu's text
    std::string hint;      // what it does, as a tooltip or status text
    std::string shortcut;  // as the keys are written: "Ctrl+K"; empty: none
    std::string onChoose;  // its handler
};

// A line of a window's touch arrangement: the same rows as the layout's, for a narrow screen and
// a finger, put in lines down their container, each line's rows side by side from the left.
struct TouchLine {
    std::string container;           // the rows' parent
    std::vector<std::string> cells;  // the rows, left to right
};

struct FormLayout {
    std::string className;  // TForm_Main
    std::string caption;
    BorderStyle border = BorderStyle::Single;
    bool buttonFaceBackground = false;  // the system's button-face colour instead of the window's
    std::vector<ControlRow> controls;   // row 0 is the form itself
    std::vector<WindowCommand> commands;
    // The touch arrangement's lines, each container's from its top. A row that no line names
    // has a line of its own below them, in the order of the rows.
    std::vector<TouchLine> touchLines;
};

// Controls are known by their row's index in the layout; 0 is the form.
using ControlId = int;

// Adds a row below the others and returns it for the rest of its fields.
ControlRow& AddRow(FormLayout& layout, ControlKind kind, std::string name, std::string parent,
                   Rect box = {}, std::string text = {});

// Each row's parent, by index; the form's is -1. A parent that no row above it names is an
// error in the layout (std::out_of_range).
std::vector<ControlId> ParentIds(const FormLayout& layout);

}  // namespace dbb::platform
