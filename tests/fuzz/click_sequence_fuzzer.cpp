// Arbitrary sequences of what a member can press after an accepted profile: the innate and
// acquired buttons (disabled ones too), grow, the wizard's forward and back buttons, and the 42
// skill boxes. Every press goes to the rules core and to the reference model of click_reference.h,
// which shares no code with the core; after each the two must agree on the record, the ticked
// set, the messages shown, the labels and the enabled state of every ability button.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "tests/fuzz/click_reference.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

constexpr int kSteps[4] = {+1, +10, -10, -1};

// The reference held to the worked examples of the event's rules before it judges anything.
constexpr bool Gives(const reference::Bonus& bonus, int points, int skill, int cap) {
    return bonus.points == points && bonus.skill == skill && bonus.cap == cap;
}
static_assert(
    Gives(reference::PostBonus(149), 0, 0, 0) && Gives(reference::PostBonus(150), 10, 1, 0) &&
    Gives(reference::PostBonus(199), 10, 1, 0) && Gives(reference::PostBonus(200), 20, 2, 0) &&
    Gives(reference::PostBonus(999), 70, 7, 0) && Gives(reference::PostBonus(100000), 80, 8, 0) &&
    Gives(reference::PostBonus(99), 0, -1, 0) && Gives(reference::PostBonus(10), 0, -9, 0) &&
    Gives(reference::PostBonus(9), 0, -10, 0) && Gives(reference::PostBonus(-5), 0, -10, 0));
static_assert(
    Gives(reference::EssenceBonus(9), 18, 4, 4) && Gives(reference::EssenceBonus(10), 20, 5, 5) &&
    Gives(reference::EssenceBonus(13), 23, 5, 5) && Gives(reference::EssenceBonus(14), 24, 6, 5) &&
    Gives(reference::EssenceBonus(29), 39, 9, 5) && Gives(reference::EssenceBonus(30), 40, 10, 5) &&
    Gives(reference::EssenceBonus(-1), -2, 0, 0) && Gives(reference::EssenceBonus(-3), -6, -1, -1));
static_assert(reference::Price(85, 84, 10) == 116 && reference::Price(85, 85, 10) == 135 &&
              reference::Price(85, 90, 10) == 185 && reference::Price(85, 80, 5) == 5 &&
              reference::Price(85, 99, 1) == 25 && reference::Price(85, 95, 10) == 800 &&
              reference::Price(85, 85, 15) == 240 && reference::Price(90, 88, 10) == 142 &&
              reference::Price(95, 95, 1) == 20 && reference::Price(95, 94, 1) == 1);
// A cap below 85 charges the first breakthrough price from the cap on.
static_assert(reference::Price(75, 74, 3) == 21 && reference::Price(75, 80, 10) == 105);
static_assert(!reference::InnateButtons({30, 30, 30, 30, 30}, 0).plus1 &&
              !reference::InnateButtons({30, 30, 30, 30, 30}, 0).plus10 &&
              reference::InnateButtons({30, 30, 30, 30, 30}, 0).minus10);
static_assert(!reference::InnateButtons({40, 30, 40, 8, 32}, 3).minus1 &&
              !reference::InnateButtons({40, 30, 40, 8, 32}, 0).plus1 &&
              reference::InnateButtons({40, 30, 40, 8, 32}, 1).minus10);
static_assert(reference::InnateButtons({10, 30, 30, 30, 30}, 0) ==
                  reference::Buttons{
                      .plus1 = true, .plus10 = true, .minus10 = false, .minus1 = true} &&
              reference::InnateButtons({10, 30, 30, 30, 30}, 1) ==
                  reference::Buttons{
                      .plus1 = true, .plus10 = true, .minus10 = true, .minus1 = true});
static_assert(!reference::InnateButtons({8, 30, 30, 30, 30}, 1).plus10 &&
              reference::InnateButtons({8, 30, 30, 30, 30}, 1).plus1);

bool Allows(const InnateButtons& b, int step) {
    return reference::Allows(
        {.plus1 = b.raise1, .plus10 = b.raise10, .minus10 = b.lower10, .minus1 = b.lower1}, step);
}

bool Allows(const AcquiredButtons& b, int step) {
    return reference::Allows(
        {.plus1 = b.raise1, .plus10 = b.raise10, .minus10 = b.lower10, .minus1 = b.lower1}, step);
}

std::string Joined(const std::vector<std::string>& messages) {
    std::string joined = "[";
    for (const std::string& message : messages) joined += "\"" + message + "\" ";
    return joined + "]";
}

std::string StepName(int step) {
    return step > 0 ? "+" + std::to_string(step) : std::to_string(step);
}

class SignUp {
  public:
    explicit SignUp(FuzzedDataProvider& in) : in_(in), boxes_(record_) {}

    void Start() {
        EnterProfile();
        Compare();
    }

    // The profile page's "下一步" with a profile the step accepts.
    void EnterProfile() {
        ProfilePage page;
        page.gender = in_.ConsumeIntegralInRange(0, 1);
        page.age = std::to_string(in_.ConsumeIntegralInRange(1, 99));
        page.face = std::to_string(in_.ConsumeIntegralInRange(0, INT32_MAX));
        page.drink = in_.ConsumeIntegralInRange(0, 2);
        page.degree = in_.ConsumeIntegralInRange(0, 5);
        // Mostly counts a forum shows, sometimes anything that converts.
        const bool extreme = in_.ConsumeBool();
        const std::int32_t post =
            extreme ? in_.ConsumeIntegral<std::int32_t>() : in_.ConsumeIntegralInRange(-20, 1200);
        const std::int32_t kernel =
            extreme ? in_.ConsumeIntegral<std::int32_t>() : in_.ConsumeIntegralInRange(-20, 40);
        page.post = std::to_string(post);
        page.kernel = std::to_string(kernel);
        if (!RunProfileStep(record_, boxes_, page).Accepted()) Fail("an accepted profile refused");
        model_.EnterProfile(post, kernel, page.degree, page.drink);
    }

    void Press(std::uint8_t key) {
        ++presses_;
        key_ = key;
        boxes_.ClearMessages();
        boxes_.ResetNesting();
        model_.StartPress();
        clicked_ = false;
        switch (record_.Stage) {
            case 0:
                EnterProfile();
                break;
            case 1:
                AbilityPage(key);
                break;
            case 2:
                SkillPage(key);
                break;
            case 3:
                // "下一步" writes the report; "上一步" goes back to the skills.
                if (key % 2 == 0) {
                    Report();
                    SetStage(4);
                } else {
                    SetStage(2);
                }
                break;
            default:
                SetStage(3);  // back from the result page
                break;
        }
        if (trace_) Trace();
        Compare();
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        std::fprintf(stderr, "press %d (key %d) at Stage %d: %s\n", presses_, key_, record_.Stage,
                     what.c_str());
        std::abort();
    }

    void Expect(std::string_view what, std::int64_t real, std::int64_t expected) const {
        if (real != expected) {
            Fail(std::string(what) + " is " + std::to_string(real) + ", the rules give " +
                 std::to_string(expected));
        }
    }

    void Expect(std::string_view what, const std::string& real, const std::string& expected) const {
        if (real != expected) {
            Fail(std::string(what) + " reads \"" + real + "\", the rules give \"" + expected +
                 "\"");
        }
    }

    // One of the five abilities' values or texts.
    template <typename Value>
    void Expect(std::string_view what, std::size_t ability, const Value& real,
                const Value& expected) const {
        if (real != expected)
            Expect(std::string(what) + " " + std::to_string(ability), real, expected);
    }

    void ExpectEnabled(const char* side, AbilityIndex ability, int step, bool real,
                       bool expected) const {
        if (real != expected) {
            Fail(std::string(side) + " button " + StepName(step) + " of ability " +
                 std::to_string(ability) + (real ? " enabled" : " disabled") +
                 ", the rules say otherwise");
        }
    }

    // The wizard's own back and forward buttons, which only move between pages.
    void SetStage(int stage) {
        record_.Stage = stage;
        model_.SetStage(stage);
    }

    // DBB_FUZZ_TRACE=1 shows each press of a sequence, to retrace a finding.
    void Trace() const {
        const auto& r = record_;
        std::fprintf(stderr,
                     "key %3d -> Stage %d XT %d %d %d %d %d HT %d %d %d %d %d left %d cap %d "
                     "sum %d SP %d/%d ticks %llx %s\n",
                     key_, r.Stage, r.XT_Val[0], r.XT_Val[1], r.XT_Val[2], r.XT_Val[3], r.XT_Val[4],
                     r.HT_Val[0], r.HT_Val[1], r.HT_Val[2], r.HT_Val[3], r.HT_Val[4], r.HT_Left,
                     r.HT_Cap, r.HT_Sum, r.SP_Left, r.SP_Total,
                     static_cast<unsigned long long>(boxes_.ticked().Bits()),
                     boxes_.messages().empty() ? "" : boxes_.messages().front().c_str());
    }

    // The messages of this press, the record, the ticks and what the ability page shows.
    void Compare() const {
        const OfficerRecord& r = record_;
        if (boxes_.messages() != model_.messages()) {
            Fail("messages shown: " + Joined(boxes_.messages()) + ", the rules give " +
                 Joined(model_.messages()));
        }
        Expect("Stage", r.Stage, model_.stage());
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            Expect("XT_Val", i, std::int64_t{r.XT_Val[i]}, std::int64_t{model_.innate()[i]});
            Expect("HT_Val", i, std::int64_t{r.HT_Val[i]}, std::int64_t{model_.acquired()[i]});
        }
        Expect("HT_Points", r.HT_Points, model_.acquiredPoints());
        Expect("HT_Left", r.HT_Left, model_.acquiredLeft());
        Expect("HT_Cap", r.HT_Cap, model_.cap());
        Expect("HT_Sum", r.HT_Sum, model_.acquiredSum());
        Expect("XT_Floor", r.XT_Floor, model_.innateFloor());
        Expect("SP_Total", r.SP_Total, model_.skillTotal());
        Expect("SP_Left", r.SP_Left, model_.skillLeft());
        Expect("Drink", r.Drink, model_.drink());
        if (boxes_.ticked().Bits() != model_.ticked()) {
            Fail("ticked set " + std::to_string(boxes_.ticked().Bits()) + ", the rules give " +
                 std::to_string(model_.ticked()));
        }
        const auto innate = InnateButtonStates(r);
        const auto acquired = AcquiredButtonStates(r);
        for (AbilityIndex ability : kAbilities) {
            const auto i = static_cast<std::size_t>(ability);
            const reference::Buttons innateExpected = model_.InnateButtonsOf(ability);
            const reference::Buttons acquiredExpected = model_.AcquiredButtonsOf(ability);
            for (int step : kSteps) {
                ExpectEnabled("innate", ability, step, Allows(innate[i], step),
                              reference::Allows(innateExpected, step));
                ExpectEnabled("acquired", ability, step, Allows(acquired[i], step),
                              reference::Allows(acquiredExpected, step));
            }
            Expect("status", i, AcquiredStatusText(r.HT_Cap, r.HT_Val[i]),
                   model_.AcquiredStatus(ability));
        }
        Expect("innate caption", InnateGroupCaption(r), model_.InnateCaption());
        Expect("acquired caption", AcquiredGroupCaption(r), model_.AcquiredCaption());
        // The label is the box operation's to write.
        if (clicked_) {
            Expect("skill points label", boxes_.label(), model_.skillPointsLabel());
            Expect("nesting", boxes_.deepestNesting(), model_.deepestNesting());
        }
    }

    // An enabled button runs its rule on both sides; a disabled one does nothing.
    void InnateButton(AbilityIndex ability, int step) {
        const bool enabled = reference::Allows(model_.InnateButtonsOf(ability), step);
        ExpectEnabled("innate", ability, step,
                      Allows(InnateButtonStates(record_)[static_cast<std::size_t>(ability)], step),
                      enabled);
        if (!enabled) return;
        AdjustInnate(record_, ability, step);
        model_.PressInnate(ability, step);
    }

    void AcquiredButton(AbilityIndex ability, int step) {
        const bool enabled = reference::Allows(model_.AcquiredButtonsOf(ability), step);
        ExpectEnabled(
            "acquired", ability, step,
            Allows(AcquiredButtonStates(record_)[static_cast<std::size_t>(ability)], step),
            enabled);
        if (!enabled) return;
        AdjustAcquired(record_, ability, step);
        model_.PressAcquired(ability, step);
    }

    void AbilityPage(std::uint8_t key) {
        const auto ability = static_cast<AbilityIndex>(key % kAbilityCount);
        const int step = kSteps[key / kAbilityCount % 4];
        if (key < 80) {
            AcquiredButton(ability, step);
        } else if (key < 160) {
            InnateButton(ability, step);
        } else if (key < 170) {
            const GrowOutcome grown = GrowAcquired(record_);
            Expect("grow refusal", grown.refused ? grown.message : "", model_.Grow());
        } else if (key < 185) {
            const AbilityPageSummary real = FinishAbilityPage(record_, boxes_);
            const reference::AbilityPageSummary expected = model_.FinishAbilityPage();
            for (std::size_t i = 0; i < kAbilityCount; ++i) {
                Expect("skill page label", i, real.abilityLabels[i], expected.abilityLabels[i]);
            }
            Expect("skill points caption", real.skillPointsCaption, expected.skillPointsCaption);
        } else if (key < 190) {
            SetStage(0);  // back to the profile page
        } else {
            // The spare keys raise, so that skills come within reach.
            AcquiredButton(ability, kSteps[key % 2]);
        }
    }

    void SkillPage(std::uint8_t key) {
        if (key >= 240 && key < 248) {
            SetStage(3);  // on to the personal page
            return;
        }
        if (key >= 248) {
            SetStage(1);  // back to the ability page
            return;
        }
        const SkillCode code = kSkillCodes[key % kSkillCount];
        boxes_.Click(code);
        model_.ClickBox(code);
        clicked_ = true;
    }

    void Report() const {
        const TickedSkills& ticked = boxes_.ticked();
        const std::vector<std::string> lines = BuildResultReport(record_, {}, {}, ticked);
        std::size_t skills = 0;
        for (SkillCode code : kSkillCodes) {
            if (!ticked.Has(code)) continue;
            ++skills;
            if (std::find(lines.begin(), lines.end(), SkillReportLine(code)) == lines.end()) {
                Fail("a ticked skill missing from the report");
            }
        }
        // The report's frame does not depend on the record: 39 lines besides the skills.
        if (lines.size() != 39 + skills) Fail("the report's lines");
    }

    FuzzedDataProvider& in_;
    OfficerRecord record_;
    SkillBoxModel boxes_;
    reference::SignUpModel model_;
    int presses_ = 0;
    int key_ = -1;
    bool clicked_ = false;
    bool trace_ = std::getenv("DBB_FUZZ_TRACE") != nullptr;
};

}  // namespace
}  // namespace dbb

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    dbb::SignUp signUp(in);
    signUp.Start();
    while (in.remaining_bytes() > 0) signUp.Press(in.ConsumeIntegral<std::uint8_t>());
    return 0;
}
