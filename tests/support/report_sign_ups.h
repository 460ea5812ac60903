// Sign-ups made of the member's clicks through the real rules, each ending in the report the
// wizard writes: a table that reaches every rule a report can show, for the tests that read
// reports back, the fuzzers' seeds and the benchmark's thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/officer_record.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "tests/support/skill_box_model.h"

namespace dbb::sign_ups {

// Presses toward a value: "+10" or "-10" while they do not pass it, then single steps, each only
// while its button is enabled, as a member's hand would.
struct Aim {
    AbilityIndex ability;
    int value;
};

struct Clicks {
    std::string_view title;
    ProfilePage profile;
    std::vector<Aim> innate;  // before the grow step
    bool grow = true;
    std::vector<Aim> innateAfterGrow;  // the innate buttons stay live after the grow step
    std::vector<Aim> acquired;
    std::vector<Aim> innateLast;  // after the acquired presses
    std::vector<SkillCode> skillClicks;
    PersonalNames names;
    std::vector<std::string> story;
};

struct Written {
    OfficerRecord record;
    TickedSkills ticked;
    PersonalNames names;
    std::vector<std::string> story;
    std::vector<std::string> lines;
};

inline void PressToward(OfficerRecord& record, bool innate, const Aim& aim) {
    const auto i = static_cast<std::size_t>(aim.ability);
    for (int guard = 0; guard < 200; ++guard) {
        const int now = innate ? record.XT_Val[i] : record.HT_Val[i];
        if (now == aim.value) return;
        const AbilityButtons buttons =
            innate ? InnateButtonStates(record)[i] : AcquiredButtonStates(record)[i];
        const int gap = aim.value - now;
        int step = 0;
        if (gap >= 10 && buttons.raise10) {
            step = 10;
        } else if (gap > 0 && buttons.raise1) {
            step = 1;
        } else if (gap <= -10 && buttons.lower10) {
            step = -10;
        } else if (gap < 0 && buttons.lower1) {
            step = -1;
        } else {
            return;  // the buttons go no further
        }
        if (innate) {
            AdjustInnate(record, aim.ability, step);
        } else {
            AdjustAcquired(record, aim.ability, step);
        }
    }
}

inline Written Play(const Clicks& clicks) {
    Written out;
    OfficerRecord& record = out.record;
    SkillBoxModel boxes(record);
    RunProfileStep(record, boxes, clicks.profile);
    for (const Aim& aim : clicks.innate) PressToward(record, true, aim);
    if (clicks.grow) GrowAcquired(record);
    for (const Aim& aim : clicks.innateAfterGrow) PressToward(record, true, aim);
    for (const Aim& aim : clicks.acquired) PressToward(record, false, aim);
    for (const Aim& aim : clicks.innateLast) PressToward(record, true, aim);
    FinishAbilityPage(record, boxes);
    for (SkillCode code : clicks.skillClicks) boxes.Click(code);
    out.ticked = boxes.ticked();
    out.names = clicks.names;
    out.story = clicks.story;
    out.lines = BuildResultReport(record, out.names, out.story, out.ticked);
    return out;
}

inline ProfilePage Profile(std::string post, std::string kernel, int degree, int drink = 0) {
    ProfilePage page;
    page.post = std::move(post);
    page.kernel = std::move(kernel);
    page.degree = degree;
    page.drink = drink;
    return page;
}

// The table: between them the sign-ups reach the bonus tables' rows, the breakthrough bands up
// to 100, every series' levels, the exemption at a sum of exactly 300, 天文 beside 仙人 at 智力
// 100, 仙人 taking every point, 酒豪, acquired values never grown or lowered below the innate
// values after a change, unspent points, and names and biographies at their limits.
inline std::vector<Clicks> Table() {
    std::vector<Clicks> table;
    {
        Clicks c;
        c.title = "the form as it opens, nothing pressed";
        c.grow = false;
        table.push_back(c);
    }
    {
        Clicks c;
        c.title = "the highest bonuses, 智力 through every band to 100 with 天文 and 仙人";
        c.profile = Profile("1000", "30", 5, 1);
        c.innate = {{ZZ, 24}, {ML, 26}, {ZL, 40}};
        c.acquired = {{ZL, 100}, {ML, 70}, {ZZ, 60}, {TS, 60}};
        c.skillClicks = {10, 26, 25, 56, 40};  // 足止 混乱 天文 仙人 酒豪
        c.names = {"诸葛", "亮", "孔明", "Kongming"};
        c.story = {"卧龙先生", "", "隐居隆中，躬耕陇亩"};
        table.push_back(c);
    }
    {
        Clicks c;
        c.title = "武力 95 exempts series D at a sum of exactly 300";
        c.profile = Profile("600", "12", 1);
        c.acquired = {{WL, 95}, {TS, 50}, {ZL, 55}, {ZZ, 50}, {ML, 50}};
        c.skillClicks = {3, 0, 34, 35, 21};  // 治安 突击 螺旋 三段 气合
        c.names = {"张", "飞", "翼德", "Zhang"};
        table.push_back(c);
    }
    {
        Clicks c;
        c.title = "面骂 after 论破, and series A and B to their third level";
        c.profile = Profile("820", "40", 4);
        c.innate = {{WL, 20}, {ZL, 40}};
        c.acquired = {{ZL, 82}, {ML, 80}, {ZZ, 70}, {TS, 70}, {WL, 60}};
        c.skillClicks = {14, 2, 47, 45, 7, 46, 31, 1, 17, 24};
        c.names = {"庞", "统", "士元", ""};
        c.story = {"凤雏"};
        table.push_back(c);
    }
    {
        Clicks c;
        c.title = "仙人 takes every point of a small budget";
        c.profile = Profile("50", "0", 0);
        c.acquired = {{ZZ, 60}};
        c.skillClicks = {56, 7};  // the second is refused
        table.push_back(c);
    }
    {
        Clicks c;
        c.title = "never grown: innate values changed, the acquired buttons from 30";
        c.profile = Profile("300", "5", 2, 2);
        c.grow = false;
        c.innate = {{ZZ, 8}, {TS, 40}, {WL, 40}, {ZL, 40}, {ML, 22}};
        c.acquired = {{ML, 60}, {TS, 85}};
        c.skillClicks = {40, 1, 16};  // 酒豪 训练 一齐 (一齐 refused: 武力 below 60)
        table.push_back(c);
    }
    {
        Clicks c;
        c.title = "lowered below the grow point after the innate value came down, then raised";
        c.profile = Profile("150", "-3", 0);
        c.innateAfterGrow = {{TS, 8}, {WL, 40}};
        c.acquired = {{TS, 8}, {ZZ, 60}, {ZL, 60}};
        c.innateLast = {{TS, 20}};
        c.skillClicks = {7, 5, 57};
        c.story = {"", "一", "", ""};
        table.push_back(c);
    }
    {
        Clicks c;
        c.title = "unspent points and every bonus row below a hundred posts";
        c.profile = Profile("9", "-40", 3);
        c.innate = {{TS, 6}, {WL, 6}, {ZL, 6}, {ZZ, 6}, {ML, 6}};
        c.acquired = {{ML, 20}};
        c.names = {"abcdefg", "三个字", "子", "0123456789"};
        table.push_back(c);
    }
    return table;
}

}  // namespace dbb::sign_ups
