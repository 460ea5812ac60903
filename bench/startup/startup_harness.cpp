// One start-up, then quit, once the program's windows have been painted:
//   --full   the program's own start-up: the welcome dialog, closed as soon as it is painted,
//            then the wizard window until its first paint
//   --bare   a plain window of the wizard's size
//   --text   the same plain window showing one line of Chinese in the window font, to tell
//            what any window with Chinese text costs from what the program's windows cost
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "app/application.h"
#include "platform/qt/application.h"

namespace {

// Closes every window but the last after its first paint, as a member who closes the welcome
// dialog at once; quits after the last one's first paint.
class FirstPaints final : public QObject {
  public:
    explicit FirstPaints(int windows) : windows_(windows) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || painted_.contains(window)) return false;
        painted_.insert(window);
        if (painted_.size() < windows_) {
            QTimer::singleShot(0, window, &QWidget::close);
        } else {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

  private:
    int windows_;
    QSet<QObject*> painted_;
};

}  // namespace

int main(int argc, char* argv[]) {
    const char* variant = argc > 1 ? argv[1] : "--bare";
    const QApplication application(argc, argv);
    dbb::platform::qt::SetUpApplication();
    const bool full = std::strcmp(variant, "--full") == 0;
    FirstPaints firstPaints(full ? 2 : 1);
    QApplication::instance()->installEventFilter(&firstPaints);
    if (full) return dbb::RunProgram();

    QWidget window;
    window.setFixedSize(471, 342);
    if (std::strcmp(variant, "--text") == 0) {
        auto* label = new QLabel(QStringLiteral("栖梧文苑 点兵簿"), &window);
        label->setFont(dbb::platform::qt::QtFont(dbb::platform::Font{}));
    }
    window.show();
    return QApplication::exec();
}
