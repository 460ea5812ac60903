#include "jislib/jislib.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace {

using dbb::Jislib;
using Code = std::array<std::uint8_t, 2>;

constexpr Code kNoCode{'?', '?'};

// Held the way the wizard's unit holds it: a static object, built before main runs and before
// any QCoreApplication exists. The snapshots keep what it loaded, whatever later tests load.
const Jislib staticHolder;
const bool loadedBeforeMain = Jislib::isLoaded();
const Jislib::Table gbBeforeMain = Jislib::gbTable();
const Jislib::Table sjisBeforeMain = Jislib::sjisTable();

QByteArray committedFile() {
    QFile file(QStringLiteral(DBB_JISLIB_TABLE_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

std::span<const std::uint8_t> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

QByteArray bytesOf(const Jislib::Table& table) {
    return QByteArray(reinterpret_cast<const char*>(table.data()), Jislib::kTableBytes);
}

Code entry(const QByteArray& table, qsizetype i) {
    return {static_cast<std::uint8_t>(table[2 * i]), static_cast<std::uint8_t>(table[2 * i + 1])};
}

// The committed resource, split into its two tables.
struct Tables {
    QByteArray gb;
    QByteArray sjis;

    static Tables committed() {
        const QByteArray all = committedFile();
        return {all.left(Jislib::kTableBytes), all.mid(Jislib::kTableBytes)};
    }

    std::optional<int> indexOf(const Code& gbCode, const Code& sjisCode) const {
        for (int i = 0; i < Jislib::kEntryCount; ++i) {
            if (entry(gb, i) == gbCode && entry(sjis, i) == sjisCode) return i;
        }
        return std::nullopt;
    }
};

bool in(std::uint8_t byte, int low, int high) {
    return byte >= low && byte <= high;
}

bool isGb2312DoubleByte(Code c) {
    return in(c[0], 0xA1, 0xF7) && in(c[1], 0xA1, 0xFE);
}

bool isCp932DoubleByte(Code c) {
    return (in(c[0], 0x81, 0x9F) || in(c[0], 0xE0, 0xFC)) &&
           (in(c[1], 0x40, 0x7E) || in(c[1], 0x80, 0xFC));
}

bool isCp932SingleByte(Code c) {
    return c[1] == 0x00 && (in(c[0], 0x21, 0x7E) || in(c[0], 0xA1, 0xDF));
}

TEST(JislibResource, EmbedsTheCommittedFileAndSplitsItInTwoHalves) {
    const QByteArray file = committedFile();
    ASSERT_EQ(file.size(), 59028);
    ASSERT_EQ(Jislib::kTableBytes, 29514);

    Jislib::loadResource();
    QFile resource(QString::fromLatin1(Jislib::kResourcePath));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(resource.readAll(), file);

    EXPECT_EQ(bytesOf(Jislib::gbTable()), file.left(29514));
    EXPECT_EQ(bytesOf(Jislib::sjisTable()), file.mid(29514));
}

TEST(JislibStartup, StaticHolderLoadsTheTablesBeforeMain) {
    const QByteArray file = committedFile();
    EXPECT_TRUE(loadedBeforeMain);
    EXPECT_EQ(bytesOf(gbBeforeMain), file.left(29514));
    EXPECT_EQ(bytesOf(sjisBeforeMain), file.mid(29514));
}

TEST(JislibLoad, LaterConstructionsLeaveTheTablesAlone) {
    const Jislib first;
    const QByteArray marker("ABCD");
    Jislib::loadFrom(spanOf(marker));

    const Jislib second;
    EXPECT_TRUE(Jislib::isLoaded());
    EXPECT_EQ(bytesOf(Jislib::gbTable()).left(4), marker);
    EXPECT_EQ(bytesOf(Jislib::gbTable()).mid(4), QByteArray(29510, '\0'));
}

TEST(JislibLoad, ShortSourceLeavesTheRestZero) {
    const QByteArray full = committedFile();
    // A short load follows a full one, so a stale byte left behind shows up as well.
    for (const int size : {0, 3, 29513, 29514, 29515, 59027, 59028, 59100}) {
        SCOPED_TRACE(size);
        Jislib::loadFrom(spanOf(full));

        QByteArray data = full.left(size);
        if (size > full.size()) data.append(QByteArray(size - full.size(), '\x5A'));
        Jislib::loadFrom(spanOf(data));

        QByteArray expected = data.left(59028);
        expected.append(QByteArray(59028 - expected.size(), '\0'));
        EXPECT_EQ(bytesOf(Jislib::gbTable()), expected.left(29514));
        EXPECT_EQ(bytesOf(Jislib::sjisTable()), expected.mid(29514));
        EXPECT_TRUE(Jislib::isLoaded());
    }
}

TEST(JislibTables, EveryEntryIsACodeOfItsSetOrNoCode) {
    const Tables t = Tables::committed();
    for (int i = 0; i < Jislib::kEntryCount; ++i) {
        SCOPED_TRACE(i);
        const Code gb = entry(t.gb, i);
        const Code sjis = entry(t.sjis, i);
        EXPECT_TRUE(gb == kNoCode || isGb2312DoubleByte(gb));
        EXPECT_TRUE(sjis == kNoCode || isCp932DoubleByte(sjis) || isCp932SingleByte(sjis) ||
                    (i == 0 && sjis == Code{0x80, 0x00}));
        EXPECT_FALSE(gb == kNoCode && sjis == kNoCode);
    }
}

TEST(JislibTables, FirstAndLastEntries) {
    const Tables t = Tables::committed();
    EXPECT_EQ(entry(t.gb, 0), kNoCode);
    EXPECT_EQ(entry(t.sjis, 0), (Code{0x80, 0x00}));
    // U+00A1 to U+00A3: GB2312 has nothing for the inverted "!", Shift-JIS takes "!";
    // GB2312 takes the full-width cent and pound signs.
    EXPECT_EQ(entry(t.gb, 1), kNoCode);
    EXPECT_EQ(entry(t.sjis, 1), (Code{'!', 0x00}));
    EXPECT_EQ(entry(t.gb, 2), (Code{0xA1, 0xE9}));
    EXPECT_EQ(entry(t.sjis, 2), (Code{0x81, 0x91}));
    EXPECT_EQ(entry(t.gb, 3), (Code{0xA1, 0xEA}));
    EXPECT_EQ(entry(t.sjis, 3), (Code{0x81, 0x92}));
    // Full-width yen sign.
    const int last = Jislib::kEntryCount - 1;
    EXPECT_EQ(entry(t.gb, last), (Code{0xA3, 0xA4}));
    EXPECT_EQ(entry(t.sjis, last), (Code{0x81, 0x8F}));
}

TEST(JislibTables, KnownCharactersStandSideBySide) {
    const Tables t = Tables::committed();
    const struct {
        const char* character;
        Code gb;
        Code sjis;
    } cases[] = {
        {"中", {0xD6, 0xD0}, {0x92, 0x86}},
        {"あ", {0xA4, 0xA2}, {0x82, 0xA0}},
        {"ｱ (GB2312 has only the full-width ア)", {0xA5, 0xA2}, {0xB1, 0x00}},
        {"国 (simplified; Shift-JIS has it too)", {0xB9, 0xFA}, {0x8D, 0x91}},
        {"國 (traditional; GB2312 takes 国)", {0xB9, 0xFA}, {0x9A, 0xA0}},
        {"À (Shift-JIS takes the plain letter)", kNoCode, {'A', 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_TRUE(t.indexOf(c.gb, c.sjis).has_value());
    }
}

// Runs of characters that follow each other in Unicode follow each other in both tables.
TEST(JislibTables, EntriesRunInUnicodeOrder) {
    const Tables t = Tables::committed();
    const struct {
        const char* run;
        Code gbFirst;
        Code sjisFirst;
        int length;
    } runs[] = {
        {"Greek capitals U+0391-U+03A1", {0xA6, 0xA1}, {0x83, 0x9F}, 17},
        {"hiragana U+3041-U+3093", {0xA4, 0xA1}, {0x82, 0x9F}, 83},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.run);
        const std::optional<int> start = t.indexOf(r.gbFirst, r.sjisFirst);
        ASSERT_TRUE(start.has_value());
        for (int k = 0; k < r.length; ++k) {
            const Code gb = entry(t.gb, *start + k);
            const Code sjis = entry(t.sjis, *start + k);
            EXPECT_EQ(gb, (Code{r.gbFirst[0], static_cast<std::uint8_t>(r.gbFirst[1] + k)}));
            EXPECT_EQ(sjis, (Code{r.sjisFirst[0], static_cast<std::uint8_t>(r.sjisFirst[1] + k)}));
        }
    }

    // Half-width katakana U+FF61-U+FF9F: single bytes 0xA1-0xDF; GB2312 takes 。 for the first.
    const std::optional<int> katakana = t.indexOf({0xA1, 0xA3}, {0xA1, 0x00});
    ASSERT_TRUE(katakana.has_value());
    for (int k = 0; k < 63; ++k) {
        EXPECT_EQ(entry(t.sjis, *katakana + k), (Code{static_cast<std::uint8_t>(0xA1 + k), 0}));
    }

    // The user-defined area U+E000-U+E757: 0xF040-0xF9FC, trail bytes skipping 0x7F.
    const std::optional<int> userArea = t.indexOf(kNoCode, Code{0xF0, 0x40});
    ASSERT_TRUE(userArea.has_value());
    int k = 0;
    for (int lead = 0xF0; lead <= 0xF9; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const int i = *userArea + k++;
            EXPECT_EQ(entry(t.gb, i), kNoCode);
            EXPECT_EQ(entry(t.sjis, i),
                      (Code{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)}));
        }
    }
}

TEST(JislibGenerator, RegeneratesTheCommittedFileByteForByte) {
    const QString python = QStringLiteral(DBB_PYTHON);
    if (python.isEmpty()) GTEST_SKIP() << "python3 was not found when configuring";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("tables.bin"));

    QProcess generator;
    generator.start(python, {QStringLiteral(DBB_JISLIB_GENERATOR), out});
    ASSERT_TRUE(generator.waitForFinished(60000));
    const QByteArray errors = generator.readAllStandardError();
    if (generator.exitCode() == 2) GTEST_SKIP() << errors.constData();
    ASSERT_EQ(generator.exitCode(), 0) << errors.constData();

    QFile regenerated(out);
    ASSERT_TRUE(regenerated.open(QIODevice::ReadOnly));
    const QByteArray fresh = regenerated.readAll();
    const QByteArray committed = committedFile();
    ASSERT_EQ(fresh.size(), committed.size());
    const auto mismatch = std::mismatch(fresh.begin(), fresh.end(), committed.begin());
    EXPECT_EQ(mismatch.first, fresh.end())
        << "first difference at byte " << (mismatch.first - fresh.begin());
}

}  // namespace
