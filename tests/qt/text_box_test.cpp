// The personal page's boxes as the member fills them: whatever brings text in (typing, an input
// method, pasting, dropping) goes through the byte filter, a refused character is told at the
// box, and the program's own texts go in untouched. Also the report box's "复制全部" and the
// lines of a memo as it shows them.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fixture.h"
#include "platform/cp936.h"
#include "platform/utf.h"
#include "resources/layouts.h"
#include "tests/support/byte_filter_cases.h"

using dbb::platform::Window;

namespace {

void Paste(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
}

void Commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Text dragged from another program and let go over the box's middle.
void Drop(QWidget* box, const QString& text) {
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(box);
    QWidget* target = scrolled != nullptr ? scrolled->viewport() : box;
    QMimeData data;
    data.setText(text);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Unit for unit: fromUtf16 would take a leading U+FEFF for a byte-order mark and drop it.
QString Qt16(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

QString Qt16(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Select(QWidget* box, int start, int length) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->setSelection(start, length);
        return;
    }
    auto* memo = qobject_cast<QPlainTextEdit*>(box);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

QString TextOf(QWidget* box) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit->text();
    return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

}  // namespace

class QtTextBoxTest : public QtFaceFixture {
    Q_OBJECT

    std::unique_ptr<Window> window_;

    QWidget* Box(const QString& name) { return Find(*window_, name.toStdString()); }

    // Brings the text into the focused box the named way.
    void Bring(const QString& way, QWidget* box, const QString& text) {
        if (way == u"typed") {
            Type(box, text);
        } else if (way == u"input method") {
            Commit(box, text);
        } else if (way == u"pasted") {
            Paste(box, text);
        } else {
            Drop(box, text);
        }
    }

  private slots:
    void init() {
        QtFaceFixture::init();
        window_ = std::make_unique<Window>(dbb::MainFormLayout());
        window_->ShowPage("PageControl", 3);
        QVERIFY(ShowActive(*window_));
        QToolTip::hideText();
    }
    void cleanup() {
        QToolTip::hideText();
        window_.reset();
        QtFaceFixture::cleanup();
    }

    // Every case of the shared table, by every way that brings text in. A drop lands where the
    // pointer lets go, the box's middle, so it brings text only to the end of a short one.
    void aBoxKeepsWhatFitsItsBytesAndRefusesAloudWhatHasNoCode_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("way");
        int index = 0;
        for (const dbb::test_support::ByteFilterCase& c : dbb::test_support::kByteFilterCases) {
            for (const char* way : {"typed", "input method", "pasted", "dropped"}) {
                if (std::string_view(way) == "typed" && !c.typeable) continue;
                if (std::string_view(way) == "dropped" &&
                    (c.length > 0 || c.start < c.before.size())) {
                    continue;
                }
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 %2 into %3").arg(Qt16(c.brought), way, Qt16(c.box))))
                    << index << way;
            }
            ++index;
        }
    }
    void aBoxKeepsWhatFitsItsBytesAndRefusesAloudWhatHasNoCode() {
        QFETCH(int, index);
        QFETCH(QString, way);
        const dbb::test_support::ByteFilterCase& c =
            dbb::test_support::kByteFilterCases[static_cast<std::size_t>(index)];
        const std::string name(c.box);
        window_->SetText(name, dbb::platform::Utf8(c.before));
        QWidget* widget = Box(QString::fromStdString(name));
        widget->setFocus();
        Select(widget, static_cast<int>(c.start), static_cast<int>(c.length));
        Bring(way, widget, Qt16(c.brought));
        QCOMPARE(TextOf(widget), Qt16(c.kept));
        QCOMPARE(window_->Text(name), dbb::platform::Utf8(c.kept));
        if (c.refused.empty()) {
            QVERIFY(!QToolTip::isVisible());
        } else {
            QVERIFY2(QToolTip::isVisible(), "no word at the box");
            // Typed, the word at the box is about the last character refused.
            const QString named = way == u"typed" ? QString() : u'“' + Qt16(c.refused) + u'”';
            QVERIFY2(QToolTip::text().contains(named), qPrintable(QToolTip::text()));
        }
        // Whatever comes next keeps within the limit too.
        Type(widget, QStringLiteral("xy"));
        if (c.start + c.length == c.before.size()) QVERIFY(TextOf(widget).startsWith(Qt16(c.kept)));
        const std::u16string now = TextOf(widget).toStdU16String();
        QVERIFY(dbb::platform::Cp936Size(now) <=
                static_cast<std::size_t>(window_->Row(name).byteLimit));
    }

    // A clipboard without text (emptied, an image, a format nobody knows) brings nothing and
    // leaves the box as it was. The real case of a clipboard whose owner has gone needs an X
    // server: clipboard_test.cpp.
    void aClipboardWithoutTextBringsNothing_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("clipboard");
        for (const char* box : {"Edit_Xing", "Memo_Story"}) {
            for (const char* clipboard : {"emptied", "an image", "an unknown format"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 into %2").arg(clipboard, box)))
                    << box << clipboard;
            }
        }
    }
    void aClipboardWithoutTextBringsNothing() {
        QFETCH(QString, box);
        QFETCH(QString, clipboard);
        QWidget* widget = Box(box);
        widget->setFocus();
        Type(widget, QStringLiteral("王"));
        if (clipboard == u"emptied") {
            QGuiApplication::clipboard()->clear();
        } else {
            auto* data = new QMimeData;
            if (clipboard == u"an image") {
                data->setImageData(QImage(4, 4, QImage::Format_RGB32));
            } else {
                data->setData(QStringLiteral("application/x-dianbingbu-unknown"), "abc");
            }
            QGuiApplication::clipboard()->setMimeData(data);
        }
        QTest::keySequence(widget, QKeySequence::Paste);
        QCOMPARE(TextOf(widget), QStringLiteral("王"));
        Type(widget, QStringLiteral("李"));
        QCOMPARE(TextOf(widget), QStringLiteral("王李"));
        QVERIFY(!QToolTip::isVisible());
    }

    void pastedLinesBecomeOneLineInAnEditAndStayLinesInTheBiography() {
        Box("Edit_Xing")->setFocus();
        Paste(Box("Edit_Xing"), QStringLiteral("张\r\n三"));
        QCOMPARE(window_->Text("Edit_Xing"), "张三");
        Box("Memo_Story")->setFocus();
        Paste(Box("Memo_Story"), QStringLiteral("卧龙\r\n隐居\r躬耕\t南阳"));
        QTest::keyClick(Box("Memo_Story"), Qt::Key_Return);
        Type(Box("Memo_Story"), QStringLiteral("亮"));
        QCOMPARE(window_->Text("Memo_Story"), "卧龙\n隐居\n躬耕南阳\n亮");
    }

    // The bytes of what the insertion replaces are free again; what is kept either side of it
    // stays as it was.
    void anInsertionCountsWhatItReplacesAsFree() {
        auto* edit = qobject_cast<QLineEdit*>(Box("Edit_Xing"));
        edit->setFocus();
        Type(edit, QStringLiteral("张三丰"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        Paste(edit, QStringLiteral("李四"));
        QCOMPARE(edit->text(), QStringLiteral("张三李"));
        edit->setSelection(1, 1);
        Paste(edit, QStringLiteral("abcdef"));
        QCOMPARE(edit->text(), QStringLiteral("张abc李"));
        QCOMPARE(edit->cursorPosition(), 4);
        edit->setCursorPosition(1);
        Type(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), QStringLiteral("张abc李"));
    }

    // Only the member's insertions are filtered: the program's texts go in as they are, without
    // a word, and the member's next insertion counts from them.
    void theProgramsTextGoesInWholeAndSilently() {
        window_->SetText("Edit_Xing", "欧阳诸葛😀");
        window_->SetText("Memo_Story", "卧龙😀\n先生");
        QCOMPARE(window_->Text("Edit_Xing"), "欧阳诸葛😀");
        QCOMPARE(window_->Text("Memo_Story"), "卧龙😀\n先生");
        QVERIFY(!QToolTip::isVisible());
        window_->SetText("Edit_Xing", "张三");
        auto* edit = Box("Edit_Xing");
        edit->setFocus();
        Type(edit, QStringLiteral("丰李"));
        QCOMPARE(window_->Text("Edit_Xing"), "张三丰");
    }

    void aMemosLinesAreTheLinesItShows() {
        auto* story = qobject_cast<QPlainTextEdit*>(Box("Memo_Story"));
        QCOMPARE(window_->DisplayLines("Memo_Story"), std::vector<std::string>{});
        window_->SetText("Memo_Story", "卧龙\n\n隐居\n");
        QCOMPARE(window_->DisplayLines("Memo_Story"),
                 (std::vector<std::string>{"卧龙", "", "隐居"}));

        // One line too long for the box: as many lines as the box shows, in order.
        const QString longLine(60, u'传');
        window_->SetText("Memo_Story", longLine.toStdString());
        const std::vector<std::string> lines = window_->DisplayLines("Memo_Story");
        QCOMPARE(static_cast<int>(lines.size()),
                 story->document()->firstBlock().layout()->lineCount());
        QVERIFY(lines.size() > 1);
        QString joined;
        for (const std::string& line : lines) {
            joined += QString::fromStdString(line);
            QVERIFY(story->fontMetrics().horizontalAdvance(QString::fromStdString(line)) <=
                    story->viewport()->width());
        }
        QCOMPARE(joined, longLine);

        // Lines the box has not shown yet count as well.
        QString many;
        for (int i = 0; i < 30; ++i) many += QStringLiteral("%1\n").arg(i % 10);
        window_->SetText("Memo_Story", many.toStdString());
        QCOMPARE(window_->DisplayLines("Memo_Story").size(), 30U);
        QCOMPARE(window_->DisplayLines("Memo_Story").back(), "9");
    }

    // The box wraps at its own width even on a page that has never been shown.
    void aMemosLinesDoNotDependOnItsPageHavingBeenShown() {
        const std::string text(90, 'x');
        window_->SetText("Memo_Result", text);
        const std::vector<std::string> unseen = window_->DisplayLines("Memo_Result");
        window_->ShowPage("PageControl", 4);
        QVERIFY(QTest::qWaitForWindowExposed(Box("Memo_Result")));
        QCOMPARE(unseen, window_->DisplayLines("Memo_Result"));
        QCOMPARE(unseen.size(), 2U);
    }

    void theReportsMenuCopiesTheWholeReportAndOtherMemosOfferNoSuchEntry_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("offered");
        for (const auto& row : dbb::MainFormLayout().controls) {
            if (row.kind == dbb::platform::ControlKind::Memo) {
                QTest::newRow(row.name.c_str())
                    << QString::fromStdString(row.name) << row.copyAllCommand;
            }
        }
    }
    void theReportsMenuCopiesTheWholeReportAndOtherMemosOfferNoSuchEntry() {
        QFETCH(QString, memo);
        QFETCH(bool, offered);
        QString report;
        for (int i = 0; i < 60; ++i) report += QStringLiteral("第%1行\n").arg(i);
        window_->SetText(memo.toStdString(), report.toStdString());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QStringList entries;
        QTimer::singleShot(0, this, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            QAction* copyAll = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                entries << action->text().section(u'\t', 0, 0);
                if (action->text() == u"复制全部") copyAll = action;
            }
            menu->close();
            if (copyAll != nullptr) copyAll->trigger();
        });
        QWidget* viewport = qobject_cast<QAbstractScrollArea*>(Box(memo))->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &event);
        // A menu that does not wait for its choice is looked at once the event loop runs.
        QCoreApplication::processEvents();
        QVERIFY(entries.contains(QStringLiteral("Select All")));
        QCOMPARE(entries.contains(QStringLiteral("复制全部")), offered);
        QCOMPARE(QGuiApplication::clipboard()->text(), offered ? report : QStringLiteral("before"));
    }
};

int RunTextBoxTests(int argc, char** argv) {
    QtTextBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "text_box_test.moc"
