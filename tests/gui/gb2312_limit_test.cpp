// What may be inserted into a box that holds a number of GB2312 bytes.
#include "wizard/gb2312_limit.h"

#include <QTest>

// Pins down the two functions that hold text to a byte budget. Gb2312Size counts what a text
// takes, and Gb2312Insertion weighs the box's current text, the new text, the selection to be
// replaced and the limit, and returns the part of the new text that may enter. The rows set up by
// the _data function feed the test of the same name one at a time.
class Gb2312LimitTest : public QObject {
    Q_OBJECT

  private slots:
    void theTextsSizeCountsChineseTwiceAndLineBreaksAsCrLf() {
        QCOMPARE(dbb::Gb2312Size(u""), 0);
        QCOMPARE(dbb::Gb2312Size(u"Kongming"), 8);
        QCOMPARE(dbb::Gb2312Size(u"诸葛亮"), 6);
        // 张 takes 2, the letter 1 and the bare line feed 2, which makes 5.
        QCOMPARE(dbb::Gb2312Size(u"张a\n"), 5);
        // The pair counts as one break of 2 bytes, so the sum is 1 + 2 + 1 and not 5.
        QCOMPARE(dbb::Gb2312Size(u"a\r\nb"), 4);
        // The full-width brackets take 2 bytes each around nine single-byte characters: 2 + 9 + 2.
        QCOMPARE(dbb::Gb2312Size(u"（SHIFT_JIS）"), 13);
    }

    void anInsertionKeepsWhatFitsWithoutSplittingACharacter_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("three Chinese of four") << ""
                                               << "张三丰李" << 0 << 0 << 7 << "张三丰";
        QTest::newRow("seven letters of eight") << ""
                                                << "abcdefgh" << 0 << 0 << 7 << "abcdefg";
        QTest::newRow("a letter after three Chinese") << "张三丰"
                                                      << "a" << 3 << 0 << 7 << "a";
        // Three characters take 6 of 7 bytes, and the one byte left cannot hold half of 李.
        QTest::newRow("no Chinese after three") << "张三丰"
                                                << "李" << 0 << 0 << 7 << "";
        // Five bytes are free; two characters use four and the fifth stays empty.
        QTest::newRow("half a character left") << "ab"
                                               << "张三丰" << 2 << 0 << 7 << "张三";
        // Replacing 三 gives back 2 bytes, so 3 are free instead of 1.
        QTest::newRow("the selection makes room") << "张三丰"
                                                  << "李" << 1 << 1 << 7 << "李";
        // One byte is free. The first character that does not fit ends the insertion, even though
        // the x behind it would fit.
        QTest::newRow("a later letter does not jump the queue") << "abcd"
                                                                << "张x" << 4 << 0 << 5 << "";
        // Unlike a character that is too big, one without a code is skipped and the text after it
        // still gets in.
        QTest::newRow("no GB2312 code: euro sign") << ""
                                                   << "张€三" << 0 << 0 << 7 << "张三";
        QTest::newRow("no GB2312 code: a rare Chinese character") << ""
                                                                  << "喆子" << 0 << 0 << 7 << "子";
        QTest::newRow("no GB2312 code: two in a row") << ""
                                                      << "한한W" << 0 << 0 << 10 << "W";
        QTest::newRow("no GB2312 code: beyond the BMP") << ""
                                                        << "a😀b" << 0 << 0 << 7 << "ab";
        QTest::newRow("no GB2312 code: lone surrogate")
            << "" << QString(QChar(0xD800)) + u'a' << 0 << 0 << 7 << "a";
        QTest::newRow("a line break takes two") << ""
                                                << "a\nb" << 0 << 0 << 3 << "a\n";
        // After the a one byte is left, and neither half of the pair may enter alone.
        QTest::newRow("CR LF is one character") << ""
                                                << "a\r\nb" << 0 << 0 << 2 << "a";
        QTest::newRow("CR LF fits whole") << ""
                                          << "a\r\nb" << 0 << 0 << 3 << "a\r\n";
        // 71 characters take 142 of 145 bytes; 记 brings it to 144 and 载 no longer fits.
        QTest::newRow("the whole biography")
            << QString(71, u'传') << "记载" << 71 << 0 << 145 << "记";
        // The text ends at 2, so the selection covers nothing and frees nothing: 3 - 2 leaves room
        // for c alone.
        QTest::newRow("selection beyond the text is clamped") << "ab"
                                                              << "cd" << 5 << 9 << 3 << "c";
    }
    void anInsertionKeepsWhatFitsWithoutSplittingACharacter() {
        QFETCH(QString, current);
        QFETCH(QString, inserted);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(int, limit);
        QFETCH(QString, allowed);
        QCOMPARE(dbb::Gb2312Insertion(current, inserted, selectionStart, selectionLength, limit),
                 allowed);
    }
};

int RunGb2312LimitTests(int argc, char** argv) {
    Gb2312LimitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gb2312_limit_test.moc"
