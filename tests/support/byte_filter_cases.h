// What a box of the main form keeps of a text brought into it, whatever brings it (keys, an input
// method's commit, the clipboard, a drop, the box's own undoing): one table, run through every
// face's own routes. The box holds `before` with [start, start + length) selected when the text
// comes; a refused character is named in the word at the box.
#pragma once

#include <cstddef>
#include <string_view>

namespace dbb::test_support {

struct ByteFilterCase {
    std::string_view box;
    std::u16string_view before;
    std::size_t start;
    std::size_t length;
    std::u16string_view brought;
    std::u16string_view kept;
    std::u16string_view refused;  // the character named at the box; empty: no word
    // Line breaks and control characters come only with text brought whole, never from keys.
    bool typeable;
};

// The surname, given name and courtesy name hold 7 bytes, the alias 10 and the biography 145;
// a Chinese character takes two bytes.
inline constexpr ByteFilterCase kByteFilterCases[] = {
    {"Edit_Xing", u"", 0, 0, u"欧阳诸葛", u"欧阳诸", u"", true},
    {"Edit_Ming", u"", 0, 0, u"Zhugeliang", u"Zhugeli", u"", true},
    {"Edit_Zi", u"", 0, 0, u"ab孔明亮", u"ab孔明", u"", true},
    {"Edit_Yin", u"", 0, 0, u"Kong Mingzi", u"Kong Mingz", u"", true},
    // Names beyond GB2312 that code page 936 carries.
    {"Edit_Xing", u"", 0, 0, u"朱镕基", u"朱镕基", u"", true},
    {"Edit_Ming", u"", 0, 0, u"王喆", u"王喆", u"", true},
    {"Edit_Yin", u"", 0, 0, u"达·芬奇", u"达·芬奇", u"", true},
    // Into a selection, or between what stays: only what fits beside it.
    {"Edit_Xing", u"abcdef", 1, 2, u"张三李", u"a张def", u"", true},
    {"Edit_Xing", u"ab", 1, 0, u"张三李四", u"a张三b", u"", true},
    {"Memo_Story", u"", 0, 0,
     u"传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传"
     u"传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传",
     u"传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传传"
     u"传传传传传传传传传传传传传传传传传传传传传传传传传传",
     u"", true},
    // A character without a code is refused aloud; the rest comes in. A character past U+FFFF
    // comes from the keys as two units.
    {"Edit_Xing", u"王", 1, 0, u"😀", u"王", u"😀", true},
    {"Edit_Ming", u"王", 1, 0, u"𠀀", u"王", u"𠀀", true},
    {"Edit_Zi", u"王", 1, 0, u"a😀b🎉c", u"王abc", u"😀", true},
    {"Memo_Story", u"王", 1, 0, u"卧龙😀先生", u"王卧龙先生", u"😀", true},
    {"Edit_Zi", u"王", 1, 0, u"\uFEFF字\uFEFF\uFEFF", u"王字", u"\uFEFF", false},
    // Pasted lines become one line in a name; a memo keeps one line break for CR LF.
    {"Edit_Xing", u"", 0, 0, u"张\n三", u"张三", u"", false},
    {"Edit_Yin", u"", 0, 0, u"a\u2028b\u0001c\r\nd", u"abcd", u"", false},
    {"Memo_Story", u"", 0, 0, u"上\r\n下\r\n", u"上\n下\n", u"", false},
};

}  // namespace dbb::test_support
