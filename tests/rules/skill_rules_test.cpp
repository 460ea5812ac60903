#include <gtest/gtest.h>

#include "rules/abilities.h"
#include "rules/skill_box_model.h"
#include "rules/skill_rules.h"

namespace dbb {
namespace {

// Codes by name, to keep the cases readable.
constexpr SkillCode 农业 = 7, 商业 = 6, 回复 = 22, 挑拨 = 46, 反论 = 31;
constexpr SkillCode 镇静 = 15, 技术 = 5, 突击 = 0, 治安 = 3, 三段 = 35;
constexpr SkillCode 抗辩 = 32, 威压 = 33, 论破 = 47, 面骂 = 45;
constexpr SkillCode 同讨 = 11, 奇袭 = 13, 天文 = 25, 仙人 = 56, 酒豪 = 40, 军师 = 44;

class SkillPage : public ::testing::Test {
protected:
    // Enters the skill page afresh, as the ability page's "下一步" does.
    void Enter(std::array<std::uint8_t, kAbilityCount> values, std::int32_t spTotal,
               int sumOverride = -1) {
        record.HT_Val = values;
        record.SP_Total = spTotal;
        record.Stage = 1;
        FinishAbilityPage(record, boxes);
        if (sumOverride >= 0) record.HT_Sum = sumOverride;
    }

    // Clicks a box and expects it to be accepted: no message, the state flipped.
    void Accept(SkillCode code) {
        const bool before = boxes.IsTicked(code);
        boxes.ClearMessages();
        boxes.Click(code);
        ASSERT_TRUE(boxes.messages().empty())
            << Skill(code).name << ": " << boxes.messages().front();
        ASSERT_NE(boxes.IsTicked(code), before) << Skill(code).name;
    }

    // Clicks a box and expects one refusal: the message, the box and the points set back.
    void Refuse(SkillCode code, std::string_view message) {
        const bool before = boxes.IsTicked(code);
        const std::int32_t points = record.SP_Left;
        boxes.ClearMessages();
        boxes.ResetNesting();
        boxes.Click(code);
        ASSERT_EQ(boxes.messages(), std::vector<std::string>{std::string(message)})
            << Skill(code).name;
        EXPECT_EQ(boxes.IsTicked(code), before) << Skill(code).name;
        EXPECT_EQ(record.SP_Left, points) << Skill(code).name;
        EXPECT_EQ(boxes.deepestNesting(), 2);
        EXPECT_EQ(boxes.label(), LeftSkillPointsText(points));
    }

    OfficerRecord record;
    SkillBoxModel boxes{record};
};

TEST_F(SkillPage, TickingTakesTheCostAndUntickingGivesItBack) {
    Enter({60, 60, 60, 60, 60}, 15);
    Accept(农业);
    EXPECT_EQ(record.SP_Left, 14);
    EXPECT_EQ(boxes.label(), "剩余点数：14");
    Accept(农业);
    EXPECT_EQ(record.SP_Left, 15);
    EXPECT_EQ(boxes.label(), "剩余点数：15");
}

TEST_F(SkillPage, PointsExactlyEnoughAreAcceptedOneShortAreRefused) {
    Enter({70, 70, 70, 70, 70}, 3);
    Accept(农业);
    Accept(挑拨);
    EXPECT_EQ(boxes.label(), "剩余点数：0");

    Enter({70, 70, 70, 70, 70}, 3);
    Accept(农业);
    Accept(商业);
    Refuse(挑拨, "技能点数不足");
    EXPECT_EQ(boxes.label(), "剩余点数：1");
}

TEST_F(SkillPage, ThresholdsAndTheExemptionOfTheSeriesKeyAbility) {
    Enter({69, 60, 50, 50, 50}, 15);
    Accept(治安);
    Refuse(突击, "此技能需要统率70以上武力60以上");

    // 统率 69 and 武力 90: exempt at a sum of exactly 300, not above it.
    Enter({69, 90, 50, 41, 50}, 15);
    Accept(治安);
    Accept(突击);
    Enter({69, 90, 50, 42, 50}, 15);
    Accept(治安);
    Refuse(突击, "此技能需要统率70以上武力60以上");
    Enter({69, 89, 50, 42, 50}, 15, 300);
    Accept(治安);
    Refuse(突击, "此技能需要统率70以上武力60以上");
}

TEST_F(SkillPage, TheKeyAbilityIsTheSeriesNotTheRequirement) {
    Enter({90, 30, 30, 30, 30}, 15);  // 镇静 is series B: 统率 exempts its 智力 60
    Accept(镇静);
    Enter({30, 30, 90, 30, 30}, 15);  // 技术 is series C
    Accept(技术);
    Enter({30, 30, 30, 90, 30}, 15);  // 回复 is series A
    Accept(农业);
    Accept(回复);
    Enter({95, 95, 95, 10, 10}, 15);  // series F has no exemption
    Refuse(军师, "此技能需要智力80以上统率70以上政治60以上");
}

TEST_F(SkillPage, TheFirstFailingTestDecidesTheMessage) {
    Enter({50, 50, 50, 50, 50}, 0);
    Refuse(突击, "此技能需要统率70以上武力60以上");  // also short of points and of a D1 skill
    Enter({70, 60, 50, 50, 50}, 0);
    Refuse(突击, "技能点数不足");  // also without a D1 skill
    Enter({70, 60, 50, 50, 50}, 15);
    Refuse(突击, "需要至少一个一级技能");
}

TEST_F(SkillPage, PrerequisitesAndDependantsHoldEachLevel) {
    Enter({80, 80, 80, 80, 80}, 38);
    Refuse(挑拨, "需要至少一个一级技能");
    Accept(农业);
    Accept(挑拨);
    Refuse(农业, "有二级技能存在，需要此技能");
    Accept(商业);
    Accept(农业);  // 商业 still holds the level
    Accept(挑拨);

    Refuse(反论, "需要至少一个二级技能");
    Accept(回复);
    Accept(反论);
    Refuse(回复, "有三级技能存在，需要此技能");
    Accept(反论);  // a level-3 skill can always go
    Accept(回复);
}

TEST_F(SkillPage, 面骂NeedsAndIsGuardedBy论破) {
    Enter({80, 80, 80, 80, 80}, 38);
    Accept(抗辩);
    Accept(威压);
    Refuse(面骂, "需要至少一个三级技能");
    Accept(论破);
    Accept(面骂);
    Refuse(论破, "有五级技能存在，需要此技能");
    Refuse(威压, "有三级技能存在，需要此技能");
    Accept(面骂);
    Accept(论破);
}

TEST_F(SkillPage, 酒豪AsksCharmFirstThenTheDrink) {
    Enter({60, 60, 60, 60, 59}, 15);
    record.Drink = 0;
    Refuse(酒豪, "此技能需要魅力60以上");
    Enter({60, 60, 60, 60, 60}, 15);
    Refuse(酒豪, "饮酒为苦手，不能选择酒豪");
    for (std::uint8_t drink : {1, 2}) {
        record.Drink = drink;
        Accept(酒豪);
        Accept(酒豪);
    }
}

TEST_F(SkillPage, 天文And仙人ExcludeEachOtherBelowFullIntelligence) {
    auto takeTianwenChain = [&] {
        Accept(同讨);
        Accept(奇袭);
    };
    Enter({80, 60, 99, 80, 80}, 38);
    takeTianwenChain();
    Accept(天文);
    Refuse(仙人, "不能与天文共存");
    Accept(天文);
    Accept(仙人);
    Refuse(天文, "此技能与仙人互斥");

    Enter({80, 60, 100, 80, 80}, 38);
    takeTianwenChain();
    Accept(天文);
    Accept(仙人);
}

TEST_F(SkillPage, 仙人TakesFifteenOrEverything) {
    Enter({70, 70, 60, 60, 60}, 20);
    Accept(仙人);
    EXPECT_EQ(record.SP_Left, 5);
    Accept(仙人);

    Accept(治安);
    Accept(三段);
    Accept(突击);
    Accept(农业);
    Accept(商业);
    Accept(技术);  // 7 spent
    Accept(技术);  // 6 spent
    Refuse(仙人, "需要15点技能点，点数不足");
    Accept(商业);  // 5 spent
    Accept(仙人);
    EXPECT_EQ(record.SP_Left, 0);

    Enter({60, 60, 60, 60, 60}, 15);
    Accept(仙人);
    EXPECT_EQ(record.SP_Left, 0);
}

TEST_F(SkillPage, WithFewerThanFifteenPoints仙人MustBeTheOnlySkill) {
    Enter({60, 60, 60, 60, 60}, 10);
    Accept(仙人);
    EXPECT_EQ(record.SP_Left, -5);
    EXPECT_EQ(boxes.label(), "剩余点数：0");
    Refuse(农业, "技能点数不足");
    Accept(仙人);
    EXPECT_EQ(record.SP_Left, 10);

    Accept(农业);
    Refuse(仙人, "你的总技能点小于15，此技能将消耗全部技能点，你不能选其他技能");
}

TEST_F(SkillPage, OutsideTheSkillPageOnlyTheCheckMarkChanges) {
    Enter({60, 60, 60, 60, 60}, 15);
    record.Stage = 3;
    boxes.SetLabel("unchanged");
    boxes.Click(挑拨);
    EXPECT_TRUE(boxes.IsTicked(挑拨));
    EXPECT_EQ(record.SP_Left, 15);
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(boxes.label(), "unchanged");
}

TEST_F(SkillPage, SettingABoxToItsOwnStateRunsNothing) {
    Enter({60, 60, 60, 60, 60}, 15);
    boxes.SetTicked(农业, false);
    EXPECT_EQ(record.SP_Left, 15);
    EXPECT_EQ(boxes.deepestNesting(), 0);
    boxes.SetTicked(农业, true);
    boxes.SetTicked(农业, true);
    EXPECT_EQ(record.SP_Left, 14);
}

}  // namespace
}  // namespace dbb
