// Every Qt test runs under one fixture: message and error boxes are recorded instead of shown, a
// test takes the ones it expects, and any box left over fails it. A watchdog closes any other
// modal window that opens, which fails the test as well, so nothing waits for a click.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/window.h"

class QtFaceFixture : public QObject {
    Q_OBJECT

  protected:
    using ShownBox = dbb::platform::ShownBox;

    // The boxes shown since the last call, oldest first.
    std::vector<ShownBox> TakeBoxes();
    // A modal window of this name is the test's own business; the watchdog leaves it alone.
    void ExpectModal(const QString& objectName) {
        expectedModal_ = objectName;
        modalExpected_ = true;
    }

    // The control of a window's row, as the face built it.
    template <class Widget = QWidget>
    static Widget* Find(const dbb::platform::Window& window, const std::string& name) {
        return Top(window)->findChild<Widget*>(QString::fromStdString(name));
    }
    // The window's own widget.
    static QWidget* Top(const dbb::platform::Window& window);
    // Shows a window and waits until it is active.
    static bool ShowActive(dbb::platform::Window& window);

    // The member's hands: a left click, and keys that type the text one character at a time.
    static void Click(QWidget* widget);
    static void Type(QWidget* widget, const QString& text);

  protected slots:
    void init();
    void cleanup();

  private:
    std::vector<ShownBox> boxes_;
    dbb::platform::ModalBoxFunction realBoxes_;
    QTimer watchdog_;
    QStringList unexpectedWindows_;
    QString expectedModal_;
    bool modalExpected_ = false;
};
