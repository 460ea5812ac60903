// Text boxes of the wizard that do more than Qt's own: byte limits counted in GB2312, the
// report box's "复制全部", and the lines of a box as it displays them.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

class QLineEdit;

namespace dbb {

// Holds a line edit's text within `limit` GB2312 bytes, whatever brings the text in (typing,
// an input method, pasting, dropping): what does not fit or has no GB2312 code is left out.
void LimitToGb2312Bytes(QLineEdit* edit, qsizetype limit);

// A memo holding its text within a number of GB2312 bytes, as LimitToGb2312Bytes does.
class Gb2312LimitedMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    Gb2312LimitedMemo(qsizetype limit, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    QString Allowed(const QString& inserted) const;

    qsizetype limit_;
};

// The result page's read-only report box. Its context menu adds "复制全部" to the usual
// select and copy commands.
class ReportMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ReportMemo(QWidget* parent);

    // Puts the whole report on the clipboard, every line ending with a line break.
    void CopyAll() const;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The lines as the memo shows them, wrapped at its width: a line break always ends a line, a
// long line gives one entry per display line, and the empty line after a final line break is
// not counted. An empty memo has no lines.
QStringList DisplayLines(const QPlainTextEdit& memo);

}  // namespace dbb
