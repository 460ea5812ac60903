// A sign-up made of clicks through the real rules, chosen by the fuzzer's bytes: a profile the
// step accepts, presses on the forty ability buttons (each only while enabled) and the grow step
// in any order, skill clicks, names and a biography within their boxes. Shared by the report
// fuzzers.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "tests/support/report_sign_ups.h"
#include "tests/support/skill_box_model.h"

namespace dbb::fuzz {

inline std::string Number(FuzzedDataProvider& in, std::int32_t low, std::int32_t high) {
    return Num(in.ConsumeBool() ? in.ConsumeIntegralInRange(low, high)
                                : in.ConsumeIntegral<std::int32_t>());
}

// Texts the boxes take: every character has a code, and the bytes fit.
inline std::string Pick(FuzzedDataProvider& in, std::initializer_list<const char*> texts) {
    const auto index = in.ConsumeIntegralInRange<std::size_t>(0, texts.size() - 1);
    return *(texts.begin() + index);
}

inline sign_ups::Written PlaySignUp(FuzzedDataProvider& in) {
    sign_ups::Written out;
    OfficerRecord& record = out.record;
    SkillBoxModel boxes(record);
    ProfilePage page;
    page.gender = in.ConsumeIntegralInRange(0, 1);
    page.age = Num(in.ConsumeIntegralInRange(1, 99));
    page.face = Num(in.ConsumeIntegralInRange(0, INT32_MAX));
    page.type = in.ConsumeIntegralInRange(0, 5);
    page.desire = in.ConsumeIntegralInRange(0, 2);
    page.belief = in.ConsumeIntegralInRange(0, 4);
    page.character = in.ConsumeIntegralInRange(0, 3);
    page.drink = in.ConsumeIntegralInRange(0, 2);
    page.care = in.ConsumeIntegralInRange(0, 2);
    page.post = Number(in, -20, 1200);
    page.kernel = Number(in, -20, 40);
    page.degree = in.ConsumeIntegralInRange(0, 5);
    RunProfileStep(record, boxes, page);

    // Ability page: 0..39 innate, 40..79 acquired, 80..89 grow, 90..99 leave the page.
    constexpr int kSteps[4] = {+1, -1, +10, -10};
    for (int presses = 0; presses < 400 && in.remaining_bytes() > 0; ++presses) {
        const int key = in.ConsumeIntegralInRange(0, 99);
        if (key >= 90) break;
        if (key >= 80) {
            GrowAcquired(record);
            continue;
        }
        const auto ability = static_cast<AbilityIndex>(key % kAbilityCount);
        const int step = kSteps[key / kAbilityCount % 4];
        const bool innate = key < 40;
        const AbilityButtons buttons =
            (innate ? InnateButtonStates(record) : AcquiredButtonStates(record))[ability];
        const bool enabled = step == 1    ? buttons.raise1
                             : step == -1 ? buttons.lower1
                             : step == 10 ? buttons.raise10
                                          : buttons.lower10;
        if (!enabled) continue;
        if (innate) {
            AdjustInnate(record, ability, step);
        } else {
            AdjustAcquired(record, ability, step);
        }
    }
    FinishAbilityPage(record, boxes);
    const int clicks = in.ConsumeIntegralInRange(0, 30);
    for (int k = 0; k < clicks; ++k) {
        boxes.Click(kSkillCodes[in.ConsumeIntegralInRange<std::size_t>(0, kSkillCount - 1)]);
    }
    out.ticked = boxes.ticked();
    out.names = {Pick(in, {"", "张", "诸葛", "司马懿", "abcdefg"}),
                 Pick(in, {"", "飞", "孔明", "Liang"}), Pick(in, {"", "翼德", "x"}),
                 Pick(in, {"", "Kongming", "Zhang Fei"})};
    const int storyLines = in.ConsumeIntegralInRange(0, 4);
    for (int k = 0; k < storyLines; ++k) {
        out.story.push_back(Pick(in, {"", "卧龙先生", "隐居隆中，躬耕陇亩", "a b"}));
    }
    out.lines = BuildResultReport(record, out.names, out.story, out.ticked);
    return out;
}

}  // namespace dbb::fuzz
