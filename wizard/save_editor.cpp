#include "wizard/save_editor.h"

#include <string>
#include <string_view>
#include <vector>

#include "jislib/jislib.h"
#include "platform/message_box.h"
#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/report.h"
#include "rules/skill_rules.h"

// Loads the two code tables once, while this unit initialises, before the main routine runs.
static const dbb::Jislib codeTables;

namespace dbb {

using platform::BoxKind;
using platform::ShowModalBox;

// The skill boxes as the rules see them, and what a box's click operation shows.
class TForm_Main::SkillPage final : public SkillBoxes, public SkillPageView {
  public:
    explicit SkillPage(TForm_Main& form) : form_(form) {}

    bool IsTicked(SkillCode code) const override {
        return form_.window_.Checked(SkillBoxName(code));
    }
    // The box's click operation runs at once on a real change, so a box set back inside its own
    // click operation runs the opposite operation nested, before the outer one goes on.
    void SetTicked(SkillCode code, bool ticked) override {
        form_.window_.SetChecked(SkillBoxName(code), ticked);
    }

    void ShowMessage(std::string_view text) override { ShowModalBox(BoxKind::Message, text); }
    void ShowLeftSkillPoints(const std::string& caption) override {
        form_.window_.SetText("Label_Left_SP", caption);
    }

  private:
    TForm_Main& form_;
};

TForm_Main::TForm_Main()
    : window_(MainFormLayout()), skillPage_(std::make_unique<SkillPage>(*this)) {
    BindHandlers();
    ResetRecord(record_, *skillPage_);
    record_.Stage = kProfilePage;
}

TForm_Main::~TForm_Main() = default;

void TForm_Main::BindHandlers() {
    const auto bind = [this](std::string_view name, void (TForm_Main::*handler)()) {
        window_.On(name, [this, handler] { (this->*handler)(); });
    };
    bind("PageControlChange", &TForm_Main::PageControlChange);
    bind("Btn_Nex1Click", &TForm_Main::Btn_Nex1Click);
    bind("Btn_Back2Click", &TForm_Main::Btn_Back2Click);
    bind("Btn_Next2Click", &TForm_Main::Btn_Next2Click);
    bind("Btn_BaseToCurClick", &TForm_Main::Btn_BaseToCurClick);
    bind("Btn_Back3Click", &TForm_Main::Btn_Back3Click);
    bind("Btn_Next3Click", &TForm_Main::Btn_Next3Click);
    bind("Btn_Back4Click", &TForm_Main::Btn_Back4Click);
    bind("Btn_Next4Click", &TForm_Main::Btn_Next4Click);
    bind("Btn_Back5Click", &TForm_Main::Btn_Back5Click);
    bind("Btn_CloseClick", &TForm_Main::Btn_CloseClick);
    // The forty ability buttons and the 42 skill boxes share their handlers, by ability and
    // step or by skill code.
    for (AbilityIndex ability : kAbilities) {
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            const auto button = static_cast<AbilityButton>(kind);
            const int step = kAbilityButtonSteps[static_cast<std::size_t>(kind)];
            window_.On(AbilityButtonName(AbilityGroup::Innate, ability, button) + "Click",
                       [this, ability, step] { InnateButtonClick(ability, step); });
            window_.On(AbilityButtonName(AbilityGroup::Acquired, ability, button) + "Click",
                       [this, ability, step] { AcquiredButtonClick(ability, step); });
        }
    }
    for (SkillCode code : kSkillCodes) {
        window_.On(SkillBoxName(code) + "Click", [this, code] { SkillBoxClick(code); });
    }
}

void TForm_Main::ShowStagePage() {
    window_.ShowPage("PageControl", record_.Stage);
}

void TForm_Main::GoToStage(StagePage page) {
    record_.Stage = page;
    ShowStagePage();
}

// Every button of a group is set from the states, whatever it showed before.
void TForm_Main::ShowButtonStates(AbilityGroup group) {
    const std::array<AbilityButtons, kAbilityCount> states =
        group == AbilityGroup::Innate ? InnateButtonStates(record_) : AcquiredButtonStates(record_);
    for (AbilityIndex ability : kAbilities) {
        const AbilityButtons& state = states[ability];
        const auto name = [&](AbilityButton button) {
            return AbilityButtonName(group, ability, button);
        };
        window_.SetEnabled(name(kRaise1), state.raise1);
        window_.SetEnabled(name(kLower1), state.lower1);
        window_.SetEnabled(name(kRaise10), state.raise10);
        window_.SetEnabled(name(kLower10), state.lower10);
    }
}

void TForm_Main::ShowInnateGroup() {
    for (AbilityIndex ability : kAbilities) {
        window_.SetText(AbilityEditName(AbilityGroup::Innate, ability),
                        std::to_string(record_.XT_Val[ability]));
    }
    window_.SetText("GroupBox_XT", InnateGroupCaption(record_));
    ShowButtonStates(AbilityGroup::Innate);
}

void TForm_Main::ShowAcquiredGroup() {
    for (AbilityIndex ability : kAbilities) {
        window_.SetText(AbilityEditName(AbilityGroup::Acquired, ability),
                        std::to_string(record_.HT_Val[ability]));
    }
    window_.SetText("GroupBox_HT", AcquiredGroupCaption(record_));
    ShowButtonStates(AbilityGroup::Acquired);
    for (AbilityIndex ability : kAbilities) {
        window_.SetText(StatusLabelName(ability),
                        AcquiredStatusText(record_.HT_Cap, record_.HT_Val[ability]));
    }
}

namespace {

// The profile page's boxes that hold numbers, by the field the profile step names.
std::string_view ProfileBoxName(ProfileField field) {
    switch (field) {
        case ProfileField::Age:
            return "Edit_Age";
        case ProfileField::Face:
            return "Edit_Face";
        case ProfileField::Post:
            return "Edit_Post";
        case ProfileField::Kernel:
            return "Edit_Kernel";
        case ProfileField::None:
            break;
    }
    return {};
}

}  // namespace

void TForm_Main::Btn_Nex1Click() {
    const ProfilePage page{
        .gender = window_.ItemIndex("ComboBox_Gender"),
        .age = window_.Text(ProfileBoxName(ProfileField::Age)),
        .face = window_.Text(ProfileBoxName(ProfileField::Face)),
        .type = window_.ItemIndex("ComboBox_Type"),
        .desire = window_.ItemIndex("ComboBox_Desire"),
        .belief = window_.ItemIndex("ComboBox_Belief"),
        .character = window_.ItemIndex("ComboBox_Character"),
        .drink = window_.ItemIndex("ComboBox_Drink"),
        .care = window_.ItemIndex("ComboBox_Care"),
        .post = window_.Text(ProfileBoxName(ProfileField::Post)),
        .kernel = window_.Text(ProfileBoxName(ProfileField::Kernel)),
        .degree = window_.ItemIndex("ComboBox_Degree"),
    };
    const ProfileOutcome outcome = RunProfileStep(record_, *skillPage_, page);
    switch (outcome.refusal) {
        case ProfileRefusal::None:
            break;
        case ProfileRefusal::Age:
        case ProfileRefusal::Face:
            ShowModalBox(BoxKind::Message, outcome.message);
            window_.SetFocus(ProfileBoxName(outcome.field));
            return;
        case ProfileRefusal::NotInteger:
            // The box quotes the text, shortened when long; the edit box keeps all of it.
            throw ConversionError(NotIntegerMessage(
                platform::QuotedInBox(window_.Text(ProfileBoxName(outcome.field)))));
    }
    // The whole ability page shows the fresh record, never what an earlier pass left there.
    ShowInnateGroup();
    ShowAcquiredGroup();
    window_.SetText("Label_Left_SP", SkillPointsCaption(record_.SP_Left));
    ShowStagePage();
}

void TForm_Main::InnateButtonClick(AbilityIndex ability, int step) {
    AdjustInnate(record_, ability, step);
    ShowInnateGroup();
    // The acquired values may not go below the innate ones: their lowering buttons follow.
    ShowButtonStates(AbilityGroup::Acquired);
}

void TForm_Main::AcquiredButtonClick(AbilityIndex ability, int step) {
    AdjustAcquired(record_, ability, step);
    ShowAcquiredGroup();
}

void TForm_Main::Btn_BaseToCurClick() {
    const GrowOutcome outcome = GrowAcquired(record_);
    if (outcome.refused) {
        ShowModalBox(BoxKind::Message, outcome.message);
        const std::string first = AbilityEditName(AbilityGroup::Innate, TS);
        window_.SelectAll(first);
        window_.SetFocus(first);
        return;
    }
    ShowAcquiredGroup();
}

void TForm_Main::Btn_Back2Click() {
    GoToStage(kProfilePage);
}

void TForm_Main::Btn_Next2Click() {
    const AbilityPageSummary summary = FinishAbilityPage(record_, *skillPage_);
    for (AbilityIndex ability : kAbilities) {
        window_.SetText(SkillAbilityLabelName(ability), summary.abilityLabels[ability]);
    }
    window_.SetText("Label_Left_SP", summary.skillPointsCaption);
    ShowStagePage();
}

void TForm_Main::SkillBoxClick(SkillCode code) {
    dbb::SkillBoxClick(record_, *skillPage_, *skillPage_, code);
}

void TForm_Main::Btn_Back3Click() {
    GoToStage(kAbilityPage);
}

void TForm_Main::Btn_Next3Click() {
    GoToStage(kPersonalPage);
}

void TForm_Main::Btn_Back4Click() {
    GoToStage(kSkillPage);
}

void TForm_Main::Btn_Next4Click() {
    const PersonalNames names{
        .xing = window_.Text("Edit_Xing"),
        .ming = window_.Text("Edit_Ming"),
        .zi = window_.Text("Edit_Zi"),
        .yin = window_.Text("Edit_Yin"),
    };
    // The biography as the box shows it, wrapped at its width.
    const std::vector<std::string> story = window_.DisplayLines("Memo_Story");
    // Every line ends with a line break, the last one too, as the forum's post will.
    std::string report;
    for (const std::string& line : BuildResultReport(record_, names, story, skillPage_->Ticked())) {
        report += line;
        report += '\n';
    }
    window_.SetText("Memo_Result", report);
    GoToStage(kResultPage);
}

void TForm_Main::Btn_Back5Click() {
    GoToStage(kPersonalPage);
}

void TForm_Main::Btn_CloseClick() {
    window_.Close();
}

void TForm_Main::PageControlChange() {
    ShowStagePage();
}

}  // namespace dbb
