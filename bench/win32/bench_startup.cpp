// Runs startup_harness_win32 --bare, --text and --full in turn as whole processes and prints the
// median wall time and peak working set of each, and the program's start-up as a multiple of a
// bare window's. Under Wine all pay the same process start; on Windows the figures are Windows'.
//   bench_startup_win32 [--runs=N]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/windows_headers.h"

namespace {

struct Run {
    double milliseconds;
    double peakMegabytes;
};

std::wstring HarnessPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + L"startup_harness_win32.exe";
}

Run RunOnce(const wchar_t* variant) {
    std::wstring command = L"\"" + HarnessPath() + L"\" " + variant;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start the harness (error %lu)\n", GetLastError());
        std::exit(1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    QueryPerformanceCounter(&end);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0) {
        std::fprintf(stderr, "the harness failed (exit code %lu)\n", exitCode);
        std::exit(1);
    }
    return {static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
                static_cast<double>(frequency.QuadPart),
            static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0)};
}

double Median(std::vector<double> values) {
    // Wine does not always keep the working set of a process that has ended: those runs tell
    // nothing of it.
    std::erase(values, 0.0);
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 11;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    }
    constexpr int kVariants = 3;
    const wchar_t* const variants[kVariants] = {L"--bare", L"--text", L"--full"};
    const char* const names[kVariants] = {"bare Win32 window 471x342", "same with one Chinese line",
                                          "program (welcome + wizard)"};
    for (const wchar_t* variant : variants) RunOnce(variant);  // warm caches first
    std::vector<double> times[kVariants];
    std::vector<double> peaks[kVariants];
    for (int i = 0; i < runs; ++i) {
        for (int v = 0; v < kVariants; ++v) {
            const Run run = RunOnce(variants[v]);
            times[v].push_back(run.milliseconds);
            peaks[v].push_back(run.peakMegabytes);
        }
    }
    std::printf("start-up until the windows are painted, %d runs each, whole processes\n", runs);
    std::printf("%-28s %10s %16s\n", "", "median ms", "median peak MB");
    for (int v = 0; v < kVariants; ++v) {
        if (Median(peaks[v]) > 0) {
            std::printf("%-28s %10.1f %16.1f\n", names[v], Median(times[v]), Median(peaks[v]));
        } else {
            std::printf("%-28s %10.1f %16s\n", names[v], Median(times[v]), "n/a");
        }
    }
    const double ratio = Median(times[2]) / Median(times[0]);
    std::printf("time: %.2f x the bare window (target 1.20 x): %s\n", ratio,
                ratio <= 1.2 ? "met" : "missed");
    std::printf("against the window with Chinese text: %.2f x\n",
                Median(times[2]) / Median(times[1]));
    if (Median(peaks[0]) > 0 && Median(peaks[2]) > 0) {
        std::printf("memory: %+.1f MB over the bare window\n", Median(peaks[2]) - Median(peaks[0]));
    }
    return 0;
}
