// What every face gets from the platform alike, shown on the headless face with a small form:
// the check box model, tab changes by the member versus by code, the one error guard, and the
// boxes' quoting of long text.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/headless/headless.h"
#include "platform/held_text.h"
#include "platform/json.h"
#include "platform/message_box.h"
#include "platform/utf.h"

namespace dbb::platform {
namespace {

FormLayout SmallForm() {
    FormLayout layout;
    layout.className = "TForm_Small";
    const auto add = [&layout](ControlKind kind, std::string name,
                               std::string parent) -> ControlRow& {
        return AddRow(layout, kind, std::move(name), std::move(parent));
    };
    add(ControlKind::Form, "Form_Small", "");
    add(ControlKind::PageControl, "Pages", "Form_Small").onChange = "PagesChange";
    add(ControlKind::Page, "First", "Pages");
    add(ControlKind::Page, "Second", "Pages");
    add(ControlKind::CheckBox, "Box", "First").onClick = "BoxClick";
    add(ControlKind::CheckBox, "Other", "First").onClick = "OtherClick";
    add(ControlKind::Button, "Fail", "First").onClick = "FailClick";
    add(ControlKind::Label, "Link", "First").onClick = "LinkClick";
    add(ControlKind::Label, "Plain", "First");
    add(ControlKind::Edit, "Number", "First");
    ControlRow& notes = add(ControlKind::Memo, "Notes", "First");
    notes.box = {0, 0, 8 + 6 * 4, 40};  // four ASCII characters a line
    ControlRow& paste = add(ControlKind::Memo, "Paste", "First");
    paste.anyText = true;
    paste.byteLimit = 8;
    ControlRow& thread = add(ControlKind::Memo, "Thread", "First");
    thread.anyText = true;
    thread.byteLimit = 4000;
    thread.mostShown = 200;
    add(ControlKind::ListBox, "Lines", "First").onChange = "LinesChange";
    add(ControlKind::ListBox, "Later", "Second").onChange = "LinesChange";
    layout.commands.push_back({"Cmd_Go", "走", "走一走", "Ctrl+G", "Cmd_GoChoose"});
    return layout;
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::TakeBoxes();
        window_.Show();
    }
    void TearDown() override { EXPECT_TRUE(headless::TakeBoxes().empty()); }

    FormLayout layout_ = SmallForm();
    Window window_{layout_};
    headless::Hands hands_{window_};
};

TEST_F(WindowTest, EveryRealChangeOfABoxRunsItsClickHandlerOnceAfterTheChange) {
    std::vector<bool> seen;
    window_.On("BoxClick", [&] { seen.push_back(window_.Checked("Box")); });
    window_.SetChecked("Box", true);
    window_.SetChecked("Box", true);  // the state it already has: nothing runs
    ASSERT_TRUE(hands_.Click("Box"));
    window_.SetChecked("Box", false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    ASSERT_TRUE(hands_.Click("Box"));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(WindowTest, ABoxSetBackInsideItsHandlerRunsTheOppositeChangeNested) {
    std::vector<std::string> order;
    window_.On("BoxClick", [&] {
        const bool ticked = window_.Checked("Box");
        order.emplace_back(ticked ? "tick" : "untick");
        if (ticked) window_.SetChecked("Box", false);  // refused
        order.emplace_back(ticked ? "tick done" : "untick done");
    });
    ASSERT_TRUE(hands_.Click("Box"));
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "untick", "untick done", "tick done"}));
    EXPECT_FALSE(window_.Checked("Box"));
}

TEST_F(WindowTest, OnlyTheMembersTabChoiceRaisesTheChangeHandler) {
    int changes = 0;
    window_.On("PagesChange", [&] { ++changes; });
    window_.ShowPage("Pages", 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(window_.PageIndex("Pages"), 1);
    ASSERT_TRUE(hands_.ChooseTab("Pages", 0));
    EXPECT_EQ(changes, 1);
    // The boxes on a page that is not shown are out of reach.
    window_.ShowPage("Pages", 1);
    EXPECT_FALSE(hands_.Click("Box"));
}

TEST_F(WindowTest, AnErrorEscapingAHandlerReachesTheErrorBoxAndTheWindowGoesOn) {
    window_.On("FailClick", [] { throw std::runtime_error("'x' is not a valid integer value"); });
    int clicks = 0;
    window_.On("OtherClick", [&] { ++clicks; });
    ASSERT_TRUE(hands_.Click("Fail"));
    EXPECT_EQ(
        headless::TakeBoxes(),
        (std::vector<headless::ShownBox>{{BoxKind::Error, "'x' is not a valid integer value."}}));
    ASSERT_TRUE(hands_.Click("Other"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, AClickIsAPressAndAReleaseOverTheSameControl) {
    int clicks = 0;
    window_.On("LinkClick", [&] { ++clicks; });
    ASSERT_TRUE(hands_.Click("Link"));
    EXPECT_EQ(clicks, 1);
    hands_.Drag("Link", "Plain");
    hands_.Drag("Plain", "Link");
    hands_.Drag("Link", "");  // let go outside
    EXPECT_EQ(clicks, 1);
    hands_.Drag("Link", "Link");
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, TypedUnitsMakeWholeCharactersAndAnyLineBreakIsOne) {
    // Enter sends "\r", other keyboards "\n": each is a line break.
    ASSERT_TRUE(hands_.Type("Notes", u"a\r\nb\rc"));
    EXPECT_EQ(window_.Text("Notes"), "a\n\nb\nc");
    // The two halves of 😀 arrive as two keys and are refused as one character.
    window_.SetText("Notes", "");
    ASSERT_TRUE(hands_.Type("Notes", u"x😀y"));
    EXPECT_EQ(window_.Text("Notes"), "xy");
    const std::vector<std::string> notices = hands_.TakeNotices();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_NE(notices[0].find("U+1F600"), std::string::npos) << notices[0];
}

TEST_F(WindowTest, AMemosDisplayLinesLeaveOutTheEmptyLineAfterAFinalBreak) {
    EXPECT_EQ(window_.DisplayLines("Notes"), std::vector<std::string>{});
    window_.SetText("Notes", "abcdef\n");
    EXPECT_EQ(window_.DisplayLines("Notes"), (std::vector<std::string>{"abcd", "ef"}));
    window_.SetText("Notes", "ab\n\n");
    EXPECT_EQ(window_.DisplayLines("Notes"), (std::vector<std::string>{"ab", ""}));
}

TEST_F(WindowTest, AClickHandedOnLateReachesNoControlThatStoppedTakingIt) {
    int fails = 0;
    window_.On("FailClick", [&] {
        ++fails;
        window_.SetEnabled("Fail", false);  // the first press disables the button
    });
    int ticks = 0;
    window_.On("BoxClick", [&] { ++ticks; });
    for (int burst = 0; burst < 5; ++burst) hands_.QueuedClick("Fail");
    EXPECT_EQ(fails, 1);
    // A box on a page no longer shown keeps its state, and its handler hears nothing.
    window_.ShowPage("Pages", 1);
    hands_.QueuedClick("Box");
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(window_.Checked("Box"));
    window_.ShowPage("Pages", 0);
    hands_.QueuedClick("Box");
    EXPECT_EQ(ticks, 1);
    // Nor does a late paste reach a box that became disabled.
    window_.SetEnabled("Notes", false);
    hands_.QueuedPaste("Notes", u"late");
    EXPECT_EQ(window_.Text("Notes"), "");
}

TEST_F(WindowTest, AControlTheLayoutLacksIsAnError) {
    EXPECT_THROW(window_.Text("Nothing"), std::out_of_range);
    EXPECT_TRUE(window_.Has("Box"));
    EXPECT_FALSE(window_.Has("Nothing"));
}

TEST_F(WindowTest, ABoxWithoutALimitOfItsOwnTakesNoMoreThanTheOuterOneAndSaysSo) {
    struct Case {
        const char* box;
        std::u16string pasted;
        std::size_t kept;  // UTF-16 units
        bool told;
    };
    const Case cases[] = {
        {"Number", std::u16string(kMostInOneLineBox, u'7'), kMostInOneLineBox, false},
        {"Number", std::u16string(100000, u'7'), kMostInOneLineBox, true},
        {"Number", std::u16string(200, u'字'), kMostInOneLineBox / 2, true},
        {"Notes", std::u16string(kMostInFreeMemo / 2, u'字'), kMostInFreeMemo / 2, false},
        {"Notes", std::u16string(50000, u'字'), kMostInFreeMemo / 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.pasted.size()));
        window_.SetText(c.box, "");
        ASSERT_TRUE(hands_.Paste(c.box, c.pasted));
        EXPECT_EQ(Utf16(window_.Text(c.box)).size(), c.kept);
        const std::vector<std::string> notices = hands_.TakeNotices();
        ASSERT_EQ(notices.size(), c.told ? 1U : 0U);
        if (c.told) {
            const bool number = std::string_view(c.box) == "Number";
            EXPECT_EQ(notices.front(), TooLongNotice(number ? kMostInOneLineBox : kMostInFreeMemo));
        }
    }
    // Full, a box takes no more typed either, and says so each time.
    ASSERT_TRUE(hands_.Type("Notes", u"a"));
    EXPECT_EQ(hands_.TakeNotices().size(), 1U);
}

TEST_F(WindowTest, AListReportsALineChosenByTheMemberWhileHeCouldReachIt) {
    std::vector<std::string> heard;
    window_.On("LinesChange",
               [&] { heard.push_back(window_.Sender() + " " + window_.Text("Lines")); });
    window_.SetLines("Lines", {"甲", "乙"});
    window_.SetLines("Later", {"丙"});
    EXPECT_EQ(window_.ItemIndex("Lines"), -1);
    window_.SetItemIndex("Lines", 0);  // the program's choice: nothing runs
    ASSERT_TRUE(hands_.ChooseItem("Lines", 1));
    EXPECT_FALSE(hands_.ChooseItem("Later", 0));  // on the page not shown
    EXPECT_EQ(heard, std::vector<std::string>{"Lines 乙"});
    window_.SetLines("Lines", {"丁"});
    EXPECT_EQ(window_.ItemIndex("Lines"), -1);
    EXPECT_EQ(window_.Text("Lines"), "");
}

TEST_F(WindowTest, AWindowsCommandRunsItsHandlerAndCountsAsBound) {
    EXPECT_EQ(
        window_.UnboundHandlers(),
        (std::vector<std::string>{"PagesChange", "BoxClick", "OtherClick", "FailClick", "LinkClick",
                                  "LinesChange", "LinesChange", "Cmd_GoChoose"}));
    int chosen = 0;
    window_.On("Cmd_GoChoose", [&] { ++chosen; });
    ASSERT_TRUE(hands_.ChooseCommand("Cmd_Go"));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(hands_.ChooseCommand("Cmd_None"));
    window_.Close();
    EXPECT_FALSE(hands_.ChooseCommand("Cmd_Go"));  // a closed window offers nothing
    EXPECT_EQ(chosen, 1);
}

TEST_F(WindowTest, ABoxThatIsOnlyReadKeepsEveryCharacterAndSaysWhenAPasteIsCut) {
    ASSERT_TRUE(hands_.Paste("Paste", u"张😀\u0001x"));
    EXPECT_EQ(window_.Text("Paste"), "张😀x");  // control characters stay out all the same
    EXPECT_TRUE(hands_.TakeNotices().empty());
    ASSERT_TRUE(hands_.Paste("Paste", u"abcdef"));
    EXPECT_EQ(window_.Text("Paste"),
              "张😀xabc");  // eight bytes: a character without a code counts two
    EXPECT_EQ(hands_.TakeNotices().size(), 1U);
}

// Thirty numbered lines of "第k行：……", CR LF as a browser copies them: 600 units or so.
std::u16string NumberedLines(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += "第" + std::to_string(k) + "行：天下大势分久必合\r\n";
    return Utf16(text);
}

TEST_F(WindowTest, ABoxThatShowsOnlyAHeadHoldsAPasteTooLongToShowWhole) {
    ASSERT_TRUE(hands_.Paste("Thread", u"楼主：\r\n"));
    ASSERT_TRUE(hands_.Paste("Thread", NumberedLines(30)));
    std::string whole = "楼主：\n" + Utf8(NumberedLines(30));
    std::erase(whole, '\r');
    EXPECT_EQ(window_.Text("Thread"), whole);
    // Told at once, since the box cannot show it all.
    const std::vector<std::string> notices = hands_.TakeNotices();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_TRUE(notices[0].starts_with("粘贴的文字很长")) << notices[0];

    // The box shows whole lines from the start, then says how much more it holds.
    const std::u16string shown = Utf16(hands_.Text("Thread"));
    EXPECT_LE(shown.size(), 200U);
    const std::size_t closing = shown.find(u"\n……\n（文字太长");
    ASSERT_NE(closing, std::u16string::npos);
    const std::u16string head = shown.substr(0, closing);
    EXPECT_TRUE(Utf16(whole).starts_with(head + u'\n')) << Utf8(head);
    EXPECT_TRUE(head.ends_with(u"分久必合"));
    const std::size_t headCharacters = head.size();  // no pair of surrogates in these lines
    const std::u16string counts =
        u"开头" + Utf16(std::to_string(headCharacters)) + u"个字；\n后面的" +
        Utf16(std::to_string(Utf16(whole).size() - headCharacters)) + u"个字也已收下";
    EXPECT_NE(shown.find(counts), std::u16string::npos) << Utf8(shown);
}

TEST_F(WindowTest, InsideAHeadOnlyTheWholeTextCanBeReplaced) {
    ASSERT_TRUE(hands_.Paste("Thread", NumberedLines(30)));
    hands_.TakeNotices();
    const std::string whole = window_.Text("Thread");
    const std::string shown = hands_.Text("Thread");
    // Typing, pasting or deleting inside the head changes nothing, and says why.
    ASSERT_TRUE(hands_.Select("Thread", 3, 0));
    ASSERT_TRUE(hands_.Type("Thread", u"x"));
    ASSERT_TRUE(hands_.Select("Thread", 0, 5));
    ASSERT_TRUE(hands_.Paste("Thread", u"第一行"));
    ASSERT_TRUE(hands_.Select("Thread", 10, 0));
    ASSERT_TRUE(hands_.Backspace("Thread"));
    EXPECT_EQ(window_.Text("Thread"), whole);
    EXPECT_EQ(hands_.Text("Thread"), shown);
    EXPECT_EQ(hands_.TakeNotices().size(), 3U);

    // All of it selected, a paste takes the place of the whole text.
    ASSERT_TRUE(hands_.Select("Thread", 0, std::u16string::npos));
    ASSERT_TRUE(hands_.Paste("Thread", u"只有一行"));
    EXPECT_EQ(window_.Text("Thread"), "只有一行");
    EXPECT_EQ(hands_.Text("Thread"), "只有一行");
    ASSERT_TRUE(hands_.Type("Thread", u"了"));  // and it is an ordinary box again
    EXPECT_EQ(window_.Text("Thread"), "只有一行了");

    // All of it selected again, a deletion empties it.
    ASSERT_TRUE(hands_.Paste("Thread", NumberedLines(30)));
    EXPECT_EQ(hands_.TakeNotices().size(), 1U);
    ASSERT_TRUE(hands_.Select("Thread", 0, std::u16string::npos));
    ASSERT_TRUE(hands_.Backspace("Thread"));
    EXPECT_EQ(window_.Text("Thread"), "");
    EXPECT_EQ(hands_.Text("Thread"), "");
    EXPECT_TRUE(hands_.TakeNotices().empty());
}

TEST_F(WindowTest, AChangeTheBoxMadeByItselfPassesTheFilterAfterTheFact) {
    struct Case {
        const char* box;
        std::string before;
        std::u16string after;  // as the toolkit left it
        std::string kept;
        std::size_t notices;
    };
    const Case cases[] = {
        {"Number", "12", u"1😀2", "12", 1},              // a drop of a character without a code
        {"Number", "12", u"1", "1", 0},                 // a cut stands
        {"Number", "12", u"1三国2", "1三国2", 0},       // undoing brings back what was typed
        {"Paste", "", u"一二三四五六", "一二三四", 1},  // dropped past the box's limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.kept);
        window_.SetText(c.box, c.before);
        ASSERT_TRUE(hands_.ChangeByItself(c.box, c.after));
        EXPECT_EQ(hands_.Text(c.box), c.kept);
        EXPECT_EQ(window_.Text(c.box), c.kept);
        EXPECT_EQ(hands_.TakeNotices().size(), c.notices);
    }
    // Inside a head, the box's own change is put back whole.
    window_.SetText("Thread", Utf8(NumberedLines(30)));
    const std::string shown = hands_.Text("Thread");
    ASSERT_TRUE(hands_.ChangeByItself("Thread", Utf16(shown).substr(5)));
    EXPECT_EQ(hands_.Text("Thread"), shown);
    EXPECT_EQ(hands_.TakeNotices().size(), 1U);
}

TEST_F(WindowTest, TheProgramsTextIsHeldOrShownWholeByTheSameMeasure) {
    window_.SetText("Thread", Utf8(NumberedLines(30)));
    EXPECT_NE(hands_.Text("Thread"), window_.Text("Thread"));
    EXPECT_EQ(window_.Text("Thread").find('\r'), std::string::npos);
    window_.SetText("Thread", "一行");
    EXPECT_EQ(hands_.Text("Thread"), "一行");
    EXPECT_EQ(window_.Text("Thread"), "一行");
}

TEST(ShownPart, StopsAtALineBreakOrElseBetweenCharacters) {
    const std::u16string lines = u"一二三\n四五六\n" + std::u16string(300, u'七');
    const std::u16string shown = ShownPart(lines, 120);
    EXPECT_TRUE(shown.starts_with(u"一二三\n四五六\n……\n（")) << Utf8(shown);
    EXPECT_NE(shown.find(u"开头7个字；\n后面的301个字"), std::u16string::npos) << Utf8(shown);

    // One long line of emoji: cut between two of them, never inside a pair.
    std::u16string emoji;
    for (int i = 0; i < 200; ++i) emoji += u"😀";
    const std::u16string cut = ShownPart(emoji, 150);
    const std::size_t head = cut.find(u"\n……");
    ASSERT_NE(head, std::u16string::npos);
    EXPECT_GT(head, 0U);
    EXPECT_EQ(head % 2, 0U);
    EXPECT_LE(cut.size(), 150U);

    EXPECT_EQ(ShownPart(u"短的\n两行", 150), u"短的\n两行");
    // As long as it may show, with no room for the closing lines: still all of it.
    const std::u16string full = u"一二三\n" + std::u16string(146, u'七');
    EXPECT_EQ(ShownPart(full, 150), full);
}

TEST(QuotedInBox, ShortensTheMiddleOfALongTextOnCharacterBoundaries) {
    EXPECT_EQ(QuotedInBox("12345", 5), "12345");
    EXPECT_EQ(QuotedInBox("123456", 5), "12…56");
    EXPECT_EQ(QuotedInBox("一二三四五六七", 5), "一二…六七");
    EXPECT_EQ(QuotedInBox("😀😀😀😀😀😀", 3), "😀…😀");
    const std::string page(100'000, '7');
    EXPECT_EQ(QuotedInBox(page), std::string(31, '7') + "…" + std::string(31, '7'));
}

TEST(ProgramNameOf, IsTheFileNameWithoutFoldersOrExtension) {
    EXPECT_EQ(ProgramNameOf("C:\\Program Files\\点兵簿\\dianbingbu.exe"), "dianbingbu");
    EXPECT_EQ(ProgramNameOf("/usr/local/bin/dianbingbu"), "dianbingbu");
    EXPECT_EQ(ProgramNameOf("/dir.d/dianbingbu.js"), "dianbingbu");  // a dot in a folder
    EXPECT_EQ(ProgramNameOf("dianbingbu.v2.exe"), "dianbingbu.v2");
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharactersOnly) {
    EXPECT_EQ(JsonString("点兵簿"), "\"点兵簿\"");
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString("1\n2\t"), "\"1\\u000a2\\u0009\"");
}

TEST(Utf, RoundTripsAndReplacesWhatIsMalformed) {
    const std::string text = "a·朱镕基😀";
    EXPECT_EQ(Utf8(Utf16(text)), text);
    EXPECT_EQ(Utf8(Utf32(text)), text);
    EXPECT_EQ(Utf16(text).size(), 7U);  // the emoji takes two units
    EXPECT_EQ(Utf32("a\xFF"
                    "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Utf32("\xE6\x9C"), U"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(Utf32("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(Utf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace dbb::platform
