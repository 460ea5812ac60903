#include "rules/acquired.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rules/ability_page.h"
#include "rules/innate.h"

namespace dbb {
namespace {

struct CostCase {
    std::int32_t cap;
    int value, count;
    std::int32_t price;
};

TEST(RaiseCost, WorkedExamples) {
    const CostCase cases[] = {
        {85, 84, 10, 1 + 4 * 10 + 5 * 15},
        {85, 85, 10, 4 * 10 + 5 * 15 + 1 * 20},
        {85, 90, 10, 4 * 15 + 5 * 20 + 25},
        {85, 80, 5, 5},
        {85, 99, 1, 25},
        {85, 95, 10, 800},
        {85, 85, 15, 40 + 75 + 100 + 25},
        {90, 88, 10, 2 * 1 + 4 * 15 + 4 * 20},
        {95, 95, 1, 20},
        {90, 89, 1, 1},
        {90, 90, 1, 15},
        {95, 94, 1, 1},
        {85, 86, 1, 10},
        {85, 100, 1, 800},
        {85, 91, 10, 800},
    };
    for (const CostCase& c : cases) {
        EXPECT_EQ(RaiseCost(c.cap, c.value, c.count), c.price)
            << "cap " << c.cap << " from " << c.value << " by " << c.count;
    }
}

// The price told band by band: up to the cap one point each, then 10 up to 89, 15 up to 94,
// 20 up to 99 and 25 for the last point.
std::int32_t BandByBand(std::int32_t cap, int a, int n) {
    if (a + n > 100) return 800;
    if (a + n <= cap) return n;
    std::int32_t cost = 0;
    int v = a;
    int left = n;
    if (a < cap) {
        cost += cap - a;
        left -= cap - a;
        v = cap;
    }
    const int bands[][2] = {{89, 10}, {94, 15}, {99, 20}, {100, 25}};
    for (const auto& [end, price] : bands) {
        if (left == 0) break;
        if (v >= end) continue;
        const int take = std::min(left, end - v);
        cost += take * price;
        v += take;
        left -= take;
    }
    return cost;
}

TEST(RaiseCost, BothDescriptionsAgreeForEveryCapStartAndLength) {
    // 85..95 as profiles give them; below 85 for negative essence counts, where every point
    // from the cap up to 84 is charged at the first breakthrough price.
    for (std::int32_t cap = 60; cap <= 95; ++cap) {
        for (int a = 1; a <= 100; ++a) {
            for (int n = 1; n <= 100; ++n) {
                ASSERT_EQ(RaiseCost(cap, a, n), BandByBand(cap, a, n))
                    << "cap " << cap << " from " << a << " by " << n;
            }
        }
    }
}

TEST(RaiseCost, ACapBelow85ChargesTheFirstBandUpTo84) {
    EXPECT_EQ(RaiseCost(82, 80, 5), 2 + 3 * 10);  // never free, whatever its length
    EXPECT_EQ(RaiseCost(82, 80, 10), 2 + 7 * 10 + 15);
    EXPECT_EQ(RaiseCost(82, 82, 1), 10);
    EXPECT_EQ(RaiseCost(-1073741739, 30, 1), 10);
    EXPECT_EQ(AcquiredStatusText(82, 83), "提升一点消耗10");
    EXPECT_EQ(AcquiredStatusText(82, 81), "还未达到上限");
}

struct StatusCase {
    std::int32_t cap;
    int value;
    const char* text;
};

TEST(AcquiredStatusText, NamesThePriceOfTheNextPoint) {
    const StatusCase cases[] = {
        {85, 30, "还未达到上限"},   {85, 84, "还未达到上限"},   {85, 85, "提升一点消耗10"},
        {85, 88, "提升一点消耗10"}, {85, 89, "提升一点消耗15"}, {85, 93, "提升一点消耗15"},
        {85, 94, "提升一点消耗20"}, {85, 98, "提升一点消耗20"}, {85, 99, "提升一点消耗25"},
        {85, 100, "厉害！"},        {90, 89, "还未达到上限"},   {90, 90, "提升一点消耗15"},
        {95, 95, "提升一点消耗20"},
    };
    for (const StatusCase& c : cases) {
        EXPECT_EQ(AcquiredStatusText(c.cap, c.value), c.text) << c.cap << '/' << c.value;
    }
}

OfficerRecord Acquired(int innate, int acquired, std::int32_t left, std::int32_t cap = 85) {
    OfficerRecord record;
    record.XT_Val.fill(static_cast<std::uint8_t>(innate));
    record.HT_Val.fill(static_cast<std::uint8_t>(acquired));
    record.HT_Left = left;
    record.HT_Cap = cap;
    return record;
}

struct ButtonCase {
    int innate, acquired;
    std::int32_t left, cap;
    std::array<bool, 4> expected;  // "+", "+10", "-10", "-"
};

TEST(AcquiredButtonStates, PriceWithinBudgetAndNeverBelowInnate) {
    const ButtonCase cases[] = {
        {30, 84, 116, 85, {true, true, true, true}},  // price equals the budget
        {30, 84, 115, 85, {true, false, true, true}},
        {30, 100, 270, 85, {false, false, true, true}},  // the largest budget a profile gives
        {30, 91, 100, 85, {true, false, true, true}},    // 101 is past the maximum
        {30, 30, 150, 85, {true, true, false, false}},   // as the grow step leaves it
        {30, 31, 150, 85, {true, true, false, true}},
        {30, 39, 150, 85, {true, true, false, true}},
        {30, 40, 150, 85, {true, true, true, true}},
        {30, 30, 0, 85, {false, false, false, false}},
        {30, 30, INT32_MIN, 85, {false, false, false, false}},
    };
    for (const ButtonCase& c : cases) {
        const auto states = AcquiredButtonStates(Acquired(c.innate, c.acquired, c.left, c.cap));
        const auto& [raise1, raise10, lower10, lower1] = c.expected;
        EXPECT_EQ(states[WL], (AbilityButtons{raise1, lower1, raise10, lower10}))
            << c.innate << '/' << c.acquired << '/' << c.left;
    }
}

TEST(AdjustAcquired, ChargesAndRefundsWhatRaisingBackWouldCost) {
    OfficerRecord record = Acquired(30, 84, 116);
    AdjustAcquired(record, ZL, +10);
    EXPECT_EQ(record.HT_Val[ZL], 94);
    EXPECT_EQ(record.HT_Left, 0);
    EXPECT_EQ(AcquiredStatusText(record.HT_Cap, record.HT_Val[ZL]), "提升一点消耗20");

    AdjustAcquired(record, ZL, -10);
    EXPECT_EQ(record.HT_Val[ZL], 84);
    EXPECT_EQ(record.HT_Left, 116);

    record.HT_Val[TS] = 100;
    AdjustAcquired(record, TS, -1);
    EXPECT_EQ(record.HT_Left, 116 + 25);

    record.HT_Val[WL] = 90;
    AdjustAcquired(record, WL, -10);
    EXPECT_EQ(record.HT_Left, 116 + 25 + 5 + 4 * 10 + 15);
    EXPECT_EQ(record.HT_Val[WL], 80);
}

// Innate values can be raised after the grow step, leaving an acquired value at or just above a
// higher innate value than the one its buttons were last set for.
// Out of turn, a raise the budget cannot pay leaves the budget and the value alone: no budget
// charged for points past 100, none driven below nothing.
TEST(AdjustAcquired, ARaiseOutOfTurnThatCannotBePaidChangesNothing) {
    const struct {
        int acquired, step;
        std::int32_t left;
    } cases[] = {{100, +1, 270}, {95, +10, 270}, {91, +10, 300}, {30, +1, 0}, {84, +10, 50}};
    for (const auto& c : cases) {
        OfficerRecord record = Acquired(30, c.acquired, c.left);
        AdjustAcquired(record, WL, c.step);
        EXPECT_EQ(record.HT_Val[WL], c.acquired) << c.acquired << ' ' << c.step;
        EXPECT_EQ(record.HT_Left, c.left) << c.acquired << ' ' << c.step;
    }
}

TEST(AdjustAcquired, NeverLowersBelowTheInnateValue) {
    struct LowerCase {
        int innate, acquired, step;
        int expected;
        std::int32_t refund;
    };
    const LowerCase cases[] = {
        {30, 25, -1, 25, 0},  // already below: nothing changes
        {30, 30, -1, 30, 0},  // at the innate value
        {30, 30, -10, 30, 0},
        {30, 35, -10, 30, 5},  // stops at the innate value, refunding only those points
        {30, 31, -1, 30, 1},
        {30, 88, -10, 78, 37},  // cap 85: seven points at 1 and three breakthrough points at 10
    };
    for (const LowerCase& c : cases) {
        OfficerRecord record = Acquired(c.innate, c.acquired, 50);
        AdjustAcquired(record, WL, c.step);
        EXPECT_EQ(record.HT_Val[WL], c.expected) << c.innate << '/' << c.acquired << '/' << c.step;
        EXPECT_EQ(record.HT_Left, 50 + c.refund) << c.innate << '/' << c.acquired << '/' << c.step;
    }
}

TEST(GrowAcquired, StartsTheAcquiredValuesAfreshFromTheInnateOnes) {
    OfficerRecord record;
    record.XT_Val = {30, 30, 30, 30, 20};
    record.HT_Val = {90, 30, 30, 30, 30};
    record.HT_Points = 200;
    record.HT_Left = 3;
    for (int press = 0; press < 2; ++press) {
        const GrowOutcome outcome = GrowAcquired(record);
        EXPECT_FALSE(outcome.refused);
        EXPECT_EQ(record.HT_Val, record.XT_Val);
        EXPECT_EQ(record.HT_Left, 200);
        for (const AbilityButtons& b : AcquiredButtonStates(record)) {
            EXPECT_EQ(b, (AbilityButtons{.raise1 = true, .raise10 = true}));
        }
        AdjustAcquired(record, TS, +10);
    }
}

TEST(GrowAcquired, RefusesAnInnateSumAbove150AndChangesNothing) {
    OfficerRecord record;
    record.XT_Val = {40, 40, 40, 30, 1};
    record.HT_Val = {30, 30, 30, 30, 30};
    record.HT_Left = 12;
    const OfficerRecord before = record;
    const GrowOutcome outcome = GrowAcquired(record);
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.message, "先天能力之和最大150");
    EXPECT_EQ(record.HT_Val, before.HT_Val);
    EXPECT_EQ(record.HT_Left, 12);
}

}  // namespace
}  // namespace dbb
