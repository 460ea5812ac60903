// One start-up of the Windows program or of a bare window, then quit, once the windows that
// matter have been painted:
//   --program [MS]  the program's own start-up: the welcome dialog, closed MS milliseconds after
//                   it is painted (0 if not given), then the wizard window until its first paint
//   --bare          a plain window of the wizard's size, shown and painted
//   --text          the same plain window showing one line of Chinese in the window font: what
//                   any window with Chinese text costs, the floor of the program's first window
// A window counts as painted once no paint of it or its controls is left: a zero timer set when
// it shows fires only then, since Windows hands out timers after paints. The first window shows
// when it is activated. Until it has been painted only activations and the like are watched:
// a hook on every message sent, as UpdateWindow's paint is, costs Wine three server calls a
// message, and the welcome dialog's ten labels get far more messages than the floor's one, so
// such a watch would weigh on the program alone. The wizard, which is not activated while it is
// hidden, shows with its first paint, watched from then on.
// Each moment is written to standard output, when there is one, as a line "NAME COUNT PEAK_KB":
// the performance counter (one clock for all processes), and the process's peak working set so
// far. The moments are
//   first    the first window has been painted
//   closing  the welcome dialog is being closed (program only)
//   wizard   the wizard window has been painted (program only)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "app/application.h"
#include "platform/win32/windows_headers.h"

namespace {

constexpr wchar_t kBareClass[] = L"DbbBareWindow";
// The program's two windows, in the order of their first paints.
HWND g_windows[2] = {};
int g_seen = 0;
// How long the dialog stays up once painted; none (-1) for the bare windows.
int g_closeAfter = -1;

void Report(const char* moment) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%s %lld %zu\n", moment,
                                     static_cast<long long>(now.QuadPart),
                                     static_cast<std::size_t>(memory.PeakWorkingSetSize / 1024));
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    // Run by hand, there is no one to tell.
    if (out == nullptr || out == INVALID_HANDLE_VALUE || length <= 0) return;
    DWORD written = 0;
    WriteFile(out, line, static_cast<DWORD>(length), &written, nullptr);
}

void CALLBACK CloseDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    if (timer != 0) KillTimer(nullptr, timer);
    Report("closing");
    SendMessageW(g_windows[0], WM_CLOSE, 0, 0);
}

HHOOK g_activations = nullptr;
HHOOK g_queuedPaints = nullptr;
HHOOK g_sentPaints = nullptr;
LRESULT CALLBACK WatchQueue(int code, WPARAM remove, LPARAM message);
LRESULT CALLBACK WatchSent(int code, WPARAM sent, LPARAM message);

void CALLBACK FirstPainted(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    Report("first");
    UnhookWindowsHookEx(g_activations);
    g_activations = nullptr;
    g_queuedPaints = SetWindowsHookExW(WH_GETMESSAGE, WatchQueue, nullptr, GetCurrentThreadId());
    g_sentPaints = SetWindowsHookExW(WH_CALLWNDPROCRET, WatchSent, nullptr, GetCurrentThreadId());
    if (g_closeAfter < 0) {
        PostMessageW(g_windows[0], WM_CLOSE, 0, 0);
    } else if (g_closeAfter == 0) {
        CloseDialog(nullptr, 0, 0, 0);
    } else {
        SetTimer(nullptr, 0, static_cast<UINT>(g_closeAfter), CloseDialog);
    }
}

void CALLBACK WizardPainted(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    Report("wizard");
    PostMessageW(g_windows[1], WM_CLOSE, 0, 0);
}

// The first window activated, or a window's first paint after that (of it or of a control of
// it), sets the zero timer.
void Shown(HWND hwnd) {
    const HWND window = GetAncestor(hwnd, GA_ROOT);
    if (g_seen == 2 || std::find(g_windows, g_windows + g_seen, window) != g_windows + g_seen) {
        return;
    }
    g_windows[g_seen++] = window;
    SetTimer(nullptr, 0, 0, g_seen == 1 ? FirstPainted : WizardPainted);
}

// Paints come from the queue, or are sent at once (UpdateWindow): both are watched.
LRESULT CALLBACK WatchQueue(int code, WPARAM remove, LPARAM message) {
    const auto* taken = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && remove == PM_REMOVE && taken->message == WM_PAINT) {
        Shown(taken->hwnd);
    }
    return CallNextHookEx(nullptr, code, remove, message);
}

LRESULT CALLBACK WatchSent(int code, WPARAM sent, LPARAM message) {
    const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(message);
    if (code == HC_ACTION && handled->message == WM_PAINT) Shown(handled->hwnd);
    return CallNextHookEx(nullptr, code, sent, message);
}

LRESULT CALLBACK WatchActivation(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_ACTIVATE) Shown(reinterpret_cast<HWND>(w));
    return CallNextHookEx(nullptr, code, w, l);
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
    const bool program = std::strcmp(variant, "--program") == 0;
    if (program) g_closeAfter = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;
    g_activations = SetWindowsHookExW(WH_CBT, WatchActivation, nullptr, GetCurrentThreadId());
    const int code = program ? dbb::RunProgram() : Bare(std::strcmp(variant, "--text") == 0);
    for (const HHOOK hook : {g_activations, g_queuedPaints, g_sentPaints}) {
        if (hook != nullptr) UnhookWindowsHookEx(hook);
    }
    return code;
}
