/*
 * Checks the lines that BuildResultReport makes from a record, names, ticked skills and a
 * biography. Each test changes the fixture's members, builds the report and looks at lines by
 * their index, since the position of a line is part of the format. An index is one less than the
 * report's line number.
 */
#include "rules/report.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/profile.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

class Report : public ::testing::Test {
  protected:
    // Fills the record through the profile step with an untouched page, so the tests start from
    // values the program itself sets. If the step refuses, the fatal failure here keeps the test
    // body from running.
    void SetUp() override {
        PlainSkillBoxes boxes(ticked);
        ASSERT_FALSE(RunProfileStep(record, boxes, ProfilePage{}).Refused());
    }
    // Reads the members as they stand at the call, so a test has to set them first.
    std::vector<std::string> Build(const std::vector<std::string>& story = {}) {
        return BuildResultReport(record, names, story, ticked);
    }
    OfficerRecord record;
    TickedSkills ticked;
    PersonalNames names;
};

TEST_F(Report, ProfileNamesAndAbilitiesStandWhereTheForumExpectsThem) {
    names = {"诸葛", "亮", "孔明", "Zhuge Liang"};
    record.Face = 1234;
    record.Gender = 1;
    // Codes count from 0: in the list 平凡、猛将、识者、策士, 3 is 策士.
    record.Type = 3;
    record.Belief = 4;
    record.Character = 2;
    record.Care = 2;
    record.Drink = 1;
    record.Desire = 2;
    record.Degree = 5;
    record.Post = -5;
    record.Kernel = -3;
    record.XT_Val = {10, 20, 40, 40, 40};
    record.HT_Val = {100, 1, 255, 0, 7};
    record.HT_Sum = 12345;  // the report sums what it prints instead
    const auto lines = Build();
    EXPECT_EQ(lines[1], "姓：诸葛");
    EXPECT_EQ(lines[4], "音：Zhuge Liang");
    EXPECT_EQ(lines[5], "头像：1234");
    EXPECT_EQ(lines[6], "性别：女");
    EXPECT_EQ(lines[8], "类型：策士");
    EXPECT_EQ(lines[9], "信念：我道");
    EXPECT_EQ(lines[10], "性格：刚胆");
    EXPECT_EQ(lines[11], "关心：读书");
    EXPECT_EQ(lines[12], "饮酒：普通");
    EXPECT_EQ(lines[13], "物欲：强欲");
    EXPECT_EQ(lines[17], "武力：20");
    EXPECT_EQ(lines[23], "发帖数：-5");
    EXPECT_EQ(lines[24], "精华数：-3");
    EXPECT_EQ(lines[25], "身份：诸王");
    EXPECT_EQ(lines[29], "统率：100");
    EXPECT_EQ(lines[31], "智力：255");
    // 100 + 1 + 255 + 0 + 7 = 363, not the 12345 stored above.
    EXPECT_EQ(lines[34], "五维总和：363");
}

TEST_F(Report, SkillsFollowCodeOrderWhateverTheTickingOrder) {
    ticked.Set(57, true);
    ticked.Set(0, true);
    ticked.Set(4, true);
    ticked.Set(56, true);
    ticked.Set(37, true);
    const auto lines = Build();
    // Skills start at index 37, one line each. With five of them the blank line is at 42 and the
    // heading at 43.
    const std::vector<std::string> skills(lines.begin() + 37, lines.begin() + 42);
    const std::string xianren =
        "F 仙人 X "
        "技能值不足15点者消耗所有技能习得(发贴不足100)，15点以上者消耗15点，与天文互斥";
    EXPECT_EQ(skills, (std::vector<std::string>{
                          "D 突击 2 统率70以上、武力60以上",
                          "A 改修 1 政治60以上",
                          "E 受返 1 武力60",
                          xianren,
                          "F 医者 3 魅力85以上、智力70以上",
                      }));
    EXPECT_EQ(lines[42], "");
    EXPECT_EQ(lines[43], "列传：");
}

TEST_F(Report, TheBiographyFollowsItsHeadingLineByLine) {
    const auto lines = Build({"第一行", "", "第三行"});
    // Without skills the heading stands at index 38, so 39 lines and three of biography make 42.
    // The check is fatal because the indices below rely on it.
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[38], "列传：");
    EXPECT_EQ(lines[39], "第一行");
    EXPECT_EQ(lines[40], "");
    EXPECT_EQ(lines[41], "第三行");
}

}  // namespace
}  // namespace dbb
