#include "app/application.h"

#include <memory>

#include "app/help.h"
#include "platform/face.h"
#include "platform/message_box.h"
#include "resources/layouts.h"
#include "wizard/save_editor.h"

namespace dbb {

int RunProgram() {
    try {
        auto help = std::make_unique<TForm_Help>();
        // The wizard is built only once the dialog is closed; the face may get ready for it
        // while the member reads.
        platform::PrepareWhileIdle(MainFormLayout());
        help->ShowModal();
        TForm_Main wizard;
        help.reset();
        wizard.Window().Show();
        platform::RunMessageLoop();
    } catch (...) {
        platform::ShowCurrentError();
    }
    return 0;
}

}  // namespace dbb
