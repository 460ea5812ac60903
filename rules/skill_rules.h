// Ticking and unticking skills on the skill page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/officer_record.h"
#include "rules/skill_catalogue.h"

namespace dbb {

inline constexpr std::string_view kPointsShort = "技能点数不足";
inline constexpr std::string_view kTianwenExcludes = "此技能与仙人互斥";
inline constexpr std::string_view kXianrenExcludes = "不能与天文共存";
inline constexpr std::string_view kPoorDrinker = "饮酒为苦手，不能选择酒豪";
inline constexpr std::string_view kXianrenTakesAll =
    "你的总技能点小于15，此技能将消耗全部技能点，你不能选其他技能";
inline constexpr std::string_view kXianrenNeeds15 = "需要15点技能点，点数不足";

struct SkillVerdict {
    bool refused = false;
    std::string_view message;  // the one message of a refusal
};

// True when the skill's series has a key ability of 90 or more and HT_Sum is at most 300.
bool IsExempt(const OfficerRecord& record, const SkillEntry& skill);

// Takes the cost and makes the tests in the skill's order. `ticked` already holds the box.
// A refusal leaves the cost taken: setting the box back gives it back (check box model).
SkillVerdict TickSkill(OfficerRecord& record, const TickedSkills& ticked, SkillCode code);
// Gives the cost back and makes the dependant test. `ticked` no longer holds the box.
SkillVerdict UntickSkill(OfficerRecord& record, const TickedSkills& ticked, SkillCode code);

// Label_Left_SP as the profile step and the ability page write it: the number as it stands.
std::string SkillPointsCaption(std::int32_t spLeft);
// Label_Left_SP after a click: "剩余点数：" and the points left, 0 while they are below zero.
std::string LeftSkillPointsText(std::int32_t spLeft);

// What the click operation shows while it runs.
class SkillPageView {
  public:
    virtual ~SkillPageView() = default;
    virtual void ShowMessage(std::string_view text) = 0;  // modal: returns once it is closed
    virtual void ShowLeftSkillPoints(const std::string& caption) = 0;
};

// The click operation of a box; runs after the box's state has changed. Outside the skill
// page (Stage not 2) it does nothing. A refusal sets the box back, which runs this operation
// again, nested, for the opposite change.
void SkillBoxClick(OfficerRecord& record, SkillBoxes& boxes, SkillPageView& view, SkillCode code);

}  // namespace dbb
