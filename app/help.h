// The welcome dialog shown once, modally, before the wizard window opens. Its labels come from
// its layout; this unit holds only the handlers.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

namespace dbb {

class TForm_Help {
  public:
    TForm_Help();
    TForm_Help(const TForm_Help&) = delete;
    TForm_Help& operator=(const TForm_Help&) = delete;

    // Shows the dialog and returns once it is closed.
    void ShowModal() { window_.ShowModal(); }
    platform::Window& Window() { return window_; }

    void FormClick();
    void FormKeyPress();
    void Image1Click();
    void Label13Click();
    void Label13MouseMove();
    void FormMouseMove();

  private:
    void SetLinkLook(std::string_view label, bool hovered);

    platform::Window window_;
    std::vector<std::string> links_;
};

}  // namespace dbb
