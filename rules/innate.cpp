#include "rules/innate.h"

#include <algorithm>

namespace dbb {

void AdjustInnate(OfficerRecord& record, AbilityIndex ability, int step) {
    auto& value = record.XT_Val[static_cast<std::size_t>(ability)];
    // Out of turn (a press handed on after its button was disabled), a step past 1 or 40 is
    // no step at all.
    const int next = value + step;
    if (next < 1 || next > kInnateCap) return;
    value = static_cast<std::uint8_t>(next);
    const int highest = *std::max_element(record.XT_Val.begin(), record.XT_Val.end());
    record.XT_Floor = highest / kInnateRatio;
}

std::array<AbilityButtons, kAbilityCount> InnateButtonStates(const OfficerRecord& record) {
    const auto [lowest, highest] = std::minmax_element(record.XT_Val.begin(), record.XT_Val.end());
    const int floor = *highest / kInnateRatio;
    const int ceiling = kInnateRatio * *lowest;
    const int sum = InnateSum(record);

    std::array<AbilityButtons, kAbilityCount> states;
    for (AbilityIndex ability : kAbilities) {
        const int v = record.XT_Val[static_cast<std::size_t>(ability)];
        // "-" may reach the floor and "+" the ceiling; the ten steps stop one short of them.
        states[static_cast<std::size_t>(ability)] = {
            .raise1 = v < ceiling && v != kInnateCap && sum != kInnateBudget,
            .lower1 = v > floor && v != 1,
            .raise10 = v + 10 < ceiling && v <= kInnateRaise10Guard && sum <= kInnateBudget10Guard,
            .lower10 = v > floor + 10 && v > 10,
        };
    }
    return states;
}

int InnateRemaining(const OfficerRecord& record) {
    return kInnateBudget - InnateSum(record);
}

std::string InnateGroupCaption(const OfficerRecord& record) {
    return "先天：剩余点数" + Num(InnateRemaining(record));
}

}  // namespace dbb
