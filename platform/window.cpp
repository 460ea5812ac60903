#include "platform/window.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/cp936.h"
#include "platform/message_box.h"

namespace dbb::platform {

Window::Window(const FormLayout& layout) : layout_(layout) {
    ids_.reserve(layout_.controls.size());
    for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
        ids_.emplace(layout_.controls[i].name, static_cast<ControlId>(i));
    }
    face_ = CreateFaceWindow(layout_, *this);
}

Window::~Window() = default;

ControlId Window::Id(std::string_view control) const {
    const auto found = ids_.find(control);
    if (found == ids_.end()) {
        throw std::out_of_range("no control " + std::string(control) + " on " + layout_.className);
    }
    return found->second;
}

const ControlRow& Window::Row(std::string_view control) const {
    return layout_.controls[static_cast<std::size_t>(Id(control))];
}

bool Window::Has(std::string_view control) const {
    return ids_.contains(control);
}

void Window::On(std::string_view handlerName, Handler handler) {
    handlers_.insert_or_assign(std::string(handlerName), std::move(handler));
}

std::vector<std::string> Window::UnboundHandlers() const {
    std::vector<std::string> unbound;
    for (const ControlRow& row : layout_.controls) {
        for (const std::string* name :
             {&row.onClick, &row.onMouseMove, &row.onKeyPress, &row.onChange}) {
            if (!name->empty() && !handlers_.contains(*name)) unbound.push_back(*name);
        }
    }
    return unbound;
}

void Window::Run(ControlId control, const std::string& handlerName) {
    if (handlerName.empty()) return;
    const auto handler = handlers_.find(handlerName);
    if (handler == handlers_.end()) return;
    std::string outer =
        std::exchange(sender_, layout_.controls[static_cast<std::size_t>(control)].name);
    try {
        handler->second();
    } catch (...) {
        ShowCurrentError();
    }
    sender_ = std::move(outer);
}

std::string Window::Text(std::string_view control) const {
    return face_->Text(Id(control));
}

void Window::SetText(std::string_view control, std::string_view text) {
    face_->SetText(Id(control), text);
}

bool Window::Enabled(std::string_view control) const {
    return face_->Enabled(Id(control));
}

void Window::SetEnabled(std::string_view control, bool enabled) {
    face_->SetEnabled(Id(control), enabled);
}

bool Window::Checked(std::string_view checkBox) const {
    return face_->Checked(Id(checkBox));
}

void Window::SetChecked(std::string_view checkBox, bool checked) {
    const ControlId id = Id(checkBox);
    if (face_->Checked(id) == checked) return;
    face_->SetChecked(id, checked);
    Run(id, layout_.controls[static_cast<std::size_t>(id)].onClick);
}

int Window::ItemIndex(std::string_view comboBox) const {
    return face_->ItemIndex(Id(comboBox));
}

int Window::PageIndex(std::string_view pageControl) const {
    return face_->PageIndex(Id(pageControl));
}

void Window::ShowPage(std::string_view pageControl, int index) {
    face_->SetPageIndex(Id(pageControl), index);
}

void Window::SetLook(std::string_view control, const Look& look) {
    face_->SetLook(Id(control), look);
}

void Window::SetFocus(std::string_view control) {
    face_->SetFocus(Id(control));
}

void Window::SelectAll(std::string_view box) {
    face_->SelectAll(Id(box));
}

std::vector<std::string> Window::DisplayLines(std::string_view memo) const {
    return face_->DisplayLines(Id(memo));
}

void Window::Show() {
    open_ = true;
    face_->Show();
}

void Window::ShowModal() {
    open_ = true;
    face_->ShowModal();
    open_ = false;
}

void Window::Close() {
    if (!open_) return;
    face_->Close();
}

void Window::Clicked(ControlId control) {
    Run(control, layout_.controls[static_cast<std::size_t>(control)].onClick);
}

void Window::Toggled(ControlId checkBox) {
    Run(checkBox, layout_.controls[static_cast<std::size_t>(checkBox)].onClick);
}

void Window::PageChosen(ControlId pageControl) {
    Run(pageControl, layout_.controls[static_cast<std::size_t>(pageControl)].onChange);
}

void Window::KeyTyped() {
    Run(0, layout_.controls.front().onKeyPress);
}

void Window::MouseMoved(ControlId control) {
    Run(control, layout_.controls[static_cast<std::size_t>(control)].onMouseMove);
}

std::u16string Window::Inserting(ControlId box, std::u16string_view current,
                                 std::u16string_view inserted, std::size_t selectionStart,
                                 std::size_t selectionLength) {
    const ControlRow& row = layout_.controls[static_cast<std::size_t>(box)];
    constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max() / 4;
    const std::size_t limit =
        row.byteLimit > 0 ? static_cast<std::size_t>(row.byteLimit) : kNoLimit;
    Cp936Insertion insertion =
        InsertWithinCp936Bytes(current, inserted, selectionStart, selectionLength, limit,
                               row.kind == ControlKind::Memo ? Lines::Many : Lines::One);
    if (insertion.refused) face_->Notify(box, RefusedCharacterNotice(*insertion.refused));
    return std::move(insertion.allowed);
}

void Window::Closed() {
    open_ = false;
}

}  // namespace dbb::platform
