// The 42 skill boxes without a window: every real change of a box's state runs its click
// operation once, exactly as a check box does, so nested refusals behave as on screen.
#pragma once

#include <string>
#include <vector>

#include "rules/officer_record.h"
#include "rules/skill_rules.h"

namespace dbb {

// Plain flags with no click operations, for rules that only need the boxes cleared or read.
class PlainSkillBoxes final : public SkillBoxes {
  public:
    explicit PlainSkillBoxes(TickedSkills& ticked) : ticked_(ticked) {}
    bool IsTicked(SkillCode code) const override { return ticked_.Has(code); }
    void SetTicked(SkillCode code, bool ticked) override { ticked_.Set(code, ticked); }

  private:
    TickedSkills& ticked_;
};

class SkillBoxModel final : public SkillBoxes, public SkillPageView {
  public:
    explicit SkillBoxModel(OfficerRecord& record) : record_(record) {}

    bool IsTicked(SkillCode code) const override { return ticked_.Has(code); }
    void SetTicked(SkillCode code, bool ticked) override;
    // The member clicks a box: its state flips.
    void Click(SkillCode code) { SetTicked(code, !IsTicked(code)); }

    void ShowMessage(std::string_view text) override { messages_.emplace_back(text); }
    void ShowLeftSkillPoints(const std::string& caption) override { label_ = caption; }

    const TickedSkills& ticked() const { return ticked_; }
    const std::vector<std::string>& messages() const { return messages_; }
    void ClearMessages() { messages_.clear(); }
    const std::string& label() const { return label_; }
    void SetLabel(std::string caption) { label_ = std::move(caption); }
    int deepestNesting() const { return deepest_; }
    void ResetNesting() { deepest_ = 0; }

  private:
    OfficerRecord& record_;
    TickedSkills ticked_;
    std::vector<std::string> messages_;
    std::string label_ = "剩余点数：0";
    int depth_ = 0;
    int deepest_ = 0;
};

}  // namespace dbb
