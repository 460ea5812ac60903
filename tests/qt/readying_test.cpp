// Getting ready for the wizard while the welcome dialog waits for the member: the work happens
// once the dialog is on screen, builds the wizard hidden for the program to take over, shows
// nothing and never runs after the dialog has gone.
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "app/help.h"
#include "fixture.h"
#include "platform/face.h"
#include "platform/window.h"
#include "resources/layouts.h"

namespace {

// Everything the application sees of widgets outside the dialog: those polished (built and
// drawn for the first time) and the windows shown.
class Onlooker final : public QObject {
  public:
    // closeOnFirstPaint: closes the dialog as soon as it has been painted, before anything
    // queued behind the paint.
    explicit Onlooker(const QWidget* dialog, bool closeOnFirstPaint = false)
        : dialog_(dialog), closeOnFirstPaint_(closeOnFirstPaint) {
        QApplication::instance()->installEventFilter(this);
    }
    ~Onlooker() override { QApplication::instance()->removeEventFilter(this); }
    Onlooker(const Onlooker&) = delete;
    Onlooker& operator=(const Onlooker&) = delete;

    QSet<QString> polishedNames;
    QStringList shownWindows;
    bool dialogPainted = false;
    // Something outside the dialog was built before the dialog was first painted.
    bool builtAheadOfDialog = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) return false;
        if (widget->window() != dialog_) {
            if (event->type() == QEvent::Polish) {
                polishedNames.insert(widget->objectName());
                builtAheadOfDialog |= !dialogPainted;
            }
            if (event->type() == QEvent::Show && widget->isWindow()) {
                shownWindows.append(widget->objectName());
            }
        } else if (widget == dialog_ && event->type() == QEvent::Paint) {
            dialogPainted = true;
            if (!closeOnFirstPaint_) return false;
            closeOnFirstPaint_ = false;
            QTimer::singleShot(0, widget, [dialog = QPointer<QWidget>(widget)] {
                if (dialog) dialog->close();
            });
        }
        return false;
    }

  private:
    const QWidget* dialog_;
    bool closeOnFirstPaint_;
};

}  // namespace

class QtReadyingTest : public QtFaceFixture {
    Q_OBJECT

    std::unique_ptr<dbb::TForm_Help> help_;

    QWidget* Dialog() { return Top(help_->Window()); }

  private slots:
    void init() {
        QtFaceFixture::init();
        dbb::platform::PrepareWhileIdle(dbb::MainFormLayout());
        help_ = std::make_unique<dbb::TForm_Help>();
    }
    void cleanup() {
        help_.reset();
        QtFaceFixture::cleanup();
    }

    void theWizardIsBuiltHiddenOnceTheDialogIsOnScreenAndTheProgramTakesItOver() {
        const QWidgetList before = QApplication::topLevelWidgets();
        const Onlooker onlooker(Dialog());
        QVERIFY(ShowActive(help_->Window()));
        const QString wizardName =
            QString::fromStdString(dbb::MainFormLayout().controls.front().name);
        QTRY_VERIFY(onlooker.polishedNames.contains(wizardName));
        QVERIFY(!onlooker.builtAheadOfDialog);
        QVERIFY(onlooker.shownWindows.isEmpty());
        QCOMPARE(QApplication::activeWindow(), Dialog());
        QVERIFY(help_->Window().IsOpen());
        // One window more, the wizard, hidden.
        QWidgetList added = QApplication::topLevelWidgets();
        for (QWidget* known : before) added.removeAll(known);
        QCOMPARE(added.size(), 1);
        QWidget* const builtAhead = added.front();
        QCOMPARE(builtAhead->objectName(), wizardName);
        QVERIFY(!builtAhead->isVisible());

        // The program makes its wizard once the dialog has gone: it is that window, and what
        // the member does there reaches the program's handlers.
        help_->Window().Close();
        dbb::platform::Window wizard(dbb::MainFormLayout());
        QCOMPARE(Top(wizard), builtAhead);
        bool clicked = false;
        wizard.On("Btn_Nex1Click", [&clicked] { clicked = true; });
        QVERIFY(ShowActive(wizard));
        Click(builtAhead->findChild<QWidget*>(QStringLiteral("Btn_Nex1")));
        QVERIFY(clicked);
        // Its boxes take text now that the program owns it, as they took none while hidden.
        auto* age = builtAhead->findChild<QWidget*>(QStringLiteral("Edit_Age"));
        age->setFocus();
        Type(age, QStringLiteral("5"));
        QCOMPARE(wizard.Text("Edit_Age"), std::string("205"));
    }

    void nothingIsReadiedOnceTheDialogHasClosed() {
        const Onlooker onlooker(Dialog(), true);
        help_->Window().Show();
        QTRY_VERIFY(!help_->Window().IsOpen());
        // Time enough for anything queued behind the paint to have run.
        QTest::qWait(100);
        QVERIFY(onlooker.polishedNames.isEmpty());
    }

    // The layout is for the window shown next only: a later window does not take it up.
    void aLaterWindowDoesNotReadyForTheWizard() {
        {
            const Onlooker closer(Dialog(), true);
            help_->Window().Show();
            QTRY_VERIFY(!help_->Window().IsOpen());
        }
        help_ = std::make_unique<dbb::TForm_Help>();
        const Onlooker onlooker(Dialog());
        help_->Window().Show();
        QVERIFY(QTest::qWaitForWindowExposed(Dialog()));
        QTest::qWait(100);
        QVERIFY(onlooker.polishedNames.isEmpty());
    }
};

int RunReadyingTests(int argc, char** argv) {
    QtReadyingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "readying_test.moc"
