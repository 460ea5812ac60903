// An organizer's paste: a thread of 200 sign-ups, each in a post with its header and floor,
// read and every sign-up checked. The goal is at most 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "rules/report_check.h"
#include "rules/report_reader.h"
#include "tests/support/report_sign_ups.h"

namespace dbb {
namespace {

// Each table entry is played and turned into report text once; the thread then repeats those texts
// in turn. For k = 0 the post opens with 会员0 and floor 1#, so floors count from 1 while members
// count from 0.
std::string Thread(int signUps) {
    const std::vector<sign_ups::Clicks> table = sign_ups::Table();
    std::vector<std::string> reports(table.size());
    std::transform(table.begin(), table.end(), reports.begin(), [](const sign_ups::Clicks& clicks) {
        return ReportText(sign_ups::Play(clicks).lines);
    });
    std::string thread = "【点兵】武将报名帖\n\n";
    for (int k = 0; k < signUps; ++k) {
        thread += "会员" + std::to_string(k) + "\n发表于 2008-3-1 12:30 | 只看该作者\n" +
                  std::to_string(k + 1) + "#\n";
        // The remainder wraps round to the first report when the table runs out, so the table must
        // hold at least one entry.
        thread += reports[static_cast<std::size_t>(k) % reports.size()];
        thread += "__________________\n签名\n\n";
    }
    return thread;
}

void BM_CheckThread(benchmark::State& state) {
    // Built before the loop, so that only reading and checking are timed.
    const std::string thread = Thread(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::vector<ReadReport> reports = ReadReports(thread);
        // The sum starts from a std::size_t because accumulate adds in the type of its start
        // value; a plain 0 would add in int.
        const std::size_t findings = std::accumulate(reports.begin(), reports.end(), std::size_t{0},
                                                     [](std::size_t sum, const ReadReport& report) {
                                                         return sum + CheckReport(report).size();
                                                     });
        benchmark::DoNotOptimize(findings);
        // Guards the figure: 200 posts must give 200 reports, or less work than intended was
        // timed.
        if (reports.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("a sign-up was not found");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * thread.size()));
}
// 200 is the goal's thread; 2000, ten times as long, shows whether the time grows in proportion.
BENCHMARK(BM_CheckThread)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A paste of 10 MB holding no report: the reader passes over it once.
void BM_TenMegabytesOfOtherText(benchmark::State& state) {
    std::string text;
    // 10 × 1024 × 1024 = 10,485,760 bytes; the text ends with the first whole line that reaches
    // this.
    constexpr std::size_t kTenMegabytes = std::size_t{10} * 1024 * 1024;
    while (text.size() < kTenMegabytes) text += "顶一下，楼主辛苦了。发表于 2008-3-1\n";
    for (auto _ : state) benchmark::DoNotOptimize(ReadReports(text));
}
BENCHMARK(BM_TenMegabytesOfOtherText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dbb
