// The Win32 face on real native controls under Windows (or Wine): controls made from the rows,
// the member's clicks, tabs, keys and clipboard reaching the program through the window's events,
// the byte filter, message boxes, the resource and the code page.
#include "platform/face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "platform/utf.h"
#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "platform/window.h"
#include "resources/layouts.h"
#include "tests/support/cp936_characters.h"
#include "tests/support/cp936_comparison.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

using platform::AddRow;
using platform::BoxKind;
using platform::ControlKind;
using platform::ControlRow;
using platform::FormLayout;
using platform::Look;
using platform::Rect;
using platform::Rgb;

// Two pages: the first with one control of every kind, the second with a group box.
FormLayout TestLayout() {
    FormLayout layout;
    layout.className = "TForm_FaceTest";
    layout.caption = "面孔测试";
    layout.buttonFaceBackground = true;
    AddRow(layout, ControlKind::Form, "Form_Test", {}, {0, 0, 320, 220}).look = Look{};
    ControlRow& pages =
        AddRow(layout, ControlKind::PageControl, "Pages", "Form_Test", {0, 0, 320, 220});
    pages.tabOrder = 0;
    pages.onChange = "PagesChange";
    AddRow(layout, ControlKind::Page, "Page_One", "Pages", {}, "一");
    AddRow(layout, ControlKind::Page, "Page_Two", "Pages", {}, "二");

    AddRow(layout, ControlKind::Label, "Label_Count", "Page_One", {8, 8, 0, 0}, "未按").autoSize =
        true;
    // Makes a button on the first page whose handler name is its own name plus "Click", so
    // Btn_Count raises Btn_CountClick and SetUp registers that very name. The tab orders differ
    // from the order of the rows on purpose of the check: Edit_Name has 0 and Memo_Story 1,
    // although both come after the buttons here.
    auto button = [&](const char* name, Rect box, const char* caption,
                      int tabOrder) -> ControlRow& {
        ControlRow& row = AddRow(layout, ControlKind::Button, name, "Page_One", box, caption);
        row.tabOrder = tabOrder;
        row.onClick = std::string(name) + "Click";
        return row;
    };
    button("Btn_Count", {8, 30, 60, 25}, "按", 2);
    // Disabled, yet with a place in the tab order between Btn_Count and CB_Red, so the keyboard
    // walk can show that it is skipped.
    button("Btn_Off", {72, 30, 60, 25}, "关", 3).enabled = false;
    button("Btn_Refuse", {136, 30, 60, 25}, "拒", 7);
    button("Btn_Throw", {200, 30, 60, 25}, "错", 8);
    ControlRow& box =
        AddRow(layout, ControlKind::CheckBox, "CB_Red", "Page_One", {8, 60, 60, 17}, "红色");
    box.look = Look{platform::Font{}, Rgb{255, 0, 0}};
    box.onClick = "CB_RedClick";
    box.tabOrder = 4;
    ControlRow& name = AddRow(layout, ControlKind::Edit, "Edit_Name", "Page_One", {8, 82, 60, 20});
    // An odd limit: a Chinese character takes two bytes in code page 936, so three of them fill
    // six bytes and leave room for one letter but not for a fourth character.
    name.byteLimit = 7;
    name.japaneseInput = true;
    name.tabOrder = 0;
    ControlRow& story =
        AddRow(layout, ControlKind::Memo, "Memo_Story", "Page_One", {80, 82, 96, 60});
    // Twenty bytes, exactly ten Chinese characters.
    story.byteLimit = 20;
    story.tabOrder = 1;
    ControlRow& report =
        AddRow(layout, ControlKind::Memo, "Memo_Report", "Page_One", {200, 82, 100, 60}, "报告");
    report.readOnly = true;
    report.copyAllCommand = true;
    report.scrollBars = platform::ScrollBars::Vertical;
    report.tabOrder = 5;
    ControlRow& combo =
        AddRow(layout, ControlKind::ComboBox, "ComboBox_Pick", "Page_One", {8, 150, 60, 20});
    combo.items = {"甲", "乙"};
    combo.tabOrder = 6;

    AddRow(layout, ControlKind::GroupBox, "Group", "Page_Two", {8, 8, 150, 80}, "组").tabOrder = 0;
    // The parent is the group box, not the page, so the box is measured from the group's corner
    // and the native click notice goes to the group first.
    ControlRow& inner =
        AddRow(layout, ControlKind::Button, "Btn_Inner", "Group", {10, 20, 60, 25}, "里");
    inner.onClick = "Btn_InnerClick";
    inner.tabOrder = 0;
    // This caption is one character long, so a label sized from the row instead of from a later
    // text shows up as too narrow.
    AddRow(layout, ControlKind::Label, "Label_Later", "Page_Two", {8, 100, 0, 0}, "后").autoSize =
        true;
    AddRow(layout, ControlKind::Edit, "Edit_Later", "Page_Two", {8, 120, 80, 20});
    AddRow(layout, ControlKind::CheckBox, "CB_Later", "Page_Two", {100, 120, 60, 17}, "迟");
    return layout;
}

using platform::ShownBox;

class FaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        boxes_.clear();
        // From here on ShowModalBox records into boxes_ instead of opening a box that would block
        // the test. The lambda holds `this`, so TearDown has to take it out before the fixture is
        // destroyed.
        platform::ReplaceModalBox([this](BoxKind kind, std::string_view text) {
            boxes_.push_back({kind, std::string(text)});
        });
        // layout_ is declared before window_, so it is built first and destroyed last.
        window_ = std::make_unique<platform::Window>(layout_);
        for (const char* handler : {"Btn_OffClick", "Btn_InnerClick"}) {
            window_->On(handler, [this, handler] { log_.emplace_back(handler); });
        }
        window_->On("Btn_CountClick", [this] {
            log_.emplace_back("Btn_CountClick");
            // The text grows from two characters to four or more, which also makes the self-sizing
            // label wider.
            window_->SetText("Label_Count", "按了" + std::to_string(++presses_) + "次");
        });
        window_->On("CB_RedClick", [this] {
            log_.push_back(std::string("CB_RedClick ") +
                           (window_->Checked("CB_Red") ? "on" : "off"));
        });
        window_->On("PagesChange", [this] {
            log_.push_back("PagesChange " + std::to_string(window_->PageIndex("Pages")));
            // With the lock on, a change to the second page is undone from inside its own handler.
            // This does not loop, because ShowPage raises no PagesChange.
            if (lockTabs_) window_->ShowPage("Pages", 0);
        });
        window_->On("Btn_RefuseClick", [] { platform::ShowModalBox(BoxKind::Message, "不行"); });
        // Thrown on purpose through the window's event path; the guard there has to turn it into
        // an error box.
        window_->On("Btn_ThrowClick", [] { throw std::runtime_error("坏了"); });
        window_->Show();
    }

    // An empty function takes the recorder out again, so no later box calls into a destroyed
    // fixture.
    void TearDown() override { platform::ReplaceModalBox({}); }

    HWND Hwnd(std::string_view control) { return Native(*window_, control); }

    FormLayout layout_ = TestLayout();
    std::unique_ptr<platform::Window> window_;
    std::vector<std::string> log_;
    std::vector<ShownBox> boxes_;
    int presses_ = 0;
    bool lockTabs_ = true;
};

TEST_F(FaceTest, AClickReachesItsHandlerAndTheCaptionFollows) {
    const HWND label = Hwnd("Label_Count");
    // Measured before the clicks; the label has to outgrow this width afterwards.
    const int narrow = PlaceInParent(label).right - PlaceInParent(label).left;
    // BM_CLICK is sent, not posted, so each handler has finished before the next click and before
    // the checks.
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
    // The window has to answer with the new values already now, whether or not the native controls
    // exist.
    EXPECT_EQ(window_->Text("Edit_Later"), "早写");
    EXPECT_FALSE(window_->Enabled("Edit_Later"));
    EXPECT_TRUE(window_->Checked("CB_Later"));

    window_->ShowPage("Pages", 1);
    Pump();
    EXPECT_EQ(NativeText(Hwnd("Label_Later")), L"后来的说明");
    EXPECT_EQ(NativeText(Hwnd("Edit_Later")), L"早写");
    EXPECT_FALSE(IsWindowEnabled(Hwnd("Edit_Later")));
    EXPECT_EQ(SendMessageW(Hwnd("CB_Later"), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Cleared first, so a failed GetObjectW leaves a height of zero that cannot match below.
    LOGFONTW shown{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd("Label_Later"), WM_GETFONT, 0, 0)),
               sizeof shown, &shown);
    const int dpi = static_cast<int>(platform::win32::LayoutDpi(window_->Face()));
    // A negative lfHeight asks for the height of the characters, not of the whole line cell. At
    // 144 DPI the 16 pixels of the look become -24.
    EXPECT_EQ(shown.lfHeight, -MulDiv(16, dpi, USER_DEFAULT_SCREEN_DPI));
    EXPECT_GE(shown.lfWeight, FW_BOLD);
    // Sized to the caption it was made with, not the row's one character.
    RECT label{};
    GetClientRect(Hwnd("Label_Later"), &label);
    // Five characters at 16 pixels take about 80, the row's single one about 16. The bound of 64
    // separates the two and leaves some room for the font's real widths.
    EXPECT_GT(label.right, MulDiv(4 * 16, dpi, USER_DEFAULT_SCREEN_DPI));
}

TEST_F(FaceTest, ACheckBoxReportsTheMembersChangesOnly) {
    // An automatic check box flips itself on BM_CLICK and then notifies its parent, just as for a
    // click with the mouse.
    SendMessageW(Hwnd("CB_Red"), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(Hwnd("CB_Red"), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The program's change runs the handler once, through the window; the face adds nothing.
    window_->SetChecked("CB_Red", false);
    // The box is already off, so this second call changes nothing and must not run the handler.
    // The log therefore ends with a single "off".
    window_->SetChecked("CB_Red", false);
    EXPECT_EQ(log_, (std::vector<std::string>{"CB_RedClick on", "CB_RedClick off"}));
    EXPECT_EQ(SendMessageW(Hwnd("CB_Red"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(FaceTest, CaptionsAndBoxesTakeTheirColours) {
    struct Case {
        const char* control;
        COLORREF text;
        int background;
    };
    const Case cases[] = {
        {"CB_Red", RGB(255, 0, 0), COLOR_BTNFACE},
        {"Label_Count", GetSysColor(COLOR_WINDOWTEXT), COLOR_BTNFACE},
        // A read-only box stays white, as one the member types in.
        {"Memo_Report", GetSysColor(COLOR_WINDOWTEXT), COLOR_WINDOW},
    };
    // A DC in memory is enough: the handler only sets the text colour on it and returns a brush,
    // nothing is drawn.
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const HWND control = Hwnd(c.control);
        // A colour that no case expects, so a handler that leaves the text colour alone fails the
        // check.
        SetTextColor(dc, RGB(1, 2, 3));
        // Asks the parent as the control itself does before it paints. A read-only edit sends
        // WM_CTLCOLORSTATIC too, not WM_CTLCOLOREDIT, which is why Memo_Report belongs in this
        // table.
        const auto brush =
            SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control));
        EXPECT_EQ(GetTextColor(dc), c.text);
        // Comparing handles works because the system keeps one shared brush per system colour. The
        // caller must not delete such a brush.
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(c.background));
    }
    DeleteDC(dc);
}

// A window's client area as it stands on the screen, once every paint asked for is done.
std::vector<COLORREF> ClientPixels(HWND window) {
    // RDW_UPDATENOW makes the window and its children paint before the call returns, so the copy
    // below does not catch a half-drawn area.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(window, &client);
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    // Filled row by row from the top: the pixel at (x, y) stands at y * width + x.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(memory, x, y));
    }
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

// Pixels of the control as it is drawn on the screen, themed or classic, of the colour's hue: the
// text's smoothed edges blend it with the background.
int PixelsOfHue(HWND control, COLORREF colour) {
    // For pure red this is {true, false, false}: red is the channel that must stand out, green and
    // blue are those it is held against.
    const bool has[3] = {GetRValue(colour) > 0, GetGValue(colour) > 0, GetBValue(colour) > 0};
    int count = 0;
    for (const COLORREF pixel : ClientPixels(control)) {
        // The channels the colour has stand out over the ones it lacks; grey and black, whatever
        // their shade, have none that stands out.
        const int channels[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
        // Sums over the channels the colour has and over those it lacks, each with its count, so
        // that averages can be compared whatever the colour.
        int strong = 0, strongCount = 0, weak = 0, weakCount = 0;
        for (int c = 0; c < 3; ++c) {
            (has[c] ? strong : weak) += channels[c];
            ++(has[c] ? strongCount : weakCount);
        }
        // Adds one when the difference of the averages is over 60. For red, a blended pixel (200,
        // 100, 100) gives 200 - 100 = 100 and counts; a grey (128, 128, 128) gives 0 and does not.
        // The max keeps the division defined for a colour that has all three channels or none.
        count += strong / std::max(strongCount, 1) - weak / std::max(weakCount, 1) > 60;
    }
    return count;
}

TEST_F(FaceTest, ACheckBoxCaptionIsDrawnInItsColour) {
    // A few pixels are enough, as the width of the strokes depends on font and theme. The plain
    // button next to it shows that red does not come from elsewhere.
    EXPECT_GT(PixelsOfHue(Hwnd("CB_Red"), RGB(255, 0, 0)), 5);
    EXPECT_EQ(PixelsOfHue(Hwnd("Btn_Count"), RGB(255, 0, 0)), 0);
}

TEST_F(FaceTest, ATabChosenByTheMemberRaisesTheChangeAndOneShownByCodeDoesNot) {
    const HWND tabs = Hwnd("Pages");
    // The handler logs the page index before the lock acts, so the log says 1 although the first
    // page is back when ClickTab returns.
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

    // Goes back by code: the log checked next still holds only the two changes the clicks made.
    window_->ShowPage("Pages", 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"PagesChange 1", "PagesChange 1"}));
    EXPECT_TRUE(IsWindowVisible(Hwnd("Btn_Count")));
}

// How text comes into a box: keys, the clipboard by each of its gestures, an input method's
// finished composition, and another program writing into the box.
enum class Via {
    Keys,
    Clipboard,    // WM_PASTE
    CtrlV,        // the keys
    ShiftInsert,  // the keys: Wine's edit pastes without WM_PASTE
    BoxMenu,      // "Paste" of the box's own context menu
    InputMethod,
    OutsideText,   // WM_SETTEXT: the whole text replaced
    OutsideInsert  // EM_REPLACESEL
};

// Chooses "Paste" of the popup menu that is open, by its underlined letter; a menu still open a
// tick later is closed, so that the test goes on and fails.
struct MenuPaste {
    // Counts only the ticks that found an open menu, so the time before the menu appears does not
    // use up the one try. Put sets it back to zero for every menu.
    static inline int ticks = 0;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        // #32768 is the system's window class for popup menus.
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || !IsWindowVisible(menu)) return;
        if (ticks++ == 0) {
            // Posted to the menu window, so the menu's own loop picks it up as a typed mnemonic.
            PostMessageW(menu, WM_CHAR, L'p', 1);
        } else {
            // Stops the timer by the ID the callback was handed, since this static function has no
            // other way to know it.
            KillTimer(nullptr, timer);
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
        }
    }
};

void Put(HWND box, Via via, const char16_t* text) {
    // On Windows wchar_t is a 16-bit unit like char16_t, so the text can be viewed in place. A
    // character past U+FFFF stays a pair of surrogates.
    const std::wstring wide = reinterpret_cast<const wchar_t*>(text);
    switch (via) {
        case Via::Keys:
            TypeText(box, text);
            break;
        case Via::Clipboard:
            PutOnClipboard(wide);
            SendMessageW(box, WM_PASTE, 0, 0);
            break;
        case Via::CtrlV:
            PutOnClipboard(wide);
            PressWith(box, {VK_CONTROL, VK_LCONTROL}, 'V');
            break;
        case Via::ShiftInsert:
            PutOnClipboard(wide);
            PressWith(box, {VK_SHIFT, VK_LSHIFT}, VK_INSERT);
            break;
        case Via::BoxMenu: {
            PutOnClipboard(wide);
            MenuPaste::ticks = 0;
            // Must run before WM_CONTEXTMENU is sent: that call returns only when the menu has
            // closed, and the timer is what chooses from it meanwhile.
            const UINT_PTR timer = SetTimer(nullptr, 0, 50, MenuPaste::Tick);
            // The -1 in place of a position is what the system sends when the menu is asked for by
            // keyboard.
            SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), -1);
            KillTimer(nullptr, timer);
            Pump();
            break;
        }
        case Via::InputMethod: {
            const HIMC context = ImmGetContext(box);
            // The input context has to be open before it takes a composition string.
            ImmSetOpenStatus(context, TRUE);
            // The length is in bytes, not characters, hence the sizeof. CPS_COMPLETE then turns
            // the composition into finished text, as if the member had confirmed it.
            ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(wide.c_str()),
                                     static_cast<DWORD>(wide.size() * sizeof(wchar_t)), nullptr, 0);
            ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
            ImmReleaseContext(box, context);
            // Takes in whatever messages the finished composition has left in the queue, so the
            // text is in the box before the caller reads it.
            Pump();
            break;
        }
        case Via::OutsideText:
            // Goes straight to the native control and not through window_->SetText, whose text is
            // exempt from the byte limit.
            SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
            break;
        case Via::OutsideInsert:
            SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
            break;
    }
}

TEST_F(FaceTest, TypedPastedAndComposedTextPassesTheByteFilter) {
    struct Case {
        const char* box;
        const char16_t* before;
        // The selection counts UTF-16 units while the limits count bytes in code page 936, so 张 is
        // one step here and two bytes there.
        int selectionStart;
        int selectionEnd;
        Via via;
        const char16_t* input;
        const char* after;
        const char* notice;  // a part of the word at the box; none: no word
    };
    // What is selected gives its bytes back before the input is measured. With "abcdef" and 1 to 3
    // selected, "bc" goes and four of seven bytes stay; of 张三李 only 张 fits the three left, which
    // gives "a张def". With the caret inside "ab", five bytes are free, so 张三 goes in and 李 does
    // not. Text cut for length raises no word at the box; a character without a code does.
    const Case cases[] = {
        // Seven bytes hold three Chinese characters and one letter.
        {"Edit_Name", u"", 0, 0, Via::Keys, u"张三李四", "张三李", nullptr},
        {"Edit_Name", u"", 0, 0, Via::Keys, u"张三李ab", "张三李a", nullptr},
        // A character without a code in code page 936 is refused aloud, the rest goes in; a
        // character past U+FFFF comes as two WM_CHARs.
        {"Edit_Name", u"", 0, 0, Via::Keys, u"a\U0001F600b", "ab", "U+1F600"},
        {"Edit_Name", u"", 0, 0, Via::Keys, u"a\rb", "ab", nullptr},
        {"Edit_Name", u"", 0, 0, Via::Clipboard, u"x\r\ny张三李四", "xy张三", nullptr},
        {"Edit_Name", u"abcdef", 1, 3, Via::Clipboard, u"张三李", "a张def", nullptr},
        {"Edit_Name", u"李", 1, 1, Via::InputMethod, u"张三李四", "李张三", nullptr},
        {"Memo_Story", u"", 0, 0, Via::Keys, u"一\r二", "一\n二", nullptr},
        {"Memo_Story", u"", 0, 0, Via::Keys, u"一二三四五六七八九十a", "一二三四五六七八九十",
         nullptr},
        {"Memo_Story", u"", 0, 0, Via::Clipboard, u"上\r\n下\r\n", "上\n下\n", nullptr},
        {"Memo_Story", u"", 0, 0, Via::InputMethod, u"甲\U0001F600乙", "甲乙", "U+1F600"},
        // Every paste gesture, and whoever else writes into the box, meets the same limits.
        {"Edit_Name", u"", 0, 0, Via::CtrlV, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"", 0, 0, Via::ShiftInsert, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"", 0, 0, Via::BoxMenu, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"", 0, 0, Via::ShiftInsert, u"王\U0001F600", "王", "U+1F600"},
        {"Edit_Name", u"ab", 1, 1, Via::ShiftInsert, u"张三李四", "a张三b", nullptr},
        {"Edit_Name", u"张", 0, 0, Via::OutsideText, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"ab", 2, 2, Via::OutsideInsert, u"张三李四", "ab张三", nullptr},
        {"Memo_Story", u"", 0, 0, Via::ShiftInsert, u"一二三四五六七八九十一二",
         "一二三四五六七八九十", nullptr},
        {"Memo_Story", u"", 0, 0, Via::BoxMenu, u"上\r\n下\U0001F600", "上\n下", "U+1F600"},
        {"Memo_Story", u"", 0, 0, Via::OutsideText, u"甲\U0001F600乙", "甲乙", "U+1F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.after);
        const HWND box = Hwnd(c.box);
        // This is a WM_SETTEXT from outside as well and so meets the same filter; each `before`
        // fits its box's limit and arrives whole.
        SetWindowTextW(box, reinterpret_cast<const wchar_t*>(c.before));
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, c.selectionStart, c.selectionEnd);
        const HWND tip = platform::win32::NoticeTip(window_->Face());
        // Takes down the word left by the case before, so a visible tip further down belongs to
        // this input.
        if (tip != nullptr) SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, 0);
        Put(box, c.via, c.input);
        EXPECT_EQ(window_->Text(c.box), c.after);
        // Asked for again, because the tip may not exist until the first refusal has made one.
        const HWND notice = platform::win32::NoticeTip(window_->Face());
        const bool shown = notice != nullptr && IsWindowVisible(notice);
        EXPECT_EQ(shown, c.notice != nullptr);
        if (shown && c.notice != nullptr) {
            wchar_t text[256] = {};
            TTTOOLINFOW tool{};
            // The size of the structure without its last field, which every version of the tooltip
            // control accepts.
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            // A tool is found by its window and ID together, so both have to be the ones the tip
            // was registered with.
            tool.hwnd = Native(*window_, "Form_Test");
            tool.uId = 1;
            tool.lpszText = text;
            SendMessageW(notice, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
            // Widens the expected part character by character, which is right only because such a
            // part is plain ASCII like "U+1F600".
            const std::wstring expected(c.notice,
                                        c.notice + std::char_traits<char>::length(c.notice));
            EXPECT_NE(std::wstring(text).find(expected), std::wstring::npos) << "tip: " << text;
        }
    }
}

TEST_F(FaceTest, TextCutBackAfterAChangeLeavesTheCaretAfterWhatStayed) {
    const HWND box = Hwnd("Edit_Name");
    SetWindowTextW(box, L"ab");
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 1, 1);
    // One of seven bytes would be left after "ab" and 张三, so the paste is cut back to "a张三b". The
    // caret belongs after 三, at position 3, and not at the end of the text.
    Put(box, Via::ShiftInsert, u"张三李四");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
    // What the program sets is its own: it stays whole, and the next change is measured from it.
    window_->SetText("Edit_Name", "诸葛亮孔明");
    // Ten bytes in a box limited to seven: the limit does not touch what the program itself sets.
    EXPECT_EQ(window_->Text("Edit_Name"), "诸葛亮孔明");
    SendMessageW(box, EM_SETSEL, 5, 5);
    // The box is already over its limit, so there is no room for even one letter, but what stands
    // there must not be cut either.
    Put(box, Via::ShiftInsert, u"x");
    EXPECT_EQ(window_->Text("Edit_Name"), "诸葛亮孔明");
}

TEST_F(FaceTest, RefusalsAndErrorsReachTheReplaceableBoxes) {
    SendMessageW(Hwnd("Btn_Refuse"), BM_CLICK, 0, 0);
    // An error escaping a handler stops at the window's guard, never inside Windows' frames.
    SendMessageW(Hwnd("Btn_Throw"), BM_CLICK, 0, 0);
    // The refusal comes through as it was written; the text of the escaped exception arrives with
    // a full stop added.
    EXPECT_EQ(boxes_,
              (std::vector<ShownBox>{{BoxKind::Message, "不行"}, {BoxKind::Error, "坏了."}}));
    // Clicked only after the throw, to show that the guard left the window in working order.
    SendMessageW(Hwnd("Btn_Count"), BM_CLICK, 0, 0);
    EXPECT_EQ(log_, std::vector<std::string>{"Btn_CountClick"}) << "the window still answers";
}

TEST_F(FaceTest, MemoLinesAreTheLinesItShows) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // An empty text has no lines, a line break at the very end opens no further line, and an empty
    // line in the middle is kept.
    const Case cases[] = {
        {"", {}},
        {"甲\n", {"甲"}},
        {"甲\n\n乙", {"甲", "", "乙"}},
    };
    for (const Case& c : cases) {
        window_->SetText("Memo_Story", c.text);
        EXPECT_EQ(window_->DisplayLines("Memo_Story"), c.lines) << c.text;
    }
    // A long line is wrapped at the box's width, into lines that give the text back.
    const std::string line = "一二三四五六七八九十一二三四五六七八九十一二三四五";
    window_->SetText("Memo_Story", line);
    const std::vector<std::string> shown = window_->DisplayLines("Memo_Story");
    // Twenty-five characters do not fit a 96 pixel box in two lines at this font. The exact count
    // depends on the font, so only a lower bound is checked.
    EXPECT_GT(shown.size(), 2u);
    std::string joined;
    // Joined without any separator: wrapping must neither drop a character nor add a line break of
    // its own.
    for (const std::string& part : shown) joined += part;
    EXPECT_EQ(joined, line);
}

// The message loop with the keyboard: each timer tick notes where the focus is and presses the
// next key, the last one closes the window, which ends the loop.
struct KeyWalk {
    // A timer callback gets no pointer of the caller's, so it finds the walk through this static.
    // It must be set before the timer starts, and the walk must live until the timer is killed.
    static inline KeyWalk* current = nullptr;
    platform::Window* window;
    std::vector<WPARAM> keys;
    std::vector<std::string> focus;
    std::size_t next = 0;

    // Looks through the rows for the one whose native control has the focus; "?" stands for a
    // focus on no control of this window.
    std::string Focused() const {
        const HWND focused = GetFocus();
        for (const ControlRow& row : window->Layout().controls) {
            if (Native(*window, row.name) == focused) return row.name;
        }
        return "?";
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        KeyWalk& walk = *current;
        // Noted before the next key goes out, so each entry shows where the key before it led.
        // There is one entry more than there are keys.
        walk.focus.push_back(walk.Focused());
        if (walk.next == walk.keys.size()) {
            walk.window->Close();
            return;
        }
        // Posted, not sent, so the key travels through the message loop under test; a sent one
        // would go directly to the control and skip the loop's Tab and Enter handling. One key per
        // tick lets the focus settle in between.
        PostMessageW(GetFocus(), WM_KEYDOWN, walk.keys[walk.next++], 0);
    }
};

TEST_F(FaceTest, TheKeyboardWalksTheLayoutsOrderAndEnterPressesAButton) {
    // Nine Tabs lead once round the nine places and back to the tabs, three more reach Btn_Count.
    // Enter is the thirteenth key, which makes fourteen notes of the focus.
    KeyWalk walk{window_.get(), std::vector<WPARAM>(12, VK_TAB), {}, 0};
    walk.keys.push_back(VK_RETURN);
    KeyWalk::current = &walk;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, KeyWalk::Tick);
    // Returns only because the last tick closes the window.
    platform::RunMessageLoop();
    KillTimer(nullptr, timer);
    // The tabs, then the page's controls by tab order; the disabled button is passed over.
    EXPECT_EQ(walk.focus, (std::vector<std::string>{"Pages", "Edit_Name", "Memo_Story", "Btn_Count",
                                                    "CB_Red", "Memo_Report", "ComboBox_Pick",
                                                    "Btn_Refuse", "Btn_Throw", "Pages", "Edit_Name",
                                                    "Memo_Story", "Btn_Count", "Btn_Count"}));
    EXPECT_EQ(log_, std::vector<std::string>{"Btn_CountClick"});
    EXPECT_EQ(window_->Text("Memo_Story"), "") << "Tab moves on, it types nothing";
    EXPECT_FALSE(window_->IsOpen());
}

TEST_F(FaceTest, TheCloseBoxClosesAndEndsAModalLoop) {
    // SetUp has already shown the window without a modal loop, so it is closed first and ShowModal
    // opens it anew.
    window_->Close();
    // Has to be in the queue before ShowModal, which does not return until the window closes. Its
    // loop then finds this message waiting.
    PostMessageW(Hwnd("Form_Test"), WM_CLOSE, 0, 0);
    window_->ShowModal();
    EXPECT_FALSE(window_->IsOpen());
    EXPECT_FALSE(IsWindowVisible(Hwnd("Form_Test")));
}

TEST_F(FaceTest, ANameBoxAsksForJapaneseInputWhileFocusedWhereOneIsInstalled) {
    auto japanese = [] {
        HKL layouts[64];
        const int count = GetKeyboardLayoutList(64, layouts);
        for (int i = 0; i < count; ++i) {
            // The low word of a keyboard layout handle is its language ID, and the primary part of
            // that is the same for every variant of Japanese.
            if (PRIMARYLANGID(LOWORD(reinterpret_cast<UINT_PTR>(layouts[i]))) == LANG_JAPANESE) {
                return layouts[i];
            }
        }
        // A null handle stands for no Japanese layout and picks the else branch at the end of the
        // test.
        return HKL{};
    };
    const HKL before = GetKeyboardLayout(0);
    // Starts from another box, so that the next line is a real change of focus and raises the name
    // box's focus event.
    SetFocus(Hwnd("Memo_Story"));
    SetFocus(Hwnd("Edit_Name"));
    const HKL inside = GetKeyboardLayout(0);
    SetFocus(Hwnd("Memo_Story"));
    EXPECT_EQ(GetKeyboardLayout(0), before) << "the member's own input comes back";
    if (const HKL installed = japanese()) {
        EXPECT_EQ(inside, installed);
    } else {
        EXPECT_EQ(inside, before) << "nothing changes where none is installed";
    }
}

// ---- The welcome dialog's layout: clicks and pointer on labels and the background, keys ----

class HelpLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<platform::Window>(HelpFormLayout());
        for (const char* handler : {"FormClick", "FormKeyPress", "Image1Click", "Label13Click",
                                    "Label13MouseMove", "FormMouseMove"}) {
            // One handler can serve several controls, so the sender is logged with it: Label20
            // raises Image1Click under its own name.
            window_->On(handler, [this, handler] {
                log_.push_back(std::string(handler) + " " + window_->Sender());
            });
        }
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
    // Sent straight to the label's window, so the test does not depend on where the real pointer
    // is.
    SendMessageW(Native(*window_, "Label13"), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    SendMessageW(Native(*window_, "Label2"), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    SendMessageW(form, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ClickAt(form, {2, 2});
    SendMessageW(form, WM_CHAR, L'x', 1);
    // Eight inputs leave six entries: the click on Label1 and the movement over Label2 have no
    // handler and must not fall through to the form's.
    EXPECT_EQ(log_, (std::vector<std::string>{"Image1Click Label20", "Label13Click Label13",
                                              "Label13MouseMove Label13", "FormMouseMove Form_Help",
                                              "FormClick Form_Help", "FormKeyPress Form_Help"}));
    EXPECT_FALSE(IsWindowVisible(Native(*window_, "Label22")));
}

TEST_F(HelpLayoutTest, ANewLookChangesTheFontAndTheLabelsSize) {
    const HWND link = Native(*window_, "Label13");
    // Asks the label for its font anew on every call, because a changed look may put another font
    // handle in place.
    auto underlined = [link] {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        return font.lfUnderline != 0;
    };
    EXPECT_FALSE(underlined());
    // A copy of the row's own look, changed one field at a time, so the first SetLook differs from
    // it in the underline alone.
    Look look = *window_->Row("Label13").look;
    look.font.underline = true;
    window_->SetLook("Label13", look);
    EXPECT_TRUE(underlined());
    // Taken after the underline and before the new height, so the growth below comes from the
    // font's size only.
    const RECT before = PlaceInParent(link);
    look.font.pixelHeight *= 2;
    window_->SetLook("Label13", look);
    EXPECT_GT(PlaceInParent(link).bottom, before.bottom) << "the label sizes itself to its font";
}

int NativeChildren(HWND form) {
    // Counts the direct children only; a control inside another control is not included.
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
    // Handling the waiting messages must not make the labels yet; only idling does.
    ASSERT_EQ(NativeChildren(form), 0) << "the labels wait for the thread to be idle";
    // This picture is the form's own drawing, kept to be held against the same area once the
    // labels cover it.
    const std::vector<COLORREF> drawnByTheForm = ClientPixels(form);

    IdleUntilDone();
    // One less than the rows, since the first row is the form itself.
    EXPECT_EQ(NativeChildren(form), static_cast<int>(window_->Layout().controls.size()) - 1);
    const std::vector<COLORREF> drawnByTheLabels = ClientPixels(form);
    ASSERT_EQ(drawnByTheForm.size(), drawnByTheLabels.size());
    // Compared as a plain bool, so a difference does not print both lists of pixels.
    EXPECT_TRUE(drawnByTheForm == drawnByTheLabels);
    // A label whose row hides it must stay hidden after being made late.
    EXPECT_FALSE(IsWindowVisible(Native(*window_, "Label22")));
}

TEST_F(HelpLayoutTest, ThePointerOverACaptionNotMadeYetReachesItsLabel) {
    const HWND form = Native(*window_, "Form_Help");
    ASSERT_EQ(NativeChildren(form), 0);
    const int dpi = static_cast<int>(platform::win32::LayoutDpi(window_->Face()));
    // Gives a point three layout pixels inside the label's corner, in the form's client
    // coordinates at the window's DPI. At 144 DPI a label at x = 10 gives MulDiv(13, 144, 96) =
    // 20. An unknown name falls back to the form's corner.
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
    // The press landed on the form, where so far only a drawn caption is. It must make the label
    // and leave the capture with it, or the release would go elsewhere and no click would come
    // about.
    ASSERT_EQ(GetCapture(), Native(*window_, "Label20"));
    // The release is in the label's own coordinates, as it now goes to the label's window.
    SendMessageW(GetCapture(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(log_, std::vector<std::string>{"Image1Click Label20"});
    // The press has made all the labels and not only the one under the pointer.
    EXPECT_EQ(NativeChildren(form), static_cast<int>(window_->Layout().controls.size()) - 1);
}

// ---- The real windows' layouts ----

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
    return name;
}

// Where a control of a row stands and how it shows, against the row, at the window's DPI.
void ExpectBuiltFromRows(platform::Window& window) {
    const FormLayout& layout = window.Layout();
    const int dpi = static_cast<int>(platform::win32::LayoutDpi(window.Face()));
    // MulDiv rounds to the nearest pixel, so expected places have to be worked out with the same
    // call the checks elsewhere use.
    auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); };
    const HWND form = Native(window, layout.controls.front().name);
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, scaled(layout.controls.front().box.w));
    EXPECT_EQ(client.bottom, scaled(layout.controls.front().box.h));
    EXPECT_EQ(
        NativeText(form),
        std::wstring(reinterpret_cast<const wchar_t*>(platform::Utf16(layout.caption).c_str())));

    // Starts at the second row; the first is the form, whose size and caption were checked above.
    for (std::size_t i = 1; i < layout.controls.size(); ++i) {
        const ControlRow& row = layout.controls[i];
        SCOPED_TRACE(row.name);
        const HWND hwnd = Native(window, row.name);
        // Ends this function but not the test that called it; the remaining checks would be
        // pointless without a window.
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetParent(hwnd), Native(window, row.parent));
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
        const RECT place = PlaceInParent(hwnd);
        // The far edges are scaled as positions, not as a scaled width added to a scaled start. At
        // 120 DPI a box from 1 to 2 ends at 2.5, rounded to 3, while adding the scaled parts would
        // give 1 + 1 = 2.
        const RECT wanted{scaled(row.box.x), scaled(row.box.y), scaled(row.box.x + row.box.w),
                          scaled(row.box.y + row.box.h)};
        const std::wstring text =
            reinterpret_cast<const wchar_t*>(platform::Utf16(row.text).c_str());
        switch (row.kind) {
            case ControlKind::Label:
                EXPECT_EQ(ClassOf(hwnd), L"Static");
                // Only the corner is compared: a label may size itself to its caption, so its
                // right and bottom need not be the row's.
                EXPECT_EQ(place.left, wanted.left);
                EXPECT_EQ(place.top, wanted.top);
                EXPECT_EQ(NativeText(hwnd), text);
                break;
            case ControlKind::ComboBox: {
                EXPECT_EQ(ClassOf(hwnd), L"ComboBox");
                EXPECT_EQ(style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
                EXPECT_EQ(place.left, wanted.left);
                EXPECT_EQ(place.top, wanted.top);
                // The bottom is left out, because a closed combo box takes its height from its
                // font.
                EXPECT_EQ(place.right, wanted.right);
                const auto count = SendMessageW(hwnd, CB_GETCOUNT, 0, 0);
                EXPECT_EQ(count, static_cast<LRESULT>(row.items.size()));
                // The first item is chosen from the start. An empty combo box would answer -1, so
                // this also asks every combo row to have items.
                EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 0);
                break;
            }
            case ControlKind::ListBox:
                EXPECT_EQ(ClassOf(hwnd), L"ListBox");
                EXPECT_EQ(place.left, wanted.left);
                EXPECT_EQ(place.top, wanted.top);
                EXPECT_EQ(SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 0);
                break;
            case ControlKind::Page: {
                // Below the tabs, large enough for every control on it (the designer's skill grid
                // reaches one pixel past the sheet).
                RECT page{};
                GetClientRect(hwnd, &page);
                // The page has to begin below the strip of tabs.
                EXPECT_GT(place.top, 0);
                for (std::size_t j = 1; j < layout.controls.size(); ++j) {
                    const ControlRow& child = layout.controls[j];
                    // Labels are not held to the page's edge, as a row may give them no size of
                    // their own.
                    if (child.parent != row.name || child.kind == ControlKind::Label) continue;
                    EXPECT_LE(scaled(child.box.x + child.box.w), page.right + 1) << child.name;
                    EXPECT_LE(scaled(child.box.y + child.box.h), page.bottom) << child.name;
                }
                break;
            }
            default:
                // Every other kind fills its row's box exactly.
                EXPECT_EQ(place.left, wanted.left);
                EXPECT_EQ(place.top, wanted.top);
                EXPECT_EQ(place.right, wanted.right);
                EXPECT_EQ(place.bottom, wanted.bottom);
                break;
        }
        switch (row.kind) {
            case ControlKind::Edit:
            case ControlKind::Memo:
                EXPECT_EQ(ClassOf(hwnd), L"Edit");
                EXPECT_EQ((style & ES_READONLY) != 0, row.readOnly);
                EXPECT_EQ((style & ES_MULTILINE) != 0, row.kind == ControlKind::Memo);
                // A row's scroll bar is always there; a guidance text without one gets one only
                // where its lines do not fit (EveryMemoShowsItsLastLineOrScrollsToIt).
                if (row.scrollBars == platform::ScrollBars::Vertical || row.text.empty()) {
                    EXPECT_EQ((style & WS_VSCROLL) != 0,
                              row.scrollBars == platform::ScrollBars::Vertical);
                }
                EXPECT_EQ(window.Text(row.name), row.text);
                break;
            case ControlKind::Button:
            case ControlKind::CheckBox:
            case ControlKind::GroupBox: {
                EXPECT_EQ(ClassOf(hwnd), L"Button");
                const DWORD type = row.kind == ControlKind::Button     ? BS_PUSHBUTTON
                                   : row.kind == ControlKind::CheckBox ? BS_AUTOCHECKBOX
                                                                       : BS_GROUPBOX;
                // The button type is a number, not a set of flags, so the masked value is compared
                // whole: the bits of BS_AUTOCHECKBOX (3) are all in BS_GROUPBOX (7) as well.
                EXPECT_EQ(style & BS_TYPEMASK, type);
                EXPECT_EQ(NativeText(hwnd), text);
                break;
            }
            case ControlKind::PageControl:
                EXPECT_EQ(ClassOf(hwnd), std::wstring(WC_TABCONTROLW));
                break;
            case ControlKind::Page:
                EXPECT_EQ(window.Text(row.name), row.text);
                break;
            default:
                break;
        }
        EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, row.enabled);
        // Which page is visible depends on the chosen tab and not on the page's row.
        if (row.kind != ControlKind::Page) {
            // Reads the control's own style bit. IsWindowVisible would also ask the parents and
            // say no for everything on a page that is not open.
            EXPECT_EQ((style & WS_VISIBLE) != 0, row.visible);
        }
        const platform::ControlId id = window.Id(row.name);
        EXPECT_EQ((style & WS_TABSTOP) != 0, window.Resolved().IsTabStop(id));

        // Its font: its row's, else its parent's, at the window's DPI.
        if (row.kind == ControlKind::Page) continue;  // a page draws no text of its own
        // The resolved look already contains what a row without a look takes over from its parent,
        // so the test need not climb the rows itself.
        const platform::Font& font = window.Resolved().LookOf(id).font;
        LOGFONTW shown{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof shown,
                   &shown);
        EXPECT_EQ(shown.lfHeight, -scaled(font.pixelHeight));
        // Any weight from bold upwards counts, since the font may be made heavier than FW_BOLD.
        EXPECT_EQ(shown.lfWeight >= FW_BOLD, font.bold);
        EXPECT_EQ(shown.lfUnderline != 0, font.underline);
        EXPECT_EQ(shown.lfCharSet,
                  font.charset == platform::Charset::Gb2312 ? GB2312_CHARSET : ANSI_CHARSET);
    }
}

TEST(RealLayoutsTest, EveryRowBecomesANativeControlWhereTheRowPutsIt) {
    for (const FormLayout* layout : {&MainFormLayout(), &HelpFormLayout(), &CheckFormLayout()}) {
        SCOPED_TRACE(layout->className);
        // One window per layout, destroyed at the end of its turn, before the next is made.
        platform::Window window(*layout);
        window.Show();
        ExpectBuiltFromRows(window);
    }
}

// A window with a command and a list of lines, as the check window and the wizard have.
FormLayout CommandLayout() {
    FormLayout layout;
    layout.className = "TForm_CommandTest";
    layout.caption = "命令测试";
    AddRow(layout, ControlKind::Form, "Form_Test", {}, {0, 0, 200, 120}).look = Look{};
    ControlRow& list =
        AddRow(layout, ControlKind::ListBox, "List_Lines", "Form_Test", {8, 8, 120, 100});
    list.onChange = "List_LinesChange";
    list.tabOrder = 0;
    // The last entry is the name of the handler that choosing the command raises, the same name
    // the tests pass to On.
    layout.commands.push_back({"Cmd_Go", "核对报名表…", "说明", "Ctrl+K", "Cmd_GoChoose"});
    return layout;
}

TEST(CommandsTest, TheSystemMenuOffersTheWindowsCommandsBelowItsOwn) {
    const FormLayout layout = CommandLayout();
    platform::Window window(layout);
    int chosen = 0;
    window.On("Cmd_GoChoose", [&chosen] { ++chosen; });
    window.On("List_LinesChange", [] {});
    window.Show();
    const HWND form = Native(window, "Form_Test");
    // FALSE gives the window's own copy of the system menu; TRUE would throw that copy away and
    // bring back the standard menu.
    const HMENU menu = GetSystemMenu(form, FALSE);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    // The window's commands come last: with one command, a separator stands at count - 2 and the
    // command at count - 1.
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"核对报名表…");
    // Chosen from the menu (Alt+Space, then the entry), the system sends the command's ID.
    const UINT id = GetMenuItemID(menu, count - 1);
    // The system uses the low four bits of a WM_SYSCOMMAND value for itself, and its own commands
    // begin at 0xF000. A command's ID therefore has to be a multiple of 16 below that.
    EXPECT_EQ(id & 0xFU, 0U);
    EXPECT_LT(id, 0xF000U);
    SendMessageW(form, WM_SYSCOMMAND, id, 0);
    EXPECT_EQ(chosen, 1);
    // The system's own entries stay the system's.
    SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(chosen, 1);
    // Undoes the minimising that the system's own entry has just done.
    ShowWindow(form, SW_RESTORE);
    window.Close();
}

TEST(CommandsTest, AListReportsTheMembersChoiceOnly) {
    const FormLayout layout = CommandLayout();
    platform::Window window(layout);
    std::vector<std::string> heard;
    window.On("Cmd_GoChoose", [] {});
    window.On("List_LinesChange", [&] { heard.push_back(window.Text("List_Lines")); });
    window.Show();
    // Filling the list selects nothing, so the index is -1 until something is chosen.
    window.SetLines("List_Lines", {"第1份 诸葛亮 合规", "第2份 张飞 3处问题"});
    const HWND list = Native(window, "List_Lines");
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(window.ItemIndex("List_Lines"), -1);
    window.SetItemIndex("List_Lines", 0);
    EXPECT_EQ(window.Text("List_Lines"), "第1份 诸葛亮 合规");
    // SetItemIndex has moved the choice, but only a choice by the member is reported.
    EXPECT_TRUE(heard.empty());
    RECT second{};
    // The row's rectangle comes from the list itself, in client coordinates, so the click hits the
    // second line at any DPI and font.
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    ClickAt(list, {(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    Pump();
    EXPECT_EQ(heard, std::vector<std::string>{"第2份 张飞 3处问题"});
    EXPECT_EQ(window.ItemIndex("List_Lines"), 1);
    window.Close();
}

// The columns where a button's caption leaves ink: where the button drawn with it differs from
// the button drawn without a caption. {-1, -1}: none.
std::pair<int, int> CaptionInk(HWND button, const std::wstring& caption) {
    RECT client{};
    GetClientRect(button, &client);
    const HDC screen = GetDC(button);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    // Puts the caption on the real button and has it draw its client area into the bitmap, so both
    // pictures come from the same size, state and theme and differ only in the caption.
    auto render = [&](const std::wstring& text) {
        SetWindowTextW(button, text.c_str());
        SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(memory, x, y));
        }
        return pixels;
    };
    // Kept because render overwrites the caption; it is put back once both pictures are taken.
    const std::wstring shown = NativeText(button);
    const std::vector<COLORREF> blank = render(L"");
    const std::vector<COLORREF> inked = render(caption);
    SetWindowTextW(button, shown.c_str());
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(button, screen);
    std::pair<int, int> ink{-1, -1};
    for (std::size_t i = 0; i < blank.size(); ++i) {
        if (blank[i] == inked[i]) continue;
        // The pixels run row by row, so the remainder by the width is the column. In a button 60
        // wide, index 125 is row 2, column 5.
        const int x = static_cast<int>(i % static_cast<std::size_t>(client.right));
        // -1 means no ink so far, so the first differing pixel sets the left edge and later ones
        // can only move it further left.
        ink.first = ink.first < 0 ? x : std::min(ink.first, x);
        ink.second = std::max(ink.second, x);
    }
    return ink;
}

int CaptionWidth(HWND control, const std::wstring& caption) {
    const HDC dc = GetDC(control);
    // The DC begins with the system's default font. Without the control's own font the width would
    // be that of another face.
    const HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return size.cx;
}

// Whatever the face's leading, the last line of a guidance text is in view or can be scrolled
// to.
TEST(RealLayoutsTest, EveryMemoShowsItsLastLineOrScrollsToIt) {
    platform::Window window(MainFormLayout());
    window.Show();
    for (const ControlRow& row : MainFormLayout().controls) {
        if (row.kind != ControlKind::Memo || row.text.empty()) continue;
        SCOPED_TRACE(row.name);
        const HWND memo = Native(window, row.name);
        // The index of the last character; row.text is not empty here, so there should be one.
        const auto last = SendMessageW(memo, WM_GETTEXTLENGTH, 0, 0) - 1;
        const auto position = SendMessageW(memo, EM_POSFROMCHAR, static_cast<WPARAM>(last), 0);
        // The high word is the y position and is signed: a line scrolled out above the top is
        // negative, which the cast to short preserves.
        const int top = static_cast<short>(HIWORD(position));
        const HDC dc = GetDC(memo);
        const HGDIOBJ before =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, before);
        ReleaseDC(memo, dc);
        RECT shown{};
        // The rectangle the edit lays its text out in, which can be smaller than its client area.
        SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
        const bool scrolls = (GetWindowLongW(memo, GWL_STYLE) & WS_VSCROLL) != 0;
        // The last line must either end inside the box or be reachable by a scroll bar; which of
        // the two happens depends on the font installed.
        EXPECT_TRUE(top + metrics.tmHeight <= shown.bottom || scrolls)
            << "the last line ends at " << top + metrics.tmHeight << " in a box of "
            << shown.bottom;
    }
}

TEST(RealLayoutsTest, TheTenStepButtonsShowTheirWholeCaption) {
    platform::Window window(MainFormLayout());
    window.Show();
    // Enabled and disabled, of both groups.
    for (const char* name : {"Btn_XT_TSAS", "Btn_XT_TSMS", "Btn_HT_TSAS", "Btn_HT_TSMS"}) {
        SCOPED_TRACE(name);
        const HWND button = Native(window, name);
        // The client area's right edge is the bound for the ink: its columns run from 0 to right -
        // 1, and the last one belongs to the frame.
        RECT client{};
        GetClientRect(button, &client);
        const std::wstring caption = NativeText(button);
        const auto [left, right] = CaptionInk(button, caption);
        // Inside the frame's line, and as wide as the caption is, side bearings aside.
        EXPECT_GE(left, 1);
        EXPECT_LE(right, client.right - 2);
        // A glyph's ink is a little narrower than its advance width, so up to three pixels may be
        // missing.
        EXPECT_GE(right - left + 1, CaptionWidth(button, caption) - 3);
        // A cut caption ends where the first two characters alone end.
        const auto [shortLeft, shortRight] = CaptionInk(button, caption.substr(0, 2));
        // The whole caption has to reach beyond its first two characters by more than half a
        // digit's width; a button that cuts the rest off would show about the same ink both times.
        EXPECT_GT(right - left, shortRight - shortLeft + CaptionWidth(button, L"0") / 2);
    }
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough.
    return 0;
}

bool Installed(const wchar_t* face) {
    LOGFONTW query{};
    // With DEFAULT_CHARSET the name is looked for in all character sets.
    query.lfCharSet = DEFAULT_CHARSET;
    // Copies at most one less than the field holds; the structure was cleared, so the name stays
    // terminated.
    wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
    // Stays false when the callback is never called, that is, when no font has this name.
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// A window's native controls as the member would find them: class, caption, style, place and
// font of each, in the order the window holds them.
std::vector<std::wstring> NativeControls(HWND form) {
    std::vector<std::wstring> controls;
    // Goes through children at every depth, so controls on pages and in groups are included. The
    // lambda captures nothing, as a callback must, and gets the list through its LPARAM.
    EnumChildWindows(
        form,
        [](HWND hwnd, LPARAM list) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font,
                       &font);
            const RECT place = PlaceInParent(hwnd);
            std::wstring control = std::wstring(name) + L"|" + NativeText(hwnd) + L"|";
            // The numbers are joined as text with separators, so two windows compare equal only if
            // each control matches in every one of them and in its position in the list.
            for (const LONG_PTR number :
                 {GetWindowLongPtrW(hwnd, GWL_STYLE), GetWindowLongPtrW(hwnd, GWL_EXSTYLE),
                  GetWindowLongPtrW(hwnd, GWLP_ID), static_cast<LONG_PTR>(place.left),
                  static_cast<LONG_PTR>(place.top), static_cast<LONG_PTR>(place.right),
                  static_cast<LONG_PTR>(place.bottom), static_cast<LONG_PTR>(font.lfHeight),
                  static_cast<LONG_PTR>(font.lfWeight)}) {
                control += std::to_wstring(number) + L"|";
            }
            reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(control +
                                                                          font.lfFaceName);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

HWND HiddenWindowOfClass(const wchar_t* className) {
    // Carries the class name in and the found window out through the one LPARAM the callback has.
    std::pair<const wchar_t*, HWND> wanted{className, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM search) -> BOOL {
            auto& [name, found] = *reinterpret_cast<std::pair<const wchar_t*, HWND>*>(search);
            wchar_t own[64] = {};
            GetClassNameW(hwnd, own, 64);
            // Only a window not yet shown counts, which tells a form built ahead from one in use.
            // The search goes on to the end, so the last match stays; with none the result is
            // null.
            if (std::wstring_view(own) == name && !IsWindowVisible(hwnd)) found = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&wanted));
    return wanted.second;
}

// The wizard made at once, its labels made once the thread is idle.
std::vector<std::wstring> WizardMadeAtOnce() {
    platform::Window window(MainFormLayout());
    // The labels that wait for the thread to be idle have to exist before the controls are listed.
    IdleUntilDone();
    // The list holds text only, so it stays valid after the window is destroyed on return.
    return NativeControls(Native(window, "Form_Main"));
}

TEST(BuiltAheadTest, TheWizardBuiltWhileTheDialogWaitsIsTheWizardBuiltAtOnce) {
    // Has to come before PrepareWhileIdle: a window made afterwards would take over the form built
    // ahead, and there would be nothing independent to compare with.
    const std::vector<std::wstring> atOnce = WizardMadeAtOnce();

    platform::PrepareWhileIdle(MainFormLayout());
    ASSERT_TRUE(platform::win32::StepAhead()) << "the form window is made first";
    // The member goes first: nothing is built while a message waits.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    // The posted message still waits, so no step may be made. Once the loop below has emptied the
    // queue, the next call builds again.
    EXPECT_FALSE(platform::win32::StepAhead());
    MSG waiting{};
    while (PeekMessageW(&waiting, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&waiting);
    EXPECT_TRUE(platform::win32::StepAhead());
    // The form built ahead stays hidden until a window takes it over, which is how it is found
    // here.
    const HWND builtAhead = HiddenWindowOfClass(L"TForm_Main");
    ASSERT_NE(builtAhead, nullptr);

    // Taken over half built: the rest is made at once.
    platform::Window window(MainFormLayout());
    // The same native handle shows that the new window took over the half-built form instead of
    // making a second one.
    EXPECT_EQ(Native(window, "Form_Main"), builtAhead);
    IdleUntilDone();
    EXPECT_EQ(NativeControls(builtAhead), atOnce);

    // The window taken over answers the member as its own.
    bool clicked = false;
    // Handlers are given only after the takeover, so controls built before any Window existed must
    // still find their way to it.
    window.On("Btn_Nex1Click", [&clicked] { clicked = true; });
    window.Show();
    SendMessageW(Native(window, "Btn_Nex1"), BM_CLICK, 0, 0);
    EXPECT_TRUE(clicked);
}

// Built ahead, every label is made in its row's turn; made at once, the labels on the form and its
// pages come last, when the thread is idle. They end up the same, in the same order among their
// siblings, the order a screen reader reads them in.
TEST(BuiltAheadTest, LabelsMadeWhenIdleStandWhereTheRowsMadeInTurnStand) {
    // Taken first, while no form built ahead exists that this window could take over.
    const std::vector<std::wstring> atOnce = WizardMadeAtOnce();
    platform::PrepareWhileIdle(MainFormLayout());
    // Here the building runs to its end with no window to take it over, unlike the test above,
    // which stops halfway.
    IdleUntilDone();
    const HWND builtAhead = HiddenWindowOfClass(L"TForm_Main");
    ASSERT_NE(builtAhead, nullptr);
    EXPECT_EQ(NativeControls(builtAhead), atOnce);
    // Takes over the form built ahead, so that it goes away with this window and is not left for a
    // later test.
    const platform::Window takesItOver(MainFormLayout());
}

TEST(RealLayoutsTest, TheKaiFaceFallsBackToItsNewerName) {
    // The fallback can only be seen where the older name is missing and the newer one is there;
    // elsewhere the test would prove nothing.
    if (Installed(L"楷体_GB2312") || !Installed(L"楷体")) {
        GTEST_SKIP() << "needs 楷体 installed under its newer name only";
    }
    platform::Window window(HelpFormLayout());
    LOGFONTW shown{};
    // GetObjectW returns the name the font was asked for by, not the face the system would
    // substitute, so it shows which name was chosen.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Native(window, "Label25"), WM_GETFONT, 0, 0)),
               sizeof shown, &shown);
    EXPECT_STREQ(shown.lfFaceName, L"楷体");
}

// ---- The system's services ----

// Closes the message box that the thread shows, noting its caption and text.
struct BoxCloser {
    static inline std::wstring caption;
    static inline std::wstring text;
    static inline bool icon = false;

    static BOOL CALLBACK NoteChild(HWND child, LPARAM) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (ClassOf(child) == L"Static") {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                // Keeps an icon once found, and an icon control without an image does not count.
                icon = icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (const std::wstring shown = NativeText(child); !shown.empty()) {
                text = shown;
            }
        }
        return TRUE;
    }

    static BOOL CALLBACK CloseBox(HWND hwnd, LPARAM) {
        // TRUE lets the enumeration go on to the thread's next window; only a visible dialog gets
        // past this line.
        if (ClassOf(hwnd) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
        caption = NativeText(hwnd);
        EnumChildWindows(hwnd, NoteChild, 0);
        // Posted, so the box closes from its own loop after this callback has returned and not in
        // the middle of the enumeration.
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
        return FALSE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        // Looks only at this thread's windows, so a dialog of another program cannot be closed by
        // mistake.
        EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
    }
};

TEST(MessageBoxTest, ShowsTheTextWithTheProgramsNameAsCaptionAndAnIconForErrors) {
    // The timer covers both boxes and repeats, so a tick that comes before the box is visible
    // merely does nothing and the next one tries again.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, BoxCloser::Tick);
    for (const BoxKind kind : {BoxKind::Message, BoxKind::Error}) {
        BoxCloser::caption.clear();
        BoxCloser::text.clear();
        BoxCloser::icon = false;
        platform::ShowModalBox(kind, "此技能需要政治60以上");
        // The caption expected is the name of the running test program, so renaming that program
        // means changing this text.
        EXPECT_EQ(BoxCloser::caption, L"win32_face_tests");
        EXPECT_EQ(BoxCloser::text, L"此技能需要政治60以上");
        EXPECT_EQ(BoxCloser::icon, kind == BoxKind::Error);
    }
    KillTimer(nullptr, timer);
}

TEST(ResourceTest, TheCodeTablesAreFoundByTypeAndName) {
    std::ifstream file(DBB_TABLES_FILE, std::ios::binary);
    ASSERT_TRUE(file) << DBB_TABLES_FILE;
    const std::vector<std::uint8_t> tables{std::istreambuf_iterator<char>(file), {}};
    // Checked before the comparison, so a cut or wrong file is reported as such and not as a
    // faulty resource.
    ASSERT_EQ(tables.size(), 59028u);
    EXPECT_EQ(platform::ReadResource("FILE1", "SRC1"), tables);
    // A wrong name or a wrong type gives no value at all, not an empty list of bytes.
    EXPECT_EQ(platform::ReadResource("FILE1", "SRC2"), std::nullopt);
    EXPECT_EQ(platform::ReadResource("FILE2", "SRC1"), std::nullopt);
}

TEST(Cp936Test, BytesAreWhatWindowsCodePage936Gives) {
    for (const test_support::Cp936Character& each : test_support::kCp936Characters) {
        EXPECT_EQ(platform::Cp936Bytes(each.character), test_support::ExpectedBytes(each))
            << each.name;
    }
}

TEST(Cp936Test, WindowsConverterAgreesWithTheProgramsTable) {
    // Collects all differences first, so a failure describes them together and does not stop at
    // the first.
    const auto differences = test_support::Cp936FaceAgainstTable();
    EXPECT_TRUE(differences.empty()) << test_support::Described(differences);
}

}  // namespace
}  // namespace dbb::win32_test
