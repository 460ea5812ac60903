/*
 * Decides whether a skill may be ticked or unticked and moves the points in the officer record
 * accordingly. SkillBoxClick picks the operation from the box's new state, and both operations
 * change SP_Left before they test anything. A refusal therefore leaves the points changed until
 * the box is set back and the nested click reverses them. Callers that use TickSkill or
 * UntickSkill directly have to undo a refusal themselves.
 */
#include "rules/skill_rules.h"

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"

namespace dbb {
namespace {

// Must equal the cost in the catalogue row: ticking takes this constant, while unticking gives
// back skill.cost.
constexpr int kXianrenCost = 15;

bool MeetsThresholds(const OfficerRecord& record, const SkillEntry& skill) {
    for (int i = 0; i < skill.thresholdCount; ++i) {
        const Threshold& t = skill.thresholds[static_cast<std::size_t>(i)];
        if (record.HT_Val[static_cast<std::size_t>(t.ability)] < t.minimum) return false;
    }
    return true;
}

bool ZhiliIsFull(const OfficerRecord& record) {
    return record.HT_Val[static_cast<std::size_t>(ZL)] == 100;
}

SkillVerdict Refuse(std::string_view message) {
    return {true, message};
}

SkillVerdict TickXianren(OfficerRecord& record, const TickedSkills& ticked) {
    // Kept from before the deduction, since being equal to SP_Total then means that no points are
    // spent on other skills.
    const std::int32_t before = record.SP_Left;
    record.SP_Left -= kXianrenCost;
    if (ticked.Has(kTianwen) && !ZhiliIsFull(record)) return Refuse(kXianrenExcludes);
    // With a total of 12 and nothing spent, the tick is accepted and SP_Left becomes -3. Any
    // further skill then fails the points test.
    if (record.SP_Total < kXianrenCost) {
        // With fewer than 15 points in all, 仙人 takes everything and must be the only skill.
        if (before != record.SP_Total) return Refuse(kXianrenTakesAll);
    } else if (record.SP_Left < 0) {
        return Refuse(kXianrenNeeds15);
    }
    return {};
}

}  // namespace

// Both limits are inclusive. The key is checked first, so it is not dereferenced for series F.
bool IsExempt(const OfficerRecord& record, const SkillEntry& skill) {
    const auto key = KeyAbility(skill.series);
    return key && record.HT_Sum <= kExemptSumLimit &&
           record.HT_Val[static_cast<std::size_t>(*key)] >= kExemptMark;
}

// The order of the tests decides which message appears when several would fail.
SkillVerdict TickSkill(OfficerRecord& record, const TickedSkills& ticked, SkillCode code) {
    if (code == kXianren) return TickXianren(record, ticked);
    const SkillEntry& skill = Skill(code);
    record.SP_Left -= skill.cost;
    // The exemption lifts the thresholds only, never the tests after them.
    if (!MeetsThresholds(record, skill) && !IsExempt(record, skill)) {
        return Refuse(skill.requirementMessage);
    }
    if (skill.extra == ExtraCondition::NotWithXianren && ticked.Has(kXianren) &&
        !ZhiliIsFull(record)) {
        return Refuse(kTianwenExcludes);
    }
    if (skill.extra == ExtraCondition::DrinkNotPoor && record.Drink == 0)
        return Refuse(kPoorDrinker);
    // The cost is already off, so spending the last point is fine: 2 left and cost 2 gives 0,
    // while cost 3 gives -1 and is refused.
    if (record.SP_Left < 0) return Refuse(kPointsShort);
    if (skill.needs != LevelGroup::None && !HasGroup(skill.needs, ticked)) {
        return Refuse(skill.needsMessage);
    }
    return {};
}

SkillVerdict UntickSkill(OfficerRecord& record, const TickedSkills& ticked, SkillCode code) {
    const SkillEntry& skill = Skill(code);
    record.SP_Left += skill.cost;
    // Unticking 训练 (B1) while 火矢 (B2) is ticked passes only if another B1 skill, such as 镇静,
    // remains.
    if (skill.guardedBy != LevelGroup::None && HasGroup(skill.guardedBy, ticked) &&
        !HasGroup(skill.group, ticked)) {
        return Refuse(skill.guardMessage);
    }
    return {};
}

std::string SkillPointsCaption(std::int32_t spLeft) {
    return "剩余点数：" + Num(spLeft);
}

// Hides a negative balance in the text only; the record keeps it, so unticking 仙人 turns -3 back
// into 12.
std::string LeftSkillPointsText(std::int32_t spLeft) {
    return SkillPointsCaption(spLeft < 0 ? 0 : spLeft);
}

void SkillBoxClick(OfficerRecord& record, SkillBoxes& boxes, SkillPageView& view, SkillCode code) {
    if (record.Stage != kSkillPage) return;
    const bool ticked = boxes.IsTicked(code);
    const TickedSkills set = boxes.Ticked();
    const SkillVerdict verdict =
        ticked ? TickSkill(record, set, code) : UntickSkill(record, set, code);
    if (verdict.refused) {
        view.ShowMessage(verdict.message);
        // Setting the box back runs the opposite operation, which restores the points.
        boxes.SetTicked(code, !ticked);
    }
    // After a refusal the nested click has already restored SP_Left, so this shows the restored
    // number.
    view.ShowLeftSkillPoints(LeftSkillPointsText(record.SP_Left));
}

}  // namespace dbb
