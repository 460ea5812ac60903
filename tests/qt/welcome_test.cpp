// The welcome dialog driven through its window, as the window system would: keys, clicks and
// pointer moves go to the QWindow and Qt routes them to the control under the pointer.
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "app/help.h"
#include "dbb_config.h"
#include "fixture.h"

namespace {

// Stands in for the browser: the addresses the program asked the desktop to open.
class Browser final : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    // Found by its name, "open", when Qt hands over an address, so it must stay a slot with this
    // name and a QUrl parameter.
    void open(const QUrl& url) { opened.append(url); }
};

// A point of the background that no label covers.
const QPoint kBackground(4, 4);

// Both looks are spelled exactly as LookOf builds them: weight, underline, then the text colour as
// #rrggbb.
const QString kRest = QStringLiteral("bold, plain, #0000ff");
const QString kHovered = QStringLiteral("bold, underlined, #00ff00");

// Folds three properties into one string so that a single comparison covers them and a failure
// prints the whole look. A bold blue link without underline gives "bold, plain, #0000ff".
QString LookOf(const QLabel* link) {
    return QStringLiteral("%1, %2, %3")
        .arg(link->font().bold() ? "bold" : "regular",
             link->font().underline() ? "underlined" : "plain",
             link->palette().color(QPalette::WindowText).name());
}

}  // namespace

// Each test starts with a fresh dialog already on screen, a spy counting its endings and an empty
// list of opened addresses, all made in init and taken down in cleanup.
class QtWelcomeTest : public QtFaceFixture {
    Q_OBJECT

    Browser browser_;
    std::unique_ptr<dbb::TForm_Help> help_;
    std::unique_ptr<QSignalSpy> finished_;

    QWidget* Dialog() { return Top(help_->Window()); }
    // Null until the dialog has a native window, so it is of use only after the dialog has been
    // shown.
    QWindow* Handle() { return Dialog()->windowHandle(); }
    QLabel* Label(const char* name) { return Find<QLabel>(help_->Window(), name); }
    // A label's geometry is in its parent's coordinates, yet the tests use this point as a
    // position in the window. That holds while the label's parent fills the window from its top
    // left corner.
    QPoint CentreOf(const char* name) { return Label(name)->geometry().center(); }
    // Closed exactly once: a second close would run a second modal ending.
    bool ClosedOnce() {
        return finished_->count() == 1 && !help_->Window().IsOpen() && !Dialog()->isVisible();
    }
    // Not simply the opposite of ClosedOnce: a dialog that finished twice satisfies neither.
    bool Open() const { return finished_->isEmpty() && help_->Window().IsOpen(); }

  private slots:
    void init() {
        QtFaceFixture::init();
        browser_.opened.clear();
        for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
            // Both schemes are diverted before the dialog appears, so a click on the link fills
            // the list instead of starting a real browser.
            QDesktopServices::setUrlHandler(scheme, &browser_, "open");
        }
        help_ = std::make_unique<dbb::TForm_Help>();
        help_->Window().Show();
        finished_ =
            std::make_unique<QSignalSpy>(qobject_cast<QDialog*>(Dialog()), &QDialog::finished);
        // The tests send their input to the native window, so they wait until it is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(Dialog()));
    }
    void cleanup() {
        // The spy goes before the dialog it watches. The address handlers are registered for the
        // whole process, so they are withdrawn after every test.
        finished_.reset();
        help_.reset();
        for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
        QtFaceFixture::cleanup();
    }

    // Neither the key nor its text settles the outcome alone. Tab closes with "\t" but Ctrl+Tab,
    // carrying the same text, does not; Ctrl+A closes with the control character 1, while Ctrl+1
    // carries a plain "1" and leaves the dialog open.
    void aKeyThatTypesACharacterClosesTheDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");  // what the platform's keyboard layer gives the key
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << int(Qt::Key_Q) << "q" << 0 << true;
        QTest::newRow("shifted letter") << int(Qt::Key_Q) << "Q" << int(Qt::ShiftModifier) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << 0 << true;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << 0 << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "\t" << 0 << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << 0 << true;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << 0 << true;
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << "\r" << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "\x01" << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << "\t" << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << "1" << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << "=" << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << "" << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("arrow") << int(Qt::Key_Left) << "" << 0 << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << "" << 0 << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << int(Qt::ShiftModifier) << false;
    }
    void aKeyThatTypesACharacterClosesTheDialog() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        // The text is passed explicitly because the rows depend on it. Click sends a press and
        // then a release, so ClosedOnce also shows that the release does not end the dialog a
        // second time.
        QTest::sendKeyEvent(QTest::Click, Handle(), Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QVERIFY(closes ? ClosedOnce() : Open());
    }

    void aClickOnTheBackgroundOrATitleClosesTheDialog_data() {
        QTest::addColumn<QString>("target");  // empty: the background
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("closes");
        QTest::newRow("background") << "" << int(Qt::LeftButton) << true;
        for (const char* title : {"Label20", "Label6", "Label28", "Label25", "Label9"}) {
            QTest::newRow(title) << title << int(Qt::LeftButton) << true;
        }
        // These labels lie on the same background, but a click on them must not count as one on
        // the background behind them.
        for (const char* plain : {"Label1", "Label2", "Label3"}) {
            QTest::newRow(plain) << plain << int(Qt::LeftButton) << false;
        }
        QTest::newRow("right button on background") << "" << int(Qt::RightButton) << false;
        QTest::newRow("right button on Label20") << "Label20" << int(Qt::RightButton) << false;
    }
    void aClickOnTheBackgroundOrATitleClosesTheDialog() {
        QFETCH(QString, target);
        QFETCH(int, button);
        QFETCH(bool, closes);
        // An empty target selects the fixed background point; a name selects the middle of that
        // label.
        const QPoint at = target.isEmpty() ? kBackground : CentreOf(qPrintable(target));
        QTest::mouseClick(Handle(), Qt::MouseButton(button), {}, at);
        QVERIFY(closes ? ClosedOnce() : Open());
        // Checked for each row, since closing the dialog must not open the forum as well.
        QVERIFY(browser_.opened.isEmpty());
    }

    // Either place closes the dialog when clicked on its own. Qt sends the release to the widget
    // that took the press, so here the title gets a release outside itself and the background gets
    // no press at all.
    void aPressOnATitleLetGoOverTheBackgroundIsNoClick() {
        QTest::mousePress(Handle(), Qt::LeftButton, {}, CentreOf("Label20"));
        QTest::mouseMove(Handle(), kBackground);
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, kBackground);
        QVERIFY(Open());
    }

    void theLinkOpensTheForumEveryTimeAndLeavesTheDialogOpen() {
        const QUrl forum(QString::fromUtf8(DBB_FORUM_ADDRESS));
        QTest::mouseClick(Handle(), Qt::LeftButton, {}, CentreOf("Label13"));
        QCOMPARE(browser_.opened, QList<QUrl>{forum});
        QTest::mouseClick(Handle(), Qt::LeftButton, {}, CentreOf("Label13"));
        // The list keeps growing within a test, so the second click must give two entries, not one
        // replaced.
        QCOMPARE(browser_.opened, (QList<QUrl>{forum, forum}));
        QVERIFY(Open());

        // The hidden twin carries the same handler, but nobody can click what is not shown: a
        // click handed to it anyway reaches nothing.
        QLabel* twin = Label("Label22");
        QVERIFY(!twin->isVisible());
        QTest::mouseClick(twin, Qt::LeftButton);
        QCOMPARE(browser_.opened.size(), 2);
        QVERIFY(Open());
    }

    void theLinkTurnsHoveredUnderThePointerAndOnlyTheBackgroundRestoresIt() {
        QLabel* link = Label("Label13");
        QLabel* twin = Label("Label22");
        QCOMPARE(LookOf(link), kRest);
        // Kept to show later that neither turning hovered nor going back moves or resizes the
        // label.
        const QRect resting = link->geometry();

        // Qt drops a move to where the pointer already is, so start from a known place.
        QTest::mouseMove(Handle(), kBackground);
        QCOMPARE(LookOf(link), kRest);
        QTest::mouseMove(Handle(), CentreOf("Label13"));
        QCOMPARE(LookOf(link), kHovered);
        QCOMPARE(LookOf(twin), kRest);
        // The underline shows inside the label, which keeps its place and size.
        QCOMPARE(link->geometry(), resting);
        const QFontMetrics metrics(link->font());
        // The sum is the underline's lower edge measured from the top of the text line. With an
        // ascent of 11, an underline position of 1 and a line width of 1, the label would have to
        // be at least 13 high.
        QVERIFY(metrics.ascent() + metrics.underlinePos() + metrics.lineWidth() <= link->height());

        // Onto a plain label, a title, or out of the window: still hovered.
        QTest::mouseMove(Handle(), CentreOf("Label1"));
        QCOMPARE(LookOf(link), kHovered);
        QTest::mouseMove(Handle(), CentreOf("Label25"));
        QCOMPARE(LookOf(link), kHovered);
        // Leaving is delivered by hand to the link and to the dialog, so a handler on either one
        // that restored the look would be caught.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QCoreApplication::sendEvent(Dialog(), &leave);
        QCOMPARE(LookOf(link), kHovered);

        // The hidden twin turns hovered only under its own pointer; the background resets both.
        QMouseEvent overTwin(QEvent::MouseMove, QPointF(2, 2), twin->mapToGlobal(QPointF(2, 2)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // A hidden label is never under the pointer for Qt's routing, so the move is built here
        // and sent straight to it.
        QCoreApplication::sendEvent(twin, &overTwin);
        QCOMPARE(LookOf(twin), kHovered);
        QTest::mouseMove(Handle(), kBackground);
        QCOMPARE(LookOf(link), kRest);
        QCOMPARE(LookOf(twin), kRest);
        QCOMPARE(link->geometry(), resting);
        QVERIFY(Open());
    }

    void theCloseBoxClosesTheDialog() {
        // Closing the native window takes the same path as the window frame's close button, not
        // the program's own Close.
        QVERIFY(Handle()->close());
        QVERIFY(ClosedOnce());
    }

    void aModalRunEndsOnAKey() {
        // The dialog from init is already shown, so the modal run gets a new one. The spy still
        // belongs to the earlier dialog, which is why this test asks IsOpen and not ClosedOnce.
        help_ = std::make_unique<dbb::TForm_Help>();
        ExpectModal(QString::fromStdString(help_->Window().Layout().controls.front().name));
        bool stuck = false;
        // Queued first because ShowModal does not return until the dialog ends; the key is sent
        // from inside the modal loop, once the dialog is on screen.
        QTimer::singleShot(0, this, [this] {
            if (QTest::qWaitForWindowExposed(Dialog())) QTest::keyClick(Handle(), Qt::Key_Escape);
        });
        QTimer guard;
        guard.setSingleShot(true);
        // If the key fails to end the run, this closes the dialog after 5000 ms, so the test fails
        // instead of hanging.
        connect(&guard, &QTimer::timeout, this, [this, &stuck] {
            stuck = true;
            help_->Window().Close();
        });
        guard.start(5000);
        help_->ShowModal();
        // The dialog is closed whether the key or the guard ended it; only this flag tells the two
        // apart.
        QVERIFY(!stuck);
        QVERIFY(!help_->Window().IsOpen());
    }
};

// The result is 0 when all tests pass, and main combines it with the other suites' results, so any
// other value makes the whole program fail.
int RunWelcomeTests(int argc, char** argv) {
    QtWelcomeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "welcome_test.moc"
