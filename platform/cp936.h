// The program's texts travel to the forum in code page 936 (GBK on Windows): every GB2312
// character plus the other common ideographs, two bytes for a Chinese character, one for an ASCII
// letter. Length limits count those bytes, and a character without a code there cannot travel
// at all, so it is refused where it is typed or pasted, and the member is told which one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dbb::platform {

// Bytes of one character (a code point) in code page 936, as the platform's converter gives
// them; -1 where it has no code. Implemented by the face that is linked.
int Cp936Bytes(char32_t character);

enum class Lines {
    One,   // names and numbers: no line break and no other control character gets in
    Many,  // the biography: every line break becomes "\n", other control characters stay out
};

// Bytes of `text` (UTF-16). A line break counts two (it travels as CR LF); a character without
// a code counts two as well (only text set by the program can hold one).
std::size_t Cp936Size(std::u16string_view text);

enum class Uncoded {
    Refused,  // a character without a code stays out
    Kept,     // it gets in and counts two bytes
};

struct Cp936Insertion {
    std::u16string allowed;
    // The first character of the insertion without a code-page-936 code.
    std::optional<char32_t> refused;
    // The limit ended the insertion before its end.
    bool cut = false;
};

// What of `inserted` may take the place of the selection [selectionStart, selectionStart +
// selectionLength) of `current` with the whole text staying within `limit` bytes. Line breaks and
// control characters are first dealt with as `lines` says; characters without a code are left
// out (the first of them is named) unless `uncoded` keeps them; the first character that would pass
// the limit ends the insertion, so a character (a surrogate pair, a CR LF) is never split.
// Out-of-range selections are clamped to the text. Positions count UTF-16 units.
Cp936Insertion InsertWithinCp936Bytes(std::u16string_view current, std::u16string_view inserted,
                                      std::size_t selectionStart, std::size_t selectionLength,
                                      std::size_t limit, Lines lines,
                                      Uncoded uncoded = Uncoded::Refused);

// A change of a box's text seen only once it was made, as one insertion: `after` is `before`
// with [start, start + removed) replaced by `after`'s [start, start + inserted). What the two
// texts share at their ends stayed; the span never starts or ends inside a character (a
// surrogate pair, a CR LF). Positions count UTF-16 units.
struct TextChange {
    std::size_t start = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};
TextChange ChangeBetween(std::u16string_view before, std::u16string_view after);

// What the member is told at the box about a refused character (UTF-8).
std::string RefusedCharacterNotice(char32_t character);
// What the member is told at the box when it is full at `limit` bytes and more came (UTF-8).
std::string TooLongNotice(std::size_t limit);

}  // namespace dbb::platform
