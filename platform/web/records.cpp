/*
 * Turns a laid-out form into the records that the page builds a window from. WebWindow's
 * constructor first sends the record of the window as a whole, then one record for each row in
 * document order. Looks and touch places are written by shared helpers, so a window and its rows
 * carry them under the same field names. Nothing is kept between calls: each record is built
 * afresh from the const form and returned by value.
 */
#include "platform/web/records.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dbb::platform::page {
namespace {

// The page's name for each kind of row.
std::string_view KindName(ControlKind kind) {
    // These names are a contract with the page's scripts, so a changed name has to change there
    // too.
    switch (kind) {
        case ControlKind::Form:
            return "form";
        case ControlKind::PageControl:
            return "pages";
        case ControlKind::Page:
            return "page";
        case ControlKind::GroupBox:
            return "group";
        case ControlKind::Label:
            return "label";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::Memo:
            return "memo";
        case ControlKind::ComboBox:
            return "combo";
        case ControlKind::Button:
            return "button";
        case ControlKind::CheckBox:
            return "check";
        case ControlKind::ListBox:
            return "list";
    }
    // A kind with no case above goes to the page as a label.
    return "label";
}

std::string CssColour(const Look& look) {
    // A look without a colour is sent as black, so the field is present in each look record.
    if (!look.colour) return "#000000";
    // Room for "#", six hexadecimal digits and the closing NUL: red 255, green 128, blue 0 gives
    // "#ff8000".
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", look.colour->r, look.colour->g,
                  look.colour->b);
    return colour;
}

// Where the touch arrangement, which the page takes on a narrow screen or under a finger, puts
// a row: its place in its container's lines, and a container's columns ("f": as wide as its
// captions, "s": a share of the rest).
void SetTouch(Record& record, const Form& form, ControlId id) {
    const TouchSpot& spot = form.TouchSpotOf(id);
    // A negative line means the row has no touch place, and then all three fields stay out
    // together.
    if (spot.line >= 0) {
        record.Set("line", spot.line).Set("cell", spot.cell).Set("cells", spot.cells);
    }
    // One letter a column, in order: a fitted column followed by two sharing ones gives "fss". A
    // row without columns sends no such field.
    std::string columns;
    for (TouchColumn column : form.TouchColumns(id)) {
        columns += column == TouchColumn::Fit ? 'f' : 's';
    }
    if (!columns.empty()) record.Set("columns", columns);
}

}  // namespace

Record LookRecord(const Look& look) {
    // The same record serves as the "look" of a new window or row and, through SetLook, as a later
    // change of it, so a field added here reaches both.
    Record record;
    record.Set("face", look.font.face)
        .Set("height", look.font.pixelHeight)
        .Set("bold", look.font.bold)
        .Set("underline", look.font.underline)
        .Set("colour", CssColour(look));
    return record;
}

Record WindowRecord(const Form& form) {
    const FormLayout& layout = form.Layout();
    // Row 0 is the form itself, and its box gives the window's size.
    const ControlRow& formRow = form.Row(0);
    std::vector<int> movers;
    std::vector<Record> commands;
    for (std::size_t i = 0; i < form.Size(); ++i) {
        // A row's index is its control id, so the list holds the ids of the rows that report the
        // pointer.
        if (form.ReportsPointer(static_cast<ControlId>(i))) {
            movers.push_back(static_cast<int>(i));
        }
    }
    for (const WindowCommand& command : layout.commands) {
        commands.push_back(Record()
                               .Set("text", command.text)
                               .Set("hint", command.hint)
                               .Set("shortcut", command.shortcut));
    }
    Record record;
    record.Set("name", formRow.name)
        .Set("caption", layout.caption)
        .Set("dialog", layout.border == BorderStyle::Dialog)
        .Set("width", formRow.box.w)
        .Set("height", formRow.box.h)
        .Set("buttonFace", layout.buttonFaceBackground)
        .Set("movers", movers)
        .Set("takesKeys", form.TakesTypedKeys())
        .Set("look", LookRecord(form.LookOf(0)));
    if (!commands.empty()) record.Set("commands", commands);
    SetTouch(record, form, 0);
    return record;
}

// What a row has not (a flag not set, a text or list that is empty) it leaves out: the welcome
// dialog's rows are written into the page's start script.
Record RowRecord(const Form& form, ControlId id, int stop) {
    // The caller works out `stop`: a row's place in the keyboard's order counted from 1, 0 for one
    // that takes the focus without a place there, -1 for the rest. With the order 4, 2, row 4 gets
    // 1 and row 2 gets 2.
    const ControlRow& row = form.Row(id);
    Record record;
    record.Set("id", id)
        .Set("parent", form.Parent(id))
        .Set("kind", KindName(row.kind))
        .Set("name", row.name)
        .Set("x", row.box.x)
        .Set("y", row.box.y)
        .Set("w", row.box.w)
        .Set("h", row.box.h)
        .Set("text", row.text)
        .Set("look", LookRecord(form.LookOf(id)))
        .Set("stop", stop);
    // The last two are turned round, so that an enabled, visible row sends neither.
    const std::pair<std::string_view, bool> flags[] = {
        {"readOnly", row.readOnly},      {"scrolled", row.scrollBars == ScrollBars::Vertical},
        {"copyAll", row.copyAllCommand}, {"fitsCaption", form.CaptionFitOf(id).fits},
        {"anyText", row.anyText},        {"disabled", !row.enabled},
        {"hidden", !row.visible},
    };
    for (const auto& [name, set] : flags) {
        if (set) record.Set(name, true);
    }
    if (!row.items.empty()) record.Set("items", row.items);
    if (!row.accessibleName.empty()) record.Set("accessibleName", row.accessibleName);
    if (!row.toolTip.empty()) record.Set("tip", row.toolTip);
    SetTouch(record, form, id);
    return record;
}

}  // namespace dbb::platform::page
