// The Win32 face's controls by kind: the class and style each row is made with, and what each
// kind needs once it exists.

#include <cstddef>
#include <iterator>
#include <string>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/native.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

// In ControlKind's order. Only labels, group boxes and the boxes have news of their own for the
// program, and stand behind our procedure; buttons and tabs tell their parent.
const NativeWindow::Kind& NativeWindow::KindOf(ControlKind kind) {
    static constexpr Kind kKinds[] = {
        // Only row 0 is a form, made by the constructor.
        {ControlKind::Form, {L"BUTTON", BS_PUSHBUTTON}},
        {ControlKind::PageControl,
         {WC_TABCONTROLW, TCS_MULTILINE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, false}},
        {ControlKind::Page, {kPageClass, WS_CLIPCHILDREN, 0, false}, &NativeWindow::Fit},
        {ControlKind::GroupBox,
         {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN},
         &NativeWindow::Subclass},
        // SS_NOTIFY: a label keeps the mouse to itself, as a label of the designer did; a click on
        // it never reaches the form behind.
        {ControlKind::Label,
         {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY},
         &NativeWindow::Subclass},
        {ControlKind::Edit, {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE}, &NativeWindow::PrepareBox},
        {ControlKind::Memo,
         {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE},
         &NativeWindow::PrepareBox},
        {ControlKind::ComboBox,
         {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL, 0, false},
         &NativeWindow::FillComboBox},
        {ControlKind::Button, {L"BUTTON", BS_PUSHBUTTON}},
        {ControlKind::CheckBox, {L"BUTTON", BS_AUTOCHECKBOX}},
        {ControlKind::ListBox,
         {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE, false},
         &NativeWindow::ShowLines},
    };
    static_assert(std::size(kKinds) == static_cast<std::size_t>(ControlKind::ListBox) + 1);
    static_assert(
        [] {
            for (std::size_t i = 0; i < std::size(kKinds); ++i) {
                if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
            }
            return true;
        }(),
        "one row a kind, in ControlKind's order");
    return kKinds[static_cast<std::size_t>(kind)];
}

// The kind's class and style, and what the row adds to them.
NativeWindow::NativeClass NativeWindow::ClassOf(ControlId id) const {
    const ControlRow& row = Row(id);
    NativeClass native = KindOf(row.kind).native;
    native.style |= WS_CHILD;
    const bool box = row.kind == ControlKind::Edit || row.kind == ControlKind::Memo;
    if (box && row.readOnly) native.style |= ES_READONLY;
    if (row.kind == ControlKind::Memo) {
        if (row.scrollBars == ScrollBars::Vertical) native.style |= WS_VSCROLL;
        // A box only read from may hold a whole thread: its long lines scroll, unwrapped.
        if (row.anyText) native.style |= WS_HSCROLL | ES_AUTOHSCROLL;
    }
    return native;
}

// The page's tab, in the order of the pages; true for the first, which shows at the start.
bool NativeWindow::AddTab(ControlId page) {
    std::wstring caption = Wide(Row(page).text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    const int number = form_->PageNumber(page);
    SendMessageW(Handle(form_->PageControlOf(page)), TCM_INSERTITEMW, static_cast<WPARAM>(number),
                 reinterpret_cast<LPARAM>(&item));
    return number == 0;
}

namespace {

// The guidance texts were laid out for lines 12 pixels apart; a face with taller lines pushes
// their last lines out of the box, which then scrolls, so that the member can still read them.
void ScrollWhenLinesOverflow(HWND memo) {
    const auto lines = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    RECT shown{};
    SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    if (lines * LineHeight(memo) <= shown.bottom - shown.top) return;
    SetWindowLongW(memo, GWL_STYLE, GetWindowLongW(memo, GWL_STYLE) | WS_VSCROLL);
    SetWindowPos(memo, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int LineHeight(HWND control) {
    const HDC dc = GetDC(control);
    const HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

// What a control of its kind needs once it exists.
void NativeWindow::Prepare(ControlId id) {
    if (const auto prepare = KindOf(form_->Kind(id)).prepare) (this->*prepare)(id);
}

void NativeWindow::PrepareBox(ControlId box) {
    const ControlRow& row = Row(box);
    const HWND hwnd = Handle(box);
    Subclass(box);
    // The byte limit is the program's; the control's own character limit is lifted.
    SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
    if (row.kind == ControlKind::Memo && row.scrollBars == ScrollBars::None && !row.text.empty()) {
        ScrollWhenLinesOverflow(hwnd);
    }
}

void NativeWindow::FillComboBox(ControlId comboBox) {
    const HWND hwnd = Handle(comboBox);
    for (const std::string& item : Row(comboBox).items) {
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    }
    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(controls_[Index(comboBox)].itemIndex), 0);
    Fit(comboBox);
}

void NativeWindow::ShowLines(ControlId listBox) {
    const HWND hwnd = Made(listBox);
    const Control& control = controls_[Index(listBox)];
    const ProgramChange change(setting_);
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : control.lines) {
        SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(line).c_str()));
    }
    SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(control.itemIndex), 0);
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void NativeWindow::AddToolTip(ControlId id) {
    std::wstring tip = Wide(Row(id).toolTip);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle(form_->Parent(id));
    tool.uId = reinterpret_cast<UINT_PTR>(Handle(id));
    tool.lpszText = tip.data();
    // Made with the first tip: a window without tips has no tooltip window to make.
    if (toolTips_ == nullptr) {
        toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, formHwnd_,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
    }
    SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace dbb::platform::win32
