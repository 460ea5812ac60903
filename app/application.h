// The program's start-up, written once for every face: the welcome dialog, then the wizard
// window, then the message loop until the wizard is closed.
#pragma once

namespace dbb {

// Runs once the face's application object exists. Returns the process's exit code, 0. An error
// that escapes start-up is shown in the application's error box.
int RunProgram();

}  // namespace dbb
