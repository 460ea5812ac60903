// A fresh wizard window for every test, on the headless face. Message and error boxes are
// recorded; a test takes the ones it expects, and any box left over fails it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "resources/layouts.h"
#include "wizard/save_editor.h"

namespace dbb {

class WizardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::TakeBoxes();
        form_ = std::make_unique<TForm_Main>();
        form_->Window().Show();
        hands_ = std::make_unique<headless::Hands>(form_->Window());
    }

    void TearDown() override {
        const std::vector<std::string> leftOver = TakeMessages();
        EXPECT_TRUE(leftOver.empty()) << "unexpected boxes: " << ::testing::PrintToString(leftOver);
    }

    TForm_Main& Form() { return *form_; }
    const OfficerRecord& Record() { return form_->Record(); }
    headless::Hands& Hands() { return *hands_; }

    // The boxes shown since the last call, oldest first.
    static std::vector<headless::ShownBox> TakeBoxes() { return headless::TakeBoxes(); }
    static std::vector<std::string> TakeMessages() {
        const std::vector<headless::ShownBox> boxes = headless::TakeBoxes();
        std::vector<std::string> texts(boxes.size());
        std::transform(boxes.begin(), boxes.end(), texts.begin(),
                       [](const headless::ShownBox& box) { return box.text; });
        return texts;
    }

    // A click that must reach its control.
    void Click(std::string_view control, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(Hands().Click(control)) << control << " takes no click";
        }
    }
    void Click(AbilityGroup group, AbilityIndex ability, AbilityButton button, int times = 1) {
        Click(AbilityButtonName(group, ability, button), times);
    }
    void Type(std::string_view box, std::u16string_view text) {
        ASSERT_TRUE(Hands().Type(box, text)) << box << " takes no keys";
    }
    void Retype(std::string_view box, std::u16string_view text) {
        ASSERT_TRUE(Hands().Select(box, 0, std::u16string::npos));
        ASSERT_TRUE(Hands().Backspace(box));
        Type(box, text);
    }
    // Presses a control again and again, as a member does, until it takes no more clicks; how
    // many presses it took.
    int PressUntilRefused(std::string_view control) {
        int presses = 0;
        while (presses < 1000 && Hands().Click(control)) ++presses;
        return presses;
    }
    int PressUntilRefused(AbilityGroup group, AbilityIndex ability, AbilityButton button) {
        return PressUntilRefused(AbilityButtonName(group, ability, button));
    }
    std::string Text(std::string_view control) { return Hands().Text(control); }
    int Page() { return Hands().Index("PageControl"); }

    // What a row of four buttons shows, in the order "+", "-", "+10", "-10".
    std::string Enabled(AbilityGroup group, AbilityIndex ability) {
        std::string flags;
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            const auto button = static_cast<AbilityButton>(kind);
            flags += Hands().Enabled(AbilityButtonName(group, ability, button)) ? '1' : '0';
        }
        return flags;
    }

    // The report's lines, each of which ends with a line break in the box, the last one too.
    std::vector<std::string> ReportLines() {
        std::string text = Text("Memo_Result");
        std::vector<std::string> lines;
        if (text.empty() || text.back() != '\n') return {"(no line break at the end)", text};
        text.pop_back();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        lines.push_back(text.substr(start));
        return lines;
    }

    // The profile page's defaults accepted: the ability page opens.
    void PassDefaultProfile() {
        Click("Btn_Nex1");
        ASSERT_EQ(Record().Stage, 1);
    }

    // The forum record typed into the profile page, then its "下一步": the ability page opens.
    void PassProfile(std::u16string_view post, std::u16string_view kernel, int degree) {
        Retype("Edit_Post", post);
        Retype("Edit_Kernel", kernel);
        ASSERT_TRUE(Hands().ChooseItem("ComboBox_Degree", degree));
        PassDefaultProfile();
    }

    // Profile default, acquired 统率 60, 武力 70, 政治 60, then the skill page.
    void OpenSkillPageForTheASeries() {
        PassDefaultProfile();
        Click("Btn_BaseToCur");
        Click(AbilityGroup::Acquired, TS, kRaise10, 3);
        Click(AbilityGroup::Acquired, WL, kRaise10, 4);
        Click(AbilityGroup::Acquired, ZZ, kRaise10, 3);
        Click("Btn_Next2");
        ASSERT_EQ(Record().Stage, 2);
        ASSERT_EQ(Text("Label_Left_SP"), "剩余点数：15");
    }

    void OpenPersonalPage() {
        PassDefaultProfile();
        Click("Btn_Next2");
        Click("Btn_Next3");
        ASSERT_EQ(Page(), 3);
    }

  private:
    std::unique_ptr<TForm_Main> form_;
    std::unique_ptr<headless::Hands> hands_;
};

}  // namespace dbb
