// The main form's boxes on the real controls: every case of the shared table, by keys, by the
// clipboard (the message and the gesture Wine's edit pastes without it) and by an input method,
// keeps what fits the box's bytes and names a refused character at the box.

#include <gtest/gtest.h>

#include <string>

#include "platform/cp936.h"
#include "platform/utf.h"
#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "platform/window.h"
#include "resources/layouts.h"
#include "tests/support/byte_filter_cases.h"
#include "tests/win32/box_routes.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

TEST(ByteFilter, EveryRouteKeepsWhatFitsTheBoxAndNamesARefusedCharacter) {
    platform::Window window(MainFormLayout());
    window.ShowPage("PageControl", 3);
    window.Show();
    Pump();
    for (const test_support::ByteFilterCase& c : test_support::kByteFilterCases) {
        for (const Via via : {Via::Keys, Via::Clipboard, Via::ShiftInsert, Via::InputMethod}) {
            if (via == Via::Keys && !c.typeable) continue;
            const std::string box(c.box);
            SCOPED_TRACE(box + " <- " + platform::Utf8(c.brought) + " via " +
                         std::to_string(static_cast<int>(via)));
            window.SetText(box, platform::Utf8(c.before));
            const HWND hwnd = Native(window, box);
            SetFocus(hwnd);
            SendMessageW(hwnd, EM_SETSEL, c.start, c.start + c.length);
            if (const HWND tip = platform::win32::NoticeTip(window.Face()); tip != nullptr) {
                SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, 0);
            }
            const std::u16string brought(c.brought);
            Put(hwnd, via, brought.c_str());
            EXPECT_EQ(window.Text(box), platform::Utf8(c.kept));
            const std::wstring notice = NoticeText(window, "Form_Main");
            EXPECT_EQ(notice.empty(), c.refused.empty()) << "tip: " << notice;
            // Typed, the word at the box is about the last character refused.
            if (!c.refused.empty() && via != Via::Keys) {
                std::u16string named(u"“");
                named.append(c.refused).append(u"”");
                EXPECT_NE(notice.find(reinterpret_cast<const wchar_t*>(named.c_str())),
                          std::wstring::npos)
                    << "tip: " << notice;
            }
            // Whatever comes next keeps within the limit too.
            TypeText(hwnd, u"x");
            EXPECT_LE(platform::Cp936Size(platform::Utf16(window.Text(box))),
                      static_cast<std::size_t>(window.Row(box).byteLimit));
        }
    }
}

}  // namespace
}  // namespace dbb::win32_test
