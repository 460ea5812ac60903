/*
 * Converts text between UTF-8, UTF-16 and UTF-32, putting U+FFFD in place of whatever is malformed
 * instead of failing. Utf32 is the one decoder of UTF-8, and Utf16 builds on its checked output;
 * both Utf8 overloads encode through AppendUtf8, which does its own check. No state is kept
 * between calls, and empty input gives an empty string.
 */
#include "platform/utf.h"

namespace dbb::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

std::u32string Utf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // A stray continuation byte or an impossible lead leaves length at 0; a sequence cut off
        // by the end of the text fails here too, before its missing bytes are read.
        bool valid = length > 0 && at + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[at + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length, so that overlong forms
        // are refused: C0 80 decodes to 0, below 0x80.
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < kShortest[length] || c > 0x10FFFF || IsSurrogate(c))) valid = false;
        out += valid ? c : kReplacement;
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still found; a cut-off E4 BD gives two U+FFFD.
        at += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (char32_t c : Utf32(utf8)) {
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the top bits 0x3D give D83D, the low ten 0x200 give
            // DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8(std::u16string_view utf16) {
    std::string out;
    // Three bytes a unit is the most needed, as a surrogate pair takes four for its two units.
    out.reserve(utf16.size() * 3);
    for (std::size_t at = 0; at < utf16.size(); ++at) {
        const char16_t c = utf16[at];
        if (c >= 0xD800 && c <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
            utf16[at + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                                (static_cast<char32_t>(utf16[at + 1]) - 0xDC00));
            ++at;
        } else {
            // An unpaired surrogate arrives here as it is, and AppendUtf8 turns it into U+FFFD.
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string Utf8(std::u32string_view utf32) {
    std::string out;
    out.reserve(utf32.size() * 3);
    for (char32_t c : utf32) AppendUtf8(out, c);
    return out;
}

}  // namespace dbb::platform
