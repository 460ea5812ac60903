// 点兵簿: the forum's officer sign-up calculator, with Qt 6 windows.
#include <QApplication>

#include "app/application.h"
#include "platform/qt/application.h"

int main(int argc, char* argv[]) {
    dbb::platform::qt::SetUpFontConfiguration();
    const QApplication application(argc, argv);
    dbb::platform::qt::SetUpApplication();
    return dbb::RunProgram();
}
