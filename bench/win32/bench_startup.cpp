// The Windows program's start-up against bare Win32 windows, in two parts: launch to the welcome
// dialog painted, against a bare window with one Chinese line, and the dialog's closing to the
// wizard painted. Each run is a whole process of startup_harness_win32; the variants alternate
// and the medians are compared. Under Wine all pay the same process start; on Windows the
// figures are Windows'.
//   bench_startup_win32 [--runs=N]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/statistics.h"
#include "platform/win32/windows_headers.h"

namespace {

// The goals: the first window against the floor, and the wizard's wait under Wine.
constexpr double kFirstWindowRatioGoal = 1.2;
constexpr double kWizardMillisecondsGoal = 150.0;

// How long the dialog is up before the member closes it: about the quickest anyone reacts to
// a window that has just appeared, let alone reads it.
constexpr int kMemberClosesAfterMilliseconds = 200;

struct Moment {
    long long count = 0;
    double peakMegabytes = 0;
};
using Moments = std::map<std::string, Moment>;

double g_countsPerMillisecond = 1;

std::wstring HarnessPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + L"startup_harness_win32.exe";
}

// Runs the harness once with `arguments` and returns the moments it reported, with its launch
// as "launch".
Moments RunOnce(const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) {
        std::fprintf(stderr, "cannot make a pipe (error %lu)\n", GetLastError());
        std::exit(1);
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::wstring command = L"\"" + HarnessPath() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    LARGE_INTEGER launch{};
    QueryPerformanceCounter(&launch);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start the harness (error %lu)\n", GetLastError());
        std::exit(1);
    }
    CloseHandle(writeEnd);
    std::string text;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0) {
        std::fprintf(stderr, "the harness failed (exit code %lu)\n", exitCode);
        std::exit(1);
    }
    Moments moments{{"launch", {launch.QuadPart, 0}}};
    std::istringstream lines(text);
    std::string name;
    long long count = 0;
    double peakKilobytes = 0;
    while (lines >> name >> count >> peakKilobytes) moments[name] = {count, peakKilobytes / 1024};
    return moments;
}

using dbb::bench::Median;
using dbb::bench::Quartiles;

struct Series {
    std::vector<double> firstMilliseconds;
    std::vector<double> firstPeakMegabytes;
    std::vector<double> wizardMilliseconds;  // from the dialog's closing
};

double Between(const Moments& moments, const char* from, const char* to) {
    for (const char* name : {from, to}) {
        if (!moments.contains(name)) {
            std::fprintf(stderr, "the harness did not report the moment '%s'\n", name);
            std::exit(1);
        }
    }
    return static_cast<double>(moments.at(to).count - moments.at(from).count) /
           g_countsPerMillisecond;
}

void Add(Series& series, const Moments& moments) {
    series.firstMilliseconds.push_back(Between(moments, "launch", "first"));
    series.firstPeakMegabytes.push_back(moments.at("first").peakMegabytes);
    if (moments.contains("wizard")) {
        series.wizardMilliseconds.push_back(Between(moments, "closing", "wizard"));
    }
}

const char* Verdict(bool met) {
    return met ? "met" : "missed";
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 11;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(2, std::atoi(argv[i] + 7));
    }
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    g_countsPerMillisecond = static_cast<double>(frequency.QuadPart) / 1000.0;

    const std::wstring bareRun = L"--bare";
    const std::wstring textRun = L"--text";
    const std::wstring programRun = L"--program " + std::to_wstring(kMemberClosesAfterMilliseconds);
    const std::wstring closedAtOnceRun = L"--program 0";
    // One of each first, so that all start from warm file caches.
    for (const std::wstring* run : {&bareRun, &textRun, &programRun}) RunOnce(*run);
    Series bare;
    Series text;
    Series program;
    Series closedAtOnce;
    for (int i = 0; i < runs; ++i) {
        Add(bare, RunOnce(bareRun));
        Add(text, RunOnce(textRun));
        Add(program, RunOnce(programRun));
        Add(closedAtOnce, RunOnce(closedAtOnceRun));
    }

    std::printf("start-up to the first window painted, %d alternating runs each, whole processes\n",
                runs);
    std::printf("%-34s %10s %17s %15s\n", "", "median ms", "(middle half)", "peak MB so far");
    const auto row = [](const char* name, const Series& series) {
        const auto [low, high] = Quartiles(series.firstMilliseconds);
        std::printf("%-34s %10.1f %7.1f .. %6.1f %15.1f\n", name, Median(series.firstMilliseconds),
                    low, high, Median(series.firstPeakMegabytes));
    };
    row("bare Win32 window 471x342", bare);
    row("floor: the same, one Chinese line", text);
    row("program: the welcome dialog", program);

    const double ratio = Median(program.firstMilliseconds) / Median(text.firstMilliseconds);
    std::printf(
        "first window: %.2f x the floor (goal at most %.2f x): %s; %.2f x the bare window\n", ratio,
        kFirstWindowRatioGoal, Verdict(ratio <= kFirstWindowRatioGoal),
        Median(program.firstMilliseconds) / Median(bare.firstMilliseconds));
    std::printf("first window, peak memory: %+.1f MB over the floor\n",
                Median(program.firstPeakMegabytes) - Median(text.firstPeakMegabytes));
    const double wizard = Median(program.wizardMilliseconds);
    const auto [wizardLow, wizardHigh] = Quartiles(program.wizardMilliseconds);
    std::printf(
        "wizard painted %.1f ms (middle half %.1f .. %.1f) after the dialog's closing, closed %d "
        "ms after it appeared (goal at most %.0f ms under Wine): %s\n",
        wizard, wizardLow, wizardHigh, kMemberClosesAfterMilliseconds, kWizardMillisecondsGoal,
        Verdict(wizard <= kWizardMillisecondsGoal));
    const auto [atOnceLow, atOnceHigh] = Quartiles(closedAtOnce.wizardMilliseconds);
    std::printf(
        "  with the dialog closed the moment it is painted: %.1f ms (middle half %.1f .. %.1f)\n",
        Median(closedAtOnce.wizardMilliseconds), atOnceLow, atOnceHigh);
    return 0;
}
