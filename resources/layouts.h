// The three windows as data: every control with its kind, name, parent, place, caption, font,
// colour, state at the start, choices, byte limit, keyboard order and handlers. Every face
// builds its windows from these rows, and the layout tests read them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/layout.h"
#include "rules/officer_record.h"
#include "rules/skill_catalogue.h"

namespace dbb {

// The wizard window TForm_Main: five pages, from the profile to the report.
const platform::FormLayout& MainFormLayout();
// The welcome dialog TForm_Help.
const platform::FormLayout& HelpFormLayout();
// The check window TForm_Check: reports pasted, each checked, one carried on with.
const platform::FormLayout& CheckFormLayout();

// The paste box holds a whole sign-up thread, two thousand reports and the posts between them.
inline constexpr int kMostPasted = 1024 * 1024;
// It shows at most the first 64 K UTF-16 units of it (a thread of two hundred sign-ups): Wine's
// edit control and Chromium's text area lay out a third of a second's worth of text in that.
inline constexpr std::size_t kMostShownPasted = std::size_t{64} * 1024;

// ---- Names the handlers use to reach the controls ----

// The four buttons of an ability row, in the order of their columns' keyboard families.
enum AbilityButton : int { kRaise1 = 0, kLower1 = 1, kRaise10 = 2, kLower10 = 3 };
inline constexpr int kAbilityButtonCount = 4;
inline constexpr std::array<int, kAbilityButtonCount> kAbilityButtonSteps{+1, -1, +10, -10};

enum class AbilityGroup { Innate, Acquired };

// Btn_XT_TSA, Btn_HT_MLMS, ...
const std::string& AbilityButtonName(AbilityGroup group, AbilityIndex ability,
                                     AbilityButton button);
// Edit_STongshuai .. Edit_SMeili, Edit_Tongshuai .. Edit_Meili.
std::string AbilityEditName(AbilityGroup group, AbilityIndex ability);
// Label_TS .. Label_ML: the acquired values' status.
std::string StatusLabelName(AbilityIndex ability);
// Label_TSS .. Label_MLS: the skill page's ability labels.
std::string SkillAbilityLabelName(AbilityIndex ability);
// CB_S00 .. CB_S57.
const std::string& SkillBoxName(SkillCode code);
// The handler a button's or check box's click runs: Btn_Nex1Click, CB_S07Click.
inline std::string ClickHandlerOf(std::string_view control) {
    return std::string(control) + "Click";
}

// ---- The skill page's grid ----

// Pixels from the skill page's top left corner; every box is 60 x 17.
inline constexpr std::array<int, 7> kSkillColumnLefts{69, 127, 183, 239, 294, 349, 406};
inline constexpr std::array<int, 6> kSkillRowTops{5, 27, 49, 71, 94, 117};
inline constexpr int kSkillBoxWidth = 60;
inline constexpr int kSkillBoxHeight = 17;

struct GridCell {
    int row;     // 0..5
    int column;  // 0..6
};
// Where a skill's box stands.
GridCell SkillCell(SkillCode code);
// Keyboard order 0..41 of the boxes on the skill page.
int SkillTabOrder(SkillCode code);
// Caption colour of a series' boxes; none for F, whose boxes keep the window's colour.
std::optional<platform::Rgb> SeriesColour(SkillSeries series);
// What the rules ask of a skill, so that a member sees why a tick would be refused.
std::string SkillToolTip(const SkillEntry& skill);

}  // namespace dbb
