// The plain-text sign-up report that the member pastes into the forum.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/officer_record.h"

namespace dbb {

// The personal page's four name texts, exactly as typed (UTF-8).
struct PersonalNames {
    std::string xing;  // surname
    std::string ming;  // given name
    std::string zi;    // courtesy name
    std::string yin;   // reading
};

// The report's lines, in order; the biography contributes its display lines unchanged.
std::vector<std::string> BuildResultReport(const OfficerRecord& record, const PersonalNames& names,
                                           const std::vector<std::string>& storyLines,
                                           const TickedSkills& ticked);

// The fixed line the report prints for a ticked skill, and back.
std::string_view ReportLineOfSkill(SkillCode code);
std::optional<SkillCode> SkillOfReportLine(std::string_view line);

}  // namespace dbb
