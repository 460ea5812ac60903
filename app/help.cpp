#include "app/help.h"

#include "dbb_config.h"
#include "platform/face.h"
#include "resources/layouts.h"

namespace dbb {

TForm_Help::TForm_Help() : window_(HelpFormLayout()) {
    window_.On("FormClick", [this] { FormClick(); });
    window_.On("FormKeyPress", [this] { FormKeyPress(); });
    window_.On("Image1Click", [this] { Image1Click(); });
    window_.On("Label13Click", [this] { Label13Click(); });
    window_.On("Label13MouseMove", [this] { Label13MouseMove(); });
    window_.On("FormMouseMove", [this] { FormMouseMove(); });
    for (const platform::ControlRow& row : window_.Layout().controls) {
        if (row.hoverLook) links_.push_back(row.name);
    }
}

void TForm_Help::FormClick() {
    window_.Close();
}

void TForm_Help::FormKeyPress() {
    window_.Close();
}

void TForm_Help::Image1Click() {
    FormClick();
}

void TForm_Help::Label13Click() {
    // The shell's answer is not looked at; the dialog stays open.
    platform::OpenAddress(DBB_FORUM_ADDRESS);
}

void TForm_Help::Label13MouseMove() {
    SetLinkLook(window_.Sender(), true);
}

void TForm_Help::FormMouseMove() {
    for (const std::string& link : links_) SetLinkLook(link, false);
}

// At rest a link has its row's look; hovered, the look its row gives for that.
void TForm_Help::SetLinkLook(std::string_view label, bool hovered) {
    const platform::ControlRow& row = window_.Row(label);
    window_.SetLook(label, hovered ? *row.hoverLook : *row.look);
}

}  // namespace dbb
