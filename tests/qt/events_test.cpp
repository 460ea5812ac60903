// The member's doings in the Qt widgets reaching the handlers the layout names, once each and
// after the widget shows the change, while the program's own changes reach none.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "platform/face.h"
#include "resources/layouts.h"

using dbb::platform::ControlKind;
using dbb::platform::ControlRow;
using dbb::platform::Window;

namespace {

// The page a row's control stands on, by its place among the pages.
int PageOf(const Window& window, const ControlRow& row) {
    // Climbs from the row to the nearest Page row, itself included, so the row has to be a page or
    // stand on one.
    std::string name = row.name;
    while (window.Row(name).kind != ControlKind::Page) name = window.Row(name).parent;
    int index = 0;
    for (const ControlRow& other : window.Layout().controls) {
        // The name is compared before the count goes up, so a page does not count itself: the
        // third Page row gives 2. Page rows are counted across the whole layout, whatever their
        // parent.
        if (other.name == name) return index;
        if (other.kind == ControlKind::Page) ++index;
    }
    return -1;
}

}  // namespace

// Each test gets a fresh window whose handlers write to ran_. A test drives the widgets and
// compares what TakeRan gives, or binds a handler of its own that notes the window's state as it
// runs.
class QtEventsTest : public QtFaceFixture {
    Q_OBJECT

    std::unique_ptr<Window> window_;
    // What ran: each handler's name with the control it served.
    std::vector<std::string> ran_;

    // The wizard's window, every handler its layout names bound to a recorder.
    void Open() {
        window_ = std::make_unique<Window>(dbb::MainFormLayout());
        for (const ControlRow& row : window_->Layout().controls) {
            for (const std::string* handler : {&row.onClick, &row.onChange}) {
                if (handler->empty()) continue;
                // Sender() is asked when the handler runs, not when it is bound, so a handler name
                // that several rows share is still recorded with the control it served.
                window_->On(*handler, [this, name = *handler] {
                    ran_.push_back(name + " for " + window_->Sender());
                });
            }
        }
        QVERIFY(ShowActive(*window_));
    }

    // Empties the record as it hands it over, so the next comparison sees only what ran since this
    // one.
    std::vector<std::string> TakeRan() { return std::exchange(ran_, {}); }

    QTabBar* Tabs() { return Find<QTabWidget>(*window_, "PageControl")->tabBar(); }

  private slots:
    // Hides the fixture's slot of the same name and so has to call it. It goes first, so that a
    // box shown while the window is built is already recorded.
    void init() {
        QtFaceFixture::init();
        ran_.clear();
        Open();
    }
    void cleanup() {
        // The window goes while boxes are still recorded, so one shown as it is torn down is
        // caught by the fixture's check.
        window_.reset();
        QtFaceFixture::cleanup();
    }

    void aClickOnAnEnabledButtonRunsItsHandlerOnce_data() {
        QTest::addColumn<QString>("button");
        for (const ControlRow& row : dbb::MainFormLayout().controls) {
            if (row.kind == ControlKind::Button) {
                QTest::newRow(row.name.c_str()) << QString::fromStdString(row.name);
            }
        }
    }
    void aClickOnAnEnabledButtonRunsItsHandlerOnce() {
        QFETCH(QString, button);
        const std::string name = button.toStdString();
        const ControlRow& row = window_->Row(name);
        window_->ShowPage("PageControl", PageOf(*window_, row));
        auto* widget = Find<QPushButton>(*window_, name);
        // A button the layout disables is clicked first to show that nothing runs, then enabled so
        // that the rest of the case holds for it too.
        if (!row.enabled) {
            Click(widget);
            QCOMPARE(TakeRan(), std::vector<std::string>{});
            window_->SetEnabled(name, true);
        }
        Click(widget);
        // The whole list is compared, so a handler that ran twice, another handler or the wrong
        // sender all fail here.
        QCOMPARE(TakeRan(), std::vector<std::string>{row.onClick + " for " + name});
        // The keyboard presses it as well: the space bar, Enter and the keypad's Enter.
        widget->setFocus();
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Space, Qt::NoModifier},
            {Qt::Key_Return, Qt::NoModifier},
            {Qt::Key_Enter, Qt::KeypadModifier},
        };
        for (const auto& [key, modifiers] : keys) {
            QTest::keyClick(widget, key, modifiers);
            QCOMPARE(TakeRan(), std::vector<std::string>{row.onClick + " for " + name});
        }
    }

    // The control that has the keyboard's focus, by its row's name.
    std::string Focused() const {
        // The focus may sit on an inner widget that no row names, such as the tab bar inside a tab
        // widget, so the search climbs to the nearest parent that has a row. Without one the name
        // is empty.
        for (QWidget* at = QApplication::focusWidget(); at != nullptr; at = at->parentWidget()) {
            if (window_->Has(at->objectName().toStdString())) return at->objectName().toStdString();
        }
        return {};
    }

    // Tab walks the page shown in the layout's keyboard order, round the ends, past what is
    // disabled, and Shift+Tab walks back: the window decides, not Qt's own focus chain.
    void tabWalksTheLayoutsKeyboardOrderAndShiftTabWalksBack() {
        const dbb::platform::Form& form = window_->Resolved();
        std::vector<std::string> stops;
        // Tells KeyboardOrder which page each page control shows, so that the stops are those of
        // the page in view.
        const auto shown = [this, &form](dbb::platform::ControlId pageControl) {
            return window_->PageIndex(form.Row(pageControl).name);
        };
        for (const dbb::platform::ControlId id : form.KeyboardOrder(shown)) {
            if (window_->Enabled(form.Row(id).name)) stops.push_back(form.Row(id).name);
        }
        QVERIFY(stops.size() > 3);
        // Starting on the last stop makes the first Tab go round the end. With stops A, B, C the
        // walk starts on C and gives A, B, C, the same list as stops.
        window_->SetFocus(stops.back());
        std::vector<std::string> walked;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.push_back(Focused());
        }
        QCOMPARE(walked, stops);
        std::vector<std::string> back;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back.push_back(Focused());
        }
        // The walk back starts on the last stop again: from C it gives B, A, C. That is the
        // reversed list without its first entry, with the last stop added at the end.
        std::vector<std::string> expected(stops.rbegin() + 1, stops.rend());
        expected.push_back(stops.back());
        QCOMPARE(back, expected);
        // Moving the focus alone, over buttons and boxes too, must run no handler.
        QCOMPARE(TakeRan(), std::vector<std::string>{});
    }

    void aCheckBoxRunsItsHandlerOnceForEveryChangeAfterTheChange() {
        window_->ShowPage("PageControl", PageOf(*window_, window_->Row("CB_S07")));
        auto* box = Find<QCheckBox>(*window_, "CB_S07");
        std::vector<bool> seen;
        // The mark is read inside the handler, so a handler that ran before the box changed would
        // record the old value.
        window_->On("CB_S07Click", [&] { seen.push_back(window_->Checked("CB_S07")); });

        Click(box);                            // the member's change
        window_->SetChecked("CB_S07", false);  // the program's change
        window_->SetChecked("CB_S07", false);  // no change at all
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        window_->SetChecked("CB_S07", true);
        // The click gives true, the first SetChecked false and the space bar true. The second
        // SetChecked(false) and the final SetChecked(true) find the box already so and add
        // nothing. Unlike a page change, a program's change of the mark does run the handler.
        QCOMPARE(seen, (std::vector<bool>{true, false, true}));
        QVERIFY(box->isChecked());
    }

    // A rule that refuses a tick sets the box back: the handler runs once more, nested, and the
    // box shows the mark taken back.
    void aCheckBoxSetBackInsideItsHandlerRunsItOnceMore() {
        window_->ShowPage("PageControl", PageOf(*window_, window_->Row("CB_S45")));
        auto* box = Find<QCheckBox>(*window_, "CB_S45");
        std::vector<bool> seen;
        window_->On("CB_S45Click", [&] {
            seen.push_back(window_->Checked("CB_S45"));
            // The nested run finds the box clear and stops here. As each run records before it
            // acts, the order is true, then false.
            if (window_->Checked("CB_S45")) window_->SetChecked("CB_S45", false);
        });
        Click(box);
        QCOMPARE(seen, (std::vector<bool>{true, false}));
        QVERIFY(!box->isChecked());
    }

    void theMembersTabChangeRunsTheChangeHandlerOnceWithTheNewPageShown_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("arrow key on the tabs") << "arrow";
        QTest::newRow("Ctrl+Tab") << "ctrl+tab";
        QTest::newRow("wheel over the tabs") << "wheel";
    }
    void theMembersTabChangeRunsTheChangeHandlerOnceWithTheNewPageShown() {
        QFETCH(QString, way);
        const std::string handler = window_->Row("PageControl").onChange;
        std::vector<int> seen;
        // The page is read while the handler runs, so the 1 expected below also shows that the new
        // page was already current.
        window_->On(handler, [&] { seen.push_back(window_->PageIndex("PageControl")); });
        QTabBar* tabs = Tabs();
        if (way == u"mouse") {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        } else if (way == u"arrow") {
            // The arrow key, Ctrl+Tab and the wheel each move one page on, so the expected 1 rests
            // on the window opening at page 0.
            tabs->setFocus();
            QTest::keyClick(tabs, Qt::Key_Right);
        } else if (way == u"ctrl+tab") {
            QTest::keyClick(Find<QTabWidget>(*window_, "PageControl"), Qt::Key_Tab,
                            Qt::ControlModifier);
        } else {
            const QPointF at = tabs->tabRect(0).center();
            // An angle of -120 is one notch of the wheel towards the user, which moves the tab bar
            // one tab forward.
            QWheelEvent wheel(at, tabs->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(tabs, &wheel);
        }
        QCOMPARE(seen, std::vector<int>{1});
    }

    // The wizard sends the member back to its page from the handler; that change is the
    // program's, so the handler does not run again.
    void aPageShownByTheProgramRunsNoHandlerInsideTheChangeHandlerOrOutside() {
        int runs = 0;
        window_->On(window_->Row("PageControl").onChange, [&] {
            ++runs;
            // If this change ran the handler again, runs would pass 1.
            window_->ShowPage("PageControl", 0);
        });
        QTabBar* tabs = Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
        QCOMPARE(runs, 1);
        QCOMPARE(window_->PageIndex("PageControl"), 0);
        // The window's own index and Qt's tab widget are both asked, since the two must agree
        // after a change made inside the handler.
        QCOMPARE(Find<QTabWidget>(*window_, "PageControl")->currentIndex(), 0);
        window_->ShowPage("PageControl", 3);
        QCOMPARE(runs, 1);
        QCOMPARE(window_->PageIndex("PageControl"), 3);
    }

    void closingTheWindowByItsCloseBoxOrByTheProgramEndsIt_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close box") << true;
        QTest::newRow("program") << false;
    }
    void closingTheWindowByItsCloseBoxOrByTheProgramEndsIt() {
        QFETCH(bool, closeBox);
        QWidget* top = Top(*window_);
        if (closeBox) {
            // Closing through the native window's handle sends the widget a close event, as the
            // close box does, without going through Window::Close.
            QVERIFY(top->windowHandle()->close());
        } else {
            window_->Close();
        }
        QVERIFY(!window_->IsOpen());
        // The widget is asked after the close, so closing has to hide it and not delete it.
        QVERIFY(!top->isVisible());
    }

    void theMessageLoopEndsWhenTheMainWindowCloses() {
        bool stuck = false;
        // A timer of 0 fires only once events are processed, so the close comes from inside the
        // loop started below.
        QTimer::singleShot(0, this, [this] { window_->Close(); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&stuck] {
            stuck = true;
            QCoreApplication::quit();
        });
        // A loop that outlives the close is ended after 5 seconds, and stuck then fails the test
        // instead of leaving it to hang.
        guard.start(5000);
        dbb::platform::RunMessageLoop();
        QVERIFY(!stuck);
        QVERIFY(!window_->IsOpen());
    }
};

int RunEventsTests(int argc, char** argv) {
    QtEventsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "events_test.moc"
