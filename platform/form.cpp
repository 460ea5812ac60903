#include "platform/form.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace dbb::platform {

Form::Form(const FormLayout& layout)
    : layout_(layout),
      parents_(ParentIds(layout)),
      children_(layout.controls.size()),
      pageNumbers_(layout.controls.size(), -1),
      looks_(layout.controls.size()) {
    ids_.reserve(layout.controls.size());
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlRow& row = layout.controls[i];
        const auto id = static_cast<ControlId>(i);
        ids_.emplace(row.name, id);
        const ControlId parent = parents_[i];
        if (parent >= 0) {
            std::vector<ControlId>& siblings = children_[Index(parent)];
            if (row.kind == ControlKind::Page) {
                pageNumbers_[i] = static_cast<int>(std::count_if(
                    siblings.begin(), siblings.end(),
                    [this](ControlId sibling) { return Kind(sibling) == ControlKind::Page; }));
            }
            siblings.push_back(id);
        }
        if (row.look) {
            looks_[i] = *row.look;
        } else if (parent >= 0) {
            looks_[i].font = looks_[Index(parent)].font;
        }
    }
}

ControlId Form::Id(std::string_view name) const {
    const std::optional<ControlId> id = Find(name);
    if (!id)
        throw std::out_of_range("no control " + std::string(name) + " on " + layout_.className);
    return *id;
}

std::optional<ControlId> Form::Find(std::string_view name) const {
    const auto found = ids_.find(name);
    if (found == ids_.end()) return std::nullopt;
    return found->second;
}

bool Form::IsContainer(ControlId id) const {
    switch (Kind(id)) {
        case ControlKind::Form:
        case ControlKind::PageControl:
        case ControlKind::Page:
        case ControlKind::GroupBox:
            return true;
        default:
            return false;
    }
}

bool Form::TakesFocus(ControlId id) const {
    switch (Kind(id)) {
        case ControlKind::PageControl:
        case ControlKind::Edit:
        case ControlKind::Memo:
        case ControlKind::ComboBox:
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::ListBox:
            return true;
        default:
            return false;
    }
}

std::vector<ControlId> Form::KeyboardOrder(const ShownPage& shownPage) const {
    std::vector<ControlId> stops;
    Walk(0, shownPage, stops);
    return stops;
}

std::vector<ControlId> Form::OrderedChildren(ControlId container) const {
    std::vector<ControlId> ordered = Children(container);
    std::stable_sort(ordered.begin(), ordered.end(), [this](ControlId a, ControlId b) {
        const int left = Row(a).tabOrder;
        const int right = Row(b).tabOrder;
        if ((left < 0) != (right < 0)) return right < 0;
        return left < right;
    });
    return ordered;
}

std::vector<ControlId> Form::DocumentOrder() const {
    std::vector<ControlId> rows;
    rows.reserve(Size());
    AddInDocumentOrder(0, rows);
    return rows;
}

void Form::AddInDocumentOrder(ControlId container, std::vector<ControlId>& rows) const {
    for (ControlId child : OrderedChildren(container)) {
        rows.push_back(child);
        AddInDocumentOrder(child, rows);
    }
}

void Form::Walk(ControlId container, const ShownPage& shownPage,
                std::vector<ControlId>& stops) const {
    if (Kind(container) == ControlKind::PageControl) {
        const std::vector<ControlId>& pages = Pages(container);
        if (!shownPage) {
            for (ControlId page : pages) Walk(page, shownPage, stops);
            return;
        }
        const int shown = shownPage(container);
        if (shown >= 0 && shown < static_cast<int>(pages.size())) {
            Walk(pages[static_cast<std::size_t>(shown)], shownPage, stops);
        }
        return;
    }
    for (ControlId child : OrderedChildren(container)) {
        if (IsTabStop(child)) stops.push_back(child);
        if (IsContainer(child)) Walk(child, shownPage, stops);
    }
}

}  // namespace dbb::platform
