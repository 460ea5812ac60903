/*
 * Pins the skill catalogue's data to tables written out by hand: the order of codes, the members
 * of each level group, selected entries and the key ability of each series. The group test
 * rebuilds the membership from the entries and then asks HasGroup the same question one skill at a
 * time, so the data and the lookup cannot drift apart unnoticed.
 */
#include "rules/skill_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dbb {
namespace {

// The groups by the names the event's rules give them.
std::string_view LevelGroupName(LevelGroup group) {
    // Indexed by the enum's value, so the names must stay in the enum's order. Series E goes from
    // level 3 to 5 without a 4.
    constexpr std::array<std::string_view, kLevelGroupCount> kNames{
        "HasA1", "HasA2", "HasA3", "HasB1", "HasB2", "HasB3", "HasC1", "HasC2",
        "HasC3", "HasD1", "HasD2", "HasD3", "HasE1", "HasE2", "HasE3", "HasE5"};
    // None has no name in the array and must be caught before the index is taken.
    return group == LevelGroup::None ? std::string_view{} : kNames[static_cast<std::size_t>(group)];
}

TEST(SkillCatalogue, HoldsTheFortyTwoCodesInAscendingOrder) {
    const auto& catalogue = SkillCatalogue();
    for (int i = 0; i < kSkillCount; ++i) {
        EXPECT_EQ(catalogue[static_cast<std::size_t>(i)].code,
                  kSkillCodes[static_cast<std::size_t>(i)]);
        // Compares addresses, not values: Skill has to return the catalogue's own entry, not an
        // equal copy.
        EXPECT_EQ(&Skill(kSkillCodes[static_cast<std::size_t>(i)]),
                  &catalogue[static_cast<std::size_t>(i)]);
    }
}

TEST(SkillCatalogue, LevelGroupsHaveTheirMembers) {
    const std::map<std::string_view, std::set<SkillCode>> expected{
        {"HasA1", {7, 6, 4}},    {"HasA2", {22, 46}},
        {"HasA3", {31, 23}},     {"HasB1", {1, 15, 12, 21}},
        {"HasB2", {17, 16}},     {"HasB3", {24}},
        {"HasC1", {5, 11, 10}},  {"HasC2", {13, 27, 26}},
        {"HasC3", {25}},         {"HasD1", {3, 35, 30}},
        {"HasD2", {0, 20}},      {"HasD3", {36, 34}},
        {"HasE1", {14, 37, 32}}, {"HasE2", {2, 33}},
        {"HasE3", {47}},         {"HasE5", {45}},
    };
    std::map<std::string_view, std::set<SkillCode>> actual;
    for (const SkillEntry& e : SkillCatalogue()) {
        // A skill outside the level groups has to be of series F; a skill of another series that
        // lost its group fails here.
        if (e.group != LevelGroup::None)
            actual[LevelGroupName(e.group)].insert(e.code);
        else
            EXPECT_EQ(e.series, SkillSeries::F) << e.code;
    }
    EXPECT_EQ(actual, expected);

    // Each group test is true exactly while one of its members is ticked.
    for (int g = 0; g < kLevelGroupCount; ++g) {
        const auto group = static_cast<LevelGroup>(g);
        for (SkillCode code : kSkillCodes) {
            // A fresh set for each code, so an earlier tick cannot make a group look held.
            TickedSkills one;
            one.Set(code, true);
            // A set's count is 0 or 1, so the comparison gives the expected answer for members and
            // non-members alike. A group missing from the table makes at() throw, which fails the
            // test.
            EXPECT_EQ(HasGroup(group, one), expected.at(LevelGroupName(group)).count(code) == 1)
                << LevelGroupName(group) << ' ' << code;
        }
    }
}

// One expected catalogue entry. An empty `needs` stands for no prerequisite, matching what
// LevelGroupName gives for None. In the cases below the caption's digit is the level for series A
// to E but the cost for series F, whose level is 0: 医者F3 costs 3.
struct EntryCase {
    SkillCode code;
    const char* caption;
    SkillSeries series;
    int level, cost;
    const char* needs;
};

TEST(SkillCatalogue, SeriesLevelCostAndPrerequisite) {
    const EntryCase cases[] = {
        {5, "技术C1", SkillSeries::C, 1, 1, ""},   // 政治 60, yet series C
        {30, "扬足D1", SkillSeries::D, 1, 1, ""},  // 智力 60, yet series D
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

TEST(SkillCatalogue, KeyAbilities) {
    EXPECT_EQ(KeyAbility(SkillSeries::A), ZZ);
    EXPECT_EQ(KeyAbility(SkillSeries::B), TS);
    EXPECT_EQ(KeyAbility(SkillSeries::C), ZL);
    EXPECT_EQ(KeyAbility(SkillSeries::D), WL);
    EXPECT_EQ(KeyAbility(SkillSeries::E), ML);
    // Without a key ability, series F has nothing that could lift an entry's thresholds.
    EXPECT_EQ(KeyAbility(SkillSeries::F), std::nullopt);
}

}  // namespace
}  // namespace dbb
