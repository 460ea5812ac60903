// The Win32 face's window: one native control per layout row (CreateWindowExW), placed at the
// row's position scaled by the monitor's DPI, and the member's doings on them reported as
// WindowEvents. A label on the form or a page of a window made at once is drawn by its parent
// until the thread is first idle, and made then: made and painted one by one before the first
// paint, the welcome dialog's ten labels cost Wine about a tenth of its start-up. The program's
// behaviour is not here: only showing state and reporting input. The member functions live in
// one file for each thing the window does, named with each group below.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/face.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

class NativeWindow final : public FaceWindow {
  public:
    NativeWindow(const Form& form, WindowEvents& events);
    ~NativeWindow() override;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // What the program reads (face_window_setters.cpp).
    std::string Text(ControlId control) const override;
    bool Enabled(ControlId control) const override;
    bool Checked(ControlId checkBox) const override;
    int ItemIndex(ControlId comboBox) const override;
    int PageIndex(ControlId pageControl) const override;
    std::vector<std::string> DisplayLines(ControlId memo) const override;
    // What the program sets.
    void SetText(ControlId control, std::string_view text) override;
    void SetEnabled(ControlId control, bool enabled) override;
    void SetChecked(ControlId checkBox, bool checked) override;
    void SetItemIndex(ControlId comboBox, int index) override;
    void SetLines(ControlId listBox, const std::vector<std::string>& lines) override;
    void SetPageIndex(ControlId pageControl, int index) override;
    void SetLook(ControlId control, const Look& look) override;
    void SetFocus(ControlId control) override;
    void SelectAll(ControlId box) override;
    void Notify(ControlId box, std::string_view text) override;
    void Show() override;
    void ShowModal() override;
    void Close() override;

    // The control's window, made now if its page has not been shown yet or its parent still
    // draws it.
    HWND Handle(ControlId control);
    HWND NoticeTip() const { return noticeTip_; }
    UINT Dpi() const { return dpi_; }

    // Serves the thread's messages while `goOn` holds. A loop inside another passes a quit on to
    // the one outside.
    static void ServeMessages(const std::function<bool()>& goOn, bool outermost);
    // Keyboard navigation of the window that `message` is for, before it is translated;
    // true when the key was used.
    static bool PreTranslate(const MSG& message);
    static bool AnyOpen();

    // The window built ahead is built a control at a time whenever the thread has no message to
    // serve (StepAhead); the window then made for its layout takes it over. The hooks it is
    // built with are in face_window_ahead.cpp.
    struct AheadHooks;
    // One step of the window built ahead, if no message waits; false when there was none to do.
    static bool StepAhead();
    // The window built ahead for `form`'s layout, finished and reporting to `events` from now on;
    // none if none is being built for it.
    static std::unique_ptr<NativeWindow> TakeAhead(const Form& form, WindowEvents& events);
    // The window whose form `form` is; none for another window.
    static NativeWindow* Of(HWND form);

  private:
    struct Control {
        HWND hwnd = nullptr;  // none until its page is first shown
        Look look;            // the font and colour it shows
        HFONT font = nullptr;
        std::wstring accepted;  // an edit's or memo's text as the program last let it be
        // What the program set before the control was made; it is made showing this.
        std::string text;
        bool enabled = true;
        bool checked = false;
        int itemIndex = 0;               // a combo box's or list box's choice
        std::vector<std::string> lines;  // a list box's
        WNDPROC original = nullptr;      // its class's procedure, when ours stands before it
        // A label whose parent draws its caption until it is made, and where.
        bool drawnByParent = false;
        RECT place{};
    };
    // What CreateWindowExW makes of a row.
    struct NativeClass {
        const wchar_t* name = L"BUTTON";
        DWORD style = 0;
        DWORD exStyle = 0;
        bool showsText = true;  // the row's text is the window's text
    };
    // What a row of one kind is made as, before what the row adds, and what the control needs
    // once it exists.
    struct Kind {
        ControlKind kind;
        NativeClass native;
        void (NativeWindow::*prepare)(ControlId id) = nullptr;
    };
    using FontKey = std::tuple<std::string, int, bool, bool, int, UINT>;

    // Building (face_window.cpp).
    struct AheadTag {};
    NativeWindow(const Form& form, WindowEvents& events, AheadTag);
    // The form window itself, then each control made with it, then what needs them all.
    void MakeForm();
    void AddCommands();
    bool MakeNext();
    void Finish();
    const ControlRow& Row(ControlId id) const { return form_->Row(id); }
    static std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }
    ControlId IdOf(HWND hwnd) const;
    // The window of a control that exists; none for one on a page not shown yet.
    HWND Made(ControlId id) const { return controls_[Index(id)].hwnd; }
    // Makes the controls of a page behind the first, once, when it is first needed: a member
    // who never turns to it never waits for them.
    void MakePage(ControlId page);
    void Create(ControlId id);
    // `drawnAt`: where its parent has drawn it so far.
    void MakeNative(ControlId id, const RECT* drawnAt = nullptr);
    // A label on the form or a page waits to be made until the thread is idle: its parent
    // draws its caption meanwhile, just as the label will.
    bool DrawnByParentFirst(ControlId id) const;
    void MakeDrawnByParent(ControlId id);
    void MakeAllDrawnByParent();

    // The kinds (face_window_kinds.cpp).
    static const Kind& KindOf(ControlKind kind);
    NativeClass ClassOf(ControlId id) const;
    bool AddTab(ControlId page);
    void Prepare(ControlId id);
    void PrepareBox(ControlId box);
    void FillComboBox(ControlId comboBox);
    void AddToolTip(ControlId id);
    // A list box's lines and choice, as the program last set them.
    void ShowLines(ControlId listBox);

    // Sizes, fonts and DPI (face_window_sizes.cpp).
    int Scale(int pixels) const;
    RECT PlaceOf(ControlId id, const std::wstring& text);
    RECT Scaled(const Rect& box) const;
    void Fit(ControlId id);
    void SizeForm();
    void Arrange();
    HFONT FontFor(const Font& font);
    SIZE TextSize(const std::wstring& text, HFONT font);
    int UnderlineBottom(HFONT font);
    bool MeasuresCaption(ControlId id) const;
    SIZE CaptionSize(ControlId id, const std::wstring& text);
    void AutoSize(ControlId id);
    void CenterOnDesktop();

    // Pages and focus as the program sets them (face_window_setters.cpp).
    void ShowChosenPage(ControlId pageControl);
    void MoveFocusOffHiddenPage(ControlId pageControl);

    // Messages (face_window_messages.cpp).
    static LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    // Our procedure stands before the control's own: the messages it leaves go on to it.
    void Subclass(ControlId id);
    LRESULT Original(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l) const;
    LRESULT OnContainerMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT OnFormMessage(UINT message, WPARAM w, LPARAM l);
    LRESULT OnControlMessage(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l);
    // A label's or the form's pointer: true when the message was one of the button's.
    bool OnPointer(ControlId id, HWND hwnd, UINT message, LPARAM l);
    // A mouse message for a container, sent on to the label it is over once that is made.
    bool PassedToLabel(HWND container, UINT message, WPARAM w, LPARAM l, LRESULT& result);

    // Drawing (face_window_drawing.cpp).
    HBRUSH Background(ControlId container) const;
    HBRUSH OnColourStatic(HWND container, HDC dc, HWND control);
    LRESULT DrawCheckBox(ControlId id, const NMCUSTOMDRAW& draw);
    LRESULT DrawButtonCaption(ControlId id, const NMCUSTOMDRAW& draw);
    void DrawCaptionsOf(ControlId container, HDC dc);
    // What a static control of the row's colours is drawn with; the brush is its background.
    HBRUSH ColourCaption(ControlId id, ControlId container, HDC dc);

    // Edits and memos (face_window_boxes.cpp).
    LRESULT OnBoxMessage(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l);
    void Insert(ControlId box, HWND hwnd, std::wstring_view typed);
    void KeepWithinLimits(ControlId box);
    void UseJapaneseInput(bool entering);
    void ShowCopyAllMenu(HWND hwnd, LPARAM where);

    // The keyboard (face_window_keyboard.cpp).
    bool OnKey(const MSG& message);
    ControlId Focused() const;

    // The system menu's commands: the system keeps the low four bits and the IDs from 0xF000.
    static constexpr std::size_t kFirstCommand = 0x1000;
    static constexpr std::size_t kCommandStep = 0x10;

    // The program's form; a window built ahead shows the one it was built from until taken over.
    const Form* form_;
    WindowEvents* events_;
    std::size_t nextToMake_ = 1;  // the row that MakeNext looks at first
    std::vector<Control> controls_;
    // Per row, the page behind the first whose controls it waits for; -1 once made or for a row
    // made with the window.
    std::vector<ControlId> waitsFor_;
    std::unordered_map<HWND, ControlId> ids_;
    // Labels drawn by their parents, in the order they are made in.
    std::vector<ControlId> drawnByParent_;
    bool buildingAhead_ = false;  // hidden, in idle time: nobody waits for its labels
    std::map<FontKey, HFONT> fonts_;
    HWND formHwnd_ = nullptr;
    HWND toolTips_ = nullptr;
    HWND noticeTip_ = nullptr;
    HDC measure_ = nullptr;  // where captions are measured
    std::wstring noticeText_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    bool placed_ = false;
    // A setter is at work: what the controls report now is the program's doing.
    bool setting_ = false;
    HWND focusBeforeDeactivation_ = nullptr;
    ControlId focusOnShow_ = -1;
    HKL layoutBeforeJapanese_ = nullptr;
};

}  // namespace dbb::platform::win32
