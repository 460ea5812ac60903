// What the Win32 face draws: captions and boxes in their colours, and whole captions on small
// themed buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/windows_headers.h"
#include "resources/layouts.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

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
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const HWND control = Hwnd(c.control);
        SetTextColor(dc, RGB(1, 2, 3));
        const auto brush =
            SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control));
        EXPECT_EQ(GetTextColor(dc), c.text);
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(c.background));
    }
    DeleteDC(dc);
}

// Pixels of the control as it is drawn on the screen, themed or classic, of the colour's hue: the
// text's smoothed edges blend it with the background.
int PixelsOfHue(HWND control, COLORREF colour) {
    const bool has[3] = {GetRValue(colour) > 0, GetGValue(colour) > 0, GetBValue(colour) > 0};
    int count = 0;
    for (const COLORREF pixel : ClientPixels(control)) {
        // The channels the colour has stand out over the ones it lacks; grey and black, whatever
        // their shade, have none that stands out.
        const int channels[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
        int strong = 0, strongCount = 0, weak = 0, weakCount = 0;
        for (int c = 0; c < 3; ++c) {
            (has[c] ? strong : weak) += channels[c];
            ++(has[c] ? strongCount : weakCount);
        }
        count += strong / std::max(strongCount, 1) - weak / std::max(weakCount, 1) > 60;
    }
    return count;
}

TEST_F(FaceTest, ACheckBoxCaptionIsDrawnInItsColour) {
    EXPECT_GT(PixelsOfHue(Hwnd("CB_Red"), RGB(255, 0, 0)), 5);
    EXPECT_EQ(PixelsOfHue(Hwnd("Btn_Count"), RGB(255, 0, 0)), 0);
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
    auto render = [&](const std::wstring& text) {
        SetWindowTextW(button, text.c_str());
        SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(memory, x, y));
        }
        return pixels;
    };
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
        const int x = static_cast<int>(i % static_cast<std::size_t>(client.right));
        ink.first = ink.first < 0 ? x : std::min(ink.first, x);
        ink.second = std::max(ink.second, x);
    }
    return ink;
}

int CaptionWidth(HWND control, const std::wstring& caption) {
    const HDC dc = GetDC(control);
    const HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return size.cx;
}

TEST(RealLayoutsTest, TheTenStepButtonsShowTheirWholeCaption) {
    platform::Window window(MainFormLayout());
    window.Show();
    // Enabled and disabled, of both groups.
    for (const char* name : {"Btn_XT_TSAS", "Btn_XT_TSMS", "Btn_HT_TSAS", "Btn_HT_TSMS"}) {
        SCOPED_TRACE(name);
        const HWND button = Native(window, name);
        RECT client{};
        GetClientRect(button, &client);
        const std::wstring caption = NativeText(button);
        const auto [left, right] = CaptionInk(button, caption);
        // Inside the frame's line, and as wide as the caption is, side bearings aside.
        EXPECT_GE(left, 1);
        EXPECT_LE(right, client.right - 2);
        EXPECT_GE(right - left + 1, CaptionWidth(button, caption) - 3);
        // A cut caption ends where the first two characters alone end.
        const auto [shortLeft, shortRight] = CaptionInk(button, caption.substr(0, 2));
        EXPECT_GT(right - left, shortRight - shortLeft + CaptionWidth(button, L"0") / 2);
    }
}

}  // namespace
}  // namespace dbb::win32_test
