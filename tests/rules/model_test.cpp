// Random walks through the ability and skill pages, pressing only what a member could press.
#include <gtest/gtest.h>

#include <random>

#include "rules/abilities.h"
#include "rules/profile.h"
#include "rules/skill_box_model.h"

namespace dbb {
namespace {

class RandomSignUp {
public:
    explicit RandomSignUp(unsigned seed) : random_(seed), boxes_(record_) {}

    void Run(int steps) {
        ProfilePage page;
        page.post = std::to_string(Pick(-50, 1200));
        page.kernel = std::to_string(Pick(-20, 40));
        page.degree = Pick(0, 5);
        page.drink = Pick(0, 2);
        ASSERT_TRUE(RunProfileStep(record_, boxes_, page).Accepted());
        base_ = record_.HT_Val;
        for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            if (record_.Stage == 1) {
                AbilityPageStep();
            } else {
                SkillPageStep();
            }
            CheckInvariants();
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void AbilityPageStep() {
        const int roll = Pick(0, 99);
        const auto ability = static_cast<AbilityIndex>(Pick(0, 4));
        const auto i = static_cast<std::size_t>(ability);
        if (roll < 25) {
            const InnateButtons b = InnateButtonStates(record_)[i];
            const int steps[] = {-1, -10, +1, +10};
            const bool enabled[] = {b.lower1, b.lower10, b.raise1, b.raise10};
            const int k = Pick(0, 3);
            if (enabled[k]) AdjustInnate(record_, ability, steps[k]);
        } else if (roll < 93) {
            // Raising twice as often as lowering, so that skills come within reach.
            const AcquiredButtons b = AcquiredButtonStates(record_)[i];
            const int steps[] = {+1, +10, -10, -1, +1, +10};
            const bool enabled[] = {b.raise1, b.raise10, b.lower10, b.lower1, b.raise1, b.raise10};
            const int k = Pick(0, 5);
            if (enabled[k]) {
                AdjustAcquired(record_, ability, steps[k]);
                if (steps[k] < 0) {
                    EXPECT_GE(record_.HT_Val[i], record_.XT_Val[i]);
                }
            }
        } else if (roll < 96) {
            if (!GrowAcquired(record_).refused) base_ = record_.HT_Val;
        } else {
            FinishAbilityPage(record_, boxes_);
        }
    }

    void SkillPageStep() {
        if (Pick(0, 199) == 0) {
            record_.Stage = 1;  // "上一步"
            return;
        }
        boxes_.ClearMessages();
        boxes_.ResetNesting();
        boxes_.Click(kSkillCodes[static_cast<std::size_t>(Pick(0, kSkillCount - 1))]);
        EXPECT_LE(boxes_.messages().size(), 1u);
        EXPECT_LE(boxes_.deepestNesting(), 2);
        EXPECT_EQ(boxes_.label(), LeftSkillPointsText(record_.SP_Left));
    }

    void CheckInvariants() {
        const auto& xt = record_.XT_Val;
        const int highest = *std::max_element(xt.begin(), xt.end());
        const int lowest = *std::min_element(xt.begin(), xt.end());
        EXPECT_GE(lowest, 1);
        EXPECT_LE(highest, kInnateCap);
        EXPECT_LE(InnateSum(record_), kInnateBudget);
        EXPECT_GE(lowest, highest / kInnateRatio);

        // Prices depend on the value only, so the budget spent is the price of the whole climb.
        std::int64_t spent = 0;
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            const int h = record_.HT_Val[i];
            EXPECT_GE(h, 1);
            EXPECT_LE(h, kAcquiredMax);
            // Below its start a value is only where the innate value has since been lowered to.
            if (h > base_[i]) spent += RaiseCost(record_.HT_Cap, base_[i], h - base_[i]);
            if (h < base_[i]) spent -= RaiseCost(record_.HT_Cap, h, base_[i] - h);
        }
        EXPECT_EQ(record_.HT_Left + spent, record_.HT_Points);
        if (record_.HT_Points >= 0) {
            EXPECT_GE(record_.HT_Left, 0);
        }

        const TickedSkills& ticked = boxes_.ticked();
        std::int64_t costs = 0;
        for (const SkillEntry& skill : SkillCatalogue()) {
            if (!ticked.Has(skill.code)) continue;
            costs += skill.cost;
            if (skill.needs != LevelGroup::None) {
                EXPECT_TRUE(HasGroup(skill.needs, ticked)) << skill.name;
            }
        }
        EXPECT_EQ(record_.SP_Left, record_.SP_Total - costs);
        if (ticked.Has(kTianwen) && ticked.Has(kXianren)) {
            EXPECT_EQ(record_.HT_Val[ZL], 100);
        }
        TickedSkills onlyXianren;
        onlyXianren.Set(kXianren, true);
        if (ticked.Has(kXianren) && record_.SP_Total < 15) {
            EXPECT_EQ(ticked, onlyXianren);  // it took everything
        } else if (!ticked.Empty()) {
            EXPECT_GE(record_.SP_Left, 0);
        }
    }

    std::mt19937 random_;
    OfficerRecord record_;
    SkillBoxModel boxes_;
    std::array<std::uint8_t, kAbilityCount> base_{};
};

TEST(RandomSignUps, KeepEveryInvariantAfterEveryPress) {
    for (unsigned seed = 1; seed <= 400 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        RandomSignUp(seed).Run(400);
    }
}

}  // namespace
}  // namespace dbb
