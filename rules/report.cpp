/*
 * Lays out the finished record as the lines of the sign-up report and maps skill codes to their
 * printed lines and back. BuildResultReport walks the sections in a fixed order, turning stored
 * indices into item texts and numbers into decimals, and adds one table line for each ticked
 * skill. The same table serves the report and both lookups, so a printed skill line can be matched
 * back to its code as long as the texts stay unique. Nothing is validated on the way: the record
 * is printed as it stands.
 */
#include "rules/report.h"

#include <algorithm>

#include "rules/profile.h"

namespace dbb {
namespace {

// Pairs a code with its full printed line. Entries must stay in ascending code order, because the
// report prints them in table order and the report checker treats a falling code as an error.
struct SkillLine {
    SkillCode code;
    std::string_view line;
};

// The lines are texts, not rules: 改修 and 诱引 are the forum's own spellings, and 医者 keeps
// its old requirement here.
constexpr std::array<SkillLine, kSkillCount> kSkillLines{{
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

template <std::size_t N>
std::string_view ItemAt(const std::array<std::string_view, N>& items, std::int64_t index) {
    // An index outside the list gives an empty text, so the report then shows the bare label
    // instead of reading past the array.
    if (index < 0 || index >= static_cast<std::int64_t>(N)) return {};
    return items[static_cast<std::size_t>(index)];
}

std::string Line(std::string_view prefix, std::string_view text) {
    std::string line(prefix);
    line += text;
    return line;
}

}  // namespace

// An unknown code gives an empty view. The view points into the static table, so the caller may
// keep it.
std::string_view ReportLineOfSkill(SkillCode code) {
    const auto* const entry = std::find_if(kSkillLines.begin(), kSkillLines.end(),
                                           [code](const SkillLine& e) { return e.code == code; });
    return entry == kSkillLines.end() ? std::string_view{} : entry->line;
}

// Compares whole lines byte for byte; a missing blank or a changed digit means nullopt.
std::optional<SkillCode> SkillOfReportLine(std::string_view line) {
    const auto* const entry = std::find_if(kSkillLines.begin(), kSkillLines.end(),
                                           [line](const SkillLine& e) { return e.line == line; });
    if (entry == kSkillLines.end()) return std::nullopt;
    return entry->code;
}

std::vector<std::string> BuildResultReport(const OfficerRecord& r, const PersonalNames& names,
                                           const std::vector<std::string>& storyLines,
                                           const TickedSkills& ticked) {
    constexpr std::array<std::string_view, kAbilityCount> kAbilityPrefixes{
        "统率：", "武力：", "智力：", "政治：", "魅力："};

    std::vector<std::string> lines;
    // 39 counts the fixed lines: headings, blanks, labelled values and the two groups of five
    // abilities. A wrong count costs only a reallocation or some spare room.
    lines.reserve(39 + kSkillCount + storyLines.size());
    lines.emplace_back("基本情况");
    lines.push_back(Line("姓：", names.xing));
    lines.push_back(Line("名：", names.ming));
    lines.push_back(Line("字：", names.zi));
    lines.push_back(Line("音：", names.yin));
    lines.push_back(Line("头像：", Num(r.Face)));
    lines.push_back(Line("性别：", ItemAt(kGenderItems, r.Gender)));
    lines.push_back(Line("年龄：", Num(r.Age)));
    lines.push_back(Line("类型：", ItemAt(kTypeItems, r.Type)));
    lines.push_back(Line("信念：", ItemAt(kBeliefItems, r.Belief)));
    lines.push_back(Line("性格：", ItemAt(kCharacterItems, r.Character)));
    lines.push_back(Line("关心：", ItemAt(kCareItems, r.Care)));
    lines.push_back(Line("饮酒：", ItemAt(kDrinkItems, r.Drink)));
    lines.push_back(Line("物欲：", ItemAt(kDesireItems, r.Desire)));
    lines.emplace_back();
    lines.emplace_back("先天五维");
    for (AbilityIndex a : kAbilities) {
        // AbilityIndex doubles as the position in kAbilityPrefixes and in XT_Val, so the three
        // must keep the same order.
        const auto i = static_cast<std::size_t>(a);
        lines.push_back(Line(kAbilityPrefixes[i], Num(r.XT_Val[i])));
    }
    lines.emplace_back();
    lines.emplace_back("加成");
    lines.push_back(Line("发帖数：", Num(r.Post)));
    lines.push_back(Line("精华数：", Num(r.Kernel)));
    lines.push_back(Line("身份：", ItemAt(kDegreeItems, r.Degree)));
    // Prints the whole budgets, not the bonus alone and not what is left: a record with its start
    // values shows +150, +15 and 85. The checker's BonusText must keep the same wording.
    lines.push_back("附加后天能力+" + Num(r.HT_Points) + " 特技点+" + Num(r.SP_Total) + " 上限" +
                    Num(r.HT_Cap));
    lines.emplace_back();
    lines.emplace_back("最终能力");
    for (AbilityIndex a : kAbilities) {
        const auto i = static_cast<std::size_t>(a);
        lines.push_back(Line(kAbilityPrefixes[i], Num(r.HT_Val[i])));
    }
    // Summed from the printed values, not taken from HT_Sum.
    lines.push_back(Line("五维总和：", Num(AcquiredSum(r))));
    lines.emplace_back();
    lines.emplace_back("技能");
    // Goes by the table, so the order in which the skills were ticked leaves no trace.
    for (const SkillLine& entry : kSkillLines) {
        if (ticked.Has(entry.code)) lines.emplace_back(entry.line);
    }
    lines.emplace_back();
    lines.emplace_back("列传：");
    lines.insert(lines.end(), storyLines.begin(), storyLines.end());
    return lines;
}

}  // namespace dbb
