/*
 * Builds the skill table at compile time and answers lookups on it. Each row goes through Entry,
 * which works out from series and level the row's own group, the group it needs and the group that
 * depends on it. A bit mask per group and an index from skill code to row are then derived from
 * the finished table, so the table has to be defined first. The public functions keep no state;
 * the one thing that varies between calls of HasGroup for a group is the set of ticked boxes
 * tested against its mask.
 */
#include "rules/skill_catalogue.h"

namespace dbb {
namespace {

using G = LevelGroup;
using S = SkillSeries;
using X = ExtraCondition;

// Refusal texts shared by several rows. They are not generated from the thresholds, so changing a
// number in a row means changing its text as well.
constexpr std::string_view kZZ60 = "此技能需要政治60以上";
constexpr std::string_view kZL60 = "此技能需要智力60以上";
constexpr std::string_view kWL60 = "此技能需要武力60以上";
constexpr std::string_view kTS60 = "此技能需要统率60以上";
constexpr std::string_view kTS70WL60 = "此技能需要统率70以上武力60以上";
constexpr std::string_view kWL70TS60 = "此技能需要武力70以上统率60以上";
constexpr std::string_view kZL70TS60 = "此技能需要智力70以上统率60以上";
constexpr std::string_view kZL70ML60 = "此技能需要智力70以上魅力60以上";
constexpr std::string_view kTriple = "此技能需要智力80以上魅力70以上政治60以上";

// Relies on LevelGroup listing three levels per series in order, starting with A1 at 0: for D2 the
// base is 9, and 9 + 2 - 1 = 10 is LevelGroup::D2. Reordering the enum breaks this. Series F must
// not come here, because its level 0 would give 15 - 1 = 14, which is E3.
constexpr LevelGroup GroupOf(S series, int level) {
    const int base = (static_cast<int>(series) - 'A') * 3;
    // Level 5 does not fit the step of three per series: for series E the formula would give 12 +
    // 4 = 16, one past the last group.
    if (level == 5) return G::E5;
    return static_cast<G>(base + level - 1);
}

// One row of the catalogue; the group tests follow from series and level alone.
constexpr SkillEntry Entry(SkillCode code, std::string_view caption, std::string_view name,
                           S series, int level, int cost,
                           std::initializer_list<Threshold> thresholds, std::string_view message,
                           X extra = X::None) {
    SkillEntry e{};
    e.code = code;
    e.caption = caption;
    e.name = name;
    e.series = series;
    e.level = level;
    e.cost = cost;
    e.thresholdCount = 0;
    // The entry has room for three thresholds. A fourth would index past the array, which constant
    // evaluation rejects, so the mistake shows up as a compile error.
    for (const Threshold& t : thresholds)
        e.thresholds[static_cast<std::size_t>(e.thresholdCount++)] = t;
    e.requirementMessage = message;
    e.extra = extra;
    // A value-initialised LevelGroup is 0, which is A1 and not None, so the three fields must be
    // set explicitly. Series F rows keep these values and so take no part in the level tests.
    e.group = G::None;
    e.needs = G::None;
    e.guardedBy = G::None;
    if (series != S::F) {
        e.group = GroupOf(series, level);
        const G own = e.group;
        // The group one level lower is the previous enum value: C3 (8) needs C2 (7). Level 1 has
        // to stay out, since one below B1 is A3, a group of another series.
        if (level == 2 || level == 3) {
            e.needs = static_cast<G>(static_cast<int>(own) - 1);
            e.needsMessage = level == 2 ? kNeedsLevel1 : kNeedsLevel2;
        } else if (level == 5) {
            e.needs = G::E3;
            e.needsMessage = kNeedsLevel3;
        }
        // The reverse of the prerequisite: while a B2 skill is ticked, the last B1 skill may not
        // go. Level 3 is excluded because one above A3 would be B1.
        if (level == 1 || level == 2) {
            e.guardedBy = static_cast<G>(static_cast<int>(own) + 1);
            e.guardMessage = level == 1 ? kLevel2Depends : kLevel3Depends;
        } else if (own == G::E3) {
            e.guardedBy = G::E5;  // only 论破 guards a higher level
            e.guardMessage = kLevel5Depends;
        }
    }
    return e;
}

// Codes have gaps (8, 9, 18 and so on), so a row's position is not its code. The number of rows
// must equal kSkillCount: a row left empty at the end would carry code 0 and take over that code's
// place in the index.
constexpr std::array<SkillEntry, kSkillCount> kCatalogue{{
    Entry(0, "突击D2", "突击", S::D, 2, 2, {{TS, 70}, {WL, 60}}, kTS70WL60),
    Entry(1, "训练B1", "训练", S::B, 1, 1, {{TS, 60}}, kTS60),
    Entry(2, "征兵E2", "征兵", S::E, 2, 2, {{ML, 70}, {TS, 60}}, "此技能需要魅力70以上统率60以上"),
    Entry(3, "治安D1", "治安", S::D, 1, 1, {{WL, 60}}, kWL60),
    Entry(4, "修改A1", "修改", S::A, 1, 1, {{ZZ, 60}}, kZZ60),
    Entry(5, "技术C1", "技术", S::C, 1, 1, {{ZZ, 60}}, kZZ60),
    Entry(6, "商业A1", "商业", S::A, 1, 1, {{ZZ, 60}}, kZZ60),
    Entry(7, "农业A1", "农业", S::A, 1, 1, {{ZZ, 60}}, kZZ60),
    Entry(10, "足止C1", "足止", S::C, 1, 1, {{ZL, 60}}, kZL60),
    Entry(11, "同讨C1", "同讨", S::C, 1, 1, {{ZL, 60}}, kZL60),
    Entry(12, "隐密B1", "隐密", S::B, 1, 1, {{ZL, 60}}, kZL60),
    Entry(13, "奇袭C2", "奇袭", S::C, 2, 2, {{TS, 70}, {ZL, 60}}, "此技能需要统率70以上智力60以上"),
    Entry(14, "鼓舞E1", "鼓舞", S::E, 1, 1, {{ZL, 60}}, kZL60),
    Entry(15, "镇静B1", "镇静", S::B, 1, 1, {{ZL, 60}}, kZL60),
    Entry(16, "一齐B2", "一齐", S::B, 2, 2, {{TS, 70}, {WL, 60}}, kTS70WL60),
    Entry(17, "火矢B2", "火矢", S::B, 2, 2, {{TS, 70}, {WL, 60}}, kTS70WL60),
    Entry(20, "气炎D2", "气炎", S::D, 2, 2, {{WL, 70}, {TS, 60}}, kWL70TS60),
    Entry(21, "气合B1", "气合", S::B, 1, 1, {{WL, 60}}, kWL60),
    Entry(22, "回复A2", "回复", S::A, 2, 2, {{WL, 70}, {TS, 60}}, kWL70TS60),
    Entry(23, "石阵A3", "石阵", S::A, 3, 3, {{ZL, 80}, {ML, 70}, {ZZ, 60}}, kTriple),
    Entry(24, "地理B3", "地理", S::B, 3, 3, {{ZL, 80}, {ML, 70}, {ZZ, 60}}, kTriple),
    Entry(25, "天文C3", "天文", S::C, 3, 3, {{ZL, 80}, {ML, 70}, {ZZ, 60}}, kTriple,
          X::NotWithXianren),
    Entry(26, "混乱C2", "混乱", S::C, 2, 2, {{ZL, 70}, {TS, 60}}, kZL70TS60),
    Entry(27, "引诱C2", "引诱", S::C, 2, 2, {{ZL, 70}, {TS, 60}}, kZL70TS60),
    Entry(30, "扬足D1", "扬足", S::D, 1, 1, {{ZL, 60}}, kZL60),
    Entry(31, "反论A3", "反论", S::A, 3, 3, {{ZL, 80}, {ML, 70}, {ZZ, 60}}, kTriple),
    Entry(32, "抗辩E1", "抗辩", S::E, 1, 1, {{ZL, 60}}, kZL60),
    Entry(33, "威压E2", "威压", S::E, 2, 2, {{ZL, 70}, {ML, 60}}, kZL70ML60),
    Entry(34, "螺旋D3", "螺旋", S::D, 3, 3, {{WL, 90}, {TS, 70}}, "此技能需要武力90以上统率70以上"),
    Entry(35, "三段D1", "三段", S::D, 1, 1, {{WL, 60}}, kWL60),
    Entry(36, "弹返D3", "弹返", S::D, 3, 3, {{WL, 85}, {TS, 70}}, "此技能需要武力85以上统率70以上"),
    Entry(37, "受返E1", "受返", S::E, 1, 1, {{WL, 60}}, kWL60),
    Entry(40, "酒豪F1", "酒豪", S::F, 0, 1, {{ML, 60}}, "此技能需要魅力60以上", X::DrinkNotPoor),
    Entry(41, "间谍F3", "间谍", S::F, 0, 3, {{ZL, 80}, {WL, 70}, {ZZ, 60}},
          "此技能需要智力80以上武力70以上政治60以上"),
    Entry(42, "提督F3", "提督", S::F, 0, 3, {{TS, 80}, {ZL, 70}, {ML, 60}},
          "此技能需要统率80以上智力70以上魅力60以上"),
    Entry(43, "名士F3", "名士", S::F, 0, 3, {{ML, 80}, {ZL, 70}, {ZZ, 60}},
          "此技能需要魅力80以上智力70以上政治60以上"),
    Entry(44, "军师F3", "军师", S::F, 0, 3, {{ZL, 80}, {TS, 70}, {ZZ, 60}},
          "此技能需要智力80以上统率70以上政治60以上"),
    Entry(45, "面骂E5", "面骂", S::E, 5, 5, {{ZL, 80}, {ML, 70}, {ZZ, 60}}, kTriple),
    Entry(46, "挑拨A2", "挑拨", S::A, 2, 2, {{ZL, 70}, {ML, 60}}, kZL70ML60),
    Entry(47, "论破E3", "论破", S::E, 3, 3, {{ZL, 80}, {ML, 70}, {ZZ, 60}}, kTriple),
    Entry(56, "仙人F*", "仙人", S::F, 0, 15, {}, "", X::NotWithTianwen),
    // 医者 is applied as 魅力 80, 智力 70, 政治 60, whatever its report line says.
    Entry(57, "医者F3", "医者", S::F, 0, 3, {{ML, 80}, {ZL, 70}, {ZZ, 60}},
          "此技能需要魅力80以上智力70以上政治60以上"),
}};

// Each group as a mask over code bits, so a group test is one AND.
constexpr std::array<std::uint64_t, kLevelGroupCount> MakeGroupMasks() {
    // Bit n stands for skill code n, so the highest code, 57, still fits in 64 bits. A3, for
    // example, gets bits 23 and 31. Series F rows must be skipped, as None is -1 and no array
    // position.
    std::array<std::uint64_t, kLevelGroupCount> masks{};
    for (const SkillEntry& e : kCatalogue) {
        if (e.group != G::None)
            masks[static_cast<std::size_t>(e.group)] |= std::uint64_t{1} << e.code;
    }
    return masks;
}
constexpr auto kGroupMasks = MakeGroupMasks();

// Sized for codes 0 to 57; a higher code needs a larger array. Codes without a row keep -1.
constexpr std::array<int, 58> MakeIndexByCode() {
    std::array<int, 58> index{};
    for (auto& i : index) i = -1;
    for (int i = 0; i < kSkillCount; ++i) {
        index[static_cast<std::size_t>(kCatalogue[static_cast<std::size_t>(i)].code)] = i;
    }
    return index;
}
constexpr auto kIndexByCode = MakeIndexByCode();

}  // namespace

const std::array<SkillEntry, kSkillCount>& SkillCatalogue() {
    return kCatalogue;
}

// Goes from code to row through the index. A code in one of the gaps yields -1, which is not a
// row, so callers must pass a listed code.
const SkillEntry& Skill(SkillCode code) {
    return kCatalogue[static_cast<std::size_t>(kIndexByCode[static_cast<std::size_t>(code)])];
}

// The mask test works only if Bits() uses the same layout as the masks, with bit n for code n.
// None is answered first because it has no mask; callers that treat None as "no condition" must
// check for it themselves.
bool HasGroup(LevelGroup group, const TickedSkills& ticked) {
    if (group == G::None) return false;
    return (ticked.Bits() & kGroupMasks[static_cast<std::size_t>(group)]) != 0;
}

// Pairs each of the series A to E with one ability. The empty result for F is what keeps its
// skills from ever being exempt.
std::optional<AbilityIndex> KeyAbility(SkillSeries series) {
    switch (series) {
        case S::A:
            return ZZ;
        case S::B:
            return TS;
        case S::C:
            return ZL;
        case S::D:
            return WL;
        case S::E:
            return ML;
        case S::F:
            break;
    }
    return std::nullopt;
}

}  // namespace dbb
