#include "wizard/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace dbb {
namespace {

ModalBoxFunction& Replacement() {
    static ModalBoxFunction replacement;
    return replacement;
}

}  // namespace

void ShowModalBox(BoxKind kind, const QString& text) {
    if (const ModalBoxFunction& replacement = Replacement()) {
        replacement(kind, text);
        return;
    }
    // The title is never set by the program, so the caption is the executable's name.
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ModalBoxFunction ReplaceModalBox(ModalBoxFunction replacement) {
    return std::exchange(Replacement(), std::move(replacement));
}

}  // namespace dbb
