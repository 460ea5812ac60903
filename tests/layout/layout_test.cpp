// The two windows' layouts as a member would look at them: every control inside its parent,
// nothing covering anything else, the Tab key walking each page in reading order, every handler
// bound, and names a screen reader can tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "app/help.h"
#include "platform/form.h"
#include "platform/utf.h"
#include "resources/layouts.h"
#include "wizard/save_editor.h"

namespace dbb {
namespace {

using platform::ControlId;
using platform::ControlKind;
using platform::ControlRow;
using platform::FormLayout;
using platform::Rect;

const ControlRow* Find(const FormLayout& layout, std::string_view name) {
    const auto found = std::find_if(layout.controls.begin(), layout.controls.end(),
                                    [name](const ControlRow& row) { return row.name == name; });
    return found == layout.controls.end() ? nullptr : &*found;
}

// The client area a control's children stand in. A page is the page control less its tabs and
// frame.
Rect ClientArea(const FormLayout& layout, const ControlRow& row) {
    if (row.kind == ControlKind::Page) {
        const Rect pages = Find(layout, row.parent)->box;
        return {0, 0, pages.w - 8, pages.h - 28};
    }
    return {0, 0, row.box.w, row.box.h};
}

// A check box's row is wider than what it draws: the box, a gap and its caption in the window
// font, whose Chinese characters are 12 pixels wide and ASCII 6.
Rect Drawn(const ControlRow& row) {
    if (row.kind != ControlKind::CheckBox) return row.box;
    const std::u32string text = platform::Utf32(row.text);
    const int width = std::accumulate(text.begin(), text.end(), 13 + 4, [](int sum, char32_t c) {
        return sum + (c < 0x80 ? 6 : 12);
    });
    return {row.box.x, row.box.y, std::min(width, row.box.w), row.box.h};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Layouts, NamesAreUniqueAndEveryParentStandsAboveItsChildren) {
    for (const FormLayout* layout : {&MainFormLayout(), &HelpFormLayout(), &CheckFormLayout()}) {
        ASSERT_FALSE(layout->controls.empty());
        EXPECT_EQ(layout->controls.front().kind, ControlKind::Form);
        std::set<std::string> seen;
        for (const ControlRow& row : layout->controls) {
            EXPECT_TRUE(seen.insert(row.name).second) << row.name << " twice";
            if (row.kind != ControlKind::Form) {
                EXPECT_TRUE(seen.contains(row.parent)) << row.name << " before " << row.parent;
            }
        }
    }
}

TEST(Layouts, EveryControlStandsInsideItsParent) {
    for (const FormLayout* layout : {&MainFormLayout(), &HelpFormLayout(), &CheckFormLayout()}) {
        for (const ControlRow& row : layout->controls) {
            if (row.kind == ControlKind::Form || row.kind == ControlKind::Page) continue;
            // The page control overhangs the window's client area, as it always has; the window
            // clips its frame.
            if (row.kind == ControlKind::PageControl) continue;
            const Rect area = ClientArea(*layout, *Find(*layout, row.parent));
            const Rect box = Drawn(row);
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= area.w &&
                        box.y + box.h <= area.h)
                << row.name << " leaves " << row.parent;
        }
    }
}

TEST(Layouts, NoTwoControlsOfAParentCoverEachOther) {
    for (const FormLayout* layout : {&MainFormLayout(), &CheckFormLayout()}) {
        std::map<std::string, std::vector<const ControlRow*>> children;
        for (const ControlRow& row : layout->controls) {
            if (row.kind != ControlKind::Form && row.kind != ControlKind::Page) {
                children[row.parent].push_back(&row);
            }
        }
        for (const auto& [parent, rows] : children) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                for (std::size_t j = i + 1; j < rows.size(); ++j) {
                    EXPECT_FALSE(Overlap(Drawn(*rows[i]), Drawn(*rows[j])))
                        << rows[i]->name << " covers " << rows[j]->name;
                }
            }
        }
    }
}

TEST(Layouts, TheTabKeyWalksEachPageInReadingOrder) {
    // The tabs first, then every page's controls in the order of the pages.
    std::vector<std::string> expected{
        "PageControl",     "ComboBox_Gender", "Edit_Age",        "Edit_Face",
        "ComboBox_Type",   "ComboBox_Desire", "ComboBox_Belief", "ComboBox_Character",
        "ComboBox_Drink",  "ComboBox_Care",   "Edit_Post",       "Edit_Kernel",
        "ComboBox_Degree", "Memo1",           "Btn_Nex1"};
    // Each group: its five boxes, then each family of buttons down the rows.
    for (AbilityGroup group : {AbilityGroup::Innate, AbilityGroup::Acquired}) {
        // cppcheck-suppress useStlAlgorithm
        for (AbilityIndex ability : kAbilities) expected.push_back(AbilityEditName(group, ability));
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            for (AbilityIndex ability : kAbilities) {
                // cppcheck-suppress useStlAlgorithm
                expected.push_back(
                    AbilityButtonName(group, ability, static_cast<AbilityButton>(kind)));
            }
        }
    }
    expected.insert(expected.end(), {"Btn_BaseToCur", "Memo2", "Btn_Next2", "Btn_Back2"});
    // The skill boxes down the first three columns over five rows, then 军师, 名士 and 提督 on
    // the last row, then down the last four columns over all six rows.
    const SkillCode grid[6][7] = {
        {7, 6, 5, 4, 3, 2, 1},        {0, 17, 16, 15, 14, 13, 12},  {11, 10, 27, 26, 25, 24, 23},
        {22, 21, 20, 37, 36, 35, 34}, {33, 32, 31, 30, 47, 46, 45}, {44, 43, 42, 41, 40, 57, 56},
    };
    for (int column = 0; column < 3; ++column) {
        // cppcheck-suppress useStlAlgorithm
        for (int row = 0; row < 5; ++row) expected.push_back(SkillBoxName(grid[row][column]));
    }
    // cppcheck-suppress useStlAlgorithm
    for (SkillCode code : {44, 43, 42}) expected.push_back(SkillBoxName(code));
    for (int column = 3; column < 7; ++column) {
        // cppcheck-suppress useStlAlgorithm
        for (const auto& row : grid) expected.push_back(SkillBoxName(row[column]));
    }
    expected.insert(expected.end(), {"Memo3", "Btn_Back3", "Btn_Next3", "Edit_Xing", "Edit_Ming",
                                     "Edit_Zi", "Edit_Yin", "Memo_Story", "Memo4", "Btn_Back4",
                                     "Btn_Next4", "Memo_Result", "Btn_Close", "Btn_Back5"});
    const platform::Form form(MainFormLayout());
    const std::vector<ControlId> stops = form.KeyboardOrder();
    std::vector<std::string> order(stops.size());
    std::transform(stops.begin(), stops.end(), order.begin(),
                   [&form](ControlId stop) { return form.Row(stop).name; });
    EXPECT_EQ(order, expected);

    // The grid reads each tens group left to right with its last digit descending.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const ControlRow* box = Find(MainFormLayout(), SkillBoxName(grid[row][column]));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->box, (Rect{kSkillColumnLefts[static_cast<std::size_t>(column)],
                                      kSkillRowTops[static_cast<std::size_t>(row)], 60, 17}))
                << box->name;
        }
    }
}

TEST(Layouts, OnATouchScreenEachAbilityIsARowFromItsLowestStepToItsHighestWithItsStateBelow) {
    const platform::Form form(MainFormLayout());
    for (const char* group : {"GroupBox_XT", "GroupBox_HT"}) {
        // Each line's texts, left to right.
        std::map<int, std::vector<std::string>> lines;
        for (ControlId row : form.Children(form.Id(group))) {
            const platform::TouchSpot spot = form.TouchSpotOf(row);
            std::vector<std::string>& line = lines[spot.line];
            line.resize(std::max(line.size(), static_cast<std::size_t>(spot.cell) + 1));
            line[static_cast<std::size_t>(spot.cell)] = form.Row(row).text;
        }
        std::vector<std::vector<std::string>> shown;
        shown.reserve(lines.size());
        for (const auto& [number, texts] : lines) shown.push_back(texts);
        const bool acquired = std::string(group) == "GroupBox_HT";
        std::vector<std::vector<std::string>> expected;
        for (const char* name : {"统率", "武力", "智力", "政治", "魅力"}) {
            const std::string label = acquired ? name : std::string(name).substr(0, 3);
            expected.push_back({label, "-10", "-", "30", "+", "+10"});
            if (acquired) expected.push_back({"还未达到上限"});
        }
        EXPECT_EQ(shown, expected) << group;
    }
}

TEST(Layouts, EveryHandlerTheLayoutsNameIsBound) {
    TForm_Main wizard;
    EXPECT_EQ(wizard.Window().UnboundHandlers(), std::vector<std::string>{});
    TForm_Help help;
    EXPECT_EQ(help.Window().UnboundHandlers(), std::vector<std::string>{});
}

TEST(Layouts, AScreenReaderCanTellEveryControlApart) {
    const FormLayout& layout = MainFormLayout();
    std::map<std::string, std::map<std::string, std::string>> spokenOnPage;
    for (const ControlRow& row : layout.controls) {
        if (row.tabOrder < 0 || row.kind == ControlKind::PageControl ||
            row.kind == ControlKind::GroupBox) {
            continue;
        }
        const std::string spoken = row.accessibleName.empty() ? row.text : row.accessibleName;
        EXPECT_FALSE(spoken.empty()) << row.name << " says nothing";
        // Buttons and boxes that do different things must not sound alike.
        if (row.kind == ControlKind::Button || row.kind == ControlKind::Edit) {
            std::string page = row.parent;
            while (Find(layout, page)->kind != ControlKind::Page) page = Find(layout, page)->parent;
            const auto [at, fresh] = spokenOnPage[page].emplace(spoken, row.name);
            EXPECT_TRUE(fresh) << row.name << " sounds like " << at->second << ": " << spoken;
        }
    }
    EXPECT_EQ(Find(layout, "Btn_XT_TSAS")->accessibleName, "先天 统率 +10");
    EXPECT_EQ(Find(layout, "Btn_HT_MLM")->accessibleName, "后天 魅力 -");
    EXPECT_EQ(Find(layout, "Edit_Age")->accessibleName, "年龄");
}

TEST(Layouts, SkillBoxesCarryTheirSeriesColoursAndTellWhatTheyNeed) {
    for (const SkillEntry& skill : SkillCatalogue()) {
        const ControlRow* box = Find(MainFormLayout(), SkillBoxName(skill.code));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, skill.caption);
        // Series F keeps the window's look.
        EXPECT_EQ(box->look.has_value(), skill.series != SkillSeries::F) << box->name;
        if (box->look) {
            EXPECT_EQ(box->look->colour, SeriesColour(skill.series)) << box->name;
        }
        EXPECT_NE(box->toolTip.find("消耗技能点：" + std::to_string(skill.cost)), std::string::npos)
            << box->name;
    }
    EXPECT_EQ(SkillToolTip(Skill(25)),
              "此技能需要智力80以上魅力70以上政治60以上\n消耗技能点：3\n需要至少一个二级技能\n"
              "此技能与仙人互斥（后天智力100时除外）");
    EXPECT_EQ(
        SkillToolTip(Skill(56)),
        "消耗技能点：15（总技能点不足15时消耗全部技能点）\n不能与天文共存（后天智力100时除外）");
    // Each ability label on the skill page wears the colour of the series it is key to.
    EXPECT_EQ(Find(MainFormLayout(), "Label_TSS")->look->colour, SeriesColour(SkillSeries::B));
    EXPECT_EQ(Find(MainFormLayout(), "Label_ZZS")->look->colour, SeriesColour(SkillSeries::A));
}

}  // namespace
}  // namespace dbb
