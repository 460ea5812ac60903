// The wizard window's controls, built with the values of its layout tables. Positions are in
// pixels inside the control's page or group box.
#include <qdrawutil.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "rules/profile.h"
#include "rules/skill_catalogue.h"
#include "rules/skill_rules.h"
#include "wizard/guidance_texts.h"
#include "wizard/page_control.h"
#include "wizard/save_editor.h"
#include "wizard/text_boxes.h"
#include "wizard/window_font.h"

namespace dbb {
namespace {

// Works on a copy of the widget's palette and changes one role, so the other colours stay as they
// were. WindowText is the role labels and check boxes draw their text in; a push button uses
// another one.
void SetTextColour(QWidget* widget, Rgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.r, colour.g, colour.b));
    widget->setPalette(palette);
}

// The caption sits on the frame's top line, as the layouts expect: their first rows start 16
// pixels down and would cross a frame drawn below the caption.
class CaptionOnFrameGroupBox final : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    // Takes the place of the base class's painting and does not call it, so the style draws
    // neither its own frame nor its own caption. Child controls paint themselves.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        // The frame starts half a text height down, so its top line runs through the middle of the
        // caption: with a font 12 pixels high, the line is at 6 and the caption covers 0 to 12.
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true);
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        // Has to come after the frame and before the text. It blanks the piece of the top line
        // behind the caption, which would otherwise run through the letters. The four extra pixels
        // of width leave a gap of two on each side.
        painter.fillRect(caption, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter, title());
    }
};

struct Box {
    int x, y, w, h;
};

// Hands back the pointer in its own type, so a control can be created, named, placed and stored in
// a typed member in one expression. The name is read only during the call, so the data of a local
// byte array will do.
template <class Widget>
Widget* Place(Widget* widget, const char* name, Box box) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(box.x, box.y, box.w, box.h);
    return widget;
}

// The parent given to the constructor owns the control and deletes it, so nothing here has to. The
// same holds for the other Make functions. Captions are UTF-8, which fromUtf8 decodes.
QLabel* MakeLabel(QWidget* parent, const char* name, Box box, std::string_view text) {
    return Place(new QLabel(QString::fromUtf8(text), parent), name, box);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, Box box, const char* text) {
    return Place(new QLineEdit(QString::fromUtf8(text), parent), name, box);
}

QPushButton* MakeButton(QWidget* parent, const char* name, Box box, const char* caption) {
    return Place(new QPushButton(QString::fromUtf8(caption), parent), name, box);
}

// A fixed drop-down list with its first item chosen.
QComboBox* MakeList(QWidget* parent, const char* name, Box box,
                    std::span<const std::string_view> items) {
    auto* list = Place(new QComboBox(parent), name, box);
    // An item's position becomes its index, and Btn_Nex1Click hands that index to the profile
    // step. Reordering an item table therefore changes what a choice means.
    for (std::string_view item : items) list->addItem(QString::fromUtf8(item));
    list->setCurrentIndex(0);
    return list;
}

// Two separate types, so a MakeMemo call with the two choices swapped does not compile.
enum class Editing { ReadOnly, Editable };
enum class ScrollBar { None, Vertical };

// Memo is the concrete class, so a derived memo keeps its type in the result. It must derive from
// QPlainTextEdit. Without lines the text is left alone.
template <class Memo = QPlainTextEdit>
Memo* MakeMemo(Memo* memo, const char* name, Box box, Editing editing, ScrollBar scrollBar,
               const QStringList& lines = {}) {
    Place(memo, name, box);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is either permanently there or permanently absent, so the width left for text, and
    // with it the line breaks, does not shift as the text grows.
    memo->setVerticalScrollBarPolicy(scrollBar == ScrollBar::Vertical ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in every other box of the window.
    memo->setTabChangesFocus(true);
    // A narrow margin, as the guidance lines were broken to fit the boxes' width.
    memo->document()->setDocumentMargin(2);
    // setReadOnly picks interaction flags of its own, so the explicit ones must follow it. They
    // let the text be selected and copied with the keyboard as well as the mouse.
    if (editing == Editing::ReadOnly) {
        memo->setReadOnly(true);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    if (!lines.isEmpty()) memo->setPlainText(lines.join(u'\n'));
    return memo;
}

// Shared by the pages, so the forward and back buttons stay in the same place while the member
// walks through the wizard.
constexpr Box kNextButton{376, 288, 75, 25};
constexpr Box kBackButton{24, 288, 75, 25};

// ---- Page 0 ----

struct LabelRow {
    const char* name;
    Box box;
    const char* text;
};

// A label and its control are tied only by their positions, as Label28 and ComboBox_Gender both
// sit at y 13. The controls are placed in BuildBasePage, so moving a row means changing both
// places.
constexpr LabelRow kBaseLabels[] = {
    {"Label28", {12, 13, 24, 12}, "性别"},  {"Label12", {12, 39, 24, 12}, "年龄"},
    {"Label1", {12, 64, 24, 12}, "头像"},   {"Label8", {12, 88, 24, 12}, "类型"},
    {"Label26", {12, 112, 24, 12}, "物欲"}, {"Label9", {12, 136, 24, 12}, "信念"},
    {"Label22", {12, 160, 24, 12}, "性格"}, {"Label23", {12, 184, 24, 12}, "饮酒"},
    {"Label25", {12, 208, 24, 12}, "关心"}, {"Label7", {12, 240, 24, 12}, "发帖"},
    {"Label11", {12, 264, 24, 12}, "精华"}, {"Label10", {12, 288, 24, 12}, "身份"},
};

// ---- Page 1 ----

constexpr std::array<int, kAbilityCount> kAbilityRowTops{16, 40, 64, 88, 112};
constexpr std::array<const char*, kAbilityCount> kRowKeys{"TS", "WL", "ZL", "ZZ", "ML"};
// Button name endings and captions, by AbilityButton.
constexpr std::array<const char*, kAbilityButtonCount> kButtonSuffixes{"A", "M", "AS", "MS"};
// Both arrays are indexed by the button kind and must stay in step: kind 2 is named with "AS" and
// shows "+10".
constexpr std::array<const char*, kAbilityButtonCount> kButtonCaptions{"+", "-", "+10", "-10"};

// What differs between the two ability groups; BuildAbilityGroup does the rest alike for both. The
// arrays run by ability or by button kind.
struct AbilityGroupLayout {
    const char* buttonPrefix;  // "Btn_XT_"
    std::array<const char*, kAbilityCount> labelNames;
    std::array<const char*, kAbilityCount> labelTexts;
    Box label;  // x, y offset from the row top, w, h
    std::array<const char*, kAbilityCount> editNames;
    // Read like the label's box: x is measured from the group box, y from the row top.
    Box edit;
    // The buttons are 20 pixels wide, so neighbouring values must lie at least 20 apart.
    std::array<int, kAbilityButtonCount> buttonLefts;
    std::array<bool, kAbilityButtonCount> buttonsEnabled;
};

// The raising buttons start disabled and the lowering ones enabled, in line with the starting
// caption, which shows 0 points left.
constexpr AbilityGroupLayout kInnateGroup{
    "Btn_XT_",
    {"Label2", "Label3", "Label4", "Label5", "Label6"},
    {"统", "武", "智", "政", "魅"},
    {8, 4, 12, 12},
    {"Edit_STongshuai", "Edit_SWuli", "Edit_SZhili", "Edit_SZhengzhi", "Edit_SMeili"},
    {24, 1, 30, 20},
    {56, 77, 98, 120},
    {false, true, false, true},
};

// The other way round from the innate group: the starting caption shows 150 points to spend, while
// each value equals its innate 30 and may not go below it.
constexpr AbilityGroupLayout kAcquiredGroup{
    "Btn_HT_",
    {"Label15", "Label16", "Label17", "Label18", "Label19"},
    {"统率", "武力", "智力", "政治", "魅力"},
    {6, 0, 24, 12},
    {"Edit_Tongshuai", "Edit_Wuli", "Edit_Zhili", "Edit_Zhengzhi", "Edit_Meili"},
    {33, 0, 30, 20},
    {66, 87, 108, 129},
    {true, false, true, false},
};

constexpr std::array<const char*, kAbilityCount> kStatusLabelNames{
    "Label_TS", "Label_WL", "Label_ZL", "Label_ZZ", "Label_ML"};

// Fills the caller's two arrays with the controls it makes, by ability and by button kind.
// SetFocusOrder depends on them later.
void BuildAbilityGroup(
    QGroupBox* group, const AbilityGroupLayout& layout,
    std::array<QLineEdit*, kAbilityCount>& edits,
    std::array<std::array<QPushButton*, kAbilityButtonCount>, kAbilityCount>& buttons) {
    for (AbilityIndex ability : kAbilities) {
        // For ability 1 the row top is 40, so the innate label lands at y 44 and its text box at
        // 41, while both acquired ones stay at 40.
        const int top = kAbilityRowTops[ability];
        const Box& label = layout.label;
        MakeLabel(group, layout.labelNames[ability], {label.x, top + label.y, label.w, label.h},
                  layout.labelTexts[ability]);
        const Box& edit = layout.edit;
        edits[ability] = MakeEdit(group, layout.editNames[ability],
                                  {edit.x, top + edit.y, edit.w, edit.h}, "30");
        // Read-only rather than disabled: values change through the buttons, yet
        // Btn_BaseToCurClick must still be able to select the text of the first innate box and
        // give it the focus.
        edits[ability]->setReadOnly(true);
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            // Prefix, row key and suffix make the name: the innate group, ability 1 and kind 2
            // give "Btn_XT_WLAS".
            const QByteArray name =
                QByteArray(layout.buttonPrefix) + kRowKeys[ability] + kButtonSuffixes[kind];
            QPushButton* button =
                MakeButton(group, name.constData(), {layout.buttonLefts[kind], top, 20, 20},
                           kButtonCaptions[kind]);
            button->setEnabled(layout.buttonsEnabled[kind]);
            buttons[ability][kind] = button;
        }
    }
}

// ---- Page 2 ----

constexpr std::array<const char*, kAbilityCount> kSkillAbilityLabelNames{
    "Label_TSS", "Label_WLS", "Label_ZLS", "Label_ZZS", "Label_MLS"};
constexpr std::array<const char*, kAbilityCount> kSkillAbilityLabelTexts{"统率", "武力", "智力",
                                                                         "政治", "魅力"};

// The colour of the series whose key ability the label names.
Rgb KeyAbilityColour(AbilityIndex ability) {
    // Series F is left out because it has no colour of its own. The result is dereferenced below
    // without a check, so every series listed here must have a colour.
    constexpr std::array<SkillSeries, 5> kKeyed{SkillSeries::A, SkillSeries::B, SkillSeries::C,
                                                SkillSeries::D, SkillSeries::E};
    const auto* series = std::find_if(kKeyed.begin(), kKeyed.end(), [ability](SkillSeries s) {
        return KeyAbility(s) == ability;
    });
    // Black stands in for an ability that is the key of none of the five series.
    return series == kKeyed.end() ? Rgb{0, 0, 0} : *SeriesColour(*series);
}

// What the rules ask of a skill, so that a member sees why a tick would be refused.
QString SkillToolTip(const SkillEntry& skill) {
    // The cost line is added in every case, so the tip is never empty; the other lines appear only
    // where the skill has such a condition.
    QStringList lines;
    if (!skill.requirementMessage.empty()) lines << QString::fromUtf8(skill.requirementMessage);
    QString cost = QStringLiteral("消耗技能点：%1").arg(skill.cost);
    // The 15 is written into this text, so a change to that rule has to be made here too.
    if (skill.code == kXianren) cost += QStringLiteral("（总技能点不足15时消耗全部技能点）");
    lines << cost;
    if (skill.needs != LevelGroup::None) lines << QString::fromUtf8(skill.needsMessage);
    // With no default branch, a compiler that checks enum switches can point out a condition added
    // later without a text.
    switch (skill.extra) {
        case ExtraCondition::None:
            break;
        case ExtraCondition::NotWithXianren:
            lines << QString::fromUtf8(kTianwenExcludes) + QStringLiteral("（后天智力100时除外）");
            break;
        case ExtraCondition::NotWithTianwen:
            lines << QString::fromUtf8(kXianrenExcludes) + QStringLiteral("（后天智力100时除外）");
            break;
        case ExtraCondition::DrinkNotPoor:
            lines << QString::fromUtf8(kPoorDrinker);
            break;
    }
    return lines.join(u'\n');
}

}  // namespace

// The order matters: the page builders need the tab sheets as parents, and SetFocusOrder needs the
// controls of all five pages to exist.
void TForm_Main::BuildControls() {
    setWindowTitle(QStringLiteral("栖梧文苑 点兵簿 作者：北辰散人"));
    setFont(WindowFont());
    // Controls stand at fixed pixel positions with no layout manager, so a resized window would
    // not rearrange them.
    setFixedSize(471, 342);

    // Two pixels wider and eleven taller than the window, so the control's right and bottom edges
    // fall outside the visible area.
    PageControl = Place(new WizardPageControl(this), "PageControl", {0, 0, 473, 353});
    const auto addPage = [this](const char* name, const char* caption) {
        // Created without a parent; addTab gives it to the tab control, which then owns it.
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        PageControl->addTab(page, QString::fromUtf8(caption));
        return page;
    };
    // The order of these calls fixes the page indexes 0 to 4. They must agree with the StagePage
    // values, because ShowStagePage passes the record's stage as the page number.
    TSheet_Base = addPage("TSheet_Base", "基本");
    TSheet_Ability = addPage("TSheet_Ability", "能力");
    TSheet_Skill = addPage("TSheet_Skill", "技能");
    TSheet_Personal = addPage("TSheet_Personal", "个人");
    TSheet_Result = addPage("TSheet_Result", "结果");

    BuildBasePage();
    BuildAbilityPage();
    BuildSkillPage();
    BuildPersonalPage();
    BuildResultPage();
    SetFocusOrder();
    PageControl->setCurrentIndex(0);
}

void TForm_Main::BuildBasePage() {
    QWidget* page = TSheet_Base;
    for (const LabelRow& row : kBaseLabels) MakeLabel(page, row.name, row.box, row.text);
    ComboBox_Gender = MakeList(page, "ComboBox_Gender", {41, 13, 60, 20}, kGenderItems);
    Edit_Age = MakeEdit(page, "Edit_Age", {41, 37, 60, 20}, "20");
    Edit_Face = MakeEdit(page, "Edit_Face", {40, 64, 60, 20}, "0");
    ComboBox_Type = MakeList(page, "ComboBox_Type", {40, 87, 60, 20}, kTypeItems);
    ComboBox_Desire = MakeList(page, "ComboBox_Desire", {40, 112, 60, 20}, kDesireItems);
    ComboBox_Belief = MakeList(page, "ComboBox_Belief", {40, 136, 60, 20}, kBeliefItems);
    ComboBox_Character = MakeList(page, "ComboBox_Character", {40, 160, 60, 20}, kCharacterItems);
    ComboBox_Drink = MakeList(page, "ComboBox_Drink", {40, 184, 60, 20}, kDrinkItems);
    ComboBox_Care = MakeList(page, "ComboBox_Care", {40, 208, 60, 20}, kCareItems);
    Edit_Post = MakeEdit(page, "Edit_Post", {40, 240, 60, 20}, "100");
    Edit_Kernel = MakeEdit(page, "Edit_Kernel", {40, 264, 60, 20}, "0");
    // Text that is no whole number is dealt with later, when Btn_Nex1Click throws ConversionError.
    for (QLineEdit* number : {Edit_Age, Edit_Face, Edit_Post, Edit_Kernel}) {
        KeepWithinCp936Bytes(number);
    }
    // Wider than the lists above it: it reaches x 129, past the left edge of Memo1 at 112, but
    // Memo1 ends at y 273 and this row starts at 288.
    ComboBox_Degree = MakeList(page, "ComboBox_Degree", {40, 288, 89, 20}, kDegreeItems);
    Memo1 = MakeMemo(new QPlainTextEdit(page), "Memo1", {112, 8, 337, 265}, Editing::ReadOnly,
                     ScrollBar::None, Memo1Lines());
    Btn_Nex1 = MakeButton(page, "Btn_Nex1", kNextButton, "下一步");
}

void TForm_Main::BuildAbilityPage() {
    QWidget* page = TSheet_Ability;
    GroupBox_XT = Place(new CaptionOnFrameGroupBox(QStringLiteral("先天：剩余点数0"), page),
                        "GroupBox_XT", {8, 13, 145, 140});
    // The sum of 150 is five abilities at 30 each, matching the "30" that BuildAbilityGroup puts
    // in each box. ShowAcquiredGroup replaces the caption once the profile step has run.
    GroupBox_HT = Place(
        new CaptionOnFrameGroupBox(QStringLiteral("后天：上限85--剩余点数150--能力总和150"), page),
        "GroupBox_HT", {224, 13, 241, 140});
    BuildAbilityGroup(GroupBox_XT, kInnateGroup, innateEdits, innateButtons);
    BuildAbilityGroup(GroupBox_HT, kAcquiredGroup, acquiredEdits, acquiredButtons);
    for (AbilityIndex ability : kAbilities) {
        // Starts at x 152, just clear of the "-10" button, which ends at 149.
        statusLabels[ability] = MakeLabel(GroupBox_HT, kStatusLabelNames[ability],
                                          {152, kAbilityRowTops[ability], 72, 12}, "还未达到上限");
    }
    // Fits the gap between the groups: the innate one ends at x 153, the acquired one starts at
    // 224, and the button covers 160 to 217.
    Btn_BaseToCur = MakeButton(page, "Btn_BaseToCur", {160, 64, 57, 25}, "成长-->");
    Memo2 = MakeMemo(new QPlainTextEdit(page), "Memo2", {24, 168, 425, 113}, Editing::ReadOnly,
                     ScrollBar::Vertical, Memo2Lines());
    Btn_Next2 = MakeButton(page, "Btn_Next2", kNextButton, "下一步");
    Btn_Back2 = MakeButton(page, "Btn_Back2", kBackButton, "上一步");
}

void TForm_Main::BuildSkillPage() {
    QWidget* page = TSheet_Skill;
    for (AbilityIndex ability : kAbilities) {
        // Rows are 24 pixels apart, from y 8 to y 104. Btn_Next2Click later replaces the texts
        // with those of the ability summary.
        QLabel* label = MakeLabel(page, kSkillAbilityLabelNames[ability],
                                  {8, 8 + 24 * ability, 24, 12}, kSkillAbilityLabelTexts[ability]);
        SetTextColour(label, KeyAbilityColour(ability));
        skillAbilityLabels[ability] = label;
    }
    for (const SkillEntry& skill : SkillCatalogue()) {
        // The code is padded to two digits, so code 7 gives "CB_S07" and code 12 gives "CB_S12".
        const QByteArray name = "CB_S" + QByteArray::number(skill.code).rightJustified(2, '0');
        auto* box = Place(
            new QCheckBox(QString::fromUtf8(skill.caption), page), name.constData(),
            {kSkillColumnLefts[static_cast<std::size_t>(skill.column)],
             kSkillRowTops[static_cast<std::size_t>(skill.row)], kSkillBoxWidth, kSkillBoxHeight});
        // Series F keeps the window's font and colour.
        if (const std::optional<Rgb> colour = SeriesColour(skill.series)) {
            box->setFont(WindowFont());
            SetTextColour(box, *colour);
        }
        box->setToolTip(SkillToolTip(skill));
        // Stored by skill code rather than by place in the catalogue, so the catalogue's order
        // does not matter here.
        skillBoxes_[static_cast<std::size_t>(skill.code)] = box;
    }
    // Can be typed in, unlike the guidance boxes of the first two pages. The wizard's handlers do
    // not read it back, so typing here leaves the report unchanged.
    Memo3 = MakeMemo(new QPlainTextEdit(page), "Memo3", {24, 144, 425, 137}, Editing::Editable,
                     ScrollBar::Vertical, Memo3Lines());
    Btn_Back3 = MakeButton(page, "Btn_Back3", kBackButton, "上一步");
    Btn_Next3 = MakeButton(page, "Btn_Next3", kNextButton, "下一步");
    Label_Left_SP = MakeLabel(page, "Label_Left_SP", {184, 296, 66, 12}, "剩余点数：0");
}

void TForm_Main::BuildPersonalPage() {
    QWidget* page = TSheet_Personal;
    MakeLabel(page, "Label30", {16, 13, 12, 12}, "姓");
    MakeLabel(page, "Label31", {104, 13, 12, 12}, "名");
    MakeLabel(page, "Label32", {208, 13, 12, 12}, "字");
    MakeLabel(page, "Label33", {312, 13, 24, 12}, "读音");
    MakeLabel(page, "Label29", {12, 45, 24, 12}, "列传");
    // The old layout asked for a named Japanese input method here; Qt has no such request, so
    // these boxes keep whatever input method the desktop provides.
    Edit_Xing = MakeEdit(page, "Edit_Xing", {40, 13, 60, 20}, "");
    Edit_Ming = MakeEdit(page, "Edit_Ming", {128, 13, 60, 20}, "");
    Edit_Zi = MakeEdit(page, "Edit_Zi", {232, 13, 60, 20}, "");
    Edit_Yin = MakeEdit(page, "Edit_Yin", {344, 13, 60, 20}, "");
    // Limits count bytes in code page 936, where a Chinese character takes two and an ASCII one
    // takes one: 7 bytes hold three Chinese characters and one ASCII character, 10 hold five
    // Chinese ones.
    KeepWithinCp936Bytes(Edit_Xing, 7);
    KeepWithinCp936Bytes(Edit_Ming, 7);
    KeepWithinCp936Bytes(Edit_Zi, 7);
    KeepWithinCp936Bytes(Edit_Yin, 10);
    // Btn_Next4Click takes the biography as displayed, so this box's width also decides where its
    // lines break in the report.
    Memo_Story = MakeMemo(new Cp936LimitedMemo(145, page), "Memo_Story", {40, 45, 393, 68},
                          Editing::Editable, ScrollBar::None);
    Memo4 = MakeMemo(new QPlainTextEdit(page), "Memo4", {24, 128, 433, 145}, Editing::Editable,
                     ScrollBar::None, Memo4Lines());
    Btn_Back4 = MakeButton(page, "Btn_Back4", kBackButton, "上一步");
    Btn_Next4 = MakeButton(page, "Btn_Next4", kNextButton, "下一步");
}

void TForm_Main::BuildResultPage() {
    QWidget* page = TSheet_Result;
    // Starts empty; Btn_Next4Click or ContinueFrom fills it. The text stays selectable, so the
    // member can copy it into the forum post.
    Memo_Result = MakeMemo(new ReportMemo(page), "Memo_Result", {0, 0, 465, 281}, Editing::ReadOnly,
                           ScrollBar::Vertical);
    Btn_Close = MakeButton(page, "Btn_Close", kNextButton, "关闭");
    Btn_Back5 = MakeButton(page, "Btn_Back5", kBackButton, "上一步");
    MakeLabel(page, "Label40", {168, 296, 144, 12}, "请将此结果帖到论坛报名帖");
}

void TForm_Main::SetFocusOrder() {
    // Collects the controls in one flat list, page by page, and links them at the end. Labels are
    // left out, as they take no focus.
    std::vector<QWidget*> order{
        ComboBox_Gender, Edit_Age,           Edit_Face,      ComboBox_Type, ComboBox_Desire,
        ComboBox_Belief, ComboBox_Character, ComboBox_Drink, ComboBox_Care, Edit_Post,
        Edit_Kernel,     ComboBox_Degree,    Memo1,          Btn_Nex1};
    // Inside each group box: the five text boxes, then the buttons family by family.
    const auto addGroup = [&order](const auto& edits, const auto& buttons) {
        order.insert(order.end(), edits.begin(), edits.end());
        // The kind is the outer loop, so the focus goes down a column of buttons before the next:
        // "+" for all five abilities, then "-" for all five.
        for (int kind = 0; kind < kAbilityButtonCount; ++kind) {
            std::transform(kAbilities.begin(), kAbilities.end(), std::back_inserter(order),
                           [&](AbilityIndex ability) { return buttons[ability][kind]; });
        }
    };
    addGroup(innateEdits, innateButtons);
    addGroup(acquiredEdits, acquiredButtons);
    // Forward comes before back here and on the result page, while the skill and personal pages
    // have back first.
    order.insert(order.end(), {Btn_BaseToCur, Memo2, Btn_Next2, Btn_Back2});

    std::array<QCheckBox*, kSkillCount> skillOrder{};
    for (const SkillEntry& skill : SkillCatalogue()) {
        // SkillTabOrder must give each skill its own slot from 0 to kSkillCount - 1. A repeated
        // slot would drop one box and leave a null pointer in the list.
        skillOrder[static_cast<std::size_t>(SkillTabOrder(skill))] = SkillBox(skill.code);
    }
    order.insert(order.end(), skillOrder.begin(), skillOrder.end());
    order.insert(order.end(), {Memo3, Btn_Back3, Btn_Next3});

    order.insert(order.end(), {Edit_Xing, Edit_Ming, Edit_Zi, Edit_Yin, Memo_Story, Memo4,
                               Btn_Back4, Btn_Next4});
    order.insert(order.end(), {Memo_Result, Btn_Close, Btn_Back5});

    // Each call puts one control right after its predecessor, so the pairs must be linked from
    // front to back to form a single chain.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

}  // namespace dbb
