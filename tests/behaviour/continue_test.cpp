// The wizard carried on from a report read back: every page filled as the member's clicks left
// it, the result page with the report as read, the pages' steps run again on the way back and
// forth, and a report with findings stopped on the page of its first one.
#include <algorithm>
#include <string>
#include <vector>

#include "rules/acquired.h"
#include "rules/profile.h"
#include "rules/report_check.h"
#include "rules/report_reader.h"
#include "tests/support/report_sign_ups.h"
#include "wizard_fixture.h"

namespace dbb {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The text as a forum gives it back: blanks at the ends of lines stripped, blank lines doubled.
std::string AsForumShowsIt(const std::vector<std::string>& lines) {
    std::string text;
    for (std::string line : lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\r\n";
        if (line.empty()) text += "\r\n";
    }
    return text;
}

class ContinueTest : public WizardTest {
  protected:
    // Reads the one report in `text`, checks it and carries the wizard on from it.
    std::vector<Finding> ContinueFrom(const std::string& text) {
        const std::vector<ReadReport> reports = ReadReports(text);
        if (reports.size() != 1) {
            ADD_FAILURE() << reports.size() << " reports in\n" << text;
            return {};
        }
        std::vector<Finding> findings = CheckReport(reports.front());
        Form().ContinueFrom(reports.front(), findings);
        return findings;
    }

    std::vector<std::string> SwapLine(std::vector<std::string> lines, std::string_view from,
                                      std::string_view to) {
        const auto found = std::find(lines.begin(), lines.end(), from);
        if (found == lines.end()) {
            ADD_FAILURE() << "no line " << from;
            return lines;
        }
        *found = to;
        return lines;
    }
};

TEST_F(ContinueTest, EachSignUpOfTheTableFillsEveryPageAndOpensTheReportAsRead) {
    for (const sign_ups::Clicks& clicks : sign_ups::Table()) {
        SCOPED_TRACE(clicks.title);
        const sign_ups::Written written = sign_ups::Play(clicks);
        ASSERT_TRUE(ContinueFrom(AsForumShowsIt(written.lines)).empty());
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(Page(), 4);
        EXPECT_EQ(Record().Stage, 4);
        // Byte for byte as written, the blanks the forum stripped put back.
        EXPECT_EQ(Text("Memo_Result"), Joined(written.lines));

        const OfficerRecord& r = Record();
        const OfficerRecord& w = written.record;
        EXPECT_EQ(Hands().Index("ComboBox_Gender"), w.Gender);
        EXPECT_EQ(Hands().Index("ComboBox_Character"), w.Character);
        EXPECT_EQ(Hands().Index("ComboBox_Drink"), w.Drink);
        EXPECT_EQ(Hands().Index("ComboBox_Degree"), w.Degree);
        EXPECT_EQ(Text("Edit_Post"), clicks.profile.post);
        EXPECT_EQ(Text("Edit_Kernel"), clicks.profile.kernel);
        EXPECT_EQ(r.XT_Val, w.XT_Val);
        EXPECT_EQ(r.HT_Val, w.HT_Val);
        EXPECT_EQ(r.HT_Points, w.HT_Points);
        EXPECT_EQ(r.HT_Cap, w.HT_Cap);
        EXPECT_EQ(r.SP_Left, w.SP_Left);
        EXPECT_EQ(Text("GroupBox_HT"), AcquiredGroupCaption(r));
        if (clicks.grow && clicks.innateAfterGrow.empty() && clicks.innateLast.empty()) {
            // Grown from the printed innate values: the budget left is the member's own.
            EXPECT_EQ(r.HT_Left, w.HT_Left);
        } else {
            EXPECT_GE(r.HT_Left, std::min(0, r.HT_Points));
        }
        for (SkillCode code : kSkillCodes) {
            EXPECT_EQ(Hands().Checked(SkillBoxName(code)), written.ticked.Has(code)) << code;
        }
        EXPECT_EQ(Text("Label_Left_SP"), LeftSkillPointsText(w.SP_Left));
        EXPECT_EQ(Text("Edit_Xing"), written.names.xing);
        EXPECT_EQ(Text("Edit_Yin"), written.names.yin);
        EXPECT_EQ(Form().Window().DisplayLines("Memo_Story"), written.story);

        // Back to the personal page and forward again: the step writes the same report.
        Click("Btn_Back5");
        Click("Btn_Next4");
        EXPECT_EQ(Text("Memo_Result"), Joined(written.lines));
    }
}

TEST_F(ContinueTest, GoingBackAndForwardRunsEachPageStepAsAlways) {
    const sign_ups::Written written = sign_ups::Play(sign_ups::Table()[2]);  // 张飞, 武力 95
    ASSERT_TRUE(ContinueFrom(AsForumShowsIt(written.lines)).empty());
    Click("Btn_Back5");
    Type("Edit_Ming", u"苞");  // 张飞苞 has no room: the box holds 7 bytes
    Retype("Edit_Ming", u"苞");
    Click("Btn_Back4");
    // The skill page's boxes are live: 螺旋 needs 武力 90 and is taken off like any tick.
    ASSERT_TRUE(Hands().Checked(SkillBoxName(34)));
    Click(SkillBoxName(34));
    EXPECT_EQ(Record().SP_Left, written.record.SP_Left + Skill(34).cost);
    Click("Btn_Back3");
    // The ability page's buttons go on from the values read: the budget left pays for them.
    Click(AbilityGroup::Acquired, WL, kLower1);
    EXPECT_EQ(Record().HT_Val[WL], 94);
    Click("Btn_Next2");  // the page's step clears the ticks, as always
    EXPECT_TRUE(Hands().Checked(SkillBoxName(0)) == false);
    Click("Btn_Next3");
    Click("Btn_Next4");
    const std::vector<std::string> lines = ReportLines();
    ASSERT_GE(lines.size(), 31U);
    EXPECT_EQ(lines[2], "名：苞");
    EXPECT_EQ(lines[30], "武力：94");

    // The profile page's step starts the abilities afresh from the boxes it reads.
    Click("Btn_Back5");
    Click("Btn_Back4");
    Click("Btn_Back3");
    Click("Btn_Back2");
    EXPECT_EQ(Text("Edit_Post"), "600");
    Click("Btn_Nex1");
    EXPECT_EQ(Record().HT_Val[WL], 30);
    EXPECT_EQ(Record().HT_Points, written.record.HT_Points);
}

struct Tampered {
    const char* what;
    std::size_t signUp;
    const char* from;
    const char* to;
    int page;  // where the wizard stops
};

TEST_F(ContinueTest, AReportWithFindingsStopsOnThePageOfTheFirstAndShowsIt) {
    const Tampered cases[] = {
        {"an age the box refuses", 2, "年龄：20", "年龄：100", 0},
        {"a value the budget cannot pay", 2, "武力：95", "武力：100", 1},
        {"a skill whose requirement is not met", 2, "D 治安 1 武力60以上",
         "C 奇袭 2 统率70以上、智力60以上", 2},
        {"a name past its limit", 1, "姓：诸葛", "姓：诸葛亮明", 3},
    };
    const std::vector<sign_ups::Clicks> table = sign_ups::Table();
    for (const Tampered& c : cases) {
        SCOPED_TRACE(c.what);
        const sign_ups::Written written = sign_ups::Play(table[c.signUp]);
        const std::vector<Finding> findings =
            ContinueFrom(ReportText(SwapLine(written.lines, c.from, c.to)));
        ASSERT_FALSE(findings.empty());
        EXPECT_EQ(Page(), c.page);
        EXPECT_EQ(Record().Stage, c.page);
        const std::vector<std::string> shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_NE(shown[0].find(c.page == 2 ? "奇袭" : ""), std::string::npos) << shown[0];
        const bool shownIsAFinding = std::any_of(
            findings.begin(), findings.end(), [&](const Finding& f) { return f.text == shown[0]; });
        EXPECT_TRUE(shownIsAFinding) << shown[0];
        EXPECT_EQ(Text("Memo_Result"), "");
        switch (c.page) {
            case 0:
                EXPECT_EQ(Text("Edit_Age"), "100");  // shown, for the member to put right
                EXPECT_EQ(Text("Edit_Post"), "600");
                break;
            case 1:
                EXPECT_EQ(Text("Edit_Wuli"), "100");
                EXPECT_EQ(Record().HT_Val[TS], written.record.HT_Val[TS]);
                break;
            case 2:
                // The ticks above the finding's line, and none from it on.
                EXPECT_TRUE(Hands().Checked(SkillBoxName(0)));
                EXPECT_FALSE(Hands().Checked(SkillBoxName(13)));
                EXPECT_FALSE(Hands().Checked(SkillBoxName(34)));
                EXPECT_EQ(Record().SP_Left, written.record.SP_Total - Skill(0).cost);
                break;
            case 3:
                EXPECT_EQ(Text("Edit_Xing"), "");
                EXPECT_EQ(Text("Edit_Ming"), "");
                EXPECT_TRUE(Hands().Checked(SkillBoxName(25)));
                break;
            default:
                break;
        }
        // Going on from there is the member's usual way: the step judges what the page holds.
        if (c.page == 0) {
            Click("Btn_Nex1");
            EXPECT_EQ(TakeMessages(), std::vector<std::string>{std::string(kAgeMessage)});
        }
    }
}

TEST_F(ContinueTest, NothingOfAnEarlierSignUpStays) {
    const std::vector<sign_ups::Clicks> table = sign_ups::Table();
    ASSERT_TRUE(ContinueFrom(ReportText(sign_ups::Play(table[1]).lines)).empty());
    const sign_ups::Written plain = sign_ups::Play(table[0]);
    ASSERT_TRUE(ContinueFrom(ReportText(plain.lines)).empty());
    EXPECT_EQ(Text("Memo_Result"), Joined(plain.lines));
    EXPECT_EQ(Text("Edit_Xing"), "");
    EXPECT_FALSE(Hands().Checked(SkillBoxName(56)));
    EXPECT_EQ(Text("Label_Left_SP"), LeftSkillPointsText(plain.record.SP_Total));
}

}  // namespace
}  // namespace dbb
