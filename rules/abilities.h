// Sharing out the innate and acquired abilities on the ability page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/officer_record.h"

namespace dbb {

// ---- Innate (先天) ----

inline constexpr int kInnateBudget = 150;
inline constexpr int kInnateCap = 40;
inline constexpr int kInnateRaise10Guard = 30;    // "+10" only from 30 or less: ends at 40 at most
inline constexpr int kInnateBudget10Guard = 140;  // "+10" only while the sum is 140 or less
inline constexpr int kInnateRatio = 5;

struct InnateButtons {
    bool lower1 = false;
    bool lower10 = false;
    bool raise1 = false;
    bool raise10 = false;
    bool operator==(const InnateButtons&) const = default;
};

// Adds step (+1, -1, +10, -10) to one innate value and recomputes XT_Floor.
// Reachable only through an enabled button, so it does not check its own preconditions.
void AdjustInnate(OfficerRecord& record, AbilityIndex ability, int step);
std::array<InnateButtons, kAbilityCount> InnateButtonStates(const OfficerRecord& record);
int InnateRemaining(const OfficerRecord& record);
// "先天：剩余点数" followed by the remaining budget.
std::string InnateGroupCaption(const OfficerRecord& record);

// ---- Acquired (后天) ----

inline constexpr int kAcquiredMax = 100;
inline constexpr std::int32_t kRefusedPrice =
    800;  // beyond any budget: such a raise is never enabled

struct AcquiredButtons {
    bool raise1 = false;
    bool raise10 = false;
    bool lower10 = false;
    bool lower1 = false;
    bool operator==(const AcquiredButtons&) const = default;
};

// Price of one point raised from value v (v < 100).
std::int32_t PointPrice(std::int32_t cap, int v);
// Budget points needed to raise an acquired value from `value` by `count` (count >= 1).
std::int32_t RaiseCost(std::int32_t cap, int value, int count);
// Charges or refunds the price and changes the value; step is +1, -1, +10 or -10. A lowering
// never takes the value below its innate value.
void AdjustAcquired(OfficerRecord& record, AbilityIndex ability, int step);
std::array<AcquiredButtons, kAbilityCount> AcquiredButtonStates(const OfficerRecord& record);
std::string AcquiredStatusText(std::int32_t cap, int value);

inline constexpr std::string_view kGrowRefusal = "先天能力之和最大150";
struct GrowOutcome {
    bool refused = false;
    std::string message;  // with refused: shown, then Edit_STongshuai is selected and focused
};
// The grow step "成长-->": the acquired values start afresh from the innate values.
GrowOutcome GrowAcquired(OfficerRecord& record);

// ---- Completing the page ----

inline constexpr int kExemptSumLimit = 300;
inline constexpr int kExemptMark = 90;
inline constexpr std::array<std::string_view, kAbilityCount> kSkillPageAbilityPrefixes{
    "统率 ", "武力 ", "智力 ", "政治 ", "魅力 "};

struct AbilityPageSummary {
    std::array<std::string, kAbilityCount> abilityLabels;  // Label_TSS .. Label_MLS
    std::string skillPointsCaption;                        // Label_Left_SP
};
// Fixes HT_Sum, restarts the skill points, clears every tick (while Stage is still 1, so the
// skill rules stay out of it) and then sets Stage 2.
AbilityPageSummary FinishAbilityPage(OfficerRecord& record, SkillBoxes& boxes);

}  // namespace dbb
