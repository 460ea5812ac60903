/*
 * Changes a box's tick, then runs its click rule, whose nested calls see the new state.
 */
#include "tests/support/skill_box_model.h"

#include <algorithm>

namespace dbb {

void SkillBoxModel::SetTicked(SkillCode code, bool ticked) {
    if (ticked_.Has(code) == ticked) return;
    ticked_.Set(code, ticked);
    ++depth_;
    deepest_ = std::max(deepest_, depth_);
    SkillBoxClick(record_, *this, *this, code);
    --depth_;
}

}  // namespace dbb
