#include "app/application.h"

#include <QIcon>
#include <QScreen>
#include <memory>

#include "app/fonts.h"
#include "app/help.h"
#include "dbb_config.h"
#include "wizard/message_box.h"
#include "wizard/save_editor.h"

namespace dbb {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Set before the first window, so that the welcome dialog carries the icon as well. The
    // application's name is left alone: message boxes show the executable's name.
    // Title bars and task bars show 16 to 64 pixels; the menu takes the installed large icons.
    // Decoding the 256-pixel image here would cost more than building a window.
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/dianbingbu-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
}

void Application::Initialize() {
    setApplicationVersion(QStringLiteral(DBB_VERSION));
}

int RunProgram(Application& application, Welcome welcome) {
    try {
        InstallFontSubstitutions();
        auto help = std::make_unique<TForm_Help>();
        if (welcome == Welcome::WaitForClose) {
            help->exec();
        } else {
            help->show();
        }
        application.Initialize();
        TForm_Main wizard;
        help.reset();
        const QRect desktop = wizard.screen()->availableGeometry();
        wizard.move(desktop.center() - wizard.rect().center());
        wizard.show();
        Application::exec();
    } catch (...) {
        ShowCurrentError();
    }
    return 0;
}

}  // namespace dbb
