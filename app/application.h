// The application object and the program's start-up.
#pragma once

#include <QApplication>
#include <QString>

namespace dbb {

// The application object: the window icon, and the version once the welcome dialog is closed.
// Errors that escape a handler are caught where the handlers are connected (Guarded), never in
// the toolkit's event delivery.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    // What start-up does once the welcome dialog is closed.
    void Initialize();
};

enum class Welcome {
    WaitForClose,  // the program: the wizard opens once the member has closed the dialog
    DontWait,      // the start-up benchmark: the dialog is shown and start-up goes straight on
};

// Start-up after the application object exists: the welcome dialog, then the wizard window,
// then the message loop until the wizard is closed. Returns the process's exit code, 0.
int RunProgram(Application& application, Welcome welcome = Welcome::WaitForClose);

}  // namespace dbb
