/*
 * Drives the rules of the skill page by clicking boxes and watching what the record, the messages
 * and the label become. Each test enters the page with chosen abilities and points, then uses
 * Accept and Refuse, which click a box and check the outcome. State carries over from click to
 * click, so the order of the lines within a test matters until Enter starts the page again.
 */
#include "rules/skill_rules.h"

#include <gtest/gtest.h>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

// Codes by name, to keep the cases readable.
constexpr SkillCode Nongye = 7, Shangye = 6, Huifu = 22, Tiaobo = 46, Fanlun = 31;
constexpr SkillCode Zhenjing = 15, Jishu = 5, Tuji = 0, Zhian = 3, Sanduan = 35;
constexpr SkillCode Kangbian = 32, Weiya = 33, Lunpo = 47, Mianma = 45;
constexpr SkillCode Tongtao = 11, Qixi = 13, Tianwen = 25, Xianren = 56, Jiuhao = 40, Junshi = 44;

class SkillPage : public ::testing::Test {
  protected:
    // Enters the skill page afresh, as the ability page's "下一步" does.
    void Enter(std::array<std::uint8_t, kAbilityCount> values, std::int32_t spTotal,
               int sumOverride = -1) {
        // The values stand in the order 统率, 武力, 智力, 政治, 魅力.
        record.HT_Val = values;
        record.SP_Total = spTotal;
        record.Stage = 1;
        FinishAbilityPage(record, boxes);
        // Set after the ability page has finished, so that the override is what the rules see. A
        // negative argument leaves the sum alone.
        if (sumOverride >= 0) record.HT_Sum = sumOverride;
    }

    // Clicks a box and expects it to be accepted: no message, the state flipped.
    void Accept(SkillCode code) {
        const bool before = boxes.IsTicked(code);
        boxes.ClearMessages();
        boxes.Click(code);
        // A failed ASSERT leaves only this helper; the test goes on with its next line, so later
        // failures may merely follow from the first.
        ASSERT_EQ(boxes.messages(), std::vector<std::string>{}) << Skill(code).name;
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
        // A refusal sets the box back, and that change runs the handling again inside the first
        // run, hence a depth of 2. The inner run must add no message and leave the points as they
        // were.
        EXPECT_EQ(boxes.deepestNesting(), 2);
        EXPECT_EQ(boxes.label(), LeftSkillPointsText(points));
    }

    // Has to be declared before `boxes`, which is constructed from it; members are initialised in
    // the order of declaration.
    OfficerRecord record;
    SkillBoxModel boxes{record};
};

TEST_F(SkillPage, TickingTakesTheCostAndUntickingGivesItBack) {
    Enter({60, 60, 60, 60, 60}, 15);
    Accept(Nongye);
    EXPECT_EQ(record.SP_Left, 14);
    EXPECT_EQ(boxes.label(), "剩余点数：14");
    Accept(Nongye);
    EXPECT_EQ(record.SP_Left, 15);
    EXPECT_EQ(boxes.label(), "剩余点数：15");
}

TEST_F(SkillPage, PointsExactlyEnoughAreAcceptedOneShortAreRefused) {
    Enter({70, 70, 70, 70, 70}, 3);
    Accept(Nongye);
    Accept(Tiaobo);
    // 农业 costs 1 and 挑拨 2, which uses up the 3 points. Below, two skills of 1 leave a single
    // point, one short of 挑拨.
    EXPECT_EQ(boxes.label(), "剩余点数：0");

    Enter({70, 70, 70, 70, 70}, 3);
    Accept(Nongye);
    Accept(Shangye);
    Refuse(Tiaobo, "技能点数不足");
    EXPECT_EQ(boxes.label(), "剩余点数：1");
}

TEST_F(SkillPage, ThresholdsAndTheExemptionOfTheSeriesKeyAbility) {
    Enter({69, 60, 50, 50, 50}, 15);
    // 治安 supplies the level-1 skill of series D, so the refusal of 突击 can only come from its
    // thresholds.
    Accept(Zhian);
    Refuse(Tuji, "此技能需要统率70以上武力60以上");

    // 统率 69 and 武力 90: exempt at a sum of exactly 300, not above it.
    Enter({69, 90, 50, 41, 50}, 15);
    Accept(Zhian);
    Accept(Tuji);
    Enter({69, 90, 50, 42, 50}, 15);
    Accept(Zhian);
    Refuse(Tuji, "此技能需要统率70以上武力60以上");
    // The sum is at 300 again, so this time only 武力 at 89 instead of 90 denies the exemption.
    Enter({69, 89, 50, 42, 50}, 15, 300);
    Accept(Zhian);
    Refuse(Tuji, "此技能需要统率70以上武力60以上");
}

TEST_F(SkillPage, TheKeyAbilityIsTheSeriesNotTheRequirement) {
    Enter({90, 30, 30, 30, 30}, 15);  // 镇静 is series B: 统率 exempts its 智力 60
    Accept(Zhenjing);
    Enter({30, 30, 90, 30, 30}, 15);  // 技术 is series C
    Accept(Jishu);
    Enter({30, 30, 30, 90, 30}, 15);  // 回复 is series A
    Accept(Nongye);
    Accept(Huifu);
    Enter({95, 95, 95, 10, 10}, 15);  // series F has no exemption
    // 智力 and 统率 at 95 pass, but 政治 at 10 misses the 60.
    Refuse(Junshi, "此技能需要智力80以上统率70以上政治60以上");
}

// The tests run in the order abilities, points, prerequisite. Each step below removes one cause,
// so the next message comes to light.
TEST_F(SkillPage, TheFirstFailingTestDecidesTheMessage) {
    Enter({50, 50, 50, 50, 50}, 0);
    Refuse(Tuji, "此技能需要统率70以上武力60以上");  // also short of points and of a D1 skill
    Enter({70, 60, 50, 50, 50}, 0);
    Refuse(Tuji, "技能点数不足");  // also without a D1 skill
    Enter({70, 60, 50, 50, 50}, 15);
    Refuse(Tuji, "需要至少一个一级技能");
}

TEST_F(SkillPage, PrerequisitesAndDependantsHoldEachLevel) {
    Enter({80, 80, 80, 80, 80}, 38);
    Refuse(Tiaobo, "需要至少一个一级技能");
    Accept(Nongye);
    Accept(Tiaobo);
    Refuse(Nongye, "有二级技能存在，需要此技能");
    Accept(Shangye);
    Accept(Nongye);  // 商业 still holds the level
    Accept(Tiaobo);

    // Only 商业 is ticked at this point: it holds level 1, but nothing holds level 2.
    Refuse(Fanlun, "需要至少一个二级技能");
    Accept(Huifu);
    Accept(Fanlun);
    Refuse(Huifu, "有三级技能存在，需要此技能");
    Accept(Fanlun);  // a level-3 skill can always go
    Accept(Huifu);
}

TEST_F(SkillPage, MianmaNeedsAndIsGuardedByLunpo) {
    Enter({80, 80, 80, 80, 80}, 38);
    Accept(Kangbian);
    Accept(Weiya);
    Refuse(Mianma, "需要至少一个三级技能");
    Accept(Lunpo);
    Accept(Mianma);
    Refuse(Lunpo, "有五级技能存在，需要此技能");
    // Each level is guarded by the one directly above it, so 威压 is refused on account of 论破,
    // although 面骂 is ticked as well.
    Refuse(Weiya, "有三级技能存在，需要此技能");
    Accept(Mianma);
    Accept(Lunpo);
}

TEST_F(SkillPage, JiuhaoAsksCharmFirstThenTheDrink) {
    Enter({60, 60, 60, 60, 59}, 15);
    record.Drink = 0;
    Refuse(Jiuhao, "此技能需要魅力60以上");
    Enter({60, 60, 60, 60, 60}, 15);
    // Entering the page again leaves Drink at 0, so with 魅力 now at 60 the drink becomes the
    // reason.
    Refuse(Jiuhao, "饮酒为苦手，不能选择酒豪");
    for (std::uint8_t drink : {1, 2}) {
        record.Drink = drink;
        Accept(Jiuhao);
        // The second click unticks the box, so the next drink starts from the same state.
        Accept(Jiuhao);
    }
}

// 天文 and 仙人 stand together only at acquired 智力 100, whichever of them is ticked first.
TEST_F(SkillPage, TianwenAndXianrenExcludeEachOtherBelowFullIntelligenceInEitherOrder) {
    struct Case {
        std::uint8_t zhili;
        SkillCode first, second;
        const char* refusal;  // of the second; none at 100
    };
    const Case cases[] = {
        {80, Tianwen, Xianren, "不能与天文共存"},   {99, Tianwen, Xianren, "不能与天文共存"},
        {80, Xianren, Tianwen, "此技能与仙人互斥"}, {99, Xianren, Tianwen, "此技能与仙人互斥"},
        {100, Tianwen, Xianren, nullptr},           {100, Xianren, Tianwen, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("智力 " + std::to_string(c.zhili) + ", " + std::string(Skill(c.first).name) +
                     " first");
        Enter({80, 60, c.zhili, 80, 80}, 38);
        // 韬 and 奇袭 fill levels 1 and 2 of series C, which 天文 needs; they are ticked in each case,
        // so the order of the last two skills is all that differs.
        Accept(Tongtao);
        Accept(Qixi);
        Accept(c.first);
        if (c.refusal != nullptr) {
            Refuse(c.second, c.refusal);
        } else {
            Accept(c.second);
        }
        // The skill ticked first stays, also after the second was refused.
        EXPECT_TRUE(boxes.IsTicked(c.first));
    }
}

TEST_F(SkillPage, XianrenTakesFifteenOrEverything) {
    Enter({70, 70, 60, 60, 60}, 20);
    Accept(Xianren);
    EXPECT_EQ(record.SP_Left, 5);
    Accept(Xianren);

    Accept(Zhian);
    Accept(Sanduan);
    Accept(Tuji);
    Accept(Nongye);
    Accept(Shangye);
    Accept(Jishu);  // 7 spent
    Accept(Jishu);  // 6 spent
    // 6 of 20 points spent leave 14, one short of the 15. Giving back 商业 makes it exactly 15, and
    // 仙人 then takes them all.
    Refuse(Xianren, "需要15点技能点，点数不足");
    Accept(Shangye);  // 5 spent
    Accept(Xianren);
    EXPECT_EQ(record.SP_Left, 0);

    Enter({60, 60, 60, 60, 60}, 15);
    Accept(Xianren);
    EXPECT_EQ(record.SP_Left, 0);
}

TEST_F(SkillPage, WithFewerThanFifteenPointsXianrenMustBeTheOnlySkill) {
    Enter({60, 60, 60, 60, 60}, 10);
    Accept(Xianren);
    // The full 15 are taken even from a total of 10, so the record goes below zero while the label
    // shows 0. Unticking adds the same 15 and returns to 10.
    EXPECT_EQ(record.SP_Left, -5);
    EXPECT_EQ(boxes.label(), "剩余点数：0");
    Refuse(Nongye, "技能点数不足");
    Accept(Xianren);
    EXPECT_EQ(record.SP_Left, 10);

    Accept(Nongye);
    // One other skill is enough for a refusal, with a message different from the one for a total
    // of 15 or more.
    Refuse(Xianren, "你的总技能点小于15，此技能将消耗全部技能点，你不能选其他技能");
}

TEST_F(SkillPage, OutsideTheSkillPageOnlyTheCheckMarkChanges) {
    Enter({60, 60, 60, 60, 60}, 15);
    record.Stage = 3;
    boxes.SetLabel("unchanged");
    // 挑拨 lacks its level-1 skill here, so on the skill page this click would be refused.
    boxes.Click(Tiaobo);
    EXPECT_TRUE(boxes.IsTicked(Tiaobo));
    EXPECT_EQ(record.SP_Left, 15);
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(boxes.label(), "unchanged");
}

TEST_F(SkillPage, SettingABoxToItsOwnStateRunsNothing) {
    Enter({60, 60, 60, 60, 60}, 15);
    boxes.SetTicked(Nongye, false);
    EXPECT_EQ(record.SP_Left, 15);
    // Depth 0 shows that the handling did not run at all. Likewise the repeated tick below costs
    // nothing: 15 becomes 14, not 13.
    EXPECT_EQ(boxes.deepestNesting(), 0);
    boxes.SetTicked(Nongye, true);
    boxes.SetTicked(Nongye, true);
    EXPECT_EQ(record.SP_Left, 14);
}

}  // namespace
}  // namespace dbb
