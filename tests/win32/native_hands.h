// The member's hands on real Win32 controls: the messages a mouse click, a key or the clipboard
// send a native control, so that everything after them runs as it does for a member.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "platform/window.h"

namespace dbb::win32_test {

inline HWND Native(platform::Window& window, std::string_view control) {
    return platform::win32::NativeHandle(window.Face(), window.Id(control));
}

// Handles what was posted (timers, deferred painting) before looking at the screen.
inline void Pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// What the thread does while idle, until nothing is left: the labels that windows draw for them
// are made, then the window built ahead.
inline void IdleUntilDone() {
    MSG waiting{};
    do {
        Pump();
    } while (platform::win32::StepAhead() || PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE));
}

inline std::wstring NativeText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A left click at a point of the control's client area: press and release.
inline void ClickAt(HWND hwnd, POINT at) {
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

inline void Click(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    ClickAt(hwnd, {client.right / 2, client.bottom / 2});
}

// A click on a tab of a tab control, as the mouse gives it.
inline void ClickTab(HWND tabs, int index) {
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
    ClickAt(tabs, {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
}

// Keys that type text, one WM_CHAR per UTF-16 unit as the keyboard sends them.
inline void TypeText(HWND hwnd, std::u16string_view text) {
    for (char16_t unit : text) SendMessageW(hwnd, WM_CHAR, unit, 1);
}

// A key pressed while `held` keys are down, from the queue through TranslateMessage as the
// keyboard's are; the keys held are released afterwards.
inline void PressWith(HWND hwnd, std::initializer_list<BYTE> held, WPARAM key) {
    BYTE before[256] = {};
    GetKeyboardState(before);
    BYTE state[256] = {};
    std::copy(std::begin(before), std::end(before), std::begin(state));
    for (BYTE down : held) state[down] = 0x80;
    SetKeyboardState(state);
    PostMessageW(hwnd, WM_KEYDOWN, key, 1);
    Pump();
    PostMessageW(hwnd, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    Pump();
    SetKeyboardState(before);
}

inline void PutOnClipboard(const std::wstring& text) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    text.copy(chars, text.size());
    chars[text.size()] = L'\0';
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

// The control's rectangle in its parent's client area.
inline RECT PlaceInParent(HWND hwnd) {
    RECT place{};
    GetWindowRect(hwnd, &place);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

}  // namespace dbb::win32_test
