// The program's start-up against the floor, a bare Qt window showing one line of Chinese: each
// runs as a whole process on the offscreen platform, alternating, and the medians are compared.
// The wizard's wait is timed from the dialog's closing, a member's quickest after it appeared,
// and, for comparison, with the dialog closed the moment it is painted, which no member does.
//   bench_startup [--runs=N] [--instructions] [--platform=xcb]
// --platform=xcb measures on the X server the display names (under xvfb-run, say), as a member
// runs the program; offscreen is the default.
// --instructions also counts the instructions of one run of each under callgrind (valgrind
// must be installed; it takes a minute). By hand, the same count is
//   valgrind --tool=callgrind --dump-before='StartupMoment_*' build/bench/startup_harness --program
//   200
// with QT_QPA_PLATFORM=offscreen: callgrind.out.PID.1 holds the instructions up to the first
// window, .3 those from the dialog's closing to the wizard's paint.
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "bench/statistics.h"

namespace {

constexpr int kReportDescriptor = 3;

// The Qt platform the runs are measured on.
std::string platform = "offscreen";

// The goals, against the floor.
constexpr double kTimeRatioGoal = 0.95;
constexpr double kExtraMegabytesGoal = 3.0;
constexpr double kFirstWindowInstructionsGoal = 60e6;
constexpr double kWizardMillisecondsGoal = 10.0;

// How long the dialog is up before the member closes it: about the quickest anyone reacts to
// a window that has just appeared, let alone reads it.
constexpr int kMemberClosesAfterMilliseconds = 200;

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Moment {
    double seconds = 0;
    long peakKilobytes = 0;
    double cpuSeconds = 0;
};

// The moments the harness reported, by name.
using Moments = std::map<std::string, Moment>;

// Runs the harness once with `variant` (its arguments), with `prefix` before it on the command
// line (a profiler, or nothing), and returns its moments; the launch is the moment "launch".
Moments RunOnce(const std::vector<std::string>& variant,
                const std::vector<std::string>& prefix = {}) {
    int report[2];
    if (pipe(report) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::vector<std::string> words = prefix;
    words.emplace_back(DBB_STARTUP_HARNESS);
    words.insert(words.end(), variant.begin(), variant.end());
    std::vector<char*> arguments(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), arguments.begin(),
                   [](std::string& word) { return word.data(); });

    const double launch = Now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        // The read end first: it may hold the very descriptor the report goes to.
        close(report[0]);
        dup2(report[1], kReportDescriptor);
        if (report[1] != kReportDescriptor) close(report[1]);
        // Qt's start-up notices would bury the figures; a failure still shows in the status.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    close(report[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got = 0; (got = read(report[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s%s %s failed (status %d)\n", prefix.empty() ? "" : "profiled ",
                     DBB_STARTUP_HARNESS, variant.front().c_str(), status);
        std::exit(1);
    }
    Moments moments{{"launch", {launch, 0, 0}}};
    std::istringstream lines(text);
    std::string name;
    Moment moment;
    while (lines >> name >> moment.seconds >> moment.peakKilobytes >> moment.cpuSeconds) {
        moments[name] = moment;
    }
    return moments;
}

using dbb::bench::Median;
using dbb::bench::Quartiles;

struct Series {
    std::vector<double> firstMilliseconds;
    std::vector<double> firstCpuMilliseconds;
    std::vector<double> firstPeakMegabytes;
    std::vector<double> wizardMilliseconds;  // from the dialog's closing
};

void Add(Series& series, const Moments& moments) {
    const auto at = [&](const char* name) {
        const auto found = moments.find(name);
        if (found == moments.end()) {
            std::fprintf(stderr, "the harness did not report the moment '%s'\n", name);
            std::exit(1);
        }
        return found->second;
    };
    series.firstMilliseconds.push_back((at("first").seconds - at("launch").seconds) * 1e3);
    series.firstCpuMilliseconds.push_back(at("first").cpuSeconds * 1e3);
    series.firstPeakMegabytes.push_back(static_cast<double>(at("first").peakKilobytes) / 1024.0);
    if (moments.contains("wizard")) {
        series.wizardMilliseconds.push_back((at("wizard").seconds - at("closing").seconds) * 1e3);
    }
}

const char* Verdict(bool met) {
    return met ? "met" : "missed";
}

// The instructions of each part of one profiled run, in the order callgrind dumped them: up to
// the first moment, between the moments, and the rest.
std::vector<double> CountInstructions(const std::vector<std::string>& variant) {
    char directory[] = "/tmp/bench_startup.XXXXXX";
    if (mkdtemp(directory) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const std::string out = std::string(directory) + "/callgrind.out";
    RunOnce(variant, {"valgrind", "--tool=callgrind", "--quiet", "--dump-before=StartupMoment_*",
                      "--callgrind-out-file=" + out});
    // Dumps are numbered from 1 in their order; the last one, at the end, may carry no number.
    std::map<int, double> parts;
    DIR* listing = opendir(directory);
    while (const dirent* entry = listing != nullptr ? readdir(listing) : nullptr) {
        const std::string name = entry->d_name;
        if (name.rfind("callgrind.out", 0) != 0) continue;
        const std::size_t dot = name.find('.', std::strlen("callgrind.out"));
        const int part = dot == std::string::npos ? 1'000'000 : std::atoi(name.c_str() + dot + 1);
        std::ifstream file(std::string(directory) + '/' + name);
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
                parts[part] = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
            }
        }
        std::remove((std::string(directory) + '/' + name).c_str());
    }
    if (listing != nullptr) closedir(listing);
    rmdir(directory);
    std::vector<double> counts;
    counts.reserve(parts.size());
    for (const auto& [part, count] : parts) counts.push_back(count);
    return counts;
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    bool instructions = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(2, std::atoi(argv[i] + 7));
        if (std::strcmp(argv[i], "--instructions") == 0) instructions = true;
        if (std::strncmp(argv[i], "--platform=", 11) == 0) platform = argv[i] + 11;
    }
    // One of each first, so that both start from warm file caches.
    const std::vector<std::string> floorRun = {"--floor"};
    const std::vector<std::string> programRun = {"--program",
                                                 std::to_string(kMemberClosesAfterMilliseconds)};
    const std::vector<std::string> closedAtOnceRun = {"--program", "0"};
    RunOnce(floorRun);
    RunOnce(programRun);
    Series floor;
    Series program;
    Series closedAtOnce;
    for (int i = 0; i < runs; ++i) {
        Add(floor, RunOnce(floorRun));
        Add(program, RunOnce(programRun));
        Add(closedAtOnce, RunOnce(closedAtOnceRun));
    }

    std::printf("start-up to the first window on screen, %d alternating runs each, %s\n", runs,
                platform.c_str());
    std::printf("%-34s %10s %17s %10s %16s\n", "", "median ms", "(middle half)", "cpu ms",
                "median peak MB");
    const auto row = [](const char* name, const Series& series) {
        const auto [low, high] = Quartiles(series.firstMilliseconds);
        std::printf("%-34s %10.1f %7.1f .. %6.1f %10.1f %16.1f\n", name,
                    Median(series.firstMilliseconds), low, high,
                    Median(series.firstCpuMilliseconds), Median(series.firstPeakMegabytes));
    };
    row("floor: bare window, one Chinese line", floor);
    row("program: the welcome dialog", program);

    const double ratio = Median(program.firstMilliseconds) / Median(floor.firstMilliseconds);
    const double extra = Median(program.firstPeakMegabytes) - Median(floor.firstPeakMegabytes);
    const double wizard = Median(program.wizardMilliseconds);
    const auto [wizardLow, wizardHigh] = Quartiles(program.wizardMilliseconds);
    // The processor time is the steadier figure on a busy machine; the goal is the member's wait.
    const double cpuRatio =
        Median(program.firstCpuMilliseconds) / Median(floor.firstCpuMilliseconds);
    std::printf(
        "first window, time: %.2f x the floor (goal at most %.2f x): %s; processor time "
        "%.2f x\n",
        ratio, kTimeRatioGoal, Verdict(ratio <= kTimeRatioGoal), cpuRatio);
    std::printf("first window, peak memory: %+.1f MB over the floor (goal at most %+.1f MB): %s\n",
                extra, kExtraMegabytesGoal, Verdict(extra <= kExtraMegabytesGoal));
    std::printf(
        "wizard on screen %.1f ms (middle half %.1f .. %.1f) after the dialog's closing, "
        "closed %d ms after it appeared (goal at most %.0f ms): %s\n",
        wizard, wizardLow, wizardHigh, kMemberClosesAfterMilliseconds, kWizardMillisecondsGoal,
        Verdict(wizard <= kWizardMillisecondsGoal));
    const auto [atOnceLow, atOnceHigh] = Quartiles(closedAtOnce.wizardMilliseconds);
    std::printf(
        "  with the dialog closed the moment it is painted, before anything could be readied: "
        "%.1f ms (middle half %.1f .. %.1f)\n",
        Median(closedAtOnce.wizardMilliseconds), atOnceLow, atOnceHigh);

    if (!instructions) return 0;
    const std::vector<double> floorParts = CountInstructions(floorRun);
    const std::vector<double> programParts = CountInstructions(programRun);
    if (floorParts.empty() || programParts.size() < 3) {
        std::fputs("callgrind's counts were not found\n", stderr);
        return 1;
    }
    const double programTotal = std::accumulate(programParts.begin(), programParts.end(), 0.0);
    const double firstWindow = programParts[0];
    std::printf(
        "instructions to the first window: %.1f M, the floor's %.1f M (%.2f x); "
        "goal at most %.0f M: %s\n",
        firstWindow / 1e6, floorParts[0] / 1e6, firstWindow / floorParts[0],
        kFirstWindowInstructionsGoal / 1e6, Verdict(firstWindow <= kFirstWindowInstructionsGoal));
    std::printf(
        "instructions from the dialog's closing to the wizard on screen: %.1f M; "
        "in all, to the end: %.1f M\n",
        programParts[2] / 1e6, programTotal / 1e6);
    return 0;
}
