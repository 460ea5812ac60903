#include "rules/ability_page.h"

#include "rules/skill_rules.h"

namespace dbb {

AbilityPageSummary FinishAbilityPage(OfficerRecord& record, SkillBoxes& boxes) {
    AbilityPageSummary summary;
    record.HT_Sum = AcquiredSum(record);
    // The mark shows the exemption, but only below 300: at exactly 300 it applies unmarked.
    const bool markable = record.HT_Sum < kExemptSumLimit;
    for (AbilityIndex ability : kAbilities) {
        const auto i = static_cast<std::size_t>(ability);
        const int value = record.HT_Val[i];
        summary.abilityLabels[i] = std::string(kSkillPageAbilityPrefixes[i]) + Num(value);
        if (markable && value >= kExemptMark) summary.abilityLabels[i] += "*";
    }
    record.SP_Left = record.SP_Total;
    summary.skillPointsCaption = SkillPointsCaption(record.SP_Left);
    // Stage is still the ability page here, so unticking charges and refunds nothing.
    boxes.UntickAll();
    record.Stage = kSkillPage;
    return summary;
}

}  // namespace dbb
