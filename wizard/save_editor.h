// The wizard window: five pages walked in order, from the member's profile to the sign-up
// report. It owns the one officer record; the check marks of its 42 skill boxes are the ticked
// skills. Its controls come from its layout; this unit holds only the handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/window.h"
#include "resources/layouts.h"
#include "rules/officer_record.h"
#include "rules/profile.h"
#include "rules/report_reader.h"
#include "wizard/check_window.h"

namespace dbb {

// A text that is no whole number where the profile page needs one. No handler catches it: the
// application's error box shows it.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TForm_Main {
  public:
    TForm_Main();
    ~TForm_Main();
    TForm_Main(const TForm_Main&) = delete;
    TForm_Main& operator=(const TForm_Main&) = delete;

    const OfficerRecord& Record() const { return record_; }
    platform::Window& Window() { return window_; }

    // Carries on from a report read back and checked, as the member's clicks would have: each
    // page's controls filled and its step run in turn. Without findings the result page opens
    // with the report exactly as read; otherwise the wizard stops on the page of the first
    // finding in the pages' order and shows it.
    void ContinueFrom(const ReadReport& report, const std::vector<Finding>& findings);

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
    // The window's command: opens the check window, or brings the open one forward.
    void Cmd_CheckChoose();
    // The check window while it is open; none before the command is chosen.
    TForm_Check* CheckWindow() {
        return check_ && check_->Window().IsOpen() ? check_.get() : nullptr;
    }
    // The twenty innate and the twenty acquired buttons, by ability and step.
    void InnateButtonClick(AbilityIndex ability, int step);
    void AcquiredButtonClick(AbilityIndex ability, int step);
    // Runs after a skill box's state has changed.
    void SkillBoxClick(SkillCode code);

  private:
    class SkillPage;

    void BindHandlers();
    void ShowStagePage();
    void GoToStage(StagePage page);
    void ShowInnateGroup();
    void ShowAcquiredGroup();
    void ShowButtonStates(AbilityGroup group);
    // What ContinueFrom puts on each page.
    void FillProfilePage(const ReadReport& report);
    void FillAbilityPage(const ReadReport& report);
    // Up to the report line `beforeLine`, not including it.
    void TickSkills(const ReadReport& report, int beforeLine);
    void FillPersonalPage(const ReadReport& report, int beforeLine);

    platform::Window window_;
    OfficerRecord record_;
    std::unique_ptr<SkillPage> skillPage_;
    std::unique_ptr<TForm_Check> check_;
};

}  // namespace dbb
