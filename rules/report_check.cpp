/*
 * Tests whether a sign-up report that has been read back could have come from the calculator, and
 * words findings for the rules it breaks. CheckReport runs one Checker, whose steps go through
 * profile, innate and acquired abilities, skills, names and biography. The order matters: the
 * profile step works out the budgets that the ability and skill steps compare against, and the
 * acquired step notes whether the skill step has values to test. Tests that need an unread field
 * are passed over, so one unreadable line does not bring a string of follow-up findings.
 */
#include "rules/report_check.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "platform/cp936_table.h"
#include "platform/utf.h"
#include "rules/ability_page.h"
#include "rules/acquired.h"
#include "rules/innate.h"
#include "rules/profile.h"
#include "rules/skill_catalogue.h"
#include "rules/skill_rules.h"

namespace dbb {
namespace {

using F = ReportField;

constexpr std::array<std::string_view, kAbilityCount> kAbilityNames{"统率", "武力", "智力", "政治",
                                                                    "魅力"};
// Same order as the fields from F::Xing on and as kNameByteLimits; CheckNames uses one index for
// all of them.
constexpr std::array<std::string_view, 4> kNameLabels{"姓", "名", "字", "音"};
// Below this many skill points 仙人 takes all there are and rules out a second skill; see
// CheckSkills.
constexpr int kXianrenCost = 15;

// Needs the five innate enumerators to be consecutive and in AbilityIndex order; AcquiredField
// needs the same of its five.
F InnateField(std::size_t ability) {
    return static_cast<F>(static_cast<int>(F::InnateTS) + static_cast<int>(ability));
}

F AcquiredField(std::size_t ability) {
    return static_cast<F>(static_cast<int>(F::AcquiredTS) + static_cast<int>(ability));
}

// One UTF-8 character at the front of `text`; nullopt when the bytes are not one.
std::optional<char32_t> TakeCharacter(std::string_view& text) {
    // text must not be empty. Whatever the outcome, at least one byte is removed, which is what
    // ends the loop in CountCp936.
    const auto lead = static_cast<unsigned char>(text.front());
    int length = 1;
    char32_t c = lead;
    // C0 and C1 could only start overlong two-byte forms, so they fall to the last branch with
    // stray continuation bytes, and the overlong test below needs only lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07U;
    } else if (lead >= 0x80) {
        text.remove_prefix(1);
        return std::nullopt;
    }
    if (text.size() < static_cast<std::size_t>(length)) {
        text.remove_prefix(text.size());
        return std::nullopt;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(k)]);
        if ((next & 0xC0U) != 0x80U) {
            // Stops before the byte that broke the sequence, so that byte gets its own reading: in
            // E4 41 only E4 is dropped and 'A' still counts.
            text.remove_prefix(static_cast<std::size_t>(k));
            return std::nullopt;
        }
        // Six more bits each time: E4 BD A0 starts with 4, becomes 0x13D and ends as U+4F60.
        c = (c << 6) | (next & 0x3FU);
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

std::string CodeOf(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// The price of raising an acquired value from 0 to v: prices depend on the value alone, so what
// a climb from a to b costs is Potential(b) - Potential(a), whichever way it went.
std::int64_t Potential(std::int32_t cap, int v) {
    std::int64_t total = 0;
    // Each u stands for the step from u to u + 1, so v itself is not priced and a value of 0 costs
    // nothing.
    for (int u = 0; u < v; ++u) total += PointPrice(cap, u);
    return total;
}

// Some innate vector the grow step may copy lies at or above every acquired value, so that
// only lowering was needed: no raise, whatever the budget.
bool OnlyLowered(const std::array<std::uint8_t, kAbilityCount>& acquired) {
    const int highest = *std::max_element(acquired.begin(), acquired.end());
    if (highest > kInnateCap) return false;
    // No innate value may lie below this share of the highest, so lower acquired values are lifted
    // to it before summing. With a ratio of 5, the values 40, 3, 10, 10, 10 have a floor of 8 and
    // need 40 + 8 + 30 = 78 innate points.
    const int floor = highest / kInnateRatio;
    int sum = 0;
    for (std::uint8_t h : acquired) sum += std::max<int>(h, floor);
    return sum <= kInnateBudget;
}

// Holds references into the caller's report, so it must not outlive it. budget_ and acquiredKnown_
// carry results from one step to the next, and found_ gathers the findings in step order.
class Checker {
  public:
    explicit Checker(const ReadReport& report) : report_(report), r_(report.record) {}

    std::vector<Finding> Run() {
        CheckProfile();
        CheckInnate();
        CheckAcquired();
        CheckSkills();
        CheckNames();
        CheckStory();
        // The findings that came with the report go first, and the stable sort keeps that order
        // among findings on the same line.
        std::vector<Finding> all = report_.findings;
        all.insert(all.end(), found_.begin(), found_.end());
        std::stable_sort(all.begin(), all.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return all;
    }

  private:
    bool Read(F field) const { return report_.At(field).Read(); }

    // stage names the wizard page at fault with the values of StagePage: 0 profile, 1 abilities, 2
    // skills, 3 personal.
    void Find(const SourceLine& at, int stage, const std::string& label, const std::string& why) {
        found_.push_back({at.line, at.textLine, stage,
                          "第" + std::to_string(at.line) + "行 " + label + "：" + why});
    }

    void Find(F field, int stage, const std::string& label, const std::string& why) {
        Find(report_.At(field), stage, label, why);
    }

    void CheckProfile() {
        if (Read(F::Age) && (r_.Age < 1 || r_.Age > 99)) {
            Find(F::Age, 0, "年龄" + Num(r_.Age), std::string(kAgeMessage));
        }
        if (Read(F::Face) && r_.Face < 0) {
            Find(F::Face, 0, "头像" + Num(r_.Face), std::string(kFaceMessage));
        }
        // Budgets and cap as the profile step gives them; the printed ones stand in where the
        // forum record cannot be read.
        budget_ = {r_.HT_Points, r_.SP_Total, r_.HT_Cap};
        if (!Read(F::Post) || !Read(F::Kernel) || !Read(F::Degree)) return;
        // Runs the real profile step on a scratch record, so the bonus rules stay in one place.
        OfficerRecord stepped;
        TickedSkills ticked;
        PlainBoxes boxes(ticked);
        ProfilePage page;
        // Age and portrait keep the page's defaults, 20 and 0; the printed ones could make the
        // step refuse before it reaches the bonuses.
        page.post = Num(r_.Post);
        page.kernel = Num(r_.Kernel);
        page.degree = r_.Degree;
        RunProfileStep(stepped, boxes, page);
        budget_ = {stepped.HT_Points, stepped.SP_Total, stepped.HT_Cap};
        // Without a readable bonus line there is nothing to compare, but the later steps still use
        // the recomputed budget.
        if (!Read(F::Bonus)) return;
        if (r_.HT_Points != budget_.points || r_.SP_Total != budget_.skill ||
            r_.HT_Cap != budget_.cap) {
            Find(F::Bonus, 0, BonusText(r_.HT_Points, r_.SP_Total, r_.HT_Cap),
                 "发帖数" + Num(r_.Post) + "、精华数" + Num(r_.Kernel) + "、身份" +
                     std::string(kDegreeItems[static_cast<std::size_t>(r_.Degree)]) + "应得“" +
                     BonusText(budget_.points, budget_.skill, budget_.cap) + "”");
        }
    }

    static std::string BonusText(std::int32_t points, std::int32_t skill, std::int32_t cap) {
        return "附加后天能力+" + Num(points) + " 特技点+" + Num(skill) + " 上限" + Num(cap);
    }

    // field is InnateField or AcquiredField. One unread ability is enough to skip the group, since
    // sums and maxima need all five.
    bool AllRead(F (*field)(std::size_t)) const {
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            if (!Read(field(i))) return false;
        }
        return true;
    }

    void CheckInnate() {
        if (!AllRead(InnateField)) return;
        bool inRange = true;
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            const int v = r_.XT_Val[i];
            if (v < 1 || v > kInnateCap) {
                Find(InnateField(i), 1, std::string(kAbilityNames[i]) + Num(v),
                     "先天能力每项在1到40之间");
                inRange = false;
            }
        }
        if (!inRange) return;
        const int sum = InnateSum(r_);
        if (sum > kInnateBudget) {
            Find(InnateField(0), 1, "先天能力之和" + Num(sum), std::string(kGrowRefusal));
            return;
        }
        const auto highest = static_cast<std::size_t>(
            std::max_element(r_.XT_Val.begin(), r_.XT_Val.end()) - r_.XT_Val.begin());
        // Rounded down: with a ratio of 5 a highest value of 39 asks for at least 7.
        const int floor = r_.XT_Val[highest] / kInnateRatio;
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            if (r_.XT_Val[i] < floor) {
                Find(InnateField(i), 1, std::string(kAbilityNames[i]) + Num(r_.XT_Val[i]),
                     "先天能力不能低于最高一项的五分之一（" + std::string(kAbilityNames[highest]) +
                         Num(r_.XT_Val[highest]) + "，至少" + Num(floor) + "）");
            }
        }
    }

    void CheckAcquired() {
        if (!AllRead(AcquiredField)) return;
        // Set before the range test, so skills are still judged when a value is out of range.
        acquiredKnown_ = true;
        bool inRange = true;
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            const int v = r_.HT_Val[i];
            if (v < 1 || v > kAcquiredMax) {
                Find(AcquiredField(i), 1, std::string(kAbilityNames[i]) + Num(v),
                     v < 1 ? "后天能力不低于先天能力，至少是1" : "后天能力最高100");
                inRange = false;
            }
        }
        const int sum = AcquiredSum(r_);
        if (Read(F::AcquiredSum) && report_.printedSum != sum) {
            Find(F::AcquiredSum, 1, "五维总和" + Num(report_.printedSum),
                 "上面五项之和是" + Num(sum));
        }
        if (!inRange) return;
        const std::int64_t spending = LeastAcquiredSpending(r_.HT_Val, budget_.cap);
        // The spending is measured from one fixed innate start. A member who started elsewhere and
        // only lowered needed no points, hence the second test.
        if (spending <= budget_.points || OnlyLowered(r_.HT_Val)) return;
        const auto top = static_cast<std::size_t>(
            std::max_element(r_.HT_Val.begin(), r_.HT_Val.end()) - r_.HT_Val.begin());
        const int value = r_.HT_Val[top];
        std::string why;
        // Only the part above the innate cap must have been bought for this ability; up to the cap
        // it could have been copied from the innate value.
        if (value > kInnateCap) {
            why = "从先天40升到" + Num(value) + "要花" +
                  Num(Potential(budget_.cap, value) - Potential(budget_.cap, kInnateCap)) + "点，";
        }
        why += "五项后天能力合计至少要花" + Num(spending) + "点，附加后天能力只有" +
               Num(budget_.points) + "点";
        Find(AcquiredField(top), 1, std::string(kAbilityNames[top]) + Num(value), why);
    }

    void CheckSkills() {
        if (report_.skills.empty()) return;
        for (std::size_t k = 1; k < report_.skills.size(); ++k) {
            // A repeated code passes, as only a fall counts. The first fall is reported and the
            // rest left out.
            if (report_.skills[k].code < report_.skills[k - 1].code) {
                Find(report_.skills[k].at, 2, SkillLabel(report_.skills[k].code),
                     "程序按技能编号的次序列出技能，这一行不会在" +
                         SkillLabel(report_.skills[k - 1].code) + "之后");
                break;
            }
        }
        if (!acquiredKnown_) return;
        // A copy, so that the rules see the recomputed sum and skill points instead of the printed
        // ones.
        OfficerRecord record = r_;
        record.HT_Sum = AcquiredSum(r_);
        record.SP_Total = budget_.skill;
        const TickedSkills& ticked = report_.ticked;
        const bool zhiliFull = r_.HT_Val[ZL] == kAcquiredMax;
        int cost = 0;
        for (const ReadSkill& read : report_.skills) {
            const SkillEntry& skill = Skill(read.code);
            // Added before the tests, so a skill with a finding still counts towards the total.
            cost += skill.cost;
            const std::string label = SkillLabel(read.code);
            // The chain gives a skill line one finding at most: thresholds first, then the
            // exclusion of 仙人 and 天文, then drinking, then the required group.
            if (!MeetsThresholds(record, skill) && !IsExempt(record, skill)) {
                Find(read.at, 2, label,
                     std::string(skill.requirementMessage) + "（" + Values(skill) + "）");
            } else if (read.code == kXianren && ticked.Has(kTianwen) && !zhiliFull) {
                Find(read.at, 2, label,
                     std::string(kXianrenExcludes) + "（智力" + Num(r_.HT_Val[ZL]) + "，不是100）");
            } else if (skill.extra == ExtraCondition::DrinkNotPoor && r_.Drink == 0) {
                Find(read.at, 2, label, std::string(kPoorDrinker));
            } else if (skill.needs != LevelGroup::None && !HasGroup(skill.needs, ticked)) {
                Find(read.at, 2, label, std::string(skill.needsMessage));
            }
        }
        const ReadSkill& last = report_.skills.back();
        // With fewer than 15 skill points 仙人 uses them all, so nothing is left for a second skill:
        // 12 points with 仙人 and one more skill give this finding, while 仙人 alone gives none here
        // or in the next branch.
        if (ticked.Has(kXianren) && budget_.skill < kXianrenCost && report_.skills.size() > 1) {
            const auto xianren =
                std::find_if(report_.skills.begin(), report_.skills.end(),
                             [](const ReadSkill& s) { return s.code == kXianren; });
            // Relies on ticked and skills naming the same codes, so that the search succeeds.
            Find(xianren->at, 2, SkillLabel(kXianren),
                 std::string(kXianrenTakesAll) + "（特技点+" + Num(budget_.skill) + "）");
        } else if (cost > budget_.skill && !(ticked.Has(kXianren) && report_.skills.size() == 1)) {
            // The total belongs to no single skill, so the last skill line carries the finding.
            Find(last.at, 2, "技能合计" + Num(cost) + "点",
                 std::string(kPointsShort) + "（特技点+" + Num(budget_.skill) + "）");
        }
    }

    static bool MeetsThresholds(const OfficerRecord& record, const SkillEntry& skill) {
        for (int k = 0; k < skill.thresholdCount; ++k) {
            const Threshold& t = skill.thresholds[static_cast<std::size_t>(k)];
            if (record.HT_Val[static_cast<std::size_t>(t.ability)] < t.minimum) return false;
        }
        return true;
    }

    // The values the thresholds look at: "统率65、武力60".
    std::string Values(const SkillEntry& skill) const {
        std::string values;
        for (int k = 0; k < skill.thresholdCount; ++k) {
            const auto a =
                static_cast<std::size_t>(skill.thresholds[static_cast<std::size_t>(k)].ability);
            if (k > 0) values += "、";
            values += std::string(kAbilityNames[a]) + Num(r_.HT_Val[a]);
        }
        return values;
    }

    static std::string SkillLabel(SkillCode code) {
        return "“" + std::string(ReportLineOfSkill(code)) + "”";
    }

    // Whether the text could be typed into its box: every character has a code, and the
    // bytes fit.
    std::optional<std::string> Untypable(std::string_view text, std::size_t limit,
                                         std::string_view box) const {
        // Bad bytes are reported before a missing character, and that before the length, because
        // in the first two cases the byte count is only an estimate.
        const Cp936Count count = CountCp936(text);
        if (count.malformed) return std::string("含有不是UTF-8文字的字节");
        if (count.missing) {
            return "“" + platform::Utf8(std::u32string(1, *count.missing)) + "”（" +
                   CodeOf(*count.missing) + "）无法输入：论坛使用的GBK字符集中没有这个字符。";
        }
        if (count.bytes > limit) {
            return "有" + Num(static_cast<std::int64_t>(count.bytes)) + "个字节，" +
                   std::string(box) + "最多容纳" + Num(static_cast<std::int64_t>(limit)) +
                   "个字节（一个汉字两个字节）";
        }
        return std::nullopt;
    }

    void CheckNames() {
        const std::array<const std::string*, 4> names{&report_.names.xing, &report_.names.ming,
                                                      &report_.names.zi, &report_.names.yin};
        for (std::size_t k = 0; k < names.size(); ++k) {
            const F field = static_cast<F>(static_cast<int>(F::Xing) + static_cast<int>(k));
            if (!Read(field)) continue;
            if (auto why = Untypable(*names[k], kNameByteLimits[k], kNameLabels[k])) {
                Find(field, 3, std::string(kNameLabels[k]) + "“" + *names[k] + "”", *why);
            }
        }
    }

    // A line break typed into the biography takes two bytes, a wrap none. The report cannot
    // tell one from the other, so every break is taken for a wrap that could be one: only
    // the breaks around an empty line must have been typed.
    void CheckStory() {
        const std::vector<std::string>& lines = report_.storyLines;
        std::size_t bytes = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Lines holding two Chinese characters, nothing and "AB" count 4 + 2 + 2 = 8 bytes.
            if (lines[k].empty()) {
                bytes += 2;
                continue;
            }
            const Cp936Count count = CountCp936(lines[k]);
            bytes += count.bytes;
            if (count.malformed || count.missing) {
                // Untypable counts the same text again, so it returns a reason here and may be
                // dereferenced. storySources must run parallel to storyLines.
                Find(report_.storySources[k], 3, "列传",
                     *Untypable(lines[k], kStoryByteLimit, "列传"));
            }
        }
        // The total is a lower bound: staying within the limit does not prove that the text fitted
        // with the breaks really typed.
        if (bytes > kStoryByteLimit) {
            Find(report_.storyHeading, 3, "列传",
                 "至少有" + Num(static_cast<std::int64_t>(bytes)) + "个字节，列传最多容纳" +
                     Num(static_cast<std::int64_t>(kStoryByteLimit)) +
                     "个字节（一个汉字两个字节）");
        }
    }

    // Flags that need no click operation.
    class PlainBoxes final : public SkillBoxes {
      public:
        explicit PlainBoxes(TickedSkills& ticked) : ticked_(ticked) {}
        bool IsTicked(SkillCode code) const override { return ticked_.Has(code); }
        void SetTicked(SkillCode code, bool on) override { ticked_.Set(code, on); }

      private:
        TickedSkills& ticked_;
    };

    // Starts with a fresh record's values; CheckProfile replaces them before another step reads
    // them.
    struct Budget {
        std::int32_t points = 150;
        std::int32_t skill = 15;
        std::int32_t cap = 85;
    };

    const ReadReport& report_;
    const OfficerRecord& r_;
    Budget budget_;
    // True once all five acquired values were read; without it CheckSkills stops after its order
    // test.
    bool acquiredKnown_ = false;
    std::vector<Finding> found_;
};

}  // namespace

Cp936Count CountCp936(std::string_view utf8) {
    Cp936Count count;
    while (!utf8.empty()) {
        const std::optional<char32_t> c = TakeCharacter(utf8);
        if (!c) {
            count.malformed = true;
            count.bytes += 1;
            continue;
        }
        const int bytes = platform::Cp936TableBytes(*c);
        // A negative result means the character has no code. Only the first such character is kept
        // for the message, but each one is counted as two bytes.
        if (bytes < 0 && !count.missing) count.missing = *c;
        count.bytes += static_cast<std::size_t>(bytes < 0 ? 2 : bytes);
    }
    return count;
}

std::int64_t LeastAcquiredSpending(const std::array<std::uint8_t, kAbilityCount>& acquired,
                                   std::int32_t cap) {
    std::int64_t spending = 0;
    for (std::size_t i = 0; i < kAbilityCount; ++i) {
        // A value below its start adds the price of that climb with a minus sign, so it offsets
        // climbs elsewhere.
        spending += Potential(cap, acquired[i]) - Potential(cap, kMostGivingInnate[i]);
    }
    return spending;
}

std::vector<Finding> CheckReport(const ReadReport& report) {
    return Checker(report).Run();
}

}  // namespace dbb
