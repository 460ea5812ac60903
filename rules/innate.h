// Sharing out the innate (先天) abilities: 150 points, 1 to 40 each, within one to five.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/officer_record.h"

namespace dbb {

inline constexpr int kInnateBudget = 150;
inline constexpr int kInnateCap = 40;
inline constexpr int kInnateRaise10Guard = 30;    // "+10" only from 30 or less: ends at 40 at most
inline constexpr int kInnateBudget10Guard = 140;  // "+10" only while the sum is 140 or less
inline constexpr int kInnateRatio = 5;

// Adds step (+1, -1, +10, -10) to one innate value and recomputes XT_Floor. Reached through an
// enabled button; a step that would leave 1 to 40 changes nothing.
void AdjustInnate(OfficerRecord& record, AbilityIndex ability, int step);
std::array<AbilityButtons, kAbilityCount> InnateButtonStates(const OfficerRecord& record);
int InnateRemaining(const OfficerRecord& record);
// "先天：剩余点数" followed by the remaining budget.
std::string InnateGroupCaption(const OfficerRecord& record);

}  // namespace dbb
