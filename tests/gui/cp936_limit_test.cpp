// What may be inserted into a box that holds a number of code-page-936 bytes.
#include "wizard/cp936_limit.h"

#include <QTest>

using dbb::Lines;

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for its namesake. Q_OBJECT in a .cpp file needs the .moc include at the end.
class Cp936LimitTest : public QObject {
    Q_OBJECT

  private slots:
    void theTextsSizeCountsChineseTwiceAndLineBreaksAsCrLf() {
        QCOMPARE(dbb::Cp936Size(u""), 0);
        QCOMPARE(dbb::Cp936Size(u"Kongming"), 8);
        QCOMPARE(dbb::Cp936Size(u"诸葛亮"), 6);
        QCOMPARE(dbb::Cp936Size(u"朱镕基"), 6);
        // 2 + 1 + 2: the line break counts two bytes though it is one character here.
        QCOMPARE(dbb::Cp936Size(u"张a\n"), 5);
        // CR LF is a single break of two bytes, so 1 + 2 + 1.
        QCOMPARE(dbb::Cp936Size(u"a\r\nb"), 4);
        // Nine ASCII characters and two full-width brackets: 9 + 4.
        QCOMPARE(dbb::Cp936Size(u"（SHIFT_JIS）"), 13);
        QCOMPARE(dbb::Cp936Size(u"达·芬奇——"), 12);
    }

    void anInsertionKeepsWhatFitsWithoutSplittingACharacter_data() {
        // The values streamed into a row follow this order and must have the column's exact type,
        // hence 0u for the uint column; Qt Test stops on a mismatch.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("manyLines");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<uint>("refused");  // 0: nothing refused

        // The reference return type is needed: with plain deduction the lambda would try to return
        // a copy, and QTestData cannot be copied.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // Six bytes of seven are used; the fourth character would need eight.
        row("three Chinese of four") << ""
                                     << "张三丰李" << 0 << 0 << 7 << false << "张三丰" << 0u;
        row("seven letters of eight") << ""
                                      << "abcdefgh" << 0 << 0 << 7 << false << "abcdefg" << 0u;
        row("a letter after three Chinese") << "张三丰"
                                            << "a" << 3 << 0 << 7 << false << "a" << 0u;
        row("no Chinese after three") << "张三丰"
                                      << "李" << 0 << 0 << 7 << false << "" << 0u;
        // 2 + 4 = 6 bytes, and the single byte left over cannot take 丰.
        row("half a character left") << "ab"
                                     << "张三丰" << 2 << 0 << 7 << false << "张三" << 0u;
        // The selected 三 is given up first, so 4 + 2 bytes fit where the full six would leave no
        // room.
        row("the selection makes room") << "张三丰"
                                        << "李" << 1 << 1 << 7 << false << "李" << 0u;
        // 张 would make 6 bytes of 5. The x would fit by itself, but the insertion ends at the
        // first character without room.
        row("a later letter does not jump the queue") << "abcd"
                                                      << "张x" << 4 << 0 << 5 << false << "" << 0u;
        // Names a strict GB2312 table would lose.
        row("GBK ideographs") << ""
                              << "朱镕基" << 0 << 0 << 7 << false << "朱镕基" << 0u;
        row("a GBK ideograph in a given name") << ""
                                               << "王喆" << 0 << 0 << 7 << false << "王喆" << 0u;
        row("middle dot and em dash as Windows maps them")
            << ""
            << "达·芬奇——画家" << 0 << 0 << 145 << true << "达·芬奇——画家" << 0u;
        row("euro sign takes one byte") << ""
                                        << "€5" << 0 << 0 << 2 << false << "€5" << 0u;
        // Unlike one that lacks room, a character without a code is skipped, and the text after it
        // still goes in.
        row("an emoji is refused and named") << ""
                                             << "a😀b" << 0 << 0 << 7 << false << "ab" << 0x1F600u;
        // Both 한 and 😀 are refused; U+D55C is reported because it comes first.
        row("the first refused is named") << ""
                                          << "한W😀" << 0 << 0 << 10 << false << "W" << 0xD55Cu;
        // Two UTF-16 units in the QString, but refused and reported as one code point.
        row("an ideograph outside GBK") << ""
                                        << "𠀀子" << 0 << 0 << 7 << false << "子" << 0x20000u;
        row("a lone surrogate") << "" << QString(QChar(0xD800)) + u'a' << 0 << 0 << 7 << false
                                << "a" << 0xD800u;
        // One-line boxes: no line break and no control character gets in.
        row("two lines pasted into a name") << ""
                                            << "张\n三" << 0 << 0 << 7 << false << "张三" << 0u;
        // Breaks dropped from a one-line box are not reported as refused: the last column stays 0.
        row("every kind of line break")
            << ""
            << "a\r\nb\rc\u2028d\u2029e" << 0 << 0 << 10 << false << "abcde" << 0u;
        row("control characters") << ""
                                  << "1\u0001\t2\u007f\u0085" << 0 << 0 << 10 << false << "12"
                                  << 0u;
        // The biography keeps its line breaks, each as one "\n" of two bytes.
        row("a line break takes two") << ""
                                      << "a\nb" << 0 << 0 << 3 << true << "a\n"
                                      << 0u;
        row("CR LF becomes one break") << ""
                                       << "a\r\nb" << 0 << 0 << 4 << true << "a\nb" << 0u;
        // After the a one byte is left and the break needs two, so neither half goes in, nor the b
        // behind it.
        row("CR LF is never split") << ""
                                    << "a\r\nb" << 0 << 0 << 2 << true << "a" << 0u;
        row("a lone CR and Unicode breaks")
            << ""
            << "a\rb\u2029c" << 0 << 0 << 10 << true << "a\nb\nc" << 0u;
        row("control characters leave the biography too")
            << ""
            << "a\tb\u0001" << 0 << 0 << 10 << true << "ab" << 0u;
        // 71 characters take 142 bytes; 记 makes 144, and 载 would make 146, over the 145.
        row("the whole biography")
            << QString(71, u'传') << "记载" << 71 << 0 << 145 << true << "记" << 0u;
        // A start of 5 in a text of two counts as its end, with nothing selected: 2 + 1 bytes
        // reach the limit and the d is left out.
        row("selection beyond the text is clamped") << "ab"
                                                    << "cd" << 5 << 9 << 3 << false << "c" << 0u;
    }
    // Runs once per row; the names fetched must match the column names.
    void anInsertionKeepsWhatFitsWithoutSplittingACharacter() {
        QFETCH(QString, current);
        QFETCH(QString, inserted);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(int, limit);
        QFETCH(bool, manyLines);
        QFETCH(QString, allowed);
        QFETCH(uint, refused);
        const dbb::Cp936Insertion insertion =
            dbb::InsertWithinCp936Bytes(current, inserted, selectionStart, selectionLength, limit,
                                        manyLines ? Lines::Many : Lines::One);
        QCOMPARE(insertion.allowed, allowed);
        // An empty optional becomes 0, the value the rows use for nothing refused.
        QCOMPARE(insertion.refused.value_or(0), char32_t{refused});
    }

    void theNoticeNamesTheCharacterAndWhy() {
        const QString notice = dbb::RefusedCharacterNotice(0x1F600);
        QVERIFY2(notice.contains(u"“😀”") && notice.contains(u"U+1F600"), qPrintable(notice));
        QVERIFY(notice.contains(u"GBK"));
        // Half a surrogate pair cannot be drawn: only its code is named.
        const QString half = dbb::RefusedCharacterNotice(0xD800);
        QVERIFY2(half.startsWith(u"U+D800"), qPrintable(half));
    }
};

// The arguments go through to qExec, whose result is 0 only if every test passed.
int RunCp936LimitTests(int argc, char** argv) {
    Cp936LimitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cp936_limit_test.moc"
