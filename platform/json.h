// A text as a JSON string, for what the program writes for a reader in another language (the
// browser's page, a test in Python).
#pragma once

#include <string>
#include <string_view>

namespace dbb::platform {

// Appends `text` as a JSON string: a control character as \u00XX, a quote or a backslash
// escaped.
inline void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto unit = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (unit < 0x20) {
            out += "\\u00";
            out += kHex[unit >> 4];
            out += kHex[unit & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

inline std::string JsonString(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    AppendJsonString(quoted, text);
    return quoted;
}

}  // namespace dbb::platform
