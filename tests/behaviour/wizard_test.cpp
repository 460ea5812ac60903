// The wizard walked by the member's hands on the headless face: the pages, the profile step's
// messages and error box, the ability buttons, the skill boxes and the report.
#include <algorithm>
#include <utility>

#include "jislib/jislib.h"
#include "platform/utf.h"
#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "rules/skill_rules.h"
#include "tests/support/skill_box_model.h"
#include "wizard_fixture.h"

namespace dbb {
namespace {

using headless::ShownBox;
using platform::BoxKind;
// Innate values share a fixed sum of 150 among the five abilities. Acquired values start as a copy
// of them and grow by spending a budget at rising prices. The same four buttons therefore obey
// different rules in the two groups.
constexpr auto kInnate = AbilityGroup::Innate;
constexpr auto kAcquired = AbilityGroup::Acquired;

TEST_F(WizardTest, TheCodeTablesAreLoadedBeforeAnyWindowExists) {
    // The window's unit holds the tables' holder as a static object.
    EXPECT_TRUE(Jislib::isLoaded());
    // Reading an entry checks the table's content besides the flag: a table still filled with
    // zeros would fail here.
    EXPECT_EQ(Jislib::sjisTable()[0], std::uint8_t{0x80});
}

// Walks one sign-up twice, by clicks in the window and by direct calls into the rules, and
// compares stage, report and messages. A change to the clicks needs the same change in the second
// half, or the two reports part.
TEST_F(WizardTest, AWholeSignUpWalkedByClicksGivesTheRulesReport) {
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Gender", 1));
    Retype("Edit_Age", u"33");
    Retype("Edit_Face", u"120");
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Type", 3));
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Desire", 1));
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Belief", 4));
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Character", 2));
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Drink", 2));
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Care", 1));
    Retype("Edit_Post", u"1000");
    Retype("Edit_Kernel", u"30");
    ASSERT_TRUE(Hands().ChooseItem("ComboBox_Degree", 5));
    Click("Btn_Nex1");

    // Lowering comes first because five abilities at 30 already use up the 150 points. 统率 at 20
    // brings the sum to 140, which makes room for the ten step of 智力. The last two single steps
    // end at 150 again.
    Click(kInnate, TS, kLower10);
    Click(kInnate, ZL, kRaise10);
    Click(kInnate, ZZ, kLower1);
    Click(kInnate, ML, kRaise1);
    Click("Btn_BaseToCur");
    // 智力 goes from 40 to 90 in tens and to 96 in single steps. The cap is 95 here, so the first 55
    // points cost 1 apiece and the step from 95 to 96 costs 20, 75 in total.
    Click(kAcquired, ZL, kRaise10, 5);
    Click(kAcquired, ZL, kRaise1, 6);
    Click(kAcquired, TS, kRaise10, 5);
    Click(kAcquired, ML, kRaise10, 4);
    Click(kAcquired, ZZ, kRaise10, 3);
    Click(kAcquired, ZZ, kRaise1);
    Click(kAcquired, WL, kRaise10);
    Click(kAcquired, WL, kLower1);
    Click("Btn_Next2");

    // Two of these are refused: 57 wants 魅力 80 and finds 71, and 56 cannot join 25 while 智力 is 96
    // instead of 100. The order 11, 13, 25 matters, since a skill of level 2 or 3 needs a ticked
    // one from the level below in its series. The six that stand cost 1+2+3+1+1+1 = 9 of the 38
    // points.
    const SkillCode ticks[] = {57, 11, 13, 25, 56, 14, 40, 7};
    for (SkillCode code : ticks) Click(SkillBoxName(code));
    Click("Btn_Next3");

    Type("Edit_Xing", u"诸葛");
    Type("Edit_Ming", u"亮");
    Type("Edit_Zi", u"孔明");
    Type("Edit_Yin", u"Kongming");
    Type("Memo_Story", u"卧龙先生\n隐居隆中\n");
    Click("Btn_Next4");
    EXPECT_EQ(Record().Stage, 4);
    EXPECT_EQ(Page(), 4);

    // The same sign-up through the rules alone.
    OfficerRecord record;
    // The model is bound to this record, so the rule calls and ticks below work on the same budget
    // and have to keep the order of the wizard's pages.
    SkillBoxModel boxes(record);
    const ProfilePage page{.gender = 1,
                           .age = "33",
                           .face = "120",
                           .type = 3,
                           .desire = 1,
                           .belief = 4,
                           .character = 2,
                           .drink = 2,
                           .care = 1,
                           .post = "1000",
                           .kernel = "30",
                           .degree = 5};
    ASSERT_FALSE(RunProfileStep(record, boxes, page).Refused());
    AdjustInnate(record, TS, -10);
    AdjustInnate(record, ZL, +10);
    AdjustInnate(record, ZZ, -1);
    AdjustInnate(record, ML, +1);
    ASSERT_FALSE(GrowAcquired(record).refused);
    // One entry stands for one press, in the order of the clicks above. A step is priced from the
    // value it starts at, so merging or reordering entries could change what is charged or
    // allowed.
    const std::pair<AbilityIndex, int> steps[] = {
        {ZL, 10}, {ZL, 10}, {ZL, 10}, {ZL, 10}, {ZL, 10}, {ZL, 1},  {ZL, 1},  {ZL, 1},  {ZL, 1},
        {ZL, 1},  {ZL, 1},  {TS, 10}, {TS, 10}, {TS, 10}, {TS, 10}, {TS, 10}, {ML, 10}, {ML, 10},
        {ML, 10}, {ML, 10}, {ZZ, 10}, {ZZ, 10}, {ZZ, 10}, {ZZ, 1},  {WL, 10}, {WL, -1},
    };
    for (const auto& [ability, step] : steps) AdjustAcquired(record, ability, step);
    // The ticks must come after this step: completing the ability page fixes the sum of the
    // acquired values and gives the skill page its full budget with no box ticked.
    FinishAbilityPage(record, boxes);
    for (SkillCode code : ticks) boxes.Click(code);
    const std::vector<std::string> expected = BuildResultReport(
        record, {"诸葛", "亮", "孔明", "Kongming"}, {"卧龙先生", "隐居隆中"}, boxes.ticked());

    EXPECT_EQ(ReportLines(), expected);
    // Comparing the messages as well proves that the refusals of 57 and 56 are worded alike and
    // come in the same order on both sides.
    EXPECT_EQ(TakeMessages(), boxes.messages());
    // A few lines as the sign-up sheet spells them.
    const std::vector<std::string> report = ReportLines();
    // This has to stop the test when it fails, because the lines below read index 26 and step back
    // three from the end. The full report here has 47 lines: 39 fixed ones, six skills and two of
    // biography.
    ASSERT_GE(report.size(), 30U);
    EXPECT_EQ(report.at(1), "姓：诸葛");
    // Acquired points are 150 + 80 for 1000 posts + 40 for 30 essence posts = 270. Skill points
    // are 15 + 8 + 10 + 5 for the rank = 38, and the cap is 85 + 5 + 5 = 95.
    EXPECT_EQ(report.at(26), "附加后天能力+270 特技点+38 上限95");
    EXPECT_EQ(std::vector<std::string>(report.end() - 3, report.end()),
              (std::vector<std::string>{"列传：", "卧龙先生", "隐居隆中"}));
}

TEST_F(WizardTest, ATabClickLeavesThePageOfTheStageAndOnlyTheButtonsMove) {
    // The click itself lands, hence the true result, but the page shown goes back to the one that
    // belongs to the record's stage.
    ASSERT_TRUE(Hands().ChooseTab("PageControl", 4));
    EXPECT_EQ(Page(), 0);
    PassDefaultProfile();
    EXPECT_EQ(Page(), 1);
    ASSERT_TRUE(Hands().ChooseTab("PageControl", 0));
    EXPECT_EQ(Page(), 1);
    Click("Btn_Back2");
    // Stage and page index use the same numbers, which is why the two are checked side by side.
    EXPECT_EQ(Record().Stage, 0);
    EXPECT_EQ(Page(), 0);
    // A change made by code is no member's tab click and stays.
    Form().Window().ShowPage("PageControl", 3);
    EXPECT_EQ(Page(), 3);
}

// Text typed into three boxes of the profile page, and the message and focus expected for it. The
// values stay text because part of the check is how they are converted.
struct RefusedProfile {
    const char16_t* age;
    const char16_t* face;
    const char16_t* post;
    std::string_view message;
    std::string_view focus;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusedProfile& c, std::ostream* out) {
    *out << "age " << platform::Utf8(std::u16string_view(c.age)) << ", portrait "
         << platform::Utf8(std::u16string_view(c.face));
}

class RefusedProfileTest : public WizardTest,
                           public ::testing::WithParamInterface<RefusedProfile> {};

// A refusal must leave both the record's stage and the page at 0, and show exactly one box, of the
// message kind rather than the error kind.
TEST_P(RefusedProfileTest, ShowsItsMessageAndFocusesTheBoxAtFault) {
    const RefusedProfile& c = GetParam();
    Retype("Edit_Age", c.age);
    Retype("Edit_Face", c.face);
    Retype("Edit_Post", c.post);
    Click("Btn_Nex1");
    EXPECT_EQ(TakeBoxes(), (std::vector<ShownBox>{{BoxKind::Message, std::string(c.message)}}));
    EXPECT_EQ(Hands().Focused(), c.focus);
    EXPECT_EQ(Record().Stage, 0);
    EXPECT_EQ(Page(), 0);
}

// The checks run in a fixed order, age before portrait before posts. With age 0 and portrait -1
// the age message wins, and with portrait -1 and posts "abc" the portrait is refused before the
// bad number is met. An age of 300 cut to eight bits would be 44 and pass, so this case also
// guards the width of the comparison.
INSTANTIATE_TEST_SUITE_P(
    AgeThenPortrait, RefusedProfileTest,
    ::testing::Values(RefusedProfile{u"0", u"0", u"100", kAgeMessage, "Edit_Age"},
                      RefusedProfile{u"100", u"0", u"100", kAgeMessage, "Edit_Age"},
                      RefusedProfile{u"256", u"0", u"100", kAgeMessage, "Edit_Age"},
                      RefusedProfile{u"-1", u"0", u"100", kAgeMessage, "Edit_Age"},
                      RefusedProfile{u"300", u"0", u"100", kAgeMessage, "Edit_Age"},
                      RefusedProfile{u"0", u"-1", u"100", kAgeMessage, "Edit_Age"},
                      RefusedProfile{u"20", u"-1", u"100", kFaceMessage, "Edit_Face"},
                      RefusedProfile{u"20", u"-1", u"abc", kFaceMessage, "Edit_Face"}));

TEST_F(WizardTest, AgesFromOneTo99AndEveryPortraitFromZeroOpenTheAbilityPage) {
    // 2147483647 is the greatest signed 32-bit value; the next number up is tested further down as
    // text that is no integer.
    const std::pair<const char16_t*, const char16_t*> limits[] = {
        {u"1", u"0"}, {u"99", u"99999"}, {u"1", u"2147483647"}};
    for (const auto& [age, face] : limits) {
        Retype("Edit_Age", age);
        Retype("Edit_Face", face);
        Click("Btn_Nex1");
        EXPECT_EQ(Page(), 1) << platform::Utf8(std::u16string_view(age)) << ", "
                             << platform::Utf8(std::u16string_view(face));
        // The profile boxes take typing only while their page is shown, so the next round depends
        // on this step back.
        Click("Btn_Back2");
    }
}

// A box, the text typed into it, and the same text in UTF-8 as the error box is expected to quote
// it.
struct NotANumber {
    const char* box;
    const char16_t* text;
    const char* quoted;
};

void PrintTo(const NotANumber& c, std::ostream* out) {
    *out << c.box << " " << c.quoted;
}

class NotANumberTest : public WizardTest, public ::testing::WithParamInterface<NotANumber> {};

TEST_P(NotANumberTest, ShowsTheErrorBoxQuotingTheTextAndTheWindowGoesOn) {
    const NotANumber& c = GetParam();
    // Kept so that the same box can be mended later with a value the profile step accepts,
    // whichever box the case spoils.
    const std::string before = Text(c.box);
    Retype(c.box, c.text);
    Click("Btn_Nex1");
    std::string expected = "'";
    expected += c.quoted;
    expected += "' is not a valid integer value.";
    EXPECT_EQ(TakeBoxes(), (std::vector<ShownBox>{{BoxKind::Error, expected}}));
    // Unlike a refused age or portrait, a failed conversion does not move the focus to the box at
    // fault; it stays on the button pressed.
    EXPECT_EQ(Hands().Focused(), "Btn_Nex1");
    EXPECT_EQ(Record().Stage, 0);
    EXPECT_EQ(Page(), 0);

    // The window still answers: mended, the same button moves on.
    Retype(c.box, platform::Utf16(before));
    Click("Btn_Nex1");
    EXPECT_EQ(Record().Stage, 1);
    EXPECT_EQ(Page(), 1);
}

// Besides letters, an empty box, a trailing blank and 2147483648, one more than a signed 32-bit
// integer holds, count as no integer.
INSTANTIATE_TEST_SUITE_P(TypedText, NotANumberTest,
                         ::testing::Values(NotANumber{"Edit_Post", u"abc", "abc"},
                                           NotANumber{"Edit_Age", u"", ""},
                                           NotANumber{"Edit_Face", u"2147483648", "2147483648"},
                                           NotANumber{"Edit_Kernel", u"1 ", "1 "},
                                           // Quoted as typed: the box never reads it as markup.
                                           NotANumber{"Edit_Age", u"<b>5</b>", "<b>5</b>"},
                                           NotANumber{"Edit_Post",
                                                      u"<a href=\"https://example.com\">1</a>",
                                                      "<a href=\"https://example.com\">1</a>"}));

TEST_F(WizardTest, APastedPageOfTextIsCutAtTheBoxsOuterLimitAndQuotedShortInTheErrorBox) {
    const std::u16string unit = u"一二三四五六七八九十1234567890";  // 30 bytes
    std::u16string page;
    while (page.size() < 100'000) page += unit;
    // The whole text is selected first so that the paste replaces what the box held; otherwise the
    // old digits would take up part of the limit and shift the cut.
    ASSERT_TRUE(Hands().Select("Edit_Age", 0, std::u16string::npos));
    ASSERT_TRUE(Hands().Paste("Edit_Age", page));
    // 256 bytes: eight units and eight characters more, and the member is told.
    std::u16string kept;
    for (int i = 0; i < 8; ++i) kept += unit;
    kept += u"一二三四五六七八";
    EXPECT_EQ(Text("Edit_Age"), platform::Utf8(kept));
    // One paste gives one notice, however many characters were cut off.
    EXPECT_EQ(Hands().TakeNotices().size(), 1U);
    Click("Btn_Nex1");
    const std::vector<ShownBox> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1U);
    const std::string& text = boxes.front().text;
    // The kept text is 344 bytes in UTF-8, eight units of 40 and eight ideographs of 3. A full
    // quote would thus break this bound, so the shortening has to happen in the middle, with both
    // ends still readable.
    EXPECT_LT(text.size(), 300U) << text;
    EXPECT_TRUE(text.starts_with("'一二三四")) << text;
    EXPECT_NE(text.find("…"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("五六七八' is not a valid integer value.")) << text;
    // The shortening concerns the error box alone; the edit box keeps its text for the member to
    // mend.
    EXPECT_EQ(Text("Edit_Age"), platform::Utf8(kept));
}

TEST_F(WizardTest, InnateButtonsFollowTheBudgetCapAndRatioAfterEveryClick) {
    PassDefaultProfile();
    // Two ten steps take 统率 from 30 to 10, the sum to 130 and the points left to 20. The floor is
    // a fifth of the highest value, 30 / 5 = 6.
    Click(kInnate, TS, kLower10, 2);
    EXPECT_EQ(Text("Edit_STongshuai"), "10");
    EXPECT_EQ(Text("GroupBox_XT"), "先天：剩余点数20");
    // "+", "-", "+10", "-10": 10 is not above the floor 6 by more than 10.
    EXPECT_EQ(Enabled(kInnate, TS), "1110");
    // The ceiling is five times the lowest value, 5 * 10 = 50. The ten step from 30 ends at 40,
    // below it, and the sum of 130 leaves room.
    EXPECT_EQ(Enabled(kInnate, WL), "1111");
    Click(kInnate, TS, kLower1, 2);
    // Lowest 8: the 30s may reach 40 by single steps only.
    EXPECT_EQ(Enabled(kInnate, WL), "1101");
    // 40 is the top of an innate value, so both raising buttons go dark here. The new highest
    // value also lifts the floor to 40 / 5 = 8.
    Click(kInnate, WL, kRaise1, 10);
    EXPECT_EQ(Text("Edit_SWuli"), "40");
    EXPECT_EQ(Enabled(kInnate, WL), "0101");
    // Floor 8 now: 8 can go no lower.
    EXPECT_EQ(Enabled(kInnate, TS), "1010");
    // 12 points are left at this stage, 150 - 138. Ten go to 智力 and two to 政治, whose raising
    // buttons then close for want of points and not because of its value of 32.
    Click(kInnate, ZL, kRaise1, 10);
    Click(kInnate, ZZ, kRaise1, 2);
    EXPECT_EQ(Text("GroupBox_XT"), "先天：剩余点数0");
    EXPECT_EQ(Enabled(kInnate, ZZ), "0101");
    // A disabled button takes no click.
    EXPECT_FALSE(Hands().Click(AbilityButtonName(kInnate, ZZ, kRaise1)));
    EXPECT_EQ(Text("Edit_SZhengzhi"), "32");
}

TEST_F(WizardTest, AcquiredButtonsFollowTheBudgetPricesAndInnateValuesAfterEveryClick) {
    PassDefaultProfile();
    Click("Btn_BaseToCur");
    // Right after the copy the acquired value equals the innate 30, so nothing can be lowered. The
    // -10 button opens when the value stands at least ten above the innate one, as at 41 but not
    // at 31.
    EXPECT_EQ(Enabled(kAcquired, TS), "1010");
    Click(kAcquired, TS, kRaise1);
    EXPECT_EQ(Enabled(kAcquired, TS), "1110");
    Click(kAcquired, TS, kRaise10);
    EXPECT_EQ(Enabled(kAcquired, TS), "1111");
    // From 41 to 85 every point is below the cap and costs 1. The climb from 30 costs 55 of the
    // 150, leaving 95. The next point, the first above the cap, costs 10.
    Click(kAcquired, TS, kRaise10, 4);
    Click(kAcquired, TS, kRaise1, 4);
    EXPECT_EQ(Text("Edit_Tongshuai"), "85");
    EXPECT_EQ(Text("GroupBox_HT"), "后天：上限85--剩余点数95--能力总和205");
    EXPECT_EQ(Text("Label_TS"), "提升一点消耗10");
    // 85 to 95 costs 135, more than the 95 left; one point costs 10.
    EXPECT_EQ(Enabled(kAcquired, TS), "1101");
    // 55 points for 武力 and 39 for 智力 bring the 95 down to 1. That single point buys a step below
    // the cap but no ten step, which would cost 10 even at the lowest price.
    Click(kAcquired, WL, kRaise10, 5);
    Click(kAcquired, WL, kRaise1, 5);
    Click(kAcquired, ZL, kRaise10, 3);
    Click(kAcquired, ZL, kRaise1, 9);
    EXPECT_EQ(Text("GroupBox_HT"), "后天：上限85--剩余点数1--能力总和299");
    // Nothing left for a point above the cap, one point below it.
    EXPECT_EQ(Enabled(kAcquired, TS), "0101");
    EXPECT_EQ(Enabled(kAcquired, ZL), "1101");
    EXPECT_EQ(Enabled(kAcquired, ZZ), "1000");
    // Lowering refunds what raising back would cost. From 84 to 85 that is 1, so the rest goes
    // from 1 to 2, and 84 is under the cap again.
    Click(kAcquired, TS, kLower1);
    EXPECT_EQ(Text("Label_TS"), "还未达到上限");
    EXPECT_EQ(Text("GroupBox_HT"), "后天：上限85--剩余点数2--能力总和298");
}

TEST_F(WizardTest, AnInnateRaiseAfterGrowingKeepsTheAcquiredValueFromGoingBelowIt) {
    PassDefaultProfile();
    // Lowering 统率 before the copy gives an acquired value of 20 and leaves the ten innate points
    // that the later raise needs.
    Click(kInnate, TS, kLower10);
    Click("Btn_BaseToCur");
    Click(kAcquired, TS, kRaise1, 5);
    EXPECT_EQ(Text("Edit_Tongshuai"), "25");
    EXPECT_EQ(Enabled(kAcquired, TS), "1110");
    // Raising an innate value does not touch the acquired one; only another press of Btn_BaseToCur
    // would copy it. That is how the acquired 25 can end up below the innate 30.
    Click(kInnate, TS, kRaise10);
    EXPECT_EQ(Text("Edit_STongshuai"), "30");
    // 25 is below the innate 30 now: neither lowering button may take it further down.
    EXPECT_EQ(Enabled(kAcquired, TS), "1010");
    EXPECT_FALSE(Hands().Click(AbilityButtonName(kAcquired, TS, kLower1)));
    EXPECT_EQ(Text("Edit_Tongshuai"), "25");
}

TEST_F(WizardTest, TheProfileStepBringsTheWholeAbilityPageBackToTheRecord) {
    PassDefaultProfile();
    Click(kInnate, TS, kLower10);
    Click("Btn_BaseToCur");
    Click(kAcquired, WL, kRaise10, 6);
    Click(kAcquired, WL, kRaise1, 2);
    // Going back resets nothing by itself; it is the second press of Btn_Nex1 that sets ten values
    // to 30 and restores the budget.
    Click("Btn_Back2");
    Click("Btn_Nex1");
    EXPECT_EQ(Text("GroupBox_XT"), "先天：剩余点数0");
    EXPECT_EQ(Text("GroupBox_HT"), "后天：上限85--剩余点数150--能力总和150");
    for (AbilityIndex ability : kAbilities) {
        EXPECT_EQ(Text(AbilityEditName(kInnate, ability)), "30");
        EXPECT_EQ(Text(AbilityEditName(kAcquired, ability)), "30");
        EXPECT_EQ(Text(StatusLabelName(ability)), "还未达到上限");
        // At 30 apiece the innate sum is 150, which closes both raising buttons. Lowering is open,
        // as 30 lies more than ten above the floor of 6.
        EXPECT_EQ(Enabled(kInnate, ability), "0101");
        EXPECT_EQ(Enabled(kAcquired, ability), "1010");
    }
}

TEST_F(WizardTest, ARefusedTickOrUntickShowsOneMessageAndSetsTheBoxBack) {
    OpenSkillPageForTheASeries();
    const std::string nongye = SkillBoxName(7);  // 农业A1
    const std::string huifu = SkillBoxName(22);  // 回复A2
    // The level rule is looked at after the thresholds, so the message below also shows that the
    // fixture has raised 武力 to 70 and 统率 to 60, as this skill demands.
    Click(huifu);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"需要至少一个一级技能"});
    EXPECT_FALSE(Hands().Checked(huifu));
    // The box puts the focus nowhere of its own: it stays on the box clicked.
    EXPECT_EQ(Hands().Focused(), huifu);
    EXPECT_EQ(Record().SP_Left, 15);
    EXPECT_EQ(Text("Label_Left_SP"), "剩余点数：15");

    Click(nongye);
    Click(huifu);
    // The first-level skill costs 1 and the second-level one 2, so 15 becomes 12. The tick refused
    // earlier must have given its cost back.
    EXPECT_EQ(Text("Label_Left_SP"), "剩余点数：12");
    Click(nongye);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"有二级技能存在，需要此技能"});
    EXPECT_TRUE(Hands().Checked(nongye));
    // The untick refunds a point and setting the box back takes it again, so the points end where
    // they were.
    EXPECT_EQ(Record().SP_Left, 12);
    EXPECT_EQ(Text("Label_Left_SP"), "剩余点数：12");

    // The thresholds refuse 挑拨 (智力 70, 魅力 60) before anything else is looked at.
    Click(SkillBoxName(46));
    // The first-level skill is ticked and 12 points cover the cost of 2, so the thresholds are the
    // one thing in the way.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"此技能需要智力70以上魅力60以上"});
    EXPECT_FALSE(Hands().Checked(SkillBoxName(46)));
    EXPECT_EQ(Record().SP_Left, 12);
}

// A forum record and the skill points it gives. With 统率, 武力, 智力 and 政治 at 60, the sixteen
// skills of the first level that need no more take one point each.
struct SkillPointsCase {
    const char16_t* post;
    const char16_t* kernel;
    // The base of 15 with the bonuses of both counts added; it is also how many ticks the test
    // expects to stand.
    int points;
};

void PrintTo(const SkillPointsCase& c, std::ostream* out) {
    *out << platform::Utf8(std::u16string_view(c.post)) << " posts, "
         << platform::Utf8(std::u16string_view(c.kernel)) << " essence posts";
}

class SkillPointsTest : public WizardTest, public ::testing::WithParamInterface<SkillPointsCase> {};

// Clicks sixteen boxes in turn. The first ones up to the case's number of points must pass without
// a message, and the others must be refused for lack of points and stay clear.
TEST_P(SkillPointsTest, AsManyOnePointSkillsAsTheRecordGivesPointsThenEveryTickIsRefused) {
    const SkillPointsCase& c = GetParam();
    PassProfile(c.post, c.kernel, 0);
    Click("Btn_BaseToCur");
    // Four raises of 30 cost 120 points. The smallest budget among the cases is 144, for -3
    // essence posts, so every case gets its four values to 60.
    for (AbilityIndex ability : {TS, WL, ZL, ZZ}) Click(kAcquired, ability, kRaise10, 3);
    Click("Btn_Next2");
    EXPECT_EQ(Text("Label_Left_SP"), "剩余点数：" + std::to_string(c.points));
    const SkillCode firstLevel[] = {1, 3, 4, 5, 6, 7, 10, 11, 12, 14, 15, 21, 30, 32, 35, 37};
    int taken = 0;
    for (SkillCode code : firstLevel) {
        Click(SkillBoxName(code));
        // Messages are taken after every click so that they can be matched to the box just
        // pressed.
        const std::vector<std::string> messages = TakeMessages();
        if (taken < c.points) {
            EXPECT_TRUE(messages.empty()) << code << ": " << ::testing::PrintToString(messages);
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{std::string(kPointsShort)}) << code;
        }
        if (Hands().Checked(SkillBoxName(code))) ++taken;
    }
    EXPECT_EQ(taken, std::min(c.points, 16));
    // A refused tick must cost nothing, so the label ends at 0 in each case, even after eleven
    // refusals with 5 points.
    EXPECT_EQ(Text("Label_Left_SP"), "剩余点数：" + std::to_string(c.points - taken));
}

// Posts below 10 give -10 and so 15 - 10 = 5; 10 posts give -9 and 99 give -1. One essence post
// adds 1 / 2 = 0, and -3 give -1, as the division truncates toward zero. With 16 points the list
// runs out before the points do.
INSTANTIATE_TEST_SUITE_P(
    ForumRecords, SkillPointsTest,
    ::testing::Values(SkillPointsCase{u"9", u"0", 5}, SkillPointsCase{u"0", u"1", 5},
                      SkillPointsCase{u"10", u"0", 6}, SkillPointsCase{u"99", u"0", 14},
                      SkillPointsCase{u"100", u"-3", 14}, SkillPointsCase{u"100", u"0", 15},
                      SkillPointsCase{u"150", u"0", 16}));

// 突击 asks for 统率 70 and 武力 60; 统率 69 is short of it. 武力 90 lifts the thresholds of its
// series while the five sum to 300 at most, and is marked only below 300.
struct ExemptionCase {
    const char* what;
    const char16_t* kernel;  // 1: two points more to spend
    int wuli;
    int meili;  // the sum's last points
    // The label ends in a star when the value is at least 90 and the sum is below 300.
    const char* wuliLabel;
    bool exempt;
};

void PrintTo(const ExemptionCase& c, std::ostream* out) {
    *out << c.what;
}

class ExemptionTest : public WizardTest, public ::testing::WithParamInterface<ExemptionCase> {};

TEST_P(ExemptionTest, NinetyInTheSeriesAbilityLiftsTheThresholdsUpToASumOf300) {
    const ExemptionCase& c = GetParam();
    // 500 posts: 200 points, enough for a sum of 300 with 武力 90 above the cap.
    PassProfile(u"500", c.kernel, 0);
    Click("Btn_BaseToCur");
    // Differences from the starting 30. 武力 90 costs 55 + 4 * 10 + 15 = 110, and at a sum of 300
    // the others cost 39 + 17 + 17 + 17 = 90, exactly the 200 points. A sum of 301 needs 201,
    // hence the essence post of that case.
    const std::pair<AbilityIndex, int> raises[] = {
        {WL, c.wuli - 30}, {TS, 39}, {ZL, 17}, {ZZ, 17}, {ML, c.meili - 30}};
    for (const auto& [ability, points] : raises) {
        // 39 points become three ten steps and nine single ones; the order ends on the exact value
        // without passing it.
        Click(kAcquired, ability, kRaise10, points / 10);
        Click(kAcquired, ability, kRaise1, points % 10);
    }
    Click("Btn_Next2");
    EXPECT_EQ(Text("Label_WLS"), c.wuliLabel);
    // The exemption lifts thresholds, not the level rule, so the second-level skill still needs
    // this one ticked before it.
    Click(SkillBoxName(3));  // 治安, the first level of the series
    Click(SkillBoxName(0));
    EXPECT_EQ(Hands().Checked(SkillBoxName(0)), c.exempt);
    EXPECT_EQ(TakeMessages(), c.exempt
                                  ? std::vector<std::string>{}
                                  : std::vector<std::string>{"此技能需要统率70以上武力60以上"});
}

// The sum of 300 is where mark and exemption part: the star is gone while the thresholds are still
// lifted. The cases on either side move one number past its limit, the sum to 301 or 武力 to 89.
INSTANTIATE_TEST_SUITE_P(SumAndValue, ExemptionTest,
                         ::testing::Values(ExemptionCase{"sum 299", u"0", 90, 46, "武力 90*", true},
                                           ExemptionCase{"sum 300", u"0", 90, 47, "武力 90", true},
                                           ExemptionCase{"sum 301", u"1", 90, 48, "武力 90", false},
                                           ExemptionCase{"武力 89 at sum 300", u"0", 89, 48,
                                                         "武力 89", false}));

// The highest record's 270 points buy 智力 100 with 魅力 70, 政治 60 and 统率 60: 天文 and its way
// up through 技术 and 混乱. At 智力 100 天文 and 仙人 are taken in either order, at 99 in neither.
TEST_F(WizardTest, TianwenAndXianrenStandTogetherAtAHundredIntelligenceAndBelowItInNeitherOrder) {
    PassProfile(u"1000", u"30", 5);
    Click("Btn_BaseToCur");
    // With the cap at 95, going from 30 to 95 costs 65, the next four points 20 apiece and the
    // last one 25, 170 in all. The remaining 100 pay for the 40 + 30 + 30 below.
    PressUntilRefused(kAcquired, ZL, kRaise1);
    Click(kAcquired, ML, kRaise10, 4);
    Click(kAcquired, ZZ, kRaise10, 3);
    Click(kAcquired, TS, kRaise10, 3);
    ASSERT_EQ(Text("GroupBox_HT"), "后天：上限95--剩余点数0--能力总和320");
    const std::string tianwen = SkillBoxName(25);
    const std::string xianren = SkillBoxName(56);
    Click("Btn_Next2");
    // 5 and 26 are the first and second level that 25 rests on. The four cost 1 + 2 + 3 + 15 = 21
    // of 38 points, so a refusal could not come from the budget.
    for (SkillCode code : {5, 26, 25, 56}) Click(SkillBoxName(code));
    EXPECT_TRUE(Hands().Checked(tianwen));
    EXPECT_TRUE(Hands().Checked(xianren));
    // At 100 仙人 may as well come first.
    for (const std::string& box : {tianwen, xianren, xianren, tianwen}) Click(box);
    // The four clicks above clear both boxes and tick them again in reverse order.
    EXPECT_TRUE(Hands().Checked(tianwen));
    EXPECT_TRUE(Hands().Checked(xianren));

    // One point less takes 智力 to 99. Leaving the ability page again also clears the ticks, so the
    // next four clicks start from empty boxes.
    Click("Btn_Back3");
    Click(kAcquired, ZL, kLower1);
    Click("Btn_Next2");
    for (SkillCode code : {5, 26, 56, 25}) Click(SkillBoxName(code));
    // These are the first messages taken in this test, so a message from the rounds at 100 would
    // show up here too.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{std::string(kTianwenExcludes)});
    EXPECT_FALSE(Hands().Checked(tianwen));
    // Unticking 仙人 frees the place for 天文; the third click then meets the rule from the other
    // side, which has a message of its own.
    Click(xianren);
    Click(tianwen);
    Click(xianren);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{std::string(kXianrenExcludes)});
    EXPECT_FALSE(Hands().Checked(xianren));
    EXPECT_TRUE(Hands().Checked(tianwen));
}

TEST_F(WizardTest, GoingBackFromTheSkillPageAndForwardAgainClearsEveryTickSilently) {
    OpenSkillPageForTheASeries();
    Click(SkillBoxName(7));
    Click(SkillBoxName(22));
    Click("Btn_Back3");
    EXPECT_EQ(Page(), 1);
    // Going back leaves the ticks alone; they are cleared on the way forward.
    EXPECT_TRUE(Hands().Checked(SkillBoxName(22)));
    // The skill boxes are out of reach while their page is not shown.
    EXPECT_FALSE(Hands().Click(SkillBoxName(22)));
    Click("Btn_Next2");
    for (SkillCode code : kSkillCodes) EXPECT_FALSE(Hands().Checked(SkillBoxName(code))) << code;
    // The clearing must not refund either: 3 points given back on top of a full budget would read
    // 18.
    EXPECT_EQ(Record().SP_Left, 15);
    EXPECT_EQ(Text("Label_Left_SP"), "剩余点数：15");
}

TEST_F(WizardTest, TheSkillPageLabelsShowTheAcquiredValuesAndTheirExemptionMarks) {
    PassDefaultProfile();
    Click("Btn_BaseToCur");
    // 62 steps cost 140 of the 150 points and take 武力 to 92. The sum is then 212, below 300, so
    // the value earns its star.
    Click(kAcquired, WL, kRaise10, 6);
    Click(kAcquired, WL, kRaise1, 2);
    Click("Btn_Next2");
    EXPECT_EQ(Text("Label_TSS"), "统率 30");
    EXPECT_EQ(Text("Label_WLS"), "武力 92*");
}

TEST_F(WizardTest, TheReportIsReplacedOnEveryPassAndEveryLineEndsWithABreak) {
    PassDefaultProfile();
    Click("Btn_Next2");
    Click("Btn_Next3");
    Click("Btn_Next4");
    const std::vector<std::string> first = ReportLines();
    // With no names, no biography and no ticks, these are the report's fixed lines alone.
    ASSERT_EQ(first.size(), 39U);
    // The blank at the end belongs to the list item and is copied into the report.
    EXPECT_EQ(first.at(10), "性格：小心 ");
    Click("Btn_Back5");
    EXPECT_EQ(Record().Stage, 3);
    EXPECT_EQ(ReportLines(), first);
    Type("Edit_Zi", u"子龙");
    Click("Btn_Next4");
    const std::vector<std::string> second = ReportLines();
    // The same count as before shows replacement; an appended report would have 78 lines.
    ASSERT_EQ(second.size(), 39U);
    EXPECT_EQ(second.at(3), "字：子龙");
}

TEST_F(WizardTest, CloseEndsTheWizardWithoutAQuestion) {
    PassDefaultProfile();
    Click("Btn_Next2");
    Click("Btn_Next3");
    Click("Btn_Next4");
    Click("Btn_Close");
    // No box is answered between the click and this check, so a question that held the window open
    // would fail it.
    EXPECT_FALSE(Form().Window().IsOpen());
}

}  // namespace
}  // namespace dbb
