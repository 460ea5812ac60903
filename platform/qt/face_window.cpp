// Native windows built from resolved layout rows: one Qt widget per row.
#include "platform/qt/face_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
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

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

std::u16string_view View(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

// A label that fits its caption; one that answers the pointer is kept tall enough to show an
// underline, as a hovered link gains one, in both looks so that it does not jump. The free Song
// face puts the underline one pixel below its cell.
void FitToCaption(QLabel* label, bool roomForUnderline) {
    label->adjustSize();
    if (!roomForUnderline) return;
    const QFontMetrics metrics(label->font());
    const int underlineBottom = metrics.ascent() + metrics.underlinePos() + 2 * metrics.lineWidth();
    if (label->height() < underlineBottom) label->resize(label->width(), underlineBottom);
}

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

}  // namespace

QtWindow::QtWindow(const platform::Form& form, WindowEvents& events)
    : resolved_(&form),
      events_(&events),
      widgets_(form.Size(), nullptr),
      validators_(form.Size(), nullptr) {
    BuildForm();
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
        if (!row.visible) widget->hide();
        // Kept out of the keyboard's way, as the layout says, but still focused by a click.
        if (form.TakesFocus(id) && !form.IsTabStop(id) && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        widgets_[i] = widget;
        ids_.insert(widget, id);
        if (row.kind == ControlKind::Label) SizeLabel(id);
    }
    ChainFocus();
}

QtWindow::~QtWindow() = default;

void QtWindow::BuildForm() {
    const ControlRow& row = Row(0);
    if (resolved_->Layout().border == BorderStyle::Dialog) {
        form_ = std::make_unique<Form<QDialog>>(
            input(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
    } else {
        form_ = std::make_unique<Form<QWidget>>(input(), Qt::Window);
    }
    QWidget* form = form_.get();
    form->setObjectName(ToQt(row.name));
    form->setWindowTitle(ToQt(resolved_->Layout().caption));
    form->setFixedSize(row.box.w, row.box.h);
    const Look& look = resolved_->LookOf(0);
    form->setFont(QtFont(look.font));
    if (look.colour) ApplyLook(form, look);
    if (resolved_->Layout().buttonFaceBackground) {
        QPalette background = form->palette();
        background.setColor(QPalette::Window, background.color(QPalette::Button));
        form->setPalette(background);
        form->setAutoFillBackground(true);
    }
    // The background reports the pointer only when the form asks for it.
    if (!row.onMouseMove.empty()) form->setMouseTracking(true);
    widgets_[0] = form;
    ids_.insert(form, 0);
    AddCommands();
}

// The window's commands: in the context menu of its background (a right click on a page, a
// group or a label comes to the form, which no control answers), each with its shortcut.
void QtWindow::AddCommands() {
    const std::vector<WindowCommand>& commands = resolved_->Layout().commands;
    if (commands.empty()) return;
    QWidget* form = form_.get();
    for (std::size_t k = 0; k < commands.size(); ++k) {
        auto* action = new QAction(ToQt(commands[k].text), form);
        action->setObjectName(ToQt(commands[k].name));
        action->setToolTip(ToQt(commands[k].hint));
        action->setStatusTip(ToQt(commands[k].hint));
        if (!commands[k].shortcut.empty()) {
            action->setShortcut(QKeySequence(ToQt(commands[k].shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        QObject::connect(action, &QAction::triggered, form,
                         [this, k] { events_->CommandChosen(static_cast<int>(k)); });
        form->addAction(action);
    }
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form, &QWidget::customContextMenuRequested, form, [form](const QPoint& at) {
        QMenu menu(form);
        menu.setToolTipsVisible(true);
        menu.addActions(form->actions());
        menu.exec(form->mapToGlobal(at));
    });
}

QWidget* QtWindow::Build(ControlId id, QWidget* parent) {
    const ControlRow& row = Row(id);
    const QString text = ToQt(row.text);
    const QRect geometry(row.box.x, row.box.y, row.box.w, row.box.h);
    QWidget* widget = nullptr;
    switch (row.kind) {
        case ControlKind::Form:  // only row 0 is a form
            widget = new QWidget(parent);
            break;
        case ControlKind::PageControl:
            widget = new PageControl(parent, [this, id] { events_->PageChosen(id); });
            break;
        case ControlKind::Page: {
            auto* page = new QWidget;
            static_cast<PageControl*>(parent)->addTab(page, text);
            return page;
        }
        case ControlKind::GroupBox:
            widget = new CaptionOnFrameGroupBox(text, parent);
            break;
        case ControlKind::Label: {
            auto* label = new FormLabel(text, parent, input());
            label->setTextFormat(Qt::PlainText);
            if (!row.onMouseMove.empty() || !Row(0).onMouseMove.empty()) {
                label->setMouseTracking(true);
            }
            widget = label;
            break;
        }
        case ControlKind::Edit: {
            // Qt cannot ask the system for an input method by name: the boxes that want the
            // Japanese one keep whatever input method the desktop provides.
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(row.readOnly);
            if (!row.readOnly) {
                // The bytes are the limit; Qt's own 32767 characters would cut a long paste.
                edit->setMaxLength(std::numeric_limits<int>::max());
                auto* validator = new InsertionValidator(
                    edit, [this, id](const QString& current, const QString& inserted,
                                     qsizetype start, qsizetype length) {
                        return Inserting(id, current, inserted, start, length);
                    });
                edit->setValidator(validator);
                validators_[static_cast<std::size_t>(id)] = validator;
            }
            widget = edit;
            break;
        }
        case ControlKind::Memo: {
            auto* memo = new Memo(parent);
            // The layout's text first: the filter only judges what comes after.
            if (!text.isEmpty()) memo->setPlainText(text);
            // A box only read from may hold a whole thread: its long lines scroll.
            if (row.anyText) memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            memo->setVerticalScrollBarPolicy(row.scrollBars == ScrollBars::Vertical
                                                 ? Qt::ScrollBarAlwaysOn
                                                 : Qt::ScrollBarAlwaysOff);
            if (row.readOnly) {
                memo->setReadOnly(true);
                memo->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);
            } else {
                memo->SetFilter([this, id](const QString& current, const QString& inserted,
                                           qsizetype start, qsizetype length) {
                    return Inserting(id, current, inserted, start, length);
                });
            }
            if (row.copyAllCommand) memo->OfferCopyAll();
            widget = memo;
            break;
        }
        case ControlKind::ComboBox: {
            auto* list = new QComboBox(parent);
            for (const std::string& item : row.items) list->addItem(ToQt(item));
            list->setCurrentIndex(0);
            widget = list;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(text, parent);
            // Enter presses the focused button, as the space bar does; outside a dialog Qt
            // leaves that to buttons that take the default role while they have the focus.
            button->setAutoDefault(true);
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, id] { events_->Clicked(id); });
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(text, parent);
            QObject::connect(box, &QCheckBox::toggled, box, [this, id] { events_->Toggled(id); });
            widget = box;
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            // The program's changes come with the signals blocked: only the member's reach here.
            QObject::connect(list, &QListWidget::currentRowChanged, list, [this, id](int line) {
                if (line >= 0) events_->LineChosen(id);
            });
            widget = list;
            break;
        }
    }
    widget->setGeometry(geometry);
    return widget;
}

// A label sized by its row keeps its height, and an autosizing one takes its caption's width; a
// label whose row gives no size fits its caption whole.
void QtWindow::SizeLabel(ControlId id) {
    const ControlRow& row = Row(id);
    auto* label = As<QLabel>(id);
    if (row.box.w <= 0 || row.box.h <= 0) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        FitToCaption(label, !row.onMouseMove.empty());
    } else if (row.autoSize) {
        label->resize(label->fontMetrics().horizontalAdvance(label->text()), label->height());
    }
}

// Qt's own order of the stops, once for every page: Tab skips the controls it cannot see.
void QtWindow::ChainFocus() {
    const std::vector<ControlId> stops = resolved_->KeyboardOrder();
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(Widget(stops[i - 1]), Widget(stops[i]));
    }
}

namespace {

// The Qt property that holds a kind's text; the tabs keep theirs in the tab bar instead.
const char* TextProperty(ControlKind kind) {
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
            Widget(control)->setProperty(TextProperty(ControlKind::Memo), shown);
            break;
        case ControlKind::Edit:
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
    QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), ToQt(text), widget);
}

std::optional<QString> QtWindow::Inserting(ControlId box, const QString& current,
                                           const QString& inserted, qsizetype start,
                                           qsizetype length) {
    const std::optional<std::u16string> allowed =
        events_->Inserting(box, View(current), View(inserted), static_cast<std::size_t>(start),
                           static_cast<std::size_t>(length));
    if (!allowed) return std::nullopt;
    return QString::fromUtf16(allowed->data(), static_cast<qsizetype>(allowed->size()));
}

// A dialog centres itself when shown; a main window is centred here, once, before it shows.
void QtWindow::Place() {
    if (placed_ || qobject_cast<QDialog*>(form_.get()) != nullptr) return;
    placed_ = true;
    const QRect desktop = form_->screen()->availableGeometry();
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
        dialog->exec();
        return;
    }
    form_->setWindowModality(Qt::ApplicationModal);
    form_->show();
    QEventLoop loop;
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
    events_->PointerReleased(over ? ids_.value(target, -1) : -1);
}

void QtWindow::PointerMoved(QWidget* target) {
    const ControlId id = ids_.value(target, -1);
    if (id >= 0 && !Row(id).onMouseMove.empty()) events_->MouseMoved(id);
}

void QtWindow::Closed() {
    if (!events_->Open()) return;
    if (modalLoop_ != nullptr) modalLoop_->quit();
    events_->Closed();
}

void QtWindow::Render(QImage& image) const {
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
    list->setCurrentRow(-1);
}

int QtWindow::PageIndex(ControlId pageControl) const {
    return As<PageControl>(pageControl)->currentIndex();
}

void QtWindow::SetPageIndex(ControlId pageControl, int index) {
    As<PageControl>(pageControl)->setCurrentIndex(index);
}

std::vector<std::string> QtWindow::DisplayLines(ControlId memo) const {
    return qt::DisplayLines(*As<Memo>(memo));
}

}  // namespace dbb::platform::qt

namespace dbb::platform {

std::unique_ptr<FaceWindow> CreateFaceWindow(const platform::Form& form, WindowEvents& events) {
    if (std::unique_ptr<qt::QtWindow> ahead = qt::TakeAhead(form, events)) return ahead;
    return std::make_unique<qt::QtWindow>(form, events);
}

}  // namespace dbb::platform
