/*
 * Builds a form's rows and resolves their parents' names to row indices in a single pass, which
 * works because a parent must stand above its children.
 */
#include "platform/layout.h"

#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace dbb::platform {

ControlRow& AddRow(FormLayout& layout, ControlKind kind, std::string name, std::string parent,
                   Rect box, std::string text) {
    // The reference lasts only until the next row is added, since the vector may then move its
    // rows.
    ControlRow& row = layout.controls.emplace_back();
    row.kind = kind;
    row.name = std::move(name);
    row.parent = std::move(parent);
    row.box = box;
    row.text = std::move(text);
    return row;
}

std::vector<ControlId> ParentIds(const FormLayout& layout) {
    std::vector<ControlId> parents;
    parents.reserve(layout.controls.size());
    std::unordered_map<std::string_view, ControlId> above;
    for (const ControlRow& row : layout.controls) {
        // The first row is taken as the form, whatever parent it names.
        if (parents.empty()) {
            parents.push_back(-1);
        } else {
            const auto parent = above.find(row.parent);
            if (parent == above.end()) {
                throw std::out_of_range("no control " + row.parent + " above " + row.name);
            }
            parents.push_back(parent->second);
        }
        // If two rows share a name, emplace keeps the first, and later children attach to that
        // one.
        above.emplace(row.name, static_cast<ControlId>(parents.size() - 1));
    }
    return parents;
}

}  // namespace dbb::platform
