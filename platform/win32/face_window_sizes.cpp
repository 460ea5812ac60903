// The Win32 face's sizes: places and fonts scaled to the monitor's DPI, captions measured, and the
// controls fitted and arranged again when the DPI changes.

#include <algorithm>
#include <map>
#include <string>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

BOOL AdjustForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi) {
    using AdjustFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi =
        SystemFunction<AdjustFunction>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr) return adjustForDpi(rect, style, FALSE, exStyle, dpi);
    return AdjustWindowRectEx(rect, style, FALSE, exStyle);
}

int CALLBACK FoundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FontInstalled(const std::wstring& face) {
    static std::map<std::wstring, bool> known;
    if (const auto it = known.find(face); it != known.end()) return it->second;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    face.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return known[face] = found;
}

// The layouts name the faces of Chinese Windows of 2004; newer Windows ship 楷体 only under its
// new name.
std::wstring InstalledFace(const std::string& face) {
    std::wstring wide = Wide(face);
    if (wide == L"楷体_GB2312" && !FontInstalled(wide) && FontInstalled(L"楷体")) return L"楷体";
    return wide;
}

}  // namespace

// The row's box, or for a label that sizes itself, its caption's size in its font.
RECT NativeWindow::PlaceOf(ControlId id, const std::wstring& text) {
    RECT place = Scaled(Row(id).box);
    if (MeasuresCaption(id)) {
        const SIZE size = CaptionSize(id, text);
        place.right = place.left + size.cx;
        place.bottom = place.top + size.cy;
    }
    return place;
}

int NativeWindow::Scale(int pixels) const {
    return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

HFONT NativeWindow::FontFor(const Font& font) {
    const FontKey key{
        font.face, font.pixelHeight, font.bold, font.underline, static_cast<int>(font.charset),
        dpi_};
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    LOGFONTW description{};
    description.lfHeight = -Scale(font.pixelHeight);  // the characters' height, no leading
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfUnderline = font.underline ? TRUE : FALSE;
    description.lfCharSet = font.charset == Charset::Gb2312 ? GB2312_CHARSET : ANSI_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    InstalledFace(font.face).copy(description.lfFaceName, LF_FACESIZE - 1);
    const HFONT created = CreateFontIndirectW(&description);
    fonts_.emplace(key, created);
    return created;
}

SIZE NativeWindow::TextSize(const std::wstring& text, HFONT font) {
    if (measure_ == nullptr) measure_ = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(measure_, font);
    RECT size{};
    DrawTextW(measure_, text.c_str(), static_cast<int>(text.size()), &size,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    if (text.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(measure_, &metrics);
        size.bottom = metrics.tmHeight;
    }
    SelectObject(measure_, before);
    return {size.right - size.left, size.bottom - size.top};
}

// How far below the top of its cell the font's underline ends: GDI draws it at the font's own
// place, which may lie below the cell. 0 for a font without outlines.
int NativeWindow::UnderlineBottom(HFONT font) {
    if (measure_ == nullptr) measure_ = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(measure_, font);
    OUTLINETEXTMETRICW metrics{};
    metrics.otmSize = sizeof metrics;
    const bool outlined = GetOutlineTextMetricsW(measure_, sizeof metrics, &metrics) != 0;
    SelectObject(measure_, before);
    if (!outlined) return 0;
    return metrics.otmTextMetrics.tmAscent - metrics.otmsUnderscorePosition +
           static_cast<int>(metrics.otmsUnderscoreSize);
}

// A label its row hides is never shown, so its caption is never measured: that would cost the
// first use of its font for nothing.
bool NativeWindow::MeasuresCaption(ControlId id) const {
    return form_->CaptionFitOf(id).fits && Row(id).visible;
}

SIZE NativeWindow::CaptionSize(ControlId id, const std::wstring& text) {
    const HFONT font = controls_[Index(id)].font;
    SIZE size = TextSize(text, font);
    if (form_->CaptionFitOf(id).underline) {
        size.cy = std::max<LONG>(size.cy, UnderlineBottom(font));
    }
    return size;
}

void NativeWindow::AutoSize(ControlId id) {
    if (!MeasuresCaption(id)) return;
    const Control& control = controls_[Index(id)];
    const SIZE size = CaptionSize(id, WindowText(control.hwnd));
    SetWindowPos(control.hwnd, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsWindowVisible(control.hwnd)) InvalidateRect(control.hwnd, nullptr, TRUE);
}

RECT NativeWindow::Scaled(const Rect& box) const {
    return {Scale(box.x), Scale(box.y), Scale(box.x + box.w), Scale(box.y + box.h)};
}

// What the row's box does not fix: a page fills its tabs' frame, a combo box's list hangs below
// it, a label takes what its caption decides of its size.
void NativeWindow::Fit(ControlId id) {
    const Control& control = controls_[Index(id)];
    const ControlRow& row = Row(id);
    if (row.kind == ControlKind::Page) {
        const HWND tabs = Handle(form_->PageControlOf(id));
        RECT frame{};
        GetClientRect(tabs, &frame);
        SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&frame));
        SetWindowPos(control.hwnd, nullptr, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (row.kind == ControlKind::ComboBox) {
        // The closed box takes the font's height; the rest is its list.
        const auto itemHeight =
            static_cast<int>(SendMessageW(control.hwnd, CB_GETITEMHEIGHT, 0, 0));
        const auto items = static_cast<int>(std::min<std::size_t>(row.items.size(), 12));
        SetWindowPos(control.hwnd, nullptr, 0, 0, Scale(row.box.w),
                     Scale(row.box.h) + itemHeight * items + Scale(2),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (row.kind == ControlKind::Label) {
        AutoSize(id);
    }
}

void NativeWindow::SizeForm() {
    const Rect& client = Row(0).box;
    RECT outer{0, 0, Scale(client.w), Scale(client.h)};
    AdjustForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(formHwnd_, GWL_STYLE)),
                 static_cast<DWORD>(GetWindowLongPtrW(formHwnd_, GWL_EXSTYLE)), dpi_);
    SetWindowPos(formHwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every control at its row's place and in its font at a new DPI.
void NativeWindow::Arrange() {
    const ProgramChange change(setting_);
    MakeAllDrawnByParent();
    for (Control& control : controls_) {
        if (control.hwnd == nullptr) continue;
        control.font = FontFor(control.look.font);
        SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), FALSE);
    }
    for (std::size_t i = 1; i < controls_.size(); ++i) {
        if (controls_[i].hwnd == nullptr) continue;
        const RECT place = Scaled(Row(static_cast<ControlId>(i)).box);
        SetWindowPos(controls_[i].hwnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Fit(static_cast<ControlId>(i));
    }
    SizeForm();
    if (toolTips_ != nullptr) SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
    // Fonts of another DPI are no longer shown.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (std::get<5>(it->first) == dpi_) {
            ++it;
        } else {
            DeleteObject(it->second);
            it = fonts_.erase(it);
        }
    }
    RedrawWindow(formHwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void NativeWindow::CenterOnDesktop() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(formHwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT outer{};
    GetWindowRect(formHwnd_, &outer);
    const RECT& work = monitor.rcWork;
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(formHwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace dbb::platform::win32
