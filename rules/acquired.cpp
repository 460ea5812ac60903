#include "rules/acquired.h"

#include <algorithm>

#include "rules/innate.h"

namespace dbb {

std::int32_t PointPrice(std::int32_t cap, int v) {
    if (v < cap) return 1;
    // A cap below 85 (negative essence counts) starts the breakthrough at the first band's price.
    if (v <= 88) return 10;
    if (v <= 93) return 15;
    if (v <= 98) return 20;
    return 25;
}

std::int32_t RaiseCost(std::int32_t cap, int value, int count) {
    if (value + count > kAcquiredMax) return kRefusedPrice;
    std::int32_t price = 0;
    for (int v = value; v < value + count; ++v) price += PointPrice(cap, v);
    return price;
}

void AdjustAcquired(OfficerRecord& record, AbilityIndex ability, int step) {
    const auto i = static_cast<std::size_t>(ability);
    auto& stored = record.HT_Val[i];
    const int h = stored;
    if (step < 0) {
        // Innate values can rise after the grow step; a lowering stops at the innate value, and
        // from at or below it there is nothing to lower.
        const int lowered = std::max(h + step, static_cast<int>(record.XT_Val[i]));
        if (lowered >= h) return;
        // A refund is the price of raising the lowered value back.
        record.HT_Left = SaturateToInt32(std::int64_t{record.HT_Left} +
                                         RaiseCost(record.HT_Cap, lowered, h - lowered));
        stored = static_cast<std::uint8_t>(lowered);
        return;
    }
    // Out of turn, a raise the budget cannot pay, or past 100, changes nothing.
    const std::int32_t price = RaiseCost(record.HT_Cap, h, step);
    if (price > record.HT_Left) return;
    record.HT_Left = SaturateToInt32(std::int64_t{record.HT_Left} - price);
    stored = static_cast<std::uint8_t>(std::min(h + step, kAcquiredMax));
}

std::array<AbilityButtons, kAbilityCount> AcquiredButtonStates(const OfficerRecord& record) {
    std::array<AbilityButtons, kAbilityCount> states;
    for (AbilityIndex ability : kAbilities) {
        const auto i = static_cast<std::size_t>(ability);
        const int h = record.HT_Val[i];
        const int x = record.XT_Val[i];
        states[i] = {
            .raise1 = RaiseCost(record.HT_Cap, h, 1) <= record.HT_Left,
            .lower1 = h > x,
            .raise10 = RaiseCost(record.HT_Cap, h, 10) <= record.HT_Left,
            .lower10 = h >= x + 10,
        };
    }
    return states;
}

std::string AcquiredStatusText(std::int32_t cap, int value) {
    if (value < cap) return "还未达到上限";
    if (value == kAcquiredMax) return "厉害！";
    return "提升一点消耗" + Num(RaiseCost(cap, value, 1));
}

GrowOutcome GrowAcquired(OfficerRecord& record) {
    if (InnateSum(record) > kInnateBudget) return {true, std::string(kGrowRefusal)};
    record.HT_Val = record.XT_Val;
    record.HT_Left = record.HT_Points;
    return {};
}

}  // namespace dbb
