// Starts the Windows program many times in a row, as a test suite does, and tells whether every
// start shows its welcome dialog: each run waits for the dialog, closes it with a typed key,
// waits for the wizard and closes it by its close box, then waits for the process to end.
//   start_often_win32 [--runs=N] [--program=PATH]
// Exits 1 when any dialog took longer than two seconds or never came.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/statistics.h"
#include "platform/win32/windows_headers.h"

namespace {

constexpr double kDialogDeadlineMilliseconds = 2000;
// How long a start may take before it counts as one that never shows anything.
constexpr double kGiveUpMilliseconds = 60000;

double g_countsPerMillisecond = 1;

double Now() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / g_countsPerMillisecond;
}

struct Search {
    DWORD process;
    const wchar_t* className;
    HWND found;
};

// A shown top-level window of that process and class, or none.
HWND ShownWindow(DWORD process, const wchar_t* className) {
    Search search{process, className, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (owner == wanted->process && IsWindowVisible(hwnd) &&
                std::wcscmp(name, wanted->className) == 0) {
                wanted->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits for the window; returns the milliseconds from `since`, or a negative number.
double WaitFor(DWORD process, HANDLE handle, const wchar_t* className, double since, HWND& found) {
    while (Now() - since < kGiveUpMilliseconds) {
        found = ShownWindow(process, className);
        if (found != nullptr) return Now() - since;
        if (WaitForSingleObject(handle, 2) == WAIT_OBJECT_0) return -1;  // it ended
    }
    return -1;
}

struct Run {
    double dialog = -1;  // milliseconds from the launch; negative: never
    double wizard = -1;  // from the key that closed the dialog
    bool ended = false;  // by the wizard's close box, within the time given
};

Run StartOnce(const std::wstring& program) {
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double launch = Now();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
        std::exit(2);
    }
    Run run;
    HWND dialog = nullptr;
    run.dialog = WaitFor(process.dwProcessId, process.hProcess, L"TForm_Help", launch, dialog);
    if (dialog != nullptr) {
        const double closing = Now();
        PostMessageW(dialog, WM_CHAR, L'x', 1);
        HWND wizard = nullptr;
        run.wizard = WaitFor(process.dwProcessId, process.hProcess, L"TForm_Main", closing, wizard);
        if (wizard != nullptr) PostMessageW(wizard, WM_CLOSE, 0, 0);
        run.ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
    }
    if (!run.ended) TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

std::wstring ProgramBeside() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + L"..\\dianbingbu.exe";
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 500;
    std::wstring program = ProgramBeside();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
        if (std::strncmp(argv[i], "--program=", 10) == 0) {
            const std::string path = argv[i] + 10;
            program.assign(path.begin(), path.end());
        }
    }
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    g_countsPerMillisecond = static_cast<double>(frequency.QuadPart) / 1000.0;

    std::vector<double> dialogs;
    std::vector<double> wizards;
    int late = 0;
    int never = 0;
    int unended = 0;
    for (int i = 0; i < runs; ++i) {
        const Run run = StartOnce(program);
        if (run.dialog < 0) {
            ++never;
            std::printf("start %d: no dialog within %.0f s\n", i + 1, kGiveUpMilliseconds / 1000);
        } else {
            dialogs.push_back(run.dialog);
            if (run.dialog > kDialogDeadlineMilliseconds) {
                ++late;
                std::printf("start %d: the dialog came after %.0f ms\n", i + 1, run.dialog);
            }
        }
        if (run.wizard >= 0) wizards.push_back(run.wizard);
        if (run.dialog >= 0 && !run.ended) {
            ++unended;
            std::printf("start %d: the program did not end by its close box\n", i + 1);
        }
        std::fflush(stdout);
    }
    const double slowest = dialogs.empty() ? 0 : *std::max_element(dialogs.begin(), dialogs.end());
    std::printf(
        "%d starts: %d showed the dialog within %.0f ms, %d later, %d never; dialog median %.0f "
        "ms, slowest %.0f ms; wizard after the key, median %.0f ms; %d did not end\n",
        runs, runs - late - never, kDialogDeadlineMilliseconds, late, never,
        dialogs.empty() ? 0 : dbb::bench::Median(dialogs), slowest,
        wizards.empty() ? 0 : dbb::bench::Median(wizards), unended);
    return late + never + unended == 0 ? 0 : 1;
}
