/*
 * Tests the checker that decides whether a finished report could have come out of the sign-up
 * program. Reports are made by playing a sign-up from a table, altered line by line, joined to
 * text, read back and judged. A reference search for clicks that would write the same lines gives
 * a second verdict. The hand-picked traps also fix the wording of the first finding, while the
 * broad sweep at the end compares verdicts only.
 */
#include "rules/report_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "rules/report.h"
#include "tests/support/report_reference.h"
#include "tests/support/report_sign_ups.h"

namespace dbb {
namespace {

// Plays the sign-up anew on each call, so the caller may alter the lines freely.
std::vector<std::string> Written(std::size_t sign_up) {
    return sign_ups::Play(sign_ups::Table()[sign_up]).lines;
}

std::vector<Finding> Check(const std::vector<std::string>& lines) {
    const std::vector<ReadReport> reports = ReadReports(ReportText(lines));
    // Text that does not read back as exactly one report gets a finding of its own; an empty list
    // here would pass for legal.
    if (reports.size() != 1) return {{0, 0, 0, "not one report"}};
    return CheckReport(reports.front());
}

bool Legal(const std::vector<std::string>& lines) {
    return Check(lines).empty();
}

// Replace is the default, so a row with just a number and a text overwrites that line. Remove
// ignores the text.
struct Edit {
    int line;  // report line, 1 = "基本情况"
    std::string text;
    enum { Replace, InsertBefore, Remove } how = Replace;
};

void Apply(std::vector<std::string>& lines, const Edit& edit) {
    // Edits run in order on the same vector, so after an insertion or removal the later edits must
    // count lines in the changed report. The line has to exist already.
    const auto at = lines.begin() + (edit.line - 1);
    switch (edit.how) {
        case Edit::Replace:
            *at = edit.text;
            break;
        case Edit::InsertBefore:
            lines.insert(at, edit.text);
            break;
        case Edit::Remove:
            lines.erase(at);
            break;
    }
}

struct Tampered {
    std::string_view trap;
    std::size_t signUp;
    std::vector<Edit> edits;
    bool legal;
    // Left empty for legal rows.
    std::string finding;  // the first finding, when not legal
};

// The sign-ups of the table, by what they show (see report_sign_ups.h):
//   0 the form as it opens          1 智力 100 with 天文 and 仙人, cap 95
//   2 武力 95 at a sum of 300       3 面骂 after 论破         5 never grown
//   6 acquired 统率 8 below its innate 20, cap 84               7 a budget of 70, cap 68
const std::vector<Tampered>& Traps() {
    static const std::vector<Tampered> traps{
        {"a number raised after copying: 统率 85 to 100",
         5,
         {{30, "统率：100"}, {35, "五维总和：250"}},
         false,
         "第30行 "
         "统率100：从先天40升到100要花235点，五项后天能力合计至少要花275点，附加后天能力只有190点"},
        {"统率 85 to 95 is still within the budget",
         5,
         {{30, "统率：95"}, {35, "五维总和：245"}},
         true,
         ""},
        {"the sum line left as it was",
         5,
         {{30, "统率：84"}},
         false,
         "第35行 五维总和235：上面五项之和是234"},
        {"acquired values never grown need not be the innate ones", 5, {}, true, ""},
        {"acquired below the innate value once that came down and rose again", 6, {}, true, ""},
        {"unspent points", 7, {}, true, ""},
        {"the exemption holds at a sum of 300", 2, {}, true, ""},
        {"the exemption ends at a sum of 301",
         2,
         {{33, "政治：51"}, {35, "五维总和：301"}},
         false,
         "第38行 “D 突击 2 "
         "统率70以上、武力60以上”：此技能需要统率70以上武力60以上（统率50、武力95）"},
        {"天文 beside 仙人 at 智力 99",
         1,
         {{32, "智力：99"}, {35, "五维总和：319"}},
         false,
         "第42行 “F 仙人 X 技能值不足15点者消耗所有技能习得(发贴不足100)，15点以上者消耗15点，"
         "与天文互斥”：不能与天文共存（智力99，不是100）"},
        {"a level-2 skill whose level-1 line was removed",
         3,
         {{38, "", Edit::Remove}},
         false,
         "第41行 “B 火矢 2 统率70以上、武力60以上”：需要至少一个一级技能"},
        {"a level-3 skill whose level-2 line was removed",
         2,
         {{38, "", Edit::Remove}},
         false,
         "第40行 “D 螺旋 3 武力90以上、统率70以上”：需要至少一个二级技能"},
        {"a skill listed twice",
         2,
         {{39, "D 治安 1 武力60以上", Edit::InsertBefore}},
         false,
         "第40行 “D 治安 1 武力60以上”：这一技能已在上面列出"},
        {"酒豪 with drink 苦手",
         1,
         {{13, "饮酒：苦手"}},
         false,
         "第41行 “F 酒豪 1 魅力60以上、饮酒为普通以上”：饮酒为苦手，不能选择酒豪"},
        {"仙人 and another skill from fewer than 15 points",
         4,
         {{38, "A 农业 1 政治60以上", Edit::InsertBefore}},
         false,
         "第39行 “F 仙人 X 技能值不足15点者消耗所有技能习得(发贴不足100)，15点以上者消耗15点，"
         "与天文互斥”：你的总技能点小于15，此技能将消耗全部技能点，你不能选其他技能（特技点+10）"},
        {"the age printed as the byte it is: 0",
         0,
         {{8, "年龄：0"}},
         false,
         "第8行 年龄0：年龄需大于等于1，小于等于99！"},
        {"an age of 256 is no byte",
         0,
         {{8, "年龄：256"}},
         false,
         "第8行 年龄：256：程序把这一项写成0到255之间的数，写不出256"},
        {"a portrait below 0",
         0,
         {{6, "头像：-1"}},
         false,
         "第6行 头像-1：请确保你选择了一个正确的头像编号！"},
        {"a bonus line that does not follow from the post count",
         0,
         {{27, "附加后天能力+160 特技点+16 上限85"}},
         false,
         "第27行 附加后天能力+160 特技点+16 上限85：发帖数100、精华数0、身份普通坛友应得"
         "“附加后天能力+150 特技点+15 上限85”"},
        {"more posts and the bonus line to match",
         0,
         {{24, "发帖数：150"}, {27, "附加后天能力+160 特技点+16 上限85"}},
         true,
         ""},
        {"an innate value below a fifth of the highest",
         7,
         {{17, "统率：40"}, {18, "武力：7"}},
         false,
         "第18行 武力7：先天能力不能低于最高一项的五分之一（统率40，至少8）"},
        {"innate values past 150",
         0,
         {{17, "统率：31"}},
         false,
         "第17行 先天能力之和151：先天能力之和最大150"},
        {"skills out of the program's order",
         2,
         {{38, "D 治安 1 武力60以上"}, {39, "D 突击 2 统率70以上、武力60以上"}},
         false,
         "第39行 “D 突击 2 统率70以上、武力60以上”：程序按技能编号的次序列出技能，这一行不会在"
         "“D 治安 1 武力60以上”之后"},
    };
    return traps;
}

TEST(ReportCheck, EveryTrapIsJudgedAsTheClicksWouldAndAsTheReferenceSearchFinds) {
    for (const Tampered& trap : Traps()) {
        SCOPED_TRACE(std::string(trap.trap));
        std::vector<std::string> lines = Written(trap.signUp);
        for (const Edit& edit : trap.edits) Apply(lines, edit);
        const std::vector<Finding> findings = Check(lines);
        EXPECT_EQ(findings.empty(), trap.legal);
        // The second condition keeps front() off an empty list; a wrong verdict has already been
        // reported by the line above.
        if (!trap.finding.empty() && !findings.empty()) {
            EXPECT_EQ(findings.front().text, trap.finding);
        }
        const auto reference = reference::SomeClicksWrite(lines);
        // For the traps the search must reach a verdict. The sweep below skips a report without
        // one.
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(reference->writable, trap.legal) << reference->why;
    }
}

TEST(ReportCheck, FindingsNameTheWizardPageTheyLieOn) {
    std::vector<std::string> lines = Written(1);
    lines[1] = "姓：诸葛亮明";
    lines[26] = "附加后天能力+260 特技点+38 上限95";
    lines[31] = "智力：99";
    lines[34] = "五维总和：319";
    const std::vector<Finding> findings = Check(lines);
    std::vector<int> stages(findings.size());
    std::transform(findings.begin(), findings.end(), stages.begin(),
                   [](const Finding& f) { return f.stage; });
    EXPECT_EQ(stages, (std::vector<int>{3, 0, 2}));
}

TEST(ReportCheck, NamesAndTheBiographyAreHeldToTheirBoxesBytes) {
    struct Case {
        std::size_t line;  // index in the report's lines
        std::string text;
        std::string finding;  // empty: legal
    };
    // Lengths count two bytes for a Chinese character, whatever it takes in this source: four
    // characters are 8 and exceed the 7 of the surname. For the biography 72 characters make 144
    // and fit in 145, while 73 make 146. A character that GBK lacks is refused for itself, not for
    // its length.
    const std::vector<Case> cases{
        {1, "姓：诸葛亮", ""},
        {1, "姓：诸葛亮明", "第2行 姓“诸葛亮明”：有8个字节，姓最多容纳7个字节（一个汉字两个字节）"},
        {4, "音：0123456789", ""},
        {4, "音：01234567890",
         "第5行 音“01234567890”：有11个字节，音最多容纳10个字节（一个汉字两个字节）"},
        {2, "名：亮\xF0\x9F\x98\x80",
         "第3行 "
         "名“亮\xF0\x9F\x98\x80”：“\xF0\x9F\x98\x80”（U+"
         "1F600）无法输入：论坛使用的GBK字符集中没有这个字符。"},
        {39,
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二",
         ""},
        {39,
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
         "第39行 列传：至少有146个字节，列传最多容纳145个字节（一个汉字两个字节）"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = Written(0);
        // Sign-up 0 has no line at index 39, so the biography rows land in the other branch and
        // are appended.
        if (c.line < lines.size()) {
            lines[c.line] = c.text;
        } else {
            lines.push_back(c.text);
        }
        const std::vector<Finding> findings = Check(lines);
        if (c.finding.empty()) {
            // googletest evaluates the streamed part only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(findings.empty()) << c.text << ": " << findings.front().text;
        } else {
            ASSERT_EQ(findings.size(), 1U) << c.text;
            EXPECT_EQ(findings.front().text, c.finding);
        }
    }
    // A wrap takes no byte and a typed break two: an empty line cannot be a wrap.
    std::vector<std::string> lines = Written(0);
    // The two long lines hold 144 letters and their join counts as a wrap, but the empty line
    // costs a typed break of two bytes: 146, one too many. With 71 letters in the last line the
    // total is exactly 145.
    lines.insert(lines.end(), {"", std::string(72, 'a'), std::string(72, 'b')});
    EXPECT_FALSE(Legal(lines));
    lines[lines.size() - 1] = std::string(71, 'b');
    EXPECT_TRUE(Legal(lines));
}

// Every value of a clean report changed a little or to an edge, every item changed to another,
// every skill line added or removed: the checker calls the result legal exactly when the search
// finds clicks that write it.
TEST(ReportCheck, AnyOneLineTamperedIsLegalExactlyWhenTheReferenceSearchSaysSo) {
    // Report lines counted from 1, each holding a number directly after its colon.
    const std::vector<int> numberLines{6, 8, 17, 18, 19, 20, 21, 24, 25, 30, 31, 32, 33, 34, 35};
    const std::vector<int> shifts{-10, -5, -1, 1, 5, 10};
    int compared = 0;
    int legal = 0;
    for (std::size_t s = 0; s < sign_ups::Table().size(); ++s) {
        const std::vector<std::string> clean = Written(s);
        std::vector<std::vector<std::string>> tampered;
        for (int line : numberLines) {
            const std::string& text = clean[static_cast<std::size_t>(line - 1)];
            // The colon is full-width and takes several bytes, so its own length is added and not
            // 1.
            const std::size_t colon = text.find("：") + std::string_view("：").size();
            const long long value = std::stoll(text.substr(colon));
            // Fixed edges first, then steps around the present value. Some repeat the value
            // already there, which leaves the report as it was; others fall below 0 or past a
            // limit.
            std::vector<long long> values{0, 1, 40, 41, 99, 100, 101, 255};
            std::transform(shifts.begin(), shifts.end(), std::back_inserter(values),
                           [value](int shift) { return value + shift; });
            for (long long v : values) {
                std::vector<std::string> lines = clean;
                lines[static_cast<std::size_t>(line - 1)] =
                    text.substr(0, colon) + std::to_string(v);
                // Just this one line differs: a changed acquired value keeps the old sum line,
                // unlike most of the traps.
                tampered.push_back(lines);
            }
        }
        // Other drink and rank items, which can clash with a listed skill or with the bonus line.
        for (const Edit& item : std::vector<Edit>{{13, "饮酒：苦手"},
                                                  {13, "饮酒：普通"},
                                                  {26, "身份：诸王"},
                                                  {26, "身份：节度使"}}) {
            std::vector<std::string> lines = clean;
            lines[static_cast<std::size_t>(item.line - 1)] = item.text;
            tampered.push_back(lines);
        }
        // Skills: each of the 42 lines added in its place, each present line removed.
        const auto skillsEnd = static_cast<std::size_t>(
            std::find(clean.begin() + 37, clean.end(), std::string()) - clean.begin());
        for (SkillCode code : kSkillCodes) {
            std::vector<std::string> lines(clean.begin(), clean.begin() + 37);
            bool present = false;
            bool added = false;
            for (std::size_t k = 37; k < skillsEnd; ++k) {
                // Between index 37 and skillsEnd a clean report has skill lines only, so the
                // result can be dereferenced.
                const SkillCode there = *SkillOfReportLine(clean[k]);
                if (!added && code < there) {
                    lines.emplace_back(ReportLineOfSkill(code));
                    added = true;
                }
                if (there == code) {
                    present = true;
                } else {
                    lines.push_back(clean[k]);
                }
            }
            if (!added && !present) lines.emplace_back(ReportLineOfSkill(code));
            // Whatever follows the skills, from the empty line on, is kept as it was.
            lines.insert(lines.end(), clean.begin() + static_cast<std::ptrdiff_t>(skillsEnd),
                         clean.end());
            tampered.push_back(lines);
        }
        for (const std::vector<std::string>& lines : tampered) {
            const auto reference = reference::SomeClicksWrite(lines);
            // The search gave no verdict, so there is nothing to compare and the report is not
            // counted.
            if (!reference) continue;
            const std::vector<Finding> findings = Check(lines);
            ++compared;
            legal += reference->writable ? 1 : 0;
            // No findings means legal, so the two sides must be equal; the message prints the
            // whole report to make the case repeatable.
            if (findings.empty() != reference->writable) {
                ADD_FAILURE() << "sign-up " << s << ": the checker says "
                              << (findings.empty() ? "legal" : findings.front().text)
                              << ", the search "
                              << (reference->writable ? "writable" : reference->why) << "\n"
                              << ReportText(lines);
            }
        }
    }
    // Both verdicts occur often enough for the comparison to mean something.
    EXPECT_GT(legal, compared / 10);
    // Out of 1000 compared reports, 101 to 899 must be legal. If the search had given no verdict
    // at all, 0 against 0 would fail both checks.
    EXPECT_LT(legal, compared - compared / 10);
}

}  // namespace
}  // namespace dbb
