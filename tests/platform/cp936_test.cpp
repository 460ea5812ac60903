// What may be inserted into a box that holds a number of code-page-936 bytes.
#include "platform/cp936.h"

#include <gtest/gtest.h>

#include "platform/utf.h"
#include "tests/support/cp936_characters.h"

namespace dbb::platform {
namespace {

// Each expected size is a sum over characters. "张a\n" is 2 + 1 + 2 = 5, since a lone "\n" counts
// as the two bytes of CR LF, while in "a\r\nb" the pair already there counts once: 1 + 2 + 1 = 4.
// Full-width brackets, the middle dot and each half of the dash take two bytes as well.
TEST(Cp936Size, CountsChineseTwiceAndLineBreaksAsCrLf) {
    EXPECT_EQ(Cp936Size(u""), 0U);
    EXPECT_EQ(Cp936Size(u"Kongming"), 8U);
    EXPECT_EQ(Cp936Size(u"诸葛亮"), 6U);
    EXPECT_EQ(Cp936Size(u"朱镕基"), 6U);
    EXPECT_EQ(Cp936Size(u"张a\n"), 5U);
    EXPECT_EQ(Cp936Size(u"a\r\nb"), 4U);
    EXPECT_EQ(Cp936Size(u"（SHIFT_JIS）"), 13U);
    EXPECT_EQ(Cp936Size(u"达·芬奇——"), 12U);
}

// One row of the table below, filled by position, so the order of the fields matters. The
// selection is counted in UTF-16 units but the limit in code-page bytes. What is allowed is only
// the piece that goes in, not the text that results.
struct InsertionCase {
    const char* name;
    const char16_t* current;
    const char16_t* inserted;
    std::size_t selectionStart, selectionLength, limit;
    Lines lines;
    const char16_t* allowed;
    char32_t refused;  // 0: nothing refused
};

constexpr Lines kOne = Lines::One;
constexpr Lines kMany = Lines::Many;

// Bytes left are the limit less what stays outside the selection. With "张三丰" and the middle
// character selected, 4 of 7 bytes stay, so "李" fits. A character that does not fit ends the
// insertion: after "abcd" with a limit of 5, "张" needs two bytes and the "x" behind it is left out
// too. A refused character is only skipped, and what follows still goes in.
const InsertionCase kInsertions[] = {
    {"three Chinese of four", u"", u"张三丰李", 0, 0, 7, kOne, u"张三丰", 0},
    {"seven letters of eight", u"", u"abcdefgh", 0, 0, 7, kOne, u"abcdefg", 0},
    {"a letter after three Chinese", u"张三丰", u"a", 3, 0, 7, kOne, u"a", 0},
    {"no Chinese after three", u"张三丰", u"李", 0, 0, 7, kOne, u"", 0},
    {"half a character left", u"ab", u"张三丰", 2, 0, 7, kOne, u"张三", 0},
    {"the selection makes room", u"张三丰", u"李", 1, 1, 7, kOne, u"李", 0},
    {"a later letter does not jump the queue", u"abcd", u"张x", 4, 0, 5, kOne, u"", 0},
    // Names a strict GB2312 table would lose.
    {"GBK ideographs", u"", u"朱镕基", 0, 0, 7, kOne, u"朱镕基", 0},
    {"a GBK ideograph in a given name", u"", u"王喆", 0, 0, 7, kOne, u"王喆", 0},
    {"middle dot and em dash as Windows maps them", u"", u"达·芬奇——画家", 0, 0, 145, kMany,
     u"达·芬奇——画家", 0},
    {"an emoji is refused and named", u"", u"a😀b", 0, 0, 7, kOne, u"ab", 0x1F600},
    {"the first refused is named", u"", u"한W😀", 0, 0, 10, kOne, u"W", 0xD55C},
    {"an ideograph outside GBK", u"", u"𠀀子", 0, 0, 7, kOne, u"子", 0x20000},
    {"byte-order marks are refused", u"", u"\uFEFF字\uFEFF\uFEFF字", 0, 0, 7, kOne, u"字字",
     0xFEFF},
    {"a lone surrogate", u"",
     u"\xD800"
     u"a",
     0, 0, 7, kOne, u"a", 0xD800},
    // One-line boxes: no line break and no control character gets in.
    {"two lines pasted into a name", u"", u"张\n三", 0, 0, 7, kOne, u"张三", 0},
    {"every kind of line break", u"", u"a\r\nb\rc\u2028d\u2029e", 0, 0, 10, kOne, u"abcde", 0},
    {"control characters", u"", u"1\u0001\t2\u007f\u0085", 0, 0, 10, kOne, u"12", 0},
    // The biography keeps its line breaks, each as one "\n" of two bytes.
    {"a line break takes two", u"", u"a\nb", 0, 0, 3, kMany, u"a\n", 0},
    {"CR LF becomes one break", u"", u"a\r\nb", 0, 0, 4, kMany, u"a\nb", 0},
    {"CR LF is never split", u"", u"a\r\nb", 0, 0, 2, kMany, u"a", 0},
    {"a lone CR and Unicode breaks", u"", u"a\rb\u2029c", 0, 0, 10, kMany, u"a\nb\nc", 0},
    {"control characters leave the biography too", u"", u"a\tb\u0001", 0, 0, 10, kMany, u"ab", 0},
    {"selection beyond the text is clamped", u"ab", u"cd", 5, 9, 3, kOne, u"c", 0},
    {"a text already past its limit takes nothing", u"abcdefgh", u"x", 8, 0, 7, kOne, u"", 0},
};

// Failed expectations do not stop the loop, so one run reports every row that differs, each by its
// name.
TEST(InsertWithinCp936Bytes, KeepsWhatFitsWithoutSplittingACharacter) {
    for (const InsertionCase& c : kInsertions) {
        const Cp936Insertion insertion = InsertWithinCp936Bytes(
            c.current, c.inserted, c.selectionStart, c.selectionLength, c.limit, c.lines);
        EXPECT_EQ(Utf8(insertion.allowed), Utf8(std::u16string_view(c.allowed))) << c.name;
        // Zero stands for no refusal here, so a row cannot expect U+0000 itself to be refused.
        EXPECT_EQ(insertion.refused.value_or(0), c.refused) << c.name;
    }
}

TEST(Cp936Bytes, ACharacterTakesTheBytesOfItsCodeOrHasNone) {
    for (const test_support::Cp936Character& each : test_support::kCp936Characters) {
        EXPECT_EQ(Cp936Bytes(each.character), test_support::ExpectedBytes(each)) << each.name;
        // A character without a code leaves the converter able to count the next one.
        EXPECT_EQ(Cp936Bytes(U'亮'), 2) << "after " << each.name;
    }
}

// The 71 characters take 142 of 145 bytes. "记" brings that to 144, and "载" would need 146, so the
// last byte stays unused.
TEST(InsertWithinCp936Bytes, FillsTheWholeBiography) {
    const std::u16string current(71, u'传');
    const Cp936Insertion insertion = InsertWithinCp936Bytes(current, u"记载", 71, 0, 145, kMany);
    EXPECT_EQ(Utf8(insertion.allowed), "记");
}

// A change reads as: at start, the removed units of the old text give way to the inserted units of
// the new one, all in UTF-16 units. From "abcdef" to "a张def" that is {1, 2, 1}.
TEST(ChangeBetween, FindsWhatCameInAndWhatWentWithoutSplittingACharacter) {
    struct Case {
        const char* name;
        const char16_t* before;
        const char16_t* after;
        TextChange change;
    };
    // Where several answers would do, the longest common beginning wins: "aa" to "aaa" inserts at
    // 2, not at 0. That beginning may not end inside a surrogate pair or a CR LF, so an "x" put
    // between CR and LF counts as two units replaced by three, not as one inserted.
    const Case cases[] = {
        {"nothing changed", u"张三", u"张三", {2, 0, 0}},
        {"a paste at the end", u"诸", u"诸葛亮孔明", {1, 0, 4}},
        {"a paste in the middle", u"ab", u"a张三b", {1, 0, 2}},
        {"a paste over a selection", u"abcdef", u"a张def", {1, 2, 1}},
        {"a deletion", u"张三丰", u"张丰", {1, 1, 0}},
        {"another program's whole text", u"abc", u"xyz", {0, 3, 3}},
        {"a repeated letter is one insertion", u"aa", u"aaa", {2, 0, 1}},
        // The same high surrogate at both sides: the pair is taken whole.
        {"an emoji for another", u"a😀", u"a😁", {1, 2, 2}},
        {"an emoji before another's low half", u"😀", u"😁😀", {0, 0, 2}},
        {"a line break between CR and LF", u"a\r\nb", u"a\rx\nb", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const TextChange change = ChangeBetween(c.before, c.after);
        EXPECT_EQ(change.start, c.change.start) << c.name;
        EXPECT_EQ(change.removed, c.change.removed) << c.name;
        EXPECT_EQ(change.inserted, c.change.inserted) << c.name;
    }
}

// Only the parts a member needs are looked for, so the wording around them can change without
// touching this test.
TEST(RefusedCharacterNotice, NamesTheCharacterItsCodeAndWhy) {
    const std::string notice = RefusedCharacterNotice(0x1F600);
    EXPECT_NE(notice.find("“😀”"), std::string::npos) << notice;
    EXPECT_NE(notice.find("U+1F600"), std::string::npos) << notice;
    EXPECT_NE(notice.find("GBK"), std::string::npos) << notice;
    // Half a surrogate pair cannot be drawn: only its code is named.
    EXPECT_TRUE(RefusedCharacterNotice(0xD800).starts_with("U+D800")) << notice;
}

}  // namespace
}  // namespace dbb::platform
