// Reading sign-up reports back from pasted text, one report or a whole forum thread as a browser
// copies it, into what the wizard holds when it writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/officer_record.h"
#include "rules/report.h"

namespace dbb {

// What is wrong with a report, in the member's own terms.
struct Finding {
    int line = 0;      // the report's line as the program writes it, 1 = "基本情况"
    int textLine = 0;  // the line of the pasted text, 1 = its first
    int stage = 0;     // the wizard page it lies on: 0 profile .. 4 result
    std::string text;  // "第31行 武力95：…"
};

// The report's lines that hold a value, in the order the report prints them.
enum class ReportField : int {
    Xing,
    Ming,
    Zi,
    Yin,
    Face,
    Gender,
    Age,
    Type,
    Belief,
    Character,
    Care,
    Drink,
    Desire,
    InnateTS,  // .. InnateML in ability order
    InnateWL,
    InnateZL,
    InnateZZ,
    InnateML,
    Post,
    Kernel,
    Degree,
    Bonus,       // "附加后天能力+… 特技点+… 上限…"
    AcquiredTS,  // .. AcquiredML in ability order
    AcquiredWL,
    AcquiredZL,
    AcquiredZZ,
    AcquiredML,
    AcquiredSum,  // "五维总和："
    Count,
};
inline constexpr int kReportFieldCount = static_cast<int>(ReportField::Count);

// Where a value stands: its report line and the line of the pasted text; 0 when it was not read.
struct SourceLine {
    int line = 0;
    int textLine = 0;
    bool Read() const { return line != 0; }
};

struct ReadSkill {
    SkillCode code = 0;
    SourceLine at;
};

// One report as read: what the wizard would hold, each value with its line.
struct ReadReport {
    // The record's profile, innate and acquired values, HT_Points, SP_Total and HT_Cap as the
    // report shows them; the fields it does not show keep their start values.
    OfficerRecord record;
    TickedSkills ticked;
    PersonalNames names;
    std::vector<std::string> storyLines;
    std::int64_t printedSum = 0;  // what "五维总和：" says
    std::array<SourceLine, kReportFieldCount> fields{};
    std::vector<ReadSkill> skills;  // in the order their lines stand
    SourceLine storyHeading;        // "列传："
    std::vector<SourceLine> storySources;

    int firstTextLine = 0;  // "基本情况" in the pasted text
    int lastTextLine = 0;   // its last line that belongs to the report
    bool complete = false;  // false: cut off before "列传：", or a value was not read
    // The report's lines as the program wrote them: doubled blank lines undone, no-break spaces
    // turned back into blanks, and the blank a forum strips from "小心 " put back.
    std::vector<std::string> lines;
    // Lines it could not place, values it could not read, a report cut off.
    std::vector<Finding> findings;

    const SourceLine& At(ReportField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
};

// Every report in `text` (UTF-8), in order. A report begins at a line "基本情况"; a report quoted
// in a reply (right after "引用", "原帖由 … 发表" or "以下是引用 … 的发言") is read past and left
// out.
std::vector<ReadReport> ReadReports(std::string_view text);

// The text the result page holds for these lines: each line ended by CR LF.
std::string ReportText(const std::vector<std::string>& lines);

}  // namespace dbb
