// The Qt face's window built: the form, one widget per row, the labels fitted, the commands and
// the keyboard's chain.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "platform/qt/application.h"
#include "platform/qt/face_window.h"

namespace dbb::platform::qt {
namespace {

// The height a label's font needs to show an underline, which the free Song face puts one pixel
// below its cell.
int UnderlineBottom(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.underlinePos() + 2 * metrics.lineWidth();
}

}  // namespace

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
    if (resolved_->ReportsPointer(0)) form->setMouseTracking(true);
    new CommandKeys(form, input());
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
            if (resolved_->CaptionFitOf(id).fits) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (resolved_->ReportsPointer(id) || resolved_->ReportsPointer(0)) {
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
                auto* validator = new InsertionValidator(edit, GuardOf(id));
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
                memo->SetFilter(
                    [this, id](const QString& current, const QString& inserted, qsizetype start,
                               qsizetype length) {
                        return Inserting(id, current, inserted, start, length);
                    },
                    GuardOf(id));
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

// A one-line caption's advance and its font's line height: what the label's size hint gives
// without margins, for a fraction of its cost over the wizard's many labels. A label with
// room for an underline keeps it in both looks, so that a hovered link does not jump.
void QtWindow::SizeLabel(ControlId id) {
    const CaptionFit fit = resolved_->CaptionFitOf(id);
    if (!fit.fits) return;
    auto* label = As<QLabel>(id);
    const QFontMetrics metrics = label->fontMetrics();
    QSize size(metrics.horizontalAdvance(label->text()), metrics.height());
    if (fit.underline) size.setHeight(std::max(size.height(), UnderlineBottom(label->font())));
    label->resize(size);
}

// Qt's own order of the stops, once for every page: Tab skips the controls it cannot see.
void QtWindow::ChainFocus() {
    const std::vector<ControlId> stops = resolved_->KeyboardOrder();
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(Widget(stops[i - 1]), Widget(stops[i]));
    }
}

}  // namespace dbb::platform::qt
