// The fixed texts a member reads, written out here as he must see them, each in the order and
// layout of the event's own lists: the line the report prints for every skill, the report's
// headings and prefixes, the list items as the report prints them, and every message and caption
// of the profile step, the grow step and the skill rules. Each text is got from the program by
// doing what makes it appear (a report built, a refusal provoked), never read from its tables, so
// that one character changed in any of them fails here.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/profile.h"
#include "rules/report.h"
#include "rules/skill_rules.h"
#include "tests/support/skill_box_model.h"

namespace dbb {
namespace {

// Codes by name, to keep the cases readable.
constexpr SkillCode Nongye = 7, Tiaobo = 46, Fanlun = 31, Kangbian = 32, Weiya = 33;
constexpr SkillCode Lunpo = 47, Mianma = 45, Tongtao = 11, Qixi = 13, Tianwen = 25;
constexpr SkillCode Xianren = 56, Jiuhao = 40;

std::string BoxName(SkillCode code) {
    return (code < 10 ? "CB_S0" : "CB_S") + std::to_string(code);
}

class FixedTexts : public ::testing::Test {
  protected:
    // The report of a profile accepted from `page`, the abilities left at 30 and `ticked` taken.
    std::vector<std::string> Report(const ProfilePage& page = {}) {
        PlainSkillBoxes plain(cleared_);
        EXPECT_FALSE(RunProfileStep(record, plain, page).Refused());
        return BuildResultReport(record, {}, {}, ticked);
    }

    // Enters the skill page with these acquired values and skill points.
    void EnterSkillPage(std::array<std::uint8_t, kAbilityCount> values, std::int32_t points,
                        std::uint8_t drink = 1) {
        record.HT_Val = values;
        record.SP_Total = points;
        record.Drink = drink;
        record.Stage = 1;
        FinishAbilityPage(record, boxes);
        boxes.ClearMessages();
    }

    OfficerRecord record;
    TickedSkills ticked;
    SkillBoxModel boxes{record};

  private:
    TickedSkills cleared_;
};

// The report of the form's default profile, no skill and an empty personal page.
TEST_F(FixedTexts, TheReportsHeadingsAndPrefixes) {
    // Numbered by the report's items.
    const std::vector<std::string> expected{
        "基本情况",                           // 1
        "姓：",                               // 2
        "名：",                               // 3
        "字：",                               // 4
        "音：",                               // 5
        "头像：0",                            // 6
        "性别：男",                           // 7
        "年龄：20",                           // 8
        "类型：平凡",                         // 9
        "信念：大志",                         // 10
        "性格：小心 ",                        // 11
        "关心：武艺",                         // 12
        "饮酒：苦手",                         // 13
        "物欲：无欲",                         // 14
        "",                                   // 15
        "先天五维",                           // 16
        "统率：30",                           // 17
        "武力：30",                           // 18
        "智力：30",                           // 19
        "政治：30",                           // 20
        "魅力：30",                           // 21
        "",                                   // 22
        "加成",                               // 23
        "发帖数：100",                        // 24
        "精华数：0",                          // 25
        "身份：普通坛友",                     // 26
        "附加后天能力+150 特技点+15 上限85",  // 27
        "",                                   // 28
        "最终能力",                           // 29
        "统率：30",                           // 30
        "武力：30",                           // 31
        "智力：30",                           // 32
        "政治：30",                           // 33
        "魅力：30",                           // 34
        "五维总和：150",                      // 35
        "",                                   // 36
        "技能",                               // 37
        "",                                   // 39 (38, the skills, has no line)
        "列传：",                             // 40 (41, the biography, has none)
    };
    EXPECT_EQ(Report(), expected);
}

// Each box ticked alone: its line stands where the skills go, between "技能" and the empty line.
TEST_F(FixedTexts, TheLineOfEverySkill) {
    struct SkillLine {
        SkillCode box;
        std::string_view line;
    };
    constexpr SkillLine kLines[] = {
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
        {56,
         "F 仙人 X 技能值不足15点者消耗所有技能习得(发贴不足100)，15点以上者消耗15点，"
         "与天文互斥"},
        {57, "F 医者 3 魅力85以上、智力70以上"},
    };
    static_assert(std::size(kLines) == kSkillCount);
    for (const SkillLine& skill : kLines) {
        ticked.Clear();
        ticked.Set(skill.box, true);
        const std::vector<std::string> lines = Report();
        ASSERT_EQ(lines.size(), 40U) << BoxName(skill.box);
        EXPECT_EQ(lines[36], "技能") << BoxName(skill.box);
        EXPECT_EQ(lines[37], skill.line) << BoxName(skill.box);
    }
}

// Every item of the profile page's lists, chosen there and printed by the report after its prefix.
TEST_F(FixedTexts, TheItemsOfTheListsAsTheReportPrintsThem) {
    struct List {
        const char* name;
        int ProfilePage::*choice;
        std::size_t line;  // from 0
        std::string_view prefix;
        std::vector<std::string_view> items;
    };
    // One list a row, as the lists are laid out beside their fields.
    // clang-format off
    const List lists[] = {
        {"ComboBox_Gender",    &ProfilePage::gender,    6,  "性别：", {"男", "女"}},
        {"ComboBox_Type",      &ProfilePage::type,      8,  "类型：", {"平凡", "猛将", "识者", "策士", "将军", "万能"}},
        {"ComboBox_Belief",    &ProfilePage::belief,    9,  "信念：", {"大志", "忠义", "临机", "功名", "我道"}},
        {"ComboBox_Character", &ProfilePage::character, 10, "性格：", {"小心 ", "冷静", "刚胆", "猪突"}},
        {"ComboBox_Care",      &ProfilePage::care,      11, "关心：", {"武艺", "收集", "读书"}},
        {"ComboBox_Drink",     &ProfilePage::drink,     12, "饮酒：", {"苦手", "普通", "得意"}},
        {"ComboBox_Desire",    &ProfilePage::desire,    13, "物欲：", {"无欲", "普通", "强欲"}},
        {"ComboBox_Degree",    &ProfilePage::degree,    25, "身份：", {"普通坛友", "有封号的坛友", "节度使", "制作人员", "巡按", "诸王"}},
    };
    // clang-format on
    for (const List& list : lists) {
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            ProfilePage page;
            page.*list.choice = static_cast<int>(i);
            EXPECT_EQ(Report(page).at(list.line), std::string(list.prefix) += list.items[i])
                << list.name << " item " << i;
        }
    }
}

// The profile step's refusals and the captions it writes on accepting the form's defaults.
TEST_F(FixedTexts, TheProfileStepsMessagesAndCaptions) {
    struct Refusal {
        const char* age;
        const char* face;
        std::string_view message;
    };
    const Refusal refusals[] = {
        {"0", "0", "年龄需大于等于1，小于等于99！"},
        {"20", "-1", "请确保你选择了一个正确的头像编号！"},
        // The application's error box adds a full stop.
        {"", "0", "'' is not a valid integer value"},
    };
    for (const Refusal& refusal : refusals) {
        ProfilePage page;
        page.age = refusal.age;
        page.face = refusal.face;
        PlainSkillBoxes plain(ticked);
        EXPECT_EQ(RunProfileStep(record, plain, page).message, refusal.message);
    }

    Report();
    EXPECT_EQ(AcquiredGroupCaption(record), "后天：上限85--剩余点数150--能力总和150");
    EXPECT_EQ(SkillPointsCaption(record.SP_Left), "剩余点数：15");
}

// The grow step's refusal, and the acquired status labels below the cap, above it and at 100.
TEST_F(FixedTexts, TheGrowStepsMessageAndTheAcquiredStatusLabels) {
    record.XT_Val = {40, 40, 40, 40, 31};
    EXPECT_EQ(GrowAcquired(record).message, "先天能力之和最大150");

    EXPECT_EQ(AcquiredStatusText(85, 84), "还未达到上限");
    EXPECT_EQ(AcquiredStatusText(85, 88), "提升一点消耗10");
    EXPECT_EQ(AcquiredStatusText(85, 100), "厉害！");
}

// With every acquired value 59 no requirement is met and no key ability exempts: each tick is
// refused with its skill's own message, in the catalogue's order of series and level.
TEST_F(FixedTexts, TheRequirementMessageOfEverySkill) {
    struct Requirement {
        SkillCode box;
        std::string_view message;
    };
    constexpr Requirement kRequirements[] = {
        {7, "此技能需要政治60以上"},                       // 农业
        {6, "此技能需要政治60以上"},                       // 商业
        {4, "此技能需要政治60以上"},                       // 修改
        {22, "此技能需要武力70以上统率60以上"},            // 回复
        {46, "此技能需要智力70以上魅力60以上"},            // 挑拨
        {31, "此技能需要智力80以上魅力70以上政治60以上"},  // 反论
        {23, "此技能需要智力80以上魅力70以上政治60以上"},  // 石阵
        {1, "此技能需要统率60以上"},                       // 训练
        {15, "此技能需要智力60以上"},                      // 镇静
        {12, "此技能需要智力60以上"},                      // 隐密
        {21, "此技能需要武力60以上"},                      // 气合
        {17, "此技能需要统率70以上武力60以上"},            // 火矢
        {16, "此技能需要统率70以上武力60以上"},            // 一齐
        {24, "此技能需要智力80以上魅力70以上政治60以上"},  // 地理
        {5, "此技能需要政治60以上"},                       // 技术
        {11, "此技能需要智力60以上"},                      // 同讨
        {10, "此技能需要智力60以上"},                      // 足止
        {13, "此技能需要统率70以上智力60以上"},            // 奇袭
        {27, "此技能需要智力70以上统率60以上"},            // 引诱
        {26, "此技能需要智力70以上统率60以上"},            // 混乱
        {25, "此技能需要智力80以上魅力70以上政治60以上"},  // 天文
        {3, "此技能需要武力60以上"},                       // 治安
        {35, "此技能需要武力60以上"},                      // 三段
        {30, "此技能需要智力60以上"},                      // 扬足
        {0, "此技能需要统率70以上武力60以上"},             // 突击
        {20, "此技能需要武力70以上统率60以上"},            // 气炎
        {36, "此技能需要武力85以上统率70以上"},            // 弹返
        {34, "此技能需要武力90以上统率70以上"},            // 螺旋
        {14, "此技能需要智力60以上"},                      // 鼓舞
        {37, "此技能需要武力60以上"},                      // 受返
        {32, "此技能需要智力60以上"},                      // 抗辩
        {2, "此技能需要魅力70以上统率60以上"},             // 征兵
        {33, "此技能需要智力70以上魅力60以上"},            // 威压
        {47, "此技能需要智力80以上魅力70以上政治60以上"},  // 论破
        {45, "此技能需要智力80以上魅力70以上政治60以上"},  // 面骂
        {44, "此技能需要智力80以上统率70以上政治60以上"},  // 军师
        {43, "此技能需要魅力80以上智力70以上政治60以上"},  // 名士
        {42, "此技能需要统率80以上智力70以上魅力60以上"},  // 提督
        {41, "此技能需要智力80以上武力70以上政治60以上"},  // 间谍
        {40, "此技能需要魅力60以上"},                      // 酒豪
        {57, "此技能需要魅力80以上智力70以上政治60以上"},  // 医者
    };
    static_assert(std::size(kRequirements) == kSkillCount - 1);  // 仙人 requires nothing
    EnterSkillPage({59, 59, 59, 59, 59}, 38);
    for (const Requirement& requirement : kRequirements) {
        boxes.ClearMessages();
        boxes.Click(requirement.box);
        EXPECT_EQ(boxes.messages(), std::vector<std::string>{std::string(requirement.message)})
            << BoxName(requirement.box);
    }
}

// Every other message of the skill rules, each provoked by the clicks before it, with every
// requirement met (智力 99, the rest 80, a sum beyond any exemption).
TEST_F(FixedTexts, TheMessagesOfTheSkillRules) {
    struct Case {
        std::int32_t points;
        std::uint8_t drink;
        std::vector<SkillCode> clicks;  // the last one refused
        std::string_view message;
    };
    const Case cases[] = {
        {0, 1, {Nongye}, "技能点数不足"},
        {38, 1, {Tiaobo}, "需要至少一个一级技能"},
        {38, 1, {Fanlun}, "需要至少一个二级技能"},
        {38, 1, {Kangbian, Weiya, Mianma}, "需要至少一个三级技能"},
        {38, 1, {Nongye, Tiaobo, Nongye}, "有二级技能存在，需要此技能"},
        {38, 1, {Nongye, Tiaobo, Fanlun, Tiaobo}, "有三级技能存在，需要此技能"},
        {38, 1, {Kangbian, Weiya, Lunpo, Mianma, Lunpo}, "有五级技能存在，需要此技能"},
        {38, 1, {Tongtao, Qixi, Xianren, Tianwen}, "此技能与仙人互斥"},
        {38, 1, {Tongtao, Qixi, Tianwen, Xianren}, "不能与天文共存"},
        {38, 0, {Jiuhao}, "饮酒为苦手，不能选择酒豪"},
        {10, 1, {Nongye, Xianren}, "你的总技能点小于15，此技能将消耗全部技能点，你不能选其他技能"},
        {15, 1, {Nongye, Xianren}, "需要15点技能点，点数不足"},
    };
    for (const Case& c : cases) {
        EnterSkillPage({80, 80, 99, 80, 80}, c.points, c.drink);
        for (SkillCode box : c.clicks) boxes.Click(box);
        EXPECT_EQ(boxes.messages(), std::vector<std::string>{std::string(c.message)})
            << "after " << c.clicks.size() << " clicks, the last on " << BoxName(c.clicks.back());
    }

    // The points left, and no fewer than 0 while 仙人 has taken more than there were.
    EnterSkillPage({80, 80, 99, 80, 80}, 15);
    boxes.Click(Nongye);
    EXPECT_EQ(boxes.label(), "剩余点数：14");
    EnterSkillPage({80, 80, 99, 80, 80}, 10);
    boxes.Click(Xianren);
    EXPECT_EQ(boxes.label(), "剩余点数：0");
}

}  // namespace
}  // namespace dbb
