// Counting a text's code-page-936 bytes with the program's own table, character by character, as
// the byte limits do on every change of a box.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <string>

#include "platform/cp936_table.h"
#include "platform/utf.h"

namespace dbb {
namespace {

// A biography as members write them: ideographs, ASCII, full-width punctuation, the euro sign,
// a user-defined character (U+E000) and characters without a code.
std::u32string MixedText() {
    const std::u32string paragraph = platform::Utf32(
        "诸葛亮（181年－234年），字孔明，号卧龙，琅琊阳都人。Kongming 27 岁出山——"
        "“鞠躬尽瘁，死而后已”。武力 38，智力 100；€5·\xEE\x80\x80 😀 한 𠀀\n");
    std::u32string text;
    while (text.size() < 3000) text += paragraph;
    return text;
}

void BM_Cp936TableBytesOverMixedText(benchmark::State& state) {
    const std::u32string text = MixedText();
    for (auto _ : state) {
        const int bytes = std::accumulate(text.begin(), text.end(), 0, [](int sum, char32_t c) {
            return sum + platform::Cp936TableBytes(c);
        });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Cp936TableBytesOverMixedText);

}  // namespace
}  // namespace dbb
