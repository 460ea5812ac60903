// One whole sign-up as the member's doings, played on the Win32 face's real controls and on the
// headless face, and what the member sees at its end written out the same way for both, so that
// the two can be compared line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/face.h"
#include "resources/layouts.h"

namespace dbb::sign_up {

enum class Act {
    Choose,  // a combo box's item `number`
    Retype,  // select a box's whole text, delete it, type `text`
    Type,    // type `text` where the cursor stands
    Click,   // `number` clicks on a button or check box
    Tab,     // a click on the tab `number` of a page control
};

struct Step {
    Act act;
    std::string control;
    int number = 1;
    std::u16string text = {};
};

inline std::vector<Step> Script() {
    using enum Act;
    constexpr auto kInnate = AbilityGroup::Innate;
    constexpr auto kAcquired = AbilityGroup::Acquired;
    std::vector<Step> steps = {
        {Choose, "ComboBox_Gender", 1},
        {Retype, "Edit_Age", 0, u"33"},
        {Retype, "Edit_Face", 0, u"120"},
        {Choose, "ComboBox_Type", 3},
        {Choose, "ComboBox_Desire", 1},
        {Choose, "ComboBox_Belief", 4},
        {Choose, "ComboBox_Character", 2},
        {Choose, "ComboBox_Drink", 2},
        {Choose, "ComboBox_Care", 1},
        {Retype, "Edit_Post", 0, u"1000"},
        {Retype, "Edit_Kernel", 0, u"30"},
        {Choose, "ComboBox_Degree", 5},
        // The tabs do not move the wizard.
        {Tab, "PageControl", 4},
        {Click, "Btn_Nex1"},
        {Tab, "PageControl", 0},
    };
    auto press = [&steps](AbilityGroup group, AbilityIndex ability, AbilityButton button,
                          int times = 1) {
        steps.push_back({Click, AbilityButtonName(group, ability, button), times});
    };
    press(kInnate, TS, kLower10);
    press(kInnate, ZL, kRaise10);
    press(kInnate, ZZ, kLower1);
    press(kInnate, ML, kRaise1);
    steps.push_back({Click, "Btn_BaseToCur"});
    press(kAcquired, ZL, kRaise10, 5);
    press(kAcquired, ZL, kRaise1, 6);
    press(kAcquired, TS, kRaise10, 5);
    press(kAcquired, ML, kRaise10, 4);
    press(kAcquired, ZZ, kRaise10, 3);
    press(kAcquired, ZZ, kRaise1);
    press(kAcquired, WL, kRaise10);
    press(kAcquired, WL, kLower1);
    steps.push_back({Click, "Btn_Next2"});
    // Ticks the rules accept and ticks they refuse with a message, and an untick.
    for (SkillCode code : {57, 11, 13, 25, 56, 14, 40, 7, 31, 13}) {
        steps.push_back({Click, SkillBoxName(code)});
    }
    steps.push_back({Click, "Btn_Next3"});
    steps.push_back({Type, "Edit_Xing", 0, u"诸葛亮明"});  // the fourth character does not fit
    steps.push_back({Type, "Edit_Ming", 0, u"亮"});
    steps.push_back({Type, "Edit_Zi", 0, u"孔明"});
    steps.push_back({Type, "Edit_Yin", 0, u"Kongming"});
    steps.push_back({Type, "Memo_Story", 0, u"卧龙先生\n隐居隆中\U0001F600\n"});
    steps.push_back({Click, "Btn_Next4"});
    return steps;
}

// What the member sees at the end: the boxes shown on the way, the captions that the rules
// write, and the report.
inline std::vector<std::string> ShownControls() {
    std::vector<std::string> names = {"GroupBox_XT", "GroupBox_HT", "Label_Left_SP",
                                      "Edit_Xing",   "Memo_Story",  "Memo_Result"};
    for (AbilityIndex ability : kAbilities) names.push_back(SkillAbilityLabelName(ability));
    return names;
}

struct Box {
    platform::BoxKind kind;
    std::string text;
};

inline std::string Transcript(const std::vector<Box>& boxes,
                              const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string out;
    for (const Box& box : boxes) {
        out += box.kind == platform::BoxKind::Error ? "error box: " : "message box: ";
        out += box.text + "\n";
    }
    for (const auto& [control, text] : texts) out += "---- " + control + "\n" + text + "\n";
    return out;
}

}  // namespace dbb::sign_up
