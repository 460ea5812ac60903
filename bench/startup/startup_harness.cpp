// One start-up, then quit, once the first window has been painted:
//   --full   the program's own start-up (the welcome dialog shown without waiting for it)
//   --bare   a plain window of the wizard's size
//   --text   the same plain window showing one line of Chinese in the window font, to tell
//            what any window with Chinese text costs from what the program's windows cost
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "app/application.h"
#include "app/fonts.h"

namespace {

// Quits after the first window's first paint.
class FirstPaint final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    const char* variant = argc > 1 ? argv[1] : "--bare";
    dbb::Application application(argc, argv);
    FirstPaint firstPaint;
    application.installEventFilter(&firstPaint);
    if (std::strcmp(variant, "--full") == 0) {
        return dbb::RunProgram(application, dbb::Welcome::DontWait);
    }
    QWidget window;
    window.setFixedSize(471, 342);
    if (std::strcmp(variant, "--text") == 0) {
        dbb::InstallFontSubstitutions();
        auto* label = new QLabel(QStringLiteral("栖梧文苑 点兵簿"), &window);
        label->setFont(dbb::WindowFont());
    }
    window.show();
    return dbb::Application::exec();
}
