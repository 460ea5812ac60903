// What the Win32 face's tests share: a window of two pages with one control of every kind, its
// fixture, and what a test reads off the screen.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/message_box.h"
#include "platform/win32/windows_headers.h"
#include "platform/window.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {

using platform::AddRow;
using platform::BoxKind;
using platform::ControlKind;
using platform::ControlRow;
using platform::FormLayout;
using platform::Look;
using platform::Rect;
using platform::Rgb;

// Two pages: the first with one control of every kind, the second with a group box.
inline FormLayout TestLayout() {
    // Each reference AddRow returns is done with before the next AddRow, so nothing here relies on
    // rows staying put as the layout grows.
    FormLayout layout;
    layout.className = "TForm_FaceTest";
    layout.caption = "面孔测试";
    layout.buttonFaceBackground = true;
    AddRow(layout, ControlKind::Form, "Form_Test", {}, {0, 0, 320, 220}).look = Look{};
    ControlRow& pages =
        AddRow(layout, ControlKind::PageControl, "Pages", "Form_Test", {0, 0, 320, 220});
    pages.tabOrder = 0;
    pages.onChange = "PagesChange";
    AddRow(layout, ControlKind::Page, "Page_One", "Pages", {}, "一");
    AddRow(layout, ControlKind::Page, "Page_Two", "Pages", {}, "二");

    AddRow(layout, ControlKind::Label, "Label_Count", "Page_One", {8, 8, 0, 0}, "未按").autoSize =
        true;
    // The handler's name is derived from the control's: "Btn_Count" asks for "Btn_CountClick", the
    // name SetUp must register with On.
    auto button = [&](const char* name, Rect box, const char* caption,
                      int tabOrder) -> ControlRow& {
        ControlRow& row = AddRow(layout, ControlKind::Button, name, "Page_One", box, caption);
        row.tabOrder = tabOrder;
        row.onClick = std::string(name) + "Click";
        return row;
    };
    // Tab order does not follow the order of the rows: these four hold 2, 3, 7 and 8, and the
    // controls below take 0, 1, 4, 5 and 6. The keyboard test spells out the resulting walk.
    button("Btn_Count", {8, 30, 60, 25}, "按", 2);
    button("Btn_Off", {72, 30, 60, 25}, "关", 3).enabled = false;
    button("Btn_Refuse", {136, 30, 60, 25}, "拒", 7);
    button("Btn_Throw", {200, 30, 60, 25}, "错", 8);
    ControlRow& box =
        AddRow(layout, ControlKind::CheckBox, "CB_Red", "Page_One", {8, 60, 60, 17}, "红色");
    box.look = Look{platform::Font{}, Rgb{255, 0, 0}};
    box.onClick = "CB_RedClick";
    box.tabOrder = 4;
    ControlRow& name = AddRow(layout, ControlKind::Edit, "Edit_Name", "Page_One", {8, 82, 60, 20});
    name.byteLimit = 7;
    name.japaneseInput = true;
    name.tabOrder = 0;
    ControlRow& story =
        AddRow(layout, ControlKind::Memo, "Memo_Story", "Page_One", {80, 82, 96, 60});
    story.byteLimit = 20;
    story.tabOrder = 1;
    ControlRow& report =
        AddRow(layout, ControlKind::Memo, "Memo_Report", "Page_One", {200, 82, 100, 60}, "报告");
    report.readOnly = true;
    report.copyAllCommand = true;
    report.scrollBars = platform::ScrollBars::Vertical;
    report.tabOrder = 5;
    ControlRow& combo =
        AddRow(layout, ControlKind::ComboBox, "ComboBox_Pick", "Page_One", {8, 150, 60, 20});
    combo.items = {"甲", "乙"};
    combo.tabOrder = 6;

    // Tab orders start again at 0 under each parent: Pages in the form, Edit_Name on its page,
    // Group on this one and Btn_Inner inside the group.
    AddRow(layout, ControlKind::GroupBox, "Group", "Page_Two", {8, 8, 150, 80}, "组").tabOrder = 0;
    // A box is measured from its parent's corner: 10, 20 inside a group at 8, 8 puts the button at
    // 18, 28 on the page, before scaling for DPI.
    ControlRow& inner =
        AddRow(layout, ControlKind::Button, "Btn_Inner", "Group", {10, 20, 60, 25}, "里");
    inner.onClick = "Btn_InnerClick";
    inner.tabOrder = 0;
    AddRow(layout, ControlKind::Label, "Label_Later", "Page_Two", {8, 100, 0, 0}, "后").autoSize =
        true;
    AddRow(layout, ControlKind::Edit, "Edit_Later", "Page_Two", {8, 120, 80, 20});
    AddRow(layout, ControlKind::CheckBox, "CB_Later", "Page_Two", {100, 120, 60, 17}, "迟");
    return layout;
}

using platform::ShownBox;

// Googletest builds a new fixture for each test, so the log, the boxes and the press count start
// empty. The handlers capture this and write to those members.
class FaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        boxes_.clear();
        // Boxes are recorded instead of shown, since a real modal box would hold the test until
        // someone answered it. The recorder goes in before the window is built, so a box raised
        // while building is caught too.
        platform::ReplaceModalBox([this](BoxKind kind, std::string_view text) {
            boxes_.push_back({kind, std::string(text)});
        });
        window_ = std::make_unique<platform::Window>(layout_);
        for (const char* handler : {"Btn_OffClick", "Btn_InnerClick"}) {
            window_->On(handler, [this, handler] { log_.emplace_back(handler); });
        }
        window_->On("Btn_CountClick", [this] {
            log_.emplace_back("Btn_CountClick");
            window_->SetText("Label_Count", "按了" + std::to_string(++presses_) + "次");
        });
        window_->On("CB_RedClick", [this] {
            log_.push_back(std::string("CB_RedClick ") +
                           (window_->Checked("CB_Red") ? "on" : "off"));
        });
        // The entry is written before ShowPage, so it holds the page that was chosen, not the page
        // 0 a locked window goes back to.
        window_->On("PagesChange", [this] {
            log_.push_back("PagesChange " + std::to_string(window_->PageIndex("Pages")));
            if (lockTabs_) window_->ShowPage("Pages", 0);
        });
        window_->On("Btn_RefuseClick", [] { platform::ShowModalBox(BoxKind::Message, "不行"); });
        window_->On("Btn_ThrowClick", [] { throw std::runtime_error("坏了"); });
        window_->Show();
    }

    // The recorder captures this, so it is taken out before the fixture is destroyed; a later box
    // would otherwise call into a dead object.
    void TearDown() override { platform::ReplaceModalBox({}); }

    HWND Hwnd(std::string_view control) { return Native(*window_, control); }

    FormLayout layout_ = TestLayout();
    std::unique_ptr<platform::Window> window_;
    std::vector<std::string> log_;
    std::vector<ShownBox> boxes_;
    int presses_ = 0;
    bool lockTabs_ = true;
};

// A window's client area as it stands on the screen, once every paint asked for is done.
inline std::vector<COLORREF> ClientPixels(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(window, &client);
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the window's DC: a fresh memory DC holds a one-bit bitmap, and a bitmap compatible
    // with it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    // Row by row from the top: pixel (x, y) lands at y * width + x, so in an area 100 wide (3, 2)
    // is entry 203.
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(memory, x, y));
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

inline std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
    return name;
}

}  // namespace dbb::win32_test
