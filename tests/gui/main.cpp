// Runs the wizard's Qt tests under the program's own application object, so that an error that
// escapes a handler meets the same catch as in the program.
#include <numeric>

#include "app/application.h"
#include "app/fonts.h"

int RunCp936LimitTests(int argc, char** argv);
int RunLayoutTests(int argc, char** argv);
int RunWizardTests(int argc, char** argv);
int RunTextBoxTests(int argc, char** argv);

int main(int argc, char** argv) {
    // The suites need the application object alive while they run.
    // cppcheck-suppress unreadVariable
    dbb::Application application(argc, argv);
    dbb::InstallFontSubstitutions();
    const auto suites = {RunCp936LimitTests, RunLayoutTests, RunWizardTests, RunTextBoxTests};
    return std::accumulate(suites.begin(), suites.end(), 0,
                           [&](int failed, auto* run) { return failed | run(argc, argv); });
}
