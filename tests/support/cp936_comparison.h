// A face's converter held against the program's own table of code page 936, code point by code
// point: the table is what a face without a converter of its own counts with, so the two must
// agree wherever a member can type.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp936.h"
#include "platform/cp936_table.h"

namespace dbb::test_support {

// The whole Basic Multilingual Plane, surrogates included, and a sample beyond it: a stride over
// the other planes with each plane's first and last code points, the emoji faces, the first
// ideographs past GBK, the tag characters (glibc writes nothing for them) and the first number
// past Unicode.
inline std::vector<char32_t> Cp936ComparedCodePoints() {
    std::vector<char32_t> points;
    for (char32_t c = 0; c <= 0xFFFF; ++c) points.push_back(c);
    for (char32_t c = 0x10000; c <= 0x10FFFF; c += 0x101) points.push_back(c);
    for (char32_t plane = 0x10000; plane <= 0x100000; plane += 0x10000) {
        points.push_back(plane);
        points.push_back(plane + 0xFFFF);
    }
    for (char32_t c = 0x1F600; c <= 0x1F64F; ++c) points.push_back(c);
    for (char32_t c = 0x20000; c <= 0x200FF; ++c) points.push_back(c);
    for (char32_t c = 0xE0000; c <= 0xE007F; ++c) points.push_back(c);
    points.push_back(0x110000);
    return points;
}

struct Cp936Difference {
    char32_t character;
    int face;   // the face's Cp936Bytes
    int table;  // Cp936TableBytes
};

inline std::vector<Cp936Difference> Cp936FaceAgainstTable() {
    std::vector<Cp936Difference> differences;
    for (const char32_t c : Cp936ComparedCodePoints()) {
        const int face = platform::Cp936Bytes(c);
        const int table = platform::Cp936TableBytes(c);
        if (face != table) differences.push_back({c, face, table});
    }
    return differences;
}

// One line for each of the first `shown` differences.
inline std::string Described(const std::vector<Cp936Difference>& differences,
                             std::size_t shown = 40) {
    std::string text;
    for (std::size_t i = 0; i < differences.size() && i < shown; ++i) {
        std::array<char, 64> line{};
        std::snprintf(line.data(), line.size(), "U+%04X: face %d, table %d\n",
                      static_cast<unsigned>(differences[i].character), differences[i].face,
                      differences[i].table);
        text += line.data();
    }
    if (differences.size() > shown) {
        text += "and " + std::to_string(differences.size() - shown) + " more\n";
    }
    return text;
}

}  // namespace dbb::test_support
