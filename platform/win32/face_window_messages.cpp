// What the member does on the Win32 face's window: the messages of the form, its containers and
// its controls, sent on to where they are handled or reported as the window's events.

#include <algorithm>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

LRESULT CALLBACK NativeWindow::ContainerProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, w, l);
    return self->OnContainerMessage(hwnd, message, w, l);
}

// The window's own procedure, not comctl32's SetWindowSubclass: that one looks up a window
// property for every message, which costs Wine a server call each time.
void NativeWindow::Subclass(ControlId id) {
    const HWND hwnd = Made(id);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    controls_[Index(id)].original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
}

LRESULT NativeWindow::Original(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l) const {
    return CallWindowProcW(controls_[Index(id)].original, hwnd, message, w, l);
}

LRESULT CALLBACK NativeWindow::ControlProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const auto id = static_cast<ControlId>(GetWindowLongPtrW(hwnd, GWLP_ID) - kFirstId);
    if (message == WM_NCDESTROY) {
        const WNDPROC original = self->controls_[Index(id)].original;
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return CallWindowProcW(original, hwnd, message, w, l);
    }
    return self->OnControlMessage(id, hwnd, message, w, l);
}

// The form, a page or a group box: what its controls tell their parent.
LRESULT NativeWindow::OnContainerMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (LRESULT result = 0; PassedToLabel(hwnd, message, w, l, result)) return result;
    switch (message) {
        case WM_PAINT: {
            const ControlId container = IdOf(hwnd);
            const bool draws =
                std::any_of(drawnByParent_.begin(), drawnByParent_.end(),
                            [&](ControlId label) { return form_->Parent(label) == container; });
            if (!draws) break;
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(hwnd, &paint);
            DrawCaptionsOf(container, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_COMMAND: {
            const ControlId id = IdOf(reinterpret_cast<HWND>(l));
            if (id > 0 && HIWORD(w) == EN_CHANGE) {
                KeepWithinLimits(id);
                return 0;
            }
            if (id > 0 && HIWORD(w) == LBN_SELCHANGE && !setting_) {
                controls_[Index(id)].itemIndex =
                    static_cast<int>(SendMessageW(Made(id), LB_GETCURSEL, 0, 0));
                events_->LineChosen(id);
                return 0;
            }
            if (id <= 0 || HIWORD(w) != BN_CLICKED || setting_) break;
            if (Row(id).kind == ControlKind::Button) {
                events_->Clicked(id);
                return 0;
            }
            if (Row(id).kind == ControlKind::CheckBox) {
                events_->Toggled(id);  // the box already shows its new state
                return 0;
            }
            break;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(l);
            const ControlId id = IdOf(header->hwndFrom);
            if (id <= 0) break;
            if (header->code == static_cast<UINT>(TCN_SELCHANGE)) {
                ShowChosenPage(id);
                if (!setting_) events_->PageChosen(id);
                return 0;
            }
            if (header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
                Row(id).kind == ControlKind::CheckBox) {
                return DrawCheckBox(id, *reinterpret_cast<const NMCUSTOMDRAW*>(l));
            }
            if (header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
                Row(id).kind == ControlKind::Button) {
                return DrawButtonCaption(id, *reinterpret_cast<const NMCUSTOMDRAW*>(l));
            }
            break;
        }
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(
                OnColourStatic(hwnd, reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)));
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(Background(IdOf(hwnd)));
        default:
            break;
    }
    if (hwnd == formHwnd_) return OnFormMessage(message, w, l);
    return DefWindowProcW(hwnd, message, w, l);
}

LRESULT NativeWindow::OnFormMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_SYSCOMMAND: {
            // The system keeps the low four bits of a menu command for itself.
            const std::size_t command = w & 0xFFF0U;
            const std::size_t count = form_->Layout().commands.size();
            if (command >= kFirstCommand && command < kFirstCommand + kCommandStep * count) {
                events_->CommandChosen(static_cast<int>((command - kFirstCommand) / kCommandStep));
                return 0;
            }
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            OnPointer(0, formHwnd_, message, l);
            return 0;
        case WM_CHAR:
            // Only a window without focusable controls has the keys itself.
            events_->KeyTyped();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(w) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus != nullptr && IsChild(formHwnd_, focus)) focusBeforeDeactivation_ = focus;
            } else if (focusBeforeDeactivation_ != nullptr &&
                       IsWindowVisible(focusBeforeDeactivation_)) {
                ::SetFocus(focusBeforeDeactivation_);
                return 0;
            }
            break;
        case WM_TIMER:
            if (w == kNoticeTimer) {
                KillTimer(formHwnd_, kNoticeTimer);
                SendMessageW(noticeTip_, TTM_TRACKACTIVATE, FALSE, 0);
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(w);
            Arrange();
            const auto* suggested = reinterpret_cast<const RECT*>(l);
            SetWindowPos(formHwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(formHwnd_, message, w, l);
}

// The pointer over a label not made yet comes to its container: the labels are made before the
// member's pointer is handled, and the label under it takes the message as its own.
bool NativeWindow::PassedToLabel(HWND container, UINT message, WPARAM w, LPARAM l,
                                 LRESULT& result) {
    if (drawnByParent_.empty() || message < WM_MOUSEMOVE || message > WM_MBUTTONDBLCLK) {
        return false;
    }
    MakeAllDrawnByParent();
    POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    const HWND under = ChildWindowFromPointEx(container, at, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    const ControlId id = IdOf(under);
    if (under == container || id <= 0 || Row(id).kind != ControlKind::Label) return false;
    MapWindowPoints(container, under, &at, 1);
    result = SendMessageW(under, message, w, MAKELPARAM(at.x, at.y));
    return true;
}

LRESULT NativeWindow::OnControlMessage(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    switch (Row(id).kind) {
        case ControlKind::GroupBox:
            // A group box holds its rows' controls, but the button class keeps their news to
            // itself, and leaves its inside unpainted.
            if (message == WM_COMMAND || message == WM_NOTIFY || message == WM_CTLCOLORSTATIC ||
                message == WM_CTLCOLORBTN) {
                return OnContainerMessage(hwnd, message, w, l);
            }
            if (message == WM_ERASEBKGND) {
                RECT inside{};
                GetClientRect(hwnd, &inside);
                FillRect(reinterpret_cast<HDC>(w), &inside, Background(id));
                return 1;
            }
            break;
        case ControlKind::Label:
            if (OnPointer(id, hwnd, message, l)) return 0;
            // A label has no frame, and its paint fills its background with its parent's brush
            // (WM_CTLCOLORSTATIC): neither needs a device context of its own before the paint,
            // which costs Wine a few server calls a label each time it shows.
            if (message == WM_NCPAINT) return 0;
            if (message == WM_ERASEBKGND) return 1;
            break;
        case ControlKind::Edit:
        case ControlKind::Memo:
            return OnBoxMessage(id, hwnd, message, w, l);
        default:
            break;
    }
    return Original(id, hwnd, message, w, l);
}

// The button held down over the form or a label stays with it until it comes up, over it or not.
bool NativeWindow::OnPointer(ControlId id, HWND hwnd, UINT message, LPARAM l) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetCapture(hwnd);
            events_->PointerPressed(id);
            return true;
        case WM_LBUTTONUP: {
            const bool captured = GetCapture() == hwnd;
            ReleaseCapture();
            RECT client{};
            GetClientRect(hwnd, &client);
            const bool over = PtInRect(&client, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}) != FALSE;
            events_->PointerReleased(captured && over ? id : -1);
            return true;
        }
        case WM_MOUSEMOVE:
            events_->MouseMoved(id);
            return true;
        default:
            return false;
    }
}

}  // namespace dbb::platform::win32
