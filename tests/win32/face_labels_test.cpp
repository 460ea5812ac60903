// The welcome dialog's layout on the Win32 face: clicks and pointer on labels and the background,
// keys, and labels drawn by the form until they are made.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "resources/layouts.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

// Drives the real help layout. Each handler logs its own name and the control Sender gives, which
// shows who raised it when the names differ: a click on Label20 logs "Image1Click Label20".
class HelpLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<platform::Window>(HelpFormLayout());
        for (const char* handler : {"FormClick", "FormKeyPress", "Image1Click", "Label13Click",
                                    "Label13MouseMove", "FormMouseMove"}) {
            window_->On(handler, [this, handler] {
                log_.push_back(std::string(handler) + " " + window_->Sender());
            });
        }
        // No message loop runs here, so each test starts before the thread has been idle, with the
        // labels still unmade.
        window_->Show();
    }

    std::unique_ptr<platform::Window> window_;
    std::vector<std::string> log_;
};

TEST_F(HelpLayoutTest, LabelsAndTheBackgroundTakeTheirOwnClicksPointerAndKeys) {
    const HWND form = Native(*window_, "Form_Help");
    Click(Native(*window_, "Label1"));  // a plain label: nothing, and the form behind sees nothing
    Click(Native(*window_, "Label20"));
    Click(Native(*window_, "Label13"));
    SendMessageW(Native(*window_, "Label13"), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    SendMessageW(Native(*window_, "Label2"), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    SendMessageW(form, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ClickAt(form, {2, 2});
    SendMessageW(form, WM_CHAR, L'x', 1);
    // Eight inputs, six entries: the click on Label1 and the move over Label2 leave none, neither
    // from the label nor from the form behind.
    EXPECT_EQ(log_, (std::vector<std::string>{"Image1Click Label20", "Label13Click Label13",
                                              "Label13MouseMove Label13", "FormMouseMove Form_Help",
                                              "FormClick Form_Help", "FormKeyPress Form_Help"}));
    EXPECT_FALSE(IsWindowVisible(Native(*window_, "Label22")));
}

TEST_F(HelpLayoutTest, ANewLookChangesTheFontAndTheLabelsSize) {
    const HWND link = Native(*window_, "Label13");
    // The font is asked for on each call, since SetLook may give the label another one and a kept
    // handle would go on describing the old.
    auto underlined = [link] {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        return font.lfUnderline != 0;
    };
    EXPECT_FALSE(underlined());
    // A copy, so the changes reach the window only through SetLook. The row must have a look of
    // its own for the dereference to be valid.
    Look look = *window_->Row("Label13").look;
    look.font.underline = true;
    window_->SetLook("Label13", look);
    EXPECT_TRUE(underlined());
    // Measured after the underline is set, so only the doubled height can account for the growth.
    const RECT before = PlaceInParent(link);
    look.font.pixelHeight *= 2;
    window_->SetLook("Label13", look);
    EXPECT_GT(PlaceInParent(link).bottom, before.bottom) << "the label sizes itself to its font";
}

// The link keeps its size in both looks, so that nothing moves under the pointer, and its
// hovered underline shows whole, not cut off at the label's foot.
TEST_F(HelpLayoutTest, AHoveredLinkShowsItsWholeUnderlineAndKeepsItsSize) {
    const HWND link = Native(*window_, "Label13");
    const RECT atRest = PlaceInParent(link);
    const ControlRow& row = window_->Row("Label13");
    window_->SetLook("Label13", *row.hoverLook);
    const RECT hovered = PlaceInParent(link);
    EXPECT_TRUE(EqualRect(&atRest, &hovered));

    const Rgb lime = *row.hoverLook->colour;
    const COLORREF underline = RGB(lime.r, lime.g, lime.b);
    const std::vector<COLORREF> pixels = ClientPixels(link);
    const int width = hovered.right - hovered.left;
    const int height = hovered.bottom - hovered.top;
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    int fullRows = 0;
    for (int y = 0; y < height; ++y) {
        const auto begin = pixels.begin() + y * width;
        if (std::count(begin, begin + width, underline) >= width * 9 / 10) ++fullRows;
    }
    EXPECT_GE(fullRows, 1) << "no line of the label is the underline";
}

// Walks the form's direct children only, visible or not; windows inside a child are not counted.
int NativeChildren(HWND form) {
    int count = 0;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        ++count;
    }
    return count;
}

// The dialog shows before its labels are made: the form draws their captions until the thread is
// idle, and the labels then draw the very same pixels.
TEST_F(HelpLayoutTest, TheCaptionsShowBeforeTheLabelsAreMadeJustAsTheLabelsDrawThem) {
    const HWND form = Native(*window_, "Form_Help");
    Pump();
    // Were labels made already, the first picture would be theirs and comparing the two would
    // prove nothing.
    ASSERT_EQ(NativeChildren(form), 0) << "the labels wait for the thread to be idle";
    const std::vector<COLORREF> drawnByTheForm = ClientPixels(form);

    IdleUntilDone();
    // One less than the rows, as the form itself is a row: ten rows would mean nine children.
    // Hidden labels count too.
    EXPECT_EQ(NativeChildren(form), static_cast<int>(window_->Layout().controls.size()) - 1);
    const std::vector<COLORREF> drawnByTheLabels = ClientPixels(form);
    ASSERT_EQ(drawnByTheForm.size(), drawnByTheLabels.size());
    EXPECT_TRUE(drawnByTheForm == drawnByTheLabels);
    EXPECT_FALSE(IsWindowVisible(Native(*window_, "Label22")));
}

TEST_F(HelpLayoutTest, ThePointerOverACaptionNotMadeYetReachesItsLabel) {
    const HWND form = Native(*window_, "Form_Help");
    ASSERT_EQ(NativeChildren(form), 0);
    const int dpi = static_cast<int>(platform::win32::LayoutDpi(window_->Face()));
    // Gives a point 3 layout pixels inside the label, in the form's device pixels: x 11 at 144 DPI
    // becomes 14 * 144 / 96 = 21. It reads the layout, not the label's window, so finding the
    // point needs no label made.
    auto over = [dpi](const char* label) {
        for (const ControlRow& row : HelpFormLayout().controls) {
            if (row.name == label) {
                return MAKELPARAM(MulDiv(row.box.x + 3, dpi, USER_DEFAULT_SCREEN_DPI),
                                  MulDiv(row.box.y + 3, dpi, USER_DEFAULT_SCREEN_DPI));
            }
        }
        return LPARAM{};
    };
    // The button comes up where the press left the capture, as the mouse's would.
    SendMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, over("Label20"));
    ASSERT_EQ(GetCapture(), Native(*window_, "Label20"));
    SendMessageW(GetCapture(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(log_, std::vector<std::string>{"Image1Click Label20"});
    // One press has made all the labels, not just the one under the pointer.
    EXPECT_EQ(NativeChildren(form), static_cast<int>(window_->Layout().controls.size()) - 1);
}

}  // namespace
}  // namespace dbb::win32_test
