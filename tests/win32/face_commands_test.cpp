// The Win32 face's window commands in the system menu, and a list box's lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/windows_headers.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

// A window with a command and a list of lines, as the check window and the wizard have.
FormLayout CommandLayout() {
    FormLayout layout;
    layout.className = "TForm_CommandTest";
    layout.caption = "命令测试";
    AddRow(layout, ControlKind::Form, "Form_Test", {}, {0, 0, 200, 120}).look = Look{};
    ControlRow& list =
        AddRow(layout, ControlKind::ListBox, "List_Lines", "Form_Test", {8, 8, 120, 100});
    list.onChange = "List_LinesChange";
    list.tabOrder = 0;
    layout.commands.push_back({"Cmd_Go", "核对报名表…", "说明", "Ctrl+K", "Cmd_GoChoose"});
    return layout;
}

TEST(CommandsTest, TheSystemMenuOffersTheWindowsCommandsBelowItsOwn) {
    const FormLayout layout = CommandLayout();
    platform::Window window(layout);
    int chosen = 0;
    window.On("Cmd_GoChoose", [&chosen] { ++chosen; });
    window.On("List_LinesChange", [] {});
    window.Show();
    const HWND form = Native(window, "Form_Test");
    const HMENU menu = GetSystemMenu(form, FALSE);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"核对报名表…");
    // Chosen from the menu (Alt+Space, then the entry), the system sends the command's ID.
    const UINT id = GetMenuItemID(menu, count - 1);
    EXPECT_EQ(id & 0xFU, 0U);
    EXPECT_LT(id, 0xF000U);
    SendMessageW(form, WM_SYSCOMMAND, id, 0);
    EXPECT_EQ(chosen, 1);
    // The system's own entries stay the system's.
    SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(chosen, 1);
    ShowWindow(form, SW_RESTORE);
    window.Close();
}

TEST(CommandsTest, AListReportsTheMembersChoiceOnly) {
    const FormLayout layout = CommandLayout();
    platform::Window window(layout);
    std::vector<std::string> heard;
    window.On("Cmd_GoChoose", [] {});
    window.On("List_LinesChange", [&] { heard.push_back(window.Text("List_Lines")); });
    window.Show();
    window.SetLines("List_Lines", {"第1份 诸葛亮 合规", "第2份 张飞 3处问题"});
    const HWND list = Native(window, "List_Lines");
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(window.ItemIndex("List_Lines"), -1);
    window.SetItemIndex("List_Lines", 0);
    EXPECT_EQ(window.Text("List_Lines"), "第1份 诸葛亮 合规");
    EXPECT_TRUE(heard.empty());
    RECT second{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    ClickAt(list, {(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    Pump();
    EXPECT_EQ(heard, std::vector<std::string>{"第2份 张飞 3处问题"});
    EXPECT_EQ(window.ItemIndex("List_Lines"), 1);
    window.Close();
}

}  // namespace
}  // namespace dbb::win32_test
