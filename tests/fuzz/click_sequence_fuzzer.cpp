// Arbitrary sequences of what a member can press after an accepted profile: the innate and
// acquired buttons (only while enabled), grow, the wizard's forward and back buttons, and the 42
// skill boxes. Every invariant of a sign-up is checked after every press.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/abilities.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "rules/skill_box_model.h"
#include "tests/support/sign_up_invariants.h"

namespace dbb {
namespace {

constexpr int kSteps[4] = {+1, +10, -10, -1};

class SignUp {
  public:
    explicit SignUp(FuzzedDataProvider& in) : in_(in), boxes_(record_) {}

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
        page.post = std::to_string(extreme ? in_.ConsumeIntegral<std::int32_t>()
                                           : in_.ConsumeIntegralInRange(-20, 1200));
        page.kernel = std::to_string(extreme ? in_.ConsumeIntegral<std::int32_t>()
                                             : in_.ConsumeIntegralInRange(-20, 40));
        if (!RunProfileStep(record_, boxes_, page).Accepted()) Fail("an accepted profile refused");
        base_ = record_.HT_Val;
    }

    void Press(std::uint8_t key) {
        ++presses_;
        boxes_.ClearMessages();
        boxes_.ResetNesting();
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
                    record_.Stage = 4;
                } else {
                    record_.Stage = 2;
                }
                break;
            default:
                record_.Stage = 3;  // back from the result page
                break;
        }
        if (trace_) Trace(key);
        if (record_.Stage >= 1) Check(invariants::AbilityViolations(record_, base_));
        Check(invariants::SkillViolations(record_, boxes_.ticked()));
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        std::fprintf(stderr, "press %d at Stage %d: %s\n", presses_, record_.Stage, what.c_str());
        std::abort();
    }

    void Check(const invariants::Violations& found) const {
        if (!found.empty()) Fail(found.front());
    }

    // DBB_FUZZ_TRACE=1 shows each press of a sequence, to retrace a finding.
    void Trace(std::uint8_t key) const {
        const auto& r = record_;
        std::fprintf(stderr,
                     "key %3d -> Stage %d XT %d %d %d %d %d HT %d %d %d %d %d left %d cap %d "
                     "SP %d/%d ticks %llx %s\n",
                     key, r.Stage, r.XT_Val[0], r.XT_Val[1], r.XT_Val[2], r.XT_Val[3], r.XT_Val[4],
                     r.HT_Val[0], r.HT_Val[1], r.HT_Val[2], r.HT_Val[3], r.HT_Val[4], r.HT_Left,
                     r.HT_Cap, r.SP_Left, r.SP_Total,
                     static_cast<unsigned long long>(boxes_.ticked().Bits()),
                     boxes_.messages().empty() ? "" : boxes_.messages().front().c_str());
    }

    void AbilityPage(std::uint8_t key) {
        const auto ability = static_cast<AbilityIndex>(key % kAbilityCount);
        const auto i = static_cast<std::size_t>(ability);
        const int step = kSteps[key / kAbilityCount % 4];
        if (key < 80 || key >= 190) {
            // Acquired buttons, with raises given the spare keys so that skills come in reach.
            const int raise = key >= 190 ? kSteps[key % 2] : step;
            const AcquiredButtons b = AcquiredButtonStates(record_)[i];
            const bool enabled = raise == +1    ? b.raise1
                                 : raise == +10 ? b.raise10
                                 : raise == -10 ? b.lower10
                                                : b.lower1;
            if (!enabled) return;
            AdjustAcquired(record_, ability, raise);
            if (raise < 0) Check(invariants::LoweringViolations(record_, ability));
        } else if (key < 160) {
            const InnateButtons b = InnateButtonStates(record_)[i];
            const bool enabled = step == +1    ? b.raise1
                                 : step == +10 ? b.raise10
                                 : step == -10 ? b.lower10
                                               : b.lower1;
            if (enabled) AdjustInnate(record_, ability, step);
        } else if (key < 170) {
            if (GrowAcquired(record_).refused) Fail("grow refused after the innate buttons");
            base_ = record_.HT_Val;
        } else if (key < 185) {
            FinishAbilityPage(record_, boxes_);
            if (!boxes_.ticked().Empty() || record_.Stage != 2) Fail("the page not completed");
        } else {
            record_.Stage = 0;  // back to the profile page
        }
        if (!boxes_.messages().empty()) Fail("a message on the ability page");
    }

    void SkillPage(std::uint8_t key) {
        if (key >= 240 && key < 248) {
            record_.Stage = 3;  // on to the personal page
            return;
        }
        if (key >= 248) {
            record_.Stage = 1;  // back to the ability page
            return;
        }
        const SkillCode code = kSkillCodes[key % kSkillCount];
        const invariants::ClickStart before{record_, boxes_.ticked()};
        boxes_.Click(code);
        Check(invariants::ClickViolations(before, record_, boxes_, code));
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
    invariants::AcquiredBase base_{};
    int presses_ = 0;
    bool trace_ = std::getenv("DBB_FUZZ_TRACE") != nullptr;
};

}  // namespace
}  // namespace dbb

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    dbb::SignUp signUp(in);
    signUp.EnterProfile();
    while (in.remaining_bytes() > 0) signUp.Press(in.ConsumeIntegral<std::uint8_t>());
    return 0;
}
