// The Win32 face's window built: the form, then each control in its turn or when its page first
// shows, a label drawn by its parent first.

#include "platform/win32/face_window.h"

#include <algorithm>

#include "platform/win32/accessibility.h"
#include "platform/win32/face_internal.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

// The monitor's DPI where Windows 10 tells it per window, else the system's.
UINT DpiOf(HWND hwnd) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// A form's class carries the program's icon; a page's, shown only inside a form, none.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, int background, bool form) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    // A second window of the same class finds it registered, icons and all.
    if (GetClassInfoExW(windowClass.hInstance, name, &windowClass)) return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    // The program's icon is its first icon resource; a test program may carry none.
    if (form) {
        windowClass.hIcon = static_cast<HICON>(
            LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(
            windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace

NativeWindow::NativeWindow(const Form& form, WindowEvents& events)
    : form_(&form), events_(&events), controls_(form.Size()), waitsFor_(form.Size(), -1) {
    MakeForm();
    while (MakeNext()) {
    }
    Finish();
}

NativeWindow::NativeWindow(const Form& form, WindowEvents& events, AheadTag)
    : form_(&form),
      events_(&events),
      controls_(form.Size()),
      waitsFor_(form.Size(), -1),
      buildingAhead_(true) {
    MakeForm();
}

void NativeWindow::MakeForm() {
    const FormLayout& layout = form_->Layout();
    const std::size_t count = form_->Size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = static_cast<ControlId>(i);
        Control& control = controls_[i];
        control.look = form_->LookOf(id);
        control.text = Row(id).text;
        control.enabled = Row(id).enabled;
        if (Row(id).kind == ControlKind::ListBox) control.itemIndex = -1;
        waitsFor_[i] = form_->WaitsForPage(id);
    }

    const std::wstring className = Wide(layout.className);
    RegisterWindowClass(className.c_str(), ContainerProc,
                        layout.buttonFaceBackground ? COLOR_BTNFACE : COLOR_WINDOW, true);
    RegisterWindowClass(kPageClass, ContainerProc, COLOR_BTNFACE, false);
    const bool dialog = layout.border == BorderStyle::Dialog;
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN |
                        (dialog ? WS_POPUP : WS_OVERLAPPED | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    formHwnd_ = CreateWindowExW(dialog ? WS_EX_DLGMODALFRAME : 0, className.c_str(),
                                Wide(layout.caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
    controls_[0].hwnd = formHwnd_;
    ids_.emplace(formHwnd_, 0);
    dpi_ = DpiOf(formHwnd_);

    controls_[0].font = FontFor(controls_[0].look.font);
    SendMessageW(formHwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(controls_[0].font), FALSE);
    AddCommands();
    Windows().push_back(this);
}

// The window's commands stand in its system menu (Alt+Space), below the system's own entries,
// as classic programs add theirs.
void NativeWindow::AddCommands() {
    const std::vector<WindowCommand>& commands = form_->Layout().commands;
    if (commands.empty()) return;
    const HMENU menu = GetSystemMenu(formHwnd_, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t k = 0; k < commands.size(); ++k) {
        AppendMenuW(menu, MF_STRING, kFirstCommand + kCommandStep * k,
                    Wide(commands[k].text).c_str());
    }
}

bool NativeWindow::MakeNext() {
    while (nextToMake_ < controls_.size() &&
           (waitsFor_[nextToMake_] >= 0 || controls_[nextToMake_].hwnd != nullptr)) {
        ++nextToMake_;
    }
    if (nextToMake_ >= controls_.size()) return false;
    Create(static_cast<ControlId>(nextToMake_++));
    return true;
}

void NativeWindow::Finish() {
    // The tabs may have taken more rows once all were there.
    for (std::size_t i = 1; i < controls_.size(); ++i) {
        if (form_->Kind(static_cast<ControlId>(i)) == ControlKind::Page) {
            Fit(static_cast<ControlId>(i));
        }
    }
    SizeForm();
}

NativeWindow::~NativeWindow() {
    std::erase(Windows(), this);
    // Destroying the form takes its controls and tooltips along; nothing is reported.
    SetWindowLongPtrW(formHwnd_, GWLP_USERDATA, 0);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const HWND hwnd = controls_[i].hwnd;
        if (hwnd != nullptr && form_->Kind(static_cast<ControlId>(i)) == ControlKind::Page) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        }
    }
    DestroyWindow(formHwnd_);
    if (measure_ != nullptr) DeleteDC(measure_);
    for (const auto& [key, font] : fonts_) DeleteObject(font);
}

void NativeWindow::MakePage(ControlId page) {
    for (std::size_t i = 1; i < controls_.size(); ++i) {
        if (waitsFor_[i] != page) continue;
        waitsFor_[i] = -1;
        Create(static_cast<ControlId>(i));
    }
}

void NativeWindow::Create(ControlId id) {
    if (!DrawnByParentFirst(id)) {
        MakeNative(id);
        return;
    }
    Control& control = controls_[Index(id)];
    control.font = FontFor(control.look.font);
    control.place = PlaceOf(id, Wide(control.text));
    control.drawnByParent = true;
    drawnByParent_.push_back(id);
    // A page made as it shows is painted after this; nothing else is on the screen yet.
}

bool NativeWindow::DrawnByParentFirst(ControlId id) const {
    const ControlRow& row = Row(id);
    if (buildingAhead_ || row.kind != ControlKind::Label) return false;
    const ControlKind parent = form_->Kind(form_->Parent(id));
    // A group box is the button class's to paint.
    return parent == ControlKind::Form || parent == ControlKind::Page;
}

void NativeWindow::MakeDrawnByParent(ControlId id) {
    Control& control = controls_[Index(id)];
    if (!control.drawnByParent) return;
    control.drawnByParent = false;
    std::erase(drawnByParent_, id);
    MakeNative(id, &control.place);
}

void NativeWindow::MakeAllDrawnByParent() {
    while (!drawnByParent_.empty()) MakeDrawnByParent(drawnByParent_.front());
}

void NativeWindow::MakeNative(ControlId id, const RECT* drawnAt) {
    Control& control = controls_[Index(id)];
    const ControlRow& row = Row(id);
    NativeClass native = ClassOf(id);
    // A page's tab comes first; only the first page shows at the start.
    const bool shown = row.visible && (row.kind != ControlKind::Page || AddTab(id));
    if (shown) native.style |= WS_VISIBLE;
    if (!control.enabled) native.style |= WS_DISABLED;
    if (form_->IsTabStop(id)) native.style |= WS_TABSTOP;
    std::wstring text = native.showsText ? Wide(control.text) : std::wstring();
    if (row.kind == ControlKind::Memo) text = WithCrLf(text);

    // Made where the row puts it, in its font, so that nothing has to move before it shows; a
    // label its parent has drawn exactly where that was.
    control.font = FontFor(control.look.font);
    const RECT place = drawnAt != nullptr ? *drawnAt : PlaceOf(id, text);
    control.hwnd = CreateWindowExW(native.exStyle, native.name, text.c_str(), native.style,
                                   place.left, place.top, place.right - place.left,
                                   place.bottom - place.top, Handle(form_->Parent(id)),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + id)),
                                   GetModuleHandleW(nullptr), this);
    ids_.emplace(control.hwnd, id);
    if (drawnAt != nullptr) {
        // Among its siblings where it would be had it been made with them: below those of the
        // rows before it.
        HWND above = HWND_TOP;
        for (ControlId before = id - 1; before > 0; --before) {
            if (form_->Parent(before) == form_->Parent(id) && Made(before) != nullptr) {
                above = Made(before);
                break;
            }
        }
        SetWindowPos(control.hwnd, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), FALSE);
    if (control.checked) SendMessageW(control.hwnd, BM_SETCHECK, BST_CHECKED, 0);
    Prepare(id);
    // What the box holds as the program left it: a change beyond its limits goes back to it.
    if (row.kind == ControlKind::Edit || row.kind == ControlKind::Memo) control.accepted = text;
    if (!row.toolTip.empty()) AddToolTip(id);
    if (!row.accessibleName.empty()) NameForScreenReaders(control.hwnd, Wide(row.accessibleName));
}

HWND NativeWindow::Handle(ControlId control) {
    const ControlId page = waitsFor_.at(Index(control));
    if (page >= 0) MakePage(page);
    MakeDrawnByParent(control);
    return controls_[Index(control)].hwnd;
}

ControlId NativeWindow::IdOf(HWND hwnd) const {
    const auto found = ids_.find(hwnd);
    return found == ids_.end() ? -1 : found->second;
}

}  // namespace dbb::platform::win32
