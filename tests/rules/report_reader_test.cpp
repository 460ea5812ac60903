/*
 * Checks that report text survives being pasted and read back, and that damaged or foreign text is
 * reported rather than guessed at. The main test plays a table of sign-ups, writes each as text,
 * alters the text the way a forum would, reads it with ReadReports and compares values, kept lines
 * and findings with what was written. The others feed the same reader a saved thread, edited
 * lines, cut-off reports, junk and a very long thread. Results are indexed after a check of their
 * count, because reading an element of an empty vector is undefined.
 */
#include "rules/report_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "rules/report_check.h"
#include "tests/support/report_sign_ups.h"

namespace dbb {
namespace {

// The record's fields that the report shows.
void ExpectShownFields(const OfficerRecord& read, const OfficerRecord& written) {
    // These are EXPECTs, so one run lists each field that differs. HT_Sum is not compared: the
    // report prints a sum worked out from HT_Val, so the stored one cannot be read back from the
    // text.
    EXPECT_EQ(read.Gender, written.Gender);
    EXPECT_EQ(read.Age, written.Age);
    EXPECT_EQ(read.Face, written.Face);
    EXPECT_EQ(read.Type, written.Type);
    EXPECT_EQ(read.Desire, written.Desire);
    EXPECT_EQ(read.Belief, written.Belief);
    EXPECT_EQ(read.Character, written.Character);
    EXPECT_EQ(read.Drink, written.Drink);
    EXPECT_EQ(read.Care, written.Care);
    EXPECT_EQ(read.Post, written.Post);
    EXPECT_EQ(read.Kernel, written.Kernel);
    EXPECT_EQ(read.Degree, written.Degree);
    EXPECT_EQ(read.XT_Val, written.XT_Val);
    EXPECT_EQ(read.HT_Val, written.HT_Val);
    EXPECT_EQ(read.HT_Points, written.HT_Points);
    EXPECT_EQ(read.SP_Total, written.SP_Total);
    EXPECT_EQ(read.HT_Cap, written.HT_Cap);
}

// Goes through the text once from left to right and never searches what it has just inserted, so
// `to` may contain `from`. `from` must not be empty: it would match at `start` each time and the
// loop would not advance.
std::string Replaced(const std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    // The rest after the last match; without a match this is the whole text.
    out.append(text, start);
    return out;
}

// Strips plain blanks at the end of each line. Lines are split at LF alone, so a CR before it
// would count as the last character and shield the blanks; the caller therefore turns CR LF into
// LF first.
std::string WithoutTrailingBlanks(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a break runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        // A break is put back only where one was found, so text that does not end in LF gains
        // none.
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

// What forums and browsers do to a pasted report, none of which changes a value.
const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>>&
Manglings() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. Each
    // entry pairs a name for the failure trace with a function that takes the written text, CR LF
    // breaks included.
    static const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>>
        manglings{
            {"as the result page holds it", [](const std::string& t) { return t; }},
            {"LF line breaks", [](const std::string& t) { return Replaced(t, "\r\n", "\n"); }},
            {"trailing blanks stripped",
             [](const std::string& t) { return WithoutTrailingBlanks(Replaced(t, "\r\n", "\n")); }},
            {"no-break spaces for blanks",
             [](const std::string& t) { return Replaced(t, " ", "\u00A0"); }},
            {"blank lines doubled",
             [](const std::string& t) {
                 std::string out;
                 std::size_t start = 0;
                 // `start` moves past the break before the next search uses it. Only text up to
                 // the last CR LF is copied, so the input has to end with one.
                 for (std::size_t end = t.find("\r\n"); end != std::string::npos;
                      start = end + 2, end = t.find("\r\n", start)) {
                     out += t.substr(start, end + 2 - start);
                     // A break found right at the line's start means the line is blank, so it gets
                     // a second break: "a", blank, "b" becomes "a", blank, blank, "b".
                     if (end == start) out += "\r\n";
                 }
                 return out;
             }},
        };
    return manglings;
}

TEST(ReportReader, EveryWrittenReportReadsBackAsWrittenAndChecksClean) {
    for (const sign_ups::Clicks& clicks : sign_ups::Table()) {
        const sign_ups::Written written = sign_ups::Play(clicks);
        const std::string text = ReportText(written.lines);
        for (const auto& [mangling, mangle] : Manglings()) {
            // Without this trace a failure would not tell which sign-up and which mangling it came
            // from.
            SCOPED_TRACE(std::string(clicks.title) + ", " + mangling);
            const std::vector<ReadReport> reports = ReadReports(mangle(text));
            ASSERT_EQ(reports.size(), 1U);
            const ReadReport& read = reports.front();
            EXPECT_TRUE(read.complete);
            ExpectShownFields(read.record, written.record);
            EXPECT_EQ(read.ticked, written.ticked);
            EXPECT_EQ(read.names.xing, written.names.xing);
            EXPECT_EQ(read.names.yin, written.names.yin);
            EXPECT_EQ(read.storyLines, written.story);
            // Compared with the text before mangling, so the reader has to keep its lines in the
            // written form, not as they were pasted.
            EXPECT_EQ(ReportText(read.lines), text);
            // Builds the report anew from the parsed values alone. The check above could pass on
            // kept lines even if a value had been read wrongly or lost.
            const std::vector<std::string> again =
                BuildResultReport(read.record, read.names, read.storyLines, read.ticked);
            EXPECT_EQ(ReportText(again), text);
            for (const Finding& finding : CheckReport(read)) ADD_FAILURE() << finding.text;
        }
    }
}

TEST(ReportReader, EachValueKeepsItsReportLineAndTextLine) {
    const sign_ups::Written written = sign_ups::Play(sign_ups::Table()[1]);
    const std::string text = "前面的话\n\n" + ReportText(written.lines);
    const ReadReport read = ReadReports(text).front();
    EXPECT_EQ(read.firstTextLine, 3);
    EXPECT_EQ(read.At(ReportField::Xing).line, 2);
    EXPECT_EQ(read.At(ReportField::AcquiredWL).line, 31);
    EXPECT_EQ(read.At(ReportField::AcquiredWL).textLine, 33);
    EXPECT_EQ(read.At(ReportField::Bonus).line, 27);
    ASSERT_EQ(read.skills.size(), 5U);
    EXPECT_EQ(read.skills[0].at.line, 38);
    EXPECT_EQ(read.storyHeading.line, 44);
    EXPECT_EQ(read.storySources.back().line, 47);
}

// Binary mode keeps the file's line breaks as they are stored. A file that cannot be opened gives
// an empty string, so the failure shows up later as a wrong number of reports.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(DBB_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(ReportReader, AThreadAsABrowserCopiesItGivesEverySignUpInOrder) {
    // Posts with headers and floors, an edit notice above a report and one below, a signature,
    // a format example that quotes the start of a report, a reply that quotes a whole one, and a
    // report left half done.
    const std::vector<ReadReport> reports = ReadReports(Fixture("thread.txt"));
    // Neither the quoted beginning nor the quoted whole report adds an entry, while the half-done
    // one does count and is marked incomplete.
    ASSERT_EQ(reports.size(), 3U);
    EXPECT_EQ(reports[0].names.xing + reports[0].names.ming, "张飞");
    EXPECT_EQ(reports[1].names.xing + reports[1].names.ming, "关羽");
    EXPECT_EQ(reports[2].names.xing + reports[2].names.ming, "刘备");
    // A position in the fixture file: adding or removing lines above the first report changes this
    // number.
    EXPECT_EQ(reports[0].firstTextLine, 19);
    EXPECT_EQ(reports[0].storyLines, std::vector<std::string>{"燕人张翼德"});
    EXPECT_TRUE(reports[1].storyLines.empty());
    EXPECT_TRUE(CheckReport(reports[0]).empty());
    EXPECT_EQ(CheckReport(reports[1]).size(), 1U);
    EXPECT_FALSE(reports[2].complete);
}

TEST(ReportReader, ALineItCannotPlaceIsAFindingNotAGuess) {
    std::vector<std::string> lines = sign_ups::Play(sign_ups::Table()[0]).lines;
    lines[8] = "类型：英雄";                           // not an item of the list
    lines[16] = "统率：三十";                          // not a number
    lines[30] = "武力：300";                           // the report writes a byte
    // Inserted after the edits above, because it shifts the later indices: the 武力 line moves from
    // index 30 to 31.
    lines.insert(lines.begin() + 20, "我的武将很强");  // a line of no report
    const ReadReport read = ReadReports(ReportText(lines)).front();
    const std::vector<Finding> findings = CheckReport(read);
    std::vector<std::string> texts(findings.size());
    std::transform(findings.begin(), findings.end(), texts.begin(),
                   [](const Finding& f) { return f.text; });
    ASSERT_EQ(texts.size(), 4U) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], "第9行 类型：英雄：不是程序的选项（平凡、猛将、识者、策士、将军、万能）");
    EXPECT_EQ(texts[1], "第17行 统率：三十：不是整数");
    EXPECT_NE(texts[2].find("“我的武将很强”：报名表里没有这样的一行"), std::string::npos);
    // The inserted line makes this the 32nd line of the text, yet the finding says 31: a line that
    // belongs to no report is not counted in the report's own numbering.
    EXPECT_EQ(texts[3], "第31行 武力：300：程序把这一项写成0到255之间的数，写不出300");
    EXPECT_EQ(findings[0].stage, 0);
    EXPECT_EQ(findings[3].stage, 1);
}

TEST(ReportReader, AReportCutOffHalfwayIsOneSignUpWithAClearFinding) {
    const std::vector<std::string> lines = sign_ups::Play(sign_ups::Table()[2]).lines;
    // Cuts after the first line, within the form and near its end; the first line alone is enough
    // to count as a sign-up. The chosen entry must have at least 40 lines, or the iterator would
    // run past the end.
    for (std::size_t keep : {std::size_t{1}, std::size_t{20}, std::size_t{40}}) {
        const std::vector<std::string> head(lines.begin(),
                                            lines.begin() + static_cast<std::ptrdiff_t>(keep));
        const std::vector<ReadReport> reports = ReadReports(ReportText(head));
        ASSERT_EQ(reports.size(), 1U);
        EXPECT_FALSE(reports[0].complete);
        const std::vector<Finding> findings = CheckReport(reports[0]);
        ASSERT_FALSE(findings.empty());
        // The break is expected as the last finding, after whatever else the remaining lines give
        // rise to.
        EXPECT_NE(findings.back().text.find("报名表中断"), std::string::npos) << keep;
    }
}

TEST(ReportReader, JunkAndTextWithoutAReportGiveNoSignUp) {
    // The fixed seed gives the same 65536 bytes on each run, so a failure can be repeated.
    std::mt19937 random(26);
    std::string junk(1 << 16, '\0');
    std::generate(junk.begin(), junk.end(), [&random] { return static_cast<char>(random()); });
    EXPECT_TRUE(ReadReports(junk).empty());
    EXPECT_TRUE(ReadReports("").empty());
    EXPECT_TRUE(ReadReports("报名帖\n顶\n").empty());
}

TEST(ReportReader, TwoThousandReportsInARowAreAllFound) {
    const std::vector<sign_ups::Clicks> table = sign_ups::Table();
    std::vector<std::string> reports(table.size());
    std::transform(table.begin(), table.end(), reports.begin(), [](const sign_ups::Clicks& clicks) {
        return ReportText(sign_ups::Play(clicks).lines);
    });
    std::string thread;
    // Cycles through the table, whose texts are built only once above. The table must not be
    // empty, as the remainder by zero is undefined.
    for (std::size_t k = 0; k < 2000; ++k) thread += reports[k % reports.size()] + "\n";
    EXPECT_EQ(ReadReports(thread).size(), 2000U);
}

}  // namespace
}  // namespace dbb
