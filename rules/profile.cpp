/*
 * Turns the typed texts and combo indices of the profile page into a record with its point budget,
 * skill points and cap. RunProfileStep resets the record, then parses and stores one input after
 * another and returns at the first that fails, so the order of the reads decides what a refused
 * record holds. Three lookups without side effects then turn post count, essence count and rank
 * into bonuses, which are added to the start values left by the reset. Without that reset a second
 * run would pile its bonuses onto the first.
 */
#include "rules/profile.h"

#include <algorithm>
#include <charconv>

namespace dbb {
namespace {

// Clamps before narrowing, so that -1 is stored as 0 and 300 as 255 instead of wrapping to 255 and
// 44.
std::uint8_t ComboIndex(int index) {
    return static_cast<std::uint8_t>(std::clamp(index, 0, 255));
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    const bool signed_ = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = text.substr(signed_ ? 1 : 0);
    // A lone sign leaves no digits and is refused, and so is "+-5", whose second sign is not a
    // digit. Passing also proves text non-empty, which front() below needs.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // from_chars takes a '-' but no '+'; out of range is an error, never a wrapped value.
    const std::string_view number = text.front() == '+' ? digits : text;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::string NotIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}

Bonus PostBonusFor(std::int32_t post) {
    // The first row reached wins, so the rows must run from the highest minimum down: 250 posts
    // pass over 300 and take the 200 row, 20 points and 2 skill points.
    const auto* const row = std::find_if(kPostBonusRows.begin(), kPostBonusRows.end(),
                                         [post](const PostBonus& r) { return post >= r.minPost; });
    if (row == kPostBonusRows.end()) return {};  // unreachable: the last row takes every count
    return {row->htPoints, row->spTotal, 0};
}

Bonus EssenceBonusFor(std::int32_t kernel) {
    const std::int64_t k = kernel;
    if (k >= 30) return {40, 10, 5};
    // 14 essences give 24 points, 5 + 4 / 4 = 6 skill points and 5 on the cap. The division drops
    // the remainder, so 17 gives the same 6.
    if (k >= 10) return {k + 10, 5 + (k - 10) / 4, 5};
    // Below 10 (negative counts included) a half is truncated toward zero: half of -3 is -1.
    return {2 * k, k / 2, k / 2};
}

Bonus RankBonusFor(std::int32_t degree) {
    if (degree < 0 || degree >= static_cast<std::int32_t>(kRankBonusRows.size())) return {};
    const RankBonus& row = kRankBonusRows[static_cast<std::size_t>(degree)];
    return {0, row.spTotal, row.htCap};
}

ProfileOutcome RunProfileStep(OfficerRecord& record, SkillBoxes& boxes, const ProfilePage& page) {
    ResetRecord(record, boxes);

    auto notInteger = [](std::string_view text, ProfileField field) {
        return ProfileOutcome{ProfileRefusal::NotInteger, field, NotIntegerMessage(text)};
    };

    record.Gender = ComboIndex(page.gender);

    const auto age = ParseWholeNumber(page.age);
    if (!age) return notInteger(page.age, ProfileField::Age);
    // Checked while still 32 bits wide: cast to a byte first, 257 would pass as 1.
    if (*age < 1 || *age > 99) {
        return {ProfileRefusal::Age, ProfileField::Age, std::string(kAgeMessage)};
    }
    record.Age = static_cast<std::uint8_t>(*age);

    const auto face = ParseWholeNumber(page.face);
    if (!face) return notInteger(page.face, ProfileField::Face);
    // The portrait number is stored before it is checked, so a refused one stays in the record.
    record.Face = *face;
    if (record.Face < 0) {
        return {ProfileRefusal::Face, ProfileField::Face, std::string(kFaceMessage)};
    }

    record.Type = ComboIndex(page.type);
    record.Desire = ComboIndex(page.desire);
    record.Belief = ComboIndex(page.belief);
    record.Character = ComboIndex(page.character);
    record.Drink = ComboIndex(page.drink);
    record.Care = ComboIndex(page.care);

    const auto post = ParseWholeNumber(page.post);
    if (!post) return notInteger(page.post, ProfileField::Post);
    record.Post = *post;
    const auto kernel = ParseWholeNumber(page.kernel);
    if (!kernel) return notInteger(page.kernel, ProfileField::Kernel);
    record.Kernel = *kernel;
    record.Degree = page.degree;

    // Wide arithmetic: an essence count of -2147483648 doubles past the 32-bit range.
    const Bonus postBonus = PostBonusFor(record.Post);
    const Bonus essenceBonus = EssenceBonusFor(record.Kernel);
    const Bonus rankBonus = RankBonusFor(record.Degree);
    // With 250 posts, 14 essences and rank 1 this gives 150 + 20 + 24 + 0 = 194 points, then 15 +
    // 2 + 6 + 3 = 26 skill points and a cap of 85 + 0 + 5 + 3 = 93.
    record.HT_Points = SaturateToInt32(std::int64_t{record.HT_Points} + postBonus.htPoints +
                                       essenceBonus.htPoints + rankBonus.htPoints);
    record.SP_Total = SaturateToInt32(std::int64_t{record.SP_Total} + postBonus.spTotal +
                                      essenceBonus.spTotal + rankBonus.spTotal);
    record.HT_Cap = SaturateToInt32(std::int64_t{record.HT_Cap} + postBonus.htCap +
                                    essenceBonus.htCap + rankBonus.htCap);

    record.HT_Left = record.HT_Points;
    record.SP_Left = record.SP_Total;
    record.XT_Val.fill(30);
    record.HT_Val.fill(30);
    record.Stage = kAbilityPage;
    return {};
}

std::string AcquiredGroupCaption(const OfficerRecord& record) {
    return "后天：上限" + Num(record.HT_Cap) + "--剩余点数" + Num(record.HT_Left) + "--能力总和" +
           Num(AcquiredSum(record));
}

}  // namespace dbb
