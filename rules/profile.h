// The profile step: the profile page's inputs become the budgets, the cap and the skill points.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/officer_record.h"

namespace dbb {

// The item lists of the profile page; the record stores indices into them.
inline constexpr std::array<std::string_view, 2> kGenderItems{"男", "女"};
inline constexpr std::array<std::string_view, 6> kTypeItems{"平凡", "猛将", "识者",
                                                            "策士", "将军", "万能"};
inline constexpr std::array<std::string_view, 3> kDesireItems{"无欲", "普通", "强欲"};
inline constexpr std::array<std::string_view, 5> kBeliefItems{"大志", "忠义", "临机", "功名",
                                                              "我道"};
inline constexpr std::array<std::string_view, 4> kCharacterItems{"小心 ", "冷静", "刚胆", "猪突"};
inline constexpr std::array<std::string_view, 3> kDrinkItems{"苦手", "普通", "得意"};
inline constexpr std::array<std::string_view, 3> kCareItems{"武艺", "收集", "读书"};
inline constexpr std::array<std::string_view, 6> kDegreeItems{"普通坛友", "有封号的坛友", "节度使",
                                                              "制作人员", "巡按",         "诸王"};

// What the profile page holds when "下一步" is pressed: combo indices and texts as typed (UTF-8).
struct ProfilePage {
    int gender = 0;
    std::string age = "20";
    std::string face = "0";
    int type = 0;
    int desire = 0;
    int belief = 0;
    int character = 0;
    int drink = 0;
    int care = 0;
    std::string post = "100";
    std::string kernel = "0";
    int degree = 0;
};

// The edit box a refusal is about.
enum class ProfileField { None, Age, Face, Post, Kernel };

enum class ProfileRefusal {
    None,
    Age,         // shown in a message box, focus to Edit_Age
    Face,        // shown in a message box, focus to Edit_Face
    NotInteger,  // the conversion error; reaches the application's error box, focus stays
};

struct ProfileOutcome {
    ProfileRefusal refusal = ProfileRefusal::None;
    ProfileField field = ProfileField::None;
    std::string message;  // empty unless refused
    bool Refused() const { return refusal != ProfileRefusal::None; }
};

inline constexpr std::string_view kAgeMessage = "年龄需大于等于1，小于等于99！";
inline constexpr std::string_view kFaceMessage = "请确保你选择了一个正确的头像编号！";

// Signed 32-bit decimal with an optional sign; nothing else (no blanks, no wrap on overflow).
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);
// "'%s' is not a valid integer value" with the text in place of %s (no full stop).
std::string NotIntegerMessage(std::string_view text);

struct PostBonus {
    std::int32_t minPost;  // the row holds every count from here up to the row above
    int htPoints;
    int spTotal;
};
// Rows tried from the top; the first whose minimum is reached is used.
inline constexpr std::array<PostBonus, 19> kPostBonusRows{{
    {1000, 80, 8}, {800, 70, 7}, {600, 60, 6}, {500, 50, 5},        {400, 40, 4},
    {300, 30, 3},  {200, 20, 2}, {150, 10, 1}, {100, 0, 0},         {90, 0, -1},
    {80, 0, -2},   {70, 0, -3},  {60, 0, -4},  {50, 0, -5},         {40, 0, -6},
    {30, 0, -7},   {20, 0, -8},  {10, 0, -9},  {INT32_MIN, 0, -10},
}};

struct RankBonus {
    int spTotal;
    int htCap;
};
inline constexpr std::array<RankBonus, 6> kRankBonusRows{
    {{0, 0}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {5, 5}}};

struct Bonus {
    std::int64_t htPoints = 0;
    std::int64_t spTotal = 0;
    std::int64_t htCap = 0;
};
Bonus PostBonusFor(std::int32_t post);
Bonus EssenceBonusFor(std::int32_t kernel);
Bonus RankBonusFor(std::int32_t degree);

// Resets the record, reads the page in the sheet's order and applies the three bonuses.
// On success every ability is 30 and Stage is the ability page; after a refusal the record holds
// its start values and the fields read before the failure, and Stage is unchanged.
ProfileOutcome RunProfileStep(OfficerRecord& record, SkillBoxes& boxes, const ProfilePage& page);

// "后天：上限85--剩余点数150--能力总和150"
std::string AcquiredGroupCaption(const OfficerRecord& record);

}  // namespace dbb
