// The program's resident size as the member meets one refusal after another: the wizard shown
// and active, "下一步" pressed on a profile the rules refuse, each box closed by its OK button as
// soon as it appears. The size is read after 200 and after 2,000 boxes: whatever the first boxes
// load (fonts, style, icons) is in by 200, and from there on the size should stay where it is.
//   bench_message_boxes [--boxes=N]
// On the offscreen platform unless QT_QPA_PLATFORM names another (xcb under xvfb-run, say).
#include <malloc.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/qt/application.h"
#include "platform/window.h"
#include "wizard/save_editor.h"

namespace {

constexpr int kWarmBoxes = 200;
// What each box after the first 200 may add, in kilobytes.
constexpr double kGrowthGoalKilobytesPerBox = 0.1;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The heap in use: the resident size hides growth while the heap still has freed memory to
// hand out again.
double HeapMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / 1048576.0;
}

// Silences Qt's notes about what the offscreen platform cannot do, once per box.
void Quiet(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*text*/) {}

}  // namespace

int main(int argc, char* argv[]) {
    int boxes = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--boxes=", 8) == 0) {
            boxes = std::max(kWarmBoxes + 1, std::atoi(argv[i] + 8));
        }
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(Quiet);
    dbb::platform::qt::SetUpFontConfiguration();
    const QApplication application(argc, argv);
    dbb::platform::qt::SetUpApplication();

    dbb::TForm_Main main;
    dbb::platform::Window& wizard = main.Window();
    wizard.Show();
    QWidget* window = QApplication::topLevelWidgets().constFirst();
    window->activateWindow();
    const QDeadlineTimer shown(5000);
    while (QApplication::activeWindow() != window && !shown.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (QApplication::activeWindow() != window) {
        std::fputs("the wizard window never became active\n", stderr);
        return 2;
    }
    // An empty age: every press of "下一步" is refused in a box.
    wizard.SetText("Edit_Age", "");
    auto* next = window->findChild<QAbstractButton*>(QStringLiteral("Btn_Nex1"));

    int closed = 0;
    const auto pressOk = [&closed] {
        QWidget* box = QApplication::activeModalWidget();
        auto* ok = box != nullptr ? box->findChild<QAbstractButton*>() : nullptr;
        if (ok == nullptr) return;
        ok->click();
        ++closed;
    };
    double warm = 0;
    double warmHeap = 0;
    for (int pressed = 1; pressed <= boxes; ++pressed) {
        QTimer::singleShot(0, pressOk);
        next->click();
        if (closed != pressed) {
            std::fprintf(stderr, "press %d of \"下一步\" showed no box\n", pressed);
            return 2;
        }
        if (closed == kWarmBoxes) {
            warm = ResidentMegabytes();
            warmHeap = HeapMegabytes();
        }
    }
    const double last = ResidentMegabytes();
    const double lastHeap = HeapMegabytes();
    const double perBox = (lastHeap - warmHeap) * 1024.0 / (boxes - kWarmBoxes);
    std::printf(
        "message boxes on the %s platform, after %d and after %d boxes: resident %.1f MB "
        "and %.1f MB, heap in use %.2f MB and %.2f MB\n",
        qPrintable(QApplication::platformName()), kWarmBoxes, boxes, warm, last, warmHeap,
        lastHeap);
    std::printf("heap growth per box after the first %d: %.2f KB (goal at most %.2f KB): %s\n",
                kWarmBoxes, perBox, kGrowthGoalKilobytesPerBox,
                perBox <= kGrowthGoalKilobytesPerBox ? "met" : "MISSED");
    return 0;
}
