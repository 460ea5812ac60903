/*
 * Tells page changes made by the member from those made by code. The tab bar and the page control
 * each raise fromUser_ while the base class handles an input event, and a currentChanged emitted
 * during that handling is passed on as userChangedPage.
 */
#include "wizard/page_control.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QTabBar>

namespace dbb {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
    }
}

}  // namespace

class PageTabBar final : public QTabBar {
  public:
    explicit PageTabBar(WizardPageControl* owner) : QTabBar(owner), owner_(owner) {}

  protected:
    bool event(QEvent* event) override {
        if (!IsUserInput(event->type())) return QTabBar::event(event);
        // The rollback restores the earlier value on every way out, so nested events keep the
        // outer state.
        const QScopedValueRollback<bool> fromUser(owner_->fromUser_, true);
        return QTabBar::event(event);
    }

  private:
    WizardPageControl* owner_;
};

WizardPageControl::WizardPageControl(QWidget* parent) : QTabWidget(parent) {
    // QTabWidget needs its tab bar set before any page is added.
    setTabBar(new PageTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (!fromUser_) return;
        // Whatever the handler switches to is a change by code.
        const QScopedValueRollback<bool> byCode(fromUser_, false);
        // A slot that switches pages here re-enters this lambda with the flag down and returns at
        // once.
        emit userChangedPage(index);
    });
}

bool WizardPageControl::event(QEvent* event) {
    // Ctrl+Tab and its kin reach the page control itself.
    if (!IsUserInput(event->type())) return QTabWidget::event(event);
    const QScopedValueRollback<bool> fromUser(fromUser_, true);
    return QTabWidget::event(event);
}

}  // namespace dbb
