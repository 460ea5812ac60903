// The welcome dialog shown once, modally, before the wizard window opens.
#pragma once

#include <QDialog>
#include <QHash>
#include <QUrl>
#include <functional>

class QLabel;
class QKeyEvent;
class QMouseEvent;

namespace dbb {

class TForm_Help : public QDialog {
    Q_OBJECT

  public:
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit TForm_Help(QWidget* parent = nullptr);

    // The link starts the default browser through QDesktopServices; tests put a recorder here.
    void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // What a label does when clicked or hovered.
    enum class LabelRole { Plain, Title, Link };

    void FormClick();
    void FormKeyPress();
    void Image1Click();
    void Label13Click();
    void Label13MouseMove(QLabel* sender);
    void FormMouseMove();

    bool CompletesClick(QObject* target, const QMouseEvent* event);

    QHash<const QObject*, LabelRole> roles_;
    QLabel* Label13_ = nullptr;
    QLabel* Label22_ = nullptr;
    QObject* pressed_ = nullptr;
    UrlOpener openUrl_;
};

}  // namespace dbb
