#include "wizard/save_editor.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "jislib/jislib.h"
#include "platform/message_box.h"
#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/report.h"
#include "rules/report_check.h"
#include "rules/skill_rules.h"

// Loads the two code tables once, while this unit initialises, before the main routine runs.
static const dbb::Jislib codeTables;

namespace dbb {

using platform::BoxKind;
using platform::ShowModalBox;

namespace {

// The result page's text: every line ends with a line break, the last one too, as the forum's
// post will.
std::string ResultText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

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
    bind("Cmd_CheckChoose", &TForm_Main::Cmd_CheckChoose);
    // The forty ability buttons and the 42 skill boxes share their handlers, by ability and
    // step or by skill code.
    for (AbilityIndex ability : kAbilities) {
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            const auto button = static_cast<AbilityButton>(kind);
            const int step = kAbilityButtonSteps[static_cast<std::size_t>(kind)];
            window_.On(ClickHandlerOf(AbilityButtonName(AbilityGroup::Innate, ability, button)),
                       [this, ability, step] { InnateButtonClick(ability, step); });
            window_.On(ClickHandlerOf(AbilityButtonName(AbilityGroup::Acquired, ability, button)),
                       [this, ability, step] { AcquiredButtonClick(ability, step); });
        }
    }
    for (SkillCode code : kSkillCodes) {
        window_.On(ClickHandlerOf(SkillBoxName(code)), [this, code] { SkillBoxClick(code); });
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
    window_.SetText("Memo_Result",
                    ResultText(BuildResultReport(record_, names, story, skillPage_->Ticked())));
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

void TForm_Main::Cmd_CheckChoose() {
    if (CheckWindow() == nullptr) {
        check_ = std::make_unique<TForm_Check>(
            [this](const ReadReport& report, const std::vector<Finding>& findings) {
                ContinueFrom(report, findings);
            });
    }
    check_->Window().Show();
    check_->Window().SetFocus("Memo_Paste");
}

// ---- Carrying on from a report ----

namespace {

using F = ReportField;

struct ProfileList {
    std::string_view box;
    F field;
    std::uint8_t OfficerRecord::*value;
};
constexpr ProfileList kProfileLists[] = {
    {"ComboBox_Gender", F::Gender, &OfficerRecord::Gender},
    {"ComboBox_Type", F::Type, &OfficerRecord::Type},
    {"ComboBox_Desire", F::Desire, &OfficerRecord::Desire},
    {"ComboBox_Belief", F::Belief, &OfficerRecord::Belief},
    {"ComboBox_Character", F::Character, &OfficerRecord::Character},
    {"ComboBox_Drink", F::Drink, &OfficerRecord::Drink},
    {"ComboBox_Care", F::Care, &OfficerRecord::Care},
};

// The finding the wizard meets first walking its pages: the lowest page, then the lowest line.
const Finding* FirstOnTheWay(const std::vector<Finding>& findings) {
    const auto first =
        std::min_element(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
            return a.stage != b.stage ? a.stage < b.stage : a.line < b.line;
        });
    return first == findings.end() ? nullptr : &*first;
}

// The biography's box text whose display lines are the first `count` of `lines`: the box drops
// the empty line after a final line break, so a last line that is empty needs one more.
std::string StoryText(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count && k < lines.size(); ++k) {
        if (k > 0) text += '\n';
        text += lines[k];
    }
    if (count > 0 && count <= lines.size() && lines[count - 1].empty()) text += '\n';
    return text;
}

}  // namespace

void TForm_Main::FillProfilePage(const ReadReport& report) {
    // A value the report does not give keeps the page's start, whatever an earlier pass left.
    const OfficerRecord& read = report.record;
    for (const ProfileList& list : kProfileLists) {
        window_.SetItemIndex(list.box, report.At(list.field).Read() ? read.*list.value : 0);
    }
    window_.SetItemIndex("ComboBox_Degree", report.At(F::Degree).Read() ? read.Degree : 0);
    const std::pair<ProfileField, std::string> numbers[] = {
        {ProfileField::Age, report.At(F::Age).Read() ? Num(read.Age) : ""},
        {ProfileField::Face, report.At(F::Face).Read() ? Num(read.Face) : ""},
        {ProfileField::Post, report.At(F::Post).Read() ? Num(read.Post) : ""},
        {ProfileField::Kernel, report.At(F::Kernel).Read() ? Num(read.Kernel) : ""},
    };
    for (const auto& [field, text] : numbers) {
        const std::string_view box = ProfileBoxName(field);
        window_.SetText(box, text.empty() ? window_.Row(box).text : text);
    }
}

void TForm_Main::FillAbilityPage(const ReadReport& report) {
    const OfficerRecord& read = report.record;
    for (AbilityIndex ability : kAbilities) {
        const auto innate = static_cast<F>(static_cast<int>(F::InnateTS) + ability);
        const auto acquired = static_cast<F>(static_cast<int>(F::AcquiredTS) + ability);
        if (report.At(innate).Read()) record_.XT_Val[ability] = read.XT_Val[ability];
        if (report.At(acquired).Read()) record_.HT_Val[ability] = read.HT_Val[ability];
    }
    record_.XT_Floor =
        *std::max_element(record_.XT_Val.begin(), record_.XT_Val.end()) / kInnateRatio;
    // What is left of the budget is not printed. Grown from the printed innate values, it is
    // what the climbs from them leave; where they cannot have been the start (a value below its
    // innate one, or climbs the budget cannot pay), the innate values were changed after the
    // grow step, and the start that leaves the most is taken.
    std::int64_t spent = 0;
    bool fromPrinted = true;
    for (AbilityIndex ability : kAbilities) {
        const int innate = record_.XT_Val[ability];
        const int acquired = record_.HT_Val[ability];
        if (acquired < innate) fromPrinted = false;
        if (acquired > innate) spent += RaiseCost(record_.HT_Cap, innate, acquired - innate);
    }
    if (!fromPrinted || spent > std::max(record_.HT_Points, 0)) {
        spent = LeastAcquiredSpending(record_.HT_Val, record_.HT_Cap);
    }
    record_.HT_Left = SaturateToInt32(std::int64_t{record_.HT_Points} - spent);
    ShowInnateGroup();
    ShowAcquiredGroup();
}

void TForm_Main::TickSkills(const ReadReport& report, int beforeLine) {
    // The boxes are set while the record is still on the ability page, where the skill rules
    // stay out of a box's change: the ticks are the report's, whatever order the member found
    // for them. Their points are charged once, after.
    record_.Stage = kAbilityPage;
    for (const ReadSkill& skill : report.skills) {
        if (skill.at.line >= beforeLine) continue;
        window_.SetChecked(SkillBoxName(skill.code), true);
        record_.SP_Left -= Skill(skill.code).cost;
    }
    record_.Stage = kSkillPage;
    window_.SetText("Label_Left_SP", LeftSkillPointsText(record_.SP_Left));
}

void TForm_Main::FillPersonalPage(const ReadReport& report, int beforeLine) {
    const std::pair<std::string_view, F> boxes[] = {
        {"Edit_Xing", F::Xing}, {"Edit_Ming", F::Ming}, {"Edit_Zi", F::Zi}, {"Edit_Yin", F::Yin}};
    const std::string* names[] = {&report.names.xing, &report.names.ming, &report.names.zi,
                                  &report.names.yin};
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        const SourceLine& at = report.At(boxes[k].second);
        window_.SetText(boxes[k].first, at.Read() && at.line < beforeLine ? *names[k] : "");
    }
    std::size_t story = 0;
    while (story < report.storySources.size() && story < report.storyLines.size() &&
           report.storySources[story].line < beforeLine) {
        ++story;
    }
    window_.SetText("Memo_Story", StoryText(report.storyLines, story));
}

void TForm_Main::ContinueFrom(const ReadReport& report, const std::vector<Finding>& findings) {
    // Nothing of an earlier pass stays: the record and the ticks start afresh (on the profile
    // page, so that unticking charges nothing), and so do the pages the report does not reach.
    record_.Stage = kProfilePage;
    ResetRecord(record_, *skillPage_);
    FillPersonalPage(report, 0);
    window_.SetText("Memo_Result", "");
    const Finding* first = FirstOnTheWay(findings);
    const int stop = first != nullptr ? first->stage : kResultPage;
    const int beforeLine = first != nullptr ? first->line : INT_MAX;
    FillProfilePage(report);
    if (stop > kProfilePage) {
        Btn_Nex1Click();
        // A refusal of the profile step has been shown, and the wizard stays where it stopped.
        if (record_.Stage != kAbilityPage) return;
        FillAbilityPage(report);
    }
    if (stop > kAbilityPage) {
        Btn_Next2Click();
        TickSkills(report, stop == kSkillPage ? beforeLine : INT_MAX);
    }
    if (stop > kSkillPage) {
        Btn_Next3Click();
        FillPersonalPage(report, stop == kPersonalPage ? beforeLine : INT_MAX);
    }
    // A finding on the result page (the report's own arithmetic) shows the report the wizard
    // writes from what was read.
    if (first != nullptr && stop == kResultPage) Btn_Next4Click();
    GoToStage(static_cast<StagePage>(stop));
    if (first != nullptr) {
        ShowModalBox(BoxKind::Message, first->text);
        return;
    }
    window_.SetText("Memo_Result", ResultText(report.lines));
}

}  // namespace dbb
