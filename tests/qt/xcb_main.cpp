// The Qt face's tests that need an X server (Xvfb), under an application object set up as the
// program's is.
#include <QApplication>

#include "platform/qt/application.h"

int RunClipboardTests(int argc, char** argv);

int main(int argc, char** argv) {
    dbb::platform::qt::SetUpFontConfiguration();
    // The suite needs the application object alive while it runs.
    // cppcheck-suppress unreadVariable
    const QApplication application(argc, argv);
    dbb::platform::qt::SetUpApplication();
    return RunClipboardTests(argc, argv);
}
