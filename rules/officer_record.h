// The calculator's whole state: one record, one set of ticked skills.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dbb {

// The five abilities, always handled in this order.
enum AbilityIndex : int { TS = 0, WL = 1, ZL = 2, ZZ = 3, ML = 4 };
inline constexpr int kAbilityCount = 5;
inline constexpr std::array<AbilityIndex, kAbilityCount> kAbilities{TS, WL, ZL, ZZ, ML};

// Field names follow the forum's sign-up sheet; u8 fields are always compared unsigned.
struct OfficerRecord {
    std::uint8_t Gender = 0;
    std::uint8_t Age = 20;
    std::int32_t Face = 0;
    std::uint8_t Type = 0;
    std::uint8_t Desire = 0;
    std::uint8_t Belief = 0;
    std::uint8_t Character = 0;
    std::uint8_t Drink = 0;
    std::uint8_t Care = 0;
    std::int32_t Post = 100;
    std::int32_t Kernel = 0;
    std::int32_t Degree = 0;
    std::array<std::uint8_t, kAbilityCount> XT_Val{};
    std::array<std::uint8_t, kAbilityCount> HT_Val{};
    std::int32_t HT_Points = 150;
    std::int32_t HT_Left = 150;
    std::int32_t HT_Sum = 0;
    std::int32_t XT_Floor = 0;
    std::int32_t HT_Cap = 85;
    std::int32_t SP_Left = 15;
    std::int32_t SP_Total = 15;
    std::int32_t Stage = 0;
};

// The values of Stage: the wizard's page the member has reached, as its place among the tabs.
// The profile step sets the ability page, the ability page's step the skill page.
enum StagePage : std::int32_t {
    kProfilePage,
    kAbilityPage,
    kSkillPage,
    kPersonalPage,
    kResultPage,
};

// A skill is known by the two digits of its check box name (CB_S07 -> 7, CB_S56 -> 56).
using SkillCode = int;

inline constexpr int kSkillCount = 42;
// Ascending code order: the order in which skills are cleared and reported.
inline constexpr std::array<SkillCode, kSkillCount> kSkillCodes{
    0,  1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24,
    25, 26, 27, 30, 31, 32, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 46, 47, 56, 57};

// One flag per skill code; the code itself is the bit position.
class TickedSkills {
  public:
    constexpr bool Has(SkillCode code) const { return (bits_ >> code) & 1U; }
    constexpr void Set(SkillCode code, bool ticked) {
        const std::uint64_t bit = std::uint64_t{1} << code;
        bits_ = ticked ? (bits_ | bit) : (bits_ & ~bit);
    }
    constexpr void Clear() { bits_ = 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint64_t Bits() const { return bits_; }
    constexpr bool operator==(const TickedSkills&) const = default;

  private:
    std::uint64_t bits_ = 0;
};

// The 42 skill boxes as the rules see them. A real change of a box's state runs the box's click
// operation once, after the change; setting a box to the state it has runs nothing.
class SkillBoxes {
  public:
    virtual ~SkillBoxes() = default;
    virtual bool IsTicked(SkillCode code) const = 0;
    virtual void SetTicked(SkillCode code, bool ticked) = 0;
    TickedSkills Ticked() const;
    // Unticks every box in ascending code order.
    void UntickAll();
};

// Which of an ability's four buttons may be pressed, innate or acquired alike.
struct AbilityButtons {
    bool raise1 = false;
    bool lower1 = false;
    bool raise10 = false;
    bool lower10 = false;
    bool operator==(const AbilityButtons&) const = default;
};

// Gives every field but Stage its start value and clears every tick.
void ResetRecord(OfficerRecord& record, SkillBoxes& boxes);

// Numbers as the sign-up sheet writes them: decimal, no grouping, '-' when negative.
std::string Num(std::int64_t value);

// Keeps the sign of a result that does not fit: the bonuses of extreme counts saturate.
std::int32_t SaturateToInt32(std::int64_t value);

int AcquiredSum(const OfficerRecord& record);
int InnateSum(const OfficerRecord& record);

}  // namespace dbb
