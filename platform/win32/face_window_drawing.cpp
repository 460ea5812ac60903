// What the Win32 face draws itself: captions and boxes in their colours on their parent's
// background, labels drawn by their parent, and captions the theme would draw wrongly.

#include <string>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

COLORREF ColourOf(const Rgb& rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

}  // namespace

HBRUSH NativeWindow::Background(ControlId container) const {
    const bool window = container == 0 && !form_->Layout().buttonFaceBackground;
    return GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

HBRUSH NativeWindow::OnColourStatic(HWND container, HDC dc, HWND hwnd) {
    const ControlId id = IdOf(hwnd);
    if (id > 0) {
        const ControlKind kind = form_->Kind(id);
        if (kind == ControlKind::Edit || kind == ControlKind::Memo) {
            // A read-only box keeps the white of a box one types in; a disabled one greys.
            if (!IsWindowEnabled(hwnd)) {
                return reinterpret_cast<HBRUSH>(DefWindowProcW(container, WM_CTLCOLORSTATIC,
                                                               reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(hwnd)));
            }
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return GetSysColorBrush(COLOR_WINDOW);
        }
    }
    return ColourCaption(id, IdOf(container), dc);
}

HBRUSH NativeWindow::ColourCaption(ControlId id, ControlId container, HDC dc) {
    if (id > 0) {
        const Control& control = controls_[Index(id)];
        SetTextColor(dc, control.look.colour ? ColourOf(*control.look.colour)
                                             : GetSysColor(COLOR_WINDOWTEXT));
    }
    const HBRUSH background = Background(container);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(background == GetSysColorBrush(COLOR_WINDOW) ? COLOR_WINDOW
                                                                            : COLOR_BTNFACE));
    return background;
}

// The captions of the container's labels not made yet, drawn as the static control draws its
// own: its background, then its caption, greyed when disabled.
void NativeWindow::DrawCaptionsOf(ControlId container, HDC dc) {
    for (const ControlId id : drawnByParent_) {
        if (form_->Parent(id) != container || !Row(id).visible) continue;
        const Control& control = controls_[Index(id)];
        const int saved = SaveDC(dc);
        FillRect(dc, &control.place, ColourCaption(id, container, dc));
        if (!control.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SelectObject(dc, control.font);
        RECT place = control.place;
        const std::wstring text = Wide(control.text);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
                  DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
        RestoreDC(dc, saved);
    }
}

// A themed check box draws its caption in the theme's colour; one with a colour of its own is
// drawn here, glyph by the theme and caption in its colour. Unthemed, WM_CTLCOLORSTATIC does.
LRESULT NativeWindow::DrawCheckBox(ControlId id, const NMCUSTOMDRAW& draw) {
    const Control& control = controls_[Index(id)];
    if (draw.dwDrawStage != CDDS_PREPAINT || !control.look.colour) return CDRF_DODEFAULT;
    const HTHEME theme = GetWindowTheme(control.hwnd);
    if (theme == nullptr) return CDRF_DODEFAULT;
    const HDC dc = draw.hdc;
    const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
    int state = disabled                                 ? CBS_UNCHECKEDDISABLED
                : (draw.uItemState & CDIS_SELECTED) != 0 ? CBS_UNCHECKEDPRESSED
                : (draw.uItemState & CDIS_HOT) != 0      ? CBS_UNCHECKEDHOT
                                                         : CBS_UNCHECKEDNORMAL;
    if (Checked(id)) state += CBS_CHECKEDNORMAL - CBS_UNCHECKEDNORMAL;
    SIZE glyph{};
    GetThemePartSize(theme, dc, BP_CHECKBOX, state, nullptr, TS_DRAW, &glyph);
    RECT box = draw.rc;
    DrawThemeParentBackground(control.hwnd, dc, &box);
    const int top = box.top + (box.bottom - box.top - glyph.cy) / 2;
    const RECT glyphPlace{box.left, top, box.left + glyph.cx, top + glyph.cy};
    DrawThemeBackground(theme, dc, BP_CHECKBOX, state, &glyphPlace, nullptr);

    const std::wstring caption = WindowText(control.hwnd);
    RECT text = box;
    text.left = glyphPlace.right + Scale(3);
    const HGDIOBJ before = SelectObject(dc, control.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : ColourOf(*control.look.colour));
    constexpr UINT kCaption = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;
    DrawTextW(dc, caption.c_str(), -1, &text, kCaption);
    const bool showFocus =
        (SendMessageW(control.hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
    if ((draw.uItemState & CDIS_FOCUS) != 0 && showFocus) {
        RECT focus = text;
        DrawTextW(dc, caption.c_str(), -1, &focus, kCaption | DT_CALCRECT);
        const int height = focus.bottom - focus.top;
        focus.top = text.top + (text.bottom - text.top - height) / 2;
        focus.bottom = focus.top + height;
        InflateRect(&focus, 1, 0);
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, before);
    return CDRF_SKIPDEFAULT;
}

// A themed push button draws its caption inside the theme's content margins and clips it there:
// in the 20-pixel ability buttons "+10" comes out as "+1". A caption wider than that room is
// drawn here, over the whole inside of the button; the theme has drawn the button itself.
LRESULT NativeWindow::DrawButtonCaption(ControlId id, const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    const Control& control = controls_[Index(id)];
    const HTHEME theme = GetWindowTheme(control.hwnd);
    if (theme == nullptr) return CDRF_DODEFAULT;
    const HDC dc = draw.hdc;
    const int state = (draw.uItemState & CDIS_DISABLED) != 0   ? PBS_DISABLED
                      : (draw.uItemState & CDIS_SELECTED) != 0 ? PBS_PRESSED
                      : (draw.uItemState & CDIS_HOT) != 0      ? PBS_HOT
                      : (draw.uItemState & CDIS_FOCUS) != 0    ? PBS_DEFAULTED
                                                               : PBS_NORMAL;
    RECT content{};
    GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &draw.rc, &content);
    const std::wstring caption = WindowText(control.hwnd);
    const HGDIOBJ before = SelectObject(dc, control.font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    if (size.cx <= content.right - content.left) {
        SelectObject(dc, before);
        return CDRF_DODEFAULT;
    }
    // Only the frame's line stays clear.
    RECT inside = draw.rc;
    InflateRect(&inside, -Scale(1), -Scale(1));
    DrawThemeText(theme, dc, BP_PUSHBUTTON, state, caption.c_str(), -1,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &inside);
    const bool showFocus =
        (SendMessageW(control.hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
    if ((draw.uItemState & CDIS_FOCUS) != 0 && showFocus) DrawFocusRect(dc, &content);
    SelectObject(dc, before);
    return CDRF_SKIPDEFAULT;
}

}  // namespace dbb::platform::win32
