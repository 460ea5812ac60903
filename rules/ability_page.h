// Leaving the ability page for the skill page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/officer_record.h"

namespace dbb {

inline constexpr int kExemptSumLimit = 300;
inline constexpr int kExemptMark = 90;
inline constexpr std::array<std::string_view, kAbilityCount> kSkillPageAbilityPrefixes{
    "统率 ", "武力 ", "智力 ", "政治 ", "魅力 "};

struct AbilityPageSummary {
    std::array<std::string, kAbilityCount> abilityLabels;  // Label_TSS .. Label_MLS
    std::string skillPointsCaption;                        // Label_Left_SP
};
// Fixes HT_Sum, restarts the skill points, clears every tick (while Stage is still the ability
// page, so the skill rules stay out of it) and then sets Stage to the skill page.
AbilityPageSummary FinishAbilityPage(OfficerRecord& record, SkillBoxes& boxes);

}  // namespace dbb
