// What the program sets on the Win32 face's window and reads back from it; a control not made yet
// keeps it until it is made.

#include <string>
#include <vector>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

// A page's caption belongs to its item in the tab control, so it is read from there. Other kinds
// give the stored text until they have a window, and the window's text after that.
std::string NativeWindow::Text(ControlId control) const {
    const ControlKind kind = form_->Kind(control);
    if (kind == ControlKind::Page) {
        wchar_t caption[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = static_cast<int>(std::size(caption));
        SendMessageW(Made(form_->PageControlOf(control)), TCM_GETITEMW,
                     static_cast<WPARAM>(form_->PageNumber(control)),
                     reinterpret_cast<LPARAM>(&item));
        return Narrow(caption);
    }
    if (kind == ControlKind::ListBox) {
        // The chosen line, as the program set the lines.
        const Control& list = controls_[Index(control)];
        const int chosen = ItemIndex(control);
        // ItemIndex gives -1 when nothing is chosen, and the range check turns that into an empty
        // string.
        return chosen >= 0 && static_cast<std::size_t>(chosen) < list.lines.size()
                   ? list.lines[static_cast<std::size_t>(chosen)]
                   : std::string();
    }
    if (Made(control) == nullptr) return controls_[Index(control)].text;
    const std::wstring text = WindowText(Made(control));
    // SetText puts a \r before each bare \n for a memo; taking it out again here lets the program
    // read back the line ends it wrote.
    return Narrow(kind == ControlKind::Memo ? WithoutCr(text) : text);
}

void NativeWindow::SetText(ControlId control, std::string_view text) {
    if (controls_[Index(control)].drawnByParent) {
        // An unchanged text returns before MakeDrawnByParent, so the control stays as it is.
        if (controls_[Index(control)].text == text) return;
        MakeDrawnByParent(control);
    }
    const ControlRow& row = Row(control);
    const HWND hwnd = Made(control);
    if (hwnd == nullptr) {
        controls_[Index(control)].text = text;
        return;
    }
    // An edit control sends EN_CHANGE before SetWindowTextW returns, so this guard on setting_
    // must live across the calls below.
    const ProgramChange change(setting_);
    std::wstring wide = Wide(text);
    if (row.kind == ControlKind::Page) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = wide.data();
        SendMessageW(Handle(form_->PageControlOf(control)), TCM_SETITEMW,
                     static_cast<WPARAM>(form_->PageNumber(control)),
                     reinterpret_cast<LPARAM>(&item));
    } else if (row.kind == ControlKind::Edit || row.kind == ControlKind::Memo) {
        if (row.kind == ControlKind::Memo) wide = WithCrLf(wide);
        SetWindowTextW(hwnd, wide.c_str());
    } else if (WindowText(hwnd) != wide) {
        // A caption the handlers write again unchanged costs Wine a server call; skip it.
        SetWindowTextW(hwnd, wide.c_str());
        // The new caption may need another size; AutoSize returns at once for a label that does
        // not measure its caption.
        if (row.kind == ControlKind::Label) AutoSize(control);
    }
}

bool NativeWindow::Enabled(ControlId control) const {
    if (Made(control) == nullptr) return controls_[Index(control)].enabled;
    return IsWindowEnabled(Made(control)) != FALSE;
}

void NativeWindow::SetEnabled(ControlId control, bool enabled) {
    if (Enabled(control) == enabled) return;
    // This comes before the test of Made, because it can change whether the control has a window.
    MakeDrawnByParent(control);
    if (Made(control) == nullptr) {
        controls_[Index(control)].enabled = enabled;
        return;
    }
    const ProgramChange change(setting_);
    EnableWindow(Made(control), enabled ? TRUE : FALSE);
}

bool NativeWindow::Checked(ControlId checkBox) const {
    if (Made(checkBox) == nullptr) return controls_[Index(checkBox)].checked;
    // A box in the indeterminate state counts as not checked.
    return SendMessageW(Made(checkBox), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void NativeWindow::SetChecked(ControlId checkBox, bool checked) {
    if (Made(checkBox) == nullptr) {
        controls_[Index(checkBox)].checked = checked;
        return;
    }
    const ProgramChange change(setting_);
    SendMessageW(Made(checkBox), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// List boxes and combo boxes answer different messages, but both give -1 when nothing is chosen.
int NativeWindow::ItemIndex(ControlId comboBox) const {
    // A list not made yet shows its first item, as it will when it is made.
    if (Made(comboBox) == nullptr) return controls_[Index(comboBox)].itemIndex;
    if (Row(comboBox).kind == ControlKind::ListBox) {
        return static_cast<int>(SendMessageW(Made(comboBox), LB_GETCURSEL, 0, 0));
    }
    return static_cast<int>(SendMessageW(Made(comboBox), CB_GETCURSEL, 0, 0));
}

void NativeWindow::SetItemIndex(ControlId comboBox, int index) {
    // Stored even when the window exists. A later choice by the user does not pass through here,
    // which is why ItemIndex asks the window once there is one.
    controls_[Index(comboBox)].itemIndex = index;
    if (Made(comboBox) == nullptr) return;
    const ProgramChange change(setting_);
    SendMessageW(Made(comboBox),
                 Row(comboBox).kind == ControlKind::ListBox ? LB_SETCURSEL : CB_SETCURSEL,
                 static_cast<WPARAM>(index), 0);
}

void NativeWindow::SetLines(ControlId listBox, const std::vector<std::string>& lines) {
    Control& control = controls_[Index(listBox)];
    control.lines = lines;
    control.itemIndex = -1;
    if (Made(listBox) != nullptr) ShowLines(listBox);
}

int NativeWindow::PageIndex(ControlId pageControl) const {
    return static_cast<int>(SendMessageW(Made(pageControl), TCM_GETCURSEL, 0, 0));
}

void NativeWindow::SetPageIndex(ControlId pageControl, int index) {
    const ProgramChange change(setting_);
    // TCM_SETCURSEL tells the parent nothing: a page shown by code raises no change.
    SendMessageW(Handle(pageControl), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // As no change is raised, nothing else would bring the page into view, so it is called
    // directly.
    ShowChosenPage(pageControl);
}

// Works in three steps whose order matters: the chosen page is made and shown, the focus is taken
// off any other page, and only then are the others hidden. With page 1 chosen of 0 to 2, page 1 is
// up before 0 and 2 go.
void NativeWindow::ShowChosenPage(ControlId pageControl) {
    const int chosen = PageIndex(pageControl);
    const std::vector<ControlId>& pages = form_->Pages(pageControl);
    for (ControlId page : pages) {
        if (form_->PageNumber(page) != chosen) continue;
        MakePage(page);
        ShowWindow(Handle(page), SW_SHOW);
    }
    MoveFocusOffHiddenPage(pageControl);
    for (ControlId page : pages) {
        if (form_->PageNumber(page) != chosen) ShowWindow(Handle(page), SW_HIDE);
    }
}

// The focus leaves a page that goes out of sight for the tabs, from where the keyboard goes on
// into the page shown.
void NativeWindow::MoveFocusOffHiddenPage(ControlId pageControl) {
    const HWND focus = GetFocus();
    if (focus == nullptr) return;
    const int chosen = PageIndex(pageControl);
    for (ControlId page : form_->Pages(pageControl)) {
        // IsChild holds at any depth, so a control nested deep inside the page is found too. Only
        // one window has the focus, so the search ends at the first match.
        if (form_->PageNumber(page) != chosen && IsChild(Handle(page), focus)) {
            ::SetFocus(Handle(pageControl));
            return;
        }
    }
}

void NativeWindow::SetLook(ControlId control, const Look& look) {
    Control& native = controls_.at(Index(control));
    if (native.look == look) return;
    // The reference `native` is held across this call, so nothing it does may resize controls_.
    MakeDrawnByParent(control);
    native.look = look;
    if (native.hwnd == nullptr) return;  // made in this look when its page shows
    // Stored before AutoSize runs, since that measures the caption with the control's stored font.
    // WM_SETFONT is told not to redraw; the InvalidateRect at the end repaints once, at the final
    // size.
    native.font = FontFor(look.font);
    SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(native.font), FALSE);
    if (Row(control).kind == ControlKind::Label) AutoSize(control);
    InvalidateRect(native.hwnd, nullptr, TRUE);
}

void NativeWindow::SetFocus(ControlId control) {
    if (!IsWindowVisible(formHwnd_)) {
        // A hidden form cannot usefully take the focus, so the request is kept; a later one
        // replaces it.
        focusOnShow_ = control;
        return;
    }
    ::SetFocus(Handle(control));
}

void NativeWindow::SelectAll(ControlId box) {
    SendMessageW(Handle(box), EM_SETSEL, 0, -1);
}

std::vector<std::string> NativeWindow::DisplayLines(ControlId memo) const {
    // Only a real edit control wraps the lines; making it changes nothing the program reads.
    const HWND hwnd = const_cast<NativeWindow*>(this)->Handle(memo);
    // Taken raw, with its \r, because the edit control's line offsets count those characters.
    // Text() would drop them and shift every line after the first.
    const std::wstring text = WindowText(hwnd);
    const auto count = static_cast<int>(SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0));
    std::vector<std::string> lines;
    for (int line = 0; line < count; ++line) {
        const auto start = static_cast<std::size_t>(SendMessageW(hwnd, EM_LINEINDEX, line, 0));
        // EM_LINELENGTH wants a character's index, not a line number, and leaves out the line
        // break. For "ab\r\ncd" without wrapping, the starts are 0 and 4 and both lengths 2. An
        // empty memo still counts one line and gives one empty string.
        const auto length = static_cast<std::size_t>(
            SendMessageW(hwnd, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
        lines.push_back(Narrow(std::wstring_view(text).substr(start, length)));
    }
    return lines;
}

void NativeWindow::Notify(ControlId box, std::string_view text) {
    MessageBeep(MB_OK);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = formHwnd_;
    // The tooltip finds its tool by hwnd and uId together, so both must be the same on each call.
    tool.uId = 1;
    if (noticeTip_ == nullptr) {
        noticeTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, formHwnd_,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        // Tracking means that the tip shows on TTM_TRACKACTIVATE rather than under the mouse;
        // absolute means that it appears exactly at the position given.
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(noticeTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(noticeTip_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
    }
    // Held in a member so that the pointer handed over outlives this call.
    noticeText_ = Wide(text);
    tool.lpszText = noticeText_.data();
    SendMessageW(noticeTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT place{};
    GetWindowRect(Handle(box), &place);
    // Screen coordinates of the box's lower left corner. Text and position are set before the tip
    // is activated, so it never appears with the last notice's.
    SendMessageW(noticeTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(place.left, place.bottom));
    SendMessageW(noticeTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // Setting a timer again under the same id restarts it, so a second notice gets its full time.
    SetTimer(formHwnd_, kNoticeTimer, kNoticeMilliseconds, nullptr);
}

}  // namespace dbb::platform::win32
