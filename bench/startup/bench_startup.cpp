// Runs startup_harness --bare, --text and --full in turn as whole processes on the offscreen
// platform and prints the median wall time and peak resident memory of each.
//   bench_startup [--runs=N]     (other arguments are ignored)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    double milliseconds;
    long peakKilobytes;
};

Run RunOnce(const char* variant) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt's start-up notices would bury the figures; a failure still shows in the status.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
        execl(DBB_STARTUP_HARNESS, DBB_STARTUP_HARNESS, variant, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_harness %s failed (status %d)\n", variant, status);
        std::exit(1);
    }
    return {elapsed.count(), usage.ru_maxrss};
}

template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Summary {
    double milliseconds;
    double peakMegabytes;
};

Summary Summarise(const std::vector<Run>& runs) {
    std::vector<double> times;
    std::vector<long> peaks;
    for (const Run& run : runs) {
        times.push_back(run.milliseconds);
        peaks.push_back(run.peakKilobytes);
    }
    return {Median(times), static_cast<double>(Median(peaks)) / 1024.0};
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    }
    const char* const variants[] = {"--bare", "--text", "--full"};
    const char* const names[] = {"bare window 471x342", "same with one Chinese line",
                                 "program: welcome then wizard"};
    // One of each first, so that all start from warm file caches.
    for (const char* variant : variants) RunOnce(variant);
    std::vector<Run> runsOf[3];
    for (int i = 0; i < runs; ++i) {
        for (int v = 0; v < 3; ++v) runsOf[v].push_back(RunOnce(variants[v]));
    }
    Summary summaries[3];
    std::printf(
        "start-up until the program's windows are painted, %d runs each, offscreen platform\n",
        runs);
    std::printf("%-28s %10s %16s\n", "", "median ms", "median peak MB");
    for (int v = 0; v < 3; ++v) {
        summaries[v] = Summarise(runsOf[v]);
        std::printf("%-28s %10.1f %16.1f\n", names[v], summaries[v].milliseconds,
                    summaries[v].peakMegabytes);
    }
    const Summary& bare = summaries[0];
    const Summary& text = summaries[1];
    const Summary& full = summaries[2];
    const double ratio = full.milliseconds / bare.milliseconds;
    const double extra = full.peakMegabytes - bare.peakMegabytes;
    std::printf("time: %.2f x the bare window (target 1.20 x): %s\n", ratio,
                ratio <= 1.2 ? "met" : "missed");
    std::printf("memory: %+.1f MB over the bare window (target 8 MB): %s\n", extra,
                extra <= 8.0 ? "met" : "missed");
    std::printf("against the window with Chinese text: %.2f x, %+.1f MB\n",
                full.milliseconds / text.milliseconds, full.peakMegabytes - text.peakMegabytes);
    return 0;
}
