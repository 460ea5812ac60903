// Text boxes of the wizard that do more than Qt's own: byte limits counted in code page 936,
// characters without a code there refused aloud, the report box's "复制全部", and the lines of a
// box as it displays them.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <limits>

#include "wizard/cp936_limit.h"

class QLineEdit;

namespace dbb {

inline constexpr qsizetype kNoByteLimit = std::numeric_limits<qsizetype>::max() / 2;

// Holds a one-line edit's text within `limit` bytes of code page 936, whatever brings the text in
// (typing, an input method, pasting, dropping): line breaks and control characters are left out,
// and so is what does not fit; a character without a code is refused aloud.
void KeepWithinCp936Bytes(QLineEdit* edit, qsizetype limit = kNoByteLimit);

// Beeps and tells at the box, in a tooltip, which character was refused and why.
void TellRefusedCharacter(QWidget* box, char32_t character);

// A memo holding its text within a number of code-page-936 bytes, as KeepWithinCp936Bytes does,
// but keeping line breaks: a pasted CR LF or lone CR becomes one line break.
class Cp936LimitedMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    Cp936LimitedMemo(qsizetype limit, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // What of `inserted` gets in; a refused character is told at the box.
    QString Allowed(const QString& inserted);

    qsizetype limit_;
};

// The result page's read-only report box. Its context menu adds "复制全部" to the usual
// select and copy commands.
class ReportMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ReportMemo(QWidget* parent);

    // Puts the whole report on the clipboard, as the box holds it: every line, the last one too,
    // ends with a line break.
    void CopyAll() const;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The lines as the memo shows them, wrapped at its width: a line break always ends a line, a
// long line gives one entry per display line, and the empty line after a final line break is
// not counted. An empty memo has no lines.
QStringList DisplayLines(const QPlainTextEdit& memo);

}  // namespace dbb
