#include "rules/innate.h"

#include <gtest/gtest.h>

#include "rules/ability_page.h"
#include "rules/acquired.h"

namespace dbb {
namespace {

OfficerRecord WithInnate(std::array<std::uint8_t, kAbilityCount> values) {
    OfficerRecord record;
    record.XT_Val = values;
    return record;
}

// Flags written as "-", "-10", "+", "+10"; '1' enabled.
AbilityButtons Flags(const char* f) {
    return {.raise1 = f[2] == '1',
            .lower1 = f[0] == '1',
            .raise10 = f[3] == '1',
            .lower10 = f[1] == '1'};
}

struct StateCase {
    std::array<std::uint8_t, kAbilityCount> values;
    std::array<const char*, kAbilityCount> flags;  // per ability: "-" "-10" "+" "+10"
};

TEST(InnateButtonStates, FollowFloorCeilingCapAndBudget) {
    const StateCase cases[] = {
        // The page as first opened: the budget is spent, every lowering open.
        {{30, 30, 30, 30, 30}, {"1100", "1100", "1100", "1100", "1100"}},
        // Floor 8, ceiling 40, full budget.
        {{40, 30, 40, 8, 32}, {"1100", "1100", "1100", "0000", "1100"}},
        // Floor 6, ceiling 50, 20 points left.
        {{10, 30, 30, 30, 30}, {"1011", "1111", "1111", "1111", "1111"}},
        // Ceiling 40: "+10" would land on it, "+" may reach it step by step.
        {{8, 30, 30, 30, 30}, {"1011", "1110", "1110", "1110", "1110"}},
        // Sum 141: no "+10" anywhere, "+" still open.
        {{21, 30, 30, 30, 30}, {"1110", "1110", "1110", "1110", "1110"}},
        // Sum 140 allows "+10" again.
        {{20, 30, 30, 30, 30}, {"1111", "1111", "1111", "1111", "1111"}},
        // Highest below 5: floor 0, but nothing goes below 1.
        {{1, 4, 4, 4, 4}, {"0010", "1010", "1010", "1010", "1010"}},
        // Floor 7 from 39: the 8 may go down to 7 although 5 x 7 < 39; then the 39 cannot rise.
        {{39, 8, 30, 30, 30}, {"1110", "1011", "1110", "1110", "1110"}},
        {{39, 7, 30, 30, 30}, {"1100", "0011", "1110", "1110", "1110"}},
        // 35 is five times the lowest 7: no "+" there, though 40 and the budget are far.
        {{7, 35, 30, 30, 30}, {"0011", "1100", "1110", "1110", "1110"}},
        // The cap guard: 31 has no "+10" though the ceiling would allow it; 40 has no "+".
        {{31, 9, 40, 20, 20}, {"1110", "1011", "1100", "1111", "1111"}},
    };
    for (const StateCase& c : cases) {
        const auto states = InnateButtonStates(WithInnate(c.values));
        for (int i = 0; i < kAbilityCount; ++i) {
            const auto idx = static_cast<std::size_t>(i);
            EXPECT_EQ(states[idx], Flags(c.flags[idx]))
                << "values " << int(c.values[0]) << ',' << int(c.values[1]) << ','
                << int(c.values[2]) << ',' << int(c.values[3]) << ',' << int(c.values[4])
                << " ability " << i;
        }
    }
}

// A press handed on after its button was disabled must not wrap a value round: 1 - 10 is no
// 247.
TEST(AdjustInnate, AStepOutOfTurnPastOneOrFortyChangesNothing) {
    const struct {
        std::uint8_t value;
        int step;
    } cases[] = {{1, -1}, {5, -10}, {40, +1}, {35, +10}};
    for (const auto& c : cases) {
        OfficerRecord record = WithInnate({c.value, 30, 30, 30, 30});
        const OfficerRecord before = record;
        AdjustInnate(record, TS, c.step);
        EXPECT_EQ(record.XT_Val, before.XT_Val) << int{c.value} << ' ' << c.step;
        EXPECT_EQ(record.XT_Floor, before.XT_Floor);
    }
}

TEST(AdjustInnate, ChangesOneValueAndRecomputesTheFloor) {
    OfficerRecord record = WithInnate({30, 30, 30, 30, 30});
    AdjustInnate(record, ZZ, -10);
    EXPECT_EQ(record.XT_Val, (std::array<std::uint8_t, 5>{30, 30, 30, 20, 30}));
    EXPECT_EQ(record.XT_Floor, 6);
    EXPECT_EQ(InnateRemaining(record), 10);
    EXPECT_EQ(InnateGroupCaption(record), "先天：剩余点数10");
    AdjustInnate(record, TS, +10);
    EXPECT_EQ(record.XT_Floor, 8);
    AdjustInnate(record, TS, -1);
    EXPECT_EQ(record.XT_Floor, 7);  // 39 / 5 rounds down
    AdjustInnate(record, TS, +1);
    EXPECT_EQ(InnateGroupCaption(record), "先天：剩余点数0");
}

TEST(AdjustInnate, TenSinglePlusStepsReachWhereOnePlusTenIsRefused) {
    OfficerRecord record = WithInnate({8, 30, 30, 30, 30});
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(InnateButtonStates(record)[WL].raise1) << i;
        ASSERT_FALSE(InnateButtonStates(record)[WL].raise10) << i;
        AdjustInnate(record, WL, +1);
        if (i < 9) AdjustInnate(record, ZL, -1);  // keep budget for the next step
    }
    EXPECT_EQ(record.XT_Val[WL], 40);
    EXPECT_FALSE(InnateButtonStates(record)[WL].raise1);
}

}  // namespace
}  // namespace dbb
