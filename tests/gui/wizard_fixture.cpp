/*
 * Gives each GUI test its own form and drives it with synthetic mouse and key events. init() swaps
 * the modal box function for a recorder, starts the watchdog and then shows the form, so boxes
 * raised while the form is built are recorded too. cleanup() destroys the form first and checks
 * last, since a failed QVERIFY2 returns at once and would skip any restoring placed after it.
 */
#include "wizard_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

std::vector<WizardFixture::ShownBox> WizardFixture::TakeBoxes() {
    // The exchange empties the record, so cleanup() later sees only boxes that no test took.
    return std::exchange(boxes_, {});
}

QStringList WizardFixture::TakeMessages() {
    QStringList texts;
    for (const ShownBox& box : TakeBoxes()) texts << box.text;
    return texts;
}

void WizardFixture::Click(QWidget* widget, int times) {
    for (int i = 0; i < times; ++i) QTest::mouseClick(widget, Qt::LeftButton);
}

void WizardFixture::Type(QWidget* widget, const QString& text) {
    for (QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

void WizardFixture::Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    Type(edit, text);
}

void WizardFixture::PassDefaultProfile() {
    Click(Form().Btn_Nex1);
    QCOMPARE(Form().Record().Stage, 1);
}

void WizardFixture::init() {
    realBoxes_ = dbb::ReplaceModalBox([this](dbb::BoxKind kind, const QString& text) {
        boxes_.push_back({kind, text});
    });
    unexpectedWindows_.clear();
    watchdog_.setInterval(50);
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            unexpectedWindows_ << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    watchdog_.start();

    form_ = std::make_unique<dbb::TForm_Main>();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void WizardFixture::cleanup() {
    form_.reset();
    watchdog_.stop();
    // init() connects the watchdog again for the next test; without this the handlers would pile
    // up on the same timer.
    watchdog_.disconnect(this);
    dbb::ReplaceModalBox(std::move(realBoxes_));
    QVERIFY2(unexpectedWindows_.isEmpty(),
             qPrintable(QStringLiteral("a modal window opened: ") + unexpectedWindows_.join(u' ')));
    QStringList leftOver;
    for (const ShownBox& box : TakeBoxes()) leftOver << box.text;
    QVERIFY2(leftOver.isEmpty(),
             qPrintable(QStringLiteral("unexpected boxes: ") + leftOver.join(u'|')));
}
