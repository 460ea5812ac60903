// Each member action as the window runs it: the rule, then what the refresh reads back.
#include <benchmark/benchmark.h>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

// The record, boxes and page are shared by the iterations, so from the second one on the step runs
// over a record it has already been through.
void BM_ProfileStep(benchmark::State& state) {
    OfficerRecord record;
    TickedSkills ticked;
    PlainSkillBoxes boxes(ticked);
    ProfilePage page;
    page.post = "1234";
    page.kernel = "17";
    page.degree = 3;
    for (auto _ : state) {
        ProfileOutcome outcome = RunProfileStep(record, boxes, page);
        benchmark::DoNotOptimize(outcome);
        std::string caption = AcquiredGroupCaption(record);
        benchmark::DoNotOptimize(caption);
    }
}
BENCHMARK(BM_ProfileStep);

void BM_InnateStepWithButtonStates(benchmark::State& state) {
    OfficerRecord record;
    record.XT_Val = {30, 30, 30, 30, 30};
    int step = -1;
    for (auto _ : state) {
        // The step starts at -1, so ZZ goes from 30 to 29 and the next iteration brings it back to
        // 30. The button states and the caption are thus read at both values.
        AdjustInnate(record, ZZ, step);
        step = -step;  // down and up again, so the values stay put
        auto buttons = InnateButtonStates(record);
        benchmark::DoNotOptimize(buttons);
        std::string caption = InnateGroupCaption(record);
        benchmark::DoNotOptimize(caption);
    }
}
BENCHMARK(BM_InnateStepWithButtonStates);

void BM_AcquiredStepWithButtonStates(benchmark::State& state) {
    OfficerRecord record;
    record.XT_Val = {30, 30, 30, 30, 30};
    // The fields are set by hand instead of through the earlier pages. TS starts at 85, so the
    // first step takes it to 95 and the next one, at -10, back to 85; HT_Left gives the points the
    // rise draws on.
    record.HT_Val = {85, 30, 30, 30, 30};
    record.HT_Left = 270;
    int step = 10;  // the dearest step: 85 to 95 crosses three bands
    for (auto _ : state) {
        AdjustAcquired(record, TS, step);
        step = -step;
        auto buttons = AcquiredButtonStates(record);
        benchmark::DoNotOptimize(buttons);
        // The texts of all five values are built after a step, though it was asked to change only
        // TS.
        for (std::uint8_t value : record.HT_Val) {
            std::string status = AcquiredStatusText(record.HT_Cap, value);
            benchmark::DoNotOptimize(status);
        }
        std::string caption = AcquiredGroupCaption(record);
        benchmark::DoNotOptimize(caption);
    }
}
BENCHMARK(BM_AcquiredStepWithButtonStates);

void BM_TickAndUntick(benchmark::State& state) {
    OfficerRecord record;
    record.HT_Val = {80, 80, 80, 80, 80};
    // Has to agree with the values above: 5 × 80 = 400. The points left equal the total because
    // nothing is ticked yet.
    record.HT_Sum = 400;
    record.SP_Total = record.SP_Left = 38;
    record.Stage = 2;
    SkillBoxModel boxes(record);
    boxes.Click(7);  // 农业, so that 挑拨 has its prerequisite
    for (auto _ : state) {
        // The second click undoes the first, so every iteration starts with box 46 unticked and
        // the same points left.
        boxes.Click(46);  // tick
        boxes.Click(46);  // untick
        benchmark::DoNotOptimize(record.SP_Left);
    }
    // Two clicks an iteration, so the items per second are single clicks, not pairs.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TickAndUntick);

// The same record as in BM_TickAndUntick, but box 7 is left unticked, so the click on 46 meets the
// refusal each time.
void BM_RefusedTick(benchmark::State& state) {
    OfficerRecord record;
    record.HT_Val = {80, 80, 80, 80, 80};
    record.HT_Sum = 400;
    record.SP_Total = record.SP_Left = 38;
    record.Stage = 2;
    SkillBoxModel boxes(record);
    for (auto _ : state) {
        boxes.Click(46);  // refused: no A1 skill; set back by a nested untick
        // Drops what the refusal left behind, so that the iterations start alike.
        boxes.ClearMessages();
    }
}
BENCHMARK(BM_RefusedTick);

void BM_ReportWithEveryBoxTicked(benchmark::State& state) {
    OfficerRecord record;
    TickedSkills ticked;
    PlainSkillBoxes boxes(ticked);
    // Run once, before the loop, so that the report is built from a record that has been through
    // the profile step.
    RunProfileStep(record, boxes, ProfilePage{});
    // Ticks go straight into the set, past the boxes' click handling, so neither points nor
    // prerequisites hold any back and the report has every skill to list.
    for (SkillCode code : kSkillCodes) ticked.Set(code, true);
    const PersonalNames names{"诸葛", "亮", "孔明", "Zhuge"};
    const std::vector<std::string> story{"琅琊阳都人，躬耕陇亩，好为梁父吟。",
                                         "每自比于管仲、乐毅，时人莫之许也。"};
    for (auto _ : state) {
        auto lines = BuildResultReport(record, names, story, ticked);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReportWithEveryBoxTicked);

}  // namespace
}  // namespace dbb
