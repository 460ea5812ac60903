// The wizard window: five pages walked in order, from the member's profile to the sign-up
// report. It owns the one officer record; the check marks of its 42 skill boxes are the ticked
// skills.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <stdexcept>

#include "rules/officer_record.h"
#include "rules/profile.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dbb {

class WizardPageControl;
class ReportMemo;

// A text that is no whole number where the profile page needs one. Nothing in the window
// catches it: the application's error box shows it.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The four buttons of an ability row, in the order of their columns' keyboard families.
enum AbilityButton : int { kRaise1 = 0, kLower1 = 1, kRaise10 = 2, kLower10 = 3 };
inline constexpr int kAbilityButtonCount = 4;
inline constexpr std::array<int, kAbilityButtonCount> kAbilityButtonSteps{+1, -1, +10, -10};

class TForm_Main : public QWidget {
    Q_OBJECT

  public:
    explicit TForm_Main(QWidget* parent = nullptr);
    ~TForm_Main() override;

    const OfficerRecord& Record() const { return record_; }
    QCheckBox* SkillBox(SkillCode code) const;

    // Handlers, named after their controls.
    void Btn_Nex1Click();
    void Btn_Back2Click();
    void Btn_Next2Click();
    void Btn_BaseToCurClick();
    void Btn_Back3Click();
    void Btn_Next3Click();
    void Btn_Back4Click();
    void Btn_Next4Click();
    void Btn_Back5Click();
    void Btn_CloseClick();
    void PageControlChange();
    // The twenty innate and the twenty acquired buttons, by ability and step.
    void InnateButtonClick(AbilityIndex ability, int step);
    void AcquiredButtonClick(AbilityIndex ability, int step);
    // Runs after a skill box's state has changed.
    void SkillBoxClick(SkillCode code);

    // The controls, under the form designer's names.
    WizardPageControl* PageControl = nullptr;
    QWidget* TSheet_Base = nullptr;
    QWidget* TSheet_Ability = nullptr;
    QWidget* TSheet_Skill = nullptr;
    QWidget* TSheet_Personal = nullptr;
    QWidget* TSheet_Result = nullptr;

    QComboBox* ComboBox_Gender = nullptr;
    QLineEdit* Edit_Age = nullptr;
    QLineEdit* Edit_Face = nullptr;
    QComboBox* ComboBox_Type = nullptr;
    QComboBox* ComboBox_Desire = nullptr;
    QComboBox* ComboBox_Belief = nullptr;
    QComboBox* ComboBox_Character = nullptr;
    QComboBox* ComboBox_Drink = nullptr;
    QComboBox* ComboBox_Care = nullptr;
    QLineEdit* Edit_Post = nullptr;
    QLineEdit* Edit_Kernel = nullptr;
    QComboBox* ComboBox_Degree = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Btn_Nex1 = nullptr;

    QGroupBox* GroupBox_XT = nullptr;
    QGroupBox* GroupBox_HT = nullptr;
    std::array<QLineEdit*, kAbilityCount> innateEdits{};    // Edit_STongshuai .. Edit_SMeili
    std::array<QLineEdit*, kAbilityCount> acquiredEdits{};  // Edit_Tongshuai .. Edit_Meili
    std::array<std::array<QPushButton*, kAbilityButtonCount>, kAbilityCount> innateButtons{};
    std::array<std::array<QPushButton*, kAbilityButtonCount>, kAbilityCount> acquiredButtons{};
    std::array<QLabel*, kAbilityCount> statusLabels{};  // Label_TS .. Label_ML
    QPushButton* Btn_BaseToCur = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* Btn_Next2 = nullptr;
    QPushButton* Btn_Back2 = nullptr;

    std::array<QLabel*, kAbilityCount> skillAbilityLabels{};  // Label_TSS .. Label_MLS
    QPlainTextEdit* Memo3 = nullptr;
    QPushButton* Btn_Back3 = nullptr;
    QPushButton* Btn_Next3 = nullptr;
    QLabel* Label_Left_SP = nullptr;

    QLineEdit* Edit_Xing = nullptr;
    QLineEdit* Edit_Ming = nullptr;
    QLineEdit* Edit_Zi = nullptr;
    QLineEdit* Edit_Yin = nullptr;
    QPlainTextEdit* Memo_Story = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QPushButton* Btn_Back4 = nullptr;
    QPushButton* Btn_Next4 = nullptr;

    ReportMemo* Memo_Result = nullptr;
    QPushButton* Btn_Close = nullptr;
    QPushButton* Btn_Back5 = nullptr;

  private:
    class SkillPage;

    // Builds every control with the values of the layout tables (save_editor_layout.cpp).
    void BuildControls();
    void BuildBasePage();
    void BuildAbilityPage();
    void BuildSkillPage();
    void BuildPersonalPage();
    void BuildResultPage();
    void SetFocusOrder();
    void ConnectHandlers();

    QString ProfileFieldText(ProfileField field) const;
    void ShowStagePage();
    void ShowInnateGroup();
    void ShowAcquiredGroup();

    OfficerRecord record_;
    std::array<QCheckBox*, 58> skillBoxes_{};  // indexed by skill code
    std::unique_ptr<SkillPage> skillPage_;
};

}  // namespace dbb
