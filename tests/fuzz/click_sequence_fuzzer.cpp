// Arbitrary sequences of presses on the wizard window, as a member makes them: after a profile
// typed into the profile page, every key names one control (an innate or acquired button, grow,
// a skill box, a forward or back button of any page, a tab, the profile page filled in anew, or
// the personal page's names and biography typed anew) and presses it whether it is enabled and
// shown or not. The window runs its real handlers on the in-memory face; the reference model of
// click_reference.h, which shares no code with the program, takes the same press. After each the
// two must agree on whether the press reached its control, on the record, on the message boxes
// shown and on what the window shows: the ability boxes, captions, status labels and buttons, the
// skill boxes and labels, the personal page's boxes, the page, and the whole report.
//
// The names and the biography are typed key by key, among them characters without a code in code
// page 936 and more than the boxes' byte limits hold. Where the biography's box wraps a line too
// wide for it is the widget's own (the event's rules fix only that each line shown becomes a
// report line), so no typed line is wider than the box: at most 24 characters, of at most two
// bytes each, 288 pixels in the window's 12-pixel font against the box's 393 (a line break the
// limit refuses lets one byte more join a line). The model then needs no wrapping of its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "resources/layouts.h"
#include "tests/fuzz/click_reference.h"
#include "wizard/save_editor.h"

namespace dbb {
namespace {

using reference::Control;

// The reference held to the worked examples of the event's rules before it judges anything.
constexpr bool Gives(const reference::Bonus& bonus, int points, int skill, int cap) {
    return bonus.points == points && bonus.skill == skill && bonus.cap == cap;
}
static_assert(
    Gives(reference::PostBonus(149), 0, 0, 0) && Gives(reference::PostBonus(150), 10, 1, 0) &&
    Gives(reference::PostBonus(199), 10, 1, 0) && Gives(reference::PostBonus(200), 20, 2, 0) &&
    Gives(reference::PostBonus(999), 70, 7, 0) && Gives(reference::PostBonus(100000), 80, 8, 0) &&
    Gives(reference::PostBonus(99), 0, -1, 0) && Gives(reference::PostBonus(10), 0, -9, 0) &&
    Gives(reference::PostBonus(9), 0, -10, 0) && Gives(reference::PostBonus(-5), 0, -10, 0));
static_assert(
    Gives(reference::EssenceBonus(9), 18, 4, 4) && Gives(reference::EssenceBonus(10), 20, 5, 5) &&
    Gives(reference::EssenceBonus(13), 23, 5, 5) && Gives(reference::EssenceBonus(14), 24, 6, 5) &&
    Gives(reference::EssenceBonus(29), 39, 9, 5) && Gives(reference::EssenceBonus(30), 40, 10, 5) &&
    Gives(reference::EssenceBonus(-1), -2, 0, 0) && Gives(reference::EssenceBonus(-3), -6, -1, -1));
static_assert(reference::Price(85, 84, 10) == 116 && reference::Price(85, 85, 10) == 135 &&
              reference::Price(85, 90, 10) == 185 && reference::Price(85, 80, 5) == 5 &&
              reference::Price(85, 99, 1) == 25 && reference::Price(85, 95, 10) == 800 &&
              reference::Price(85, 85, 15) == 240 && reference::Price(90, 88, 10) == 142 &&
              reference::Price(95, 95, 1) == 20 && reference::Price(95, 94, 1) == 1);
// A cap below 85 charges the first breakthrough price from the cap on.
static_assert(reference::Price(75, 74, 3) == 21 && reference::Price(75, 80, 10) == 105);
static_assert(!reference::InnateButtons({30, 30, 30, 30, 30}, 0).plus1 &&
              !reference::InnateButtons({30, 30, 30, 30, 30}, 0).plus10 &&
              reference::InnateButtons({30, 30, 30, 30, 30}, 0).minus10);
static_assert(!reference::InnateButtons({40, 30, 40, 8, 32}, 3).minus1 &&
              !reference::InnateButtons({40, 30, 40, 8, 32}, 0).plus1 &&
              reference::InnateButtons({40, 30, 40, 8, 32}, 1).minus10);
static_assert(reference::InnateButtons({10, 30, 30, 30, 30}, 0) ==
                  reference::Buttons{
                      .plus1 = true, .plus10 = true, .minus10 = false, .minus1 = true} &&
              reference::InnateButtons({10, 30, 30, 30, 30}, 1) ==
                  reference::Buttons{
                      .plus1 = true, .plus10 = true, .minus10 = true, .minus1 = true});
static_assert(!reference::InnateButtons({8, 30, 30, 30, 30}, 1).plus10 &&
              reference::InnateButtons({8, 30, 30, 30, 30}, 1).plus1);
// The pages the wizard's buttons sit on.
static_assert(reference::PageOf(Control::Next1) == 0 && reference::PageOf(Control::Back2) == 1 &&
              reference::PageOf(Control::Next3) == 2 && reference::PageOf(Control::Back4) == 3 &&
              reference::PageOf(Control::Back5) == 4);

// ---- What each key presses ----
//
//   0 ..  39  an acquired button: ability key % 5, step +1, -1, +10, -10 by key / 5 % 4
//  40 ..  79  an innate button, the same way from key - 40
//  80 .. 109  an acquired raise: ability key % 5, "+10" where (key - 80) / 5 is even, else "+"
// 110 .. 193  a skill box: the (key - 110) % 42nd in ascending code order
// 194 .. 249  the wizard's buttons, four keys to each entry of kButtons
// 250 .. 255  a tab: page (key - 250) % 5
constexpr int kInnateKeys = 40;
constexpr int kRaiseKeys = 80;
constexpr int kSkillKeys = 110;
constexpr int kButtonKeys = 194;
constexpr int kTabKeys = 250;

// The four buttons of an ability row, in the order of their steps.
constexpr int kSteps[4] = {+1, -1, +10, -10};

// The wizard's buttons, four keys each; the forward buttons of the ability, skill and personal
// pages twice, so that a walk gets on. kNewProfile fills the profile page in anew and then
// presses its "下一步"; kNewPersonal types the personal page anew and presses its "下一步".
constexpr int kNewProfile = -1;
constexpr int kNewPersonal = -2;
constexpr int kButtons[] = {
    Control::Grow,  Control::Next2, Control::Next2, Control::Back2, Control::Next3,
    Control::Next3, Control::Back3, Control::Next4, Control::Next4, Control::Back4,
    Control::Back5, Control::Next1, kNewProfile,    kNewPersonal,
};
static_assert(kButtonKeys + 4 * std::size(kButtons) == kTabKeys);

struct KeyPress {
    Control control;
    bool newProfile = false;   // fill the profile page in anew before pressing
    bool newPersonal = false;  // type the personal page anew before pressing
};

KeyPress PressOf(std::uint8_t key) {
    KeyPress press;
    Control& c = press.control;
    if (key < kRaiseKeys) {
        const int button = key % kInnateKeys;
        c.kind = key < kInnateKeys ? Control::AcquiredButton : Control::InnateButton;
        c.ability = button % reference::kAbilityCount;
        c.step = kSteps[button / reference::kAbilityCount % 4];
    } else if (key < kSkillKeys) {
        c.kind = Control::AcquiredButton;
        c.ability = key % reference::kAbilityCount;
        c.step = (key - kRaiseKeys) / reference::kAbilityCount % 2 == 0 ? +10 : +1;
    } else if (key < kButtonKeys) {
        c.kind = Control::SkillBox;
        c.code = reference::kSkillLines[static_cast<std::size_t>((key - kSkillKeys) %
                                                                 reference::kSkillCount)]
                     .code;
    } else if (key < kTabKeys) {
        const int kind = kButtons[(key - kButtonKeys) / 4];
        press.newProfile = kind == kNewProfile;
        press.newPersonal = kind == kNewPersonal;
        c.kind = press.newProfile    ? Control::Next1
                 : press.newPersonal ? Control::Next4
                                     : static_cast<Control::Kind>(kind);
    } else {
        c.kind = Control::Tab;
        c.page = (key - kTabKeys) % reference::kPageCount;
    }
    return press;
}

AbilityButton ButtonOf(int step) {
    switch (step) {
        case +1:
            return kRaise1;
        case -1:
            return kLower1;
        case +10:
            return kRaise10;
        default:
            return kLower10;
    }
}

// The name the window knows the control by.
std::string NameOf(const Control& control) {
    const auto ability = static_cast<AbilityIndex>(control.ability);
    switch (control.kind) {
        case Control::Next1:
            return "Btn_Nex1";
        case Control::InnateButton:
            return AbilityButtonName(AbilityGroup::Innate, ability, ButtonOf(control.step));
        case Control::AcquiredButton:
            return AbilityButtonName(AbilityGroup::Acquired, ability, ButtonOf(control.step));
        case Control::Grow:
            return "Btn_BaseToCur";
        case Control::Next2:
            return "Btn_Next2";
        case Control::Back2:
            return "Btn_Back2";
        case Control::SkillBox:
            return SkillBoxName(control.code);
        case Control::Next3:
            return "Btn_Next3";
        case Control::Back3:
            return "Btn_Back3";
        case Control::Next4:
            return "Btn_Next4";
        case Control::Back4:
            return "Btn_Back4";
        case Control::Back5:
            return "Btn_Back5";
        case Control::Tab:
            break;
    }
    return "PageControl tab " + std::to_string(control.page);
}

// A control compared after every press: its name, and its row in the window's layout, by
// which the face knows it.
struct Shown {
    std::string name;
    platform::ControlId id = 0;
};

Shown Find(const std::string& name) {
    const std::vector<platform::ControlRow>& rows = MainFormLayout().controls;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].name == name) return {name, static_cast<platform::ControlId>(row)};
    }
    std::fprintf(stderr, "the wizard window has no control %s\n", name.c_str());
    std::abort();
}

// The controls compared after every press, looked up once: the comparisons read the face by
// row, as a face's own tests do, so that thousands of presses a second stay affordable.
struct ShownControls {
    std::array<Shown, kAbilityCount> innateBoxes;
    std::array<Shown, kAbilityCount> acquiredBoxes;
    std::array<Shown, kAbilityCount> statusLabels;
    std::array<Shown, kAbilityCount> skillPageLabels;
    // By ability, then in the order of kSteps.
    std::array<std::array<Shown, 4>, kAbilityCount> innateButtons;
    std::array<std::array<Shown, 4>, kAbilityCount> acquiredButtons;
    // In the order of reference::kSkillLines.
    std::array<Shown, reference::kSkillCount> skillBoxes;
    Shown innateGroup = Find("GroupBox_XT");
    Shown acquiredGroup = Find("GroupBox_HT");
    Shown skillPoints = Find("Label_Left_SP");
    Shown report = Find("Memo_Result");
    std::array<Shown, 4> nameBoxes{Find("Edit_Xing"), Find("Edit_Ming"), Find("Edit_Zi"),
                                   Find("Edit_Yin")};
    Shown biography = Find("Memo_Story");
};

const ShownControls& Controls() {
    static const ShownControls controls = [] {
        ShownControls shown;
        for (AbilityIndex ability : kAbilities) {
            const auto i = static_cast<std::size_t>(ability);
            shown.innateBoxes[i] = Find(AbilityEditName(AbilityGroup::Innate, ability));
            shown.acquiredBoxes[i] = Find(AbilityEditName(AbilityGroup::Acquired, ability));
            shown.statusLabels[i] = Find(StatusLabelName(ability));
            shown.skillPageLabels[i] = Find(SkillAbilityLabelName(ability));
            for (std::size_t k = 0; k < 4; ++k) {
                const AbilityButton button = ButtonOf(kSteps[k]);
                shown.innateButtons[i][k] =
                    Find(AbilityButtonName(AbilityGroup::Innate, ability, button));
                shown.acquiredButtons[i][k] =
                    Find(AbilityButtonName(AbilityGroup::Acquired, ability, button));
            }
        }
        for (std::size_t k = 0; k < reference::kSkillCount; ++k) {
            shown.skillBoxes[k] = Find(SkillBoxName(reference::kSkillLines[k].code));
        }
        return shown;
    }();
    return controls;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined = "[";
    for (const std::string& text : texts) joined += "\"" + text + "\" ";
    return joined + "]";
}

// A text's lines, each ended by a line break; what follows the last line break is left over.
struct Lines {
    std::vector<std::string> lines;
    std::string leftOver;
};

std::u16string Utf16(std::u32string_view text) {
    std::u16string units;
    for (char32_t c : text) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

Lines LinesOf(const std::string& text) {
    Lines split;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        split.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    split.leftOver = text.substr(start);
    return split;
}

class SignUp {
  public:
    explicit SignUp(FuzzedDataProvider& in)
        : in_(in), face_(form_.Window().Face()), hands_(form_.Window()) {
        form_.Window().Show();
        headless::TakeBoxes();
    }

    // The first profile, typed in and accepted: the ability page opens.
    void Start() {
        key_ = -1;
        name_ = "Btn_Nex1";
        FillProfilePage(ChooseProfile());
        const bool reached = Reach({.kind = Control::Next1});
        if (trace_) Trace(reached);
        Compare();
    }

    void Press(std::uint8_t key) {
        ++presses_;
        key_ = key;
        const KeyPress press = PressOf(key);
        name_ = NameOf(press.control);
        if (press.newProfile) FillProfilePage(ChooseProfile());
        if (press.newPersonal) FillPersonalPage(ChoosePersonal());
        const bool reached = Reach(press.control);
        if (trace_) Trace(reached);
        Compare();
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        std::fprintf(stderr, "press %d (key %d, %s) at Stage %d: %s\n", presses_, key_,
                     name_.c_str(), form_.Record().Stage, what.c_str());
        std::abort();
    }

    void Expect(std::string_view what, std::int64_t real, std::int64_t expected) const {
        if (real != expected) {
            Fail(std::string(what) + " is " + std::to_string(real) + ", the rules give " +
                 std::to_string(expected));
        }
    }

    void Expect(std::string_view what, const std::string& real, const std::string& expected) const {
        if (real != expected) {
            Fail(std::string(what) + " reads \"" + real + "\", the rules give \"" + expected +
                 "\"");
        }
    }

    void ExpectReach(std::string_view control, bool real, bool expected) const {
        if (real != expected) {
            Fail(std::string(control) + (real ? " took" : " refused") +
                 " the member's hand, the rules have it " +
                 (expected ? "enabled and shown" : "disabled or out of reach"));
        }
    }

    // A profile the step accepts. Mostly counts a forum shows, sometimes anything that converts.
    reference::ProfilePage ChooseProfile() {
        reference::ProfilePage page;
        page.gender = in_.ConsumeIntegralInRange(0, 1);
        page.age = in_.ConsumeIntegralInRange(1, 99);
        page.face = in_.ConsumeIntegralInRange(0, INT32_MAX);
        page.drink = in_.ConsumeIntegralInRange(0, 2);
        page.degree = in_.ConsumeIntegralInRange(0, 5);
        page.type = in_.ConsumeIntegralInRange(0, 5);
        page.desire = in_.ConsumeIntegralInRange(0, 2);
        page.belief = in_.ConsumeIntegralInRange(0, 4);
        page.character = in_.ConsumeIntegralInRange(0, 3);
        page.care = in_.ConsumeIntegralInRange(0, 2);
        const bool extreme = in_.ConsumeBool();
        page.post =
            extreme ? in_.ConsumeIntegral<std::int32_t>() : in_.ConsumeIntegralInRange(-20, 1200);
        page.kernel =
            extreme ? in_.ConsumeIntegral<std::int32_t>() : in_.ConsumeIntegralInRange(-20, 40);
        return page;
    }

    // One key of a name or the biography: mostly what a box takes, sometimes a character
    // without a code in code page 936.
    char32_t ChooseKey() {
        switch (in_.ConsumeIntegralInRange(0, 7)) {
            case 0:
            case 1:
                return U' ' + in_.ConsumeIntegralInRange<char32_t>(0, 0x5E);  // ASCII
            case 2:
            case 3:
            case 4:
                return 0x4E00 + in_.ConsumeIntegralInRange<char32_t>(0, 0x9FA5 - 0x4E00);
            case 5:
                return 0xFF01 + in_.ConsumeIntegralInRange<char32_t>(0, 0x5D);  // full-width
            case 6:
                return 0xAC00 + in_.ConsumeIntegralInRange<char32_t>(0, 0x2BA3);  // Hangul
            default:
                return 0x1F600 + in_.ConsumeIntegralInRange<char32_t>(0, 0x4F);  // emoji
        }
    }

    std::u32string ChooseKeys(int most) {
        std::u32string keys(in_.ConsumeIntegralInRange(0, most), U'\0');
        std::generate(keys.begin(), keys.end(), [this] { return ChooseKey(); });
        return keys;
    }

    // Names of up to 12 keys, past every name box's limit; a biography of up to six lines of
    // at most 24 keys each (no wider than its box), past its limit with four long ones.
    reference::PersonalPage ChoosePersonal() {
        reference::PersonalPage page;
        for (std::u32string& name : page.names) name = ChooseKeys(12);
        const int lines = in_.ConsumeIntegralInRange(0, 6);
        for (int line = 0; line < lines; ++line) {
            if (line > 0) page.biography += reference::kEnter;
            page.biography += ChooseKeys(24);
        }
        if (lines > 0 && in_.ConsumeBool()) page.biography += reference::kEnter;
        return page;
    }

    // A box's text selected, deleted and typed anew.
    void Retype(std::string_view box, const std::u16string& text, bool shown) {
        hands_.Select(box, 0, std::u16string::npos);
        ExpectReach(std::string(box) + " (Backspace)", hands_.Backspace(box), shown);
        ExpectReach(box, hands_.Type(box, text), shown);
    }

    void Retype(std::string_view box, std::int64_t value, bool shown) {
        const std::string text = std::to_string(value);
        Retype(box, std::u16string(text.begin(), text.end()), shown);
    }

    // The profile page's lists and boxes filled in; off the profile page none of them reaches
    // the member's hands, and the page keeps what it held.
    void FillProfilePage(const reference::ProfilePage& page) {
        const bool shown = model_.FillProfilePage(page);
        ExpectReach("ComboBox_Gender", hands_.ChooseItem("ComboBox_Gender", page.gender), shown);
        Retype("Edit_Age", page.age, shown);
        Retype("Edit_Face", page.face, shown);
        ExpectReach("ComboBox_Drink", hands_.ChooseItem("ComboBox_Drink", page.drink), shown);
        Retype("Edit_Post", page.post, shown);
        Retype("Edit_Kernel", page.kernel, shown);
        ExpectReach("ComboBox_Degree", hands_.ChooseItem("ComboBox_Degree", page.degree), shown);
        ExpectReach("ComboBox_Type", hands_.ChooseItem("ComboBox_Type", page.type), shown);
        ExpectReach("ComboBox_Desire", hands_.ChooseItem("ComboBox_Desire", page.desire), shown);
        ExpectReach("ComboBox_Belief", hands_.ChooseItem("ComboBox_Belief", page.belief), shown);
        ExpectReach("ComboBox_Character", hands_.ChooseItem("ComboBox_Character", page.character),
                    shown);
        ExpectReach("ComboBox_Care", hands_.ChooseItem("ComboBox_Care", page.care), shown);
    }

    // The personal page's boxes typed anew; off the personal page none of them takes a key.
    void FillPersonalPage(const reference::PersonalPage& page) {
        const bool shown = model_.FillPersonalPage(page);
        const ShownControls& controls = Controls();
        for (std::size_t i = 0; i < page.names.size(); ++i) {
            Retype(controls.nameBoxes[i].name, Utf16(page.names[i]), shown);
        }
        Retype(controls.biography.name, Utf16(page.biography), shown);
    }

    // The member's press on the window and on the model; both must reach the control or both
    // refuse it.
    bool Reach(const Control& control) {
        const bool reached = control.kind == Control::Tab
                                 ? hands_.ChooseTab("PageControl", control.page)
                                 : hands_.Click(NameOf(control));
        ExpectReach(NameOf(control), reached, model_.Press(control));
        return reached;
    }

    // DBB_FUZZ_TRACE=1 shows each press of a sequence, to retrace a finding.
    void Trace(bool reached) const {
        const OfficerRecord& r = form_.Record();
        std::fprintf(stderr,
                     "key %3d %-16s %s -> Stage %d XT %d %d %d %d %d HT %d %d %d %d %d left %d "
                     "cap %d sum %d SP %d/%d ticks %llx %s\n",
                     key_, name_.c_str(), reached ? "pressed" : "refused", r.Stage, r.XT_Val[0],
                     r.XT_Val[1], r.XT_Val[2], r.XT_Val[3], r.XT_Val[4], r.HT_Val[0], r.HT_Val[1],
                     r.HT_Val[2], r.HT_Val[3], r.HT_Val[4], r.HT_Left, r.HT_Cap, r.HT_Sum,
                     r.SP_Left, r.SP_Total, static_cast<unsigned long long>(model_.ticked()),
                     Joined(model_.messages()).c_str());
    }

    // The boxes this press showed: only the rules' messages, in the model's order.
    void CompareBoxes() const {
        std::vector<std::string> shown;
        for (const headless::ShownBox& box : headless::TakeBoxes()) {
            if (box.kind != platform::BoxKind::Message) Fail("an error box: " + box.text);
            shown.push_back(box.text);
        }
        if (shown != model_.messages()) {
            Fail("messages shown: " + Joined(shown) + ", the rules give " +
                 Joined(model_.messages()));
        }
    }

    void CompareRecord() const {
        const OfficerRecord& r = form_.Record();
        const reference::ProfilePage& profile = model_.profile();
        Expect("Stage", r.Stage, model_.stage());
        Expect("Gender", r.Gender, profile.gender);
        Expect("Age", r.Age, profile.age);
        Expect("Face", r.Face, profile.face);
        Expect("Drink", r.Drink, profile.drink);
        Expect("Post", r.Post, profile.post);
        Expect("Kernel", r.Kernel, profile.kernel);
        Expect("Degree", r.Degree, profile.degree);
        Expect("Type", r.Type, profile.type);
        Expect("Desire", r.Desire, profile.desire);
        Expect("Belief", r.Belief, profile.belief);
        Expect("Character", r.Character, profile.character);
        Expect("Care", r.Care, profile.care);
        for (AbilityIndex ability : kAbilities) {
            const auto i = static_cast<std::size_t>(ability);
            const std::string n = " " + std::to_string(i);
            Expect("XT_Val" + n, r.XT_Val[i], model_.innate()[i]);
            Expect("HT_Val" + n, r.HT_Val[i], model_.acquired()[i]);
        }
        Expect("HT_Points", r.HT_Points, model_.acquiredPoints());
        Expect("HT_Left", r.HT_Left, model_.acquiredLeft());
        Expect("HT_Cap", r.HT_Cap, model_.cap());
        Expect("HT_Sum", r.HT_Sum, model_.acquiredSum());
        Expect("XT_Floor", r.XT_Floor, model_.innateFloor());
        Expect("SP_Total", r.SP_Total, model_.skillTotal());
        Expect("SP_Left", r.SP_Left, model_.skillLeft());
    }

    void ExpectText(const Shown& control, const std::string& expected) const {
        Expect(control.name, face_.Text(control.id), expected);
    }

    void ExpectEnabled(const Shown& button, bool expected) const {
        const bool real = face_.Enabled(button.id);
        if (real != expected) {
            Fail(button.name + (real ? " enabled" : " disabled") + ", the rules say otherwise");
        }
    }

    // The ability page: both groups' boxes, captions and buttons, and the status labels.
    void CompareAbilityPage() const {
        const ShownControls& shown = Controls();
        for (AbilityIndex ability : kAbilities) {
            const auto i = static_cast<std::size_t>(ability);
            ExpectText(shown.innateBoxes[i], std::to_string(model_.innate()[i]));
            ExpectText(shown.acquiredBoxes[i], std::to_string(model_.acquired()[i]));
            ExpectText(shown.statusLabels[i], model_.AcquiredStatus(ability));
            const reference::Buttons innate = model_.InnateButtonsOf(ability);
            const reference::Buttons acquired = model_.AcquiredButtonsOf(ability);
            for (std::size_t k = 0; k < 4; ++k) {
                ExpectEnabled(shown.innateButtons[i][k], reference::Allows(innate, kSteps[k]));
                ExpectEnabled(shown.acquiredButtons[i][k], reference::Allows(acquired, kSteps[k]));
            }
        }
        ExpectText(shown.innateGroup, model_.InnateCaption());
        ExpectText(shown.acquiredGroup, model_.AcquiredCaption());
    }

    // The skill page: the check marks, the points left and the ability labels.
    void CompareSkillPage() const {
        const ShownControls& shown = Controls();
        for (std::size_t k = 0; k < reference::kSkillCount; ++k) {
            const bool ticked = model_.IsTicked(reference::kSkillLines[k].code);
            if (face_.Checked(shown.skillBoxes[k].id) != ticked) {
                Fail(shown.skillBoxes[k].name + (ticked ? " not ticked" : " ticked") +
                     ", the rules say otherwise");
            }
        }
        ExpectText(shown.skillPoints, model_.skillPointsLabel());
        for (std::size_t i = 0; i < kAbilityCount; ++i) {
            ExpectText(shown.skillPageLabels[i], model_.abilityLabels()[i]);
        }
    }

    // The personal page's boxes: what they took of the keys typed.
    void ComparePersonalPage() const {
        const ShownControls& shown = Controls();
        for (std::size_t i = 0; i < shown.nameBoxes.size(); ++i) {
            ExpectText(shown.nameBoxes[i], model_.names()[i]);
        }
        ExpectText(shown.biography, model_.biography());
    }

    // The last report written, line by line, from its first press of "下一步" on: every line
    // ends with a line break, the last one too, and going back leaves it as it was.
    void CompareReport() const {
        const std::vector<std::string>& expected = model_.report();
        if (expected.empty()) return;
        const Lines split = LinesOf(face_.Text(Controls().report.id));
        if (!split.leftOver.empty()) {
            Fail("the report ends in \"" + split.leftOver + "\" without a line break");
        }
        const std::vector<std::string>& lines = split.lines;
        for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i) {
            Expect("the report's line " + std::to_string(i + 1), lines[i], expected[i]);
        }
        Expect("the report's line count", static_cast<std::int64_t>(lines.size()),
               static_cast<std::int64_t>(expected.size()));
    }

    // Everything a press can change, after every press.
    void Compare() const {
        CompareBoxes();
        CompareRecord();
        Expect("the page shown", hands_.Index("PageControl"), model_.stage());
        CompareAbilityPage();
        CompareSkillPage();
        ComparePersonalPage();
        CompareReport();
    }

    FuzzedDataProvider& in_;
    TForm_Main form_;
    const platform::FaceWindow& face_;
    headless::Hands hands_;
    reference::SignUpModel model_;
    int presses_ = 0;
    int key_ = -1;
    std::string name_;
    bool trace_ = std::getenv("DBB_FUZZ_TRACE") != nullptr;
};

}  // namespace
}  // namespace dbb

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    dbb::SignUp signUp(in);
    signUp.Start();
    while (in.remaining_bytes() > 0) signUp.Press(in.ConsumeIntegral<std::uint8_t>());
    return 0;
}
