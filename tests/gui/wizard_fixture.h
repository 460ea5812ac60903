// A fresh wizard window for every test, shown and active. Message and error boxes are recorded
// instead of shown; a test takes the ones it expects, and any box left over fails it. A watchdog
// closes any other modal window, which fails the test as well, so nothing waits for a click.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "wizard/message_box.h"
#include "wizard/save_editor.h"

class QLineEdit;

class WizardFixture : public QObject {
    Q_OBJECT

  protected:
    struct ShownBox {
        dbb::BoxKind kind;
        QString text;
        bool operator==(const ShownBox&) const = default;
    };

    dbb::TForm_Main& Form() { return *form_; }
    // The boxes shown since the last call, oldest first.
    std::vector<ShownBox> TakeBoxes();
    QStringList TakeMessages();

    // The member's hands: a left click, keys that type the text one character at a time, and
    // an edit box emptied and typed into.
    static void Click(QWidget* widget, int times = 1);
    static void Type(QWidget* widget, const QString& text);
    static void Retype(QLineEdit* edit, const QString& text);

    // The profile page's defaults accepted: the ability page opens.
    void PassDefaultProfile();

  protected slots:
    void init();
    void cleanup();

  private:
    std::unique_ptr<dbb::TForm_Main> form_;
    std::vector<ShownBox> boxes_;
    dbb::ModalBoxFunction realBoxes_;
    QTimer watchdog_;
    QStringList unexpectedWindows_;
};
