#include "platform/win32/face_window.h"

#include <algorithm>
#include <utility>

#include "platform/win32/accessibility.h"
#include "platform/win32/text.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {
namespace {

constexpr wchar_t kPageClass[] = L"DbbPage";
// Child control ids: the row's index past the ids the dialog manager gives a meaning (IDOK...).
constexpr int kFirstId = 100;
constexpr UINT_PTR kNoticeTimer = 1;
constexpr UINT kNoticeMilliseconds = 4000;

std::vector<NativeWindow*>& Windows() {
    static std::vector<NativeWindow*> windows;
    return windows;
}

bool& LoopRunning() {
    static bool running = false;
    return running;
}

template <class Function>
Function SystemFunction(const wchar_t* module, const char* name) {
    const HMODULE library = GetModuleHandleW(module);
    const FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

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

std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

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

COLORREF ColourOf(const Rgb& rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

// While it lives, what the controls report is the program's doing, not the member's.
class ProgramChange {
  public:
    explicit ProgramChange(bool& setting) : setting_(setting), was_(std::exchange(setting, true)) {}
    ~ProgramChange() { setting_ = was_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

  private:
    bool& setting_;
    bool was_;
};

}  // namespace

// ---- Building ----

NativeWindow::NativeWindow(const Form& form, WindowEvents& events)
    : form_(form), events_(&events), controls_(form.Size()), waitsFor_(form.Size(), -1) {
    MakeForm();
    while (MakeNext()) {
    }
    Finish();
}

NativeWindow::NativeWindow(std::unique_ptr<const Form> form, WindowEvents& events, AheadTag)
    : ownForm_(std::move(form)),
      form_(*ownForm_),
      events_(&events),
      controls_(form_.Size()),
      waitsFor_(form_.Size(), -1),
      buildingAhead_(true) {
    MakeForm();
}

void NativeWindow::MakeForm() {
    const FormLayout& layout = form_.Layout();
    const std::size_t count = form_.Size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto id = static_cast<ControlId>(i);
        Control& control = controls_[i];
        control.look = form_.LookOf(id);
        control.text = Row(id).text;
        control.enabled = Row(id).enabled;
        if (Row(id).kind == ControlKind::ListBox) control.itemIndex = -1;
        for (ControlId at = form_.Parent(id); at > 0; at = form_.Parent(at)) {
            if (form_.PageNumber(at) > 0) waitsFor_[i] = at;
        }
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
    const std::vector<WindowCommand>& commands = form_.Layout().commands;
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
        if (form_.Kind(static_cast<ControlId>(i)) == ControlKind::Page) {
            Fit(static_cast<ControlId>(i));
        }
    }
    SizeForm();
}

// ---- Built ahead ----

namespace {

// Where a window built ahead reports until it is taken over: it is hidden, so nothing comes.
class NoOne final : public WindowEvents {
  public:
    void Clicked(ControlId) override {}
    void PointerPressed(ControlId) override {}
    void PointerReleased(ControlId) override {}
    void Toggled(ControlId) override {}
    void PageChosen(ControlId) override {}
    void LineChosen(ControlId) override {}
    void CommandChosen(int) override {}
    void KeyTyped() override {}
    void MouseMoved(ControlId) override {}
    std::u16string TypedUnit(ControlId, char16_t) override { return {}; }
    std::optional<std::u16string> Inserting(ControlId, std::u16string_view, std::u16string_view,
                                            std::size_t, std::size_t) override {
        return std::u16string();
    }
    void Closed() override {}
    bool Open() const override { return false; }
};

struct BuiltAhead {
    const FormLayout* layout = nullptr;
    std::unique_ptr<NativeWindow> window;
};

BuiltAhead& AheadState() {
    static BuiltAhead ahead;
    return ahead;
}

}  // namespace

void NativeWindow::BuildAhead(const FormLayout& layout) {
    AheadState().window.reset();
    AheadState().layout = &layout;
}

bool NativeWindow::StepAhead() {
    MSG waiting{};
    // A label whose window draws it for now comes first: that window may be on the screen.
    for (NativeWindow* window : Windows()) {
        if (window->drawnByParent_.empty()) continue;
        if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return false;
        window->MakeDrawnByParent(window->drawnByParent_.front());
        return true;
    }
    BuiltAhead& ahead = AheadState();
    if (ahead.layout == nullptr) return false;
    NativeWindow* const window = ahead.window.get();
    if (window != nullptr && window->nextToMake_ >= window->controls_.size()) return false;
    // Whatever the member did, a paint or a timer goes first; a step takes a control's time.
    if (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return false;
    static NoOne noOne;
    try {
        if (window == nullptr) {
            ahead.window.reset(
                new NativeWindow(std::make_unique<const Form>(*ahead.layout), noOne, AheadTag{}));
        } else {
            window->MakeNext();
        }
    } catch (...) {
        // The window is then built when its turn comes, and an error there is told as always.
        ahead.window.reset();
        ahead.layout = nullptr;
    }
    return true;
}

std::unique_ptr<NativeWindow> NativeWindow::TakeAhead(const Form& form, WindowEvents& events) {
    BuiltAhead& ahead = AheadState();
    if (ahead.layout != &form.Layout()) return nullptr;
    ahead.layout = nullptr;
    std::unique_ptr<NativeWindow> window = std::move(ahead.window);
    if (window == nullptr) return nullptr;
    window->buildingAhead_ = false;
    while (window->MakeNext()) {
    }
    window->Finish();
    window->events_ = &events;
    return window;
}

NativeWindow::~NativeWindow() {
    std::erase(Windows(), this);
    // Destroying the form takes its controls and tooltips along; nothing is reported.
    SetWindowLongPtrW(formHwnd_, GWLP_USERDATA, 0);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const HWND hwnd = controls_[i].hwnd;
        if (hwnd != nullptr && form_.Kind(static_cast<ControlId>(i)) == ControlKind::Page) {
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
    const ControlKind parent = form_.Kind(form_.Parent(id));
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
    if (form_.IsTabStop(id)) native.style |= WS_TABSTOP;
    std::wstring text = native.showsText ? Wide(control.text) : std::wstring();
    if (row.kind == ControlKind::Memo) text = WithCrLf(text);

    // Made where the row puts it, in its font, so that nothing has to move before it shows; a
    // label its parent has drawn exactly where that was.
    control.font = FontFor(control.look.font);
    const RECT place = drawnAt != nullptr ? *drawnAt : PlaceOf(id, text);
    control.hwnd = CreateWindowExW(native.exStyle, native.name, text.c_str(), native.style,
                                   place.left, place.top, place.right - place.left,
                                   place.bottom - place.top, Handle(form_.Parent(id)),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + id)),
                                   GetModuleHandleW(nullptr), this);
    ids_.emplace(control.hwnd, id);
    if (drawnAt != nullptr) {
        // Among its siblings where it would be had it been made with them: below those of the
        // rows before it.
        HWND above = HWND_TOP;
        for (ControlId before = id - 1; before > 0; --before) {
            if (form_.Parent(before) == form_.Parent(id) && Made(before) != nullptr) {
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

// The row's box, or for a label that sizes itself, its caption's size in its font.
RECT NativeWindow::PlaceOf(ControlId id, const std::wstring& text) {
    RECT place = Scaled(Row(id).box);
    if (MeasuresCaption(id)) {
        const SIZE size = TextSize(text, controls_[Index(id)].font);
        place.right = place.left + size.cx;
        place.bottom = place.top + size.cy;
    }
    return place;
}

NativeWindow::NativeClass NativeWindow::ClassOf(ControlId id) const {
    const ControlRow& row = Row(id);
    constexpr DWORD kChild = WS_CHILD;
    const DWORD readOnly = row.readOnly ? ES_READONLY : 0;
    switch (row.kind) {
        case ControlKind::Form:  // only row 0 is a form, made by the constructor
        case ControlKind::Button:
            return {L"BUTTON", kChild | BS_PUSHBUTTON};
        case ControlKind::PageControl:
            return {WC_TABCONTROLW, kChild | TCS_MULTILINE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                    false};
        case ControlKind::Page:
            return {kPageClass, kChild | WS_CLIPCHILDREN, 0, false};
        case ControlKind::GroupBox:
            return {L"BUTTON", kChild | BS_GROUPBOX | WS_CLIPCHILDREN};
        case ControlKind::Label:
            // SS_NOTIFY: a label keeps the mouse to itself, as a label of the designer did; a
            // click on it never reaches the form behind.
            return {L"STATIC", kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY};
        case ControlKind::Edit:
            return {L"EDIT", kChild | ES_AUTOHSCROLL | readOnly, WS_EX_CLIENTEDGE};
        case ControlKind::Memo:
            // A box only read from may hold a whole thread: its long lines scroll, unwrapped.
            return {L"EDIT",
                    kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | readOnly |
                        (row.scrollBars == ScrollBars::Vertical ? WS_VSCROLL : 0) |
                        (row.anyText ? WS_HSCROLL | ES_AUTOHSCROLL : 0),
                    WS_EX_CLIENTEDGE};
        case ControlKind::ListBox:
            return {L"LISTBOX", kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                    WS_EX_CLIENTEDGE, false};
        case ControlKind::ComboBox:
            return {WC_COMBOBOXW, kChild | CBS_DROPDOWNLIST | WS_VSCROLL, 0, false};
        case ControlKind::CheckBox:
            return {L"BUTTON", kChild | BS_AUTOCHECKBOX};
    }
    return {};
}

// The page's tab, in the order of the pages; true for the first, which shows at the start.
bool NativeWindow::AddTab(ControlId page) {
    std::wstring caption = Wide(Row(page).text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    const int number = form_.PageNumber(page);
    SendMessageW(Handle(form_.PageControlOf(page)), TCM_INSERTITEMW, static_cast<WPARAM>(number),
                 reinterpret_cast<LPARAM>(&item));
    return number == 0;
}

namespace {

// The guidance texts were laid out for lines 12 pixels apart; a face with taller lines pushes
// their last lines out of the box, which then scrolls, so that the member can still read them.
void ScrollWhenLinesOverflow(HWND memo) {
    const auto lines = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    const HDC dc = GetDC(memo);
    const HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(memo, dc);
    RECT shown{};
    SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    if (lines * metrics.tmHeight <= shown.bottom - shown.top) return;
    SetWindowLongW(memo, GWL_STYLE, GetWindowLongW(memo, GWL_STYLE) | WS_VSCROLL);
    SetWindowPos(memo, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// What a control of its kind needs once it exists.
void NativeWindow::Prepare(ControlId id) {
    const ControlRow& row = Row(id);
    const HWND hwnd = Handle(id);
    switch (row.kind) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
            // Only these and the boxes have news of their own for the program; buttons and tabs
            // tell their parent.
            Subclass(id, hwnd);
            break;
        case ControlKind::Edit:
        case ControlKind::Memo:
            Subclass(id, hwnd);
            // The byte limit is the program's; the control's own character limit is lifted.
            SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
            if (row.kind == ControlKind::Memo && row.scrollBars == ScrollBars::None &&
                !row.text.empty()) {
                ScrollWhenLinesOverflow(hwnd);
            }
            break;
        case ControlKind::ComboBox:
            for (const std::string& item : row.items) {
                SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
            }
            SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(controls_[Index(id)].itemIndex),
                         0);
            Fit(id);
            break;
        case ControlKind::ListBox:
            ShowLines(id);
            break;
        case ControlKind::Page:
            Fit(id);
            break;
        default:
            break;
    }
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
    tool.hwnd = Handle(form_.Parent(id));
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

// A label its row hides is never shown, so its caption is never measured: that would cost the
// first use of its font for nothing.
bool NativeWindow::MeasuresCaption(ControlId id) const {
    const ControlRow& row = Row(id);
    return row.kind == ControlKind::Label && row.autoSize && row.visible;
}

void NativeWindow::AutoSize(ControlId id) {
    if (!MeasuresCaption(id)) return;
    const Control& control = controls_[Index(id)];
    const SIZE size = TextSize(WindowText(control.hwnd), control.font);
    SetWindowPos(control.hwnd, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsWindowVisible(control.hwnd)) InvalidateRect(control.hwnd, nullptr, TRUE);
}

RECT NativeWindow::Scaled(const Rect& box) const {
    return {Scale(box.x), Scale(box.y), Scale(box.x + box.w), Scale(box.y + box.h)};
}

// What the row's box does not fix: a page fills its tabs' frame, a combo box's list hangs below
// it, a label with autoSize takes its caption's size.
void NativeWindow::Fit(ControlId id) {
    const Control& control = controls_[Index(id)];
    const ControlRow& row = Row(id);
    if (row.kind == ControlKind::Page) {
        const HWND tabs = Handle(form_.PageControlOf(id));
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

HBRUSH NativeWindow::Background(ControlId container) const {
    const bool window = container == 0 && !form_.Layout().buttonFaceBackground;
    return GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

// ---- What the program sets ----

std::string NativeWindow::Text(ControlId control) const {
    const ControlKind kind = form_.Kind(control);
    if (kind == ControlKind::Page) {
        wchar_t caption[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = static_cast<int>(std::size(caption));
        SendMessageW(Made(form_.PageControlOf(control)), TCM_GETITEMW,
                     static_cast<WPARAM>(form_.PageNumber(control)),
                     reinterpret_cast<LPARAM>(&item));
        return Narrow(caption);
    }
    if (kind == ControlKind::ListBox) {
        // The chosen line, as the program set the lines.
        const Control& list = controls_[Index(control)];
        const int chosen = ItemIndex(control);
        return chosen >= 0 && static_cast<std::size_t>(chosen) < list.lines.size()
                   ? list.lines[static_cast<std::size_t>(chosen)]
                   : std::string();
    }
    if (Made(control) == nullptr) return controls_[Index(control)].text;
    const std::wstring text = WindowText(Made(control));
    return Narrow(kind == ControlKind::Memo ? WithoutCr(text) : text);
}

void NativeWindow::SetText(ControlId control, std::string_view text) {
    if (controls_[Index(control)].drawnByParent) {
        if (controls_[Index(control)].text == text) return;
        MakeDrawnByParent(control);
    }
    const ControlRow& row = Row(control);
    const HWND hwnd = Made(control);
    if (hwnd == nullptr) {
        controls_[Index(control)].text = text;
        return;
    }
    const ProgramChange change(setting_);
    std::wstring wide = Wide(text);
    if (row.kind == ControlKind::Page) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = wide.data();
        SendMessageW(Handle(form_.PageControlOf(control)), TCM_SETITEMW,
                     static_cast<WPARAM>(form_.PageNumber(control)),
                     reinterpret_cast<LPARAM>(&item));
    } else if (row.kind == ControlKind::Edit || row.kind == ControlKind::Memo) {
        if (row.kind == ControlKind::Memo) wide = WithCrLf(wide);
        SetWindowTextW(hwnd, wide.c_str());
    } else if (WindowText(hwnd) != wide) {
        // A caption the handlers write again unchanged costs Wine a server call; skip it.
        SetWindowTextW(hwnd, wide.c_str());
        if (row.kind == ControlKind::Label) AutoSize(control);
    }
}

bool NativeWindow::Enabled(ControlId control) const {
    if (Made(control) == nullptr) return controls_[Index(control)].enabled;
    return IsWindowEnabled(Made(control)) != FALSE;
}

void NativeWindow::SetEnabled(ControlId control, bool enabled) {
    if (Enabled(control) == enabled) return;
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

int NativeWindow::ItemIndex(ControlId comboBox) const {
    // A list not made yet shows its first item, as it will when it is made.
    if (Made(comboBox) == nullptr) return controls_[Index(comboBox)].itemIndex;
    if (Row(comboBox).kind == ControlKind::ListBox) {
        return static_cast<int>(SendMessageW(Made(comboBox), LB_GETCURSEL, 0, 0));
    }
    return static_cast<int>(SendMessageW(Made(comboBox), CB_GETCURSEL, 0, 0));
}

void NativeWindow::SetItemIndex(ControlId comboBox, int index) {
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
    ShowChosenPage(pageControl);
}

void NativeWindow::ShowChosenPage(ControlId pageControl) {
    const int chosen = PageIndex(pageControl);
    const std::vector<ControlId>& pages = form_.Pages(pageControl);
    for (ControlId page : pages) {
        if (form_.PageNumber(page) != chosen) continue;
        MakePage(page);
        ShowWindow(Handle(page), SW_SHOW);
    }
    MoveFocusOffHiddenPage(pageControl);
    for (ControlId page : pages) {
        if (form_.PageNumber(page) != chosen) ShowWindow(Handle(page), SW_HIDE);
    }
}

// The focus leaves a page that goes out of sight for the tabs, from where the keyboard goes on
// into the page shown.
void NativeWindow::MoveFocusOffHiddenPage(ControlId pageControl) {
    const HWND focus = GetFocus();
    if (focus == nullptr) return;
    const int chosen = PageIndex(pageControl);
    for (ControlId page : form_.Pages(pageControl)) {
        if (form_.PageNumber(page) != chosen && IsChild(Handle(page), focus)) {
            ::SetFocus(Handle(pageControl));
            return;
        }
    }
}

void NativeWindow::SetLook(ControlId control, const Look& look) {
    Control& native = controls_.at(Index(control));
    if (native.look == look) return;
    MakeDrawnByParent(control);
    native.look = look;
    if (native.hwnd == nullptr) return;  // made in this look when its page shows
    native.font = FontFor(look.font);
    SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(native.font), FALSE);
    if (Row(control).kind == ControlKind::Label) AutoSize(control);
    InvalidateRect(native.hwnd, nullptr, TRUE);
}

void NativeWindow::SetFocus(ControlId control) {
    if (!IsWindowVisible(formHwnd_)) {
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
    const std::wstring text = WindowText(hwnd);
    const auto count = static_cast<int>(SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0));
    std::vector<std::string> lines;
    for (int line = 0; line < count; ++line) {
        const auto start = static_cast<std::size_t>(SendMessageW(hwnd, EM_LINEINDEX, line, 0));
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
    tool.uId = 1;
    if (noticeTip_ == nullptr) {
        noticeTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, formHwnd_,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(noticeTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(noticeTip_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
    }
    noticeText_ = Wide(text);
    tool.lpszText = noticeText_.data();
    SendMessageW(noticeTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT place{};
    GetWindowRect(Handle(box), &place);
    SendMessageW(noticeTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(place.left, place.bottom));
    SendMessageW(noticeTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(formHwnd_, kNoticeTimer, kNoticeMilliseconds, nullptr);
}

// ---- Showing and closing ----

void NativeWindow::Show() {
    if (!placed_) {
        CenterOnDesktop();
        placed_ = true;
    }
    ShowWindow(formHwnd_, SW_SHOW);
    UpdateWindow(formHwnd_);
    // The focus a handler asked for while hidden, else the first stop if none is inside yet.
    ControlId focus = std::exchange(focusOnShow_, -1);
    const HWND focused = GetFocus();
    if (focus < 0 && (focused == nullptr || !IsChild(formHwnd_, focused))) {
        const std::vector<ControlId> stops = TabStops();
        const auto first = std::find_if(stops.begin(), stops.end(),
                                        [this](ControlId stop) { return Reachable(stop); });
        if (first != stops.end()) focus = *first;
    }
    if (focus >= 0) ::SetFocus(Handle(focus));
}

void NativeWindow::ShowModal() {
    // The other windows of the program wait until this one is closed.
    std::vector<HWND> disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) -> BOOL {
            if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    std::erase(disabled, formHwnd_);
    for (HWND hwnd : disabled) EnableWindow(hwnd, FALSE);
    Show();
    ServeMessages([this] { return events_->Open(); }, false);
    for (HWND hwnd : disabled) EnableWindow(hwnd, TRUE);
}

void NativeWindow::Close() {
    if (!events_->Open()) return;
    KillTimer(formHwnd_, kNoticeTimer);
    if (noticeTip_ != nullptr) SendMessageW(noticeTip_, TTM_TRACKACTIVATE, FALSE, 0);
    ShowWindow(formHwnd_, SW_HIDE);
    events_->Closed();
    if (!AnyOpen() && LoopRunning()) PostQuitMessage(0);
}

void NativeWindow::ServeMessages(const std::function<bool()>& goOn, bool outermost) {
    const bool wasRunning = std::exchange(LoopRunning(), LoopRunning() || outermost);
    MSG message{};
    while (goOn()) {
        if (StepAhead()) continue;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            if (!outermost) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) break;
        if (PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    LoopRunning() = wasRunning;
}

bool NativeWindow::AnyOpen() {
    return std::any_of(Windows().begin(), Windows().end(),
                       [](const NativeWindow* window) { return window->events_->Open(); });
}

NativeWindow* NativeWindow::Of(HWND form) {
    const auto found =
        std::find_if(Windows().begin(), Windows().end(),
                     [form](const NativeWindow* window) { return window->formHwnd_ == form; });
    return found == Windows().end() ? nullptr : *found;
}

// ---- What the member does ----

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
void NativeWindow::Subclass(ControlId id, HWND hwnd) {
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
                            [&](ControlId label) { return form_.Parent(label) == container; });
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
            const std::size_t count = form_.Layout().commands.size();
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

HBRUSH NativeWindow::OnColourStatic(HWND container, HDC dc, HWND hwnd) {
    const ControlId id = IdOf(hwnd);
    if (id > 0) {
        const ControlKind kind = form_.Kind(id);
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
        if (form_.Parent(id) != container || !Row(id).visible) continue;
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
    const std::u16string before = ToU16(control.accepted);
    const std::u16string after = ToU16(now);
    const TextChange change = ChangeBetween(before, after);
    const std::optional<std::u16string> allowed = events_->Inserting(
        box, before, std::u16string_view(after).substr(change.start, change.inserted), change.start,
        change.removed);
    if (!allowed) {  // the window has set the whole text
        control.accepted = WindowText(control.hwnd);
        return;
    }
    std::wstring kept = FromU16(*allowed);
    if (Row(box).kind == ControlKind::Memo) kept = WithCrLf(kept);
    if (now.compare(change.start, change.inserted, kept) != 0) {
        const ProgramChange restoring(setting_);
        SendMessageW(control.hwnd, EM_SETSEL, change.start, change.start + change.inserted);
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

// ---- The keyboard ----

bool NativeWindow::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.hwnd == nullptr) return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (NativeWindow* window : Windows()) {
        if (window->formHwnd_ == root) return window->OnKey(message);
    }
    return false;
}

bool NativeWindow::OnKey(const MSG& message) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_MENU) < 0) return false;
    if (message.wParam == VK_TAB && control) {
        // Ctrl+Tab turns the pages as a click on the next tab would.
        ControlId id = 0;
        while (id < static_cast<ControlId>(form_.Size()) &&
               form_.Kind(id) != ControlKind::PageControl) {
            ++id;
        }
        if (id == static_cast<ControlId>(form_.Size()) || !Reachable(id)) return false;
        const auto count = static_cast<int>(form_.Pages(id).size());
        const int next = (PageIndex(id) + (shift ? count - 1 : 1)) % count;
        SendMessageW(Handle(id), TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
        ShowChosenPage(id);
        events_->PageChosen(id);
        return true;
    }
    if (message.wParam == VK_TAB) {
        std::vector<ControlId> stops = TabStops();
        std::erase_if(stops, [this](ControlId stop) { return !Reachable(stop); });
        if (stops.empty()) return false;
        const auto at = std::find(stops.begin(), stops.end(), Focused());
        std::size_t next = 0;
        if (at != stops.end()) {
            const auto index = static_cast<std::size_t>(at - stops.begin());
            next = shift ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
        } else if (shift) {
            next = stops.size() - 1;
        }
        FocusStop(stops[next]);
        return true;
    }
    if (message.wParam == VK_RETURN && !control) {
        // Enter presses the button that has the focus.
        const ControlId focused = Focused();
        if (focused > 0 && Row(focused).kind == ControlKind::Button) {
            SendMessageW(Handle(focused), BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

// The keyboard's order through the page each page control shows.
std::vector<ControlId> NativeWindow::TabStops() const {
    return form_.KeyboardOrder([this](ControlId pageControl) { return PageIndex(pageControl); });
}

bool NativeWindow::Reachable(ControlId id) const {
    const HWND hwnd = Made(id);
    if (hwnd == nullptr || !IsWindowVisible(hwnd)) return false;
    for (HWND at = hwnd; at != nullptr; at = GetParent(at)) {
        if (!IsWindowEnabled(at)) return false;
        if (at == formHwnd_) break;
    }
    return true;
}

ControlId NativeWindow::Focused() const {
    for (HWND at = GetFocus(); at != nullptr && at != formHwnd_; at = GetParent(at)) {
        if (const ControlId id = IdOf(at); id > 0) return id;
    }
    return -1;
}

void NativeWindow::FocusStop(ControlId id) {
    const HWND hwnd = Handle(id);
    ::SetFocus(hwnd);
    // A one-line box reached by the keyboard offers its whole text for replacing.
    if (Row(id).kind == ControlKind::Edit) SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

}  // namespace dbb::platform::win32
