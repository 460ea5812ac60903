// The Win32 face's buttons, check boxes and tabs: the member's clicks reach their handlers, the
// program's changes do not, and what the program sets before a page shows is there when it does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

TEST_F(FaceTest, AClickReachesItsHandlerAndTheCaptionFollows) {
    const HWND label = Hwnd("Label_Count");
    const int narrow = PlaceInParent(label).right - PlaceInParent(label).left;
    for (int i = 0; i < 3; ++i) SendMessageW(Hwnd("Btn_Count"), BM_CLICK, 0, 0);
    EXPECT_EQ(log_, std::vector<std::string>(3, "Btn_CountClick"));
    EXPECT_EQ(NativeText(label), L"按了3次");
    // The label sizes itself to its longer caption.
    EXPECT_GT(PlaceInParent(label).right - PlaceInParent(label).left, narrow);

    window_->ShowPage("Pages", 1);
    SendMessageW(Hwnd("Btn_Inner"), BM_CLICK, 0, 0);
    EXPECT_EQ(log_.back(), "Btn_InnerClick") << "a group box passes its buttons' clicks on";
}

// The second page's controls may be made only when it first shows: whatever the program set
// before must be on them then.
TEST_F(FaceTest, WhatTheProgramSetsOnAPageNotShownYetIsThereWhenThePageOpens) {
    window_->SetText("Label_Later", "后来的说明");
    window_->SetText("Edit_Later", "早写");
    window_->SetEnabled("Edit_Later", false);
    window_->SetChecked("CB_Later", true);
    Look bold;
    bold.font.pixelHeight = 16;
    bold.font.bold = true;
    window_->SetLook("Label_Later", bold);
    EXPECT_EQ(window_->Text("Edit_Later"), "早写");
    EXPECT_FALSE(window_->Enabled("Edit_Later"));
    EXPECT_TRUE(window_->Checked("CB_Later"));

    window_->ShowPage("Pages", 1);
    Pump();
    EXPECT_EQ(NativeText(Hwnd("Label_Later")), L"后来的说明");
    EXPECT_EQ(NativeText(Hwnd("Edit_Later")), L"早写");
    EXPECT_FALSE(IsWindowEnabled(Hwnd("Edit_Later")));
    EXPECT_EQ(SendMessageW(Hwnd("CB_Later"), BM_GETCHECK, 0, 0), BST_CHECKED);
    LOGFONTW shown{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd("Label_Later"), WM_GETFONT, 0, 0)),
               sizeof shown, &shown);
    const int dpi = static_cast<int>(platform::win32::LayoutDpi(window_->Face()));
    EXPECT_EQ(shown.lfHeight, -MulDiv(16, dpi, USER_DEFAULT_SCREEN_DPI));
    EXPECT_GE(shown.lfWeight, FW_BOLD);
    // Sized to the caption it was made with, not the row's one character.
    RECT label{};
    GetClientRect(Hwnd("Label_Later"), &label);
    EXPECT_GT(label.right, MulDiv(4 * 16, dpi, USER_DEFAULT_SCREEN_DPI));
}

TEST_F(FaceTest, ACheckBoxReportsTheMembersChangesOnly) {
    SendMessageW(Hwnd("CB_Red"), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(Hwnd("CB_Red"), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The program's change runs the handler once, through the window; the face adds nothing.
    window_->SetChecked("CB_Red", false);
    window_->SetChecked("CB_Red", false);
    EXPECT_EQ(log_, (std::vector<std::string>{"CB_RedClick on", "CB_RedClick off"}));
    EXPECT_EQ(SendMessageW(Hwnd("CB_Red"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(FaceTest, ATabChosenByTheMemberRaisesTheChangeAndOneShownByCodeDoesNot) {
    const HWND tabs = Hwnd("Pages");
    ClickTab(tabs, 1);
    // The handler's lock brings the first page straight back.
    EXPECT_EQ(log_, std::vector<std::string>{"PagesChange 1"});
    EXPECT_EQ(window_->PageIndex("Pages"), 0);
    EXPECT_TRUE(IsWindowVisible(Hwnd("Page_One")));
    EXPECT_FALSE(IsWindowVisible(Hwnd("Page_Two")));

    lockTabs_ = false;
    ClickTab(tabs, 1);
    EXPECT_EQ(window_->PageIndex("Pages"), 1);
    EXPECT_TRUE(IsWindowVisible(Hwnd("Btn_Inner")));
    EXPECT_FALSE(IsWindowVisible(Hwnd("Btn_Count")));

    window_->ShowPage("Pages", 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"PagesChange 1", "PagesChange 1"}));
    EXPECT_TRUE(IsWindowVisible(Hwnd("Btn_Count")));
}

TEST_F(FaceTest, RefusalsAndErrorsReachTheReplaceableBoxes) {
    SendMessageW(Hwnd("Btn_Refuse"), BM_CLICK, 0, 0);
    // An error escaping a handler stops at the window's guard, never inside Windows' frames.
    SendMessageW(Hwnd("Btn_Throw"), BM_CLICK, 0, 0);
    EXPECT_EQ(boxes_,
              (std::vector<ShownBox>{{BoxKind::Message, "不行"}, {BoxKind::Error, "坏了."}}));
    SendMessageW(Hwnd("Btn_Count"), BM_CLICK, 0, 0);
    EXPECT_EQ(log_, std::vector<std::string>{"Btn_CountClick"}) << "the window still answers";
}

TEST_F(FaceTest, TheCloseBoxClosesAndEndsAModalLoop) {
    window_->Close();
    PostMessageW(Hwnd("Form_Test"), WM_CLOSE, 0, 0);
    window_->ShowModal();
    EXPECT_FALSE(window_->IsOpen());
    EXPECT_FALSE(IsWindowVisible(Hwnd("Form_Test")));
}

}  // namespace
}  // namespace dbb::win32_test
