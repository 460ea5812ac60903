// The keys that mean a command, decided once for every face: Tab and Shift+Tab walk the stops of
// the page shown, Ctrl+Tab turns the pages as the member's click on a tab would, Enter presses
// the button that has the focus, and a window that hears typed keys hears these as typed keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/window.h"

namespace dbb::platform {
namespace {

FormLayout KeyedForm() {
    FormLayout layout;
    layout.className = "TForm_Keys";
    const auto add = [&layout](ControlKind kind, std::string name, std::string parent,
                               int tabOrder = -1) -> ControlRow& {
        ControlRow& row = AddRow(layout, kind, std::move(name), std::move(parent));
        row.tabOrder = tabOrder;
        return row;
    };
    add(ControlKind::Form, "Form_Keys", "");
    add(ControlKind::PageControl, "Pages", "Form_Keys", 0).onChange = "PagesChange";
    add(ControlKind::Page, "First", "Pages");
    add(ControlKind::Page, "Second", "Pages");
    add(ControlKind::Page, "Third", "Pages");
    add(ControlKind::Edit, "Name", "First", 0).text = "曹操";
    add(ControlKind::Button, "Ok", "First", 1).onClick = "OkClick";
    add(ControlKind::Button, "Off", "First", 2).enabled = false;
    add(ControlKind::Memo, "Notes", "First", 3);
    add(ControlKind::Edit, "Later", "Second", 0);
    add(ControlKind::Button, "Help", "Form_Keys", 1).onClick = "HelpClick";
    return layout;
}

constexpr KeyChord kTab{.key = CommandKey::Tab};
constexpr KeyChord kShiftTab{.key = CommandKey::Tab, .shift = true};
constexpr KeyChord kCtrlTab{.key = CommandKey::Tab, .control = true};
constexpr KeyChord kCtrlShiftTab{.key = CommandKey::Tab, .shift = true, .control = true};
constexpr KeyChord kEnter{.key = CommandKey::Enter};

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.On("PagesChange", [this] { heard_.push_back("page " + std::to_string(Page())); });
        window_.On("OkClick", [this] { heard_.emplace_back("ok"); });
        window_.On("HelpClick", [this] { heard_.emplace_back("help"); });
        window_.Show();
    }

    int Page() const { return window_.PageIndex("Pages"); }

    // Where the focus goes with each press of the chord, from where it is.
    std::vector<std::string> Walk(const KeyChord& chord, int presses) {
        std::vector<std::string> visited;
        for (int i = 0; i < presses; ++i) {
            EXPECT_TRUE(hands_.Press(chord));
            visited.push_back(hands_.Focused());
        }
        return visited;
    }

    FormLayout layout_ = KeyedForm();
    Window window_{layout_};
    headless::Hands hands_{window_};
    std::vector<std::string> heard_;
};

TEST_F(KeyboardTest, TabWalksTheStopsOfThePageShownRoundPastWhatIsDisabled) {
    EXPECT_EQ(Walk(kTab, 6),
              (std::vector<std::string>{"Pages", "Name", "Ok", "Notes", "Help", "Pages"}));
    EXPECT_EQ(Walk(kShiftTab, 3), (std::vector<std::string>{"Help", "Notes", "Ok"}));
    // From a control on a page no longer shown, Tab starts again at the first stop.
    window_.ShowPage("Pages", 1);
    EXPECT_EQ(Walk(kTab, 3), (std::vector<std::string>{"Pages", "Later", "Help"}));
    EXPECT_TRUE(heard_.empty());
}

TEST_F(KeyboardTest, ABoxReachedByTabOffersItsWholeTextForReplacing) {
    window_.SetFocus("Pages");
    ASSERT_TRUE(hands_.Press(kTab));
    ASSERT_EQ(hands_.Focused(), "Name");
    ASSERT_TRUE(hands_.Type("Name", u"刘备"));
    EXPECT_EQ(window_.Text("Name"), "刘备");
}

TEST_F(KeyboardTest, CtrlTabTurnsThePagesRoundAsTheMembersChoiceOfATab) {
    for (const KeyChord& chord : {kCtrlTab, kCtrlTab, kCtrlTab, kCtrlShiftTab}) {
        EXPECT_TRUE(hands_.Press(chord));
    }
    EXPECT_EQ(heard_, (std::vector<std::string>{"page 1", "page 2", "page 0", "page 2"}));
    // The page control's handler may turn the pages back: the window stays where it is put.
    window_.On("PagesChange", [this] { window_.ShowPage("Pages", 0); });
    EXPECT_TRUE(hands_.Press(kCtrlTab));
    EXPECT_EQ(Page(), 0);
    window_.SetEnabled("Pages", false);
    EXPECT_FALSE(hands_.Press(kCtrlTab));
}

TEST_F(KeyboardTest, EnterPressesOnlyAnEnabledButtonThatHasTheFocus) {
    window_.SetFocus("Name");
    EXPECT_FALSE(hands_.Press(kEnter));  // the box keeps its Enter
    window_.SetFocus("Ok");
    EXPECT_TRUE(hands_.Press(kEnter));
    EXPECT_FALSE(hands_.Press(KeyChord{.key = CommandKey::Enter, .control = true}));
    window_.SetEnabled("Ok", false);
    EXPECT_FALSE(hands_.Press(kEnter));
    EXPECT_EQ(heard_, (std::vector<std::string>{"ok"}));
}

TEST_F(KeyboardTest, EscapeAndAltChordsMeanNothingHere) {
    window_.SetFocus("Ok");
    // Escape is kept from the toolkit, whose dialogs would close on it.
    EXPECT_TRUE(hands_.Press(KeyChord{.key = CommandKey::Escape}));
    EXPECT_FALSE(hands_.Press(KeyChord{.key = CommandKey::Tab, .alt = true}));
    EXPECT_FALSE(hands_.Press(KeyChord{.key = CommandKey::Enter, .alt = true}));
    EXPECT_EQ(hands_.Focused(), "Ok");
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(window_.IsOpen());
}

TEST(KeyboardOfAWindowThatHearsTypedKeys, LeavesEveryKeyToTheTypedKeysAndAClosedOneTakesNone) {
    FormLayout layout = KeyedForm();
    layout.controls.front().onKeyPress = "FormKeyPress";
    Window window(layout);
    headless::Hands hands(window);
    window.Show();
    for (const CommandKey key : {CommandKey::Tab, CommandKey::Enter, CommandKey::Escape}) {
        EXPECT_FALSE(hands.Press(KeyChord{.key = key}));
    }
    const FormLayout plain = KeyedForm();
    Window closed(plain);
    headless::Hands closedHands(closed);
    EXPECT_FALSE(closedHands.Press(kTab));
}

}  // namespace
}  // namespace dbb::platform
