// How long the wizard window is kept busy by a huge paste, on the real controls: the paste until
// the box has taken it and is painted, and for a number the profile page's "下一步" until its
// error box would show. Each figure is the time the window answers nothing else.
//   bench_paste_win32 [--kb=N]   (N kilobytes of code page 936 text, 100 by default)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp936.h"
#include "platform/message_box.h"
#include "platform/utf.h"
#include "platform/win32/windows_headers.h"
#include "resources/layouts.h"
#include "rules/report.h"
#include "rules/report_reader.h"
#include "tests/win32/native_hands.h"
#include "wizard/save_editor.h"

namespace {

using Clock = std::chrono::steady_clock;
using dbb::win32_test::Native;
using dbb::win32_test::Pump;
using dbb::win32_test::PutOnClipboard;

// Takes its start from the same steady clock, so a change of the system time during a run cannot
// distort a figure.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `box` names the control for both `SetText` and `Native`; `page` is the tab shown first, and page
// 0 also means that the next-page click is timed.
struct Paste {
    const char* box;
    int page;
    std::wstring text;
    const char* what;
};

}  // namespace

int main(int argc, char* argv[]) {
    std::size_t kilobytes = 100;
    for (int i = 1; i < argc; ++i) {
        // The last --kb= wins and other arguments are ignored; a value that does not start with a
        // number reads as 0, which makes the four texts empty.
        if (std::strncmp(argv[i], "--kb=", 5) == 0)
            kilobytes = std::strtoul(argv[i] + 5, nullptr, 10);
    }
    std::size_t shownLength = 0;
    // Takes the place of the modal box and keeps only its text's length, so the timed click needs
    // no one to dismiss a box. The lambda holds a reference to `shownLength`, which is therefore
    // declared first.
    dbb::platform::ReplaceModalBox([&shownLength](dbb::platform::BoxKind, std::string_view text) {
        shownLength = text.size();
    });
    dbb::TForm_Main form;
    dbb::platform::Window& window = form.Window();
    window.Show();
    Pump();

    // A digit is one byte in code page 936 and a Chinese character two, hence `bytes / 2`: 100 KB
    // gives 102,400 digits or 51,200 characters.
    const std::size_t bytes = kilobytes * 1024;
    const Paste pastes[] = {
        {"Edit_Post", 0, std::wstring(bytes, L'7'), "digits into Edit_Post"},
        {"Memo3", 2, std::wstring(bytes / 2, L'字'), "Chinese into Memo3"},
        {"Memo4", 3, std::wstring(bytes, L'7'), "digits into Memo4"},
        {"Memo_Story", 3, std::wstring(bytes / 2, L'字'), "Chinese into Memo_Story"},
    };
    std::printf("a paste of %zu KB (code page 936), ms the window answers nothing else\n",
                kilobytes);
    std::printf("%-26s %10s %12s %10s\n", "", "paste", "kept chars", "下一步");
    for (const Paste& paste : pastes) {
        window.ShowPage("PageControl", paste.page);
        window.SetText(paste.box, "");
        const HWND box = Native(window, paste.box);
        SetFocus(box);
        PutOnClipboard(paste.text);
        // Handles what the page change and the focus left queued before the clock starts, so that
        // it is not counted as paste time.
        Pump();
        const Clock::time_point start = Clock::now();
        // `SendMessageW` returns only once the box has handled the paste, and RDW_UPDATENOW paints
        // before returning; a plain invalidation would leave the paint in the queue, outside the
        // figure.
        SendMessageW(box, WM_PASTE, 0, 0);
        RedrawWindow(Native(window, "Form_Main"), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double pasted = MillisecondsSince(start);
        // Counted in UTF-16 units, not bytes, and less than the pasted length where the box cuts
        // the text.
        const std::size_t kept = static_cast<std::size_t>(GetWindowTextLengthW(box));
        double next = 0;
        if (paste.page == 0) {
            const Clock::time_point click = Clock::now();
            SendMessageW(Native(window, "Btn_Nex1"), BM_CLICK, 0, 0);
            next = MillisecondsSince(click);
        }
        std::printf("%-26s %10.1f %12zu", paste.what, pasted, kept);
        if (paste.page == 0) {
            std::printf(" %10.1f (error of %zu bytes)\n", next, shownLength);
        } else {
            std::printf(" %10s\n", "");
        }
        Pump();
    }
    // A thread as long as the check window's box takes (1 MB in code page 936) pasted there,
    // and "核对" pressed.
    {
        dbb::OfficerRecord record;
        record.XT_Val.fill(30);
        record.HT_Val.fill(30);
        const std::string report = dbb::ReportText(dbb::BuildResultReport(record, {}, {}, {}));
        std::string thread;
        const std::string post = "楼主辛苦了\r\n" + report;
        // Sized in code page 936, the measure of the box's limit; UTF-8 would count three bytes
        // for a Chinese character instead of two.
        std::size_t postBytes = 0;
        for (const char32_t c : dbb::platform::Utf32(post)) {
            postBytes += static_cast<std::size_t>(dbb::platform::Cp936Bytes(c));
        }
        // The division rounds down, so the thread holds whole posts only and stays within the
        // limit: a limit of 1,000 bytes and a post of 300 would give three posts, 900 bytes.
        for (std::size_t k = 0; k < static_cast<std::size_t>(dbb::kMostPasted) / postBytes; ++k) {
            thread += post;
        }
        const std::u16string wide = dbb::platform::Utf16(thread);
        const HWND main = Native(window, "Form_Main");
        const HMENU menu = GetSystemMenu(main, FALSE);
        // The last item of the system menu opens the check window. The command is sent, not
        // posted, so it has been handled before `CheckWindow()` is used below.
        SendMessageW(main, WM_SYSCOMMAND, GetMenuItemID(menu, GetMenuItemCount(menu) - 1), 0);
        dbb::platform::Window& check = form.CheckWindow()->Window();
        const HWND box = Native(check, "Memo_Paste");
        SetFocus(box);
        PutOnClipboard(std::wstring(wide.begin(), wide.end()));
        Pump();
        Clock::time_point start = Clock::now();
        SendMessageW(box, WM_PASTE, 0, 0);
        RedrawWindow(Native(check, "Form_Check"), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::printf("%-26s %10.1f %12d\n", "a thread into Memo_Paste", MillisecondsSince(start),
                    GetWindowTextLengthW(box));
        // The clock restarts here, so this figure covers the check and the repaint with its
        // verdict, without the paste.
        start = Clock::now();
        SendMessageW(Native(check, "Btn_Check"), BM_CLICK, 0, 0);
        RedrawWindow(Native(check, "Form_Check"), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::printf("%-26s %10.1f %12s %s\n", "核对 on it", MillisecondsSince(start), "",
                    check.Text("Label_Verdict").c_str());
        check.Close();
        Pump();
    }
    // The same texts put at once into bare edit controls of the same kinds, shown and painted:
    // what the control itself costs.
    window.ShowPage("PageControl", 0);
    // The bare edits are children of this page, so it has to be the visible one or they would not
    // be painted.
    const HWND page = Native(window, "TSheet_Base");
    const struct {
        DWORD style;
        const wchar_t* text;
        const char* what;
    } bare[] = {
        {ES_AUTOHSCROLL, pastes[0].text.c_str(), "digits, bare one-line edit"},
        {ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, pastes[1].text.c_str(), "Chinese, bare memo"},
    };
    for (const auto& control : bare) {
        const HWND edit =
            CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | control.style,
                            0, 0, 300, 100, page, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Zero raises the limit to the control's maximum; the default, about 32,000 characters, is
        // below the 102,400 digits of a default run.
        SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
        const Clock::time_point start = Clock::now();
        // Inserts at the caret of the empty edit without the clipboard; FALSE means that the
        // insertion cannot be undone.
        SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(control.text));
        UpdateWindow(edit);
        std::printf("%-26s %10.1f %12d\n", control.what, MillisecondsSince(start),
                    GetWindowTextLengthW(edit));
        // Each edit goes before the next is made in the same place, so they never overlap.
        DestroyWindow(edit);
    }
    return 0;
}
