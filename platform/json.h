// A text as a JSON string, for what the program writes for a reader in another language (the
// browser's page, a test in Python).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dbb::platform {

inline std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace dbb::platform
