// The Win32 face's keyboard in the message loop: Tab through the layout's order, Enter on a button.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/face.h"
#include "platform/win32/windows_headers.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

// The message loop with the keyboard: each timer tick notes where the focus is and presses the
// next key, the last one closes the window, which ends the loop.
struct KeyWalk {
    static inline KeyWalk* current = nullptr;
    platform::Window* window;
    std::vector<WPARAM> keys;
    std::vector<std::string> focus;
    std::size_t next = 0;

    std::string Focused() const {
        const HWND focused = GetFocus();
        for (const ControlRow& row : window->Layout().controls) {
            if (Native(*window, row.name) == focused) return row.name;
        }
        return "?";
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        KeyWalk& walk = *current;
        walk.focus.push_back(walk.Focused());
        if (walk.next == walk.keys.size()) {
            walk.window->Close();
            return;
        }
        PostMessageW(GetFocus(), WM_KEYDOWN, walk.keys[walk.next++], 0);
    }
};

TEST_F(FaceTest, TheKeyboardWalksTheLayoutsOrderAndEnterPressesAButton) {
    KeyWalk walk{window_.get(), std::vector<WPARAM>(12, VK_TAB), {}, 0};
    walk.keys.push_back(VK_RETURN);
    KeyWalk::current = &walk;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, KeyWalk::Tick);
    platform::RunMessageLoop();
    KillTimer(nullptr, timer);
    // The tabs, then the page's controls by tab order; the disabled button is passed over.
    EXPECT_EQ(walk.focus, (std::vector<std::string>{"Pages", "Edit_Name", "Memo_Story", "Btn_Count",
                                                    "CB_Red", "Memo_Report", "ComboBox_Pick",
                                                    "Btn_Refuse", "Btn_Throw", "Pages", "Edit_Name",
                                                    "Memo_Story", "Btn_Count", "Btn_Count"}));
    EXPECT_EQ(log_, std::vector<std::string>{"Btn_CountClick"});
    EXPECT_EQ(window_->Text("Memo_Story"), "") << "Tab moves on, it types nothing";
    EXPECT_FALSE(window_->IsOpen());
}

}  // namespace
}  // namespace dbb::win32_test
