#include <gtest/gtest.h>

#include <map>
#include <set>

#include "rules/skill_catalogue.h"

namespace dbb {
namespace {

TEST(SkillCatalogue, HoldsTheFortyTwoCodesInAscendingOrder) {
    const auto& catalogue = SkillCatalogue();
    for (int i = 0; i < kSkillCount; ++i) {
        EXPECT_EQ(catalogue[static_cast<std::size_t>(i)].code, kSkillCodes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(FindSkill(kSkillCodes[static_cast<std::size_t>(i)]), &catalogue[static_cast<std::size_t>(i)]);
    }
    for (int code : {-1, 8, 9, 18, 50, 51, 52, 53, 54, 55, 58, 99}) EXPECT_EQ(FindSkill(code), nullptr) << code;
}

TEST(SkillCatalogue, LevelGroupsHaveTheirMembers) {
    const std::map<std::string_view, std::set<SkillCode>> expected{
        {"HasA1", {7, 6, 4}},  {"HasA2", {22, 46}},     {"HasA3", {31, 23}},  {"HasB1", {1, 15, 12, 21}},
        {"HasB2", {17, 16}},   {"HasB3", {24}},         {"HasC1", {5, 11, 10}}, {"HasC2", {13, 27, 26}},
        {"HasC3", {25}},       {"HasD1", {3, 35, 30}},  {"HasD2", {0, 20}},   {"HasD3", {36, 34}},
        {"HasE1", {14, 37, 32}}, {"HasE2", {2, 33}},    {"HasE3", {47}},      {"HasE5", {45}},
    };
    std::map<std::string_view, std::set<SkillCode>> actual;
    for (const SkillEntry& e : SkillCatalogue()) {
        if (e.group != LevelGroup::None) actual[LevelGroupName(e.group)].insert(e.code);
        else EXPECT_EQ(e.series, SkillSeries::F) << e.code;
    }
    EXPECT_EQ(actual, expected);

    // Each group test is true exactly while one of its members is ticked.
    for (int g = 0; g < kLevelGroupCount; ++g) {
        const auto group = static_cast<LevelGroup>(g);
        for (SkillCode code : kSkillCodes) {
            TickedSkills one;
            one.Set(code, true);
            EXPECT_EQ(HasGroup(group, one), expected.at(LevelGroupName(group)).count(code) == 1)
                << LevelGroupName(group) << ' ' << code;
        }
    }
}

struct EntryCase {
    SkillCode code;
    const char* caption;
    SkillSeries series;
    int level, cost;
    const char* needs;
};

TEST(SkillCatalogue, SeriesLevelCostAndPrerequisite) {
    const EntryCase cases[] = {
        {5, "技术C1", SkillSeries::C, 1, 1, ""},        // 政治 60, yet series C
        {30, "扬足D1", SkillSeries::D, 1, 1, ""},       // 智力 60, yet series D
        {46, "挑拨A2", SkillSeries::A, 2, 2, "HasA1"},
        {24, "地理B3", SkillSeries::B, 3, 3, "HasB2"},
        {45, "面骂E5", SkillSeries::E, 5, 5, "HasE3"},
        {47, "论破E3", SkillSeries::E, 3, 3, "HasE2"},
        {56, "仙人F*", SkillSeries::F, 0, 15, ""},
        {40, "酒豪F1", SkillSeries::F, 0, 1, ""},
        {57, "医者F3", SkillSeries::F, 0, 3, ""},
    };
    for (const EntryCase& c : cases) {
        const SkillEntry& e = Skill(c.code);
        EXPECT_EQ(e.caption, c.caption);
        EXPECT_EQ(e.series, c.series) << c.code;
        EXPECT_EQ(e.level, c.level) << c.code;
        EXPECT_EQ(e.cost, c.cost) << c.code;
        EXPECT_EQ(LevelGroupName(e.needs), c.needs) << c.code;
    }
    EXPECT_EQ(Skill(57).requirementMessage, "此技能需要魅力80以上智力70以上政治60以上");
    EXPECT_EQ(Skill(56).thresholdCount, 0);
}

TEST(SkillCatalogue, GridReadsDescendingWithinEachTensGroup) {
    const SkillCode grid[6][7] = {
        {7, 6, 5, 4, 3, 2, 1},        {0, 17, 16, 15, 14, 13, 12}, {11, 10, 27, 26, 25, 24, 23},
        {22, 21, 20, 37, 36, 35, 34}, {33, 32, 31, 30, 47, 46, 45}, {44, 43, 42, 41, 40, 57, 56},
    };
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const SkillEntry& e = Skill(grid[row][column]);
            EXPECT_EQ(e.row, row) << e.code;
            EXPECT_EQ(e.column, column) << e.code;
        }
    }
}

TEST(SkillCatalogue, KeyboardOrderRunsDownTheColumns) {
    const SkillCode order[kSkillCount] = {
        7,  0,  11, 22, 33, 6,  17, 10, 21, 32, 5,  16, 27, 20, 31, 44, 43, 42, 4,  15, 26,
        37, 30, 41, 3,  14, 25, 36, 47, 40, 2,  13, 24, 35, 46, 57, 1,  12, 23, 34, 45, 56};
    for (int i = 0; i < kSkillCount; ++i) EXPECT_EQ(SkillTabOrder(Skill(order[i])), i) << order[i];
}

TEST(SkillCatalogue, KeyAbilitiesAndColours) {
    EXPECT_EQ(KeyAbility(SkillSeries::A), ZZ);
    EXPECT_EQ(KeyAbility(SkillSeries::B), TS);
    EXPECT_EQ(KeyAbility(SkillSeries::C), ZL);
    EXPECT_EQ(KeyAbility(SkillSeries::D), WL);
    EXPECT_EQ(KeyAbility(SkillSeries::E), ML);
    EXPECT_EQ(KeyAbility(SkillSeries::F), std::nullopt);
    EXPECT_EQ(SeriesColour(SkillSeries::A), (Rgb{128, 128, 0}));
    EXPECT_EQ(SeriesColour(SkillSeries::D), (Rgb{255, 0, 0}));
    EXPECT_EQ(SeriesColour(SkillSeries::F), std::nullopt);
}

}  // namespace
}  // namespace dbb
