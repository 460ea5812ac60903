// The personal page's boxes on the headless face: byte limits held against typing and pasting,
// characters without a code refused aloud, line breaks only in the biography, and the
// biography's lines as the box shows them in the report.
#include "platform/cp936.h"
#include "platform/utf.h"
#include "tests/support/byte_filter_cases.h"
#include "wizard_fixture.h"

namespace dbb {
namespace {

class PersonalPageTest : public WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        OpenPersonalPage();
    }
};

// How the headless member brings a text in: a key at a time, the clipboard, or the box's own
// doing seen only afterwards (a drop, undoing).
enum class Route { Typed, Pasted, ByItself };

struct Brought {
    test_support::ByteFilterCase text;
    Route route;
};

void PrintTo(const Brought& c, std::ostream* out) {
    static constexpr const char* kRoutes[] = {"typed", "pasted", "by itself"};
    *out << c.text.box << " " << kRoutes[static_cast<int>(c.route)] << " "
         << platform::Utf8(c.text.brought);
}

std::vector<Brought> EveryRoute() {
    std::vector<Brought> all;
    for (const test_support::ByteFilterCase& c : test_support::kByteFilterCases) {
        for (Route route : {Route::Typed, Route::Pasted, Route::ByItself}) {
            if (route != Route::Typed || c.typeable) all.push_back({c, route});
        }
    }
    return all;
}

class ByteFilterTest : public PersonalPageTest, public ::testing::WithParamInterface<Brought> {};

TEST_P(ByteFilterTest, ABoxKeepsWhatFitsItsBytesAndRefusesAloudWhatHasNoCode) {
    const test_support::ByteFilterCase& c = GetParam().text;
    Form().Window().SetText(c.box, platform::Utf8(c.before));
    ASSERT_TRUE(Hands().Select(c.box, c.start, c.length));
    const int beeps = Hands().Beeps();
    switch (GetParam().route) {
        case Route::Typed:
            ASSERT_TRUE(Hands().Type(c.box, c.brought));
            break;
        case Route::Pasted:
            ASSERT_TRUE(Hands().Paste(c.box, c.brought));
            break;
        case Route::ByItself: {
            std::u16string after(c.before);
            after.replace(c.start, c.length, c.brought);
            ASSERT_TRUE(Hands().ChangeByItself(c.box, after));
            break;
        }
    }
    EXPECT_EQ(Text(c.box), platform::Utf8(c.kept));
    const std::vector<std::string> notices = Hands().TakeNotices();
    if (c.refused.empty()) {
        EXPECT_TRUE(notices.empty());
    } else {
        // Typed, each refused character is told as it comes; brought whole, once.
        ASSERT_FALSE(notices.empty());
        if (GetParam().route != Route::Typed) {
            EXPECT_EQ(notices.size(), 1U);
        }
        EXPECT_NE(notices.front().find("“" + platform::Utf8(c.refused) + "”"), std::string::npos)
            << notices.front();
        EXPECT_EQ(Hands().Beeps(), beeps + static_cast<int>(notices.size()));
    }
    // Whatever comes next keeps within the limit too.
    Type(c.box, u"x");
    const auto limit = static_cast<std::size_t>(Form().Window().Row(c.box).byteLimit);
    EXPECT_LE(platform::Cp936Size(platform::Utf16(Text(c.box))), limit);
}

INSTANTIATE_TEST_SUITE_P(EveryCase, ByteFilterTest, ::testing::ValuesIn(EveryRoute()));

// One character typed after another into an empty box until the box keeps no more of them.
struct Capacity {
    const char* box;
    bool personal;  // on the personal page; else on the profile page
    char16_t character;
    std::size_t holds;
};

// More than any box takes.
constexpr std::size_t kEveryOneTyped = 300;
// A number box has no limit of the form's, only the one that keeps a pasted page out: far more
// digits than any number has.
constexpr std::size_t kDigitsInANumberBox = 256;

void PrintTo(const Capacity& c, std::ostream* out) {
    *out << c.box << " " << platform::Utf8(std::u16string(1, c.character));
}

class CapacityTest : public WizardTest, public ::testing::WithParamInterface<Capacity> {};

TEST_P(CapacityTest, ABoxHoldsAsManyCharactersAsTheFormAllows) {
    const Capacity& c = GetParam();
    if (c.personal) OpenPersonalPage();
    ASSERT_TRUE(Hands().Select(c.box, 0, std::u16string::npos));
    Hands().Backspace(c.box);
    std::size_t typed = 0;
    for (; typed < kEveryOneTyped; ++typed) {
        const std::string before = Text(c.box);
        Type(c.box, std::u16string(1, c.character));
        if (Text(c.box) == before) break;
    }
    EXPECT_EQ(typed, c.holds);
    EXPECT_EQ(Text(c.box), platform::Utf8(std::u16string(c.holds, c.character)));
}

// 7 bytes hold 3 Chinese characters or 7 letters, 10 bytes 5 or 10, the biography's 145 bytes
// 72 or 145; the profile's number boxes take 256 digits.
INSTANTIATE_TEST_SUITE_P(
    EveryBox, CapacityTest,
    ::testing::Values(Capacity{"Edit_Xing", true, u'a', 7}, Capacity{"Edit_Xing", true, u'张', 3},
                      Capacity{"Edit_Ming", true, u'a', 7}, Capacity{"Edit_Ming", true, u'亮', 3},
                      Capacity{"Edit_Zi", true, u'a', 7}, Capacity{"Edit_Zi", true, u'明', 3},
                      Capacity{"Edit_Yin", true, u'a', 10}, Capacity{"Edit_Yin", true, u'音', 5},
                      Capacity{"Memo_Story", true, u'a', 145},
                      Capacity{"Memo_Story", true, u'传', 72},
                      Capacity{"Edit_Age", false, u'9', kDigitsInANumberBox},
                      Capacity{"Edit_Face", false, u'9', kDigitsInANumberBox},
                      Capacity{"Edit_Post", false, u'9', kDigitsInANumberBox},
                      Capacity{"Edit_Kernel", false, u'9', kDigitsInANumberBox}));

TEST_F(PersonalPageTest, ANameBoxTakesAgainWhatADeletionMadeRoomFor) {
    Type("Edit_Xing", u"张三丰");
    Type("Edit_Xing", u"李");
    EXPECT_EQ(Text("Edit_Xing"), "张三丰");
    Hands().Backspace("Edit_Xing");
    ASSERT_TRUE(Hands().Paste("Edit_Xing", u"李四"));
    EXPECT_EQ(Text("Edit_Xing"), "张三李");
    // Pasted over a selection, the selection's bytes count as free.
    ASSERT_TRUE(Hands().Select("Edit_Xing", 1, 2));
    ASSERT_TRUE(Hands().Paste("Edit_Xing", u"abcdef"));
    EXPECT_EQ(Text("Edit_Xing"), "张abcde");
}

TEST_F(PersonalPageTest, TheBiographyHoldsAHundredAndFortyFiveBytesWithLineBreaksAsTwo) {
    ASSERT_TRUE(Hands().Paste("Memo_Story", std::u16string(80, u'传')));
    EXPECT_EQ(Text("Memo_Story"), platform::Utf8(std::u16string(72, u'传')));
    Type("Memo_Story", u"ab");
    EXPECT_EQ(Text("Memo_Story"), platform::Utf8(std::u16string(72, u'传') + u"a"));
    Type("Memo_Story", u"\n记");
    EXPECT_EQ(Text("Memo_Story"), platform::Utf8(std::u16string(72, u'传') + u"a"));
    Hands().Backspace("Memo_Story");
    Hands().Backspace("Memo_Story");
    Type("Memo_Story", u"\n");
    EXPECT_EQ(Text("Memo_Story"), platform::Utf8(std::u16string(71, u'传') + u"\n"));
    Type("Memo_Story", u"x");
    EXPECT_EQ(Text("Memo_Story"), platform::Utf8(std::u16string(71, u'传') + u"\nx"));
}

TEST_F(PersonalPageTest, PastedLineBreaksBecomeTheBiographysOwnAndReachTheReport) {
    ASSERT_TRUE(Hands().Paste("Edit_Xing", u"张\n三"));
    ASSERT_TRUE(Hands().Paste("Memo_Story", u"卧龙\r\n隐居\r躬耕\t南阳\u0001"));
    EXPECT_EQ(Text("Memo_Story"), "卧龙\n隐居\n躬耕南阳");
    Click("Btn_Next4");
    const std::vector<std::string> report = ReportLines();
    ASSERT_GE(report.size(), 4U);
    EXPECT_EQ(report.at(1), "姓：张三");
    EXPECT_EQ(std::vector<std::string>(report.end() - 4, report.end()),
              (std::vector<std::string>{"列传：", "卧龙", "隐居", "躬耕南阳"}));
}

TEST_F(PersonalPageTest, ALongBiographyLineReachesTheReportAsTheBoxWrapsIt) {
    const std::u16string longLine(60, u'传');
    ASSERT_TRUE(Hands().Paste("Memo_Story", longLine + u"\n"));
    const std::vector<std::string> shown = Form().Window().DisplayLines("Memo_Story");
    ASSERT_GT(shown.size(), 1U);
    std::string joined;
    for (const std::string& line : shown) joined += line;
    EXPECT_EQ(joined, platform::Utf8(longLine));
    Click("Btn_Next4");
    const std::vector<std::string> report = ReportLines();
    EXPECT_EQ(
        std::vector<std::string>(report.end() - static_cast<long>(shown.size()), report.end()),
        shown);
}

}  // namespace
}  // namespace dbb
