// The Win32 face's edits and memos: text by every route passes the byte filter, the caret, the
// lines a memo shows and the input method of a name box.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/native.h"
#include "platform/win32/windows_headers.h"
#include "tests/win32/box_routes.h"
#include "tests/win32/face_fixture.h"
#include "tests/win32/native_hands.h"

namespace dbb::win32_test {
namespace {

TEST_F(FaceTest, TypedPastedAndComposedTextPassesTheByteFilter) {
    struct Case {
        const char* box;
        const char16_t* before;
        int selectionStart;
        int selectionEnd;
        Via via;
        const char16_t* input;
        const char* after;
        const char* notice;  // a part of the word at the box; none: no word
    };
    const Case cases[] = {
        // Seven bytes hold three Chinese characters and one letter.
        {"Edit_Name", u"", 0, 0, Via::Keys, u"张三李ab", "张三李a", nullptr},
        // A character without a code in code page 936 is refused aloud, the rest goes in; a
        // character past U+FFFF comes as two WM_CHARs.
        {"Edit_Name", u"", 0, 0, Via::Keys, u"a\rb", "ab", nullptr},
        {"Edit_Name", u"", 0, 0, Via::Clipboard, u"x\r\ny张三李四", "xy张三", nullptr},
        {"Memo_Story", u"", 0, 0, Via::Keys, u"一\r二", "一\n二", nullptr},
        {"Memo_Story", u"", 0, 0, Via::Keys, u"一二三四五六七八九十a", "一二三四五六七八九十",
         nullptr},
        {"Memo_Story", u"", 0, 0, Via::Clipboard, u"上\r\n下\r\n", "上\n下\n", nullptr},
        {"Memo_Story", u"", 0, 0, Via::InputMethod, u"甲\U0001F600乙", "甲乙", "U+1F600"},
        // Every paste gesture, and whoever else writes into the box, meets the same limits.
        {"Edit_Name", u"", 0, 0, Via::CtrlV, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"", 0, 0, Via::ShiftInsert, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"", 0, 0, Via::BoxMenu, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"", 0, 0, Via::ShiftInsert, u"王\U0001F600", "王", "U+1F600"},
        {"Edit_Name", u"ab", 1, 1, Via::ShiftInsert, u"张三李四", "a张三b", nullptr},
        {"Edit_Name", u"张", 0, 0, Via::OutsideText, u"诸葛亮孔明", "诸葛亮", nullptr},
        {"Edit_Name", u"ab", 2, 2, Via::OutsideInsert, u"张三李四", "ab张三", nullptr},
        {"Memo_Story", u"", 0, 0, Via::ShiftInsert, u"一二三四五六七八九十一二",
         "一二三四五六七八九十", nullptr},
        {"Memo_Story", u"", 0, 0, Via::BoxMenu, u"上\r\n下\U0001F600", "上\n下", "U+1F600"},
        {"Memo_Story", u"", 0, 0, Via::OutsideText, u"甲\U0001F600乙", "甲乙", "U+1F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.after);
        const HWND box = Hwnd(c.box);
        SetWindowTextW(box, reinterpret_cast<const wchar_t*>(c.before));
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, c.selectionStart, c.selectionEnd);
        const HWND tip = platform::win32::NoticeTip(window_->Face());
        if (tip != nullptr) SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, 0);
        Put(box, c.via, c.input);
        EXPECT_EQ(window_->Text(c.box), c.after);
        const std::wstring notice = NoticeText(*window_, "Form_Test");
        EXPECT_EQ(!notice.empty(), c.notice != nullptr);
        if (!notice.empty() && c.notice != nullptr) {
            const std::wstring expected(c.notice,
                                        c.notice + std::char_traits<char>::length(c.notice));
            EXPECT_NE(notice.find(expected), std::wstring::npos) << "tip: " << notice;
        }
    }
}

TEST_F(FaceTest, TextCutBackAfterAChangeLeavesTheCaretAfterWhatStayed) {
    const HWND box = Hwnd("Edit_Name");
    SetWindowTextW(box, L"ab");
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 1, 1);
    Put(box, Via::ShiftInsert, u"张三李四");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
    // What the program sets is its own: it stays whole, and the next change is measured from it.
    window_->SetText("Edit_Name", "诸葛亮孔明");
    EXPECT_EQ(window_->Text("Edit_Name"), "诸葛亮孔明");
    SendMessageW(box, EM_SETSEL, 5, 5);
    Put(box, Via::ShiftInsert, u"x");
    EXPECT_EQ(window_->Text("Edit_Name"), "诸葛亮孔明");
}

TEST_F(FaceTest, MemoLinesAreTheLinesItShows) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"甲\n", {"甲"}},
        {"甲\n\n乙", {"甲", "", "乙"}},
    };
    for (const Case& c : cases) {
        window_->SetText("Memo_Story", c.text);
        EXPECT_EQ(window_->DisplayLines("Memo_Story"), c.lines) << c.text;
    }
    // A long line is wrapped at the box's width, into lines that give the text back.
    const std::string line = "一二三四五六七八九十一二三四五六七八九十一二三四五";
    window_->SetText("Memo_Story", line);
    const std::vector<std::string> shown = window_->DisplayLines("Memo_Story");
    EXPECT_GT(shown.size(), 2u);
    std::string joined;
    for (const std::string& part : shown) joined += part;
    EXPECT_EQ(joined, line);
}

TEST_F(FaceTest, ANameBoxAsksForJapaneseInputWhileFocusedWhereOneIsInstalled) {
    auto japanese = [] {
        HKL layouts[64];
        const int count = GetKeyboardLayoutList(64, layouts);
        for (int i = 0; i < count; ++i) {
            if (PRIMARYLANGID(LOWORD(reinterpret_cast<UINT_PTR>(layouts[i]))) == LANG_JAPANESE) {
                return layouts[i];
            }
        }
        return HKL{};
    };
    const HKL before = GetKeyboardLayout(0);
    SetFocus(Hwnd("Memo_Story"));
    SetFocus(Hwnd("Edit_Name"));
    const HKL inside = GetKeyboardLayout(0);
    SetFocus(Hwnd("Memo_Story"));
    EXPECT_EQ(GetKeyboardLayout(0), before) << "the member's own input comes back";
    if (const HKL installed = japanese()) {
        EXPECT_EQ(inside, installed);
    } else {
        EXPECT_EQ(inside, before) << "nothing changes where none is installed";
    }
}

}  // namespace
}  // namespace dbb::win32_test
