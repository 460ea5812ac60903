// The system's services through the Win32 face: message boxes, the program's resource and the
// code page.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp936.h"
#include "platform/face.h"
#include "platform/message_box.h"
#include "platform/win32/windows_headers.h"
#include "tests/support/cp936_characters.h"
#include "tests/support/cp936_comparison.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

// Closes the message box that the thread shows, noting its caption and text.
struct BoxCloser {
    static inline std::wstring caption;
    static inline std::wstring text;
    static inline bool icon = false;

    // Tells the box's icon from its words by the static control's type bits. An icon control only
    // sets the flag; another static with text overwrites `text`, so the last one enumerated wins.
    static BOOL CALLBACK NoteChild(HWND child, LPARAM) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (ClassOf(child) == L"Static") {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                icon = icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (const std::wstring shown = NativeText(child); !shown.empty()) {
                text = shown;
            }
        }
        return TRUE;
    }

    // Passes over windows that are not visible dialogs (#32770 is the system's dialog class) and
    // stops at the first match. The texts are read before OK is posted, because the box is gone
    // once it handles that.
    static BOOL CALLBACK CloseBox(HWND hwnd, LPARAM) {
        if (ClassOf(hwnd) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
        caption = NativeText(hwnd);
        EnumChildWindows(hwnd, NoteChild, 0);
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
        return FALSE;
    }

    // Runs inside the message box's own modal loop, which dispatches the thread's timers while
    // ShowModalBox blocks the test.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
    }
};

TEST(MessageBoxTest, ShowsTheTextWithTheProgramsNameAsCaptionAndAnIconForErrors) {
    // Set before the first box, since nothing after ShowModalBox runs until something closes it.
    // With no window given, SetTimer makes up the ID that KillTimer needs below.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, BoxCloser::Tick);
    for (const BoxKind kind : {BoxKind::Message, BoxKind::Error}) {
        // The fields are static and `icon` is only ever raised, so without this the second box
        // could pass on what the first one left.
        BoxCloser::caption.clear();
        BoxCloser::text.clear();
        BoxCloser::icon = false;
        platform::ShowModalBox(kind, "此技能需要政治60以上");
        EXPECT_EQ(BoxCloser::caption, L"win32_face_tests");
        EXPECT_EQ(BoxCloser::text, L"此技能需要政治60以上");
        EXPECT_EQ(BoxCloser::icon, kind == BoxKind::Error);
    }
    KillTimer(nullptr, timer);
}

TEST(ResourceTest, TheCodeTablesAreFoundByTypeAndName) {
    std::ifstream file(DBB_TABLES_FILE, std::ios::binary);
    ASSERT_TRUE(file) << DBB_TABLES_FILE;
    // A stream buffer iterator takes every byte, white space included.
    const std::vector<std::uint8_t> tables{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(tables.size(), 59028u);
    EXPECT_EQ(platform::ReadResource("FILE1", "SRC1"), tables);
    // Type and name must both match: here only the type does, in the next check only the name.
    EXPECT_EQ(platform::ReadResource("FILE1", "SRC2"), std::nullopt);
    EXPECT_EQ(platform::ReadResource("FILE2", "SRC1"), std::nullopt);
}

TEST(Cp936Test, BytesAreWhatWindowsCodePage936Gives) {
    for (const test_support::Cp936Character& each : test_support::kCp936Characters) {
        EXPECT_EQ(platform::Cp936Bytes(each.character), test_support::ExpectedBytes(each))
            << each.name;
    }
}

TEST(Cp936Test, WindowsConverterAgreesWithTheProgramsTable) {
    const auto differences = test_support::Cp936FaceAgainstTable();
    EXPECT_TRUE(differences.empty()) << test_support::Described(differences);
}

}  // namespace
}  // namespace dbb::win32_test
