// The sign-up of sign_up_script.h on the headless face; writes what the member sees at its end
// to the file named by its argument, for the Win32 face's sign-up test to compare with.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "tests/win32/sign_up_script.h"
#include "wizard/save_editor.h"

// Plays the scripted steps in order through one Hands object on the shown form, then joins the
// boxes and control texts into one transcript. The first step that fails ends the run with 1,
// before the output file is opened; a wrong argument count gives 2.
int main(int argc, char* argv[]) {
    using dbb::sign_up::Act;
    if (argc != 2) {
        std::fprintf(stderr, "usage: win32_sign_up_reference transcript-file\n");
        return 2;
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
                // The selection from 0 to npos spans the old text, so Backspace clears it before
                // typing; && stops at the first action that fails.
                reached = hands.Select(step.control, 0, std::u16string::npos) &&
                          hands.Backspace(step.control) && hands.Type(step.control, step.text);
                break;
            case Act::Type:
                reached = hands.Type(step.control, step.text);
                break;
            case Act::Click:
                // A number of 3 clicks three times unless one fails; 0 clicks nothing and still
                // counts as reached.
                for (int i = 0; i < step.number && reached; ++i)
                    reached = hands.Click(step.control);
                break;
            case Act::Tab:
                reached = hands.ChooseTab(step.control, step.number);
                break;
        }
        if (!reached) {
            std::fprintf(stderr, "%s takes no hand\n", step.control.c_str());
            return 1;
        }
    }
    std::vector<dbb::sign_up::Box> boxes;
    for (const dbb::headless::ShownBox& box : dbb::headless::TakeBoxes()) {
        boxes.push_back({box.kind, box.text});
    }
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& control : dbb::sign_up::ShownControls()) {
        texts.emplace_back(control, hands.Text(control));
    }
    // Binary mode keeps Windows from writing \n as \r\n, which would change the bytes to compare.
    std::ofstream(argv[1], std::ios::binary) << dbb::sign_up::Transcript(boxes, texts);
    return 0;
}
