// The wizard worked out a second time, from the event's rules alone: its own bonus tables,
// prices, button rules, skill table, level groups, messages, list items and the whole report,
// which page each control sits on, what the personal page's boxes take of what is typed, and no
// code shared with the rules core or the window. The click fuzzer presses the same controls on
// this model and on the real window and holds the window to every number, tick, message, caption,
// enabled state, box text, report line and page the model gives, and to every press it refuses.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dbb::reference {

// Abilities in the sheet's order.
inline constexpr int kAbilityCount = 5;
inline constexpr int kTS = 0;  // 统率
inline constexpr int kWL = 1;  // 武力
inline constexpr int kZL = 2;  // 智力
inline constexpr int kZZ = 3;  // 政治
inline constexpr int kML = 4;  // 魅力

using Abilities = std::array<int, kAbilityCount>;

// ---- Bonuses of the forum record ----

struct Bonus {
    std::int64_t points = 0;  // acquired points
    std::int64_t skill = 0;   // skill points
    std::int64_t cap = 0;     // acquired cap
};

constexpr Bonus PostBonus(std::int64_t post) {
    struct Row {
        std::int64_t from;
        int points;
        int skill;
    };
    // The first row whose lower bound the count reaches.
    constexpr std::array<Row, 18> kRows{{{1000, 80, 8},
                                         {800, 70, 7},
                                         {600, 60, 6},
                                         {500, 50, 5},
                                         {400, 40, 4},
                                         {300, 30, 3},
                                         {200, 20, 2},
                                         {150, 10, 1},
                                         {100, 0, 0},
                                         {90, 0, -1},
                                         {80, 0, -2},
                                         {70, 0, -3},
                                         {60, 0, -4},
                                         {50, 0, -5},
                                         {40, 0, -6},
                                         {30, 0, -7},
                                         {20, 0, -8},
                                         {10, 0, -9}}};
    const auto* const row =
        std::find_if(kRows.begin(), kRows.end(), [post](const Row& r) { return post >= r.from; });
    if (row == kRows.end()) return {0, -10, 0};  // fewer than 10 posts, negative counts included
    return {row->points, row->skill, 0};
}

constexpr Bonus EssenceBonus(std::int64_t kernel) {
    if (kernel >= 30) return {40, 10, 5};
    if (kernel >= 10) return {kernel + 10, 5 + (kernel - 10) / 4, 5};
    // Halves of negative counts are truncated toward zero, as C++ divides.
    return {2 * kernel, kernel / 2, kernel / 2};
}

constexpr Bonus RankBonus(int degree) {
    constexpr std::array<Bonus, 6> kRows{
        {{0, 0, 0}, {0, 3, 3}, {0, 3, 3}, {0, 3, 3}, {0, 3, 3}, {0, 5, 5}}};
    if (degree < 0 || degree >= static_cast<int>(kRows.size())) return {};
    return kRows[static_cast<std::size_t>(degree)];
}

// The record's budgets are 32-bit: counts no forum shows push them to the end of the range.
constexpr std::int64_t Fit32(std::int64_t value) {
    return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

// ---- Buttons ----

// The enabled states of one ability's four buttons.
struct Buttons {
    bool plus1 = false;
    bool plus10 = false;
    bool minus10 = false;
    bool minus1 = false;
    bool operator==(const Buttons&) const = default;
};

constexpr bool Allows(const Buttons& buttons, int step) {
    switch (step) {
        case +1:
            return buttons.plus1;
        case +10:
            return buttons.plus10;
        case -10:
            return buttons.minus10;
        default:
            return buttons.minus1;
    }
}

// ---- Innate ----

constexpr int Sum(const Abilities& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

constexpr Buttons InnateButtons(const Abilities& innate, int ability) {
    const int v = innate[static_cast<std::size_t>(ability)];
    const int highest = *std::max_element(innate.begin(), innate.end());
    const int lowest = *std::min_element(innate.begin(), innate.end());
    const int floor = highest / 5;   // no value below a fifth of the highest
    const int ceiling = 5 * lowest;  // none above five times the lowest
    const int sum = Sum(innate);
    // A single step may reach the floor or the ceiling, a ten step stops short of both; a ten
    // step from 30 ends at 40 exactly.
    return {
        .plus1 = v < ceiling && v != 40 && sum != 150,
        .plus10 = v + 10 < ceiling && v <= 30 && sum <= 140,
        .minus10 = v > floor + 10 && v > 10,
        .minus1 = v > floor && v != 1,
    };
}

// ---- Acquired ----

inline constexpr int kTop = 100;
inline constexpr std::int64_t kPastTopPrice = 800;

// Price of raising a value from v to v + 1 (v below 100).
constexpr std::int64_t PointPrice(std::int64_t cap, int v) {
    if (v < cap) return 1;
    // From a cap below 85 every point up to 84 is charged as the first breakthrough.
    if (v <= 88) return 10;
    if (v <= 93) return 15;
    if (v <= 98) return 20;
    return 25;
}

constexpr std::int64_t Price(std::int64_t cap, int from, int count) {
    if (from + count > kTop) return kPastTopPrice;
    std::int64_t price = 0;
    for (int v = from; v < from + count; ++v) price += PointPrice(cap, v);
    return price;
}

inline std::string StatusText(std::int64_t cap, int value) {
    if (value < cap) return "还未达到上限";
    if (value == kTop) return "厉害！";
    return "提升一点消耗" + std::to_string(Price(cap, value, 1));
}

// ---- Skills ----

inline constexpr int kSkillCount = 42;
inline constexpr int kTianwen = 25;  // 天文
inline constexpr int kJiuhao = 40;   // 酒豪
inline constexpr int kLunpo = 47;    // 论破
inline constexpr int kXianren = 56;  // 仙人

struct Minimum {
    int ability = kTS;
    int atLeast = 0;  // 0: no requirement in this place
};

struct SkillRow {
    int code;     // the digits of the box's name
    char series;  // 'A' .. 'F'
    int level;    // 0 in series F
    int cost;
    std::array<Minimum, 3> minima;
    std::string_view message;  // when a minimum is missed
};

// The messages of the skills with three minima, several of which share one.
inline constexpr std::string_view kZL80ML70ZZ60 = "此技能需要智力80以上魅力70以上政治60以上";
inline constexpr std::string_view kZL80TS70ZZ60 = "此技能需要智力80以上统率70以上政治60以上";
inline constexpr std::string_view kML80ZL70ZZ60 = "此技能需要魅力80以上智力70以上政治60以上";
inline constexpr std::string_view kTS80ZL70ML60 = "此技能需要统率80以上智力70以上魅力60以上";
inline constexpr std::string_view kZL80WL70ZZ60 = "此技能需要智力80以上武力70以上政治60以上";

// The skill table, by series and level.
inline constexpr std::array<SkillRow, kSkillCount> kSkills{{
    {7, 'A', 1, 1, {{{kZZ, 60}}}, "此技能需要政治60以上"},                        // 农业
    {6, 'A', 1, 1, {{{kZZ, 60}}}, "此技能需要政治60以上"},                        // 商业
    {4, 'A', 1, 1, {{{kZZ, 60}}}, "此技能需要政治60以上"},                        // 修改
    {22, 'A', 2, 2, {{{kWL, 70}, {kTS, 60}}}, "此技能需要武力70以上统率60以上"},  // 回复
    {46, 'A', 2, 2, {{{kZL, 70}, {kML, 60}}}, "此技能需要智力70以上魅力60以上"},  // 挑拨
    {31, 'A', 3, 3, {{{kZL, 80}, {kML, 70}, {kZZ, 60}}}, kZL80ML70ZZ60},          // 反论
    {23, 'A', 3, 3, {{{kZL, 80}, {kML, 70}, {kZZ, 60}}}, kZL80ML70ZZ60},          // 石阵
    {1, 'B', 1, 1, {{{kTS, 60}}}, "此技能需要统率60以上"},                        // 训练
    {15, 'B', 1, 1, {{{kZL, 60}}}, "此技能需要智力60以上"},                       // 镇静
    {12, 'B', 1, 1, {{{kZL, 60}}}, "此技能需要智力60以上"},                       // 隐密
    {21, 'B', 1, 1, {{{kWL, 60}}}, "此技能需要武力60以上"},                       // 气合
    {17, 'B', 2, 2, {{{kTS, 70}, {kWL, 60}}}, "此技能需要统率70以上武力60以上"},  // 火矢
    {16, 'B', 2, 2, {{{kTS, 70}, {kWL, 60}}}, "此技能需要统率70以上武力60以上"},  // 一齐
    {24, 'B', 3, 3, {{{kZL, 80}, {kML, 70}, {kZZ, 60}}}, kZL80ML70ZZ60},          // 地理
    {5, 'C', 1, 1, {{{kZZ, 60}}}, "此技能需要政治60以上"},                        // 技术
    {11, 'C', 1, 1, {{{kZL, 60}}}, "此技能需要智力60以上"},                       // 同讨
    {10, 'C', 1, 1, {{{kZL, 60}}}, "此技能需要智力60以上"},                       // 足止
    {13, 'C', 2, 2, {{{kTS, 70}, {kZL, 60}}}, "此技能需要统率70以上智力60以上"},  // 奇袭
    {27, 'C', 2, 2, {{{kZL, 70}, {kTS, 60}}}, "此技能需要智力70以上统率60以上"},  // 引诱
    {26, 'C', 2, 2, {{{kZL, 70}, {kTS, 60}}}, "此技能需要智力70以上统率60以上"},  // 混乱
    {25, 'C', 3, 3, {{{kZL, 80}, {kML, 70}, {kZZ, 60}}}, kZL80ML70ZZ60},          // 天文
    {3, 'D', 1, 1, {{{kWL, 60}}}, "此技能需要武力60以上"},                        // 治安
    {35, 'D', 1, 1, {{{kWL, 60}}}, "此技能需要武力60以上"},                       // 三段
    {30, 'D', 1, 1, {{{kZL, 60}}}, "此技能需要智力60以上"},                       // 扬足
    {0, 'D', 2, 2, {{{kTS, 70}, {kWL, 60}}}, "此技能需要统率70以上武力60以上"},   // 突击
    {20, 'D', 2, 2, {{{kWL, 70}, {kTS, 60}}}, "此技能需要武力70以上统率60以上"},  // 气炎
    {36, 'D', 3, 3, {{{kWL, 85}, {kTS, 70}}}, "此技能需要武力85以上统率70以上"},  // 弹返
    {34, 'D', 3, 3, {{{kWL, 90}, {kTS, 70}}}, "此技能需要武力90以上统率70以上"},  // 螺旋
    {14, 'E', 1, 1, {{{kZL, 60}}}, "此技能需要智力60以上"},                       // 鼓舞
    {37, 'E', 1, 1, {{{kWL, 60}}}, "此技能需要武力60以上"},                       // 受返
    {32, 'E', 1, 1, {{{kZL, 60}}}, "此技能需要智力60以上"},                       // 抗辩
    {2, 'E', 2, 2, {{{kML, 70}, {kTS, 60}}}, "此技能需要魅力70以上统率60以上"},   // 征兵
    {33, 'E', 2, 2, {{{kZL, 70}, {kML, 60}}}, "此技能需要智力70以上魅力60以上"},  // 威压
    {47, 'E', 3, 3, {{{kZL, 80}, {kML, 70}, {kZZ, 60}}}, kZL80ML70ZZ60},          // 论破
    {45, 'E', 5, 5, {{{kZL, 80}, {kML, 70}, {kZZ, 60}}}, kZL80ML70ZZ60},          // 面骂
    {44, 'F', 0, 3, {{{kZL, 80}, {kTS, 70}, {kZZ, 60}}}, kZL80TS70ZZ60},          // 军师
    {43, 'F', 0, 3, {{{kML, 80}, {kZL, 70}, {kZZ, 60}}}, kML80ZL70ZZ60},          // 名士
    {42, 'F', 0, 3, {{{kTS, 80}, {kZL, 70}, {kML, 60}}}, kTS80ZL70ML60},          // 提督
    {41, 'F', 0, 3, {{{kZL, 80}, {kWL, 70}, {kZZ, 60}}}, kZL80WL70ZZ60},          // 间谍
    {40, 'F', 0, 1, {{{kML, 60}}}, "此技能需要魅力60以上"},                       // 酒豪
    {57, 'F', 0, 3, {{{kML, 80}, {kZL, 70}, {kZZ, 60}}}, kML80ZL70ZZ60},          // 医者
    {56, 'F', 0, 15, {}, ""},  // 仙人: no minimum, its own points rule
}};

inline const SkillRow& SkillOf(int code) {
    const auto* const row = std::find_if(kSkills.begin(), kSkills.end(),
                                         [code](const SkillRow& r) { return r.code == code; });
    return row != kSkills.end() ? *row : kSkills.back();
}

constexpr std::uint64_t Boxes(std::initializer_list<int> codes) {
    return std::accumulate(
        codes.begin(), codes.end(), std::uint64_t{0},
        [](std::uint64_t bits, int code) { return bits | std::uint64_t{1} << code; });
}

// The level groups: each is there while one of its boxes is ticked.
inline constexpr std::uint64_t kHasA1 = Boxes({7, 6, 4});
inline constexpr std::uint64_t kHasA2 = Boxes({22, 46});
inline constexpr std::uint64_t kHasA3 = Boxes({31, 23});
inline constexpr std::uint64_t kHasB1 = Boxes({1, 15, 12, 21});
inline constexpr std::uint64_t kHasB2 = Boxes({17, 16});
inline constexpr std::uint64_t kHasB3 = Boxes({24});
inline constexpr std::uint64_t kHasC1 = Boxes({5, 11, 10});
inline constexpr std::uint64_t kHasC2 = Boxes({13, 27, 26});
inline constexpr std::uint64_t kHasC3 = Boxes({25});
inline constexpr std::uint64_t kHasD1 = Boxes({3, 35, 30});
inline constexpr std::uint64_t kHasD2 = Boxes({0, 20});
inline constexpr std::uint64_t kHasD3 = Boxes({36, 34});
inline constexpr std::uint64_t kHasE1 = Boxes({14, 37, 32});
inline constexpr std::uint64_t kHasE2 = Boxes({2, 33});
inline constexpr std::uint64_t kHasE3 = Boxes({47});
inline constexpr std::uint64_t kHasE5 = Boxes({45});

// Levels 1 to 3 of series A to E.
inline constexpr std::array<std::array<std::uint64_t, 3>, 5> kSeriesLevels{{
    {kHasA1, kHasA2, kHasA3},
    {kHasB1, kHasB2, kHasB3},
    {kHasC1, kHasC2, kHasC3},
    {kHasD1, kHasD2, kHasD3},
    {kHasE1, kHasE2, kHasE3},
}};

// The ability a series is named after; the exemption looks at it alone.
constexpr int KeyAbilityOf(char series) {
    switch (series) {
        case 'A':
            return kZZ;
        case 'B':
            return kTS;
        case 'C':
            return kZL;
        case 'D':
            return kWL;
        case 'E':
            return kML;
        default:
            return -1;
    }
}

// The boxes in ascending code order, the order of the report, each with the line the report
// prints for it. The lines are fixed texts, whatever the rule applied to the skill.
struct SkillLine {
    int code;
    std::string_view line;
};

inline constexpr std::array<SkillLine, kSkillCount> kSkillLines{{
    {0, "D 突击 2 统率70以上、武力60以上"},
    {1, "B 训练 1 统率60以上"},
    {2, "E 征兵 2 魅力70以上、统率60以上"},
    {3, "D 治安 1 武力60以上"},
    {4, "A 改修 1 政治60以上"},
    {5, "C 技术 1 政治60以上"},
    {6, "A 商业 1 政治60以上"},
    {7, "A 农业 1 政治60以上"},
    {10, "C 足止 1 智力60以上"},
    {11, "C 同讨 1 智力60以上"},
    {12, "B 隐密 1 智力60以上"},
    {13, "C 奇袭 2 统率70以上、智力60以上"},
    {14, "E 鼓舞 1 智力60以上"},
    {15, "B 镇静 1 智力60以上"},
    {16, "B 一齐 2 统率70以上、武力60以上"},
    {17, "B 火矢 2 统率70以上、武力60以上"},
    {20, "D 气炎 2 武力70以上、统率60以上"},
    {21, "B 气合 1 武力60以上"},
    {22, "A 回复 2 武力70以上、统率60以上"},
    {23, "A 石阵 3 智力80以上、魅力70以上、政治60以上"},
    {24, "B 地理 3 智力80以上、魅力70以上、政治60以上"},
    {25, "C 天文 3 智力80以上、魅力70以上、政治60以上、与仙人互斥"},
    {26, "C 混乱 2 智力70以上、统率60以上"},
    {27, "C 诱引 2 智力70以上、统率60以上"},
    {30, "D 扬足 1 智力60以上"},
    {31, "A 反论 3 智力80以上、魅力70以上、政治60以上"},
    {32, "E 抗辩 1 智力60以上"},
    {33, "E 威压 2 智力70以上、魅力60以上"},
    {34, "D 螺旋 3 武力90以上、统率70以上"},
    {35, "D 三段 1 武力60以上"},
    {36, "D 弹返 3 武力85以上、统率70以上"},
    {37, "E 受返 1 武力60"},
    {40, "F 酒豪 1 魅力60以上、饮酒为普通以上"},
    {41, "F 间谍 3 智力80以上、武力70以上、政治60以上"},
    {42, "F 提督 3 统率80以上、智力70以上、魅力60以上"},
    {43, "F 名士 3 魅力80以上、智力70以上、政治60以上"},
    {44, "F 军师 3 智力80以上、统率70以上、政治60以上"},
    {45, "E 面骂 5 智力80以上、魅力70以上、政治60以上"},
    {46, "A 挑拨 2 智力70以上、魅力60以上"},
    {47, "E 论破 3 智力80以上、魅力70以上、政治60以上"},
    {56, "F 仙人 X 技能值不足15点者消耗所有技能习得(发贴不足100)，15点以上者消耗15点，与天文互斥"},
    {57, "F 医者 3 魅力85以上、智力70以上"},
}};

// With empty name boxes and an empty biography the report has this many lines besides the
// skills' own.
inline constexpr std::size_t kReportFrameLines = 39;

// ---- The profile page's lists, by the index the record keeps ----

inline constexpr std::array<std::string_view, 2> kGenders{"男", "女"};
inline constexpr std::array<std::string_view, 6> kTypes{"平凡", "猛将", "识者",
                                                        "策士", "将军", "万能"};
inline constexpr std::array<std::string_view, 3> kDesires{"无欲", "普通", "强欲"};
inline constexpr std::array<std::string_view, 5> kBeliefs{"大志", "忠义", "临机", "功名", "我道"};
inline constexpr std::array<std::string_view, 4> kCharacters{"小心 ", "冷静", "刚胆", "猪突"};
inline constexpr std::array<std::string_view, 3> kDrinks{"苦手", "普通", "得意"};
inline constexpr std::array<std::string_view, 3> kCares{"武艺", "收集", "读书"};
inline constexpr std::array<std::string_view, 6> kDegrees{"普通坛友", "有封号的坛友", "节度使",
                                                          "制作人员", "巡按",         "诸王"};

template <std::size_t N>
std::string_view ItemAt(const std::array<std::string_view, N>& items, int index) {
    return index >= 0 && index < static_cast<int>(N) ? items[static_cast<std::size_t>(index)]
                                                     : std::string_view{"(no such item)"};
}

// ---- What the personal page's boxes take ----

// The boxes' limits in bytes of code page 936: 姓, 名, 字, 读音 and the biography.
inline constexpr std::array<std::size_t, 4> kNameLimits{7, 7, 7, 10};
inline constexpr std::size_t kBiographyLimit = 145;
inline constexpr int kNoCode = -1;
// The key that ends a line of the biography.
inline constexpr char32_t kEnter = U'\r';

// Bytes in code page 936 of the characters the fuzzer types: one for printable ASCII, two for
// the ideographs U+4E00..U+9FA5 (GBK holds them all) and for the full-width forms; Hangul and
// characters beyond U+FFFF have no code there, and no box takes them.
constexpr int TypedBytes(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return 1;
    if ((c >= 0x4E00 && c <= 0x9FA5) || (c >= 0xFF01 && c <= 0xFF5E)) return 2;
    return kNoCode;
}

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What an empty box holds after `keys` are typed into it one by one (UTF-8, a line break as
// "\n"): a character without a code is refused, and so is one that would take the text past
// the limit, while a shorter one after it may still fit. Only the biography takes Enter, as a
// line break of two bytes (CR LF).
inline std::string TypedInto(std::u32string_view keys, std::size_t limit, bool manyLines) {
    std::string held;
    std::size_t used = 0;
    for (char32_t key : keys) {
        const int bytes = key == kEnter ? (manyLines ? 2 : kNoCode) : TypedBytes(key);
        if (bytes == kNoCode || used + static_cast<std::size_t>(bytes) > limit) continue;
        used += static_cast<std::size_t>(bytes);
        if (key == kEnter) {
            held += '\n';
        } else {
            AppendUtf8(held, key);
        }
    }
    return held;
}

// The biography's lines as the report copies them: a line break ends a line, the empty line
// after a final one is no line, and an empty box has none. The fuzzer types no line wider than
// the box (see the fuzzer), so no line is wrapped: where a box wraps a longer one is its own.
inline std::vector<std::string> BiographyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// ---- The window's controls ----

// The wizard's pages, by their index in the page control.
inline constexpr int kProfilePage = 0;
inline constexpr int kAbilityPage = 1;
inline constexpr int kSkillPage = 2;
inline constexpr int kPersonalPage = 3;
inline constexpr int kResultPage = 4;
inline constexpr int kPageCount = 5;

// What a member can press, by what it does.
struct Control {
    enum Kind {
        Next1,           // the profile page's "下一步"
        InnateButton,    // one of the twenty innate buttons
        AcquiredButton,  // one of the twenty acquired buttons
        Grow,            // "成长-->"
        Next2,
        Back2,
        SkillBox,  // one of the 42 skill boxes
        Next3,
        Back3,
        Next4,
        Back4,
        Back5,
        Tab,  // a page's tab
    };
    Kind kind = Next1;
    int ability = kTS;  // the ability buttons' row
    int step = 0;       // the ability buttons' step: +1, -1, +10, -10
    int code = 0;       // a skill box's code
    int page = 0;       // the tab's page
};

// The page a control sits on; the tabs are there whatever page is shown.
constexpr int PageOf(Control::Kind kind) {
    switch (kind) {
        case Control::Next1:
            return kProfilePage;
        case Control::InnateButton:
        case Control::AcquiredButton:
        case Control::Grow:
        case Control::Next2:
        case Control::Back2:
            return kAbilityPage;
        case Control::SkillBox:
        case Control::Next3:
        case Control::Back3:
            return kSkillPage;
        case Control::Next4:
        case Control::Back4:
            return kPersonalPage;
        case Control::Back5:
            return kResultPage;
        case Control::Tab:
            break;
    }
    return -1;
}

// What the profile page holds: the choices of its lists and the numbers typed into its boxes.
// The model takes only profiles the step accepts: an age of 1 to 99, a portrait of 0 or more.
struct ProfilePage {
    int gender = 0;
    std::int64_t age = 20;
    std::int64_t face = 0;
    int drink = 0;
    std::int64_t post = 100;
    std::int64_t kernel = 0;
    int degree = 0;
    int type = 0;
    int desire = 0;
    int belief = 0;
    int character = 0;
    int care = 0;
};

// What the member types into the personal page, key by key: the four names (姓, 名, 字, 读音)
// and the biography, kEnter between its lines.
struct PersonalPage {
    std::array<std::u32string, 4> names;
    std::u32string biography;
};

// ---- The whole sign-up ----

class SignUpModel {
  public:
    // The profile page's lists and boxes filled in; they reach the member's hands only while
    // the page is shown.
    bool FillProfilePage(const ProfilePage& page) {
        if (stage_ != kProfilePage) return false;
        page_ = page;
        return true;
    }

    // The personal page's boxes emptied and typed into anew; they take keys only while the page is
    // shown, and otherwise keep what they held.
    bool FillPersonalPage(const PersonalPage& page) {
        if (stage_ != kPersonalPage) return false;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            names_[i] = TypedInto(page.names[i], kNameLimits[i], false);
        }
        biography_ = TypedInto(page.biography, kBiographyLimit, true);
        return true;
    }

    // A press reaches a control that sits on the page shown and is enabled; of the controls a
    // member presses here, only the forty ability buttons are ever disabled.
    bool Reachable(const Control& control) const {
        if (control.kind == Control::Tab) return true;
        if (PageOf(control.kind) != stage_) return false;
        switch (control.kind) {
            case Control::InnateButton:
                return Allows(InnateButtonsOf(control.ability), control.step);
            case Control::AcquiredButton:
                return Allows(AcquiredButtonsOf(control.ability), control.step);
            default:
                return true;
        }
    }

    // The member presses the control. A press that does not reach it changes nothing and gives
    // false. Going back changes nothing but the page; a tab brings the page of the stage back.
    bool Press(const Control& control) {
        messages_.clear();
        if (!Reachable(control)) return false;
        switch (control.kind) {
            case Control::Next1:
                EnterProfile();
                break;
            case Control::InnateButton:
                PressInnate(control.ability, control.step);
                break;
            case Control::AcquiredButton:
                PressAcquired(control.ability, control.step);
                break;
            case Control::Grow:
                Grow();
                break;
            case Control::Next2:
                FinishAbilityPage();
                break;
            case Control::Back2:
                stage_ = kProfilePage;
                break;
            case Control::SkillBox:
                SetBox(control.code, !IsTicked(control.code));
                break;
            case Control::Next3:
                stage_ = kPersonalPage;
                break;
            case Control::Back3:
                stage_ = kAbilityPage;
                break;
            case Control::Next4:
                WriteReport();
                break;
            case Control::Back4:
                stage_ = kSkillPage;
                break;
            case Control::Back5:
                stage_ = kPersonalPage;
                break;
            case Control::Tab:
                break;
        }
        return true;
    }

    Buttons InnateButtonsOf(int ability) const { return InnateButtons(innate_, ability); }

    std::string InnateCaption() const {
        return "先天：剩余点数" + std::to_string(150 - Sum(innate_));
    }

    Buttons AcquiredButtonsOf(int ability) const {
        const auto i = static_cast<std::size_t>(ability);
        const int h = acquired_[i];
        const int x = innate_[i];
        return {
            .plus1 = Price(cap_, h, 1) <= acquiredLeft_,
            .plus10 = Price(cap_, h, 10) <= acquiredLeft_,
            .minus10 = h >= x + 10,
            .minus1 = h > x,
        };
    }

    std::string AcquiredStatus(int ability) const {
        return StatusText(cap_, acquired_[static_cast<std::size_t>(ability)]);
    }

    std::string AcquiredCaption() const {
        return "后天：上限" + std::to_string(cap_) + "--剩余点数" + std::to_string(acquiredLeft_) +
               "--能力总和" + std::to_string(Sum(acquired_));
    }

    bool IsTicked(int code) const { return (ticked_ >> code) & 1U; }

    const Abilities& innate() const { return innate_; }
    const Abilities& acquired() const { return acquired_; }
    std::int64_t acquiredPoints() const { return acquiredPoints_; }
    std::int64_t acquiredLeft() const { return acquiredLeft_; }
    std::int64_t cap() const { return cap_; }
    std::int64_t acquiredSum() const { return acquiredSum_; }
    std::int64_t innateFloor() const { return innateFloor_; }
    std::int64_t skillTotal() const { return skillTotal_; }
    std::int64_t skillLeft() const { return skillLeft_; }
    int stage() const { return stage_; }
    std::uint64_t ticked() const { return ticked_; }
    // The profile of the last accepted step, as the record holds it.
    const ProfilePage& profile() const { return entered_; }
    // The messages shown by the last press, in order.
    const std::vector<std::string>& messages() const { return messages_; }
    // What the skill page's labels show.
    const std::string& skillPointsLabel() const { return skillPointsLabel_; }
    const std::array<std::string, kAbilityCount>& abilityLabels() const { return abilityLabels_; }
    // The skill lines of the last report written, in order.
    const std::vector<std::string_view>& reportSkillLines() const { return reportSkillLines_; }
    // The last report written, line by line; none before the first.
    const std::vector<std::string>& report() const { return report_; }
    // What the personal page's boxes hold (UTF-8, a line break as "\n").
    const std::array<std::string, 4>& names() const { return names_; }
    const std::string& biography() const { return biography_; }

  private:
    // The profile step on the page as it is filled in, accepted: the bonuses of the forum
    // record, every ability at 30, no tick. Of the pages, it rewrites only what shows the record;
    // the skill page's ability labels keep what the last completion wrote.
    void EnterProfile() {
        entered_ = page_;
        const Bonus fromPosts = PostBonus(entered_.post);
        const Bonus fromEssence = EssenceBonus(entered_.kernel);
        const Bonus fromRank = RankBonus(entered_.degree);
        acquiredPoints_ = Fit32(150 + fromPosts.points + fromEssence.points + fromRank.points);
        cap_ = Fit32(85 + fromPosts.cap + fromEssence.cap + fromRank.cap);
        skillTotal_ = Fit32(15 + fromPosts.skill + fromEssence.skill + fromRank.skill);
        acquiredLeft_ = acquiredPoints_;
        skillLeft_ = skillTotal_;
        skillPointsLabel_ = "剩余点数：" + std::to_string(skillLeft_);
        acquiredSum_ = 0;
        innateFloor_ = 0;
        innate_.fill(30);
        acquired_.fill(30);
        ticked_ = 0;
        stage_ = kAbilityPage;
    }

    // Only for an enabled button.
    void PressInnate(int ability, int step) {
        innate_[static_cast<std::size_t>(ability)] += step;
        innateFloor_ = *std::max_element(innate_.begin(), innate_.end()) / 5;
    }

    // Only for an enabled button. Lowering refunds what raising back would cost and never goes
    // below the innate value, which may have risen since the grow step.
    void PressAcquired(int ability, int step) {
        int& h = acquired_[static_cast<std::size_t>(ability)];
        if (step > 0) {
            acquiredLeft_ -= Price(cap_, h, step);
            h = std::min(h + step, kTop);
            return;
        }
        const int x = innate_[static_cast<std::size_t>(ability)];
        if (h <= x) return;
        const int lowered = std::max(h + step, x);
        acquiredLeft_ += Price(cap_, lowered, h - lowered);
        h = lowered;
    }

    // "成长-->": copies the innate values and restores the budget, or refuses an innate sum above
    // 150 with its message.
    void Grow() {
        if (Sum(innate_) > 150) {
            messages_.emplace_back("先天能力之和最大150");
            return;
        }
        acquired_ = innate_;
        acquiredLeft_ = acquiredPoints_;
    }

    // The ability page's "下一步".
    void FinishAbilityPage() {
        constexpr std::array<std::string_view, kAbilityCount> kPrefixes{"统率 ", "武力 ", "智力 ",
                                                                        "政治 ", "魅力 "};
        acquiredSum_ = Sum(acquired_);
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            abilityLabels_[i] = std::string(kPrefixes[i]) + std::to_string(acquired_[i]);
            // The mark stays off at a sum of exactly 300, where the exemption still holds.
            if (acquiredSum_ < 300 && acquired_[i] >= 90) abilityLabels_[i] += "*";
        }
        skillLeft_ = skillTotal_;
        skillPointsLabel_ = "剩余点数：" + std::to_string(skillLeft_);
        ticked_ = 0;  // cleared before the skill page opens, so nothing is charged or refunded
        stage_ = kSkillPage;
    }

    // The personal page's "下一步": the report, item by item, with one line per ticked box in
    // code order and the biography's lines at its end.
    void WriteReport() {
        constexpr std::array<std::string_view, kAbilityCount> kAbilityPrefixes{
            "统率：", "武力：", "智力：", "政治：", "魅力："};
        const auto line = [](std::string_view prefix, auto value) {
            std::string text(prefix);
            if constexpr (std::is_convertible_v<decltype(value), std::string_view>) {
                text += value;
            } else {
                text += std::to_string(value);
            }
            return text;
        };
        const ProfilePage& p = entered_;
        report_ = {"基本情况",
                   line("姓：", names_[0]),
                   line("名：", names_[1]),
                   line("字：", names_[2]),
                   line("音：", names_[3]),
                   line("头像：", p.face),
                   line("性别：", ItemAt(kGenders, p.gender)),
                   line("年龄：", p.age),
                   line("类型：", ItemAt(kTypes, p.type)),
                   line("信念：", ItemAt(kBeliefs, p.belief)),
                   line("性格：", ItemAt(kCharacters, p.character)),
                   line("关心：", ItemAt(kCares, p.care)),
                   line("饮酒：", ItemAt(kDrinks, p.drink)),
                   line("物欲：", ItemAt(kDesires, p.desire)),
                   "",
                   "先天五维"};
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            report_.push_back(line(kAbilityPrefixes[i], innate_[i]));
        }
        report_.insert(report_.end(),
                       {"", "加成", line("发帖数：", p.post), line("精华数：", p.kernel),
                        line("身份：", ItemAt(kDegrees, p.degree)),
                        line("附加后天能力+", acquiredPoints_) + line(" 特技点+", skillTotal_) +
                            line(" 上限", cap_),
                        "", "最终能力"});
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            report_.push_back(line(kAbilityPrefixes[i], acquired_[i]));
        }
        report_.insert(report_.end(), {line("五维总和：", Sum(acquired_)), "", "技能"});
        reportSkillLines_.clear();
        for (const SkillLine& skill : kSkillLines) {
            if (!IsTicked(skill.code)) continue;
            reportSkillLines_.push_back(skill.line);
            report_.emplace_back(skill.line);
        }
        report_.insert(report_.end(), {"", "列传："});
        const std::vector<std::string> story = BiographyLines(biography_);
        report_.insert(report_.end(), story.begin(), story.end());
        stage_ = kResultPage;
    }

    bool Any(std::uint64_t group) const { return (ticked_ & group) != 0; }

    // A box set to the state it has does nothing; any other change runs the box's operation.
    void SetBox(int code, bool on) {
        if (IsTicked(code) == on) return;
        const std::uint64_t bit = std::uint64_t{1} << code;
        ticked_ = on ? (ticked_ | bit) : (ticked_ & ~bit);
        RunBox(code);
    }

    // The box's operation, after its state has changed; only the skill page runs the rules.
    void RunBox(int code) {
        if (stage_ != kSkillPage) return;
        const bool on = IsTicked(code);
        const std::string_view refusal = on ? Tick(code) : Untick(code);
        if (!refusal.empty()) {
            messages_.emplace_back(refusal);
            SetBox(code, !on);  // setting it back moves the points back
        }
        skillPointsLabel_ = "剩余点数：" + std::to_string(std::max<std::int64_t>(skillLeft_, 0));
    }

    bool MeetsMinima(const SkillRow& skill) const {
        return std::all_of(skill.minima.begin(), skill.minima.end(), [this](const Minimum& m) {
            return acquired_[static_cast<std::size_t>(m.ability)] >= m.atLeast;
        });
    }

    // The key ability at 90 or more and a sum of at most 300 lift the minima, nothing else.
    bool Exempt(const SkillRow& skill) const {
        const int key = KeyAbilityOf(skill.series);
        return key >= 0 && acquiredSum_ <= 300 && acquired_[static_cast<std::size_t>(key)] >= 90;
    }

    std::uint64_t GroupAt(const SkillRow& skill, int level) const {
        return kSeriesLevels[static_cast<std::size_t>(skill.series - 'A')]
                            [static_cast<std::size_t>(level - 1)];
    }

    // The message of a refused tick, or nothing when it stands. The cost is taken either way.
    std::string_view Tick(int code) {
        if (code == kXianren) return TickXianren();
        const SkillRow& skill = SkillOf(code);
        skillLeft_ -= skill.cost;
        if (!MeetsMinima(skill) && !Exempt(skill)) return skill.message;
        const bool zhiliFull = acquired_[kZL] == kTop;
        if (code == kTianwen && IsTicked(kXianren) && !zhiliFull) return "此技能与仙人互斥";
        if (code == kJiuhao && entered_.drink == 0) return "饮酒为苦手，不能选择酒豪";
        if (skillLeft_ < 0) return "技能点数不足";
        switch (skill.level) {
            case 2:
                if (!Any(GroupAt(skill, 1))) return "需要至少一个一级技能";
                break;
            case 3:
                if (!Any(GroupAt(skill, 2))) return "需要至少一个二级技能";
                break;
            case 5:
                if (!Any(kHasE3)) return "需要至少一个三级技能";
                break;
            default:
                break;
        }
        return {};
    }

    std::string_view TickXianren() {
        const std::int64_t before = skillLeft_;
        skillLeft_ -= 15;
        if (IsTicked(kTianwen) && acquired_[kZL] != kTop) return "不能与天文共存";
        if (skillTotal_ < 15) {
            // It takes every point, so it must be the first and only skill.
            if (before != skillTotal_) {
                return "你的总技能点小于15，此技能将消耗全部技能点，你不能选其他技能";
            }
        } else if (skillLeft_ < 0) {
            return "需要15点技能点，点数不足";
        }
        return {};
    }

    // The message of a refused untick, or nothing. The cost comes back either way.
    std::string_view Untick(int code) {
        const SkillRow& skill = SkillOf(code);
        skillLeft_ += skill.cost;
        if (skill.level == 1 && Any(GroupAt(skill, 2)) && !Any(GroupAt(skill, 1))) {
            return "有二级技能存在，需要此技能";
        }
        if (skill.level == 2 && Any(GroupAt(skill, 3)) && !Any(GroupAt(skill, 2))) {
            return "有三级技能存在，需要此技能";
        }
        if (code == kLunpo && Any(kHasE5) && !Any(kHasE3)) return "有五级技能存在，需要此技能";
        return {};
    }

    Abilities innate_{};
    Abilities acquired_{};
    std::int64_t acquiredPoints_ = 150;
    std::int64_t acquiredLeft_ = 150;
    std::int64_t cap_ = 85;
    std::int64_t acquiredSum_ = 0;
    std::int64_t innateFloor_ = 0;
    std::int64_t skillTotal_ = 15;
    std::int64_t skillLeft_ = 15;
    int stage_ = kProfilePage;
    std::uint64_t ticked_ = 0;
    ProfilePage page_;     // what the profile page holds
    ProfilePage entered_;  // what the last accepted profile step read from it
    std::vector<std::string> messages_;
    // The skill page's labels as the window is created.
    std::string skillPointsLabel_ = "剩余点数：0";
    std::array<std::string, kAbilityCount> abilityLabels_{"统率", "武力", "智力", "政治", "魅力"};
    std::vector<std::string_view> reportSkillLines_;
    std::vector<std::string> report_;
    std::array<std::string, 4> names_;  // what the personal page's boxes hold
    std::string biography_;
};

}  // namespace dbb::reference
