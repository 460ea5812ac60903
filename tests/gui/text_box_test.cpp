// The personal page's boxes with their byte limits held against typing, input methods and
// pasting, characters without a code refused aloud, and the biography's lines as the box shows
// them.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include "wizard/cp936_limit.h"
#include "wizard/page_control.h"
#include "wizard/text_boxes.h"
#include "wizard_fixture.h"

namespace {

// Drives the personal page's four name boxes and its biography the way a user would and checks
// what stays in them. Text arrives by key presses, by an input method's commit, which Commit
// imitates, or by Paste, which overwrites the clipboard and sends the paste shortcut. The init
// slot walks the wizard to the personal page before each test, so the tests start on that page.
// The later tests compare DisplayLines with the box's own wrapping and follow the biography into
// the report on the result page.
void Paste(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
}

// Hands the finished text straight to the box, so no input method has to be installed. sendEvent
// returns after the box has handled the event, which is why the event may live on the stack and
// the text can be checked at once.
void Commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

}  // namespace

class TextBoxTest : public WizardFixture {
    Q_OBJECT

    void OpenPersonalPage() {
        // The pages are passed in order, each by its own button; the comparison makes sure that
        // the walk ended on the personal page, index 3.
        PassDefaultProfile();
        Click(Form().Btn_Next2);
        Click(Form().Btn_Next3);
        QCOMPARE(Form().PageControl->currentIndex(), 3);
    }

  private slots:
    void init() {
        // QTest calls init before each test and each data row. This slot takes the place of the
        // fixture's own, which must therefore be called here, and before the walk through the
        // pages uses the window.
        WizardFixture::init();
        OpenPersonalPage();
    }

    void aNameBoxTakesThreeChineseOrSevenLettersWhateverBringsThemIn_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        for (const char* way : {"typed", "input method", "pasted"}) {
            // A QByteArray, because + cannot join two char pointers into one tag.
            const QByteArray tag(way);
            // Three characters take 6 of the 7 bytes, and the fourth would need 8.
            QTest::newRow(tag + ": four Chinese") << "Edit_Xing" << way << "欧阳诸葛"
                                                  << "欧阳诸";
            QTest::newRow(tag + ": eight letters") << "Edit_Ming" << way << "Zhugeliang"
                                                   << "Zhugeli";
            // The bytes count and not the characters: 2 letters and 2 Chinese make 6, so 亮 stays
            // out.
            QTest::newRow(tag + ": letters then Chinese") << "Edit_Zi" << way << "ab孔明亮"
                                                          << "ab孔明";
            // The reading has a limit of 10, and the blank counts: "Kong Mingz" fills it exactly.
            QTest::newRow(tag + ": reading of ten") << "Edit_Yin" << way << "Kong Mingzi"
                                                    << "Kong Mingz";
            // 镕 has no GB2312 code but has one in code page 936, so the name goes in whole with 6
            // bytes.
            QTest::newRow(tag + ": beyond GB2312") << "Edit_Xing" << way << "朱镕基"
                                                   << "朱镕基";
            QTest::newRow(tag + ": a rarer given name") << "Edit_Ming" << way << "喆"
                                                        << "喆";
            // The dot takes 2 bytes here like its neighbours, 8 in all, which fits the reading's
            // limit of 10 but would not fit the 7 of a name.
            QTest::newRow(tag + ": a middle dot") << "Edit_Yin" << way << "达·芬奇"
                                                  << "达·芬奇";
        }
    }
    void aNameBoxTakesThreeChineseOrSevenLettersWhateverBringsThemIn() {
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        auto* edit = Form().findChild<QLineEdit*>(box);
        edit->setFocus();
        if (way == u"typed") {
            Type(edit, text);
        } else if (way == u"input method") {
            Commit(edit, text);
        } else {
            Paste(edit, text);
        }
        QCOMPARE(edit->text(), kept);
        // Whatever comes next keeps within the limit too.
        Type(edit, QStringLiteral("x"));
        // Only the beginning is compared, because the x may or may not get in: 欧阳诸 leaves a byte
        // for it, Zhugeli does not.
        QVERIFY(edit->text().startsWith(kept));
        QVERIFY(dbb::Cp936Size(edit->text()) <= (box == u"Edit_Yin" ? 10 : 7));
    }

    void aCharacterWithoutACodeIsRefusedAloudAndTheBoxKeepsWhatItHad_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("named");
        QTest::newRow("typed into a name") << "Edit_Xing"
                                           << "typed"
                                           << "😀"
                                           << "王"
                                           << "😀";
        QTest::newRow("committed by an input method") << "Edit_Ming"
                                                      << "input method"
                                                      << "𠀀"
                                                      << "王"
                                                      << "𠀀";
        // Both emoji are dropped and the letters around them stay, but the message is only
        // required to name the first.
        QTest::newRow("pasted: what fits gets in") << "Edit_Zi"
                                                   << "pasted"
                                                   << "a😀b🎉c"
                                                   << "王abc"
                                                   << "😀";
        QTest::newRow("typed into the biography") << "Memo_Story"
                                                  << "typed"
                                                  << "😀"
                                                  << "王"
                                                  << "😀";
        QTest::newRow("pasted into the biography") << "Memo_Story"
                                                   << "pasted"
                                                   << "卧龙😀先生"
                                                   << "王卧龙先生"
                                                   << "😀";
    }
    void aCharacterWithoutACodeIsRefusedAloudAndTheBoxKeepsWhatItHad() {
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, named);
        auto* widget = Form().findChild<QWidget*>(box);
        widget->setFocus();
        // Gives the box something to keep; the expected texts therefore begin with 王.
        Type(widget, QStringLiteral("王"));
        // An earlier tip is dismissed first, so that it is not taken for the one this insertion
        // should raise.
        QToolTip::hideText();
        if (way == u"typed") {
            // An emoji arrives as one key press carrying both halves of its surrogate pair.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
        } else if (way == u"input method") {
            Commit(widget, text);
        } else {
            Paste(widget, text);
        }
        const auto* edit = qobject_cast<QLineEdit*>(widget);
        // The cast tells the two kinds of box apart: a null edit means that the row is about the
        // biography.
        QCOMPARE(edit != nullptr ? edit->text() : Form().Memo_Story->toPlainText(), kept);
        QVERIFY2(QToolTip::isVisible(), "no word at the box");
        // The message must quote the refused character itself, between Chinese quotation marks.
        QVERIFY2(QToolTip::text().contains(u'“' + named + u'”'), qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }

    void pastedLinesBecomeOneLineInANameAndLineBreaksInTheBiography() {
        Paste(Form().Edit_Xing, QStringLiteral("张\n三"));
        QCOMPARE(Form().Edit_Xing->text(), QStringLiteral("张三"));
        // A Unicode line separator and a control character vanish from a one-line box just as the
        // line feed does.
        Paste(Form().Edit_Yin, QStringLiteral("a\u2028b\u0001c"));
        QCOMPARE(Form().Edit_Yin->text(), QStringLiteral("abc"));
        Form().Memo_Story->setFocus();
        // CR LF and a lone CR each become one line break, while the tab and the control character
        // are dropped.
        Paste(Form().Memo_Story, QStringLiteral("卧龙\r\n隐居\r躬耕\t南阳\u0001"));
        QCOMPARE(Form().Memo_Story->toPlainText(), QStringLiteral("卧龙\n隐居\n躬耕南阳"));
        Click(Form().Btn_Next4);
        const QString report = Form().Memo_Result->toPlainText();
        QVERIFY(report.contains(QStringLiteral("\n姓：张三\n")));
        // The biography closes the report, with its own line breaks kept and one more after the
        // last line.
        QVERIFY(report.endsWith(QStringLiteral("列传：\n卧龙\n隐居\n躬耕南阳\n")));
    }

    void aNameBoxTakesAgainWhatADeletionMadeRoomFor() {
        Type(Form().Edit_Xing, QStringLiteral("张三丰"));
        Type(Form().Edit_Xing, QStringLiteral("李"));
        QCOMPARE(Form().Edit_Xing->text(), QStringLiteral("张三丰"));
        QTest::keyClick(Form().Edit_Xing, Qt::Key_Backspace);
        // The deletion leaves 张三 with 4 bytes, so 3 are free: 李 fits and 四 does not.
        Paste(Form().Edit_Xing, QStringLiteral("李四"));
        QCOMPARE(Form().Edit_Xing->text(), QStringLiteral("张三李"));
        // Pasted over a selection, the selection's bytes count as free.
        Form().Edit_Xing->setSelection(1, 2);
        // The selection covers 三李, so only the 2 bytes of 张 count as used and five of the six
        // letters fit.
        Paste(Form().Edit_Xing, QStringLiteral("abcdef"));
        QCOMPARE(Form().Edit_Xing->text(), QStringLiteral("张abcde"));
        // The cursor stands behind what got in: one character before the selection and five
        // letters.
        QCOMPARE(Form().Edit_Xing->cursorPosition(), 6);
    }

    void theBiographyHoldsAHundredAndFortyFiveBytesWithLineBreaksAsTwo() {
        QPlainTextEdit* story = Form().Memo_Story;
        story->setFocus();
        Paste(story, QString(80, u'传'));
        // 72 characters take 144 of 145 bytes; one more would need 146.
        QCOMPARE(story->toPlainText(), QString(72, u'传'));
        Type(story, QStringLiteral("ab"));
        // The last byte goes to the a, and the b finds the box full.
        QCOMPARE(story->toPlainText(), QString(72, u'传') + u'a');
        // At 145 bytes neither a line break nor a character from an input method may enter; both
        // would add 2.
        QTest::keyClick(story, Qt::Key_Return);
        Commit(story, QStringLiteral("记"));
        QCOMPARE(story->toPlainText(), QString(72, u'传') + u'a');

        // Two deletions take away the a and one 传, which leaves 142 bytes, so the line break now
        // fits and makes 144.
        QTest::keyClick(story, Qt::Key_Backspace);
        QTest::keyClick(story, Qt::Key_Backspace);
        QTest::keyClick(story, Qt::Key_Return);
        QCOMPARE(story->toPlainText(), QString(71, u'传') + u'\n');
        QCOMPARE(dbb::Cp936Size(story->toPlainText()), 144);
        Type(story, QStringLiteral("x"));
        QCOMPARE(story->toPlainText(), QString(71, u'传') + QStringLiteral("\nx"));
    }

    void theBiographysLinesAreTheLinesTheBoxShows() {
        QPlainTextEdit* story = Form().Memo_Story;
        // An empty box gives no lines at all, although its document holds one empty block.
        QCOMPARE(dbb::DisplayLines(*story), QStringList());

        story->setPlainText(QStringLiteral("卧龙\n隐居\n"));
        // The break at the end closes the last line and does not open an empty third one; an empty
        // line in the middle, below, is kept.
        QCOMPARE(dbb::DisplayLines(*story), QStringList({"卧龙", "隐居"}));
        story->setPlainText(QStringLiteral("卧龙\n\n隐居"));
        QCOMPARE(dbb::DisplayLines(*story), QStringList({"卧龙", "", "隐居"}));

        // One typed line too long for the box: as many lines as the box shows, in order.
        const QString longLine(60, u'传');
        story->setPlainText(longLine + u'\n');
        const QStringList lines = dbb::DisplayLines(*story);
        // The layout's own line count is the measure, so the test holds whatever font the machine
        // has.
        QCOMPARE(lines.size(), story->document()->firstBlock().layout()->lineCount());
        QVERIFY(lines.size() > 1);
        // Joined without a separator, the pieces must give the typed line again: wrapping neither
        // loses nor adds a character.
        QCOMPARE(lines.join(QString()), longLine);
        const int width = story->viewport()->width();
        for (const QString& line : lines) {
            QVERIFY(story->fontMetrics().horizontalAdvance(line) <= width);
        }

        Click(Form().Btn_Next4);
        QString text = Form().Memo_Result->toPlainText();
        text.chop(1);  // the last line's break
        const QStringList report = text.split(u'\n');
        // All that follows the heading must equal the shown lines, so the report breaks the text
        // where the box wraps it.
        QCOMPARE(report.mid(report.indexOf(QStringLiteral("列传：")) + 1), lines);
    }

    void theLinesOfABiographyLongerThanTheBoxShowAreAllCounted() {
        QPlainTextEdit* story = Form().Memo_Story;
        QString text;
        // Thirty lines of one digit, 0 to 9 three times over, more than the low box can show at
        // once.
        for (int i = 0; i < 30; ++i) text += QStringLiteral("%1\n").arg(i % 10);
        story->setPlainText(text);
        QCOMPARE(dbb::DisplayLines(*story).size(), 30);
        // The last line is number 29, hence 9; a list cut off at the visible part would fail the
        // count above.
        QCOMPARE(dbb::DisplayLines(*story).last(), QStringLiteral("9"));
    }
};

int RunTextBoxTests(int argc, char** argv) {
    TextBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "text_box_test.moc"
