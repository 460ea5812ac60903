// The Qt face's tests, run under an application object set up as the program's is.
#include <QApplication>
#include <numeric>

#include "platform/qt/application.h"

int RunLayoutTests(int argc, char** argv);
int RunEventsTests(int argc, char** argv);
int RunTextBoxTests(int argc, char** argv);
int RunServicesTests(int argc, char** argv);
int RunWelcomeTests(int argc, char** argv);
int RunApplicationTests(int argc, char** argv);
int RunReadyingTests(int argc, char** argv);
int RunCheckWindowTests(int argc, char** argv);

int main(int argc, char** argv) {
    dbb::platform::qt::SetUpFontConfiguration();
    // The suites need the application object alive while they run.
    // cppcheck-suppress unreadVariable
    const QApplication application(argc, argv);
    dbb::platform::qt::SetUpApplication();
    const auto suites = {RunLayoutTests,   RunEventsTests,     RunTextBoxTests,
                         RunServicesTests, RunWelcomeTests,    RunApplicationTests,
                         RunReadyingTests, RunCheckWindowTests};
    return std::accumulate(suites.begin(), suites.end(), 0,
                           [&](int failed, auto* run) { return failed | run(argc, argv); });
}
