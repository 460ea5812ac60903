/*
 * Checks the step that leaves the ability page. One test feeds it acquired values and compares the
 * returned labels and the sum stored in the record. The other first spends skill points through a
 * box model working on the same record, then expects the step to undo that. Stage must be 1 before
 * each call, and the call moves it to 2.
 */
#include "rules/ability_page.h"

#include <gtest/gtest.h>

#include "rules/acquired.h"
#include "rules/innate.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

struct MarkCase {
    std::array<std::uint8_t, kAbilityCount> values;
    std::array<const char*, kAbilityCount> labels;
};

TEST(FinishAbilityPage, MarksAbilitiesOf90OrMoreOnlyBelowASumOf300) {
    // A star needs both a value of at least 90 and a sum under 300: 95+60+60+45+40 is exactly 300,
    // so 95 stays unmarked.
    const MarkCase cases[] = {
        {{92, 60, 60, 40, 40}, {"统率 92*", "武力 60", "智力 60", "政治 40", "魅力 40"}},
        {{30, 90, 60, 59, 60}, {"统率 30", "武力 90*", "智力 60", "政治 59", "魅力 60"}},  // 299
        {{95, 60, 60, 45, 40}, {"统率 95", "武力 60", "智力 60", "政治 45", "魅力 40"}},   // 300
        {{95, 60, 60, 46, 40}, {"统率 95", "武力 60", "智力 60", "政治 46", "魅力 40"}},   // 301
        {{90, 91, 30, 30, 30}, {"统率 90*", "武力 91*", "智力 30", "政治 30", "魅力 30"}},
        {{30, 30, 30, 30, 30}, {"统率 30", "武力 30", "智力 30", "政治 30", "魅力 30"}},
    };
    for (const MarkCase& c : cases) {
        OfficerRecord record;
        record.Stage = 1;
        record.HT_Val = c.values;
        TickedSkills ticked;
        PlainSkillBoxes boxes(ticked);
        const AbilityPageSummary summary = FinishAbilityPage(record, boxes);
        for (int i = 0; i < kAbilityCount; ++i) {
            EXPECT_EQ(summary.abilityLabels[static_cast<std::size_t>(i)],
                      c.labels[static_cast<std::size_t>(i)]);
        }
        // The test never sets HT_Sum itself, so a match shows that the call stored it.
        EXPECT_EQ(record.HT_Sum, AcquiredSum(record));
    }
}

TEST(FinishAbilityPage, RestoresThePointsAndClearsTicksWithoutRunningTheSkillRules) {
    OfficerRecord record;
    record.HT_Val = {60, 60, 60, 60, 60};
    record.SP_Total = 20;
    record.SP_Left = 20;
    record.Stage = 2;
    SkillBoxModel boxes(record);
    // An earlier visit to the skill page took 农业 and 挑拨's prerequisite chain.
    record.HT_Sum = 300;
    boxes.Click(7);
    boxes.Click(6);
    // Two one-point skills leave 20 - 1 - 1 = 18; without this spending, the later check for 20
    // would prove nothing.
    ASSERT_EQ(record.SP_Left, 18);
    ASSERT_TRUE(boxes.messages().empty());

    record.Stage = 1;  // back on the ability page
    const AbilityPageSummary first = FinishAbilityPage(record, boxes);
    EXPECT_TRUE(boxes.ticked().Empty());
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(record.SP_Left, 20);
    EXPECT_EQ(first.skillPointsCaption, "剩余点数：20");
    EXPECT_EQ(record.Stage, 2);

    // The first call left Stage at 2, so it is set back by hand before repeating the step on
    // unchanged values.
    record.Stage = 1;
    const AbilityPageSummary second = FinishAbilityPage(record, boxes);
    EXPECT_EQ(second.abilityLabels, first.abilityLabels);
}

}  // namespace
}  // namespace dbb
