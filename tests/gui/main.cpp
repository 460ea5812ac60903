// Runs the wizard's Qt tests under the program's own application object, so that an error that
// escapes a handler meets the same catch as in the program.
#include "app/application.h"
#include "app/fonts.h"

int RunGb2312LimitTests(int argc, char** argv);
int RunLayoutTests(int argc, char** argv);
int RunWizardTests(int argc, char** argv);
int RunTextBoxTests(int argc, char** argv);

int main(int argc, char** argv) {
    dbb::Application application(argc, argv);
    dbb::InstallFontSubstitutions();
    int failed = 0;
    for (auto* run : {RunGb2312LimitTests, RunLayoutTests, RunWizardTests, RunTextBoxTests}) {
        failed |= run(argc, argv);
    }
    return failed;
}
