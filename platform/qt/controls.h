// The Qt widgets the face builds windows from, where Qt's own do not behave as the layouts'
// controls do. Each reports the member's doings through a callback; none knows the layouts.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QValidator>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/face.h"

class QLineEdit;

namespace dbb::platform::qt {

// What of `inserted` may take the place of [start, start + length) of `current`; nothing when
// the program has set the box's whole text itself.
using InsertionFilter = std::function<std::optional<QString>(
    const QString& current, const QString& inserted, qsizetype start, qsizetype length)>;

// A change the toolkit made already, seen from the text before and the text after it: what the
// box is to hold instead.
using ChangeGuard = std::function<GuardedChange(const QString& before, const QString& after)>;

// Where a form and its labels send the pointer and the keys.
class FormInput {
  public:
    virtual void Pressed(QWidget* target, const QMouseEvent& event) = 0;
    virtual void Released(QWidget* target, const QMouseEvent& event) = 0;
    virtual void PointerMoved(QWidget* target) = 0;
    // Whether a key that types a character goes to the form rather than its normal way.
    virtual bool TakesTypedKeys() const = 0;
    virtual void KeyTyped() = 0;
    // A key pressed anywhere in the window, ahead of the control that has the focus: whether it
    // was a command key the window took.
    virtual bool CommandKeyPressed(const QKeyEvent& event) = 0;
    virtual void Closed() = 0;

  protected:
    ~FormInput() = default;
};

// The window itself: a plain top-level window, or a dialog (Base = QDialog), which centres
// itself when shown and runs its own modal loop.
template <class Base>
class Form final : public Base {
  public:
    Form(FormInput& input, Qt::WindowFlags flags) : Base(nullptr, flags), input_(input) {}

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { input_.Pressed(this, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { input_.Released(this, *event); }
    void mouseMoveEvent(QMouseEvent* /*event*/) override { input_.PointerMoved(this); }
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    FormInput& input_;
};

// Hands every key pressed in the form's window to the form's input first: Tab never reaches a
// box that would type it, nor Ctrl+Tab a tab widget, nor Enter a default button.
class CommandKeys final : public QObject {
  public:
    CommandKeys(QWidget* form, FormInput& input);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* form_;
    FormInput& input_;
};

extern template class Form<QWidget>;
extern template class Form<QDialog>;

// A label that keeps the pointer to itself: a click on it never reaches the form's background,
// whether the label answers it or not.
class FormLabel final : public QLabel {
  public:
    FormLabel(const QString& text, QWidget* parent, FormInput& input);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    FormInput& input_;
};

// Tabs whose page the member changes (mouse, keyboard, wheel, Ctrl+Tab) are told apart from a
// change made by code: only the member's runs `chosen`, once the new page is shown.
class PageControl final : public QTabWidget {
  public:
    PageControl(QWidget* parent, std::function<void()> chosen);

  protected:
    bool event(QEvent* event) override;

  private:
    friend class PageTabBar;
    bool fromMember_ = false;
    std::function<void()> chosen_;
};

// The caption sits on the frame's top line, as the layouts expect: their first rows start 16
// pixels down and would cross a frame drawn below the caption.
class CaptionOnFrameGroupBox final : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A one-line edit's validator that sends whatever the member brings in (typing, an input method,
// pasting, dropping) through the filter. A validator sees the text after the change, not the
// change itself; it works out what was inserted by comparing with the text it accepted last.
class InsertionValidator final : public QValidator {
  public:
    InsertionValidator(QLineEdit* edit, ChangeGuard guard);

    State validate(QString& input, int& pos) const override;
    // Text the program sets is taken as it is.
    void SetTextByProgram(const QString& text);

  private:
    QLineEdit* edit_;
    ChangeGuard guard_;
    mutable QString accepted_;
    bool byProgram_ = false;
};

// A memo: wrapped at its width, Tab moving the focus on, editable ones sending every insertion
// through the filter, and optionally "复制全部" in its context menu.
class Memo final : public QPlainTextEdit {
  public:
    explicit Memo(QWidget* parent);

    // Sends every insertion through the filter; a change that comes another way (a deletion,
    // undoing) goes through the guard after the fact.
    void SetFilter(InsertionFilter filter, ChangeGuard guard);
    // Text the program sets is taken as it is.
    void SetTextByProgram(const QString& text);
    void OfferCopyAll() { copyAll_ = true; }
    // Puts the whole text on the clipboard, as the box holds it.
    void CopyAll() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    std::optional<QString> Allowed(const QString& inserted);
    // Inserts what the filter let through; the change guard takes it as it is.
    void InsertFiltered(const std::function<void()>& insert);
    void Guard();

    InsertionFilter filter_;
    ChangeGuard guard_;
    QString accepted_;  // the text as the filter last let it be
    bool filtered_ = false;
    bool copyAll_ = false;
};

// The lines as the memo shows them, wrapped at its width: a line break always ends a line, a
// long line gives one entry per display line, and the line after a final line break counts,
// empty as it is. An empty memo has one empty line.
std::vector<std::string> DisplayLines(QPlainTextEdit& memo);

}  // namespace dbb::platform::qt
