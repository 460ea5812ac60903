/*
 * Surrounds each Qt test with a recorder for message boxes and a timer that closes stray modal
 * windows, and drives widgets with clicks and keys. init puts the recorder in place and keeps the
 * function it replaced; cleanup puts that back and fails the test on what is left. The two have to
 * run as a pair, so a test class with its own init or cleanup calls these.
 */
#include "fixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <utility>

std::vector<QtFaceFixture::ShownBox> QtFaceFixture::TakeBoxes() {
    return std::exchange(boxes_, {});
}

QWidget* QtFaceFixture::Top(const dbb::platform::Window& window) {
    const QString name = QString::fromStdString(window.Layout().controls.front().name);
    const QWidgetList tops = QApplication::topLevelWidgets();
    // The first row's name is the window widget's object name; with no such top-level widget the
    // result is null.
    const auto top = std::find_if(tops.begin(), tops.end(), [&name](const QWidget* each) {
        return each->objectName() == name;
    });
    return top == tops.end() ? nullptr : *top;
}

bool QtFaceFixture::ShowActive(dbb::platform::Window& window) {
    window.Show();
    QWidget* top = Top(window);
    top->activateWindow();
    return QTest::qWaitForWindowActive(top);
}

void QtFaceFixture::Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void QtFaceFixture::Type(QWidget* widget, const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A character beyond the Basic Multilingual Plane is one key carrying both halves.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(at, length),
                            Qt::NoModifier);
        // Skips the second half of a pair: "李😀" is three code units but two keys.
        at += length - 1;
    }
}

void QtFaceFixture::init() {
    realBoxes_ =
        dbb::platform::ReplaceModalBox([this](dbb::platform::BoxKind kind, std::string_view text) {
            boxes_.push_back({kind, std::string(text)});
        });
    unexpectedWindows_.clear();
    expectedModal_.clear();
    modalExpected_ = false;
    watchdog_.setInterval(50);
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // Looks every 50 ms; the expected modal window is let be by its object name.
        if (modal == nullptr || (modalExpected_ && modal->objectName() == expectedModal_)) return;
        unexpectedWindows_ << QString::fromLatin1(modal->metaObject()->className()) + u' ' +
                                  modal->objectName();
        modal->close();
    });
    watchdog_.start();
}

void QtFaceFixture::cleanup() {
    watchdog_.stop();
    // init connects anew for each test, so without this the handlers would pile up.
    watchdog_.disconnect(this);
    // Comes before the checks, because a failing QVERIFY2 returns at once and would leave the
    // recorder in place.
    dbb::platform::ReplaceModalBox(std::move(realBoxes_));
    QVERIFY2(unexpectedWindows_.isEmpty(),
             qPrintable(QStringLiteral("a modal window opened: ") + unexpectedWindows_.join(u',')));
    QStringList leftOver;
    for (const ShownBox& box : TakeBoxes()) leftOver << QString::fromStdString(box.text);
    QVERIFY2(leftOver.isEmpty(),
             qPrintable(QStringLiteral("unexpected boxes: ") + leftOver.join(u'|')));
}
