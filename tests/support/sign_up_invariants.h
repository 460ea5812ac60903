// What must hold after every press a member can make on the ability and skill pages. Shared by
// the model-based test and the click-sequence fuzzer, so both hold the rules to the same account.
// Each check returns the broken invariants in words; an empty list means every one holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/officer_record.h"
#include "rules/skill_catalogue.h"
#include "rules/skill_rules.h"
#include "tests/support/skill_box_model.h"

namespace dbb::invariants {

using Violations = std::vector<std::string>;

// The acquired values as the budget was last restored (profile step or grow step). Prices
// depend on the value only, so whatever is spent since is the price of the climb from there.
using AcquiredBase = std::array<std::uint8_t, kAbilityCount>;

namespace detail {

inline void Expect(Violations& found, bool holds, std::string what) {
    if (!holds) found.push_back(std::move(what));
}

inline bool MeetsThresholds(const OfficerRecord& record, const SkillEntry& skill) {
    for (int k = 0; k < skill.thresholdCount; ++k) {
        const Threshold& t = skill.thresholds[static_cast<std::size_t>(k)];
        if (record.HT_Val[static_cast<std::size_t>(t.ability)] < t.minimum) return false;
    }
    return true;
}

inline std::int64_t TickedCost(const TickedSkills& ticked) {
    const auto& catalogue = SkillCatalogue();
    return std::accumulate(catalogue.begin(), catalogue.end(), std::int64_t{0},
                           [&ticked](std::int64_t cost, const SkillEntry& skill) {
                               return ticked.Has(skill.code) ? cost + skill.cost : cost;
                           });
}

inline std::string Named(std::string_view what, const SkillEntry& skill) {
    return std::string(what) + " (" + std::string(skill.name) + ")";
}

}  // namespace detail

// Innate and acquired values, the budgets and the prices.
inline Violations AbilityViolations(const OfficerRecord& record, const AcquiredBase& base) {
    Violations found;
    using detail::Expect;
    const auto& xt = record.XT_Val;
    const int highest = *std::max_element(xt.begin(), xt.end());
    const int lowest = *std::min_element(xt.begin(), xt.end());
    Expect(found, lowest >= 1, "an innate value below 1");
    Expect(found, highest <= kInnateCap, "an innate value above 40");
    Expect(found, InnateSum(record) <= kInnateBudget, "innate sum above 150");
    Expect(found, lowest >= highest / kInnateRatio, "an innate value below a fifth of the highest");

    std::int64_t spent = 0;
    for (std::size_t i = 0; i < kAbilityCount; ++i) {
        const int h = record.HT_Val[i];
        Expect(found, h >= 1 && h <= kAcquiredMax, "an acquired value outside 1..100");
        // Below its start a value is only where the innate value has since been lowered to.
        if (h > base[i]) spent += RaiseCost(record.HT_Cap, base[i], h - base[i]);
        if (h < base[i]) spent -= RaiseCost(record.HT_Cap, h, base[i] - h);
        // Whatever the cap, no point is given away.
        if (h < kAcquiredMax) {
            Expect(found, RaiseCost(record.HT_Cap, h, 1) >= 1, "a free acquired point");
            Expect(found, AcquiredStatusText(record.HT_Cap, h) != "提升一点消耗0",
                   "a status text offering a free point");
        }
    }
    Expect(found, record.HT_Left + spent == record.HT_Points,
           "HT_Left is not HT_Points less the price of the climbs");
    if (record.HT_Points >= 0) {
        Expect(found, record.HT_Left >= 0, "HT_Left below 0 from a budget of 0 or more");
    }
    return found;
}

// After an enabled acquired "-" or "-10".
inline Violations LoweringViolations(const OfficerRecord& record, AbilityIndex ability) {
    const auto i = static_cast<std::size_t>(ability);
    Violations found;
    detail::Expect(found, record.HT_Val[i] >= record.XT_Val[i],
                   "an acquired value lowered below its innate value");
    return found;
}

// The ticked set and the skill points.
inline Violations SkillViolations(const OfficerRecord& record, const TickedSkills& ticked) {
    Violations found;
    using detail::Expect;
    using detail::Named;
    Expect(found, record.SP_Left == record.SP_Total - detail::TickedCost(ticked),
           "SP_Left is not SP_Total less the costs of the ticked skills");
    // Back on the ability page the values may change under the ticks, which the page's completion
    // then clears; from the skill page on they are fixed.
    const bool valuesFixed = record.Stage >= 2;
    if (valuesFixed) {
        Expect(found, record.HT_Sum == AcquiredSum(record), "HT_Sum is not the acquired sum");
    }
    for (const SkillEntry& skill : SkillCatalogue()) {
        if (!ticked.Has(skill.code)) continue;
        if (skill.needs != LevelGroup::None) {
            Expect(found, HasGroup(skill.needs, ticked), Named("a prerequisite missing", skill));
        }
        if (valuesFixed) {
            Expect(found, detail::MeetsThresholds(record, skill) || IsExempt(record, skill),
                   Named("a requirement neither met nor exempted", skill));
        }
    }
    if (ticked.Has(kJiuhao)) Expect(found, record.Drink != 0, "酒豪 with drink 苦手");
    if (valuesFixed && ticked.Has(kTianwen) && ticked.Has(kXianren)) {
        Expect(found, record.HT_Val[ZL] == kAcquiredMax, "天文 and 仙人 with 智力 below 100");
    }
    TickedSkills onlyXianren;
    onlyXianren.Set(kXianren, true);
    if (ticked.Has(kXianren) && record.SP_Total < 15) {
        Expect(found, ticked == onlyXianren, "仙人 took every point, yet another skill is ticked");
    } else if (!ticked.Empty()) {
        Expect(found, record.SP_Left >= 0, "SP_Left below 0");
    }
    return found;
}

// The state a click on the skill page starts from.
struct ClickStart {
    OfficerRecord record;
    TickedSkills ticked;
};

namespace detail {

// Whether the state before the click justifies `message` for a refused tick or untick.
inline bool Justified(const ClickStart& before, const SkillEntry& skill, bool tick,
                      std::string_view message) {
    const OfficerRecord& r = before.record;
    const TickedSkills& t = before.ticked;
    const bool zhiliFull = r.HT_Val[ZL] == kAcquiredMax;
    if (!tick) {
        TickedSkills without = t;
        without.Set(skill.code, false);
        return skill.guardedBy != LevelGroup::None && message == skill.guardMessage &&
               HasGroup(skill.guardedBy, t) && !HasGroup(skill.group, without);
    }
    if (skill.code == kXianren) {
        if (message == kXianrenExcludes) return t.Has(kTianwen) && !zhiliFull;
        if (message == kXianrenTakesAll) return r.SP_Total < 15 && r.SP_Left != r.SP_Total;
        if (message == kXianrenNeeds15) return r.SP_Total >= 15 && r.SP_Left < 15;
        return false;
    }
    if (message == skill.requirementMessage) {
        return !MeetsThresholds(r, skill) && !IsExempt(r, skill);
    }
    if (message == kPointsShort) return r.SP_Left < skill.cost;
    if (skill.needs != LevelGroup::None && message == skill.needsMessage) {
        return !HasGroup(skill.needs, t);
    }
    if (skill.extra == ExtraCondition::NotWithXianren && message == kTianwenExcludes) {
        return t.Has(kXianren) && !zhiliFull;
    }
    if (skill.extra == ExtraCondition::DrinkNotPoor && message == kPoorDrinker) {
        return r.Drink == 0;
    }
    return false;
}

}  // namespace detail

// One click on the box of `code` at Stage 2: at most one message, nesting at most two deep, the
// label showing the points left; a refusal is justified and changes nothing, an acceptance flips
// exactly that box and moves exactly its cost.
inline Violations ClickViolations(const ClickStart& before, const OfficerRecord& after,
                                  const SkillBoxModel& boxes, SkillCode code) {
    Violations found;
    using detail::Expect;
    const SkillEntry& skill = Skill(code);
    const bool tick = !before.ticked.Has(code);
    Expect(found, boxes.messages().size() <= 1, "more than one message for one click");
    Expect(found, boxes.deepestNesting() <= 2, "nesting deeper than two");
    Expect(found, boxes.label() == LeftSkillPointsText(after.SP_Left),
           "the label does not show the points left");
    if (boxes.messages().empty()) {
        TickedSkills expected = before.ticked;
        expected.Set(code, tick);
        Expect(found, boxes.ticked() == expected,
               detail::Named("not exactly the box flipped", skill));
        Expect(found, after.SP_Left == before.record.SP_Left + (tick ? -skill.cost : skill.cost),
               detail::Named("an accepted click moved other than its cost", skill));
    } else {
        const std::string& message = boxes.messages().front();
        Expect(found, detail::Justified(before, skill, tick, message),
               detail::Named("an unjustified message: " + message, skill));
        Expect(found, boxes.ticked() == before.ticked,
               detail::Named("a refusal changed the ticks", skill));
        Expect(found, after.SP_Left == before.record.SP_Left,
               detail::Named("a refusal changed the points", skill));
    }
    return found;
}

}  // namespace dbb::invariants
