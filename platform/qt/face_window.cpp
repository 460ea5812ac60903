// Native windows built from resolved layout rows: one Qt widget per row.
#include "platform/qt/face_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolTip>
#include <limits>
#include <utility>

#include "platform/qt/application.h"

namespace dbb::platform::qt {

// The length is passed along because a string_view need not end in a null character.
QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

// Copies nothing: the view points into the QString's own UTF-16 units, so it holds only while that
// string lives unchanged.
std::u16string_view View(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace

void ApplyLook(QWidget* widget, const Look& look) {
    widget->setFont(QtFont(look.font));
    // Without a colour, the text takes the system's colour again.
    QPalette palette;
    if (look.colour) {
        palette.setColor(QPalette::WindowText,
                         QColor(look.colour->r, look.colour->g, look.colour->b));
    }
    widget->setPalette(palette);
}

// The window keeps the addresses of the layout and the events object and copies neither, so both
// have to outlive it.
QtWindow::QtWindow(const platform::Form& form, WindowEvents& events)
    : resolved_(&form),
      events_(&events),
      widgets_(form.Size(), nullptr),
      validators_(form.Size(), nullptr) {
    BuildForm();
    // Row 0 is the form itself, so the loop starts at 1. A parent's widget is looked up while the
    // table is still being filled, so a parent's row has to come before its children's.
    for (std::size_t i = 1; i < form.Size(); ++i) {
        const auto id = static_cast<ControlId>(i);
        const ControlRow& row = Row(id);
        const ControlId parent = form.Parent(id);
        QWidget* widget = Build(id, Widget(parent));
        widget->setObjectName(ToQt(row.name));
        // Qt hands a parent's font and colours down; a row that shows otherwise says so.
        if (form.LookOf(id) != form.LookOf(parent)) ApplyLook(widget, form.LookOf(id));
        if (!row.toolTip.empty()) widget->setToolTip(ToQt(row.toolTip));
        if (!row.accessibleName.empty()) widget->setAccessibleName(ToQt(row.accessibleName));
        if (!row.enabled) widget->setEnabled(false);
        // An explicit hide() lasts: the child stays hidden when the form is shown, until something
        // shows it by name.
        if (!row.visible) widget->hide();
        // Kept out of the keyboard's way, as the layout says, but still focused by a click.
        if (form.TakesFocus(id) && !form.IsTabStop(id) && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        // The two tables are each other's inverse: control number to widget for the program's
        // calls, widget to control number for the pointer and key events coming back from Qt.
        widgets_[i] = widget;
        ids_.insert(widget, id);
        // Comes last, once the label has its font and its place in the tables, as SizeLabel is
        // given only the number. SetText and SetLook call it again after a change.
        if (row.kind == ControlKind::Label) SizeLabel(id);
    }
    ChainFocus();
}

QtWindow::~QtWindow() = default;

namespace {

// The Qt property that holds a kind's text; the tabs keep theirs in the tab bar instead.
const char* TextProperty(ControlKind kind) {
    // There is no default case, so a compiler can warn when a new kind is missing here. Kinds that
    // reach the break share the property "text".
    switch (kind) {
        case ControlKind::Form:
            return "windowTitle";
        case ControlKind::GroupBox:
            return "title";
        case ControlKind::Memo:
            return "plainText";
        case ControlKind::ComboBox:
            return "currentText";
        case ControlKind::PageControl:
        case ControlKind::Page:
        case ControlKind::ListBox:
            // No single property fits these three, so Text and SetText both handle them before
            // they ask for a name; a null name must not reach property().
            return nullptr;
        case ControlKind::Label:
        case ControlKind::Edit:
        case ControlKind::Button:
        case ControlKind::CheckBox:
            break;
    }
    return "text";
}

}  // namespace

std::string QtWindow::Text(ControlId control) const {
    switch (Row(control).kind) {
        case ControlKind::PageControl: {
            // A page control's text is the caption of its current tab; without a current tab the
            // index is -1 and tabText gives an empty string.
            const auto* pages = As<PageControl>(control);
            return pages->tabText(pages->currentIndex()).toStdString();
        }
        case ControlKind::Page:
            return As<PageControl>(resolved_->PageControlOf(control))
                ->tabText(resolved_->PageNumber(control))
                .toStdString();
        case ControlKind::ListBox: {
            const QListWidgetItem* chosen = As<QListWidget>(control)->currentItem();
            return chosen != nullptr ? chosen->text().toStdString() : std::string();
        }
        default:
            return Widget(control)
                ->property(TextProperty(Row(control).kind))
                .toString()
                .toStdString();
    }
}

void QtWindow::SetText(ControlId control, std::string_view text) {
    const QString shown = ToQt(text);
    switch (Row(control).kind) {
        // Neither has a text of its own to set: captions are set through the pages, and a list's
        // content through SetLines.
        case ControlKind::PageControl:
        case ControlKind::ListBox:
            break;
        case ControlKind::Page:
            As<PageControl>(resolved_->PageControlOf(control))
                ->setTabText(resolved_->PageNumber(control), shown);
            break;
        // The program's text is no insertion of the member's: no filter, no notice.
        case ControlKind::Memo:
            if (!Row(control).readOnly) {
                As<Memo>(control)->SetTextByProgram(shown);
                break;
            }
            // The property runs setPlainText directly, without the record of accepted text that
            // SetTextByProgram keeps for the filter.
            Widget(control)->setProperty(TextProperty(ControlKind::Memo), shown);
            break;
        case ControlKind::Edit:
            // An edit without a validator has a null entry here and falls through to the plain
            // property. With one, the validator must set the text itself, or the next typed
            // character would be compared with an outdated text.
            if (InsertionValidator* validator = validators_[static_cast<std::size_t>(control)]) {
                validator->SetTextByProgram(shown);
                break;
            }
            [[fallthrough]];
        default:
            Widget(control)->setProperty(TextProperty(Row(control).kind), shown);
            if (Row(control).kind == ControlKind::Label) SizeLabel(control);
            break;
    }
}

void QtWindow::SetLook(ControlId control, const Look& look) {
    ApplyLook(Widget(control), look);
    if (Row(control).kind == ControlKind::Label) SizeLabel(control);
}

void QtWindow::SelectAll(ControlId box) {
    if (Row(box).kind == ControlKind::Memo) {
        As<Memo>(box)->selectAll();
    } else {
        As<QLineEdit>(box)->selectAll();
    }
}

void QtWindow::Notify(ControlId box, std::string_view text) {
    QWidget* widget = Widget(box);
    QApplication::beep();
    // The tip hangs from the box's lower left corner: a box 21 pixels high at (100, 50) on the
    // screen gets it at (100, 71).
    QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), ToQt(text), widget);
}

std::optional<QString> QtWindow::Inserting(ControlId box, const QString& current,
                                           const QString& inserted, qsizetype start,
                                           qsizetype length) {
    // Positions and lengths count UTF-16 units on both sides, so they pass unchanged; an emoji
    // outside the basic plane counts as two.
    const std::optional<std::u16string> allowed =
        events_->Inserting(box, View(current), View(inserted), static_cast<std::size_t>(start),
                           static_cast<std::size_t>(length));
    // No value and an empty string differ: a memo drops a paste altogether on the first, but on
    // the second still replaces the selection with nothing.
    if (!allowed) return std::nullopt;
    return QString::fromUtf16(allowed->data(), static_cast<qsizetype>(allowed->size()));
}

ChangeGuard QtWindow::GuardOf(ControlId box) {
    // The closure holds this window's address, so it must not be called after the window is gone.
    return [this, box](const QString& before, const QString& after) {
        return events_->GuardChange(box, View(before), View(after));
    };
}

// A dialog centres itself when shown; a main window is centred here, once, before it shows.
void QtWindow::Place() {
    if (placed_ || qobject_cast<QDialog*>(form_.get()) != nullptr) return;
    placed_ = true;
    const QRect desktop = form_->screen()->availableGeometry();
    // On a free area of 1920 by 1040 at (0, 0) the centre is (959, 519); a form of 400 by 300 has
    // its own at (199, 149) and so moves to (760, 370).
    form_->move(desktop.center() - form_->rect().center());
}

void QtWindow::Show() {
    Place();
    ReadyAfterFirstPaint(form_.get());
    form_->show();
    // Shown again while open: it comes to the front.
    form_->raise();
    form_->activateWindow();
}

void QtWindow::ShowModal() {
    Place();
    ReadyAfterFirstPaint(form_.get());
    if (auto* dialog = qobject_cast<QDialog*>(form_.get())) {
        // exec() returns once the dialog is hidden, and modalLoop_ stays null throughout, so
        // Closed has no loop to quit.
        dialog->exec();
        return;
    }
    // Has to precede show(), as Qt ignores a change of modality while the window is visible.
    form_->setWindowModality(Qt::ApplicationModal);
    form_->show();
    QEventLoop loop;
    // Closed ends the wait through this pointer. The loop lives on the stack, so the pointer is
    // cleared before the function returns.
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

void QtWindow::Pressed(QWidget* target, const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) events_->PointerPressed(ids_.value(target, -1));
}

// The button comes up where it went down, pressed on the same control: the release reaches it
// wherever the pointer is.
void QtWindow::Released(QWidget* target, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return;
    const bool over = target->rect().contains(event.position().toPoint());
    // On a control 80 pixels wide, a release at x = 85 is outside and reports -1, even if another
    // control lies there.
    events_->PointerReleased(over ? ids_.value(target, -1) : -1);
}

bool QtWindow::CommandKeyPressed(const QKeyEvent& event) {
    // The Meta key counts as Alt.
    KeyChord chord{.shift = event.modifiers().testFlag(Qt::ShiftModifier),
                   .control = event.modifiers().testFlag(Qt::ControlModifier),
                   .alt = (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0};
    switch (event.key()) {
        case Qt::Key_Backtab:  // Shift+Tab, as X names it
        case Qt::Key_Tab:
            // Both key codes become Tab; the direction is left to chord.shift.
            chord.key = CommandKey::Tab;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chord.key = CommandKey::Enter;
            break;
        case Qt::Key_Escape:
            chord.key = CommandKey::Escape;
            break;
        default:
            return false;
    }
    // The focus may sit inside a control (a tab widget's tab bar): the control holds it.
    ControlId focused = -1;
    for (QWidget* at = QApplication::focusWidget(); at != nullptr && focused < 0;
         at = at->parentWidget()) {
        focused = ids_.value(at, -1);
    }
    // The answer goes back through the CommandKeys event filter: true stops the key there, false
    // lets it go on to the focused control.
    return events_->CommandKeyDown(focused, chord);
}

void QtWindow::PointerMoved(QWidget* target) {
    const ControlId id = ids_.value(target, -1);
    // The number is tested first, so that ReportsPointer is not asked about -1, a widget outside
    // the table.
    if (id >= 0 && resolved_->ReportsPointer(id)) events_->MouseMoved(id);
}

void QtWindow::Closed() {
    // The form calls this on both its close event and its hide event, so one closing can arrive
    // twice; nothing more happens once Open() is false.
    if (!events_->Open()) return;
    // quit() only marks the loop to end, so events_->Closed() below still runs before ShowModal
    // returns.
    if (modalLoop_ != nullptr) modalLoop_->quit();
    events_->Closed();
}

void QtWindow::Render(QImage& image) const {
    // Paints at the image's existing size; render() does not resize it, so the caller has to.
    form_->render(&image);
}

bool QtWindow::Checked(ControlId checkBox) const {
    return As<QCheckBox>(checkBox)->isChecked();
}

// The program's change is no member's doing: nothing is reported.
void QtWindow::SetChecked(ControlId checkBox, bool checked) {
    auto* box = As<QCheckBox>(checkBox);
    const QSignalBlocker silent(box);
    box->setChecked(checked);
}

int QtWindow::ItemIndex(ControlId comboBox) const {
    // Both kinds give -1 when nothing is chosen.
    if (Row(comboBox).kind == ControlKind::ListBox) return As<QListWidget>(comboBox)->currentRow();
    return As<QComboBox>(comboBox)->currentIndex();
}

void QtWindow::SetItemIndex(ControlId comboBox, int index) {
    QWidget* widget = Widget(comboBox);
    const QSignalBlocker silent(widget);
    if (Row(comboBox).kind == ControlKind::ListBox) {
        As<QListWidget>(comboBox)->setCurrentRow(index);
    } else {
        As<QComboBox>(comboBox)->setCurrentIndex(index);
    }
}

void QtWindow::SetLines(ControlId listBox, const std::vector<std::string>& lines) {
    auto* list = As<QListWidget>(listBox);
    const QSignalBlocker silent(list);
    list->clear();
    for (const std::string& line : lines) list->addItem(ToQt(line));
    // Leaves no line chosen, so ItemIndex gives -1 and Text an empty string until a choice is
    // made.
    list->setCurrentRow(-1);
}

int QtWindow::PageIndex(ControlId pageControl) const {
    return As<PageControl>(pageControl)->currentIndex();
}

void QtWindow::SetPageIndex(ControlId pageControl, int index) {
    // Needs no signal blocker: PageControl runs its callback only while it handles the member's
    // own input, and clears that mark during the callback.
    As<PageControl>(pageControl)->setCurrentIndex(index);
}

std::vector<std::string> QtWindow::DisplayLines(ControlId memo) const {
    // The qualifier is needed because the member's name hides the free function's.
    return qt::DisplayLines(*As<Memo>(memo));
}

}  // namespace dbb::platform::qt

namespace dbb::platform {

std::unique_ptr<FaceWindow> CreateFaceWindow(const platform::Form& form, WindowEvents& events) {
    // A window handed over by TakeAhead is used as it is; on null a new one is built. Either way
    // the caller owns the result.
    if (std::unique_ptr<qt::QtWindow> ahead = qt::TakeAhead(form, events)) return ahead;
    return std::make_unique<qt::QtWindow>(form, events);
}

}  // namespace dbb::platform
