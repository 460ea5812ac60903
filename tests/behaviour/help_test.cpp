// The welcome dialog's handlers on the headless face: what closes it, the link and its looks.
#include "app/help.h"

#include <gtest/gtest.h>

#include "dbb_config.h"
#include "platform/headless/headless.h"
#include "resources/layouts.h"

namespace dbb {
namespace {

// Each test gets its own open dialog, and the hands act on that dialog's window.
class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The opened addresses are recorded outside the fixture, so whatever an earlier test left
        // is taken away first; otherwise the checks for none or exactly two could fail.
        headless::TakeOpenedAddresses();
        help_.Window().Show();
    }

    TForm_Help help_;
    // Must stay declared after help_: members are initialised in declaration order, and this one
    // needs the window.
    headless::Hands hands_{help_.Window()};
};

TEST_F(HelpTest, AKeyThatTypesACharacterCloses) {
    hands_.PressKey(false);  // an arrow, a function key, Shift alone
    EXPECT_TRUE(help_.Window().IsOpen());
    hands_.PressKey(true);
    EXPECT_FALSE(help_.Window().IsOpen());
}

TEST_F(HelpTest, TheBackgroundAndTheTitlesCloseThePlainLinesDoNot) {
    for (const char* plain : {"Label1", "Label2", "Label3"}) {
        ASSERT_TRUE(hands_.Click(plain));
        EXPECT_TRUE(help_.Window().IsOpen()) << plain;
    }
    // A click that closes ends the dialog's use, so every name gets a fresh one instead of help_.
    for (const char* closing : {"Form_Help", "Label20", "Label6", "Label28", "Label25", "Label9"}) {
        TForm_Help fresh;
        fresh.Window().Show();
        headless::Hands hands(fresh.Window());
        ASSERT_TRUE(hands.Click(closing));
        EXPECT_FALSE(fresh.Window().IsOpen()) << closing;
    }
    // Covers both loops: neither the plain lines nor the closing controls opened the link.
    EXPECT_TRUE(headless::TakeOpenedAddresses().empty());
}

TEST_F(HelpTest, TheLinkOpensTheForumEachTimeAndTheDialogStays) {
    // The caption shows the address without its scheme: the cut starts 3 characters after the
    // start of "://", so the configured address must contain one.
    EXPECT_EQ(
        hands_.Text("Label13"),
        "栖梧文苑论坛 " +
            std::string(DBB_FORUM_ADDRESS).substr(std::string(DBB_FORUM_ADDRESS).find("://") + 3));
    ASSERT_TRUE(hands_.Click("Label13"));
    ASSERT_TRUE(hands_.Click("Label13"));
    // Two equal entries show that the first click neither used up the link nor closed the dialog.
    EXPECT_EQ(headless::TakeOpenedAddresses(),
              (std::vector<std::string>{DBB_FORUM_ADDRESS, DBB_FORUM_ADDRESS}));
    EXPECT_TRUE(help_.Window().IsOpen());
    // Its hidden twin is out of the member's reach.
    EXPECT_FALSE(hands_.Visible("Label22"));
    EXPECT_FALSE(hands_.Click("Label22"));
}

TEST_F(HelpTest, TheLinkTurnsHoveredOverItAndBackOnlyOverTheBackground) {
    // Both lambdas read the look anew at each call, so the same call serves before and after a
    // pointer move.
    const auto colour = [this](const char* label) { return hands_.LookOf(label).colour; };
    const auto underlined = [this](const char* label) {
        return hands_.LookOf(label).font.underline;
    };
    constexpr platform::Rgb kBlue{0, 0, 255};
    constexpr platform::Rgb kLime{0, 255, 0};
    EXPECT_EQ(colour("Label13"), kBlue);
    EXPECT_FALSE(underlined("Label13"));
    hands_.MovePointer("Label13");
    EXPECT_EQ(colour("Label13"), kLime);
    EXPECT_TRUE(underlined("Label13"));
    EXPECT_TRUE(hands_.LookOf("Label13").font.bold);
    // Onto another label, or a plain line: the link stays hovered.
    hands_.MovePointer("Label25");
    hands_.MovePointer("Label1");
    EXPECT_EQ(colour("Label13"), kLime);
    hands_.MovePointer("Form_Help");
    EXPECT_EQ(colour("Label13"), kBlue);
    EXPECT_FALSE(underlined("Label13"));
    // Each keeps its own size through the looks.
    EXPECT_EQ(hands_.LookOf("Label13").font.pixelHeight, 12);
    // Checked after a full turn to hovered and back, so a look that carried one label's size to
    // the other would show here.
    EXPECT_EQ(hands_.LookOf("Label22").font.pixelHeight, 16);
    EXPECT_TRUE(help_.Window().IsOpen());
}

TEST_F(HelpTest, TheCloseBoxCloses) {
    hands_.CloseBox();
    EXPECT_FALSE(help_.Window().IsOpen());
}

}  // namespace
}  // namespace dbb
