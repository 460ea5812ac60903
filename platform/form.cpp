/*
 * Resolves a layout's rows into tables with one entry per row, indexed by control id, and answers
 * questions about the window from them. The constructor makes one pass from the first row to the
 * last for names, children, page numbers and looks, and then places the rows in touch lines, which
 * needs those tables complete. The methods after that are const: they climb the parents, or walk
 * down the children from row 0, the form. The keyboard's order is worked out anew at each call.
 */
#include "platform/form.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace dbb::platform {

Form::Form(const FormLayout& layout)
    : layout_(layout),
      parents_(ParentIds(layout)),
      children_(layout.controls.size()),
      pageNumbers_(layout.controls.size(), -1),
      looks_(layout.controls.size()),
      touchSpots_(layout.controls.size()),
      touchColumns_(layout.controls.size()) {
    ids_.reserve(layout.controls.size());
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlRow& row = layout.controls[i];
        const auto id = static_cast<ControlId>(i);
        // A control's id is its row's position. emplace keeps the first entry, so if two rows
        // share a name, lookups by that name find the earlier one.
        ids_.emplace(row.name, id);
        const ControlId parent = parents_[i];
        if (parent >= 0) {
            std::vector<ControlId>& siblings = children_[Index(parent)];
            // Counted before this row joins its siblings, so numbers start at 0: a page with one
            // page ahead of it gets 1.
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
            // Reads the parent's resolved look, not its row, so a font passes down through several
            // levels. This relies on parents standing above their children in the rows.
            looks_[i].font = looks_[Index(parent)].font;
        }
    }
    ArrangeForTouch();
}

void Form::ArrangeForTouch() {
    // Each container's lines as the layout gives them, then a line for each row left.
    std::vector<std::vector<std::vector<ControlId>>> lines(Size());
    std::vector<bool> placed(Size(), false);
    for (const TouchLine& line : layout_.touchLines) {
        const ControlId container = Id(line.container);
        std::vector<ControlId>& cells = lines[Index(container)].emplace_back();
        for (const std::string& name : line.cells) {
            const ControlId id = Id(name);
            // Checking the parent here means that a cell can only be a direct child of its
            // container; a row inside a nested group box has to be placed by a line of that group
            // box.
            if (Parent(id) != container || placed[Index(id)]) {
                throw std::invalid_argument("the touch arrangement of " + layout_.className +
                                            " puts " + name + " twice or outside its container");
            }
            placed[Index(id)] = true;
            cells.push_back(id);
        }
    }
    for (std::size_t i = 0; i < Size(); ++i) {
        const auto container = static_cast<ControlId>(i);
        if (!IsContainer(container) || Kind(container) == ControlKind::PageControl) continue;
        for (ControlId child : Children(container)) {
            // Rows that no touch line names follow the layout's own lines, one to a line, in row
            // order.
            if (!placed[Index(child)]) lines[i].push_back({child});
        }
        std::size_t columns = 0;
        for (const std::vector<ControlId>& line : lines[i])
            columns = std::max(columns, line.size());
        // A column fits its captions when only labels stand in it alone.
        std::vector<TouchColumn>& kinds = touchColumns_[i];
        kinds.assign(columns, TouchColumn::Share);
        std::vector<bool> labelsOnly(columns, true);
        std::vector<bool> used(columns, false);
        for (std::size_t n = 0; n < lines[i].size(); ++n) {
            const std::vector<ControlId>& line = lines[i][n];
            for (std::size_t cell = 0; cell < line.size(); ++cell) {
                // The last cell of a short line takes the rest of it.
                const std::size_t span = cell + 1 == line.size() ? columns - cell : 1;
                // With three columns, a line of two cells gives the first a span of 1 and the
                // second a span of 2 (3 - 1).
                touchSpots_[Index(line[cell])] = {static_cast<int>(n), static_cast<int>(cell),
                                                  static_cast<int>(span)};
                // A cell over several columns says nothing about the width of one. With the lines
                // {label, edit} and {check box}, the check box spans both columns, so column 0
                // still counts as labels only and becomes Fit, while the edit keeps column 1 at
                // Share.
                if (span != 1) continue;
                used[cell] = true;
                if (Kind(line[cell]) != ControlKind::Label) labelsOnly[cell] = false;
            }
        }
        for (std::size_t c = 0; c < columns; ++c) {
            if (used[c] && labelsOnly[c]) kinds[c] = TouchColumn::Fit;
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
        // Rows without a place have a negative tabOrder, which plain comparison would put first.
        // Orders 2, -1, 0 come out as 0, 2, -1; the stable sort keeps equal ones in row order.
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

// Recurses into every child, container or not; a row without children ends the descent.
void Form::AddInDocumentOrder(ControlId container, std::vector<ControlId>& rows) const {
    for (ControlId child : OrderedChildren(container)) {
        rows.push_back(child);
        AddInDocumentOrder(child, rows);
    }
}

// Adds the stops below a container, never the container itself: the caller's loop has already
// added a page control that is a stop.
void Form::Walk(ControlId container, const ShownPage& shownPage,
                std::vector<ControlId>& stops) const {
    if (Kind(container) == ControlKind::PageControl) {
        const std::vector<ControlId>& pages = Pages(container);
        if (!shownPage) {
            for (ControlId page : pages) Walk(page, shownPage, stops);
            return;
        }
        const int shown = shownPage(container);
        // An index outside the pages, such as -1, adds no stops from inside the page control.
        if (shown >= 0 && shown < static_cast<int>(pages.size())) {
            Walk(pages[static_cast<std::size_t>(shown)], shownPage, stops);
        }
        return;
    }
    for (ControlId child : OrderedChildren(container)) {
        if (IsTabStop(child)) stops.push_back(child);
        // A container is entered even when it is no stop itself, so a group box's controls are
        // still reached.
        if (IsContainer(child)) Walk(child, shownPage, stops);
    }
}

std::optional<ControlId> Form::NextStop(ControlId from, bool backwards, const ShownPage& shownPage,
                                        const std::function<bool(ControlId)>& reachable) const {
    std::vector<ControlId> stops = KeyboardOrder(shownPage);
    // Filtering comes before the search, so a `from` that has itself become unreachable counts as
    // not found.
    std::erase_if(stops, [&reachable](ControlId stop) { return !reachable(stop); });
    if (stops.empty()) return std::nullopt;
    // Reversing lets one forward search serve both directions. With stops 3, 5, 8, going backwards
    // from 5 searches 8, 5, 3 and gives 3; from 3 it wraps to 8. A lone stop leads back to itself.
    if (backwards) std::reverse(stops.begin(), stops.end());
    const auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end() || std::next(at) == stops.end()) return stops.front();
    return *std::next(at);
}

CaptionFit Form::CaptionFitOf(ControlId id) const {
    const ControlRow& row = Row(id);
    if (row.kind != ControlKind::Label) return {};
    const bool unsized = row.box.w <= 0 || row.box.h <= 0;
    // An underline that appears only under the pointer counts too, so the room for it is asked for
    // from the start.
    const bool underlined =
        LookOf(id).font.underline || (row.hoverLook && row.hoverLook->font.underline);
    const bool fits = unsized || row.autoSize;
    return {.fits = fits, .underline = fits && underlined};
}

bool Form::ShownAtOpening(ControlId id) const {
    for (ControlId at = id; at >= 0; at = Parent(at)) {
        // Page number 0 (the first page) and -1 (not a page) both pass; the climb takes in the row
        // itself and the form.
        if (!Row(at).visible || PageNumber(at) > 0) return false;
    }
    return true;
}

ControlId Form::WaitsForPage(ControlId id) const {
    ControlId page = -1;
    // Starts at the parent, so a page does not wait for itself, though it may wait for an outer
    // one. Later matches overwrite earlier ones on the way up, which leaves the outermost.
    for (ControlId at = Parent(id); at > 0; at = Parent(at)) {
        if (PageNumber(at) > 0) page = at;
    }
    return page;
}

}  // namespace dbb::platform
