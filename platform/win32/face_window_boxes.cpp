// The Win32 face's edits and memos: every route text takes into a box passes the program's filter,
// the name boxes' input method, and the copy-all menu.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/face_internal.h"
#include "platform/win32/face_window.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* chars = GlobalLock(data)) {
            std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(chars));
            GlobalUnlock(data);
            if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) GlobalFree(data);
        } else {
            GlobalFree(data);
        }
    }
    CloseClipboard();
}

// A Japanese keyboard layout, an input method first; none where none is installed.
HKL JapaneseLayout() {
    const int count = GetKeyboardLayoutList(0, nullptr);
    std::vector<HKL> layouts(static_cast<std::size_t>(std::max(count, 0)));
    GetKeyboardLayoutList(count, layouts.data());
    HKL japanese = nullptr;
    for (HKL layout : layouts) {
        const auto language = static_cast<WORD>(reinterpret_cast<UINT_PTR>(layout) & 0xFFFF);
        if (PRIMARYLANGID(language) != LANG_JAPANESE) continue;
        if (ImmIsIME(layout)) return layout;
        if (japanese == nullptr) japanese = layout;
    }
    return japanese;
}

}  // namespace

// Edits and memos: whatever the member puts in passes the program's filter first.
LRESULT NativeWindow::OnBoxMessage(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    const ControlRow& row = Row(id);
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (row.japaneseInput) UseJapaneseInput(message == WM_SETFOCUS);
            break;
        case WM_CONTEXTMENU:
            if (row.copyAllCommand) {
                ShowCopyAllMenu(hwnd, l);
                return 0;
            }
            break;
        default:
            break;
    }
    if (row.readOnly) return Original(id, hwnd, message, w, l);
    switch (message) {
        case WM_CHAR: {
            const auto unit = static_cast<char16_t>(w);
            if (unit < u' ' && unit != u'\r' && unit != u'\n') {
                // Backspace and the control keys' commands (copy, cut, paste, undo).
                return Original(id, hwnd, message, w, l);
            }
            Insert(id, hwnd, FromU16(events_->TypedUnit(id, unit)));
            return 0;
        }
        case WM_KEYDOWN:
            // Wine's edit pastes Shift+Insert itself, without WM_PASTE, and a one-line box would
            // keep only what comes before the clipboard's first line break.
            if (w != VK_INSERT || GetKeyState(VK_SHIFT) >= 0 || GetKeyState(VK_CONTROL) < 0) break;
            [[fallthrough]];
        case WM_PASTE:
            Insert(id, hwnd, ClipboardText(hwnd));
            return 0;
        case WM_SETTEXT: {
            // A memo tells nothing of a text set from outside; it is looked at here.
            const LRESULT result = Original(id, hwnd, message, w, l);
            KeepWithinLimits(id);
            return result;
        }
        case WM_IME_COMPOSITION: {
            if ((l & GCS_RESULTSTR) == 0) break;
            std::wstring result;
            if (const HIMC context = ImmGetContext(hwnd)) {
                const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
                result.resize(static_cast<std::size_t>(std::max<LONG>(bytes, 0)) / sizeof(wchar_t));
                ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(),
                                         static_cast<DWORD>(result.size() * sizeof(wchar_t)));
                ImmReleaseContext(hwnd, context);
            }
            Insert(id, hwnd, result);
            // The composition's other news still reach the edit; its result does not again.
            const LPARAM rest = l & ~static_cast<LPARAM>(GCS_RESULTSTR | GCS_RESULTREADSTR |
                                                         GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE);
            return rest != 0 ? Original(id, hwnd, message, w, rest) : 0;
        }
        default:
            break;
    }
    return Original(id, hwnd, message, w, l);
}

void NativeWindow::Insert(ControlId box, HWND hwnd, std::wstring_view typed) {
    if (typed.empty()) return;
    const std::wstring current = WindowText(hwnd);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::optional<std::u16string> allowed =
        events_->Inserting(box, ToU16(current), ToU16(typed), start, end - start);
    if (!allowed || allowed->empty()) return;
    std::wstring inserted = FromU16(*allowed);
    if (Row(box).kind == ControlKind::Memo) inserted = WithCrLf(inserted);
    // Already through the filter: the guard after the change only takes the new text as it is.
    const ProgramChange filtered(setting_);
    SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
}

// The last word on a box's text, whatever route a change took (a paste the control makes itself,
// a drop, another program's WM_SETTEXT): what came in passes the filter typed text passes, and
// the box holds only what it lets in.
void NativeWindow::KeepWithinLimits(ControlId box) {
    Control& control = controls_[Index(box)];
    std::wstring now = WindowText(control.hwnd);
    if (setting_ || Row(box).readOnly || now == control.accepted) {
        control.accepted = std::move(now);
        return;
    }
    const GuardedChange change = events_->GuardChange(box, ToU16(control.accepted), ToU16(now));
    if (change.setByWindow) {
        control.accepted = WindowText(control.hwnd);
        return;
    }
    std::wstring kept = FromU16(change.kept);
    if (Row(box).kind == ControlKind::Memo) kept = WithCrLf(kept);
    if (now.compare(change.start, change.span, kept) != 0) {
        const ProgramChange restoring(setting_);
        SendMessageW(control.hwnd, EM_SETSEL, change.start, change.start + change.span);
        SendMessageW(control.hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(kept.c_str()));
        now = WindowText(control.hwnd);
    }
    control.accepted = std::move(now);
}

// The name boxes ask for a Japanese input method while they have the focus, where there is one,
// and give the member's own back when he leaves.
void NativeWindow::UseJapaneseInput(bool entering) {
    if (entering) {
        const HKL japanese = JapaneseLayout();
        if (japanese == nullptr) return;
        layoutBeforeJapanese_ = GetKeyboardLayout(0);
        if (layoutBeforeJapanese_ != japanese) ActivateKeyboardLayout(japanese, 0);
    } else if (layoutBeforeJapanese_ != nullptr) {
        ActivateKeyboardLayout(std::exchange(layoutBeforeJapanese_, nullptr), 0);
    }
}

void NativeWindow::ShowCopyAllMenu(HWND hwnd, LPARAM where) {
    enum Command : UINT { kCopy = 1, kSelectAll, kCopyAll };
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (start == end ? MF_GRAYED : 0), kCopy, L"复制(&C)");
    AppendMenuW(menu, MF_STRING, kSelectAll, L"全选(&A)");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kCopyAll, L"复制全部");
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {  // from the keyboard: at the box's corner
        at = {0, 0};
        ClientToScreen(hwnd, &at);
    }
    const auto command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    switch (command) {
        case kCopy:
            SendMessageW(hwnd, WM_COPY, 0, 0);
            break;
        case kSelectAll:
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            break;
        case kCopyAll:
            PutOnClipboard(hwnd, WindowText(hwnd));
            break;
        default:
            break;
    }
}

}  // namespace dbb::platform::win32
