// The acquired (后天) abilities: the grow step, the budget, the cap and the breakthrough prices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/officer_record.h"

namespace dbb {

inline constexpr int kAcquiredMax = 100;
inline constexpr std::int32_t kRefusedPrice =
    800;  // beyond any budget: such a raise is never enabled

// Price of one point raised from value v (v < 100).
std::int32_t PointPrice(std::int32_t cap, int v);
// Budget points needed to raise an acquired value from `value` by `count` (count >= 1).
std::int32_t RaiseCost(std::int32_t cap, int value, int count);
// Charges or refunds the price and changes the value; step is +1, -1, +10 or -10. A lowering
// never takes the value below its innate value; a raise the budget cannot pay changes nothing.
void AdjustAcquired(OfficerRecord& record, AbilityIndex ability, int step);
std::array<AbilityButtons, kAbilityCount> AcquiredButtonStates(const OfficerRecord& record);
std::string AcquiredStatusText(std::int32_t cap, int value);

inline constexpr std::string_view kGrowRefusal = "先天能力之和最大150";
struct GrowOutcome {
    bool refused = false;
    std::string message;  // with refused: shown, then Edit_STongshuai is selected and focused
};
// The grow step "成长-->": the acquired values start afresh from the innate values.
GrowOutcome GrowAcquired(OfficerRecord& record);

}  // namespace dbb
