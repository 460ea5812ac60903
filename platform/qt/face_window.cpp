// Native windows built from layout rows: one Qt widget per row, made the same way for every row
// of a kind, so that whatever a layout holds, the face needs no code of its own for it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/face.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"

namespace dbb::platform {
namespace {

using qt::CaptionOnFrameGroupBox;
using qt::Form;
using qt::FormLabel;
using qt::InsertionValidator;
using qt::Memo;
using qt::PageControl;

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string_view View(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

bool IsContainer(ControlKind kind) {
    return kind == ControlKind::Form || kind == ControlKind::PageControl ||
           kind == ControlKind::Page || kind == ControlKind::GroupBox;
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

class QtWindow final : public FaceWindow, private qt::FormInput {
  public:
    QtWindow(const FormLayout& layout, WindowEvents& events);
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    std::string Text(ControlId control) const override;
    void SetText(ControlId control, std::string_view text) override;
    bool Enabled(ControlId control) const override { return Widget(control)->isEnabled(); }
    void SetEnabled(ControlId control, bool enabled) override {
        Widget(control)->setEnabled(enabled);
    }
    bool Checked(ControlId checkBox) const override { return As<QCheckBox>(checkBox)->isChecked(); }
    // The program's change is no member's doing: nothing is reported.
    void SetChecked(ControlId checkBox, bool checked) override {
        auto* box = As<QCheckBox>(checkBox);
        const QSignalBlocker silent(box);
        box->setChecked(checked);
    }
    int ItemIndex(ControlId comboBox) const override {
        return As<QComboBox>(comboBox)->currentIndex();
    }
    int PageIndex(ControlId pageControl) const override {
        return As<PageControl>(pageControl)->currentIndex();
    }
    void SetPageIndex(ControlId pageControl, int index) override {
        As<PageControl>(pageControl)->setCurrentIndex(index);
    }
    void SetLook(ControlId control, const Look& look) override;
    void SetFocus(ControlId control) override { Widget(control)->setFocus(); }
    void SelectAll(ControlId box) override;
    std::vector<std::string> DisplayLines(ControlId memo) const override {
        return qt::DisplayLines(*As<Memo>(memo));
    }
    void Notify(ControlId box, std::string_view text) override;

    void Show() override;
    void ShowModal() override;
    void Close() override { form_->close(); }

    // Draws the window, shown or not, into `image`.
    void Render(QImage& image) const { form_->render(&image); }

  private:
    const ControlRow& Row(ControlId id) const {
        return layout_.controls[static_cast<std::size_t>(id)];
    }
    QWidget* Widget(ControlId id) const { return widgets_[static_cast<std::size_t>(id)]; }
    template <class T>
    T* As(ControlId id) const {
        return static_cast<T*>(Widget(id));
    }

    void BuildForm();
    QWidget* Build(ControlId id, QWidget* parent);
    void ApplyLook(QWidget* widget, const Look& look);
    void SizeLabel(ControlId id);
    void ChainFocus();
    void Place();
    void ReadyAfterFirstPaint();
    QString Inserting(ControlId box, const QString& current, const QString& inserted,
                      qsizetype start, qsizetype length);

    // FormInput: the form's and its labels' pointer and keys.
    qt::FormInput& input() { return *this; }
    void Pressed(QWidget* target, const QMouseEvent& event) override;
    void Released(QWidget* target, const QMouseEvent& event) override;
    void PointerMoved(QWidget* target) override;
    bool TakesTypedKeys() const override { return !Row(0).onKeyPress.empty(); }
    void KeyTyped() override { events_.KeyTyped(); }
    void Closed() override;

    const FormLayout& layout_;
    WindowEvents& events_;
    std::vector<QWidget*> widgets_;
    std::vector<ControlId> parents_;
    std::vector<InsertionValidator*> validators_;
    QHash<const QWidget*, ControlId> ids_;
    const QWidget* pressed_ = nullptr;
    bool open_ = false;
    bool placed_ = false;
    QEventLoop* modalLoop_ = nullptr;
    // Declared last, so destroyed first: no widget reports to a window half taken down.
    std::unique_ptr<QWidget> form_;
};

QtWindow::QtWindow(const FormLayout& layout, WindowEvents& events)
    : layout_(layout),
      events_(events),
      widgets_(layout.controls.size(), nullptr),
      parents_(ParentIds(layout)),
      validators_(layout.controls.size(), nullptr) {
    BuildForm();
    for (std::size_t i = 1; i < layout_.controls.size(); ++i) {
        const auto id = static_cast<ControlId>(i);
        const ControlRow& row = Row(id);
        QWidget* widget = Build(id, Widget(parents_[i]));
        widget->setObjectName(ToQt(row.name));
        if (!row.toolTip.empty()) widget->setToolTip(ToQt(row.toolTip));
        if (!row.accessibleName.empty()) widget->setAccessibleName(ToQt(row.accessibleName));
        if (!row.enabled) widget->setEnabled(false);
        if (!row.visible) widget->hide();
        widgets_[i] = widget;
        ids_.insert(widget, id);
        if (row.kind == ControlKind::Label) SizeLabel(id);
    }
    ChainFocus();
}

QtWindow::~QtWindow() = default;

void QtWindow::BuildForm() {
    const ControlRow& row = Row(0);
    if (layout_.border == BorderStyle::Dialog) {
        form_ = std::make_unique<Form<QDialog>>(
            input(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
    } else {
        form_ = std::make_unique<Form<QWidget>>(input(), Qt::Window);
    }
    QWidget* form = form_.get();
    form->setObjectName(ToQt(row.name));
    form->setWindowTitle(ToQt(layout_.caption));
    form->setFixedSize(row.box.w, row.box.h);
    form->setFont(qt::QtFont(row.look ? row.look->font : Font{}));
    if (row.look && row.look->colour) ApplyLook(form, *row.look);
    if (layout_.buttonFaceBackground) {
        QPalette background = form->palette();
        background.setColor(QPalette::Window, background.color(QPalette::Button));
        form->setPalette(background);
        form->setAutoFillBackground(true);
    }
    // The background reports the pointer only when the form asks for it.
    if (!row.onMouseMove.empty()) form->setMouseTracking(true);
    widgets_[0] = form;
    ids_.insert(form, 0);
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
            widget = new PageControl(parent, [this, id] { events_.PageChosen(id); });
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
            if (!text.isEmpty()) memo->setPlainText(text);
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
            QObject::connect(button, &QPushButton::clicked, button,
                             [this, id] { events_.Clicked(id); });
            widget = button;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(text, parent);
            QObject::connect(box, &QCheckBox::toggled, box, [this, id] { events_.Toggled(id); });
            widget = box;
            break;
        }
    }
    widget->setGeometry(geometry);
    if (row.look) ApplyLook(widget, *row.look);
    // Kept out of the keyboard's way, as the layout says, but still focused by a click.
    if (row.tabOrder < 0 && widget->focusPolicy() != Qt::NoFocus && !IsContainer(row.kind)) {
        widget->setFocusPolicy(Qt::ClickFocus);
    }
    return widget;
}

void QtWindow::ApplyLook(QWidget* widget, const Look& look) {
    widget->setFont(qt::QtFont(look.font));
    // Without a colour, the text takes the system's colour again.
    QPalette palette;
    if (look.colour) {
        palette.setColor(QPalette::WindowText,
                         QColor(look.colour->r, look.colour->g, look.colour->b));
    }
    widget->setPalette(palette);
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

// Siblings in their keyboard order, each container's controls in place of the container, the
// pages of a page control one after the other.
void QtWindow::ChainFocus() {
    std::vector<std::vector<ControlId>> children(layout_.controls.size());
    for (std::size_t i = 1; i < layout_.controls.size(); ++i) {
        children[static_cast<std::size_t>(parents_[i])].push_back(static_cast<ControlId>(i));
    }
    std::vector<QWidget*> chain;
    const auto visit = [&](const auto& self, ControlId container) -> void {
        std::vector<ControlId> order = children[static_cast<std::size_t>(container)];
        if (Row(container).kind != ControlKind::PageControl) {
            std::stable_sort(order.begin(), order.end(), [this](ControlId a, ControlId b) {
                const int left = Row(a).tabOrder;
                const int right = Row(b).tabOrder;
                if ((left < 0) != (right < 0)) return right < 0;
                return left < right;
            });
        }
        for (ControlId child : order) {
            if (IsContainer(Row(child).kind)) {
                self(self, child);
            } else if (Row(child).tabOrder >= 0) {
                chain.push_back(Widget(child));
            }
        }
    };
    visit(visit, 0);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

std::string QtWindow::Text(ControlId control) const {
    QWidget* widget = Widget(control);
    switch (Row(control).kind) {
        case ControlKind::Form:
            return widget->windowTitle().toStdString();
        case ControlKind::PageControl: {
            const auto* pages = As<PageControl>(control);
            return pages->tabText(pages->currentIndex()).toStdString();
        }
        case ControlKind::Page: {
            const auto* pages = As<PageControl>(parents_[static_cast<std::size_t>(control)]);
            return pages->tabText(pages->indexOf(widget)).toStdString();
        }
        case ControlKind::GroupBox:
            return As<QGroupBox>(control)->title().toStdString();
        case ControlKind::Label:
            return As<QLabel>(control)->text().toStdString();
        case ControlKind::Edit:
            return As<QLineEdit>(control)->text().toStdString();
        case ControlKind::Memo:
            return As<Memo>(control)->toPlainText().toStdString();
        case ControlKind::ComboBox:
            return As<QComboBox>(control)->currentText().toStdString();
        case ControlKind::Button:
        case ControlKind::CheckBox:
            return As<QAbstractButton>(control)->text().toStdString();
    }
    return {};
}

void QtWindow::SetText(ControlId control, std::string_view text) {
    const QString shown = ToQt(text);
    QWidget* widget = Widget(control);
    switch (Row(control).kind) {
        case ControlKind::Form:
            widget->setWindowTitle(shown);
            break;
        case ControlKind::PageControl:
            break;
        case ControlKind::Page: {
            auto* pages = As<PageControl>(parents_[static_cast<std::size_t>(control)]);
            pages->setTabText(pages->indexOf(widget), shown);
            break;
        }
        case ControlKind::GroupBox:
            As<QGroupBox>(control)->setTitle(shown);
            break;
        case ControlKind::Label:
            As<QLabel>(control)->setText(shown);
            SizeLabel(control);
            break;
        case ControlKind::Edit:
            // The program's text is no insertion of the member's: no filter, no notice.
            if (InsertionValidator* validator = validators_[static_cast<std::size_t>(control)]) {
                validator->SetTextByProgram(shown);
            } else {
                As<QLineEdit>(control)->setText(shown);
            }
            break;
        case ControlKind::Memo:
            As<Memo>(control)->setPlainText(shown);
            break;
        case ControlKind::ComboBox:
            As<QComboBox>(control)->setCurrentText(shown);
            break;
        case ControlKind::Button:
        case ControlKind::CheckBox:
            As<QAbstractButton>(control)->setText(shown);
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

QString QtWindow::Inserting(ControlId box, const QString& current, const QString& inserted,
                            qsizetype start, qsizetype length) {
    const std::u16string allowed =
        events_.Inserting(box, View(current), View(inserted), static_cast<std::size_t>(start),
                          static_cast<std::size_t>(length));
    return QString::fromUtf16(allowed.data(), static_cast<qsizetype>(allowed.size()));
}

// A dialog centres itself when shown; a main window is centred here, once, before it shows.
void QtWindow::Place() {
    if (placed_ || qobject_cast<QDialog*>(form_.get()) != nullptr) return;
    placed_ = true;
    const QRect desktop = form_->screen()->availableGeometry();
    form_->move(desktop.center() - form_->rect().center());
}

// ---- Getting ready for the next window ----
//
// The first build of a window is slow mostly for what has never run yet in the process: the
// fonts' engines, their glyphs drawn for the first time, and Qt's own code for each kind of
// control, first constructed and first painted. All of it can be done ahead, while the window
// before waits for the member, without building the next window itself.

// The layout of the window to be built next, until the window shown next takes it.
const FormLayout* nextLayout = nullptr;

// Nobody works the sample window: it is never shown.
class NoEvents final : public WindowEvents {
  public:
    void Clicked(ControlId /*control*/) override {}
    void Toggled(ControlId /*checkBox*/) override {}
    void PageChosen(ControlId /*pageControl*/) override {}
    void KeyTyped() override {}
    void MouseMoved(ControlId /*control*/) override {}
    std::u16string Inserting(ControlId /*box*/, std::u16string_view /*current*/,
                             std::u16string_view inserted, std::size_t /*selectionStart*/,
                             std::size_t /*selectionLength*/) override {
        return std::u16string(inserted);
    }
    void Closed() override {}
};

// The form and the first row of each kind, shown and enabled, on one page where there are
// pages: enough to take every kind of control the layout uses through its first construction
// and its first paint.
FormLayout SampleOf(const FormLayout& layout) {
    FormLayout sample{layout.className,
                      layout.caption,
                      layout.border,
                      layout.buttonFaceBackground,
                      {layout.controls.front()}};
    const std::string& form = layout.controls.front().name;
    std::string pageControl;
    std::string page;
    std::array<bool, static_cast<std::size_t>(ControlKind::CheckBox) + 1> taken{};
    for (std::size_t i = 1; i < layout.controls.size(); ++i) {
        ControlRow row = layout.controls[i];
        bool& kindTaken = taken[static_cast<std::size_t>(row.kind)];
        if (kindTaken || row.kind == ControlKind::Form) continue;
        if (row.kind == ControlKind::Page && pageControl.empty()) continue;
        kindTaken = true;
        row.visible = true;
        row.enabled = true;
        switch (row.kind) {
            case ControlKind::PageControl:
                row.parent = form;
                pageControl = row.name;
                break;
            case ControlKind::Page:
                row.parent = pageControl;
                page = row.name;
                break;
            default:
                row.parent = page.empty() ? form : page;
                break;
        }
        sample.controls.push_back(std::move(row));
    }
    return sample;
}

// Every text of the window in the font its control shows it in, so that the fonts are loaded
// and the glyphs' measures cached where building the window finds them. The texts the window
// shows when it opens are drawn as well, caching their glyphs for its first paint; what is on
// the pages behind the first is left to be drawn when the member turns to them.
void DrawTexts(const FormLayout& layout) {
    struct Known {
        Font font;
        bool shown = false;  // when the window opens
        int pages = 0;       // of a page control: its pages so far
    };
    const std::vector<ControlId> parents = ParentIds(layout);
    std::vector<Known> known(layout.controls.size());
    QImage image(64, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlRow& row = layout.controls[i];
        Known* above = i > 0 ? &known[static_cast<std::size_t>(parents[i])] : nullptr;
        const Font font = row.look ? row.look->font : above ? above->font : Font{};
        // A page behind the first shows its caption on its tab, and nothing else.
        const bool pageBehind = row.kind == ControlKind::Page && above && above->pages++ > 0;
        const bool shown = (!above || above->shown) && row.visible;
        known[i] = {font, shown && !pageBehind};
        const QFont qtFont = qt::QtFont(font);
        const auto take = [&](const std::string& text) {
            if (shown) {
                painter.setFont(qtFont);
                painter.drawText(QPoint(0, 12), ToQt(text));
            } else {
                // Measuring alone caches the glyphs' measures.
                static_cast<void>(QFontMetrics(qtFont).horizontalAdvance(ToQt(text)));
            }
        };
        take(row.text);
        for (const std::string& item : row.items) take(item);
    }
}

void ReadyFor(const FormLayout& layout) {
    DrawTexts(layout);
    NoEvents events;
    const QtWindow sample(SampleOf(layout), events);
    const ControlRow& form = layout.controls.front();
    QImage image(std::max(form.box.w, 1), std::max(form.box.h, 1),
                 QImage::Format_ARGB32_Premultiplied);
    sample.Render(image);
}

// Once this window has been painted, and so is on screen, the next one is readied for while
// this one waits for the member; unless it has been closed already, when the work would only
// delay what comes after it.
void QtWindow::ReadyAfterFirstPaint() {
    const FormLayout* next = std::exchange(nextLayout, nullptr);
    if (next == nullptr || next == &layout_) return;
    class FirstPaint final : public QObject {
      public:
        FirstPaint(QWidget* form, const FormLayout& next)
            : QObject(form), form_(form), next_(next) {
            form->installEventFilter(this);
        }
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() != QEvent::Paint) return false;
            form_->removeEventFilter(this);
            QTimer::singleShot(0, form_, [form = form_, &next = next_] {
                if (!form->isVisible()) return;
                try {
                    ReadyFor(next);
                } catch (...) {
                    // Only speed is lost: the next window is built in full when its turn comes,
                    // and an error there goes to the error box as it always has.
                }
            });
            deleteLater();
            return false;
        }

      private:
        QWidget* form_;
        const FormLayout& next_;
    };
    new FirstPaint(form_.get(), *next);
}

void QtWindow::Show() {
    Place();
    open_ = true;
    ReadyAfterFirstPaint();
    form_->show();
}

void QtWindow::ShowModal() {
    Place();
    open_ = true;
    ReadyAfterFirstPaint();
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

// A click is a left press and a release over the same control, so pressing on one label and
// letting go over another does nothing.
void QtWindow::Pressed(QWidget* target, const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) pressed_ = target;
}

void QtWindow::Released(QWidget* target, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return;
    const bool click = pressed_ == target && target->rect().contains(event.position().toPoint());
    pressed_ = nullptr;
    if (!click) return;
    const ControlId id = ids_.value(target, -1);
    if (id >= 0 && !Row(id).onClick.empty()) events_.Clicked(id);
}

void QtWindow::PointerMoved(QWidget* target) {
    const ControlId id = ids_.value(target, -1);
    if (id >= 0 && !Row(id).onMouseMove.empty()) events_.MouseMoved(id);
}

void QtWindow::Closed() {
    if (!open_) return;
    open_ = false;
    if (modalLoop_ != nullptr) modalLoop_->quit();
    events_.Closed();
}

}  // namespace

std::unique_ptr<FaceWindow> CreateFaceWindow(const FormLayout& layout, WindowEvents& events) {
    return std::make_unique<QtWindow>(layout, events);
}

void PrepareWhileIdle(const FormLayout& next) {
    nextLayout = &next;
}

}  // namespace dbb::platform
