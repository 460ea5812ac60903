// Random walks through the ability and skill pages, pressing only what a member could press.
#include <gtest/gtest.h>

#include <random>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/profile.h"
#include "tests/support/sign_up_invariants.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

// One seed drives the whole walk, so a failing walk can be run again from its number. The two
// pages share one record, and its Stage decides which page gets the next press.
class RandomSignUp {
  public:
    explicit RandomSignUp(unsigned seed) : random_(seed), boxes_(record_) {}

    void Run(int steps) {
        ProfilePage page;
        page.post = std::to_string(Pick(-50, 1200));
        page.kernel = std::to_string(Pick(-20, 40));
        page.degree = Pick(0, 5);
        page.drink = Pick(0, 2);
        ASSERT_FALSE(RunProfileStep(record_, boxes_, page).Refused());
        // The acquired values before any press are the baseline for AbilityViolations. It moves
        // only when GrowAcquired is not refused; single presses must leave it alone.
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

    // Out of 100 rolls, 25 press an innate button, 68 an acquired one, 3 grow the values and 4 try
    // to leave the page.
    void AbilityPageStep() {
        const int roll = Pick(0, 99);
        const auto ability = static_cast<AbilityIndex>(Pick(0, 4));
        const auto i = static_cast<std::size_t>(ability);
        if (roll < 25) {
            const AbilityButtons b = InnateButtonStates(record_)[i];
            const int steps[] = {-1, -10, +1, +10};
            // Parallel to steps: the same k must pick the step and the flag that permits it.
            const bool enabled[] = {b.lower1, b.lower10, b.raise1, b.raise10};
            const int k = Pick(0, 3);
            if (enabled[k]) AdjustInnate(record_, ability, steps[k]);
        } else if (roll < 93) {
            // Raising twice as often as lowering, so that skills come within reach.
            const AbilityButtons b = AcquiredButtonStates(record_)[i];
            const int steps[] = {+1, +10, -10, -1, +1, +10};
            const bool enabled[] = {b.raise1, b.raise10, b.lower10, b.lower1, b.raise1, b.raise10};
            const int k = Pick(0, 5);
            if (enabled[k]) {
                AdjustAcquired(record_, ability, steps[k]);
                if (steps[k] < 0) {
                    EXPECT_EQ(invariants::LoweringViolations(record_, ability), kNone);
                }
            }
        } else if (roll < 96) {
            if (!GrowAcquired(record_).refused) base_ = record_.HT_Val;
        } else {
            // The outcome is not looked at here: the next step reads Stage again and stays on this
            // page if it is still 1.
            FinishAbilityPage(record_, boxes_);
        }
    }

    void SkillPageStep() {
        if (Pick(0, 199) == 0) {
            record_.Stage = 1;  // "上一步"
            return;
        }
        // Must be taken before the click, because ClickViolations judges the result against this
        // starting state.
        const invariants::ClickStart before{record_, boxes_.ticked()};
        const SkillCode code = kSkillCodes[static_cast<std::size_t>(Pick(0, kSkillCount - 1))];
        boxes_.ClearMessages();
        boxes_.ResetNesting();
        boxes_.Click(code);
        EXPECT_EQ(invariants::ClickViolations(before, record_, boxes_, code), kNone);
    }

    // Runs after ability presses too, so lowering an ability beneath skills that are already
    // ticked is checked as well.
    void CheckInvariants() {
        EXPECT_EQ(invariants::AbilityViolations(record_, base_), kNone);
        EXPECT_EQ(invariants::SkillViolations(record_, boxes_.ticked()), kNone);
    }

    inline static const invariants::Violations kNone{};

    std::mt19937 random_;
    // Declared ahead of boxes_, which is constructed from it.
    OfficerRecord record_;
    SkillBoxModel boxes_;
    std::array<std::uint8_t, kAbilityCount> base_{};
};

TEST(RandomSignUps, KeepEveryInvariantAfterEveryPress) {
    // Up to 400 walks of 400 steps; the first failure ends both loops, and the trace names its
    // seed.
    for (unsigned seed = 1; seed <= 400 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        RandomSignUp(seed).Run(400);
    }
}

}  // namespace
}  // namespace dbb
