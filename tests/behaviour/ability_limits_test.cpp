// Where the ability buttons stop when a member keeps pressing them on the headless face: the
// innate values within 1 to 40, the one-to-five ratio and the budget of 150; the acquired values
// point by point through the cap and the breakthrough bands up to 100 or an empty budget, and
// back down to the innate values.
#include <string>
#include <utility>
#include <vector>

#include "wizard_fixture.h"

namespace dbb {
namespace {

constexpr auto kInnate = AbilityGroup::Innate;
constexpr auto kAcquired = AbilityGroup::Acquired;

struct Presses {
    AbilityIndex ability;
    AbilityButton button;
    int times;
};

class AbilityLimitsTest : public WizardTest {
  protected:
    void Press(AbilityGroup group, const std::vector<Presses>& presses) {
        for (const Presses& p : presses) Click(group, p.ability, p.button, p.times);
    }
    int Value(AbilityGroup group, AbilityIndex ability) {
        return std::stoi(Text(AbilityEditName(group, ability)));
    }
    // The budget left, as the acquired group's caption tells it.
    int LeftShown() {
        const std::string caption = Text("GroupBox_HT");
        const std::string key = "剩余点数";
        const std::size_t at = caption.find(key);
        if (at == std::string::npos) {
            ADD_FAILURE() << caption;
            return 0;
        }
        return std::stoi(caption.substr(at + key.size()));
    }
};

// ---- Innate ----

// From five values of 30 (sum 150): the presses before, then one button pressed until it takes
// no more clicks, and the value it leaves.
struct InnateStop {
    const char* what;
    std::vector<Presses> before;
    AbilityIndex ability;
    AbilityButton button;
    int stopsAt;
};

void PrintTo(const InnateStop& c, std::ostream* out) {
    *out << c.what;
}

class InnateStopTest : public AbilityLimitsTest,
                       public ::testing::WithParamInterface<InnateStop> {};

TEST_P(InnateStopTest, AButtonPressedUntilItDisablesLeavesTheValueAtItsLimit) {
    const InnateStop& c = GetParam();
    PassDefaultProfile();
    Press(kInnate, c.before);
    PressUntilRefused(kInnate, c.ability, c.button);
    EXPECT_EQ(Value(kInnate, c.ability), c.stopsAt);
    EXPECT_FALSE(Hands().Enabled(AbilityButtonName(kInnate, c.ability, c.button)));
}

INSTANTIATE_TEST_SUITE_P(
    RatioCapAndBudget, InnateStopTest,
    ::testing::Values(
        // 统率 7: no value above 35.
        InnateStop{"plus stops at five times the lowest",
                   {{TS, kLower10, 2}, {TS, kLower1, 3}},
                   WL,
                   kRaise1,
                   35},
        // 统率 8: "+10" from 30 would land on the ceiling 40.
        InnateStop{"plus ten stops short of five times the lowest",
                   {{TS, kLower10, 2}, {TS, kLower1, 2}, {WL, kLower10, 1}},
                   WL,
                   kRaise10,
                   30},
        // 武力 40: nothing below 8.
        InnateStop{"minus stops at a fifth of the highest",
                   {{ZL, kLower10, 1}, {WL, kRaise1, 10}},
                   TS,
                   kLower1,
                   8},
        InnateStop{"the floor of 39 is 7", {{ZL, kLower10, 1}, {WL, kRaise1, 9}}, TS, kLower1, 7},
        InnateStop{"minus ten stays above the floor",
                   {{ZL, kLower10, 1}, {WL, kRaise1, 10}, {TS, kLower1, 2}},
                   TS,
                   kLower10,
                   18},
        InnateStop{"plus stops at 40", {{ZL, kLower10, 1}, {ZZ, kLower10, 1}}, WL, kRaise1, 40},
        InnateStop{"plus ten from 30 lands on 40 with ten points left",
                   {{ZL, kLower10, 1}},
                   WL,
                   kRaise10,
                   40},
        InnateStop{"plus ten only from 30 or less",
                   {{ZL, kLower10, 1}, {ZZ, kLower10, 1}, {WL, kRaise1, 1}},
                   WL,
                   kRaise10,
                   31},
        InnateStop{"plus stops when the 150 points are spent", {{ZL, kLower1, 3}}, WL, kRaise1, 33},
        InnateStop{"plus ten needs ten points left", {{ZL, kLower1, 9}}, WL, kRaise10, 30}));

TEST_F(AbilityLimitsTest, EveryInnateValueGoesDownToOneAndFiveTimesOneIsTheCeiling) {
    PassDefaultProfile();
    // Round after round, as far as the floor lets each value go.
    for (int round = 0; round < 100; ++round) {
        bool pressed = false;
        for (AbilityIndex ability : kAbilities) {
            pressed = Hands().Click(AbilityButtonName(kInnate, ability, kLower1)) || pressed;
        }
        if (!pressed) break;
    }
    for (AbilityIndex ability : kAbilities) EXPECT_EQ(Value(kInnate, ability), 1) << ability;
    EXPECT_EQ(Text("GroupBox_XT"), "先天：剩余点数145");
    EXPECT_EQ(PressUntilRefused(kInnate, ZL, kRaise1), 4);
    EXPECT_EQ(Value(kInnate, ZL), 5);
    EXPECT_FALSE(Hands().Enabled(AbilityButtonName(kInnate, WL, kLower1)));
}

// ---- Acquired ----

// A profile, its cap and budget; innate 统率 40 grown, then 统率 raised point by point while "+"
// takes clicks. Each listed point costs its price; the walk stops where the budget or 100 ends
// it.
struct PriceWalk {
    const char* what;
    const char16_t* post;
    const char16_t* kernel;
    int degree;
    const char* caption;                      // the acquired group right after growing
    std::vector<std::pair<int, int>> prices;  // value, price of the point raised from it
    int stopsAt;
    int leftAtStop;
    const char* statusAtStop;
};

void PrintTo(const PriceWalk& c, std::ostream* out) {
    *out << c.what;
}

class PriceWalkTest : public AbilityLimitsTest, public ::testing::WithParamInterface<PriceWalk> {};

TEST_P(PriceWalkTest, EachPointCostsWhatItsLabelSaysUntilTheButtonStops) {
    const PriceWalk& c = GetParam();
    PassProfile(c.post, c.kernel, c.degree);
    Click(kInnate, ZL, kLower10);
    Click(kInnate, TS, kRaise10);
    Click("Btn_BaseToCur");
    ASSERT_EQ(Text("GroupBox_HT"), c.caption);
    const int points = LeftShown();

    std::vector<int> priceFrom(101, 0);
    for (int v = Value(kAcquired, TS); Hands().Enabled(AbilityButtonName(kAcquired, TS, kRaise1));
         v = Value(kAcquired, TS)) {
        const std::string status = Text("Label_TS");
        const int left = LeftShown();
        Click(kAcquired, TS, kRaise1);
        ASSERT_EQ(Value(kAcquired, TS), v + 1);
        const int price = left - LeftShown();
        priceFrom.at(static_cast<std::size_t>(v)) = price;
        // The label names the price of a breakthrough point before the member pays it.
        EXPECT_EQ(status, price == 1 ? "还未达到上限" : "提升一点消耗" + std::to_string(price))
            << "at " << v;
    }
    for (const auto& [value, price] : c.prices) {
        EXPECT_EQ(priceFrom.at(static_cast<std::size_t>(value)), price) << "from " << value;
    }
    EXPECT_EQ(Value(kAcquired, TS), c.stopsAt);
    EXPECT_EQ(LeftShown(), c.leftAtStop);
    EXPECT_EQ(Text("Label_TS"), c.statusAtStop);
    // Lowering refunds what raising cost: down to the innate value, the whole budget is back.
    PressUntilRefused(kAcquired, TS, kLower1);
    EXPECT_EQ(Value(kAcquired, TS), 40);
    EXPECT_EQ(LeftShown(), points);
}

INSTANTIATE_TEST_SUITE_P(
    CapsAndBands, PriceWalkTest,
    ::testing::Values(PriceWalk{"default profile: cap 85, 150 points",
                                u"100",
                                u"0",
                                0,
                                "后天：上限85--剩余点数150--能力总和150",
                                {{84, 1}, {85, 10}, {88, 10}, {89, 15}, {92, 15}},
                                93,
                                5,
                                "提升一点消耗15"},
                      PriceWalk{"a title: cap 88 inside the first band",
                                u"100",
                                u"0",
                                1,
                                "后天：上限88--剩余点数150--能力总和150",
                                {{87, 1}, {88, 10}, {89, 15}, {93, 15}},
                                94,
                                17,
                                "提升一点消耗20"},
                      PriceWalk{"ten essence posts: cap 90, 170 points, spent to the last",
                                u"100",
                                u"10",
                                0,
                                "后天：上限90--剩余点数170--能力总和150",
                                {{89, 1}, {90, 15}, {93, 15}, {94, 20}, {96, 20}},
                                97,
                                0,
                                "提升一点消耗20"},
                      PriceWalk{"the highest record: cap 95, 270 points, up to 100",
                                u"1000",
                                u"30",
                                5,
                                "后天：上限95--剩余点数270--能力总和150",
                                {{94, 1}, {95, 20}, {98, 20}, {99, 25}},
                                100,
                                110,
                                "厉害！"}));

// A profile; after growing, the presses before, then one acquired button pressed until it takes
// no more clicks, and the value it leaves.
struct AcquiredStop {
    const char* what;
    const char16_t* post;
    const char16_t* kernel;
    int degree;
    std::vector<Presses> before;
    AbilityButton button;
    int stopsAt;
};

void PrintTo(const AcquiredStop& c, std::ostream* out) {
    *out << c.what;
}

class AcquiredStopTest : public AbilityLimitsTest,
                         public ::testing::WithParamInterface<AcquiredStop> {};

TEST_P(AcquiredStopTest, AButtonPressedUntilItDisablesLeavesTheValueAtItsLimit) {
    const AcquiredStop& c = GetParam();
    PassProfile(c.post, c.kernel, c.degree);
    Click("Btn_BaseToCur");
    Press(kAcquired, c.before);
    PressUntilRefused(kAcquired, TS, c.button);
    EXPECT_EQ(Value(kAcquired, TS), c.stopsAt);
    EXPECT_FALSE(Hands().Enabled(AbilityButtonName(kAcquired, TS, c.button)));
}

INSTANTIATE_TEST_SUITE_P(
    HundredAndInnateValue, AcquiredStopTest,
    ::testing::Values(
        AcquiredStop{"plus ten stops at 91, ten more would pass 100",
                     u"1000",
                     u"30",
                     5,
                     {{TS, kRaise1, 1}},
                     kRaise10,
                     91},
        AcquiredStop{"plus ten from 90 lands on 100", u"1000", u"30", 5, {}, kRaise10, 100},
        AcquiredStop{"minus ten from ten above the innate value lands on it",
                     u"100",
                     u"0",
                     0,
                     {{TS, kRaise1, 10}},
                     kLower10,
                     30},
        AcquiredStop{"minus ten needs ten above the innate value",
                     u"100",
                     u"0",
                     0,
                     {{TS, kRaise1, 9}},
                     kLower10,
                     39},
        AcquiredStop{
            "minus stops at the innate value", u"100", u"0", 0, {{TS, kRaise10, 2}}, kLower1, 30}));

// 300 posts: 180 points. 统率 84 with 116 left is exactly the price of ten points more.
TEST_F(AbilityLimitsTest, ATenStepWhosePriceEqualsTheBudgetIsAllowedOnePointLessIsNot) {
    PassProfile(u"300", u"0", 0);
    Click("Btn_BaseToCur");
    Click(kAcquired, TS, kRaise10, 5);
    Click(kAcquired, TS, kRaise1, 4);
    Click(kAcquired, WL, kRaise10);
    Click(kAcquired, WL, kRaise1);
    ASSERT_EQ(LeftShown(), 115);
    EXPECT_FALSE(Hands().Enabled(AbilityButtonName(kAcquired, TS, kRaise10)));
    EXPECT_TRUE(Hands().Enabled(AbilityButtonName(kAcquired, TS, kRaise1)));
    Click(kAcquired, WL, kLower1);
    ASSERT_EQ(LeftShown(), 116);
    Click(kAcquired, TS, kRaise10);
    EXPECT_EQ(Value(kAcquired, TS), 94);
    EXPECT_EQ(LeftShown(), 0);
    EXPECT_EQ(Text("Label_TS"), "提升一点消耗20");
    for (AbilityIndex ability : kAbilities) {
        EXPECT_FALSE(Hands().Enabled(AbilityButtonName(kAcquired, ability, kRaise1))) << ability;
    }
    // Ten points down refund the same 116.
    Click(kAcquired, TS, kLower10);
    EXPECT_EQ(Value(kAcquired, TS), 84);
    EXPECT_EQ(LeftShown(), 116);
}

}  // namespace
}  // namespace dbb
