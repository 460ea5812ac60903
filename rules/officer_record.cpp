/*
 * Helpers the page rules share: snapshotting and clearing ticks, resetting the record, and
 * printing, clamping and summing its numbers.
 */
#include "rules/officer_record.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

namespace dbb {

TickedSkills SkillBoxes::Ticked() const {
    TickedSkills ticked;
    for (SkillCode code : kSkillCodes) ticked.Set(code, IsTicked(code));
    return ticked;
}

void SkillBoxes::UntickAll() {
    for (SkillCode code : kSkillCodes) SetTicked(code, false);
}

void ResetRecord(OfficerRecord& record, SkillBoxes& boxes) {
    // Stage survives the reset and is restored before the unticking, because the skill rules act
    // on unticks according to it.
    const std::int32_t stage = record.Stage;
    record = OfficerRecord{};
    record.Stage = stage;
    boxes.UntickAll();
}

std::string Num(std::int64_t value) {
    // The longest value takes 20 characters with its sign, so the conversion always fits.
    char buffer[24];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

std::int32_t SaturateToInt32(std::int64_t value) {
    // Clamps before narrowing: 2147483657 becomes 2147483647 instead of wrapping negative.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

int AcquiredSum(const OfficerRecord& record) {
    // Starting from an int 0 keeps the total an int: five values of 100 give 500.
    return std::accumulate(record.HT_Val.begin(), record.HT_Val.end(), 0);
}

int InnateSum(const OfficerRecord& record) {
    return std::accumulate(record.XT_Val.begin(), record.XT_Val.end(), 0);
}

}  // namespace dbb
