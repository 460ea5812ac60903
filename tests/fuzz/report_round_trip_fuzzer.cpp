// Every report the wizard writes reads back as written: the record's shown fields, the ticks,
// the names and the biography, the same bytes when written again from what was read, no
// finding, and the reference search agrees that clicks wrote it. Read back from the text as a
// forum may give it, the wizard carried on from it shows the report as written, and writes it
// again after the member goes back a page or two and forward.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/headless/headless.h"
#include "rules/report_check.h"
#include "rules/report_reader.h"
#include "tests/fuzz/report_fuzz_sign_up.h"
#include "tests/support/report_reference.h"
#include "wizard/save_editor.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%s", what, text.c_str());
    std::abort();
}

// The lines as a forum may give them back: line breaks as CR LF, blanks at the ends of lines
// stripped, blank lines doubled, no-break spaces for blanks.
std::string AsForumMay(const std::vector<std::string>& lines, FuzzedDataProvider& in) {
    const bool crLf = in.ConsumeBool();
    const bool stripped = in.ConsumeBool();
    const bool doubled = in.ConsumeBool();
    const bool noBreak = in.ConsumeBool();
    std::string text;
    for (std::string line : lines) {
        if (stripped) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
        }
        if (noBreak) {
            for (std::size_t at = line.find(' '); at != std::string::npos;
                 at = line.find(' ', at + 2)) {
                line.replace(at, 1, "\u00A0");
            }
        }
        const std::string_view lineBreak = crLf ? "\r\n" : "\n";
        text += line;
        text += lineBreak;
        if (doubled && line.empty()) text += lineBreak;
    }
    return text;
}

void ContinueInTheWizard(const std::vector<std::string>& lines, FuzzedDataProvider& in) {
    const std::string posted = AsForumMay(lines, in);
    const std::vector<dbb::ReadReport> reports = dbb::ReadReports(posted);
    if (reports.size() != 1) Fail("not one report read back from the forum's text", posted);
    if (!dbb::CheckReport(reports.front()).empty()) Fail("a finding in the forum's text", posted);
    std::string shown;
    for (const std::string& line : lines) shown += line + "\n";

    dbb::headless::TakeBoxes();
    dbb::TForm_Main form;
    dbb::platform::Window& window = form.Window();
    window.Show();
    dbb::headless::Hands hands(window);
    form.ContinueFrom(reports.front(), {});
    if (!dbb::headless::TakeBoxes().empty()) Fail("a box on carrying on", posted);
    if (window.PageIndex("PageControl") != 4) Fail("carried on elsewhere than the result", posted);
    if (window.Text("Memo_Result") != shown) Fail("carried on, the report differs", posted);

    // Back to the personal page, or on to the skill page, and forward again.
    const bool toSkills = in.ConsumeBool();
    const bool clicked = toSkills ? hands.Click("Btn_Back5") && hands.Click("Btn_Back4") &&
                                        hands.Click("Btn_Next3") && hands.Click("Btn_Next4")
                                  : hands.Click("Btn_Back5") && hands.Click("Btn_Next4");
    if (!clicked) Fail("a page's button out of reach after carrying on", posted);
    if (!dbb::headless::TakeBoxes().empty()) Fail("a box on the way back and forth", posted);
    if (window.Text("Memo_Result") != shown) Fail("back and forth, the report differs", posted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const dbb::sign_ups::Written written = dbb::fuzz::PlaySignUp(in);
    const std::string text = dbb::ReportText(written.lines);
    const std::vector<dbb::ReadReport> reports = dbb::ReadReports(text);
    if (reports.size() != 1) Fail("not one report read back", text);
    const dbb::ReadReport& read = reports.front();
    const dbb::OfficerRecord& r = read.record;
    const dbb::OfficerRecord& w = written.record;
    const bool sameFields =
        r.Gender == w.Gender && r.Age == w.Age && r.Face == w.Face && r.Type == w.Type &&
        r.Desire == w.Desire && r.Belief == w.Belief && r.Character == w.Character &&
        r.Drink == w.Drink && r.Care == w.Care && r.Post == w.Post && r.Kernel == w.Kernel &&
        r.Degree == w.Degree && r.XT_Val == w.XT_Val && r.HT_Val == w.HT_Val &&
        r.HT_Points == w.HT_Points && r.SP_Total == w.SP_Total && r.HT_Cap == w.HT_Cap;
    if (!sameFields) Fail("a field read back otherwise", text);
    if (!(read.ticked == written.ticked)) Fail("the ticks read back otherwise", text);
    if (read.names.xing != written.names.xing || read.names.ming != written.names.ming ||
        read.names.zi != written.names.zi || read.names.yin != written.names.yin) {
        Fail("a name read back otherwise", text);
    }
    if (read.storyLines != written.story) Fail("the biography read back otherwise", text);
    const std::string again = dbb::ReportText(
        dbb::BuildResultReport(read.record, read.names, read.storyLines, read.ticked));
    if (again != text) Fail("written again, the report differs", again);
    const std::vector<dbb::Finding> findings = dbb::CheckReport(read);
    if (!findings.empty()) Fail(findings.front().text.c_str(), text);
    const auto reference = dbb::reference::SomeClicksWrite(written.lines);
    if (reference && !reference->writable) Fail(reference->why.c_str(), text);
    ContinueInTheWizard(written.lines, in);
    return 0;
}
