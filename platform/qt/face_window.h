// The Qt face's window: one Qt widget per layout row, made the same way for every row of a
// kind, so that whatever a layout holds, the face needs no code of its own for it.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/face.h"
#include "platform/form.h"
#include "platform/qt/controls.h"

class QEventLoop;
class QImage;

namespace dbb::platform::qt {

QString ToQt(std::string_view text);
// The row's font and colour on the widget; without a colour, the system's.
void ApplyLook(QWidget* widget, const Look& look);

class QtWindow final : public FaceWindow, private FormInput {
  public:
    QtWindow(const platform::Form& form, WindowEvents& events);
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    std::string Text(ControlId control) const override;
    void SetText(ControlId control, std::string_view text) override;
    bool Enabled(ControlId control) const override { return Widget(control)->isEnabled(); }
    void SetEnabled(ControlId control, bool enabled) override {
        Widget(control)->setEnabled(enabled);
    }
    bool Checked(ControlId checkBox) const override;
    void SetChecked(ControlId checkBox, bool checked) override;
    int ItemIndex(ControlId comboBox) const override;
    void SetItemIndex(ControlId comboBox, int index) override;
    void SetLines(ControlId listBox, const std::vector<std::string>& lines) override;
    int PageIndex(ControlId pageControl) const override;
    void SetPageIndex(ControlId pageControl, int index) override;
    void SetLook(ControlId control, const Look& look) override;
    void SetFocus(ControlId control) override { Widget(control)->setFocus(); }
    void SelectAll(ControlId box) override;
    std::vector<std::string> DisplayLines(ControlId memo) const override;
    void Notify(ControlId box, std::string_view text) override;

    void Show() override;
    void ShowModal() override;
    void Close() override { form_->close(); }

    // Draws the window, shown or not, into `image`.
    void Render(QImage& image) const;
    // The program's window takes over one built ahead: it shows the program's form, of the same
    // layout, and what the member does goes to it now.
    void ReportTo(const platform::Form& form, WindowEvents& events) {
        resolved_ = &form;
        events_ = &events;
    }

  private:
    QWidget* Widget(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }
    template <class T>
    T* As(ControlId id) const {
        return static_cast<T*>(Widget(id));
    }

    void BuildForm();
    void AddCommands();
    QWidget* Build(ControlId id, QWidget* parent);
    QWidget* BuildEdit(ControlId id, QWidget* parent);
    QWidget* BuildMemo(ControlId id, QWidget* parent);
    void SizeLabel(ControlId id);
    void ChainFocus();
    void Place();
    std::optional<QString> Inserting(ControlId box, const QString& current, const QString& inserted,
                                     qsizetype start, qsizetype length);
    ChangeGuard GuardOf(ControlId box);

    // FormInput: the form's and its labels' pointer and keys.
    FormInput& input() { return *this; }
    void Pressed(QWidget* target, const QMouseEvent& event) override;
    void Released(QWidget* target, const QMouseEvent& event) override;
    void PointerMoved(QWidget* target) override;
    bool TakesTypedKeys() const override { return resolved_->TakesTypedKeys(); }
    void KeyTyped() override { events_->KeyTyped(); }
    bool CommandKeyPressed(const QKeyEvent& event) override;
    void Closed() override;

    const ControlRow& Row(ControlId id) const { return resolved_->Row(id); }

    const platform::Form* resolved_;
    WindowEvents* events_;
    std::vector<QWidget*> widgets_;
    std::vector<InsertionValidator*> validators_;
    QHash<const QWidget*, ControlId> ids_;
    bool placed_ = false;
    QEventLoop* modalLoop_ = nullptr;
    // Declared last, so destroyed first: no widget reports to a window half taken down.
    std::unique_ptr<QWidget> form_;
};

// Gets ready for the window PrepareWhileIdle named once `shown`, the first window shown since,
// has been painted, while it waits for the member: the window is built then, hidden.
void ReadyAfterFirstPaint(QWidget* shown);
// The window built ahead for `form`'s layout, if there is one, reporting to `events` from now on.
std::unique_ptr<QtWindow> TakeAhead(const platform::Form& form, WindowEvents& events);

}  // namespace dbb::platform::qt
