// Pasting from the X11 clipboard as a member's desktop holds it: another program copies, and
// the member pastes while that program still runs or after it has gone. Runs on the xcb
// platform under Xvfb, with xclip as the other program (its path in DBB_XCLIP).
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "fixture.h"
#include "resources/layouts.h"

using dbb::platform::Window;

namespace {

// What the clipboard offers now, as another program would see it.
QStringList Offered() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr ? data->formats() : QStringList();
}

}  // namespace

class QtClipboardTest : public QtFaceFixture {
    Q_OBJECT

    std::unique_ptr<Window> window_;
    QProcess owner_;

    QWidget* Box(const QString& name) { return Find(*window_, name.toStdString()); }

    static QString TextOf(QWidget* box) {
        if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit->text();
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
    }

    // Another program copies `bytes` as `type` and keeps the clipboard until it ends.
    bool OtherProgramCopies(const QByteArray& bytes, const QString& type) {
        owner_.start(qEnvironmentVariable("DBB_XCLIP"),
                     {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                      QStringLiteral("clipboard"), QStringLiteral("-t"), type});
        if (!owner_.waitForStarted()) return false;
        owner_.write(bytes);
        owner_.closeWriteChannel();
        return QTest::qWaitFor([] { return !Offered().isEmpty(); }, 5000);
    }

    bool OtherProgramEnds() {
        owner_.kill();
        owner_.waitForFinished();
        return QTest::qWaitFor([] { return Offered().isEmpty(); }, 5000);
    }

  private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X server only");
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBB_XCLIP"), "DBB_XCLIP names xclip");
    }
    void init() {
        QtFaceFixture::init();
        window_ = std::make_unique<Window>(dbb::MainFormLayout());
        window_->ShowPage("PageControl", 3);
        QVERIFY(ShowActive(*window_));
    }
    void cleanup() {
        owner_.kill();
        owner_.waitForFinished();
        QToolTip::hideText();
        window_.reset();
        QtFaceFixture::cleanup();
    }

    void aPasteTakesTheOtherProgramsTextWhileItRuns_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("Edit_Xing") << "Edit_Xing";
        QTest::newRow("Memo_Story") << "Memo_Story";
    }
    void aPasteTakesTheOtherProgramsTextWhileItRuns() {
        QFETCH(QString, box);
        QWidget* widget = Box(box);
        widget->setFocus();
        Type(widget, QStringLiteral("王"));
        QVERIFY(OtherProgramCopies("李😀", QStringLiteral("UTF8_STRING")));
        QTest::keySequence(widget, QKeySequence::Paste);
        QCOMPARE(TextOf(widget), QStringLiteral("王李"));
        QVERIFY2(QToolTip::isVisible(), "no word at the box about the emoji");
    }

    // The other program copied and ended: the clipboard names no owner and holds nothing.
    void aPasteAfterTheOtherProgramHasGoneBringsNothing_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("type");
        for (const char* box : {"Edit_Xing", "Memo_Story", "Memo4"}) {
            for (const char* type : {"UTF8_STRING", "image/png"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 into %2").arg(type, box)))
                    << box << type;
            }
        }
    }
    void aPasteAfterTheOtherProgramHasGoneBringsNothing() {
        QFETCH(QString, box);
        QFETCH(QString, type);
        QWidget* widget = Box(box);
        widget->setFocus();
        Type(widget, QStringLiteral("王"));
        const QString before = TextOf(widget);
        QVERIFY(OtherProgramCopies("李", type));
        QVERIFY(OtherProgramEnds());
        QTest::keySequence(widget, QKeySequence::Paste);
        QCOMPARE(TextOf(widget), before);
        Type(widget, QStringLiteral("张"));
        QVERIFY(TextOf(widget).contains(QStringLiteral("王张")));
    }
};

int RunClipboardTests(int argc, char** argv) {
    QtClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "clipboard_test.moc"
