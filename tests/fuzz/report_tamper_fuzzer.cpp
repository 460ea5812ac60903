// One value, item or skill line of a report the wizard wrote, changed: the checker calls the
// result legal exactly when the reference search finds clicks that write it.
#include <cstdio>
#include <cstdlib>

#include "rules/report_check.h"
#include "rules/report_reader.h"
#include "tests/fuzz/report_fuzz_sign_up.h"
#include "tests/support/report_reference.h"

namespace {

// The report lines that hold a number, and the lists of those that hold an item.
constexpr int kNumberLines[] = {6, 8, 17, 18, 19, 20, 21, 24, 25, 30, 31, 32, 33, 34, 35};

// An initializer_list does not own the array behind it. That array lasts as long as kItems because
// ItemLine is an aggregate; with a constructor taking the list, it would be gone after the
// initialization.
struct ItemLine {
    int line;
    std::initializer_list<const char*> items;
};

void Tamper(FuzzedDataProvider& in, std::vector<std::string>& lines) {
    // 2 and 3 both go to the skill lines. A change may leave the report as it was, such as a
    // number moved by 0; the comparison holds for that too.
    const int what = in.ConsumeIntegralInRange(0, 3);
    if (what == 0) {
        // The 14 is the last index of kNumberLines and has to follow its length.
        const int line = kNumberLines[in.ConsumeIntegralInRange<std::size_t>(0, 14)];
        std::string& text = lines[static_cast<std::size_t>(line - 1)];
        // The position just behind the full-width colon, so every line listed in kNumberLines must
        // have one, with a number after it for stoll.
        const std::size_t colon = text.find("：") + std::string("：").size();
        const long long value = std::stoll(text.substr(colon));
        // 64 bits leave room for the step: 2147483647 + 12 is written as 2147483659, a number past
        // 32 bits.
        const long long changed = in.ConsumeBool() ? value + in.ConsumeIntegralInRange(-12, 12)
                                                   : in.ConsumeIntegralInRange(-2, 300);
        text.resize(colon);
        text += std::to_string(changed);
    } else if (what == 1) {
        static const ItemLine kItems[] = {
            {13, {"饮酒：苦手", "饮酒：普通", "饮酒：得意"}},
            {26, {"身份：普通坛友", "身份：有封号的坛友", "身份：诸王"}},
            {24, {"发帖数：99", "发帖数：1000", "发帖数：150"}},
            {25, {"精华数：-3", "精华数：9", "精华数：30"}},
        };
        const ItemLine& item = kItems[in.ConsumeIntegralInRange(0, 3)];
        lines[static_cast<std::size_t>(item.line - 1)] =
            *(item.items.begin() + in.ConsumeIntegralInRange<std::size_t>(0, 2));
    } else {
        // A skill line added in its place, or one taken away.
        const dbb::SkillCode code =
            dbb::kSkillCodes[in.ConsumeIntegralInRange<std::size_t>(0, dbb::kSkillCount - 1)];
        // Skill lines begin at the 38th line and run in ascending code order to a blank line or
        // the end; each has to name a skill, since the result is dereferenced. With codes 3 and 8
        // present, 5 goes in between them and 8 is taken out.
        std::size_t at = 37;
        while (at < lines.size() && !lines[at].empty() &&
               *dbb::SkillOfReportLine(lines[at]) < code) {
            ++at;
        }
        if (at < lines.size() && !lines[at].empty() && *dbb::SkillOfReportLine(lines[at]) == code) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                         std::string(dbb::ReportLineOfSkill(code)));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> lines = dbb::fuzz::PlaySignUp(in).lines;
    Tamper(in, lines);
    const auto reference = dbb::reference::SomeClicksWrite(lines);
    // Without an answer from the search there is nothing to compare with, so the input is passed
    // over.
    if (!reference) return 0;
    const std::vector<dbb::ReadReport> reports = dbb::ReadReports(dbb::ReportText(lines));
    // The size is tested first because front() needs a report; a text that reads back as none or
    // several counts as not legal.
    const bool legal = reports.size() == 1 && dbb::CheckReport(reports.front()).empty();
    if (legal != reference->writable) {
        std::fprintf(stderr, "the checker says %s, the search %s\n%s",
                     legal ? "legal" : dbb::CheckReport(reports.front()).front().text.c_str(),
                     reference->writable ? "writable" : reference->why.c_str(),
                     dbb::ReportText(lines).c_str());
        std::abort();
    }
    return 0;
}
