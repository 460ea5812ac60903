// Every report the wizard writes reads back as written: the record's shown fields, the ticks,
// the names and the biography, the same bytes when written again from what was read, no
// finding, and the reference search agrees that clicks wrote it.
#include <cstdio>
#include <cstdlib>

#include "rules/report_check.h"
#include "rules/report_reader.h"
#include "tests/fuzz/report_fuzz_sign_up.h"
#include "tests/support/report_reference.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n%s", what, text.c_str());
    std::abort();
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
    return 0;
}
