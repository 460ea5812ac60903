#include "platform/qt/controls.h"

#include <qdrawutil.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/cp936.h"

namespace dbb::platform::qt {

// ---- Form ----

namespace {

// With Ctrl held, X11 still gives a digit, a sign or Tab its own text, but Windows types only
// the control characters (Ctrl+A, Ctrl+Enter ...): Ctrl+1 or Ctrl+Tab types nothing.
bool TypesCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) return false;
    if (!key.modifiers().testFlag(Qt::ControlModifier)) return true;
    const char16_t first = text.front().unicode();
    return text.size() == 1 && (first < u' ' || first == u'\x7f') && first != u'\t';
}

}  // namespace

template <class Base>
bool Form<Base>::event(QEvent* event) {
    // Ahead of the window's own key handling, so that Tab, Enter and Escape are typed keys too.
    if (event->type() == QEvent::KeyPress && input_.TakesTypedKeys() &&
        TypesCharacter(*static_cast<QKeyEvent*>(event))) {
        input_.KeyTyped();
        return true;
    }
    return Base::event(event);
}

template <class Base>
void Form<Base>::closeEvent(QCloseEvent* event) {
    Base::closeEvent(event);
    if (event->isAccepted()) input_.Closed();
}

// A dialog may end its modal run by hiding itself without a close event.
template <class Base>
void Form<Base>::hideEvent(QHideEvent* event) {
    Base::hideEvent(event);
    if (!event->spontaneous()) input_.Closed();
}

template class Form<QWidget>;
template class Form<QDialog>;

CommandKeys::CommandKeys(QWidget* form, FormInput& input)
    : QObject(form), form_(form), input_(input) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != form_) {
        return false;
    }
    return input_.CommandKeyPressed(*static_cast<QKeyEvent*>(event));
}

// ---- FormLabel ----

FormLabel::FormLabel(const QString& text, QWidget* parent, FormInput& input)
    : QLabel(text, parent), input_(input) {}

void FormLabel::mousePressEvent(QMouseEvent* event) {
    input_.Pressed(this, *event);
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event) {
    input_.Released(this, *event);
}

// The press and release around it make the click.
void FormLabel::mouseDoubleClickEvent(QMouseEvent* /*event*/) {}

void FormLabel::mouseMoveEvent(QMouseEvent* /*event*/) {
    input_.PointerMoved(this);
}

// ---- PageControl ----

namespace {

bool IsMemberInput(QEvent::Type type) {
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
    explicit PageTabBar(PageControl* owner) : QTabBar(owner), owner_(owner) {}

  protected:
    bool event(QEvent* event) override {
        if (!IsMemberInput(event->type())) return QTabBar::event(event);
        const QScopedValueRollback<bool> fromMember(owner_->fromMember_, true);
        return QTabBar::event(event);
    }

  private:
    PageControl* owner_;
};

PageControl::PageControl(QWidget* parent, std::function<void()> chosen)
    : QTabWidget(parent), chosen_(std::move(chosen)) {
    setTabBar(new PageTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!fromMember_) return;
        // Whatever the handler switches to is a change by code.
        const QScopedValueRollback<bool> byCode(fromMember_, false);
        chosen_();
    });
}

bool PageControl::event(QEvent* event) {
    // Ctrl+Tab and its kin reach the page control itself.
    if (!IsMemberInput(event->type())) return QTabWidget::event(event);
    const QScopedValueRollback<bool> fromMember(fromMember_, true);
    return QTabWidget::event(event);
}

// ---- CaptionOnFrameGroupBox ----

void CaptionOnFrameGroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true);
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

// ---- InsertionValidator ----

InsertionValidator::InsertionValidator(QLineEdit* edit, ChangeGuard guard)
    : QValidator(edit), edit_(edit), guard_(std::move(guard)), accepted_(edit->text()) {}

void InsertionValidator::SetTextByProgram(const QString& text) {
    const QScopedValueRollback<bool> byProgram(byProgram_, true);
    edit_->setText(text);
    accepted_ = edit_->text();
}

QValidator::State InsertionValidator::validate(QString& input, int& pos) const {
    const QString before = std::exchange(accepted_, input);
    if (byProgram_ || input == before) return Acceptable;
    const GuardedChange change = guard_(before, input);
    // A one-line box holds all it shows: the window never sets its text instead.
    const QString kept = change.setByWindow ? QString() : QString::fromStdU16String(change.kept);
    const auto start = static_cast<qsizetype>(change.start);
    const auto span = static_cast<qsizetype>(change.span);
    if (input.sliced(start, span) != kept) {
        input.replace(start, span, kept);
        pos = static_cast<int>(start + kept.size());
        accepted_ = input;
    }
    return Acceptable;
}

// ---- Memo ----

namespace {

bool IsLineBreakKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Keys that the memo turns into text; shortcuts and editing keys pass unfiltered.
bool TypesText(const QKeyEvent* event) {
    if (IsLineBreakKey(event)) return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    // Any text but a control character: an emoji's key carries a surrogate pair.
    const QString text = event->text();
    return !text.isEmpty() && text.front().category() != QChar::Other_Control;
}

}  // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in every other box of the window.
    setTabChangesFocus(true);
    // A narrow margin, as the guidance lines were broken to fit the boxes' width.
    document()->setDocumentMargin(2);
}

void Memo::CopyAll() const {
    QApplication::clipboard()->setText(toPlainText());
}

void Memo::SetFilter(InsertionFilter filter, ChangeGuard guard) {
    filter_ = std::move(filter);
    guard_ = std::move(guard);
    accepted_ = toPlainText();
    connect(this, &QPlainTextEdit::textChanged, this, &Memo::Guard);
}

void Memo::SetTextByProgram(const QString& text) {
    const QScopedValueRollback<bool> byProgram(filtered_, true);
    setPlainText(text);
    accepted_ = toPlainText();
}

std::optional<QString> Memo::Allowed(const QString& inserted) {
    const QTextCursor cursor = textCursor();
    return filter_(toPlainText(), inserted, cursor.selectionStart(),
                   cursor.selectionEnd() - cursor.selectionStart());
}

void Memo::InsertFiltered(const std::function<void()>& insert) {
    {
        const QScopedValueRollback<bool> filtered(filtered_, true);
        insert();
    }
    accepted_ = toPlainText();
}

// Whatever changed the text another way (a deletion, undoing, a cut) passes the filter after
// the fact, as the other faces' boxes do.
void Memo::Guard() {
    if (filtered_ || !filter_) return;
    const QString now = toPlainText();
    if (now == accepted_) return;
    const QString before = std::exchange(accepted_, now);
    const GuardedChange change = guard_(before, now);
    if (change.setByWindow) return;
    const QString kept = QString::fromStdU16String(change.kept);
    const auto start = static_cast<qsizetype>(change.start);
    const auto span = static_cast<qsizetype>(change.span);
    if (now.sliced(start, span) == kept) return;
    SetTextByProgram(QString(now).replace(start, span, kept));
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(start + kept.size()));
    setTextCursor(cursor);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    if (!filter_ || isReadOnly() || !TypesText(event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString inserted = IsLineBreakKey(event) ? QStringLiteral("\n") : event->text();
    const std::optional<QString> allowed = Allowed(inserted);
    if (allowed && *allowed == inserted) {
        InsertFiltered([&] { QPlainTextEdit::keyPressEvent(event); });
    } else {
        if (allowed && !allowed->isEmpty()) InsertFiltered([&] { insertPlainText(*allowed); });
        event->accept();
    }
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
    if (!filter_ || isReadOnly() || event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const std::optional<QString> allowed = Allowed(event->commitString());
    if (allowed && *allowed == event->commitString()) {
        InsertFiltered([&] { QPlainTextEdit::inputMethodEvent(event); });
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(allowed.value_or(QString()), event->replacementStart(),
                             event->replacementLength());
    // With nothing allowed, the composition still ends; with the text set by the program, the
    // selection it replaced is gone already.
    if (!allowed) filtered.setCommitString(QString());
    InsertFiltered([&] { QPlainTextEdit::inputMethodEvent(&filtered); });
    event->accept();
}

// The memo takes plain text and nothing else. A source without text (an empty clipboard, an
// image, one whose owner has gone) brings nothing, and Qt never sees it: Qt 6.4's own insertion
// crashes on an X11 clipboard whose owner has gone.
void Memo::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) return;
    if (!filter_) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const std::optional<QString> allowed = Allowed(source->text());
    if (!allowed) return;
    QMimeData text;
    text.setText(*allowed);
    InsertFiltered([&] { QPlainTextEdit::insertFromMimeData(&text); });
}

void Memo::contextMenuEvent(QContextMenuEvent* event) {
    if (!copyAll_) {
        QPlainTextEdit::contextMenuEvent(event);
        return;
    }
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    QAction* copyAll = menu->addAction(QStringLiteral("复制全部"));
    connect(copyAll, &QAction::triggered, this, [this] { CopyAll(); });
    menu->exec(event->globalPos());
}

std::vector<std::string> DisplayLines(QPlainTextEdit& memo) {
    // A memo on a page that has never been shown is not laid out at its size yet: its resize
    // places the viewport, and the viewport's sets the width the text wraps at.
    if (memo.testAttribute(Qt::WA_PendingResizeEvent)) {
        memo.ensurePolished();
        QResizeEvent resize(memo.size(), QSize());
        QCoreApplication::sendEvent(&memo, &resize);
        QResizeEvent viewportResize(memo.viewport()->size(), QSize());
        QCoreApplication::sendEvent(memo.viewport(), &viewportResize);
    }
    std::vector<std::string> lines;
    const QTextDocument* document = memo.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Blocks outside the visible part are laid out only when asked for.
        layout->blockBoundingRect(block);
        const QTextLayout* blockLayout = block.layout();
        const QString text = block.text();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            QString shown = text.mid(line.textStart(), line.textLength());
            if (shown.endsWith(QChar::LineSeparator)) shown.chop(1);
            lines.push_back(shown.toStdString());
        }
    }
    return lines;
}

}  // namespace dbb::platform::qt
