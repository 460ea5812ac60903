/*
 * Offers a face's services without drawing: boxes and opened addresses are recorded for a caller
 * to take, and scripts stand in for the member at a modal window and for the message loop. The
 * records and scripts are shared by all windows and have no lock. A script has to be set before
 * the window or loop that should run it.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/headless/headless_window.h"
#include "platform/utf.h"

namespace dbb::headless {

namespace {

std::vector<ShownBox>& Boxes() {
    static std::vector<ShownBox> boxes;
    return boxes;
}

std::vector<std::string>& OpenedAddresses() {
    static std::vector<std::string> addresses;
    return addresses;
}

std::function<void(Hands&)>& ModalScript() {
    static std::function<void(Hands&)> script;
    return script;
}

std::function<void()>& LoopScript() {
    static std::function<void()> script;
    return script;
}

}  // namespace

void HeadlessWindow::ShowModal() {
    // The script stays set and runs for every later modal window until replaced. With none set,
    // the window closes straight away.
    if (const auto& script = ModalScript()) {
        Hands hands(*this);
        script(hands);
    }
    Close();
}

std::vector<ShownBox> TakeBoxes() {
    // Taking empties the record, so each box is returned once.
    return std::exchange(Boxes(), {});
}

std::vector<std::string> TakeOpenedAddresses() {
    return std::exchange(OpenedAddresses(), {});
}

void SetModalScript(std::function<void(Hands&)> script) {
    ModalScript() = std::move(script);
}

void SetMessageLoopScript(std::function<void()> script) {
    LoopScript() = std::move(script);
}

}  // namespace dbb::headless

// ---- The face's services ----

namespace dbb::platform {

std::unique_ptr<FaceWindow> CreateFaceWindow(const Form& form, WindowEvents& events) {
    return std::make_unique<headless::HeadlessWindow>(form, events);
}

void ShowNativeBox(BoxKind kind, std::string_view text) {
    // The text is copied because the view need not outlive this call.
    headless::Boxes().push_back({kind, std::string(text)});
}

void OpenAddress(std::string_view address) {
    headless::OpenedAddresses().emplace_back(address);
}

// Nothing here is drawn or slow to build the first time: there is nothing to get ready.
void PrepareWhileIdle(const FormLayout& /*next*/) {}

void RunMessageLoop() {
    // Returns as soon as the script does, or at once without one.
    if (const auto& script = headless::LoopScript()) script();
}

}  // namespace dbb::platform
