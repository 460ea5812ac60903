// Getting ready for the next window.
//
// The next window is built ahead (platform/built_ahead.h) once the window shown before it has
// been painted, whole at once, with the Qt event loop idle again. Its first paint is slow mostly
// for what has never run yet in the process: the fonts' engines and their glyphs drawn for the
// first time. That is done ahead as well, into an image.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/built_ahead.h"
#include "platform/face.h"
#include "platform/form.h"
#include "platform/qt/application.h"
#include "platform/qt/face_window.h"

namespace dbb::platform::qt {
namespace {

// The window shown next gets the next one ready once it is on screen; a later one does not.
bool readyAfterNextShow = false;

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
        const bool shown = row.kind == ControlKind::Page ? row.visible && form.ShownAtOpening(above)
                                                         : form.ShownAtOpening(id);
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

void DropAhead();

// Qt builds a window whole at once; rendering it once runs the paint code its first paint needs.
struct QtHooks {
    using Window = QtWindow;
    static std::unique_ptr<QtWindow> BuildHidden(const platform::Form& form, WindowEvents& events) {
        DrawTexts(form);
        auto window = std::make_unique<QtWindow>(form, events);
        const ControlRow& top = form.Row(0);
        QImage image(std::max(top.box.w, 1), std::max(top.box.h, 1),
                     QImage::Format_ARGB32_Premultiplied);
        window->Render(image);
        static const bool dropsAtTheEnd = [] {
            qAddPostRoutine(DropAhead);
            return true;
        }();
        static_cast<void>(dropsAtTheEnd);
        return window;
    }
    static void TakeOver(QtWindow& window, const platform::Form& form, WindowEvents& events) {
        window.ReportTo(form, events);
    }
};

BuiltAhead<QtHooks>& Ahead() {
    static BuiltAhead<QtHooks> ahead;
    return ahead;
}

// Widgets must go before the application does: a window never taken over goes with it.
void DropAhead() {
    Ahead().Drop();
}

}  // namespace

std::unique_ptr<QtWindow> TakeAhead(const platform::Form& form, WindowEvents& events) {
    return Ahead().Take(form, events);
}

// Once this window has been painted, and so is on screen, the next one is readied for while
// this one waits for the member; unless it has been closed already, when the work would only
// delay what comes after it.
void ReadyAfterFirstPaint(QWidget* shown) {
    if (!std::exchange(readyAfterNextShow, false) || !Ahead().Pending()) return;
    class FirstPaint final : public QObject {
      public:
        explicit FirstPaint(QWidget* form) : QObject(form), form_(form) {
            form->installEventFilter(this);
        }
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() != QEvent::Paint) return false;
            form_->removeEventFilter(this);
            QTimer::singleShot(0, form_, [form = form_] {
                if (form->isVisible()) Ahead().Step();
            });
            deleteLater();
            return false;
        }

      private:
        QWidget* form_;
    };
    new FirstPaint(shown);
}

}  // namespace dbb::platform::qt

namespace dbb::platform {

void PrepareWhileIdle(const FormLayout& next) {
    qt::Ahead().Expect(next);
    qt::readyAfterNextShow = true;
}

}  // namespace dbb::platform
