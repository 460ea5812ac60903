// The sign-up of sign_up_script.h on the headless face; writes what the member sees at its end
// to the file named by its argument ("-": the standard output), for a native face's sign-up test
// to compare with. With --steps it writes the script's steps instead, and with --layout the main
// window's rows with their places in the keyboard's order, as JSON, for a face whose tests are not
// written in C++ (the browser's); with --byte-filter-cases the table of texts brought into boxes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/headless/headless.h"
#include "platform/json.h"
#include "platform/utf.h"
#include "tests/support/byte_filter_cases.h"
#include "tests/support/sign_up_script.h"
#include "wizard/save_editor.h"

namespace {

using dbb::platform::JsonString;

// JsonString takes narrow text, so UTF-16 text is turned into UTF-8 first.
std::string Json(std::u16string_view text) {
    return JsonString(dbb::platform::Utf8(text));
}

void WriteByteFilterCases() {
    std::string out = "[\n";
    for (const dbb::test_support::ByteFilterCase& c : dbb::test_support::kByteFilterCases) {
        // The opening "[\n" is two characters long, so a longer text already holds a row, and the
        // comma goes before each row but the first. JSON allows no comma after the last one.
        if (out.size() > 2) out += ",\n";
        out += "{\"box\": " + JsonString(c.box) + ", \"before\": " + Json(c.before) +
               ", \"start\": " + std::to_string(c.start) +
               ", \"length\": " + std::to_string(c.length) + ", \"brought\": " + Json(c.brought) +
               ", \"kept\": " + Json(c.kept) + ", \"refused\": " + Json(c.refused) +
               ", \"typeable\": " + (c.typeable ? "true" : "false") + "}";
    }
    std::cout << out << "\n]\n";
}

void WriteSteps() {
    // Indexed by the value of Act, so the names must stand in the enum's order: Choose is 0, Tab
    // is 4. An act added there needs its name here at the same place, or the lookup gives a wrong
    // name or runs past the end.
    static constexpr const char* kActs[] = {"choose", "retype", "type", "click", "tab"};
    std::string out = "[\n";
    for (const dbb::sign_up::Step& step : dbb::sign_up::Script()) {
        if (out.size() > 2) out += ",\n";
        // Each step carries all four fields, used by its act or not: the retyping of Edit_Age goes
        // out with number 0 and text "33".
        out += "{\"act\": " + JsonString(kActs[static_cast<int>(step.act)]) +
               ", \"control\": " + JsonString(step.control) +
               ", \"number\": " + std::to_string(step.number) +
               ", \"text\": " + JsonString(dbb::platform::Utf8(step.text)) + "}";
    }
    std::cout << out << "\n]\n";
}

void WriteLayout() {
    std::string out = "[\n";
    for (const auto* layout : {&dbb::HelpFormLayout(), &dbb::MainFormLayout()}) {
        // Each row's place in the keyboard's order, every page walked; -1: no tab stop.
        const std::vector<dbb::platform::ControlId> order =
            dbb::platform::Form(*layout).KeyboardOrder();
        std::vector<int> stops(layout->controls.size(), -1);
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Turns the order round, from place to row into row to place: if order[0] is 7,
            // stops[7] becomes 0. A ControlId serves here as the row's index in its layout.
            stops[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < layout->controls.size(); ++i) {
            const dbb::platform::ControlRow& row = layout->controls[i];
            if (out.size() > 2) out += ",\n";
            // The first row's name stands for the whole form. Reading it inside the loop keeps
            // front() away from a layout without rows.
            out += "{\"form\": " + JsonString(layout->controls.front().name) +
                   ", \"name\": " + JsonString(row.name) +
                   ", \"kind\": " + std::to_string(static_cast<int>(row.kind)) +
                   ", \"parent\": " + JsonString(row.parent) +
                   ", \"text\": " + JsonString(row.text) + ", \"box\": [" +
                   std::to_string(row.box.x) + ", " + std::to_string(row.box.y) + ", " +
                   std::to_string(row.box.w) + ", " + std::to_string(row.box.h) +
                   "], \"visible\": " + (row.visible ? "true" : "false") +
                   ", \"byteLimit\": " + std::to_string(row.byteLimit) +
                   ", \"accessibleName\": " + JsonString(row.accessibleName) +
                   ", \"stop\": " + std::to_string(stops[i]) + "}";
        }
    }
    std::cout << out << "\n]\n";
}

}  // namespace

// Returns 2 for a wrong call, 1 when a step could not be played, otherwise 0.
int main(int argc, char* argv[]) {
    using dbb::sign_up::Act;
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: sign_up_reference transcript-file|-|--steps|--layout|"
                     "--byte-filter-cases\n");
        return 2;
    }
    // The std::string makes == compare characters; two bare pointers would compare addresses.
    if (std::string(argv[1]) == "--steps") {
        WriteSteps();
        return 0;
    }
    if (std::string(argv[1]) == "--layout") {
        WriteLayout();
        return 0;
    }
    if (std::string(argv[1]) == "--byte-filter-cases") {
        WriteByteFilterCases();
        return 0;
    }
    dbb::TForm_Main form;
    form.Window().Show();
    dbb::headless::Hands hands(form.Window());
    for (const dbb::sign_up::Step& step : dbb::sign_up::Script()) {
        bool reached = true;
        switch (step.act) {
            case Act::Choose:
                reached = hands.ChooseItem(step.control, step.number);
                break;
            case Act::Retype:
                // The order matters: the whole text is selected, Backspace deletes the selection,
                // then the new text is typed. The first of them to fail skips the rest.
                reached = hands.Select(step.control, 0, std::u16string::npos) &&
                          hands.Backspace(step.control) && hands.Type(step.control, step.text);
                break;
            case Act::Type:
                reached = hands.Type(step.control, step.text);
                break;
            case Act::Click:
                // Stops at the first click that fails, so a later one cannot hide it.
                for (int i = 0; i < step.number && reached; ++i)
                    reached = hands.Click(step.control);
                break;
            case Act::Tab:
                reached = hands.ChooseTab(step.control, step.number);
                break;
        }
        // Leaves before anything is written, so a broken run gives no partial transcript to
        // compare with.
        if (!reached) {
            std::fprintf(stderr, "%s takes no hand\n", step.control.c_str());
            return 1;
        }
    }
    std::vector<dbb::sign_up::Box> boxes;
    // Copied into the script's own Box, the type Transcript takes, so that this header needs
    // nothing of the headless face.
    for (const dbb::headless::ShownBox& box : dbb::headless::TakeBoxes()) {
        boxes.push_back({box.kind, box.text});
    }
    std::vector<std::pair<std::string, std::string>> texts;
    // Read only after the last step, in the order of ShownControls, which the transcript keeps.
    for (const std::string& control : dbb::sign_up::ShownControls()) {
        texts.emplace_back(control, hands.Text(control));
    }
    const std::string transcript = dbb::sign_up::Transcript(boxes, texts);
    if (std::string(argv[1]) == "-") {
        std::cout << transcript;
    } else {
        // Binary mode keeps each "\n" a single byte on Windows too. The unnamed stream closes at
        // the end of this statement, which writes out what it still buffers.
        std::ofstream(argv[1], std::ios::binary) << transcript;
    }
    return 0;
}
