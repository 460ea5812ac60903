// A window's layout resolved once, before any face sees it: each row's children, a tab control's
// pages and each page's number, the look each row shows after inheritance, and the keyboard's
// order. A face reads its answers here and derives none from the rows itself, so that every
// face builds the same window from the same rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/layout.h"

namespace dbb::platform {

// Where a row stands in the touch arrangement: in its container's line `line` (from 0), from
// its cell `cell` (from 0) over `cells` cells. The form, a page control's pages: line -1.
struct TouchSpot {
    int line = -1;
    int cell = 0;
    int cells = 1;
    bool operator==(const TouchSpot&) const = default;
};

// Whether a label takes its caption's size, each time the caption or its font changes, and
// whether that height leaves room below the characters for an underline the label may show,
// which some fonts draw below their cell.
struct CaptionFit {
    bool fits = false;
    bool underline = false;
    bool operator==(const CaptionFit&) const = default;
};

// A column of a container in the touch arrangement: as wide as the captions in it (only labels
// stand in it), or sharing what width is left with the other columns.
enum class TouchColumn : std::uint8_t { Fit, Share };

class Form {
  public:
    // The layout must outlive the form. A parent that no row above names is an error in the
    // layout (std::out_of_range).
    explicit Form(const FormLayout& layout);

    const FormLayout& Layout() const { return layout_; }
    std::size_t Size() const { return layout_.controls.size(); }
    const ControlRow& Row(ControlId id) const { return layout_.controls[Index(id)]; }
    ControlKind Kind(ControlId id) const { return Row(id).kind; }

    // The control of that name; std::out_of_range for a name the layout lacks.
    ControlId Id(std::string_view name) const;
    std::optional<ControlId> Find(std::string_view name) const;

    // -1 for the form.
    ControlId Parent(ControlId id) const { return parents_[Index(id)]; }
    // In the order of the rows.
    const std::vector<ControlId>& Children(ControlId id) const { return children_[Index(id)]; }
    // A page control's pages, in the order of their tabs.
    const std::vector<ControlId>& Pages(ControlId pageControl) const {
        return Children(pageControl);
    }
    // A page's place among its page control's tabs; -1 for any other row.
    int PageNumber(ControlId id) const { return pageNumbers_[Index(id)]; }
    // The page control that holds the page.
    ControlId PageControlOf(ControlId page) const { return Parent(page); }

    // What a row shows when nobody has changed it: its own look, else its parent's font in the
    // system's text colour (a colour is never inherited).
    const Look& LookOf(ControlId id) const { return looks_[Index(id)]; }

    // The form, a page control, a page or a group box: it holds other rows.
    bool IsContainer(ControlId id) const;
    // A kind that can hold the keyboard's focus (a page control through its tabs).
    bool TakesFocus(ControlId id) const;
    // Reached with Tab: it takes the focus and its row gives it a place in the keyboard's order.
    bool IsTabStop(ControlId id) const { return TakesFocus(id) && Row(id).tabOrder >= 0; }

    // The page a page control shows; none walks every page.
    using ShownPage = std::function<int(ControlId pageControl)>;
    // The tab stops in the order Tab visits them: siblings by their keyboard order, those without
    // one after the others in the order of the rows; a container's stops in the container's
    // place; a page control before its pages' stops, walking only the page shown when asked.
    std::vector<ControlId> KeyboardOrder(const ShownPage& shownPage = {}) const;
    // Every row but the form, each container ahead of the rows it holds and those in the
    // keyboard's order: a face whose Tab key follows the order of its elements builds them in
    // this order, and Tab walks them as KeyboardOrder does. Pages come in the order of their tabs.
    std::vector<ControlId> DocumentOrder() const;
    // Where Tab (or Shift+Tab, `backwards`) goes from `from`: the next stop in the keyboard's order
    // through the pages shown that `reachable` lets the member reach, round from the last to the
    // first; from a control that is no such stop, the first (the last). None when there is none.
    std::optional<ControlId> NextStop(ControlId from, bool backwards, const ShownPage& shownPage,
                                      const std::function<bool(ControlId)>& reachable) const;

    // Shown when the window opens: it and every row above it visible, and no page behind the
    // first on the way. A face may leave the others to be made when their page is first shown.
    bool ShownAtOpening(ControlId id) const;
    // The page behind the first that holds the row, the outermost if pages hold pages: the row
    // is first seen when that page is. -1 for a row no such page holds.
    ControlId WaitsForPage(ControlId id) const;
    // The form itself hears the keys that type characters (a window without a box to type into).
    bool TakesTypedKeys() const { return !Row(0).onKeyPress.empty(); }
    // The row hears the pointer move over it.
    bool ReportsPointer(ControlId id) const { return !Row(id).onMouseMove.empty(); }

    // An autosizing label, or one whose row gives no size, takes its caption's size, its height
    // too: a face whose font is taller than the layout's shows its characters whole. Any other
    // row keeps its box.
    CaptionFit CaptionFitOf(ControlId id) const;

    // The touch arrangement resolved. A line that names a row of another container, a row
    // named twice or a name no row has is an error in the layout (std::invalid_argument,
    // std::out_of_range).
    const TouchSpot& TouchSpotOf(ControlId id) const { return touchSpots_[Index(id)]; }
    // Empty for any row but a container whose rows are placed in lines.
    const std::vector<TouchColumn>& TouchColumns(ControlId container) const {
        return touchColumns_[Index(container)];
    }

  private:
    static std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }
    // A container's rows as the keyboard meets them: by their keyboard order, those without one
    // after the others in the order of the rows.
    std::vector<ControlId> OrderedChildren(ControlId container) const;
    void AddInDocumentOrder(ControlId container, std::vector<ControlId>& rows) const;
    void ArrangeForTouch();
    void Walk(ControlId container, const ShownPage& shownPage, std::vector<ControlId>& stops) const;

    const FormLayout& layout_;
    std::vector<ControlId> parents_;
    std::vector<std::vector<ControlId>> children_;
    std::vector<int> pageNumbers_;
    std::vector<Look> looks_;
    std::vector<TouchSpot> touchSpots_;
    std::vector<std::vector<TouchColumn>> touchColumns_;
    std::unordered_map<std::string_view, ControlId> ids_;
};

}  // namespace dbb::platform
