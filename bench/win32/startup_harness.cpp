// One start-up of the Windows program, then quit, once its windows have been painted:
//   --full   the program's own start-up: the welcome dialog, closed as soon as it is painted,
//            then the wizard window until its first paint
//   --bare   a plain window of the wizard's size, shown and painted
//   --text   the same plain window showing one line of Chinese in the window font, to tell
//            what any window with Chinese text costs from what the program's windows cost
// A window counts as painted once no paint of it or its controls is left: a zero timer set at
// the first paint taken from the queue for it or a control of it fires only then, since
// Windows hands out timers after paints.

#include <cstring>
#include <cwchar>
#include <utility>

#include "app/application.h"
#include "platform/win32/windows_headers.h"

namespace {

constexpr wchar_t kBareClass[] = L"DbbBareWindow";
HWND g_painted[2] = {};

void CALLBACK CloseWhenPainted(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    for (HWND& window : g_painted) {
        if (window != nullptr) PostMessageW(std::exchange(window, nullptr), WM_CLOSE, 0, 0);
    }
}

// The first paint of a window or of a control of it sets the zero timer.
void Painted(HWND hwnd) {
    const HWND window = GetAncestor(hwnd, GA_ROOT);
    static HWND seen[2] = {};
    for (HWND& slot : seen) {
        if (slot == window) return;
        if (slot == nullptr) {
            slot = window;
            g_painted[&slot - seen] = window;
            SetTimer(nullptr, 0, 0, CloseWhenPainted);
            return;
        }
    }
}

// Paints come from the queue, or are sent at once (UpdateWindow): both are watched.
LRESULT CALLBACK WatchQueue(int code, WPARAM remove, LPARAM message) {
    const auto* taken = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && remove == PM_REMOVE && taken->message == WM_PAINT) {
        Painted(taken->hwnd);
    }
    return CallNextHookEx(nullptr, code, remove, message);
}

LRESULT CALLBACK WatchSent(int code, WPARAM sent, LPARAM message) {
    const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(message);
    if (code == HC_ACTION && handled->message == WM_PAINT) Painted(handled->hwnd);
    return CallNextHookEx(nullptr, code, sent, message);
}

LRESULT CALLBACK BareWindow(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, message, w, l);
}

int Bare(bool text) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = BareWindow;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kBareClass;
    RegisterClassExW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, 471, 342};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, kBareClass, L"点兵簿", style, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
        outer.bottom - outer.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (text) {
        const HWND label =
            CreateWindowExW(0, L"STATIC", L"栖梧文苑 点兵簿", WS_CHILD | WS_VISIBLE, 8, 8, 200, 16,
                            window, nullptr, windowClass.hInstance, nullptr);
        LOGFONTW font{};
        font.lfHeight = -12;
        font.lfCharSet = GB2312_CHARSET;
        wcscpy(font.lfFaceName, L"宋体");
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectW(&font)),
                     FALSE);
    }
    ShowWindow(window, SW_SHOW);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* variant = argc > 1 ? argv[1] : "--bare";
    const bool full = std::strcmp(variant, "--full") == 0;
    const HHOOK queue = SetWindowsHookExW(WH_GETMESSAGE, WatchQueue, nullptr, GetCurrentThreadId());
    const HHOOK sent =
        SetWindowsHookExW(WH_CALLWNDPROCRET, WatchSent, nullptr, GetCurrentThreadId());
    const int code = full ? dbb::RunProgram() : Bare(std::strcmp(variant, "--text") == 0);
    UnhookWindowsHookEx(sent);
    UnhookWindowsHookEx(queue);
    return code;
}
