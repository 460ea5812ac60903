/*
 * Measures and filters UTF-16 text by its size in code page 936. Text is walked by CharacterLength
 * and each character priced by Bytes, which asks the linked face's Cp936Bytes only about what is
 * neither a line break nor half a surrogate pair. InsertWithinCp936Bytes filters text about to go
 * in, while ChangeBetween recovers an insertion from two whole texts. No state is kept between
 * calls.
 */
#include "platform/cp936.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/utf.h"

namespace dbb::platform {
namespace {

constexpr int kLineBreakBytes = 2;
constexpr int kUnencodable = -1;

bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// C0, DEL and C1: the characters a box never takes, line breaks aside.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Length in UTF-16 units of the character that starts at `at`: a surrogate pair and a CR LF
// are one character each.
std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
    if (at + 1 < text.size()) {
        const char16_t c = text[at];
        const char16_t next = text[at + 1];
        if (IsHighSurrogate(c) && IsLowSurrogate(next)) return 2;
        if (c == u'\r' && next == u'\n') return 2;
    }
    return 1;
}

// Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A CR LF yields
// its CR, and a lone half comes back as it is.
char32_t CodePoint(std::u16string_view character) {
    if (character.size() == 2 && IsHighSurrogate(character[0])) {
        return 0x10000 + ((static_cast<char32_t>(character[0]) - 0xD800) << 10) +
               (static_cast<char32_t>(character[1]) - 0xDC00);
    }
    return character.front();
}

int Bytes(std::u16string_view character) {
    // Tested first, so a CR LF is priced as one break and never looked up as a code point.
    if (IsLineBreak(character.front())) return kLineBreakBytes;
    const char32_t code = CodePoint(character);
    // Half a surrogate pair has no code anywhere.
    if (code >= 0xD800 && code <= 0xDFFF) return kUnencodable;
    return Cp936Bytes(code);
}

}  // namespace

std::size_t Cp936Size(std::u16string_view text) {
    std::size_t size = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const int bytes = Bytes(text.substr(at, length));
        size += bytes == kUnencodable ? 2 : static_cast<std::size_t>(bytes);
        at += length;
    }
    return size;
}

Cp936Insertion InsertWithinCp936Bytes(std::u16string_view current, std::u16string_view inserted,
                                      std::size_t selectionStart, std::size_t selectionLength,
                                      std::size_t limit, Lines lines, Uncoded uncoded) {
    const std::size_t start = std::min(selectionStart, current.size());
    const std::size_t length = std::min(selectionLength, current.size() - start);
    // The two sides are measured apart, without the selection, so replacing text frees the bytes
    // it held.
    const std::size_t kept =
        Cp936Size(current.substr(0, start)) + Cp936Size(current.substr(start + length));
    // Text already over the limit leaves no room; the bare unsigned subtraction would wrap to a
    // huge one.
    std::size_t room = limit > kept ? limit - kept : 0;

    Cp936Insertion result;
    for (std::size_t at = 0; at < inserted.size();) {
        const std::size_t characterLength = CharacterLength(inserted, at);
        std::u16string_view character = inserted.substr(at, characterLength);
        at += characterLength;
        // Must come before the IsControl test, which would also match CR and LF and drop them.
        if (IsLineBreak(character.front())) {
            if (lines == Lines::One) continue;
            character = u"\n";
        } else if (IsControl(character.front())) {
            continue;
        }
        int bytes = Bytes(character);
        if (bytes == kUnencodable && uncoded == Uncoded::Kept) bytes = 2;
        if (bytes == kUnencodable) {
            // A refused character uses no room, and the walk goes on after it.
            if (!result.refused) result.refused = CodePoint(character);
            continue;
        }
        // Stops rather than skips: with 1 byte of room, “中a” inserts nothing, although the “a”
        // alone would fit.
        if (static_cast<std::size_t>(bytes) > room) {
            result.cut = true;
            break;
        }
        room -= static_cast<std::size_t>(bytes);
        result.allowed += character;
    }
    return result;
}

TextChange ChangeBetween(std::u16string_view before, std::u16string_view after) {
    // A shared half of a character goes with the part that changed.
    auto splits = [](std::u16string_view text, std::size_t at) {
        return at > 0 && at < text.size() && CharacterLength(text, at - 1) == 2;
    };
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    while (head > 0 && (splits(before, head) || splits(after, head))) --head;
    std::size_t tail = 0;
    // Bounded by what the head left, so the two shared parts never overlap and the lengths
    // returned cannot wrap. From "aa" to "aaa" the head takes 2 and the tail 0, giving {2, 0, 1}.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    // Shrinks the tail when it starts inside a character of either text, as two emoji sharing only
    // their low half would make it.
    while (tail > 0 &&
           (splits(before, before.size() - tail) || splits(after, after.size() - tail))) {
        --tail;
    }
    return {head, before.size() - tail - head, after.size() - tail - head};
}

std::string RefusedCharacterNotice(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    std::string shown;
    if (character >= 0xD800 && character <= 0xDFFF) {
        shown = code;  // half a surrogate pair cannot be drawn: its code alone names it
    } else {
        shown = "“";
        AppendUtf8(shown, character);
        shown += "”（";
        shown += code;
        shown += "）";
    }
    return shown + "无法输入：论坛使用的GBK字符集中没有这个字符。";
}

std::string TooLongNotice(std::size_t limit) {
    return "这里最多容纳" + std::to_string(limit) +
           "个字节（一个汉字两个字节），多出的文字没有放入。";
}

}  // namespace dbb::platform
