// The welcome dialog driven through its window, as the window system would: keys, clicks and
// pointer moves go to the QWindow and Qt routes them to the control under the pointer.
#include "app/help.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "app/fonts.h"
#include "dbb_config.h"

using dbb::TForm_Help;

namespace {

// Each test builds its own one of these, so no dialog state passes from one test to the next. The
// URL opener captures `this`, so the object has to stay where it was built. Members are destroyed
// in reverse order, which lets the spy go before the dialog it watches.
struct ShownDialog {
    std::unique_ptr<TForm_Help> dialog = std::make_unique<TForm_Help>();
    QList<QUrl> opened;
    std::unique_ptr<QSignalSpy> finished;

    // The opener and the spy are in place before show(), so nothing the dialog emits or opens once
    // visible can be missed. The opener only records the address; no browser starts.
    ShownDialog() {
        dialog->SetUrlOpener([this](const QUrl& url) { opened.append(url); });
        finished = std::make_unique<QSignalSpy>(dialog.get(), &QDialog::finished);
        dialog->show();
    }
    // Runs the event loop until the window is exposed or the wait times out. Tests check this
    // before sending input.
    bool exposed() { return QTest::qWaitForWindowExposed(dialog.get()); }
    // Null until show() has created the native window, which the constructor does.
    QWindow* window() { return dialog->windowHandle(); }
    // An unknown name gives null, and the callers dereference the result unchecked, so the names
    // must match the dialog's object names exactly.
    QLabel* label(const char* name) {
        return dialog->findChild<QLabel*>(QString::fromLatin1(name));
    }
    // geometry() is relative to the label's parent. The result serves as a window position because
    // the labels stand directly on the dialog.
    QPoint centreOf(const char* name) { return label(name)->geometry().center(); }
    // Closed exactly once: a second close would run a second modal ending.
    bool closedOnce() const { return finished->count() == 1 && !dialog->isVisible(); }
    bool open() const { return finished->isEmpty() && dialog->isVisible(); }
};

// A point of the background that no label covers.
const QPoint kBackground(4, 4);

// Both constants are in the format look() builds: weight, underline, then the colour as lower-case
// #rrggbb, the form QColor::name() returns.
const QString kRest = QStringLiteral("bold, plain, #0000ff");
const QString kHovered = QStringLiteral("bold, underlined, #00ff00");

QString look(const QLabel* link) {
    return QStringLiteral("%1, %2, %3")
        .arg(link->font().bold() ? "bold" : "regular",
             link->font().underline() ? "underlined" : "plain",
             link->palette().color(QPalette::WindowText).name());
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// it is named after, and initTestCase runs once before all of them.
class HelpTest : public QObject {
    Q_OBJECT

  private slots:
    // Has to precede the first dialog, so that its fonts are resolved with the substitutions
    // already installed.
    void initTestCase() { dbb::InstallFontSubstitutions(); }

    // The rows follow one rule: a key that comes with text closes the dialog, a key with empty
    // text leaves it open. Column names must match the QFETCH names in keys().
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");  // what the platform's keyboard layer gives the key
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << int(Qt::Key_Q) << "q" << 0 << true;
        QTest::newRow("shifted letter") << int(Qt::Key_Q) << "Q" << int(Qt::ShiftModifier) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << 0 << true;
        QTest::newRow("space") << int(Qt::Key_Space) << " " << 0 << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << "\r" << 0 << true;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << 0 << true;
        QTest::newRow("arrow") << int(Qt::Key_Left) << "" << 0 << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << "" << 0 << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << int(Qt::ShiftModifier) << false;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        ShownDialog shown;
        QVERIFY(shown.exposed());
        // Click sends a press and a release. closedOnce() is checked after both, so a release that
        // ended the dialog a second time would fail the test.
        QTest::sendKeyEvent(QTest::Click, shown.window(), Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        QVERIFY(closes ? shown.closedOnce() : shown.open());
    }

    void clicks_data() {
        QTest::addColumn<QString>("target");  // empty: the background
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("closes");
        QTest::newRow("background") << "" << int(Qt::LeftButton) << true;
        // Title labels behave like the background: a left click on them closes the dialog.
        for (const char* title : {"Label20", "Label6", "Label28", "Label25", "Label9"})
            QTest::newRow(title) << title << int(Qt::LeftButton) << true;
        // Plain labels absorb the click, so it must not reach the background behind them and close
        // the dialog.
        for (const char* plain : {"Label1", "Label2", "Label3"})
            QTest::newRow(plain) << plain << int(Qt::LeftButton) << false;
        QTest::newRow("right button on background") << "" << int(Qt::RightButton) << false;
        QTest::newRow("right button on Label20") << "Label20" << int(Qt::RightButton) << false;
    }
    void clicks() {
        QFETCH(QString, target);
        QFETCH(int, button);
        QFETCH(bool, closes);
        ShownDialog shown;
        QVERIFY(shown.exposed());
        // The temporary behind qPrintable lives to the end of the full expression, long enough for
        // centreOf().
        const QPoint at = target.isEmpty() ? kBackground : shown.centreOf(qPrintable(target));
        QTest::mouseClick(shown.window(), Qt::MouseButton(button), {}, at);
        QVERIFY(closes ? shown.closedOnce() : shown.open());
        // Holds for every row, closing or not: only the link may open an address.
        QVERIFY(shown.opened.isEmpty());
    }

    // Qt keeps sending pointer events to the widget that took the press until the button is
    // released. Label20 therefore gets this release although the pointer is at (4, 4), outside it,
    // and must not count it as a click.
    void pressOnTitleReleasedOnBackgroundDoesNothing() {
        ShownDialog shown;
        QVERIFY(shown.exposed());
        QTest::mousePress(shown.window(), Qt::LeftButton, {}, shown.centreOf("Label20"));
        QTest::mouseMove(shown.window(), kBackground);
        QTest::mouseRelease(shown.window(), Qt::LeftButton, {}, kBackground);
        QVERIFY(shown.open());
    }

    void linkOpensForumAndKeepsDialogOpen() {
        ShownDialog shown;
        QVERIFY(shown.exposed());
        const QUrl forum(QString::fromUtf8(DBB_FORUM_ADDRESS));
        // Without its scheme the address still starts with two slashes; mid(2) drops them.
        QCOMPARE(shown.label("Label13")->text(),
                 QStringLiteral("栖梧文苑论坛 ") + forum.toString(QUrl::RemoveScheme).mid(2));

        QTest::mouseClick(shown.window(), Qt::LeftButton, {}, shown.centreOf("Label13"));
        QCOMPARE(shown.opened, QList<QUrl>{forum});
        QTest::mouseClick(shown.window(), Qt::LeftButton, {}, shown.centreOf("Label13"));
        // The same address is recorded again: a repeated click opens it again and is not
        // swallowed.
        QCOMPARE(shown.opened, (QList<QUrl>{forum, forum}));
        QVERIFY(shown.open());

        // The hidden twin carries the same click.
        QLabel* twin = shown.label("Label22");
        QVERIFY(!twin->isVisible());
        // Sent straight to the widget, since the window never routes a click to a hidden label.
        QTest::mouseClick(twin, Qt::LeftButton);
        QCOMPARE(shown.opened.size(), 3);
        QVERIFY(shown.open());
    }

    // The hovered look is sticky: a move over the link sets it and only a move over the background
    // clears it. The steps depend on each other, because each starts from the pointer position and
    // look the previous one left.
    void linkLooks() {
        ShownDialog shown;
        QVERIFY(shown.exposed());
        QLabel* link = shown.label("Label13");
        QLabel* twin = shown.label("Label22");
        QCOMPARE(look(link), kRest);

        // Qt drops a move to where the pointer already is, so start from a known place.
        QTest::mouseMove(shown.window(), kBackground);
        QCOMPARE(look(link), kRest);
        QTest::mouseMove(shown.window(), shown.centreOf("Label13"));
        QCOMPARE(look(link), kHovered);
        QCOMPARE(look(twin), kRest);

        // Onto a plain label, a title label, or out of the window: still hovered.
        QTest::mouseMove(shown.window(), shown.centreOf("Label1"));
        QCOMPARE(look(link), kHovered);
        QTest::mouseMove(shown.window(), shown.centreOf("Label25"));
        QCOMPARE(look(link), kHovered);
        QEvent leave(QEvent::Leave);
        // sendEvent delivers at once and does not take ownership, so the same stack event can go
        // to both widgets.
        QCoreApplication::sendEvent(link, &leave);
        QCoreApplication::sendEvent(shown.dialog.get(), &leave);
        QCOMPARE(look(link), kHovered);

        // The hidden twin turns hovered only under its own pointer; the background resets both.
        QMouseEvent overTwin(QEvent::MouseMove, QPointF(2, 2), twin->mapToGlobal(QPointF(2, 2)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(twin, &overTwin);
        QCOMPARE(look(twin), kHovered);
        QTest::mouseMove(shown.window(), kBackground);
        QCOMPARE(look(link), kRest);
        QCOMPARE(look(twin), kRest);
        // Resetting the look must keep each label's own font size, which differs between the
        // twins.
        QCOMPARE(twin->font().pixelSize(), 16);
        QCOMPARE(link->font().pixelSize(), 12);
        QVERIFY(shown.open());
    }

    void closeBoxCloses() {
        ShownDialog shown;
        QVERIFY(shown.exposed());
        // close() returns true only if the window accepted the request; the dialog must then also
        // have emitted finished exactly once.
        QVERIFY(shown.window()->close());
        QVERIFY(shown.closedOnce());
    }

    // exec() blocks in its own event loop, so the key press has to be queued beforehand; the zero
    // timer fires once that loop runs. With the dialog as context object, timers still pending are
    // dropped when it is destroyed.
    void modalRunEndsOnKey() {
        TForm_Help dialog;
        bool watchdogFired = false;
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (QTest::qWaitForWindowExposed(&dialog))
                QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        });
        // Ends the loop if the key did not, so a failure shows up as a failed check instead of a
        // hanging test.
        QTimer::singleShot(5000, &dialog, [&] {
            watchdogFired = true;
            dialog.done(-1);
        });
        dialog.exec();
        QVERIFY(!watchdogFired);
    }

    void layout() {
        ShownDialog shown;
        QVERIFY(shown.exposed());
        QWidget* dialog = shown.dialog.get();
        QCOMPARE(dialog->size(), QSize(433, 224));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const QRect desktop = dialog->screen()->availableGeometry();
        // Integer centres of odd and even sizes can differ by a pixel on each axis, hence the
        // tolerance of 2.
        QVERIFY((dialog->frameGeometry().center() - desktop.center()).manhattanLength() <= 2);

        // Fonts of the wrong size or face would push labels off the dialog or into each other.
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        // Five titles, three plain labels, the link and its hidden twin.
        QCOMPARE(labels.size(), 10);
        for (QLabel* label : labels) {
            // The hidden twin may overlap others, as it is not drawn.
            if (!label->isVisible()) continue;
            QVERIFY2(dialog->rect().contains(label->geometry()), qPrintable(label->objectName()));
            for (QLabel* other : labels) {
                if (other != label && other->isVisible())
                    QVERIFY2(!label->geometry().intersects(other->geometry()),
                             qPrintable(label->objectName() + " / " + other->objectName()));
            }
        }

        const QStringList families = QFontDatabase::families();
        // The geometry checks above run with whatever fonts exist; the face checks below mean
        // something only with these two installed.
        if (!families.contains("AR PL UMing CN") || !families.contains("AR PL UKai CN"))
            QSKIP("fonts-arphic-uming and fonts-arphic-ukai are not installed");
        // QFontInfo reports the font actually in use, whereas QFont would merely repeat the
        // requested name.
        QCOMPARE(QFontInfo(shown.label("Label1")->font()).family(), "AR PL UMing CN");
        QCOMPARE(QFontInfo(shown.label("Label20")->font()).family(), "AR PL UMing CN");
        QCOMPARE(QFontInfo(shown.label("Label25")->font()).family(), "AR PL UKai CN");
        QCOMPARE(QFontInfo(shown.label("Label1")->font()).pixelSize(), 12);
    }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(HelpTest)
#include "help_test.moc"
