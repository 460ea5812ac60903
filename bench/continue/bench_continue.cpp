// A member carries on from his report: "接着填这一份" pressed in the check window, the wizard
// filled page by page and the result page painted. Each run starts from a wizard that shows
// another sign-up's report, as when a member continues from a second one. The goal is 30 ms.
// On the offscreen platform unless QT_QPA_PLATFORM names another (xcb under xvfb-run, say).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/application.h"
#include "rules/report_check.h"
#include "rules/report_reader.h"
#include "tests/support/report_sign_ups.h"
#include "wizard/save_editor.h"

namespace dbb {
namespace {

QWidget* Shown(const char* name) {
    const QWidgetList tops = QApplication::topLevelWidgets();
    const auto found = std::find_if(tops.begin(), tops.end(), [name](const QWidget* top) {
        return top->objectName() == QLatin1String(name) && top->isVisible();
    });
    return found == tops.end() ? nullptr : *found;
}

ReadReport Read(std::size_t signUp) {
    const std::vector<sign_ups::Clicks> table = sign_ups::Table();
    return ReadReports(ReportText(sign_ups::Play(table[signUp]).lines)).front();
}

void Quiet(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*text*/) {}

// From the press to the result page painted: the wizard's pages filled, their steps run, and
// the window painted at once (repaint paints before it returns).
void BM_ContinueToThePaintedResultPage(benchmark::State& state) {
    TForm_Main wizard;
    wizard.Window().Show();
    QApplication::processEvents();
    QWidget* window = Shown("Form_Main");
    if (window == nullptr) {
        state.SkipWithError("the wizard is not shown");
        return;
    }
    // Two sign-ups in turn, each with ticks, names and a biography to fill.
    const ReadReport reports[] = {Read(1), Read(3)};
    const std::vector<Finding> none;
    std::size_t turn = 0;
    for (auto _ : state) {
        wizard.ContinueFrom(reports[turn++ % 2], none);
        window->repaint();
    }
    if (wizard.Window().PageIndex("PageControl") != 4) state.SkipWithError("no result page");
}
BENCHMARK(BM_ContinueToThePaintedResultPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace dbb

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(dbb::Quiet);
    dbb::platform::qt::SetUpFontConfiguration();
    const QApplication application(argc, argv);
    dbb::platform::qt::SetUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
