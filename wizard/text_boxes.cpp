/*
 * Filters text on its way into Qt text boxes, so that what is kept has a code in code page 936 and
 * fits a byte limit, and lists a memo's text by display line. A one-line edit is filtered after
 * the fact: its validator finds what a change inserted and rewrites the result. A memo is filtered
 * beforehand: its key, input method and paste handlers pass the new text through one check and
 * give the base class what remains. Both routes leave the decision to InsertWithinCp936Bytes and
 * report a refused character with a beep and a tooltip.
 */
#include "wizard/text_boxes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <QValidator>
#include <memory>

namespace dbb {
namespace {

// A validator sees the text after the change, not the change itself; it works out what was
// inserted by comparing with the text it accepted last.
class Cp936ByteValidator final : public QValidator {
  public:
    Cp936ByteValidator(qsizetype limit, QLineEdit* edit)
        : QValidator(edit), edit_(edit), limit_(limit), accepted_(edit->text()) {}

    // Corrects the input in place and returns Acceptable in every case, so the edit takes the
    // corrected text instead of rejecting the whole change. accepted_ is mutable because this
    // const method has to remember that text for the next comparison.
    State validate(QString& input, int& pos) const override {
        const QString& before = accepted_;
        const qsizetype shorter = std::min(before.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < shorter && before[prefix] == input[prefix]) ++prefix;
        qsizetype suffix = 0;
        // Stopping at shorter - prefix keeps the two kept parts from overlapping. Going from "aa"
        // to "aaa", the prefix takes 2, the suffix stays 0 and one "a" counts as inserted at index
        // 2.
        while (suffix < shorter - prefix &&
               before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix]) {
            ++suffix;
        }
        // Never cut a surrogate pair between the kept and the changed part.
        if (prefix > 0 && before[prefix - 1].isHighSurrogate()) --prefix;
        if (suffix > 0 && before[before.size() - suffix].isLowSurrogate()) --suffix;

        const QStringView inserted =
            QStringView(input).sliced(prefix, input.size() - prefix - suffix);
        // The fourth argument is the length of the old text that the change replaced: "abcd"
        // turned into "aXd" has prefix 1 and suffix 1, so 4 - 1 - 1 = 2 characters give way to
        // "X".
        const Cp936Insertion insertion = InsertWithinCp936Bytes(
            before, inserted, prefix, before.size() - prefix - suffix, limit_, Lines::One);
        const QString& allowed = insertion.allowed;
        if (allowed != inserted) {
            input = before.first(prefix) + allowed + before.last(suffix);
            // The cursor goes right behind the part that got in, before the kept suffix.
            pos = static_cast<int>(prefix + allowed.size());
        }
        accepted_ = input;
        if (insertion.refused) TellRefusedCharacter(edit_, *insertion.refused);
        return Acceptable;
    }

  private:
    QLineEdit* edit_;
    qsizetype limit_;
    mutable QString accepted_;
};

bool IsLineBreakKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Keys that the memo turns into text; shortcuts and editing keys pass unfiltered.
bool TypesText(const QKeyEvent* event) {
    // This test comes first because these keys carry a control character as their text, which the
    // last test would turn away.
    if (IsLineBreakKey(event)) return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    // Any text but a control character: an emoji's key carries a surrogate pair.
    const QString text = event->text();
    return !text.isEmpty() && text.front().category() != QChar::Other_Control;
}

}  // namespace

void KeepWithinCp936Bytes(QLineEdit* edit, qsizetype limit) {
    // The bytes are the limit; Qt's own 32767 characters would cut a long paste short.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // The edit is the validator's parent and deletes it along with itself.
    edit->setValidator(new Cp936ByteValidator(limit, edit));
}

void TellRefusedCharacter(QWidget* box, char32_t character) {
    QApplication::beep();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                       RefusedCharacterNotice(character), box);
}

Cp936LimitedMemo::Cp936LimitedMemo(qsizetype limit, QWidget* parent)
    : QPlainTextEdit(parent), limit_(limit) {}

// The selection is passed as the part to be replaced, since inserting overwrites it. Cursor
// positions serve as indexes into toPlainText() because each block break is a single character in
// both.
QString Cp936LimitedMemo::Allowed(const QString& inserted) {
    const QTextCursor cursor = textCursor();
    const Cp936Insertion insertion = InsertWithinCp936Bytes(
        toPlainText(), inserted, cursor.selectionStart(),
        cursor.selectionEnd() - cursor.selectionStart(), limit_, Lines::Many);
    if (insertion.refused) TellRefusedCharacter(this, *insertion.refused);
    return insertion.allowed;
}

void Cp936LimitedMemo::keyPressEvent(QKeyEvent* event) {
    if (!TypesText(event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString inserted = IsLineBreakKey(event) ? QStringLiteral("\n") : event->text();
    const QString allowed = Allowed(inserted);
    if (allowed == inserted) {
        QPlainTextEdit::keyPressEvent(event);
    } else {
        // With nothing allowed, the insertion is skipped, because inserting an empty string would
        // still delete the selection.
        if (!allowed.isEmpty()) insertPlainText(allowed);
        event->accept();
    }
}

void Cp936LimitedMemo::inputMethodEvent(QInputMethodEvent* event) {
    const QString allowed = Allowed(event->commitString());
    if (allowed == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Only the committed text is filtered; the preedit text, its attributes and the replacement
    // range are carried over so that the composition goes on unchanged.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(allowed, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    event->accept();
}

void Cp936LimitedMemo::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Carries plain text only, so other formats in the source do not reach the base class.
    QMimeData filtered;
    filtered.setText(Allowed(source->text()));
    QPlainTextEdit::insertFromMimeData(&filtered);
}

ReportMemo::ReportMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void ReportMemo::CopyAll() const {
    QApplication::clipboard()->setText(toPlainText());
}

void ReportMemo::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns the standard menu. exec() returns only once the menu has closed, so deleting
    // it at the end of the function is soon enough.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    QAction* copyAll = menu->addAction(QStringLiteral("复制全部"));
    connect(copyAll, &QAction::triggered, this, [this] { CopyAll(); });
    menu->exec(event->globalPos());
}

QStringList DisplayLines(const QPlainTextEdit& memo) {
    QStringList lines;
    const QTextDocument* document = memo.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Drops an empty block only at the very end: "a\n\nb\n" gives "a", "" and "b". An empty
        // memo is one empty block, so the loop ends at once.
        if (!block.next().isValid() && block.text().isEmpty()) break;
        // Blocks outside the visible part are laid out only when asked for.
        layout->blockBoundingRect(block);
        const QTextLayout* blockLayout = block.layout();
        const QString text = block.text();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            QString shown = text.mid(line.textStart(), line.textLength());
            // A line separator breaks the line inside a block and counts towards that line's
            // length, so it is cut off here.
            if (shown.endsWith(QChar::LineSeparator)) shown.chop(1);
            lines << shown;
        }
    }
    return lines;
}

}  // namespace dbb
