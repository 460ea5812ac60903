/*
 * Checks that resetting a used record restores its start values and unticks its skills, that the
 * table of skill codes is complete, and that integers print as plain decimals. The reset tests
 * hand ResetRecord a SkillBoxes implementation and then look at the ticks behind it, once for the
 * final state and once for the order of changes.
 */
#include "rules/officer_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

TEST(ResetRecord, GivesStartValuesButKeepsTheStage) {
    OfficerRecord record;
    // The fields are moved off their start values first, so that one the reset forgets shows up
    // below. Stage is the exception that must survive.
    record.Stage = 3;
    record.Age = 77;
    record.Face = 12;
    record.Post = -4;
    record.XT_Val = {40, 30, 30, 30, 20};
    record.HT_Val = {90, 30, 30, 30, 20};
    record.HT_Points = 270;
    record.HT_Left = 0;
    record.HT_Sum = 200;
    record.XT_Floor = 8;
    record.HT_Cap = 95;
    record.SP_Left = 2;
    record.SP_Total = 38;
    TickedSkills ticked;
    ticked.Set(0, true);
    ticked.Set(57, true);

    PlainSkillBoxes boxes(ticked);
    ResetRecord(record, boxes);

    OfficerRecord fresh;
    EXPECT_EQ(record.Stage, 3);
    EXPECT_EQ(record.Age, 20);
    EXPECT_EQ(record.Face, 0);
    EXPECT_EQ(record.Post, 100);
    EXPECT_EQ(record.XT_Val, fresh.XT_Val);
    EXPECT_EQ(record.HT_Val, fresh.HT_Val);
    EXPECT_EQ(record.HT_Points, 150);
    EXPECT_EQ(record.HT_Left, 150);
    EXPECT_EQ(record.HT_Sum, 0);
    EXPECT_EQ(record.XT_Floor, 0);
    EXPECT_EQ(record.HT_Cap, 85);
    EXPECT_EQ(record.SP_Left, 15);  // no refund for the cleared skills
    EXPECT_EQ(record.SP_Total, 15);
    EXPECT_TRUE(ticked.Empty());
}

// Records the order in which boxes are set.
class RecordingBoxes final : public SkillBoxes {
  public:
    bool IsTicked(SkillCode code) const override { return ticked.Has(code); }
    void SetTicked(SkillCode code, bool on) override {
        // The comparison has to come before Set, or no change would ever be seen. Clearing a box
        // that is already clear leaves no entry.
        if (ticked.Has(code) != on) changed.push_back(code);
        ticked.Set(code, on);
    }
    TickedSkills ticked;
    std::vector<SkillCode> changed;
};

TEST(ResetRecord, UnticksBoxesInAscendingCodeOrder) {
    RecordingBoxes boxes;
    // Ticked directly in the set, not through SetTicked, so changed starts empty and holds the
    // reset's own work alone.
    for (SkillCode code : {57, 0, 25, 7, 40}) boxes.ticked.Set(code, true);
    OfficerRecord record;
    ResetRecord(record, boxes);
    EXPECT_EQ(boxes.changed, (std::vector<SkillCode>{0, 7, 25, 40, 57}));
}

// The boxes are numbered by series and place: 0 to 7 in each tens of 0 to 40, then 56 and 57.
constexpr bool IsSkillCode(int code) {
    // 48 fails on its last digit, 50 to 55 on the final clause and 58 on the upper bound, which
    // leaves 5 x 8 + 2 = 42 codes.
    return code >= 0 && code <= 57 && code % 10 <= 7 && (code < 50 || code >= 56);
}

TEST(SkillCodes, AreTheFortyTwoBoxNumbers) {
    int count = 0;
    for (int n = 0; n < 64; ++n) count += IsSkillCode(n) ? 1 : 0;
    EXPECT_EQ(count, kSkillCount);
    for (SkillCode code : kSkillCodes) EXPECT_TRUE(IsSkillCode(code)) << code;
    // Searching for a neighbour pair with left >= right catches duplicates as well as wrong order.
    EXPECT_TRUE(std::adjacent_find(kSkillCodes.begin(), kSkillCodes.end(),
                                   std::greater_equal<>()) == kSkillCodes.end())
        << "ascending, each once";
}

TEST(NumberFormat, PlainDecimalWithMinus) {
    EXPECT_EQ(Num(0), "0");
    EXPECT_EQ(Num(150), "150");
    EXPECT_EQ(Num(-2147483648LL), "-2147483648");
    EXPECT_EQ(Num(1000000), "1000000");
}

}  // namespace
}  // namespace dbb
