#include "platform/held_text.h"

#include <algorithm>

#include "platform/utf.h"

namespace dbb::platform {
namespace {

// 1234567 as "1,234,567": a thread runs to a million characters.
std::string Grouped(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// Characters, not UTF-16 units: a pair of surrogates is one.
std::size_t CharactersIn(std::u16string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char16_t unit) { return !IsLowSurrogate(unit); }));
}

std::u16string Closing(std::size_t shown, std::size_t held) {
    // Short lines: the box may not wrap them.
    return Utf16("\n……\n（文字太长，框里只显示了开头" + Grouped(shown) + "个字；\n后面的" +
                 Grouped(held) + "个字也已收下，核对时一并核对。\n要换一份，先全选再粘贴。）");
}

}  // namespace

std::u16string ShownPart(std::u16string_view whole, std::size_t mostShown) {
    if (whole.size() <= mostShown) return std::u16string(whole);
    const std::size_t all = CharactersIn(whole);
    // The closing lines' longest form, with counts as long as the whole text's.
    const std::size_t room = Closing(all, all).size();
    std::size_t end = mostShown > room ? std::min(whole.size(), mostShown - room) : 0;
    // Whole lines only, where there is a line break to stop at.
    if (end < whole.size()) {
        const std::size_t lastBreak = whole.rfind(u'\n', end == 0 ? 0 : end - 1);
        if (lastBreak != std::u16string_view::npos && end > 0) {
            end = lastBreak;
        } else if (end > 0 && IsHighSurrogate(whole[end - 1])) {
            --end;  // never half a character
        }
    }
    std::u16string shown(whole.substr(0, end));
    if (end == whole.size()) return shown;
    const std::size_t shownCharacters = CharactersIn(shown);
    shown += Closing(shownCharacters, all - shownCharacters);
    return shown;
}

std::string HeadShownNotice() {
    return "粘贴的文字很长，框里只显示开头；全部文字都已收下，核对时一并核对。";
}

std::string HeldTextNotice() {
    return "这里的文字太长，框里只显示了开头，不能在框里修改；要换一份，先全选再粘贴或删除。";
}

}  // namespace dbb::platform
