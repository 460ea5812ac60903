// The real windows' layouts on the Win32 face: every row a native control where the row puts it,
// built at once or ahead alike, and the faces it asks for.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/face.h"
#include "platform/utf.h"
#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "resources/layouts.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

// Where a control of a row stands and how it shows, against the row, at the window's DPI.
void ExpectBuiltFromRows(platform::Window& window) {
    const FormLayout& layout = window.Layout();
    const int dpi = static_cast<int>(platform::win32::LayoutDpi(window.Face()));
    auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); };
    const HWND form = Native(window, layout.controls.front().name);
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, scaled(layout.controls.front().box.w));
    EXPECT_EQ(client.bottom, scaled(layout.controls.front().box.h));
    EXPECT_EQ(
        NativeText(form),
        std::wstring(reinterpret_cast<const wchar_t*>(platform::Utf16(layout.caption).c_str())));

    for (std::size_t i = 1; i < layout.controls.size(); ++i) {
        const ControlRow& row = layout.controls[i];
        SCOPED_TRACE(row.name);
        const HWND hwnd = Native(window, row.name);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetParent(hwnd), Native(window, row.parent));
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
        const RECT place = PlaceInParent(hwnd);
        const RECT wanted{scaled(row.box.x), scaled(row.box.y), scaled(row.box.x + row.box.w),
                          scaled(row.box.y + row.box.h)};
        const std::wstring text =
            reinterpret_cast<const wchar_t*>(platform::Utf16(row.text).c_str());
        switch (row.kind) {
            case ControlKind::Label:
                EXPECT_EQ(ClassOf(hwnd), L"Static");
                EXPECT_EQ(place.left, wanted.left);
                EXPECT_EQ(place.top, wanted.top);
                EXPECT_EQ(NativeText(hwnd), text);
                break;
            case ControlKind::ComboBox: {
                EXPECT_EQ(ClassOf(hwnd), L"ComboBox");
                EXPECT_EQ(style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
                EXPECT_EQ(place.left, wanted.left);
                EXPECT_EQ(place.top, wanted.top);
                EXPECT_EQ(place.right, wanted.right);
                const auto count = SendMessageW(hwnd, CB_GETCOUNT, 0, 0);
                EXPECT_EQ(count, static_cast<LRESULT>(row.items.size()));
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
                EXPECT_GT(place.top, 0);
                for (std::size_t j = 1; j < layout.controls.size(); ++j) {
                    const ControlRow& child = layout.controls[j];
                    if (child.parent != row.name || child.kind == ControlKind::Label) continue;
                    EXPECT_LE(scaled(child.box.x + child.box.w), page.right + 1) << child.name;
                    EXPECT_LE(scaled(child.box.y + child.box.h), page.bottom) << child.name;
                }
                break;
            }
            default:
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
        if (row.kind != ControlKind::Page) {
            EXPECT_EQ((style & WS_VISIBLE) != 0, row.visible);
        }
        const platform::ControlId id = window.Id(row.name);
        EXPECT_EQ((style & WS_TABSTOP) != 0, window.Resolved().IsTabStop(id));

        // Its font: its row's, else its parent's, at the window's DPI.
        if (row.kind == ControlKind::Page) continue;  // a page draws no text of its own
        const platform::Font& font = window.Resolved().LookOf(id).font;
        LOGFONTW shown{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof shown,
                   &shown);
        EXPECT_EQ(shown.lfHeight, -scaled(font.pixelHeight));
        EXPECT_EQ(shown.lfWeight >= FW_BOLD, font.bold);
        EXPECT_EQ(shown.lfUnderline != 0, font.underline);
        EXPECT_EQ(shown.lfCharSet,
                  font.charset == platform::Charset::Gb2312 ? GB2312_CHARSET : ANSI_CHARSET);
    }
}

TEST(RealLayoutsTest, EveryRowBecomesANativeControlWhereTheRowPutsIt) {
    for (const FormLayout* layout : {&MainFormLayout(), &HelpFormLayout(), &CheckFormLayout()}) {
        SCOPED_TRACE(layout->className);
        platform::Window window(*layout);
        window.Show();
        ExpectBuiltFromRows(window);
    }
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
        const auto last = SendMessageW(memo, WM_GETTEXTLENGTH, 0, 0) - 1;
        const auto position = SendMessageW(memo, EM_POSFROMCHAR, static_cast<WPARAM>(last), 0);
        const int top = static_cast<short>(HIWORD(position));
        const int lineHeight = platform::win32::LineHeight(memo);
        RECT shown{};
        SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
        const bool scrolls = (GetWindowLongW(memo, GWL_STYLE) & WS_VSCROLL) != 0;
        EXPECT_TRUE(top + lineHeight <= shown.bottom || scrolls)
            << "the last line ends at " << top + lineHeight << " in a box of " << shown.bottom;
    }
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool Installed(const wchar_t* face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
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
    std::pair<const wchar_t*, HWND> wanted{className, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM search) -> BOOL {
            auto& [name, found] = *reinterpret_cast<std::pair<const wchar_t*, HWND>*>(search);
            wchar_t own[64] = {};
            GetClassNameW(hwnd, own, 64);
            if (std::wstring_view(own) == name && !IsWindowVisible(hwnd)) found = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&wanted));
    return wanted.second;
}

// The wizard made at once, its labels made once the thread is idle.
std::vector<std::wstring> WizardMadeAtOnce() {
    platform::Window window(MainFormLayout());
    IdleUntilDone();
    return NativeControls(Native(window, "Form_Main"));
}

TEST(BuiltAheadTest, TheWizardBuiltWhileTheDialogWaitsIsTheWizardBuiltAtOnce) {
    const std::vector<std::wstring> atOnce = WizardMadeAtOnce();

    platform::PrepareWhileIdle(MainFormLayout());
    ASSERT_TRUE(platform::win32::StepAhead()) << "the form window is made first";
    // The member goes first: nothing is built while a message waits.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    EXPECT_FALSE(platform::win32::StepAhead());
    MSG waiting{};
    while (PeekMessageW(&waiting, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&waiting);
    EXPECT_TRUE(platform::win32::StepAhead());
    const HWND builtAhead = HiddenWindowOfClass(L"TForm_Main");
    ASSERT_NE(builtAhead, nullptr);

    // Taken over half built: the rest is made at once.
    platform::Window window(MainFormLayout());
    EXPECT_EQ(Native(window, "Form_Main"), builtAhead);
    IdleUntilDone();
    EXPECT_EQ(NativeControls(builtAhead), atOnce);

    // The window taken over answers the member as its own.
    bool clicked = false;
    window.On("Btn_Nex1Click", [&clicked] { clicked = true; });
    window.Show();
    SendMessageW(Native(window, "Btn_Nex1"), BM_CLICK, 0, 0);
    EXPECT_TRUE(clicked);
}

// Built ahead, every label is made in its row's turn; made at once, the labels on the form and its
// pages come last, when the thread is idle. They end up the same, in the same order among their
// siblings, the order a screen reader reads them in.
TEST(BuiltAheadTest, LabelsMadeWhenIdleStandWhereTheRowsMadeInTurnStand) {
    const std::vector<std::wstring> atOnce = WizardMadeAtOnce();
    platform::PrepareWhileIdle(MainFormLayout());
    IdleUntilDone();
    const HWND builtAhead = HiddenWindowOfClass(L"TForm_Main");
    ASSERT_NE(builtAhead, nullptr);
    EXPECT_EQ(NativeControls(builtAhead), atOnce);
    const platform::Window takesItOver(MainFormLayout());
}

TEST(RealLayoutsTest, TheKaiFaceFallsBackToItsNewerName) {
    if (Installed(L"楷体_GB2312") || !Installed(L"楷体")) {
        GTEST_SKIP() << "needs 楷体 installed under its newer name only";
    }
    platform::Window window(HelpFormLayout());
    LOGFONTW shown{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Native(window, "Label25"), WM_GETFONT, 0, 0)),
               sizeof shown, &shown);
    EXPECT_STREQ(shown.lfFaceName, L"楷体");
}

}  // namespace
}  // namespace dbb::win32_test
