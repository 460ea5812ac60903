#include "wizard/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <utility>

namespace dbb {
namespace {

ModalBoxFunction& Replacement() {
    static ModalBoxFunction replacement;
    return replacement;
}

// Never between the two halves of a surrogate pair.
qsizetype CharacterBoundary(const QString& text, qsizetype at) {
    if (at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) {
        return at - 1;
    }
    return at;
}

}  // namespace

void ShowModalBox(BoxKind kind, const QString& text) {
    if (const ModalBoxFunction& replacement = Replacement()) {
        replacement(kind, text);
        return;
    }
    // The title is never set by the program, so the caption is the executable's name.
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), QString(), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Boxes quote what the member typed: "<b>5</b>" is five letters and a digit, no markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

ModalBoxFunction ReplaceModalBox(ModalBoxFunction replacement) {
    return std::exchange(Replacement(), std::move(replacement));
}

void ShowErrorBox(const QString& message) {
    ShowModalBox(BoxKind::Error, message + u'.');
}

void ShowCurrentError() {
    QString message;
    try {
        // Only ever called from a catch block, where an error is being handled.
        // cppcheck-suppress rethrowNoCurrentException
        throw;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
    }
    ShowErrorBox(message);
}

QString QuotedInBox(const QString& text, qsizetype longest) {
    if (text.size() <= longest) return text;
    const qsizetype half = (longest - 1) / 2;
    const qsizetype headEnd = CharacterBoundary(text, half);
    const qsizetype tailStart = CharacterBoundary(text, text.size() - half);
    return text.first(headEnd) + u'…' + text.sliced(tailStart);
}

}  // namespace dbb
