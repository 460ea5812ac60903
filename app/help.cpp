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
    // The links are the labels that answer the pointer with the link's handler.
    for (const platform::ControlRow& row : window_.Layout().controls) {
        if (row.onMouseMove == "Label13MouseMove") links_.push_back(row.name);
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

// At rest the link is bold and blue; hovered it is bold, underlined and lime green.
void TForm_Help::SetLinkLook(std::string_view label, bool hovered) {
    platform::Look look = *window_.Row(label).look;
    look.font.bold = true;
    look.font.underline = hovered;
    look.colour = hovered ? platform::Rgb{0, 255, 0} : platform::Rgb{0, 0, 255};
    window_.SetLook(label, look);
}

}  // namespace dbb
