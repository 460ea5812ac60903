#include "wizard/save_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "jislib/jislib.h"
#include "rules/abilities.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "rules/skill_rules.h"
#include "wizard/message_box.h"
#include "wizard/page_control.h"
#include "wizard/text_boxes.h"

// Loads the two code tables once, while this unit initialises, before the main routine runs.
static const dbb::Jislib codeTables;

namespace dbb {
namespace {

// Labels size themselves to their caption, as the layout's labels do.
void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->resize(label->fontMetrics().horizontalAdvance(caption), label->height());
}

// Every button of a group is set from the states, whatever it showed before.
template <typename States>
void ApplyButtonStates(
    const std::array<std::array<QPushButton*, kAbilityButtonCount>, kAbilityCount>& buttons,
    const States& states) {
    for (AbilityIndex ability : kAbilities) {
        const auto& state = states[ability];
        const auto& row = buttons[ability];
        row[kRaise1]->setEnabled(state.raise1);
        row[kLower1]->setEnabled(state.lower1);
        row[kRaise10]->setEnabled(state.raise10);
        row[kLower10]->setEnabled(state.lower10);
    }
}

}  // namespace

// The skill boxes as the rules see them, and what a box's click operation shows.
class TForm_Main::SkillPage final : public SkillBoxes, public SkillPageView {
  public:
    explicit SkillPage(TForm_Main& form) : form_(form) {}

    bool IsTicked(SkillCode code) const override { return form_.SkillBox(code)->isChecked(); }
    // QCheckBox emits toggled at once and only on a real change, so a box set back inside its
    // own click operation runs the opposite operation nested, before the outer one goes on.
    void SetTicked(SkillCode code, bool ticked) override {
        form_.SkillBox(code)->setChecked(ticked);
    }

    void ShowMessage(std::string_view text) override {
        ShowModalBox(BoxKind::Message, QString::fromUtf8(text));
    }
    void ShowLeftSkillPoints(const std::string& caption) override {
        SetCaption(form_.Label_Left_SP, QString::fromUtf8(caption));
    }

  private:
    TForm_Main& form_;
};

TForm_Main::TForm_Main(QWidget* parent)
    : QWidget(parent, Qt::Window), skillPage_(std::make_unique<SkillPage>(*this)) {
    BuildControls();
    ConnectHandlers();
    ResetRecord(record_, *skillPage_);
    record_.Stage = 0;
}

TForm_Main::~TForm_Main() = default;

QCheckBox* TForm_Main::SkillBox(SkillCode code) const {
    return skillBoxes_.at(static_cast<std::size_t>(code));
}

void TForm_Main::ConnectHandlers() {
    // Every handler runs inside the one guard that shows an escaping error in the error box.
    const auto onClick = [this](QPushButton* button, void (TForm_Main::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };
    connect(PageControl, &WizardPageControl::userChangedPage, this,
            Guarded([this] { PageControlChange(); }));
    onClick(Btn_Nex1, &TForm_Main::Btn_Nex1Click);
    onClick(Btn_Back2, &TForm_Main::Btn_Back2Click);
    onClick(Btn_Next2, &TForm_Main::Btn_Next2Click);
    onClick(Btn_BaseToCur, &TForm_Main::Btn_BaseToCurClick);
    onClick(Btn_Back3, &TForm_Main::Btn_Back3Click);
    onClick(Btn_Next3, &TForm_Main::Btn_Next3Click);
    onClick(Btn_Back4, &TForm_Main::Btn_Back4Click);
    onClick(Btn_Next4, &TForm_Main::Btn_Next4Click);
    onClick(Btn_Back5, &TForm_Main::Btn_Back5Click);
    onClick(Btn_Close, &TForm_Main::Btn_CloseClick);
    for (AbilityIndex ability : kAbilities) {
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            const int step = kAbilityButtonSteps[static_cast<std::size_t>(kind)];
            connect(innateButtons[ability][kind], &QPushButton::clicked, this,
                    Guarded([this, ability, step] { InnateButtonClick(ability, step); }));
            connect(acquiredButtons[ability][kind], &QPushButton::clicked, this,
                    Guarded([this, ability, step] { AcquiredButtonClick(ability, step); }));
        }
    }
    for (SkillCode code : kSkillCodes) {
        connect(SkillBox(code), &QCheckBox::toggled, this,
                Guarded([this, code] { SkillBoxClick(code); }));
    }
}

void TForm_Main::ShowStagePage() {
    PageControl->setCurrentIndex(record_.Stage);
}

void TForm_Main::ShowInnateGroup() {
    for (AbilityIndex ability : kAbilities) {
        innateEdits[ability]->setText(QString::number(record_.XT_Val[ability]));
    }
    GroupBox_XT->setTitle(QString::fromUtf8(InnateGroupCaption(record_)));
    ApplyButtonStates(innateButtons, InnateButtonStates(record_));
}

void TForm_Main::ShowAcquiredGroup() {
    for (AbilityIndex ability : kAbilities) {
        acquiredEdits[ability]->setText(QString::number(record_.HT_Val[ability]));
    }
    GroupBox_HT->setTitle(QString::fromUtf8(AcquiredGroupCaption(record_)));
    ApplyButtonStates(acquiredButtons, AcquiredButtonStates(record_));
    for (AbilityIndex ability : kAbilities) {
        SetCaption(statusLabels[ability],
                   QString::fromUtf8(AcquiredStatusText(record_.HT_Cap, record_.HT_Val[ability])));
    }
}

QString TForm_Main::ProfileFieldText(ProfileField field) const {
    switch (field) {
        case ProfileField::Age:
            return Edit_Age->text();
        case ProfileField::Face:
            return Edit_Face->text();
        case ProfileField::Post:
            return Edit_Post->text();
        case ProfileField::Kernel:
            return Edit_Kernel->text();
        case ProfileField::None:
            break;
    }
    return {};
}

void TForm_Main::Btn_Nex1Click() {
    const ProfilePage page{
        .gender = ComboBox_Gender->currentIndex(),
        .age = Edit_Age->text().toStdString(),
        .face = Edit_Face->text().toStdString(),
        .type = ComboBox_Type->currentIndex(),
        .desire = ComboBox_Desire->currentIndex(),
        .belief = ComboBox_Belief->currentIndex(),
        .character = ComboBox_Character->currentIndex(),
        .drink = ComboBox_Drink->currentIndex(),
        .care = ComboBox_Care->currentIndex(),
        .post = Edit_Post->text().toStdString(),
        .kernel = Edit_Kernel->text().toStdString(),
        .degree = ComboBox_Degree->currentIndex(),
    };
    const ProfileOutcome outcome = RunProfileStep(record_, *skillPage_, page);
    switch (outcome.refusal) {
        case ProfileRefusal::None:
            break;
        case ProfileRefusal::Age:
            ShowModalBox(BoxKind::Message, QString::fromUtf8(outcome.message));
            Edit_Age->setFocus();
            return;
        case ProfileRefusal::Face:
            ShowModalBox(BoxKind::Message, QString::fromUtf8(outcome.message));
            Edit_Face->setFocus();
            return;
        case ProfileRefusal::NotInteger:
            // The box quotes the text, shortened when long; the edit box keeps all of it.
            throw ConversionError(
                NotIntegerMessage(QuotedInBox(ProfileFieldText(outcome.field)).toStdString()));
    }
    // The whole ability page shows the fresh record, never what an earlier pass left there.
    ShowInnateGroup();
    ShowAcquiredGroup();
    SetCaption(Label_Left_SP, QString::fromUtf8(SkillPointsCaption(record_.SP_Left)));
    ShowStagePage();
}

void TForm_Main::InnateButtonClick(AbilityIndex ability, int step) {
    AdjustInnate(record_, ability, step);
    ShowInnateGroup();
    // The acquired values may not go below the innate ones: their lowering buttons follow.
    ApplyButtonStates(acquiredButtons, AcquiredButtonStates(record_));
}

void TForm_Main::AcquiredButtonClick(AbilityIndex ability, int step) {
    AdjustAcquired(record_, ability, step);
    ShowAcquiredGroup();
}

void TForm_Main::Btn_BaseToCurClick() {
    const GrowOutcome outcome = GrowAcquired(record_);
    if (outcome.refused) {
        ShowModalBox(BoxKind::Message, QString::fromUtf8(outcome.message));
        innateEdits[TS]->selectAll();
        innateEdits[TS]->setFocus();
        return;
    }
    ShowAcquiredGroup();
}

void TForm_Main::Btn_Back2Click() {
    record_.Stage = 0;
    ShowStagePage();
}

void TForm_Main::Btn_Next2Click() {
    const AbilityPageSummary summary = FinishAbilityPage(record_, *skillPage_);
    for (AbilityIndex ability : kAbilities) {
        SetCaption(skillAbilityLabels[ability], QString::fromUtf8(summary.abilityLabels[ability]));
    }
    SetCaption(Label_Left_SP, QString::fromUtf8(summary.skillPointsCaption));
    ShowStagePage();
}

void TForm_Main::SkillBoxClick(SkillCode code) {
    dbb::SkillBoxClick(record_, *skillPage_, *skillPage_, code);
}

void TForm_Main::Btn_Back3Click() {
    record_.Stage = 1;
    ShowStagePage();
}

void TForm_Main::Btn_Next3Click() {
    record_.Stage = 3;
    ShowStagePage();
}

void TForm_Main::Btn_Back4Click() {
    record_.Stage = 2;
    ShowStagePage();
}

void TForm_Main::Btn_Next4Click() {
    const PersonalNames names{
        .xing = Edit_Xing->text().toStdString(),
        .ming = Edit_Ming->text().toStdString(),
        .zi = Edit_Zi->text().toStdString(),
        .yin = Edit_Yin->text().toStdString(),
    };
    const QStringList storyLines = DisplayLines(*Memo_Story);
    std::vector<std::string> story;
    std::transform(storyLines.begin(), storyLines.end(), std::back_inserter(story),
                   [](const QString& line) { return line.toStdString(); });
    // Every line ends with a line break, the last one too, as the forum's post will.
    QString report;
    for (const std::string& line : BuildResultReport(record_, names, story, skillPage_->Ticked())) {
        report += QString::fromUtf8(line) + u'\n';
    }
    Memo_Result->setPlainText(report);
    record_.Stage = 4;
    ShowStagePage();
}

void TForm_Main::Btn_Back5Click() {
    record_.Stage = 3;
    ShowStagePage();
}

void TForm_Main::Btn_CloseClick() {
    close();
}

void TForm_Main::PageControlChange() {
    ShowStagePage();
}

}  // namespace dbb
