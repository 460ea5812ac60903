// The next window built ahead, on a small fake face that makes its window a row at a time: built
// hidden a piece per step, reporting to nobody, and taken over only by the window made for its
// layout; an error on the way costs nothing but the time saved.
#include "platform/built_ahead.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace dbb::platform {
namespace {

// The fake face's window: how many rows are made, the form it shows and where it reports. A box
// takes what it is told to let in, as a native box does.
class FakeWindow {
  public:
    FakeWindow(const Form& form, WindowEvents& events) : form_(&form), events_(&events) {
        ++living;
    }
    ~FakeWindow() { --living; }
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    static inline int living = 0;

    const Form& Shows() const { return *form_; }
    bool Whole() const { return made_ == form_->Size(); }
    bool Open() const { return events_->Open(); }
    // The row it makes.
    ControlId MakeNext() { return static_cast<ControlId>(made_++); }
    void ReportTo(const Form& form, WindowEvents& events) {
        form_ = &form;
        events_ = &events;
    }
    // The member pastes, or types, at the end of the box.
    void Paste(ControlId box, const std::u16string& text) {
        const std::optional<std::u16string> allowed =
            events_->Inserting(box, text_, text, text_.size(), 0);
        if (allowed) text_ += *allowed;
    }
    void Type(ControlId box, const std::u16string& text) {
        for (char16_t unit : text) text_ += events_->TypedUnit(box, unit);
    }
    const std::u16string& Text() const { return text_; }

  private:
    const Form* form_;
    WindowEvents* events_;
    std::size_t made_ = 1;  // the form itself
    std::u16string text_;
};

struct FakeHooks {
    using Window = FakeWindow;
    // The row whose making fails; none below 0.
    static inline int failingRow = -1;
    // The window last begun.
    static inline FakeWindow* begun = nullptr;

    static std::unique_ptr<FakeWindow> BuildHidden(const Form& form, WindowEvents& events) {
        if (failingRow == 0) throw std::runtime_error("no form");
        auto window = std::make_unique<FakeWindow>(form, events);
        begun = window.get();
        return window;
    }
    static bool BuildMore(FakeWindow& window) {
        if (window.Whole()) return false;
        if (window.MakeNext() == failingRow) throw std::runtime_error("no control");
        return true;
    }
    static void TakeOver(FakeWindow& window, const Form& form, WindowEvents& events) {
        while (BuildMore(window)) {
        }
        window.ReportTo(form, events);
    }
};

// The program's window, open and letting every character in.
class Owner final : public Unowned {
  public:
    std::u16string TypedUnit(ControlId /*box*/, char16_t unit) override { return {unit}; }
    std::optional<std::u16string> Inserting(ControlId /*box*/, std::u16string_view /*current*/,
                                            std::u16string_view inserted,
                                            std::size_t /*selectionStart*/,
                                            std::size_t /*selectionLength*/) override {
        return std::u16string(inserted);
    }
    bool Open() const override { return true; }
};

FormLayout ThreeRows(const std::string& name) {
    FormLayout layout;
    AddRow(layout, ControlKind::Form, name, "");
    AddRow(layout, ControlKind::Edit, "Edit_Name", name);
    AddRow(layout, ControlKind::Button, "Btn_Go", name);
    return layout;
}

class BuiltAheadTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ahead_.Drop();
        FakeHooks::failingRow = -1;
        EXPECT_EQ(FakeWindow::living, 0);
    }

    // Steps as the face's idle time takes them, until nothing is left; how many built a piece.
    int StepUntilDone() {
        int steps = 0;
        while (ahead_.Step()) ++steps;
        return steps;
    }

    FormLayout wizard_ = ThreeRows("Form_Main");
    FormLayout dialog_ = ThreeRows("Form_Help");
    Owner owner_;
    BuiltAhead<FakeHooks> ahead_;
};

TEST_F(BuiltAheadTest, IsBuiltAPieceAStepAndTakenOverByTheWindowOfItsLayout) {
    EXPECT_FALSE(ahead_.Step()) << "nothing expected, nothing built";
    ahead_.Expect(wizard_);
    EXPECT_EQ(StepUntilDone(), 3) << "the form, then a control a step";
    EXPECT_FALSE(ahead_.Pending());
    EXPECT_EQ(FakeWindow::living, 1);

    const Form form(wizard_);
    std::unique_ptr<FakeWindow> window = ahead_.Take(form, owner_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window.get(), FakeHooks::begun);
    EXPECT_EQ(&window->Shows(), &form) << "it shows the program's form from now on";
    EXPECT_EQ(ahead_.Take(form, owner_), nullptr) << "a second window of the layout is its own";
}

TEST_F(BuiltAheadTest, WhileNobodyOwnsItTheWindowTakesNoTextAndReportsNothingOpen) {
    ahead_.Expect(wizard_);
    StepUntilDone();
    // Hidden, it is reached only by what its toolkit does of itself.
    FakeWindow* hidden = FakeHooks::begun;
    const ControlId box = Form(wizard_).Id("Edit_Name");
    hidden->Paste(box, u"孔明");
    hidden->Type(box, u"字");
    EXPECT_EQ(hidden->Text(), u"");
    EXPECT_FALSE(hidden->Open());

    const Form form(wizard_);
    std::unique_ptr<FakeWindow> window = ahead_.Take(form, owner_);
    ASSERT_EQ(window.get(), hidden);
    window->Paste(box, u"孔明");
    window->Type(box, u"字");
    EXPECT_EQ(window->Text(), u"孔明字");
    EXPECT_TRUE(window->Open());
}

TEST_F(BuiltAheadTest, TakenOverHalfBuiltTheRestIsMadeAtOnce) {
    ahead_.Expect(wizard_);
    ASSERT_TRUE(ahead_.Step());
    ASSERT_TRUE(ahead_.Pending());
    const Form form(wizard_);
    std::unique_ptr<FakeWindow> window = ahead_.Take(form, owner_);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Whole());
    EXPECT_FALSE(ahead_.Pending());
}

TEST_F(BuiltAheadTest, OnlyTheWindowOfTheLayoutExpectedTakesItOver) {
    ahead_.Expect(wizard_);
    StepUntilDone();
    // The dialog, and a layout of the same rows that is another layout, build their own.
    const Form dialog(dialog_);
    EXPECT_EQ(ahead_.Take(dialog, owner_), nullptr);
    const FormLayout copy = wizard_;
    const Form lookalike(copy);
    EXPECT_EQ(ahead_.Take(lookalike, owner_), nullptr);
    EXPECT_EQ(FakeWindow::living, 1) << "still kept for the wizard";
    const Form wizard(wizard_);
    EXPECT_NE(ahead_.Take(wizard, owner_), nullptr);
}

TEST_F(BuiltAheadTest, ANewLayoutExpectedDropsTheWindowBuiltForTheLastOne) {
    ahead_.Expect(wizard_);
    StepUntilDone();
    ahead_.Expect(dialog_);
    EXPECT_EQ(FakeWindow::living, 0);
    const Form wizard(wizard_);
    EXPECT_EQ(ahead_.Take(wizard, owner_), nullptr);
    EXPECT_EQ(StepUntilDone(), 3);
    const Form dialog(dialog_);
    EXPECT_NE(ahead_.Take(dialog, owner_), nullptr);
}

TEST_F(BuiltAheadTest, AnErrorOnTheWayLeavesTheWindowToBeBuiltWhenItsTurnComes) {
    for (const int failingRow : {0, 1, 2}) {
        SCOPED_TRACE(failingRow);
        FakeHooks::failingRow = failingRow;
        ahead_.Expect(wizard_);
        StepUntilDone();
        EXPECT_EQ(FakeWindow::living, 0);
        EXPECT_FALSE(ahead_.Pending());
        const Form form(wizard_);
        EXPECT_EQ(ahead_.Take(form, owner_), nullptr);
    }
}

TEST_F(BuiltAheadTest, ExpectedButNotBegunTheWindowIsBuiltWhenItsTurnComes) {
    ahead_.Expect(wizard_);
    const Form form(wizard_);
    EXPECT_EQ(ahead_.Take(form, owner_), nullptr);
    EXPECT_FALSE(ahead_.Step()) << "the layout's window is made: nothing is left to build ahead";
}

}  // namespace
}  // namespace dbb::platform
