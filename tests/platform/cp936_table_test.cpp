// The table of code page 936 against the converter it was made from: glibc's CP936, for every
// code point, and Windows' additions, which glibc lacks.
#include "platform/cp936_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstdio>
#include <string>

namespace dbb::platform {
namespace {

// glibc's converter, one character at a time.
class Glibc {
  public:
    Glibc() : handle_(iconv_open("CP936", "UTF-32LE")) {}
    ~Glibc() {
        if (Valid()) iconv_close(handle_);
    }
    Glibc(const Glibc&) = delete;
    Glibc& operator=(const Glibc&) = delete;

    bool Valid() const {
        // iconv_open's documented failure value.
        return handle_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
    }

    // The length of the character's code; -1 where it has none. glibc writes nothing for the
    // tag characters, which it drops: those have no code either.
    int Bytes(char32_t character) {
        std::array<char, 4> in{};
        for (std::size_t i = 0; i < in.size(); ++i) {
            in[i] = static_cast<char>((character >> (8 * i)) & 0xFF);
        }
        std::array<char, 8> out{};
        char* from = in.data();
        char* to = out.data();
        std::size_t fromLeft = in.size();
        std::size_t toLeft = out.size();
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(handle_, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
            return -1;
        }
        const auto bytes = static_cast<int>(out.size() - toLeft);
        return bytes > 0 ? bytes : -1;
    }

  private:
    iconv_t handle_;
};

bool WindowsAddition(char32_t character) {
    return (character >= 0xE000 && character <= 0xE864) || character == 0xF8F5;
}

std::string Named(char32_t character) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(character));
    return name.data();
}

TEST(Cp936TableBytes, IsGlibcsCodePage936ForEveryCodePoint) {
    Glibc glibc;
    ASSERT_TRUE(glibc.Valid()) << "this C library has no CP936 converter";
    // The first few differences, each with both answers.
    std::string differences;
    int differing = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || WindowsAddition(c)) continue;
        const int table = Cp936TableBytes(c);
        const int expected = glibc.Bytes(c);
        if (table != expected && ++differing <= 20) {
            differences += Named(c) + ": table " + std::to_string(table) + ", glibc " +
                           std::to_string(expected) + "\n";
        }
    }
    EXPECT_EQ(differing, 0) << differences;
}

TEST(Cp936TableBytes, HasWindowsCodesThatGlibcLacks) {
    Glibc glibc;
    ASSERT_TRUE(glibc.Valid()) << "this C library has no CP936 converter";
    for (char32_t c = 0xE000; c <= 0xE864; ++c) {
        EXPECT_EQ(Cp936TableBytes(c), 2) << Named(c);
        EXPECT_EQ(glibc.Bytes(c), -1) << Named(c);
    }
    EXPECT_EQ(Cp936TableBytes(0xF8F5), 1);
    EXPECT_EQ(glibc.Bytes(0xF8F5), -1);
}

TEST(Cp936TableBytes, HasNoCodeForSurrogatesOrNumbersPastUnicode) {
    for (const char32_t c : {0xD800U, 0xDBFFU, 0xDC00U, 0xDFFFU, 0x110000U, 0xFFFFFFFFU}) {
        EXPECT_EQ(Cp936TableBytes(c), -1) << Named(c);
    }
}

}  // namespace
}  // namespace dbb::platform
