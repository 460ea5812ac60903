/*
 * Describes the program's three windows as data: the wizard with its five pages, the window that
 * checks pasted sign-ups, and the help window. Each builder fills a FormLayout through Rows, which
 * appends one row for each control, and adds touch lines that arrange the same rows of the wizard
 * for a narrow screen. Rows, parents, touch lines and handlers refer to one another by name, so a
 * name changed in one place must change wherever it is used. The functions at the end make the
 * names, grid places, colours and tool tips, and the builders draw on them. Each finished layout
 * is built once, on first use, and then shared.
 */
#include "resources/layouts.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "dbb_config.h"
#include "resources/guidance_texts.h"
#include "rules/profile.h"
#include "rules/skill_rules.h"

namespace dbb {

using platform::BorderStyle;
using platform::Charset;
using platform::ControlKind;
using platform::ControlRow;
using platform::Font;
using platform::FormLayout;
using platform::Look;
using platform::Rect;
using platform::Rgb;
using platform::ScrollBars;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kLime{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kPurple{128, 0, 128};

// These tables are indexed by AbilityIndex, and so are the row tops below, the label names of each
// group and the pinyin in AbilityEditName. All must keep the same order.
constexpr std::array<std::string_view, kAbilityCount> kRowKeys{"TS", "WL", "ZL", "ZZ", "ML"};
constexpr std::array<std::string_view, kAbilityCount> kAbilityNames{"统率", "武力", "智力", "政治",
                                                                    "魅力"};
// Suffixes and captions are indexed by the value of AbilityButton, as are the left edges and
// enabled flags of an ability group. A reordering must touch all of them.
constexpr std::array<std::string_view, kAbilityButtonCount> kButtonSuffixes{"A", "M", "AS", "MS"};
constexpr std::array<std::string_view, kAbilityButtonCount> kButtonCaptions{"+", "-", "+10", "-10"};
// Measured from the top of the group box, 24 apart, which leaves 4 between buttons 20 high.
constexpr std::array<int, kAbilityCount> kAbilityRowTops{16, 40, 64, 88, 112};

// Shared by the pages, so that the buttons stay under the pointer as the member goes from page to
// page.
constexpr Rect kNextButton{376, 288, 75, 25};
constexpr Rect kBackButton{24, 288, 75, 25};

// The rows of one window, added in creation order.
class Rows {
  public:
    // Keeps a reference, so the layout must outlive this object. Callers set the fields of a
    // returned row before they add the next one, so no reference has to survive a growing list;
    // keep to that order in new code.
    explicit Rows(FormLayout& layout) : layout_(layout) {}

    // The texts are taken as views and copied once here, so that each of the two hundred rows
    // costs a call and not the making of its strings.
    ControlRow& Add(ControlKind kind, std::string_view name, std::string_view parent, Rect box,
                    std::string_view text = {}) {
        return AddRow(layout_, kind, std::string(name), std::string(parent), box,
                      std::string(text));
    }

    // The label takes its size from its text, which is why the check and help windows can pass a
    // width and height of 0.
    ControlRow& Label(std::string_view name, std::string_view parent, Rect box,
                      std::string_view text) {
        ControlRow& row = Add(ControlKind::Label, name, parent, box, text);
        row.autoSize = true;
        return row;
    }

    ControlRow& Edit(std::string_view name, std::string_view parent, Rect box,
                     std::string_view text, int tabOrder, std::string_view accessibleName) {
        ControlRow& row = Add(ControlKind::Edit, name, parent, box, text);
        row.tabOrder = tabOrder;
        row.accessibleName = accessibleName;
        return row;
    }

    ControlRow& Button(std::string_view name, std::string_view parent, Rect box,
                       std::string_view caption, int tabOrder) {
        ControlRow& row = Add(ControlKind::Button, name, parent, box, caption);
        row.tabOrder = tabOrder;
        // The handler's name is derived from the button's name, so every button added here needs a
        // handler bound under that derived name.
        row.onClick = ClickHandlerOf(row.name);
        return row;
    }

    // Makes a drop-down list. The list box of the check window is a different kind and is added
    // with Add.
    ControlRow& List(std::string_view name, std::string_view parent, Rect box,
                     std::span<const std::string_view> items, int tabOrder,
                     std::string_view accessibleName) {
        ControlRow& row = Add(ControlKind::ComboBox, name, parent, box);
        row.items.assign(items.begin(), items.end());
        row.tabOrder = tabOrder;
        row.accessibleName = accessibleName;
        return row;
    }

    ControlRow& Memo(std::string_view name, std::string_view parent, Rect box,
                     std::string_view text, int tabOrder, bool readOnly, ScrollBars scrollBars,
                     std::string_view accessibleName) {
        ControlRow& row = Add(ControlKind::Memo, name, parent, box, text);
        row.tabOrder = tabOrder;
        row.readOnly = readOnly;
        row.scrollBars = scrollBars;
        row.accessibleName = accessibleName;
        return row;
    }

    // A line of the touch arrangement: these rows of the container side by side, below the
    // lines given before.
    void Line(std::string_view container, std::initializer_list<std::string_view> cells) {
        layout_.touchLines.push_back({std::string(container), {cells.begin(), cells.end()}});
    }
    // Starts an empty line for the caller to fill, for use where the cells are only known at run
    // time. Fill it before adding another line, as the reference points into the layout's list.
    platform::TouchLine& Line(std::string_view container) {
        return layout_.touchLines.emplace_back(platform::TouchLine{std::string(container), {}});
    }

  private:
    FormLayout& layout_;
};

// ---- Page 0 ----

void AddBasePage(Rows& rows) {
    // Must match the name that BuildMainForm gives the page's own row, since the controls find
    // their parent by it.
    constexpr std::string_view page = "TSheet_Base";
    struct LabelRow {
        const char* name;
        Rect box;
        const char* text;
    };
    constexpr LabelRow kLabels[] = {
        {"Label28", {12, 13, 24, 12}, "性别"},  {"Label12", {12, 39, 24, 12}, "年龄"},
        {"Label1", {12, 64, 24, 12}, "头像"},   {"Label8", {12, 88, 24, 12}, "类型"},
        {"Label26", {12, 112, 24, 12}, "物欲"}, {"Label9", {12, 136, 24, 12}, "信念"},
        {"Label22", {12, 160, 24, 12}, "性格"}, {"Label23", {12, 184, 24, 12}, "饮酒"},
        {"Label25", {12, 208, 24, 12}, "关心"}, {"Label7", {12, 240, 24, 12}, "发帖"},
        {"Label11", {12, 264, 24, 12}, "精华"}, {"Label10", {12, 288, 24, 12}, "身份"},
    };
    for (const LabelRow& label : kLabels) rows.Label(label.name, page, label.box, label.text);
    // The boxes the labels name, in the labels' order.
    constexpr const char* kBaseBoxes[] = {
        "ComboBox_Gender", "Edit_Age",        "Edit_Face",          "ComboBox_Type",
        "ComboBox_Desire", "ComboBox_Belief", "ComboBox_Character", "ComboBox_Drink",
        "ComboBox_Care",   "Edit_Post",       "Edit_Kernel",        "ComboBox_Degree",
    };
    // Only the number is checked. The order of the two tables must be kept by hand, or the touch
    // lines below would put a label beside the wrong box.
    static_assert(std::size(kBaseBoxes) == std::size(kLabels));

    // Tab orders run from 0 to 13 without a gap, with the guidance at 12 before the button at 13.
    // The last argument repeats the label's text, because a label and its box are separate rows
    // and a screen reader needs the name on the box.
    rows.List("ComboBox_Gender", page, {41, 13, 60, 20}, kGenderItems, 0, "性别");
    rows.Edit("Edit_Age", page, {41, 37, 60, 20}, "20", 1, "年龄");
    rows.Edit("Edit_Face", page, {40, 64, 60, 20}, "0", 2, "头像");
    rows.List("ComboBox_Type", page, {40, 87, 60, 20}, kTypeItems, 3, "类型");
    rows.List("ComboBox_Desire", page, {40, 112, 60, 20}, kDesireItems, 4, "物欲");
    rows.List("ComboBox_Belief", page, {40, 136, 60, 20}, kBeliefItems, 5, "信念");
    rows.List("ComboBox_Character", page, {40, 160, 60, 20}, kCharacterItems, 6, "性格");
    rows.List("ComboBox_Drink", page, {40, 184, 60, 20}, kDrinkItems, 7, "饮酒");
    rows.List("ComboBox_Care", page, {40, 208, 60, 20}, kCareItems, 8, "关心");
    rows.Edit("Edit_Post", page, {40, 240, 60, 20}, "100", 9, "发帖");
    rows.Edit("Edit_Kernel", page, {40, 264, 60, 20}, "0", 10, "精华");
    rows.List("ComboBox_Degree", page, {40, 288, 89, 20}, kDegreeItems, 11, "身份");
    rows.Memo("Memo1", page, {112, 8, 337, 265}, Memo1Text(), 12, true, ScrollBars::None, "说明");
    rows.Button("Btn_Nex1", page, kNextButton, "下一步", 13);

    // For a finger: each label beside its box, the guidance below them.
    for (std::size_t n = 0; n < std::size(kLabels); ++n) {
        // Line n pairs label n with box n, for example Label12 with Edit_Age.
        rows.Line(page, {kLabels[n].name, kBaseBoxes[n]});
    }
    rows.Line(page, {"Memo1"});
    rows.Line(page, {"Btn_Nex1"});
}

// ---- Page 1 ----

struct AbilityGroupLayout {
    AbilityGroup group;
    std::string name;
    Rect box;
    std::string caption;
    std::string accessiblePrefix;  // "先天 "
    std::array<const char*, kAbilityCount> labelNames;
    std::array<std::string_view, kAbilityCount> labelTexts;
    Rect label;  // x, y offset from the row top, w, h
    // As with the label, x counts from the group's left edge and y from the row's top.
    Rect edit;
    // Measured from the group's left edge, one for each AbilityButton value, so the order is +, -,
    // +10, -10.
    std::array<int, kAbilityButtonCount> buttonLefts;
    // The state at the start only, the same for all five rows of the group.
    std::array<bool, kAbilityButtonCount> buttonsEnabled;
};

// Adds the group box and then, for each ability, a label, a box and four buttons. The two groups
// differ only in the layout passed in, and names are made from the group and the ability, so both
// can live in one form.
void AddAbilityGroup(Rows& rows, const AbilityGroupLayout& layout, int tabOrder) {
    ControlRow& group =
        rows.Add(ControlKind::GroupBox, layout.name, "TSheet_Ability", layout.box, layout.caption);
    group.tabOrder = tabOrder;
    for (AbilityIndex ability : kAbilities) {
        const int top = kAbilityRowTops[ability];
        const Rect& label = layout.label;
        // The offset is added to the row's top: the innate label of the second row, with offset 4,
        // stands at 40 + 4 = 44.
        rows.Label(layout.labelNames[ability], layout.name,
                   {label.x, top + label.y, label.w, label.h}, layout.labelTexts[ability]);
        const Rect& edit = layout.edit;
        ControlRow& box = rows.Edit(AbilityEditName(layout.group, ability), layout.name,
                                    {edit.x, top + edit.y, edit.w, edit.h}, "30", ability,
                                    layout.accessiblePrefix + std::string(kAbilityNames[ability]));
        // The member cannot type a value here; the buttons of the row are there to change it.
        box.readOnly = true;
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            const auto button = static_cast<AbilityButton>(kind);
            // Tab orders go down the columns: the boxes take 0 to 4, the + buttons 5 to 9, the -
            // buttons 10 to 14, and so on to 24. The +10 button of the third ability has kind 2
            // and ability 2, so it gets 5 * 3 + 2 = 17.
            ControlRow& row =
                rows.Button(AbilityButtonName(layout.group, ability, button), layout.name,
                            {layout.buttonLefts[static_cast<std::size_t>(kind)], top, 20, 20},
                            kButtonCaptions[static_cast<std::size_t>(kind)],
                            kAbilityCount * (kind + 1) + ability);
            row.enabled = layout.buttonsEnabled[static_cast<std::size_t>(kind)];
            // The captions repeat in every row, so the spoken name adds group and ability, as in
            // "先天 武力 +10".
            row.accessibleName = layout.accessiblePrefix + std::string(kAbilityNames[ability]) +
                                 ' ' + std::string(kButtonCaptions[static_cast<std::size_t>(kind)]);
        }
        // For a thumb, from the lowest step to the highest: 统率 [-10] [-] 30 [+] [+10].
        const auto button = [&](AbilityButton kind) -> std::string_view {
            // A view is enough, because the name lives in a static table.
            return AbilityButtonName(layout.group, ability, kind);
        };
        // The box's name is a temporary string, but it lasts until the call ends, and Line has
        // taken its cells by then.
        rows.Line(layout.name,
                  {layout.labelNames[ability], button(kLower10), button(kLower1),
                   AbilityEditName(layout.group, ability), button(kRaise1), button(kRaise10)});
        // The acquired ability's state below its row.
        if (layout.group == AbilityGroup::Acquired)
            rows.Line(layout.name, {StatusLabelName(ability)});
    }
}

void AddAbilityPage(Rows& rows) {
    constexpr std::string_view page = "TSheet_Ability";
    // The group starts with no points left, as its caption says, so the two raising buttons are
    // disabled and the two lowering ones enabled.
    AddAbilityGroup(rows,
                    {AbilityGroup::Innate,
                     "GroupBox_XT",
                     {8, 13, 145, 140},
                     "先天：剩余点数0",
                     "先天 ",
                     {"Label2", "Label3", "Label4", "Label5", "Label6"},
                     {"统", "武", "智", "政", "魅"},
                     {8, 4, 12, 12},
                     {24, 1, 30, 20},
                     {56, 77, 98, 120},
                     {false, true, false, true}},
                    0);
    // The opposite start: there are points to spend and nothing to take back, so only the raising
    // buttons are enabled. The sum of 150 in the caption is five abilities at the 30 their boxes
    // show; if one of these first values changes, change the other.
    AddAbilityGroup(rows,
                    {AbilityGroup::Acquired,
                     "GroupBox_HT",
                     {224, 13, 241, 140},
                     "后天：上限85--剩余点数150--能力总和150",
                     "后天 ",
                     {"Label15", "Label16", "Label17", "Label18", "Label19"},
                     kAbilityNames,
                     {6, 0, 24, 12},
                     {33, 0, 30, 20},
                     {66, 87, 108, 129},
                     {true, false, true, false}},
                    1);
    for (AbilityIndex ability : kAbilities) {
        // The touch lines of the acquired group have already named these labels; the rows
        // themselves are added here. They start at 152, just past the last button, which ends at
        // 129 + 20 = 149.
        rows.Label(StatusLabelName(ability), "GroupBox_HT", {152, kAbilityRowTops[ability], 72, 12},
                   "还未达到上限");
    }
    // Fits in the gap between the groups: the first ends at 8 + 145 = 153 and the second begins at
    // 224, while the button spans 160 to 217.
    rows.Button("Btn_BaseToCur", page, {160, 64, 57, 25}, "成长-->", 2);
    rows.Memo("Memo2", page, {24, 168, 425, 113}, Memo2Text(), 3, true, ScrollBars::Vertical,
              "说明");
    rows.Button("Btn_Next2", page, kNextButton, "下一步", 4);
    rows.Button("Btn_Back2", page, kBackButton, "上一步", 5);

    // A group box is one cell of the page. What it contains is arranged by the lines that
    // AddAbilityGroup gave under the group's own name.
    for (std::string_view line : {"GroupBox_XT", "Btn_BaseToCur", "GroupBox_HT", "Memo2"}) {
        rows.Line(page, {line});
    }
    rows.Line(page, {"Btn_Back2", "Btn_Next2"});
}

// ---- Page 2 ----

// The colour of the series whose key ability the label names.
std::optional<Rgb> KeyAbilityColour(AbilityIndex ability) {
    // Series F is left out of the search. An ability that is the key of none of these five gets no
    // colour, and its label keeps the window's own.
    constexpr std::array kKeyed{SkillSeries::A, SkillSeries::B, SkillSeries::C, SkillSeries::D,
                                SkillSeries::E};
    const auto* series = std::find_if(kKeyed.begin(), kKeyed.end(), [ability](SkillSeries s) {
        return KeyAbility(s) == ability;
    });
    return series == kKeyed.end() ? std::nullopt : SeriesColour(*series);
}

// The skill boxes are not listed here but come from the catalogue, with place, tab order and tool
// tip worked out from each entry. A new skill also needs a place in SkillCell's reading order and
// room in the tables of column and row positions.
void AddSkillPage(Rows& rows) {
    constexpr std::string_view page = "TSheet_Skill";
    for (AbilityIndex ability : kAbilities) {
        ControlRow& label = rows.Label(SkillAbilityLabelName(ability), page,
                                       {8, 8 + 24 * ability, 24, 12}, kAbilityNames[ability]);
        label.look = Look{Font{}, KeyAbilityColour(ability)};
    }
    for (const SkillEntry& skill : SkillCatalogue()) {
        // The code must stand in SkillCell's reading order. Any other code gives -1 for row and
        // column, which is no index into the position tables.
        const GridCell cell = SkillCell(skill.code);
        ControlRow& box = rows.Add(
            ControlKind::CheckBox, SkillBoxName(skill.code), page,
            {kSkillColumnLefts[static_cast<std::size_t>(cell.column)],
             kSkillRowTops[static_cast<std::size_t>(cell.row)], kSkillBoxWidth, kSkillBoxHeight},
            skill.caption);
        box.tabOrder = SkillTabOrder(skill.code);
        // Set by hand, since only Button derives a click handler. Window runs it on every change
        // of the box, by the member or by the program.
        box.onClick = ClickHandlerOf(box.name);
        box.toolTip = SkillToolTip(skill);
        // Series F keeps the window's font and colour.
        if (const std::optional<Rgb> colour = SeriesColour(skill.series)) {
            box.look = Look{Font{}, colour};
        }
    }
    // The boxes take tab orders 0 to 41, so the guidance follows at kSkillCount, and the two
    // buttons come after it.
    rows.Memo("Memo3", page, {24, 144, 425, 137}, Memo3Text(), kSkillCount, false,
              ScrollBars::Vertical, "说明");
    rows.Button("Btn_Back3", page, kBackButton, "上一步", kSkillCount + 1);
    rows.Button("Btn_Next3", page, kNextButton, "下一步", kSkillCount + 2);
    rows.Label("Label_Left_SP", page, {184, 296, 66, 12}, "剩余点数：0");

    // For a finger: the points left, the key abilities' colours, then the skills, two a line in
    // the keyboard's order.
    rows.Line(page, {"Label_Left_SP"});
    // Collects the cells of the two-column part in one flat list, which is cut into lines of two
    // at the end.
    std::vector<std::string> pairs(kAbilities.size());
    std::transform(kAbilities.begin(), kAbilities.end(), pairs.begin(), SkillAbilityLabelName);
    // The colours' names end on a line of their own.
    if (pairs.size() % 2 != 0) pairs.emplace_back();
    std::vector<SkillCode> skills(SkillCatalogue().size());
    std::transform(SkillCatalogue().begin(), SkillCatalogue().end(), skills.begin(),
                   [](const SkillEntry& skill) { return skill.code; });
    // The catalogue's own order does not matter: the touch screen follows the same order as the
    // Tab key.
    std::sort(skills.begin(), skills.end(),
              [](SkillCode a, SkillCode b) { return SkillTabOrder(a) < SkillTabOrder(b); });
    std::transform(skills.begin(), skills.end(), std::back_inserter(pairs),
                   [](SkillCode skill) { return SkillBoxName(skill); });
    for (std::size_t k = 0; k < pairs.size(); k += 2) {
        platform::TouchLine& line = rows.Line(page);
        // The bound lets a last line hold a single cell when the number of entries is odd.
        for (std::size_t n = k; n < std::min(k + 2, pairs.size()); ++n) {
            // The filler takes up a place in the count but never becomes a cell.
            if (!pairs[n].empty()) line.cells.push_back(pairs[n]);
        }
    }
    rows.Line(page, {"Memo3"});
    rows.Line(page, {"Btn_Back3", "Btn_Next3"});
}

// ---- Page 3 ----

void AddPersonalPage(Rows& rows) {
    constexpr std::string_view page = "TSheet_Personal";
    rows.Label("Label30", page, {16, 13, 12, 12}, "姓");
    rows.Label("Label31", page, {104, 13, 12, 12}, "名");
    rows.Label("Label32", page, {208, 13, 12, 12}, "字");
    rows.Label("Label33", page, {312, 13, 24, 12}, "读音");
    rows.Label("Label29", page, {12, 45, 24, 12}, "列传");
    struct NameBox {
        const char* name;
        Rect box;
        int byteLimit;
        const char* label;
    };
    // Limits count bytes in code page 936, where a Chinese character takes two: 7 bytes hold three
    // of them and one ASCII letter, and 10 bytes hold five, or ten letters. Window::Inserting
    // applies the limit to what the member enters.
    constexpr NameBox kNames[] = {
        {"Edit_Xing", {40, 13, 60, 20}, 7, "姓"},
        {"Edit_Ming", {128, 13, 60, 20}, 7, "名"},
        {"Edit_Zi", {232, 13, 60, 20}, 7, "字"},
        {"Edit_Yin", {344, 13, 60, 20}, 10, "读音"},
    };
    // Counted up as the rows are added: the name boxes get 0 to 3, the biography 4, the guidance 5
    // and the buttons 6 and 7. A row inserted between them moves the later ones by itself.
    int tabOrder = 0;
    for (const NameBox& name : kNames) {
        ControlRow& box = rows.Edit(name.name, page, name.box, {}, tabOrder++, name.label);
        box.byteLimit = name.byteLimit;
        box.japaneseInput = true;
    }
    ControlRow& story = rows.Memo("Memo_Story", page, {40, 45, 393, 68}, {}, tabOrder++, false,
                                  ScrollBars::None, "列传");
    // Room for 72 Chinese characters and one single-byte character.
    story.byteLimit = 145;
    story.japaneseInput = true;
    // Not read-only and without a limit of its own, so what is typed here is bounded by
    // kMostInFreeMemo.
    rows.Memo("Memo4", page, {24, 128, 433, 145}, Memo4Text(), tabOrder++, false, ScrollBars::None,
              "说明");
    rows.Button("Btn_Back4", page, kBackButton, "上一步", tabOrder++);
    rows.Button("Btn_Next4", page, kNextButton, "下一步", tabOrder++);

    // For a finger: each label above its box, the width of the screen.
    for (std::string_view line :
         {"Label30", "Edit_Xing", "Label31", "Edit_Ming", "Label32", "Edit_Zi", "Label33",
          "Edit_Yin", "Label29", "Memo_Story", "Memo4"}) {
        rows.Line(page, {line});
    }
    rows.Line(page, {"Btn_Back4", "Btn_Next4"});
}

// ---- Page 4 ----

void AddResultPage(Rows& rows) {
    constexpr std::string_view page = "TSheet_Result";
    // Starts empty and read-only: the report is put in by the program, and the member can copy it
    // but not alter it.
    ControlRow& report = rows.Memo("Memo_Result", page, {0, 0, 465, 281}, {}, 0, true,
                                   ScrollBars::Vertical, "报名结果");
    report.copyAllCommand = true;
    rows.Button("Btn_Close", page, kNextButton, "关闭", 1);
    rows.Button("Btn_Back5", page, kBackButton, "上一步", 2);
    rows.Label("Label40", page, {168, 296, 144, 12}, "请将此结果帖到论坛报名帖");

    rows.Line(page, {"Memo_Result"});
    rows.Line(page, {"Label40"});
    rows.Line(page, {"Btn_Back5", "Btn_Close"});
}

// Rows are added from the outside in: form, page control, pages, then the contents of each page,
// so a parent's row always comes before the rows that name it.
FormLayout BuildMainForm() {
    FormLayout layout;
    layout.className = "TForm_Main";
    layout.caption = "栖梧文苑 点兵簿 作者：北辰散人";
    layout.buttonFaceBackground = true;
    Rows rows(layout);
    // The form must be the first row: Window treats control 0 as the form when it runs key and
    // command handlers.
    ControlRow& form = rows.Add(ControlKind::Form, "Form_Main", {}, {0, 0, 471, 342});
    form.look = Look{};
    // The page control is 2 wider and 11 higher than the form's own box, so its right and bottom
    // edges lie beyond it.
    ControlRow& pages =
        rows.Add(ControlKind::PageControl, "PageControl", "Form_Main", {0, 0, 473, 353});
    pages.tabOrder = 0;
    // Runs when the member turns a page by tab or Ctrl+Tab. A page shown by Window::ShowPage does
    // not run it, so code that turns pages must do any follow-up itself.
    pages.onChange = "PageControlChange";
    // The order here is the order of the tabs, and the wizard's page numbers count from 0 in it. A
    // page moved or inserted changes the numbers passed to ShowPage.
    constexpr std::pair<const char*, const char*> kPages[] = {
        {"TSheet_Base", "基本"},     {"TSheet_Ability", "能力"}, {"TSheet_Skill", "技能"},
        {"TSheet_Personal", "个人"}, {"TSheet_Result", "结果"},
    };
    for (const auto& [name, caption] : kPages) {
        // Pages are given no box of their own, only a name and a caption.
        rows.Add(ControlKind::Page, name, "PageControl", {}, caption);
    }
    AddBasePage(rows);
    AddAbilityPage(rows);
    AddSkillPage(rows);
    AddPersonalPage(rows);
    AddResultPage(rows);
    // Window::CommandChosen picks a command by its position in this list. The handler is a name
    // like any other, and UnboundHandlers reports it if nobody binds it.
    layout.commands.push_back({
        .name = "Cmd_Check",
        .text = "核对报名表…",
        .hint = "粘贴一份报名表或整个报名帖，按规则逐份核对；也可以接着填其中一份",
        .shortcut = "Ctrl+K",
        .onChoose = "Cmd_CheckChoose",
    });
    return layout;
}

// The window reads from top to bottom: paste, check, choose a sign-up from the list, see its
// findings, continue with it. Tab orders 0 to 4 follow the same path.
FormLayout BuildCheckForm() {
    FormLayout layout;
    layout.className = "TForm_Check";
    layout.caption = "核对报名表";
    layout.buttonFaceBackground = true;
    Rows rows(layout);
    constexpr std::string_view form = "Form_Check";
    rows.Add(ControlKind::Form, form, {}, {0, 0, 561, 409}).look = Look{};
    rows.Label("Label_Paste", form, {8, 8, 0, 0},
               "把一份报名表或整个报名帖粘贴到下面，再按“核对”：");
    ControlRow& paste = rows.Memo("Memo_Paste", form, {8, 24, 545, 145}, {}, 0, false,
                                  ScrollBars::Vertical, "报名帖");
    // These three settings work together in Window::Inserting. Characters without a code in the
    // code page are kept, the text may grow to kMostPasted bytes, and beyond kMostShownPasted
    // units the box shows only a head while Window::Text still returns the whole. A text cut at
    // the limit is reported to the member.
    paste.anyText = true;
    paste.byteLimit = kMostPasted;
    paste.mostShown = kMostShownPasted;
    rows.Button("Btn_Check", form, {8, 176, 75, 25}, "核对", 1).toolTip =
        "找出粘贴的文字里每一份报名表，按规则逐份核对";
    // Empty at the start, and as wide as whatever text the program later sets.
    rows.Label("Label_Verdict", form, {96, 182, 0, 0}, "");
    rows.Label("Label_SignUps", form, {8, 212, 0, 0}, "报名表：");
    ControlRow& list = rows.Add(ControlKind::ListBox, "List_SignUps", form, {8, 228, 201, 173});
    list.tabOrder = 2;
    list.accessibleName = "报名表";
    // Runs when the member chooses a line, provided that the list can be reached at that moment.
    list.onChange = "List_SignUpsChange";
    rows.Label("Label_Findings", form, {216, 212, 0, 0}, "问题：");
    rows.Memo("Memo_Findings", form, {216, 228, 337, 141}, {}, 3, true, ScrollBars::Vertical,
              "问题");
    ControlRow& go = rows.Button("Btn_Continue", form, {216, 376, 100, 25}, "接着填这一份", 4);
    // Nothing has been checked or chosen when the window opens, so there is no sign-up to continue
    // with until the program enables the button.
    go.enabled = false;
    go.toolTip = "把选中的报名表填进点兵簿：合规的打开结果页，有问题的停在第一处问题所在的那一页";
    return layout;
}

// The link shows the address as people type it: no "https://".
std::string WithoutScheme(std::string_view address) {
    const std::size_t slashes = address.find("://");
    return std::string(slashes == std::string_view::npos ? address : address.substr(slashes + 3));
}

// Most of the window is a table of labels, and a label's role decides which handlers and looks it
// gets. The form has click, key and mouse handlers of its own for what happens outside the labels.
FormLayout BuildHelpForm() {
    FormLayout layout;
    layout.className = "TForm_Help";
    layout.caption = "欢迎使用--作者：北辰散人";
    layout.border = BorderStyle::Dialog;
    layout.buttonFaceBackground = true;
    Rows rows(layout);
    ControlRow& form = rows.Add(ControlKind::Form, "Form_Help", {}, {0, 0, 433, 224});
    form.look = Look{};
    form.onClick = "FormClick";
    // Because of this handler, Tab, Enter and Escape reach the window as typed keys too;
    // Window::TakesKey claims none of them here.
    form.onKeyPress = "FormKeyPress";
    form.onMouseMove = "FormMouseMove";

    // Title labels answer a click, Link labels also follow the mouse and change their look under
    // it, and Plain labels have no handler.
    enum class Role { Plain, Title, Link };
    struct LabelRow {
        const char* name;
        int left, top;
        std::string caption;
        std::optional<Look> look;  // none: the window's font and text colour
        Role role;
    };
    const auto bold = [](const char* face, int height, Rgb colour, Charset charset) {
        // The first flag, true, is the one that makes the font bold.
        return Look{Font{face, height, true, false, charset}, colour};
    };
    const LabelRow labels[] = {
        {"Label20", 8, 16, "栖梧文苑文化论坛--三国志X栖梧剧本活动",
         bold("宋体", 21, kRed, Charset::Ansi), Role::Title},
        {"Label6", 37, 48, std::string("专用点兵簿 V") + DBB_VERSION,
         bold("宋体", 29, kLime, Charset::Ansi), Role::Title},
        {"Label1", 40, 88, "本登陆器仅供协助计算武将能力，欲参加此活动请到报名帖填写资料。",
         std::nullopt, Role::Plain},
        {"Label22", 338, 93, "栖梧文苑", bold("宋体", 16, kBlue, Charset::Ansi), Role::Link},
        {"Label2", 40, 104, "武将能力经审核后会加入剧本。", std::nullopt, Role::Plain},
        {"Label3", 40, 120, "规则上的变动以栖梧文苑论坛--栖梧剧本规则帖为准。", std::nullopt,
         Role::Plain},
        {"Label28", 142, 153, "三国志X栖梧剧本报名帖", bold("宋体", 12, kBlue, Charset::Ansi),
         Role::Title},
        {"Label13", 112, 176, "栖梧文苑论坛 " + WithoutScheme(DBB_FORUM_ADDRESS),
         bold("宋体", 12, kBlue, Charset::Gb2312), Role::Link},
        {"Label25", 146, 198, "北辰散人", bold("楷体_GB2312", 16, kPurple, Charset::Gb2312),
         Role::Title},
        {"Label9", 232, 200, "2004年8月1日", std::nullopt, Role::Title},
    };
    for (const LabelRow& label : labels) {
        // No size: every label sizes itself to its caption.
        ControlRow& row =
            rows.Label(label.name, "Form_Help", {label.left, label.top, 0, 0}, label.caption);
        // Where the table gives no look, the row is left without one as well.
        row.look = label.look;
        if (label.role == Role::Title) row.onClick = "Image1Click";
        if (label.role == Role::Link) {
            row.onClick = "Label13Click";
            row.onMouseMove = "Label13MouseMove";
            // Hovered, a link is underlined and lime green.
            row.hoverLook = label.look;
            // Needs a look to be present: both Link labels in the table have one, and a new one
            // must too, since the hover look starts as a copy of it.
            row.hoverLook->font.underline = true;
            row.hoverLook->colour = kLime;
        }
    }
    // Hidden throughout: it carries the link's handlers but the member never sees it.
    for (ControlRow& row : layout.controls) {
        // Window::Reachable tests this flag, so a click reported for the label would run nothing
        // either.
        if (row.name == "Label22") row.visible = false;
    }
    return layout;
}

}  // namespace

const FormLayout& MainFormLayout() {
    // Built on the first call and kept until the program ends. A Window needs its layout to
    // outlive it, and this reference always does.
    static const FormLayout layout = BuildMainForm();
    return layout;
}

const FormLayout& HelpFormLayout() {
    static const FormLayout layout = BuildHelpForm();
    return layout;
}

const FormLayout& CheckFormLayout() {
    static const FormLayout layout = BuildCheckForm();
    return layout;
}

// Every refresh of the ability page sets all forty buttons by name: the names are made once.
const std::string& AbilityButtonName(AbilityGroup group, AbilityIndex ability,
                                     AbilityButton button) {
    using Row = std::array<std::string, kAbilityButtonCount>;
    // The table is indexed by group, ability and button, with 0 for the innate group. The parts
    // join to names such as "Btn_XT_TSA" for the innate + of the first ability and "Btn_HT_WLMS"
    // for the acquired -10 of the second.
    static const auto names = [] {
        std::array<std::array<Row, kAbilityCount>, 2> made;
        for (int g = 0; g < 2; ++g) {
            for (AbilityIndex a : kAbilities) {
                for (std::size_t b = 0; b < kAbilityButtonCount; ++b) {
                    made[static_cast<std::size_t>(g)][a][b] =
                        std::string(g == 0 ? "Btn_XT_" : "Btn_HT_") + std::string(kRowKeys[a]) +
                        std::string(kButtonSuffixes[b]);
                }
            }
        }
        return made;
    }();
    // The group's number here must agree with the prefix chosen above. The indexes are not
    // checked, so both must be in range; the returned reference stays valid.
    return names[group == AbilityGroup::Innate ? 0 : 1][ability][static_cast<std::size_t>(button)];
}

// One extra letter tells the groups apart: "Edit_STongshuai" is innate, "Edit_Tongshuai" acquired.
std::string AbilityEditName(AbilityGroup group, AbilityIndex ability) {
    constexpr std::array<std::string_view, kAbilityCount> kPinyin{"Tongshuai", "Wuli", "Zhili",
                                                                  "Zhengzhi", "Meili"};
    return std::string(group == AbilityGroup::Innate ? "Edit_S" : "Edit_") +
           std::string(kPinyin[ability]);
}

std::string StatusLabelName(AbilityIndex ability) {
    return "Label_" + std::string(kRowKeys[ability]);
}

std::string SkillAbilityLabelName(AbilityIndex ability) {
    // The final S keeps the name apart from the status label of the same ability: "Label_TSS"
    // here, "Label_TS" there. Both are in one form, where controls are looked up by name.
    return "Label_" + std::string(kRowKeys[ability]) + "S";
}

// The skill rules look at the boxes by name on every click: the names are made once.
const std::string& SkillBoxName(SkillCode code) {
    // Makes a name for every number from 0 to 99, used as a skill or not, so a code is its own
    // index. The number always has two digits: 7 gives "CB_S07" and 56 gives "CB_S56".
    static const auto names = [] {
        std::array<std::string, 100> made;
        for (std::size_t n = 0; n < made.size(); ++n) {
            made[n] = "CB_S" +
                      std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
        }
        return made;
    }();
    // A code above 99 throws std::out_of_range, and so does a negative one, which the cast turns
    // into a huge index.
    return names.at(static_cast<std::size_t>(code));
}

GridCell SkillCell(SkillCode code) {
    // Reading order on the page: each tens group left to right with its last digit descending.
    constexpr SkillCode kReadingOrder[kSkillCount] = {
        7,  6,  5,  4,  3,  2,  1,  0,  17, 16, 15, 14, 13, 12, 11, 10, 27, 26, 25, 24, 23,
        22, 21, 20, 37, 36, 35, 34, 33, 32, 31, 30, 47, 46, 45, 44, 43, 42, 41, 40, 57, 56};
    // Seven skills to a row: code 17 stands at index 8, which is row 1, column 1, and code 56 at
    // index 41, which is row 5, column 6, the last cell.
    for (int k = 0; k < kSkillCount; ++k) {
        if (kReadingOrder[k] == code) return {k / 7, k % 7};
    }
    // Marks a code that has no place on the page; callers must not use it as an index.
    return {-1, -1};
}

int SkillTabOrder(SkillCode code) {
    // The first three columns over the first five rows, then 军师 名士 提督, then the last four
    // columns over all six rows.
    const GridCell cell = SkillCell(code);
    // Three ranges that join without a gap: 0 to 14 for the upper left block, 15 to 17 for the row
    // below it, 18 to 41 for the rest. Code 17, in row 1 and column 1, gets 1 * 5 + 1 = 6.
    if (cell.column < 3) {
        if (cell.row < 5) return cell.column * 5 + cell.row;
        return 15 + cell.column;
    }
    // Code 56, in row 5 and column 6, gets 18 + 3 * 6 + 5 = 41, the last of the 42.
    return 18 + (cell.column - 3) * 6 + cell.row;
}

// Used for the skill boxes and, through KeyAbilityColour, for the ability labels, so a label
// always matches the boxes of its series. No value means the window's own text colour.
std::optional<Rgb> SeriesColour(SkillSeries series) {
    switch (series) {
        case SkillSeries::A:
            return Rgb{128, 128, 0};
        case SkillSeries::B:
            return Rgb{0, 0, 128};
        case SkillSeries::C:
            return Rgb{0, 128, 128};
        case SkillSeries::D:
            return Rgb{255, 0, 0};
        case SkillSeries::E:
            return Rgb{128, 0, 128};
        case SkillSeries::F:
            break;
    }
    return std::nullopt;
}

// Gathers the lines that apply to the skill and joins them: its requirement, its cost, the skills
// it needs, then any extra condition. The cost line is always there, so the tip is never empty.
std::string SkillToolTip(const SkillEntry& skill) {
    std::vector<std::string> lines;
    if (!skill.requirementMessage.empty()) lines.emplace_back(skill.requirementMessage);
    std::string cost = "消耗技能点：" + std::to_string(skill.cost);
    // This one skill can cost less than its listed price, so its line says when.
    if (skill.code == kXianren) cost += "（总技能点不足15时消耗全部技能点）";
    lines.push_back(std::move(cost));
    if (skill.needs != LevelGroup::None) lines.emplace_back(skill.needsMessage);
    switch (skill.extra) {
        case ExtraCondition::None:
            break;
        // The two exclusions carry the same exception, added here to the message they take from
        // the rules.
        case ExtraCondition::NotWithXianren:
            lines.push_back(std::string(kTianwenExcludes) + "（后天智力100时除外）");
            break;
        case ExtraCondition::NotWithTianwen:
            lines.push_back(std::string(kXianrenExcludes) + "（后天智力100时除外）");
            break;
        case ExtraCondition::DrinkNotPoor:
            lines.emplace_back(kPoorDrinker);
            break;
    }
    std::string text;
    for (const std::string& line : lines) {
        // The break goes before every line but the first, so the tip does not end in an empty
        // line.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace dbb
