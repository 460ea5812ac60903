// Checking a report read back: is there a sequence of the member's clicks in the program that
// writes it? Every finding names the report line, the value and the rule with its numbers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/report_reader.h"

namespace dbb {

// The personal page's limits, in bytes of code page 936 (a Chinese character takes two).
inline constexpr std::array<std::size_t, 4> kNameByteLimits{7, 7, 7, 10};  // 姓 名 字 音
inline constexpr std::size_t kStoryByteLimit = 145;

// The innate values that give the most budget when grown from: the budget that follows the
// grow step pays for the climb from there, and a grow from these leaves the least to pay.
inline constexpr std::array<int, kAbilityCount> kMostGivingInnate{40, 40, 40, 22, 8};

struct Cp936Count {
    std::size_t bytes = 0;            // a character without a code counts two
    std::optional<char32_t> missing;  // the first character without a code
    bool malformed = false;           // not UTF-8
};
// Bytes of a UTF-8 text in code page 936.
Cp936Count CountCp936(std::string_view utf8);

// The least budget that acquired values of `acquired` can cost under `cap`, over every innate
// vector the grow step may have started from; negative when lowering below it refunds more.
std::int64_t LeastAcquiredSpending(const std::array<std::uint8_t, kAbilityCount>& acquired,
                                   std::int32_t cap);

// The reader's findings and the rules' findings, by report line. None: legal.
std::vector<Finding> CheckReport(const ReadReport& report);

}  // namespace dbb
