// The fixed catalogue of the 42 skills and their 16 level groups.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/officer_record.h"

namespace dbb {

enum class SkillSeries : char { A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F' };

// Each group test is true while at least one of its members is ticked.
enum class LevelGroup : std::int8_t {
    None = -1,
    A1,
    A2,
    A3,
    B1,
    B2,
    B3,
    C1,
    C2,
    C3,
    D1,
    D2,
    D3,
    E1,
    E2,
    E3,
    E5,
};
inline constexpr int kLevelGroupCount = 16;

// Three skills carry a condition beyond their thresholds.
enum class ExtraCondition : std::uint8_t {
    None,
    NotWithXianren,  // 天文: 仙人 not ticked, unless acquired 智力 is exactly 100
    NotWithTianwen,  // 仙人: 天文 not ticked, unless acquired 智力 is exactly 100
    DrinkNotPoor,    // 酒豪: drink is not "苦手"
};

struct Threshold {
    AbilityIndex ability;
    int minimum;  // met when the acquired value is at least this
};

struct SkillEntry {
    SkillCode code;
    std::string_view caption;  // what the box shows, e.g. "农业A1"
    std::string_view name;
    SkillSeries series;
    int level;  // 1, 2, 3 or 5 (面骂); 0 for series F
    int cost;
    std::array<Threshold, 3> thresholds;
    int thresholdCount;
    std::string_view requirementMessage;  // empty for 仙人, which has no requirement
    LevelGroup group;                     // the group it belongs to
    LevelGroup needs;                     // must be true for a tick to be accepted
    std::string_view needsMessage;
    LevelGroup guardedBy;  // while this is true, the own group must stay true on untick
    std::string_view guardMessage;
    ExtraCondition extra;
};

// What the level tests say: a prerequisite missing on a tick, a dependant left on an untick.
inline constexpr std::string_view kNeedsLevel1 = "需要至少一个一级技能";
inline constexpr std::string_view kNeedsLevel2 = "需要至少一个二级技能";
inline constexpr std::string_view kNeedsLevel3 = "需要至少一个三级技能";
inline constexpr std::string_view kLevel2Depends = "有二级技能存在，需要此技能";
inline constexpr std::string_view kLevel3Depends = "有三级技能存在，需要此技能";
inline constexpr std::string_view kLevel5Depends = "有五级技能存在，需要此技能";

inline constexpr SkillCode kTianwen = 25;  // 天文
inline constexpr SkillCode kJiuhao = 40;   // 酒豪
inline constexpr SkillCode kXianren = 56;  // 仙人

// The catalogue in ascending code order.
const std::array<SkillEntry, kSkillCount>& SkillCatalogue();
const SkillEntry& Skill(SkillCode code);  // code must be a skill code

bool HasGroup(LevelGroup group, const TickedSkills& ticked);

// The series' key ability, looked at by the exemption; none for series F.
std::optional<AbilityIndex> KeyAbility(SkillSeries series);

}  // namespace dbb
