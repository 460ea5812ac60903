// The Win32 face's window: one native control per layout row (CreateWindowExW), placed at the
// row's position scaled by the monitor's DPI, and the member's doings on them reported as
// WindowEvents. The program's behaviour is not here: only showing state and reporting input.
#pragma once

#include <cstddef>
#include <map>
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
    NativeWindow(const FormLayout& layout, WindowEvents& events);
    ~NativeWindow() override;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    std::string Text(ControlId control) const override;
    void SetText(ControlId control, std::string_view text) override;
    bool Enabled(ControlId control) const override;
    void SetEnabled(ControlId control, bool enabled) override;
    bool Checked(ControlId checkBox) const override;
    void SetChecked(ControlId checkBox, bool checked) override;
    int ItemIndex(ControlId comboBox) const override;
    int PageIndex(ControlId pageControl) const override;
    void SetPageIndex(ControlId pageControl, int index) override;
    void SetLook(ControlId control, const Look& look) override;
    void SetFocus(ControlId control) override;
    void SelectAll(ControlId box) override;
    std::vector<std::string> DisplayLines(ControlId memo) const override;
    void Notify(ControlId box, std::string_view text) override;
    void Show() override;
    void ShowModal() override;
    void Close() override;

    HWND Handle(ControlId control) const;
    HWND NoticeTip() const { return noticeTip_; }
    UINT Dpi() const { return dpi_; }

    // Keyboard navigation of the window that `message` is for, before it is translated;
    // true when the key was used.
    static bool PreTranslate(const MSG& message);
    // The message loop ends once the last shown window is closed.
    static void LoopStarted(bool running);
    static bool AnyOpen();
    // The window whose form `form` is; none for another window.
    static NativeWindow* Of(HWND form);

  private:
    struct Control {
        const ControlRow* row = nullptr;
        ControlId parent = -1;
        HWND hwnd = nullptr;
        Look look;  // the font and colour it shows
        HFONT font = nullptr;
    };
    using FontKey = std::tuple<std::string, int, bool, bool, int, UINT>;

    static LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                        DWORD_PTR self);

    const ControlRow& Row(ControlId id) const { return *controls_[Index(id)].row; }
    static std::size_t Index(ControlId id) { return static_cast<std::size_t>(id); }
    ControlId IdOf(HWND hwnd) const;
    int Scale(int pixels) const;

    void Create(ControlId id);
    RECT Scaled(const Rect& box) const;
    void Fit(ControlId id);
    void SizeForm();
    void Arrange();
    HFONT FontFor(const Font& font);
    SIZE TextSize(const std::wstring& text, HFONT font);
    void AutoSize(ControlId id);
    HBRUSH Background(ControlId container) const;
    void ShowChosenPage(ControlId pageControl);
    void CenterOnDesktop();

    LRESULT OnContainerMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT OnFormMessage(UINT message, WPARAM w, LPARAM l);
    LRESULT OnControlMessage(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT OnBoxMessage(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT OnLabelMessage(ControlId id, HWND hwnd, UINT message, WPARAM w, LPARAM l);
    HBRUSH OnColourStatic(HWND container, HDC dc, HWND control);
    LRESULT DrawCheckBox(ControlId id, const NMCUSTOMDRAW& draw);
    void Insert(ControlId box, HWND hwnd, std::wstring_view typed);
    void UseJapaneseInput(bool entering);
    void ShowCopyAllMenu(HWND hwnd, LPARAM where);

    bool OnKey(const MSG& message);
    std::vector<ControlId> TabStops() const;
    void CollectTabStops(ControlId container, std::vector<ControlId>& stops) const;
    bool Reachable(ControlId id) const;
    ControlId Focused() const;
    void FocusStop(ControlId id);
    void MoveFocusOffHiddenPage(ControlId pageControl);

    const FormLayout& layout_;
    WindowEvents& events_;
    std::vector<Control> controls_;
    std::vector<std::vector<ControlId>> children_;
    std::unordered_map<HWND, ControlId> ids_;
    std::map<FontKey, HFONT> fonts_;
    HWND form_ = nullptr;
    HWND toolTips_ = nullptr;
    HWND noticeTip_ = nullptr;
    HDC measure_ = nullptr;  // where captions are measured
    std::wstring noticeText_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    bool open_ = false;
    bool placed_ = false;
    // A setter is at work: what the controls report now is the program's doing.
    bool setting_ = false;
    ControlId pressed_ = -1;  // the form or label a left button went down on
    HWND focusBeforeDeactivation_ = nullptr;
    ControlId focusOnShow_ = -1;
    wchar_t pendingHighSurrogate_ = 0;
    HKL layoutBeforeJapanese_ = nullptr;
};

}  // namespace dbb::platform::win32
