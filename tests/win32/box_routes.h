// How text comes into a real Win32 box: keys, the clipboard by each of its gestures, an input
// method's finished composition, and another program writing into the box; and the word the
// face then says at the box.
#pragma once

#include <iterator>
#include <string>

#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "platform/window.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {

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
    static inline int ticks = 0;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || !IsWindowVisible(menu)) return;
        if (ticks++ == 0) {
            PostMessageW(menu, WM_CHAR, L'p', 1);
        } else {
            KillTimer(nullptr, timer);
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
        }
    }
};

inline void Put(HWND box, Via via, const char16_t* text) {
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
            const UINT_PTR timer = SetTimer(nullptr, 0, 50, MenuPaste::Tick);
            SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), -1);
            KillTimer(nullptr, timer);
            Pump();
            break;
        }
        case Via::InputMethod: {
            const HIMC context = ImmGetContext(box);
            ImmSetOpenStatus(context, TRUE);
            ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(wide.c_str()),
                                     static_cast<DWORD>(wide.size() * sizeof(wchar_t)), nullptr, 0);
            ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
            ImmReleaseContext(box, context);
            Pump();
            break;
        }
        case Via::OutsideText:
            SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
            break;
        case Via::OutsideInsert:
            SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
            break;
    }
}

// The word at a box the window shows now; empty when none shows.
inline std::wstring NoticeText(platform::Window& window, std::string_view form) {
    const HWND notice = platform::win32::NoticeTip(window.Face());
    if (notice == nullptr || !IsWindowVisible(notice)) return {};
    wchar_t text[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = Native(window, form);
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageW(notice, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return text;
}

}  // namespace dbb::win32_test
