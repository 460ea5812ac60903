#include "tests/support/report_reference.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <string_view>
#include <vector>

#include "tests/fuzz/click_reference.h"

namespace dbb::reference {
namespace {

// ---- The innate vectors the buttons reach ----
//
// The buttons treat the five abilities alike, so a vector is reachable exactly when its values
// in ascending order are: the search runs over sorted vectors, each a number in base 41.

using Sorted = std::array<int, kAbilityCount>;

constexpr std::uint32_t Key(const Sorted& v) {
    return std::accumulate(v.begin(), v.end(), std::uint32_t{0}, [](std::uint32_t key, int x) {
        return key * 41 + static_cast<std::uint32_t>(x);
    });
}
constexpr std::uint32_t kKeys = 41U * 41 * 41 * 41 * 41;

Sorted SortedOf(Abilities v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Every vector one enabled innate button press away.
template <typename Visit>
void Presses(const Sorted& from, Visit visit) {
    for (int ability = 0; ability < kAbilityCount; ++ability) {
        const Buttons buttons = InnateButtons(from, ability);
        for (int step : {+1, -1, +10, -10}) {
            if (!Allows(buttons, step)) continue;
            Abilities next = from;
            next[static_cast<std::size_t>(ability)] += step;
            visit(SortedOf(next));
        }
    }
}

struct InnateSpace {
    std::vector<bool> reached = std::vector<bool>(kKeys);
    std::vector<Sorted> states;
};

const InnateSpace& Innate() {
    static const InnateSpace space = [] {
        InnateSpace s;
        const Sorted start{30, 30, 30, 30, 30};
        std::deque<Sorted> queue{start};
        s.reached[Key(start)] = true;
        while (!queue.empty()) {
            const Sorted at = queue.front();
            queue.pop_front();
            s.states.push_back(at);
            Presses(at, [&](const Sorted& next) {
                if (!s.reached[Key(next)]) {
                    s.reached[Key(next)] = true;
                    queue.push_back(next);
                }
            });
        }
        // Every reached vector must lead back to the start, so that the member can pass through
        // any of them in any order; the search below relies on it, so it is checked, not assumed.
        std::vector<bool> leadsBack(kKeys);
        leadsBack[Key(start)] = true;
        std::deque<Sorted> back{start};
        while (!back.empty()) {
            const Sorted to = back.front();
            back.pop_front();
            // The vectors one press before `to`: one value moved back by a step.
            for (std::size_t k = 0; k < kAbilityCount; ++k) {
                for (int step : {+1, -1, +10, -10}) {
                    Abilities before = to;
                    before[k] -= step;
                    if (before[k] < 1 || before[k] > 40) continue;
                    const Sorted from = SortedOf(before);
                    if (!s.reached[Key(from)] || leadsBack[Key(from)]) continue;
                    bool leads = false;
                    Presses(from, [&](const Sorted& next) { leads = leads || next == to; });
                    if (!leads) continue;
                    leadsBack[Key(from)] = true;
                    back.push_back(from);
                }
            }
        }
        for (const Sorted& at : s.states) {
            if (!leadsBack[Key(at)]) {
                std::fprintf(stderr, "report reference: an innate vector with no way back\n");
                std::abort();
            }
        }
        return s;
    }();
    return space;
}

// ---- The acquired values ----
//
// The grow step copies the innate vector of the moment and restores the whole budget; prices
// depend on the value alone, so a climb costs the same whichever way it went. Lowering refunds
// and needs the innate value at or below the target at that moment, which some reachable vector
// gives (checked below); the member lowers first and raises after, each raise paid from what is
// left. A report is written when some grow point leaves a budget of 0 or more after the climbs,
// or when only lowering was needed.

std::int64_t Climb(std::int64_t cap, int value) {
    return Price(cap, 0, value);
}

bool AcquiredWritable(const Abilities& acquired, std::int64_t cap, std::int64_t points) {
    const InnateSpace& space = Innate();
    const Sorted target = SortedOf(acquired);
    int lowestInnate = 40;
    for (const Sorted& s : space.states) lowestInnate = std::min(lowestInnate, s.front());
    if (target.front() < lowestInnate) return false;
    auto climbs = [cap](const Abilities& values) {
        return std::accumulate(values.begin(), values.end(), std::int64_t{0},
                               [cap](std::int64_t sum, int v) { return sum + Climb(cap, v); });
    };
    const std::int64_t climb = climbs(acquired);
    for (const Sorted& grown : space.states) {
        if (climb - climbs(grown) <= points) return true;
        // The k-th smallest innate value at or above the k-th smallest acquired value: some
        // arrangement lies above every acquired value.
        bool above = true;
        for (std::size_t k = 0; k < kAbilityCount; ++k) above = above && grown[k] >= target[k];
        if (above) return true;
    }
    return false;
}

// ---- The skill page ----

struct SkillPage {
    Abilities acquired{};
    std::int64_t sum = 0;
    std::int64_t total = 0;
    int drink = 0;

    bool Exempt(const SkillRow& skill) const {
        const int key = KeyAbilityOf(skill.series);
        return key >= 0 && sum <= 300 && acquired[static_cast<std::size_t>(key)] >= 90;
    }

    bool Meets(const SkillRow& skill) const {
        return std::all_of(skill.minima.begin(), skill.minima.end(), [this](const Minimum& m) {
            return acquired[static_cast<std::size_t>(m.ability)] >= m.atLeast;
        });
    }

    std::uint64_t Group(const SkillRow& skill, int level) const {
        return kSeriesLevels[static_cast<std::size_t>(skill.series - 'A')]
                            [static_cast<std::size_t>(level - 1)];
    }

    std::int64_t Cost(std::uint64_t ticked) const {
        return std::accumulate(kSkills.begin(), kSkills.end(), std::int64_t{0},
                               [ticked](std::int64_t cost, const SkillRow& s) {
                                   return (ticked >> s.code) & 1U ? cost + s.cost : cost;
                               });
    }

    // Whether a click on `code` with `ticked` before it stands.
    bool Stands(std::uint64_t ticked, int code) const {
        const SkillRow& skill = SkillOf(code);
        const std::uint64_t bit = std::uint64_t{1} << code;
        const std::int64_t left = total - Cost(ticked);
        if (ticked & bit) {  // untick
            const std::uint64_t after = ticked & ~bit;
            if (skill.level == 1 && (after & Group(skill, 2)) && !(after & Group(skill, 1))) {
                return false;
            }
            if (skill.level == 2 && (after & Group(skill, 3)) && !(after & Group(skill, 2))) {
                return false;
            }
            return !(code == kLunpo && (after & kHasE5) && !(after & kHasE3));
        }
        const std::uint64_t after = ticked | bit;
        const bool zhiliFull = acquired[kZL] == kTop;
        if (code == kXianren) {
            if ((after & (std::uint64_t{1} << kTianwen)) && !zhiliFull) return false;
            if (total < 15) return left == total;
            return left - 15 >= 0;
        }
        if (!Meets(skill) && !Exempt(skill)) return false;
        if (code == kTianwen && (after & (std::uint64_t{1} << kXianren)) && !zhiliFull) {
            return false;
        }
        if (code == kJiuhao && drink == 0) return false;
        if (left - skill.cost < 0) return false;
        if (skill.level == 2) return (after & Group(skill, 1)) != 0;
        if (skill.level == 3) return (after & Group(skill, 2)) != 0;
        if (skill.level == 5) return (after & kHasE3) != 0;
        return true;
    }

    // Breadth first over the subsets of the wanted ticks, from none.
    bool Reaches(const std::vector<int>& wanted) const {
        const std::size_t n = wanted.size();
        auto bits = [&](std::uint32_t subset) {
            std::uint64_t ticked = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if ((subset >> k) & 1U) ticked |= std::uint64_t{1} << wanted[k];
            }
            return ticked;
        };
        std::vector<bool> seen(std::size_t{1} << n);
        std::deque<std::uint32_t> queue{0};
        seen[0] = true;
        const auto goal = static_cast<std::uint32_t>((std::size_t{1} << n) - 1);
        while (!queue.empty()) {
            const std::uint32_t at = queue.front();
            queue.pop_front();
            if (at == goal) return true;
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t next = at ^ (1U << k);
                if (seen[next] || !Stands(bits(at), wanted[k])) continue;
                seen[next] = true;
                queue.push_back(next);
            }
        }
        return false;
    }
};

// ---- The report's lines ----

std::optional<std::int64_t> NumberAfter(std::string_view line, std::string_view prefix) {
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    line.remove_prefix(prefix.size());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc{} || end != line.data() + line.size()) return std::nullopt;
    return value;
}

int ItemAfter(std::string_view line, std::string_view prefix,
              std::initializer_list<std::string_view> items) {
    if (line.substr(0, prefix.size()) != prefix) return -1;
    line.remove_prefix(prefix.size());
    int index = 0;
    for (std::string_view item : items) {
        if (item == line) return index;
        ++index;
    }
    return -1;
}

Verdict No(std::string why) {
    return {false, std::move(why)};
}

}  // namespace

std::optional<Verdict> SomeClicksWrite(const std::vector<std::string>& lines) {
    constexpr std::array<std::string_view, kAbilityCount> kPrefixes{"统率：", "武力：", "智力：",
                                                                    "政治：", "魅力："};
    if (lines.size() < kReportFrameLines) return No("too few lines");
    auto at = [&lines](int line) -> std::string_view {
        return lines[static_cast<std::size_t>(line - 1)];
    };
    const auto face = NumberAfter(at(6), "头像：");
    const auto age = NumberAfter(at(8), "年龄：");
    const auto post = NumberAfter(at(24), "发帖数：");
    const auto kernel = NumberAfter(at(25), "精华数：");
    if (!face || *face < 0 || *face > INT32_MAX) return No("portrait");
    if (!age || *age < 1 || *age > 99) return No("age");
    if (!post || *post < INT32_MIN || *post > INT32_MAX) return No("posts");
    if (!kernel || *kernel < INT32_MIN || *kernel > INT32_MAX) return No("essence posts");
    const int drink = ItemAfter(at(13), "饮酒：", {"苦手", "普通", "得意"});
    const int degree = ItemAfter(
        at(26), "身份：", {"普通坛友", "有封号的坛友", "节度使", "制作人员", "巡按", "诸王"});
    if (ItemAfter(at(7), "性别：", {"男", "女"}) < 0 ||
        ItemAfter(at(9), "类型：", {"平凡", "猛将", "识者", "策士", "将军", "万能"}) < 0 ||
        ItemAfter(at(10), "信念：", {"大志", "忠义", "临机", "功名", "我道"}) < 0 ||
        ItemAfter(at(11), "性格：", {"小心 ", "冷静", "刚胆", "猪突"}) < 0 ||
        ItemAfter(at(12), "关心：", {"武艺", "收集", "读书"}) < 0 || drink < 0 ||
        ItemAfter(at(14), "物欲：", {"无欲", "普通", "强欲"}) < 0 || degree < 0) {
        return No("a list item");
    }

    const Bonus fromPosts = PostBonus(*post);
    const Bonus fromEssence = EssenceBonus(*kernel);
    const Bonus fromRank = RankBonus(degree);
    const std::int64_t points =
        Fit32(150 + fromPosts.points + fromEssence.points + fromRank.points);
    const std::int64_t cap = Fit32(85 + fromPosts.cap + fromEssence.cap + fromRank.cap);
    const std::int64_t skill = Fit32(15 + fromPosts.skill + fromEssence.skill + fromRank.skill);
    if (at(27) != "附加后天能力+" + std::to_string(points) + " 特技点+" + std::to_string(skill) +
                      " 上限" + std::to_string(cap)) {
        return No("the bonus line");
    }

    Abilities innate{};
    Abilities acquired{};
    for (std::size_t i = 0; i < kAbilityCount; ++i) {
        const auto x = NumberAfter(at(17 + static_cast<int>(i)), kPrefixes[i]);
        const auto h = NumberAfter(at(30 + static_cast<int>(i)), kPrefixes[i]);
        if (!x || *x < 1 || *x > 40) return No("an innate value out of the buttons' reach");
        if (!h || *h < 1 || *h > kTop) return No("an acquired value out of 1..100");
        innate[i] = static_cast<int>(*x);
        acquired[i] = static_cast<int>(*h);
    }
    if (!Innate().reached[Key(SortedOf(innate))]) return No("innate values no press reaches");
    if (NumberAfter(at(35), "五维总和：") != Sum(acquired)) return No("the sum line");
    if (!AcquiredWritable(acquired, cap, points)) return No("acquired values beyond the budget");

    // The skill lines, in code order, up to the blank line before "列传：".
    std::vector<int> wanted;
    std::size_t line = 38;
    for (; line <= lines.size() && !at(static_cast<int>(line)).empty(); ++line) {
        const auto* const row =
            std::find_if(kSkillLines.begin(), kSkillLines.end(),
                         [&](const SkillLine& s) { return s.line == at(static_cast<int>(line)); });
        if (row == kSkillLines.end()) return No("a line that is no skill's");
        if (!wanted.empty() && row->code <= wanted.back()) return No("skills out of code order");
        wanted.push_back(row->code);
    }
    if (line + 1 > lines.size() || at(static_cast<int>(line) + 1) != "列传：") {
        return No("no biography heading");
    }
    if (wanted.size() > 20) return std::nullopt;
    const SkillPage page{acquired, Sum(acquired), skill, drink};
    if (!page.Reaches(wanted)) return No("ticks no order of clicks reaches");
    return Verdict{true, {}};
}

}  // namespace dbb::reference
