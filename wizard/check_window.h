// The check window: reports pasted (one, or a whole sign-up thread), each read back and checked
// under the rules, one line per sign-up found, the chosen one's findings, and the wizard carried
// on from it. Its controls come from its layout; this unit holds only the handlers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"
#include "rules/report_reader.h"

namespace dbb {

class TForm_Check {
  public:
    // Carries the wizard on from a report and its findings.
    using ContinueWith = std::function<void(const ReadReport&, const std::vector<Finding>&)>;

    explicit TForm_Check(ContinueWith continueWith);
    TForm_Check(const TForm_Check&) = delete;
    TForm_Check& operator=(const TForm_Check&) = delete;

    platform::Window& Window() { return window_; }

    // Handlers, named after their controls.
    void Btn_CheckClick();
    void List_SignUpsChange();
    void Btn_ContinueClick();

  private:
    platform::Window window_;
    ContinueWith continueWith_;
    std::vector<ReadReport> reports_;
    std::vector<std::vector<Finding>> findings_;
};

// "第2份 张飞 3处问题": a sign-up's line in the list.
std::string SignUpLine(std::size_t number, const ReadReport& report,
                       const std::vector<Finding>& findings);

}  // namespace dbb
