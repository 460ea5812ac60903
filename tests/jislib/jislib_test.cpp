/*
 * Checks the pair of parallel character-code tables that Jislib holds, and the committed file they
 * come from. The file is read from disk as the reference and compared with the embedded resource,
 * with what the holder loads, and with the output of the generator script. The holder's tables are
 * shared by the whole program, and some tests overwrite them through loadFrom. For that reason the
 * startup test uses snapshots taken before main, and the tests of table contents split the file
 * themselves instead of asking the holder.
 */
#include "jislib/jislib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/face.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

using dbb::Jislib;
using Bytes = std::vector<std::uint8_t>;
using Code = std::array<std::uint8_t, 2>;

// Marks an entry whose character has no code in that set. It cannot be confused with a real
// single-byte "?", which would have 0x00 as its second byte.
constexpr Code kNoCode{'?', '?'};

// Held the way the wizard's unit holds it: a static object, built before main runs. The
// snapshots keep what it loaded, whatever later tests load.
const Jislib staticHolder;
// Dynamic initialisation within one source file follows the order of definition, so this line and
// the two below must stay after staticHolder.
const bool loadedBeforeMain = Jislib::isLoaded();
const Jislib::Table gbBeforeMain = Jislib::gbTable();
const Jislib::Table sjisBeforeMain = Jislib::sjisTable();

// None if the file cannot be opened; an empty file gives an empty vector. Binary mode prevents
// newline translation, which would alter table bytes on Windows.
std::optional<Bytes> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return bytes;
}

// An unreadable file becomes an empty vector, so tests assert the size of 59028 first or run into
// the throwing access in entry().
Bytes committedFile() {
    return readFile(DBB_JISLIB_TABLE_FILE).value_or(Bytes{});
}

// At most `count` bytes of `bytes` from `from` on; none if `from` is past the end.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t count = Bytes().max_size()) {
    if (from >= bytes.size()) return {};
    // The check above keeps this subtraction from wrapping. With 59028 bytes and `from` 29514, the
    // default count is cut to the 29514 bytes that remain.
    const std::size_t taken = std::min(count, bytes.size() - from);
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + taken));
}

// Copies the table into a vector, so that it can be compared with slices of the file.
Bytes bytesOf(const Jislib::Table& table) {
    return Bytes(table.begin(), table.end());
}

// Throws (and so fails the test) rather than reading past a table that is too short.
Code entry(const Bytes& table, int i) {
    // Entries are two bytes wide: entry 3 occupies bytes 6 and 7.
    const std::size_t at = 2 * static_cast<std::size_t>(i);
    return {table.at(at), table.at(at + 1)};
}

// The committed resource, split into its two tables.
struct Tables {
    // The tables are parallel: the same index in both stands for the same character. Each is 29514
    // bytes, so 14757 entries.
    Bytes gb;
    Bytes sjis;

    static Tables committed() {
        const Bytes all = committedFile();
        return {slice(all, 0, Jislib::kTableBytes), slice(all, Jislib::kTableBytes)};
    }

    // Returns the first index where both codes match. One code alone may be ambiguous: 国 and 國
    // share the GB2312 code B9 FA and differ only in Shift-JIS.
    std::optional<int> indexOf(const Code& gbCode, const Code& sjisCode) const {
        for (int i = 0; i < Jislib::kEntryCount; ++i) {
            if (entry(gb, i) == gbCode && entry(sjis, i) == sjisCode) return i;
        }
        return std::nullopt;
    }
};

// Both bounds are inclusive.
bool in(std::uint8_t byte, int low, int high) {
    return byte >= low && byte <= high;
}

bool isGb2312DoubleByte(Code c) {
    return in(c[0], 0xA1, 0xF7) && in(c[1], 0xA1, 0xFE);
}

// Lead bytes come in two ranges because 0xA1-0xDF between them are single-byte half-width
// katakana. Trail bytes skip 0x7F.
bool isCp932DoubleByte(Code c) {
    return (in(c[0], 0x81, 0x9F) || in(c[0], 0xE0, 0xFC)) &&
           (in(c[1], 0x40, 0x7E) || in(c[1], 0x80, 0xFC));
}

// A single-byte code fills its entry with a zero second byte.
bool isCp932SingleByte(Code c) {
    return c[1] == 0x00 && (in(c[0], 0x21, 0x7E) || in(c[0], 0xA1, 0xDF));
}

// A fresh directory under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
  public:
    // Does not throw on a file system error: it leaves path_ empty, and callers must ask isValid()
    // before using the path.
    TemporaryDirectory() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) return;
        std::random_device seed;
        std::mt19937_64 random(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                base / ("dbb-jislib-test-" + std::to_string(random()));
            // True only if the directory was newly made, so the destructor can never delete one
            // that existed before. False without an error means the name is taken, and the loop
            // tries another.
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
            if (error) return;
        }
    }
    ~TemporaryDirectory() {
        // An empty path means nothing was created, so there is nothing to remove.
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would have a second destructor remove the same directory.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    bool isValid() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// One argument of a command line for the system's shell.
std::string quoted(const std::string& argument) {
#ifdef _WIN32
    return '"' + argument + '"';
#else
    // Inside single quotes a POSIX shell expands nothing. A quote in the argument closes the
    // string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : argument) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
#endif
}

// Runs a command line through the system's shell; its exit code, or none if it did not exit.
std::optional<int> run(const std::string& commandLine) {
#ifdef _WIN32
    // cmd /c drops the outermost quotes of its command.
    const int status = std::system(('"' + commandLine + '"').c_str());
    if (status == -1) return std::nullopt;
    return status;
#else
    const int status = std::system(commandLine.c_str());
    // On POSIX the result is a wait status, not an exit code. It is decoded only after a normal
    // exit; a shell killed by a signal gives none.
    if (status == -1 || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
#endif
}

TEST(JislibResource, TheFaceCarriesTheCommittedFileAndTheHolderSplitsItInTwoHalves) {
    const Bytes file = committedFile();
    ASSERT_EQ(file.size(), 59028u);
    ASSERT_EQ(Jislib::kTableBytes, 29514);

    const std::optional<Bytes> resource = dbb::platform::ReadResource("FILE1", "SRC1");
    ASSERT_TRUE(resource.has_value());
    EXPECT_EQ(*resource, file);

    // Fills the tables with something else first. Otherwise the holder's startup load could make
    // the comparison pass even if loadResource did nothing.
    Jislib::loadFrom(Bytes(7, 0x5A));
    Jislib::loadResource();
    EXPECT_TRUE(Jislib::isLoaded());
    EXPECT_EQ(bytesOf(Jislib::gbTable()), slice(file, 0, 29514));
    EXPECT_EQ(bytesOf(Jislib::sjisTable()), slice(file, 29514));
}

TEST(JislibResource, NoResourceOfAnotherTypeOrName) {
    EXPECT_FALSE(dbb::platform::ReadResource("FILE1", "SRC2").has_value());
    EXPECT_FALSE(dbb::platform::ReadResource("FILE2", "SRC1").has_value());
    // Type and name swapped: the order of the two arguments matters.
    EXPECT_FALSE(dbb::platform::ReadResource("SRC1", "FILE1").has_value());
    EXPECT_FALSE(dbb::platform::ReadResource("RCDATA", "SRC1").has_value());
    EXPECT_FALSE(dbb::platform::ReadResource("FILE1", "").has_value());
    EXPECT_FALSE(dbb::platform::ReadResource("", "").has_value());
}

TEST(JislibStartup, StaticHolderLoadsTheTablesBeforeMain) {
    const Bytes file = committedFile();
    ASSERT_EQ(file.size(), 59028u);
    EXPECT_TRUE(loadedBeforeMain);
    // Compares the snapshots, since another test may already have replaced the live tables.
    EXPECT_EQ(bytesOf(gbBeforeMain), slice(file, 0, 29514));
    EXPECT_EQ(bytesOf(sjisBeforeMain), slice(file, 29514));
}

TEST(JislibLoad, LaterConstructionsLeaveTheTablesAlone) {
    const Jislib first;
    const Bytes marker{'A', 'B', 'C', 'D'};
    Jislib::loadFrom(marker);

    // The tables are already loaded, so this construction must not bring the resource back over
    // the marker.
    const Jislib second;
    EXPECT_TRUE(Jislib::isLoaded());
    EXPECT_EQ(slice(bytesOf(Jislib::gbTable()), 0, 4), marker);
    // The 4 marker bytes leave 29514 - 4 = 29510 zero bytes in the first table.
    EXPECT_EQ(slice(bytesOf(Jislib::gbTable()), 4), Bytes(29510, 0));
    EXPECT_EQ(bytesOf(Jislib::sjisTable()), Bytes(29514, 0));
}

TEST(JislibLoad, ShortSourceLeavesTheRestZero) {
    const Bytes full = committedFile();
    ASSERT_EQ(full.size(), 59028u);
    // A short load follows a full one, so a stale byte left behind shows up as well.
    for (const std::size_t size : {0u, 3u, 29513u, 29514u, 29515u, 59027u, 59028u, 59100u}) {
        SCOPED_TRACE(size);
        Jislib::loadFrom(full);

        Bytes data = slice(full, 0, size);
        // The surplus gets a filler value, which must appear in neither table.
        if (size > full.size()) data.resize(size, 0x5A);
        Jislib::loadFrom(data);

        // What the tables should hold: the first 59028 bytes of the data, padded with zeros.
        Bytes expected = slice(data, 0, 59028);
        expected.resize(59028, 0);
        EXPECT_EQ(bytesOf(Jislib::gbTable()), slice(expected, 0, 29514));
        EXPECT_EQ(bytesOf(Jislib::sjisTable()), slice(expected, 29514));
        // Even an empty source counts as loaded.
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
        // An entry must have a code in at least one of the two sets.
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
        // Checks that the pair exists, not where it stands.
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
        // Only the trail byte counts up. For hiragana the last step is k = 82, giving A4 F3 and 82
        // F1, so neither code leaves its lead byte.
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
    // 0xA1 to 0xDF is 63 codes. Only the Shift-JIS side is checked in this run.
    for (int k = 0; k < 63; ++k) {
        EXPECT_EQ(entry(t.sjis, *katakana + k), (Code{static_cast<std::uint8_t>(0xA1 + k), 0}));
    }

    // The user-defined area U+E000-U+E757: 0xF040-0xF9FC, trail bytes skipping 0x7F.
    const std::optional<int> userArea = t.indexOf(kNoCode, Code{0xF0, 0x40});
    ASSERT_TRUE(userArea.has_value());
    int k = 0;
    // Each lead byte has 188 trail bytes, so ten of them cover 1880 entries, the length of
    // U+E000-U+E757.
    for (int lead = 0xF0; lead <= 0xF9; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            // k advances only for trail bytes that are used, so entries stay contiguous across the
            // gap: F0 7E is at k = 62 and F0 80 at k = 63.
            const int i = *userArea + k++;
            EXPECT_EQ(entry(t.gb, i), kNoCode);
            EXPECT_EQ(entry(t.sjis, i),
                      (Code{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)}));
        }
    }
}

TEST(JislibGenerator, RegeneratesTheCommittedFileByteForByte) {
    const std::string python = DBB_PYTHON;
    // Empty when the configuration found no python3.
    // cppcheck-suppress knownConditionTrueFalse
    if (python.empty()) GTEST_SKIP() << "python3 was not found when configuring";
    // Removed with its contents when the test returns, including by a skip or a failed assertion.
    const TemporaryDirectory dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path out = dir.path() / "tables.bin";
    const std::filesystem::path errorsFile = dir.path() / "stderr.txt";

    const std::optional<int> exitCode =
        run(quoted(python) + " " + quoted(DBB_JISLIB_GENERATOR) + " " + quoted(out.string()) +
            " 2>" + quoted(errorsFile.string()));
    // Read before the exit code is judged, so each failure or skip below can show what the
    // generator printed.
    const Bytes errorBytes = readFile(errorsFile).value_or(Bytes{});
    const std::string errors(errorBytes.begin(), errorBytes.end());
    ASSERT_TRUE(exitCode.has_value()) << "the generator did not run to its end\n" << errors;
    // Exit code 2 skips the test with the generator's own message; any other non-zero code fails
    // it.
    if (*exitCode == 2) GTEST_SKIP() << errors;
    ASSERT_EQ(*exitCode, 0) << errors;

    const std::optional<Bytes> fresh = readFile(out);
    ASSERT_TRUE(fresh.has_value());
    const Bytes committed = committedFile();
    // Must come before std::mismatch, which takes no end for the second range and would read past
    // a shorter committed file.
    ASSERT_EQ(fresh->size(), committed.size());
    const auto mismatch = std::mismatch(fresh->begin(), fresh->end(), committed.begin());
    EXPECT_EQ(mismatch.first, fresh->end())
        << "first difference at byte " << (mismatch.first - fresh->begin());
}

}  // namespace
