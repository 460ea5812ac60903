// The layout resolved once for every face: which rows a row holds, the pages of a tab control,
// the look a row inherits, and the order the Tab key walks.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace dbb::platform {
namespace {

class FormTest : public ::testing::Test {
  protected:
    ControlRow& Add(ControlKind kind, std::string name, std::string parent, int tabOrder = -1) {
        ControlRow& row = AddRow(layout_, kind, std::move(name), std::move(parent));
        row.tabOrder = tabOrder;
        return row;
    }

    std::vector<std::string> Names(const Form& form, const std::vector<ControlId>& ids) const {
        std::vector<std::string> names(ids.size());
        std::transform(ids.begin(), ids.end(), names.begin(),
                       [&form](ControlId id) { return form.Row(id).name; });
        return names;
    }

    // A window with tabs over two pages, a group box on each, and controls in and out of the
    // keyboard's order.
    void BuildTabbedWindow() {
        Add(ControlKind::Form, "Form", "");
        Add(ControlKind::Button, "Help", "Form", 1);
        Add(ControlKind::PageControl, "Tabs", "Form", 0);
        Add(ControlKind::Page, "One", "Tabs");
        Add(ControlKind::Label, "Caption", "One");
        Add(ControlKind::Button, "Next", "One", 2);
        Add(ControlKind::Edit, "Name", "One", 0);
        Add(ControlKind::GroupBox, "Ordered", "One", 1);
        Add(ControlKind::CheckBox, "Second", "Ordered", 1);
        Add(ControlKind::CheckBox, "First", "Ordered", 0);
        Add(ControlKind::Memo, "Notes", "One");  // read only, out of the keyboard's way
        Add(ControlKind::Page, "Two", "Tabs");
        Add(ControlKind::GroupBox, "Unordered", "Two");
        Add(ControlKind::ComboBox, "Pick", "Unordered", 0);
        Add(ControlKind::Button, "Back", "Two", 0);
    }

    FormLayout layout_;
};

TEST_F(FormTest, KnowsEachRowsChildrenAndEachPagesPlaceAmongTheTabs) {
    BuildTabbedWindow();
    const Form form(layout_);
    const ControlId tabs = form.Id("Tabs");
    EXPECT_EQ(Names(form, form.Pages(tabs)), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(form.PageNumber(form.Id("One")), 0);
    EXPECT_EQ(form.PageNumber(form.Id("Two")), 1);
    EXPECT_EQ(form.PageNumber(form.Id("Next")), -1);
    EXPECT_EQ(form.PageControlOf(form.Id("Two")), tabs);
    EXPECT_EQ(Names(form, form.Children(form.Id("Ordered"))),
              (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(form.Parent(0), -1);
    EXPECT_EQ(form.Find("Nothing"), std::nullopt);
    EXPECT_THROW(form.Id("Nothing"), std::out_of_range);
}

TEST_F(FormTest, AParentNoRowAboveNamesIsAnErrorInTheLayout) {
    Add(ControlKind::Form, "Form", "");
    Add(ControlKind::Button, "Early", "Later");
    Add(ControlKind::GroupBox, "Later", "Form");
    EXPECT_THROW(Form{layout_}, std::out_of_range);
}

TEST_F(FormTest, ARowWithoutALookTakesItsParentsFontButNeverItsColour) {
    const Font song{"宋体", 12, false, false, Charset::Gb2312};
    const Font bold{"宋体", 16, true, false, Charset::Ansi};
    constexpr Rgb kRed{255, 0, 0};
    Add(ControlKind::Form, "Form", "").look = Look{song, std::nullopt};
    Add(ControlKind::GroupBox, "Red", "Form").look = Look{bold, kRed};
    Add(ControlKind::Label, "Inside", "Red");
    Add(ControlKind::Label, "Own", "Red").look = Look{song, Rgb{0, 0, 255}};
    Add(ControlKind::Label, "Outside", "Form");
    const Form form(layout_);
    EXPECT_EQ(form.LookOf(form.Id("Inside")), (Look{bold, std::nullopt}));
    EXPECT_EQ(form.LookOf(form.Id("Own")), (Look{song, Rgb{0, 0, 255}}));
    EXPECT_EQ(form.LookOf(form.Id("Outside")), (Look{song, std::nullopt}));
}

TEST_F(FormTest, TheTabKeyWalksSiblingsByTheirOrderWithEachContainersStopsInItsPlace) {
    BuildTabbedWindow();
    const Form form(layout_);
    // The tabs are a stop of their own, ahead of their pages' stops; a group box without an
    // order of its own is still walked, after its ordered siblings; labels and rows without an
    // order are never stops.
    EXPECT_EQ(Names(form, form.KeyboardOrder()),
              (std::vector<std::string>{"Tabs", "Name", "First", "Second", "Next", "Back", "Pick",
                                        "Help"}));
    EXPECT_TRUE(form.IsTabStop(form.Id("Tabs")));
    EXPECT_FALSE(form.IsTabStop(form.Id("Notes")));
    EXPECT_FALSE(form.IsTabStop(form.Id("Ordered")));
}

TEST_F(FormTest, WalkingThePageShownLeavesTheOtherPagesOut) {
    BuildTabbedWindow();
    const Form form(layout_);
    const auto showing = [](int page) { return [page](ControlId /*tabs*/) { return page; }; };
    EXPECT_EQ(Names(form, form.KeyboardOrder(showing(1))),
              (std::vector<std::string>{"Tabs", "Back", "Pick", "Help"}));
    EXPECT_EQ(Names(form, form.KeyboardOrder(showing(0))),
              (std::vector<std::string>{"Tabs", "Name", "First", "Second", "Next", "Help"}));
    // No page shown: only the tabs.
    EXPECT_EQ(Names(form, form.KeyboardOrder(showing(-1))),
              (std::vector<std::string>{"Tabs", "Help"}));
}

TEST_F(FormTest, WhatIsBehindTheFirstPageOrHiddenWaitsAndIsNotShownAtOpening) {
    BuildTabbedWindow();
    layout_.controls[static_cast<std::size_t>(Form(layout_).Id("Help"))].visible = false;
    const Form form(layout_);
    std::vector<ControlId> rows(form.Size());
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<ControlId> shown;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(shown),
                 [&form](ControlId id) { return form.ShownAtOpening(id); });
    EXPECT_EQ(Names(form, shown),
              (std::vector<std::string>{"Form", "Tabs", "One", "Caption", "Next", "Name", "Ordered",
                                        "Second", "First", "Notes"}));
    const ControlId two = form.Id("Two");
    EXPECT_EQ(form.WaitsForPage(form.Id("Pick")), two);
    EXPECT_EQ(form.WaitsForPage(form.Id("Back")), two);
    EXPECT_EQ(form.WaitsForPage(two), -1);  // its tab shows from the start
    EXPECT_EQ(form.WaitsForPage(form.Id("Name")), -1);
}

TEST_F(FormTest, ADocumentBuiltInItsOrderHoldsEveryRowOnceAndMeetsTheStopsAsTabDoes) {
    BuildTabbedWindow();
    const Form form(layout_);
    const std::vector<ControlId> document = form.DocumentOrder();
    EXPECT_EQ(
        Names(form, document),
        (std::vector<std::string>{"Tabs", "One", "Name", "Ordered", "First", "Second", "Next",
                                  "Caption", "Notes", "Two", "Back", "Unordered", "Pick", "Help"}));
    // Each row after the row that holds it.
    for (std::size_t i = 0; i < document.size(); ++i) {
        const ControlId parent = form.Parent(document[i]);
        if (parent == 0) continue;
        const auto at = std::find(document.begin(), document.end(), parent);
        EXPECT_LT(at - document.begin(), static_cast<std::ptrdiff_t>(i)) << i;
    }
    std::vector<ControlId> stops;
    std::copy_if(document.begin(), document.end(), std::back_inserter(stops),
                 [&form](ControlId id) { return form.IsTabStop(id); });
    EXPECT_EQ(stops, form.KeyboardOrder());
}

TEST_F(FormTest, AnAutosizingOrUnsizedLabelTakesItsCaptionsSizeAndALinkRoomForItsUnderline) {
    Add(ControlKind::Form, "Form", "");
    Look underlined;
    underlined.font.underline = true;
    struct Case {
        const char* name;
        Rect box;
        bool autoSize;
        bool hoverUnderlined;
        bool ownUnderlined;
        CaptionFit fit;
    };
    const Case cases[] = {
        {"Unsized", {8, 8, 0, 0}, true, false, false, {true, false}},
        // No size to keep: it follows its caption even without saying so.
        {"NoHeight", {8, 8, 40, 0}, false, false, false, {true, false}},
        {"Autosized", {8, 8, 66, 12}, true, false, false, {true, false}},
        {"Link", {8, 8, 0, 0}, true, true, false, {true, true}},
        {"Underlined", {8, 8, 66, 12}, true, false, true, {true, true}},
        // Its row fixes its size: nothing is added, underlined or not.
        {"FixedLink", {8, 8, 66, 12}, false, true, false, {false, false}},
    };
    for (const Case& c : cases) {
        ControlRow& row = Add(ControlKind::Label, c.name, "Form");
        row.box = c.box;
        row.autoSize = c.autoSize;
        if (c.hoverUnderlined) row.hoverLook = underlined;
        if (c.ownUnderlined) row.look = underlined;
    }
    Add(ControlKind::Button, "Unsized button", "Form").box = {8, 8, 0, 0};
    const Form form(layout_);
    for (const Case& c : cases) EXPECT_EQ(form.CaptionFitOf(form.Id(c.name)), c.fit) << c.name;
    EXPECT_EQ(form.CaptionFitOf(form.Id("Unsized button")), CaptionFit{});
}

TEST_F(FormTest, TheTouchArrangementPutsRowsInTheirLinesAndEveryOtherRowInALineOfItsOwn) {
    BuildTabbedWindow();
    layout_.touchLines = {{"One", {"Caption", "Name", "Next"}},
                          {"One", {"Ordered"}},
                          {"Ordered", {"First", "Second"}}};
    const Form form(layout_);
    const auto spot = [&form](const char* name) { return form.TouchSpotOf(form.Id(name)); };
    EXPECT_EQ(spot("Caption"), (TouchSpot{0, 0, 1}));
    EXPECT_EQ(spot("Next"), (TouchSpot{0, 2, 1}));
    // A line shorter than the widest one: its last row takes the rest of it.
    EXPECT_EQ(spot("Ordered"), (TouchSpot{1, 0, 3}));
    // The rows no line names follow, one a line, in the order of the rows.
    EXPECT_EQ(spot("Notes"), (TouchSpot{2, 0, 3}));
    EXPECT_EQ(spot("Help"), (TouchSpot{0, 0, 1}));
    EXPECT_EQ(spot("Tabs"), (TouchSpot{1, 0, 1}));
    EXPECT_EQ(spot("Pick"), (TouchSpot{0, 0, 1}));
    // Neither the form nor a page has a place among other rows.
    EXPECT_EQ(spot("One"), TouchSpot{});
    EXPECT_EQ(form.TouchSpotOf(0), TouchSpot{});

    // A column with only captions in it is as wide as they are; the others share the rest.
    EXPECT_EQ(form.TouchColumns(form.Id("One")),
              (std::vector<TouchColumn>{TouchColumn::Fit, TouchColumn::Share, TouchColumn::Share}));
    EXPECT_EQ(form.TouchColumns(form.Id("Ordered")),
              (std::vector<TouchColumn>{TouchColumn::Share, TouchColumn::Share}));
    EXPECT_TRUE(form.TouchColumns(form.Id("Tabs")).empty());
    EXPECT_TRUE(form.TouchColumns(form.Id("Next")).empty());
}

TEST_F(FormTest, ATouchLineThatMisplacesARowIsAnErrorInTheLayout) {
    BuildTabbedWindow();
    const std::vector<std::vector<TouchLine>> wrong = {
        {{"One", {"First"}}},                    // a row of another container
        {{"One", {"Name"}}, {"One", {"Name"}}},  // twice
    };
    for (const std::vector<TouchLine>& lines : wrong) {
        layout_.touchLines = lines;
        EXPECT_THROW(Form{layout_}, std::invalid_argument) << lines.back().cells.front();
    }
    layout_.touchLines = {{"One", {"Nothing"}}};
    EXPECT_THROW(Form{layout_}, std::out_of_range);
}

}  // namespace
}  // namespace dbb::platform
