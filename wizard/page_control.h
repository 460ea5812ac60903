// The wizard's page control. The pages are walked by the wizard's buttons only: a change that
// the member makes with the tabs (mouse, keyboard, wheel) is announced by userChangedPage, a
// change made by code is not.
#pragma once

#include <QTabWidget>

namespace dbb {

class WizardPageControl : public QTabWidget {
    Q_OBJECT

  public:
    explicit WizardPageControl(QWidget* parent);

  signals:
    void userChangedPage(int index);

  protected:
    bool event(QEvent* event) override;

  private:
    friend class PageTabBar;
    bool fromUser_ = false;
};

}  // namespace dbb
