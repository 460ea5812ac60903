// The application object and the program's start-up.
#pragma once

#include <QApplication>
#include <QString>

namespace dbb {

// The one place where an error that escapes an event handler is caught: it is shown in the
// error box and the program goes on.
class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    // What start-up does once the welcome dialog is closed.
    void Initialize();

    bool notify(QObject* receiver, QEvent* event) override;
};

// The error box: the message with a full stop added, an error icon and OK.
void ShowErrorBox(const QString& message);

// Shows the error being handled; call it inside a catch block. Anything that is no
// std::exception shows as an error with an empty message.
void ShowCurrentError();

enum class Welcome {
    WaitForClose,  // the program: the wizard opens once the member has closed the dialog
    DontWait,      // the start-up benchmark: the dialog is shown and start-up goes straight on
};

// Start-up after the application object exists: the welcome dialog, then the wizard window,
// then the message loop until the wizard is closed. Returns the process's exit code, 0.
int RunProgram(Application& application, Welcome welcome = Welcome::WaitForClose);

}  // namespace dbb
