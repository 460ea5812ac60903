// The whole program on the Win32 face, from the welcome dialog to the report and the close
// button, walked by clicks and keys on its real controls while its message loops run; what the
// member sees at the end must be what the headless face shows for the same doings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/message_box.h"
#include "platform/utf.h"
#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "resources/layouts.h"
#include "rules/report.h"
#include "rules/report_reader.h"
#include "tests/support/sign_up_script.h"
#include "tests/win32/native_hands.h"
#include "wizard/save_editor.h"

namespace dbb::win32_test {
namespace {

const char* g_reference = nullptr;

platform::ControlId MainId(std::string_view control) {
    const auto& rows = MainFormLayout().controls;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == control) return static_cast<platform::ControlId>(i);
    }
    return -1;
}

// A window of this program's of that class: other programs may show theirs on the same desktop.
HWND OwnWindow(const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (std::wstring(name) != wanted.className) return TRUE;
            wanted.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One doing of the member per timer tick, while the program's own loops run.
class Member {
  public:
    static inline Member* current = nullptr;

    std::vector<sign_up::Step> steps = sign_up::Script();
    std::size_t next = 0;
    bool welcomed = false;
    bool mainBeforeWelcome = false;
    std::vector<std::pair<std::string, std::string>> seen;
    std::vector<std::string> faults;
    int idle = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { current->Act(); }

  private:
    HWND Control(platform::FaceWindow& face, std::string_view name) {
        return platform::win32::NativeHandle(face, MainId(name));
    }

    static bool Reachable(HWND hwnd) {
        if (!IsWindowVisible(hwnd)) return false;
        for (HWND at = hwnd; at != nullptr; at = GetParent(at)) {
            if (!IsWindowEnabled(at)) return false;
        }
        return true;
    }

    static std::u16string AsKeys(std::u16string text) {
        for (char16_t& unit : text) {
            if (unit == u'\n') unit = u'\r';  // the Enter key
        }
        return text;
    }

    void Act() {
        // Nothing to do for long: the program hangs; let its loops end.
        if (++idle > 500) {
            faults.push_back("stuck at step " + std::to_string(next));
            PostQuitMessage(1);
            return;
        }
        const HWND main = OwnWindow(L"TForm_Main");
        if (!welcomed) {
            const HWND help = OwnWindow(L"TForm_Help");
            if (help == nullptr || !IsWindowVisible(help)) return;
            // The face may have built the wizard's controls ahead, hidden; the member sees none.
            mainBeforeWelcome = main != nullptr && IsWindowVisible(main);
            ClickAt(help, {4, 4});  // the background closes the welcome dialog
            welcomed = true;
            idle = 0;
            return;
        }
        if (main == nullptr || !IsWindowVisible(main)) return;
        platform::FaceWindow& face = *platform::win32::FaceOf(main);
        idle = 0;
        if (next == steps.size()) {
            for (const std::string& control : sign_up::ShownControls()) {
                seen.emplace_back(control, face.Text(MainId(control)));
            }
            SendMessageW(Control(face, "Btn_Close"), BM_CLICK, 0, 0);
            ++next;
            return;
        }
        if (next > steps.size()) return;
        const sign_up::Step& step = steps[next++];
        const HWND hwnd = Control(face, step.control);
        if (!Reachable(hwnd)) {
            faults.push_back(step.control + " takes no hand");
            return;
        }
        switch (step.act) {
            case sign_up::Act::Choose:
                SetFocus(hwnd);
                SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(step.number), 0);
                break;
            case sign_up::Act::Retype:
                SetFocus(hwnd);
                SendMessageW(hwnd, EM_SETSEL, 0, -1);
                SendMessageW(hwnd, WM_CHAR, VK_BACK, 1);
                TypeText(hwnd, AsKeys(step.text));
                break;
            case sign_up::Act::Type: {
                SetFocus(hwnd);
                const int end = GetWindowTextLengthW(hwnd);
                SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(end), end);
                TypeText(hwnd, AsKeys(step.text));
                break;
            }
            case sign_up::Act::Click:
                for (int i = 0; i < step.number; ++i) SendMessageW(hwnd, BM_CLICK, 0, 0);
                break;
            case sign_up::Act::Tab:
                ClickTab(hwnd, step.number);
                break;
        }
    }
};

TEST(SignUpTest, TheWholeProgramOnRealControlsShowsWhatTheHeadlessFaceShows) {
    ASSERT_NE(g_reference, nullptr) << "usage: win32_sign_up_tests transcript-of-the-headless-face";
    std::ifstream file(g_reference, std::ios::binary);
    ASSERT_TRUE(file) << g_reference;
    const std::string reference{std::istreambuf_iterator<char>(file), {}};

    std::vector<sign_up::Box> boxes;
    platform::ReplaceModalBox([&boxes](platform::BoxKind kind, std::string_view text) {
        boxes.push_back({kind, std::string(text)});
    });
    Member member;
    Member::current = &member;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, Member::Tick);
    const int exitCode = RunProgram();
    KillTimer(nullptr, timer);
    platform::ReplaceModalBox({});

    EXPECT_EQ(member.faults, std::vector<std::string>{});
    EXPECT_FALSE(member.mainBeforeWelcome) << "the wizard shows only after the welcome dialog";
    EXPECT_EQ(member.next, member.steps.size() + 1) << "the close button ended the program";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(sign_up::Transcript(boxes, member.seen), reference);
    EXPECT_NE(reference.find("---- Memo_Result\n"), std::string::npos);
}

}  // namespace
}  // namespace dbb::win32_test

namespace dbb {

namespace {

// The report of the form as it opens, its pages passed with nothing pressed: a clean sign-up.
std::string PlainReport() {
    OfficerRecord record;
    record.XT_Val.fill(30);
    record.HT_Val.fill(30);
    return ReportText(BuildResultReport(record, {}, {}, {}));
}

// Chooses the last entry of the wizard's system menu, where the check window is offered.
void ChooseLastSystemMenuEntry(TForm_Main& wizard) {
    const HWND form = win32_test::Native(wizard.Window(), "Form_Main");
    const HMENU menu = GetSystemMenu(form, FALSE);
    SendMessageW(form, WM_SYSCOMMAND, GetMenuItemID(menu, GetMenuItemCount(menu) - 1), 0);
}

}  // namespace

// The wizard's system menu (Alt+Space) offers the check window below the system's entries, and
// a report pasted there carries the wizard on to its result page.
TEST(CheckWindowTest, TheWizardsSystemMenuOpensTheCheckWindow) {
    platform::ReplaceModalBox([](platform::BoxKind, std::string_view) {});
    {
        TForm_Main wizard;
        wizard.Window().Show();
        const HWND form = win32_test::Native(wizard.Window(), "Form_Main");
        const HMENU menu = GetSystemMenu(form, FALSE);
        const int last = GetMenuItemCount(menu) - 1;
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(last), text, 64, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), L"核对报名表…");
        ChooseLastSystemMenuEntry(wizard);
        ASSERT_NE(wizard.CheckWindow(), nullptr);
        platform::Window& check = wizard.CheckWindow()->Window();
        EXPECT_TRUE(IsWindowVisible(win32_test::Native(check, "Form_Check")));

        check.SetText("Memo_Paste", PlainReport());
        win32_test::Click(win32_test::Native(check, "Btn_Check"));
        EXPECT_EQ(SendMessageW(win32_test::Native(check, "List_SignUps"), LB_GETCOUNT, 0, 0), 1);
        win32_test::Click(win32_test::Native(check, "Btn_Continue"));
        win32_test::Pump();
        EXPECT_EQ(wizard.CheckWindow(), nullptr);
        EXPECT_EQ(wizard.Window().PageIndex("PageControl"), 4);
        wizard.Window().Close();
    }
    platform::ReplaceModalBox({});
}

// A thread too long for the edit control to lay out at once: the box shows its head and holds
// the rest; inside the head only the whole can be replaced.
TEST(CheckWindowTest, AThreadTooLongToShowIsHeldWholeAndOnlyReplacedWhole) {
    platform::ReplaceModalBox([](platform::BoxKind, std::string_view) {});
    {
        TForm_Main wizard;
        wizard.Window().Show();
        ChooseLastSystemMenuEntry(wizard);
        ASSERT_NE(wizard.CheckWindow(), nullptr);
        platform::Window& check = wizard.CheckWindow()->Window();
        const HWND box = win32_test::Native(check, "Memo_Paste");

        const std::string one = PlainReport();
        std::string thread;
        for (int k = 0; k < 400; ++k) thread += one;
        const std::u16string wide = platform::Utf16(thread);
        win32_test::PutOnClipboard(std::wstring(wide.begin(), wide.end()));
        SetFocus(box);
        SendMessageW(box, WM_PASTE, 0, 0);
        const std::wstring shown = win32_test::NativeText(box);
        std::wstring shownLines = shown;
        std::erase(shownLines, L'\r');  // the control's line breaks are two units
        EXPECT_LE(shownLines.size(), kMostShownPasted);
        EXPECT_NE(shown.find(L"也已收下"), std::wstring::npos);
        EXPECT_EQ(ReadReports(check.Text("Memo_Paste")).size(), 400U);

        // Typing and a deletion inside the head are put back.
        SendMessageW(box, EM_SETSEL, 10, 10);
        win32_test::TypeText(box, u"x");
        SendMessageW(box, WM_CHAR, VK_BACK, 1);
        EXPECT_EQ(win32_test::NativeText(box), shown);
        EXPECT_EQ(ReadReports(check.Text("Memo_Paste")).size(), 400U);

        // All of it selected, a paste takes the place of the whole.
        SendMessageW(box, EM_SETSEL, 0, -1);
        const std::u16string single = platform::Utf16(one);
        win32_test::PutOnClipboard(std::wstring(single.begin(), single.end()));
        SendMessageW(box, WM_PASTE, 0, 0);
        EXPECT_EQ(ReadReports(check.Text("Memo_Paste")).size(), 1U);
        EXPECT_EQ(win32_test::NativeText(box).find(L"收下"), std::wstring::npos);
        wizard.Window().Close();
    }
    platform::ReplaceModalBox({});
}

}  // namespace dbb

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) dbb::win32_test::g_reference = argv[1];
    return RUN_ALL_TESTS();
}
