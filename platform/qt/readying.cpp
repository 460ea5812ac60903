// Getting ready for the next window.
//
// The next window is built while the window before waits for the member, hidden and reporting
// to nobody, and the program's window takes it over when the program makes it: the program
// still makes its windows in its own order, but the member no longer waits for the widgets.
// Its first paint is slow mostly for what has never run yet in the process: the fonts' engines
// and their glyphs drawn for the first time. That is done ahead as well, into an image.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/face.h"
#include "platform/form.h"
#include "platform/qt/application.h"
#include "platform/qt/face_window.h"

namespace dbb::platform::qt {
namespace {

// The layout of the window to be built next, until the window shown next takes it.
const FormLayout* nextLayout = nullptr;

// Nobody works the window built ahead until it is taken over: it is hidden.
class NoEvents final : public WindowEvents {
  public:
    void Clicked(ControlId /*control*/) override {}
    void PointerPressed(ControlId /*control*/) override {}
    void PointerReleased(ControlId /*over*/) override {}
    void Toggled(ControlId /*checkBox*/) override {}
    void PageChosen(ControlId /*pageControl*/) override {}
    void LineChosen(ControlId /*listBox*/) override {}
    void CommandChosen(int /*command*/) override {}
    void KeyTyped() override {}
    void MouseMoved(ControlId /*control*/) override {}
    std::u16string TypedUnit(ControlId /*box*/, char16_t unit) override { return {unit}; }
    std::optional<std::u16string> Inserting(ControlId /*box*/, std::u16string_view /*current*/,
                                            std::u16string_view inserted,
                                            std::size_t /*selectionStart*/,
                                            std::size_t /*selectionLength*/) override {
        return std::u16string(inserted);
    }
    bool TakesKey(ControlId /*focused*/, const KeyChord& /*chord*/) const override { return false; }
    void KeyPressed(ControlId /*focused*/, const KeyChord& /*chord*/) override {}
    void Closed() override {}
    bool Open() const override { return false; }
    bool Reachable(ControlId /*control*/) const override { return false; }
};

// Shown when the window opens: it and every row above it visible, and no page behind the first.
bool ShownAtOpening(const platform::Form& form, ControlId id) {
    for (ControlId at = id; at >= 0; at = form.Parent(at)) {
        if (!form.Row(at).visible || form.PageNumber(at) > 0) return false;
    }
    return true;
}

// Every text of the window in the font its control shows it in, so that the fonts are loaded
// and the glyphs' measures cached where building the window finds them. The texts the window
// shows when it opens are drawn as well, caching their glyphs for its first paint; what is on
// the pages behind the first is left to be drawn when the member turns to them.
void DrawTexts(const platform::Form& form) {
    QImage image(64, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (std::size_t i = 0; i < form.Size(); ++i) {
        const auto id = static_cast<ControlId>(i);
        const ControlRow& row = form.Row(id);
        // A page behind the first shows its caption on its tab, and nothing else.
        const ControlId above = form.Parent(id);
        const bool shown = row.kind == ControlKind::Page
                               ? row.visible && ShownAtOpening(form, above)
                               : ShownAtOpening(form, id);
        const QFont font = QtFont(form.LookOf(id).font);
        const auto take = [&](const std::string& text) {
            if (shown) {
                painter.setFont(font);
                painter.drawText(QPoint(0, 12), ToQt(text));
            } else {
                // Measuring alone caches the glyphs' measures.
                static_cast<void>(QFontMetrics(font).horizontalAdvance(ToQt(text)));
            }
        };
        take(row.text);
        for (const std::string& item : row.items) take(item);
    }
}

struct BuiltAhead {
    const FormLayout* layout = nullptr;
    std::unique_ptr<QtWindow> window;
};

BuiltAhead& Ahead() {
    static BuiltAhead ahead;
    return ahead;
}

// Widgets must go before the application does: a window never taken over goes with it.
void DropAhead() {
    Ahead() = {};
}

void ReadyFor(const FormLayout& layout) {
    static NoEvents nobody;
    auto form = std::make_unique<const platform::Form>(layout);
    DrawTexts(*form);
    auto window = std::make_unique<QtWindow>(std::move(form), nobody);
    const ControlRow& top = layout.controls.front();
    QImage image(std::max(top.box.w, 1), std::max(top.box.h, 1),
                 QImage::Format_ARGB32_Premultiplied);
    window->Render(image);
    static const bool dropsAtTheEnd = [] {
        qAddPostRoutine(DropAhead);
        return true;
    }();
    static_cast<void>(dropsAtTheEnd);
    Ahead() = {&layout, std::move(window)};
}

}  // namespace

// Once this window has been painted, and so is on screen, the next one is readied for while
// this one waits for the member; unless it has been closed already, when the work would only
// delay what comes after it.
std::unique_ptr<QtWindow> TakeAhead(const FormLayout& layout) {
    if (Ahead().layout != &layout) return nullptr;
    Ahead().layout = nullptr;
    return std::move(Ahead().window);
}

void ReadyAfterFirstPaint(QWidget* shown, const FormLayout& shownLayout) {
    const FormLayout* next = std::exchange(nextLayout, nullptr);
    if (next == nullptr || next == &shownLayout) return;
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
                    // Only speed is lost: the next window is built when its turn comes, and an
                    // error there goes to the error box as it always has.
                    DropAhead();
                }
            });
            deleteLater();
            return false;
        }

      private:
        QWidget* form_;
        const FormLayout& next_;
    };
    new FirstPaint(shown, *next);
}

}  // namespace dbb::platform::qt

namespace dbb::platform {

void PrepareWhileIdle(const FormLayout& next) {
    qt::DropAhead();
    qt::nextLayout = &next;
}

}  // namespace dbb::platform
