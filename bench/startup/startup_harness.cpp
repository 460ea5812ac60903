// One start-up, then quit, once the windows that matter have been painted:
//   --program [MS]  the program's own start-up: the welcome dialog, closed MS milliseconds after
//                   it is painted (0 if not given), then the wizard window until its first paint
//   --floor    what any Qt program pays for its first window: a bare window of the wizard's size
//              with one line of Chinese in a label, 宋体 12 pixels, which Qt's substitution table
//              maps onto the Song face and the system's font configuration finds; none of the
//              program's own set-up
// Each moment is written to file descriptor 3, when it is open, as a line
// "NAME SECONDS PEAK_KB CPU_SECONDS": the monotonic clock, the process's peak resident memory so
// far and the processor time it has used so far. The moments are
//   first   the first window has been painted and handed to the screen
//   closing the welcome dialog is being closed (program only)
//   wizard  the wizard window has been painted and handed to the screen (program only)
// Under callgrind, each moment is a function of its own (StartupMoment_first ...), so that
// --dump-before=StartupMoment_* splits the instruction counts at them.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "app/application.h"
#include "platform/qt/application.h"

namespace {

constexpr int kReportDescriptor = 3;

void Report(const char* moment) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    char line[128];
    const int length =
        std::snprintf(line, sizeof line, "%s %lld.%09ld %ld %.6f\n", moment,
                      static_cast<long long>(now.tv_sec), now.tv_nsec, usage.ru_maxrss, cpu);
    if (length > 0) {
        // No descriptor when run by hand: the moments are then of no one's interest.
        [[maybe_unused]] const ssize_t written =
            write(kReportDescriptor, line, static_cast<std::size_t>(length));
    }
}

}  // namespace

// Kept out of line and apart, so that a profiler sees each moment as a call.
extern "C" {
__attribute__((noinline)) void StartupMoment_first() {
    Report("first");
}
__attribute__((noinline)) void StartupMoment_closing() {
    Report("closing");
}
__attribute__((noinline)) void StartupMoment_wizard() {
    Report("wizard");
}
}

namespace {

// Watches every top-level window's first paint. Each moment is taken once the paint has been
// handed to the screen, which Qt does right after the paint events, before any event posted
// during them is delivered.
class FirstPaints final : public QObject {
  public:
    // closeAfter: how long the dialog stays up once painted; none for the floor.
    explicit FirstPaints(std::optional<int> closeAfter) : closeAfter_(closeAfter) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        // A window drawn into an image while hidden is not on screen.
        if (!window->isWindow() || !window->isVisible() || painted_.contains(window)) return false;
        painted_.insert(window);
        if (painted_.size() == 1) {
            QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(window)] {
                StartupMoment_first();
                if (!closeAfter_) {
                    QCoreApplication::quit();
                    return;
                }
                const auto close = [dialog] {
                    StartupMoment_closing();
                    if (dialog) dialog->close();
                };
                // Closed at once, the dialog goes before anything queued behind its paint.
                if (*closeAfter_ == 0) {
                    close();
                } else {
                    QTimer::singleShot(*closeAfter_, this, close);
                }
            });
        } else {
            QTimer::singleShot(0, this, [] {
                StartupMoment_wizard();
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    std::optional<int> closeAfter_;
    QSet<QObject*> painted_;
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool program = argc > 1 && std::strcmp(argv[1], "--program") == 0;
    if (!program && (argc < 2 || std::strcmp(argv[1], "--floor") != 0)) {
        std::fputs("usage: startup_harness --program [MS] | --floor\n", stderr);
        return 2;
    }
    std::optional<int> closeAfter;
    if (program) {
        closeAfter = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;
        dbb::platform::qt::SetUpFontConfiguration();
    }
    const QApplication application(argc, argv);
    FirstPaints firstPaints(closeAfter);
    QApplication::instance()->installEventFilter(&firstPaints);
    if (program) {
        dbb::platform::qt::SetUpApplication();
        return dbb::RunProgram();
    }
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
    QWidget window;
    window.setFixedSize(471, 342);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    auto* label = new QLabel(QStringLiteral("栖梧文苑 点兵簿"), &window);
    label->setFont(font);
    window.show();
    return QApplication::exec();
}
