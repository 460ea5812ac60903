// The headless face's code page and resources: code page 936 from our own table, and the
// program's resources compiled in.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cp936.h"
#include "platform/cp936_table.h"
#include "platform/embedded/embedded_resources.h"
#include "platform/face.h"

namespace dbb::platform {

// Our own table rather than the C library's converter: some C libraries (Emscripten's) have no
// Chinese code page at all.
int Cp936Bytes(char32_t character) {
    return Cp936TableBytes(character);
}

std::optional<std::vector<std::uint8_t>> ReadResource(std::string_view type,
                                                      std::string_view name) {
    return ReadEmbeddedResource(type, name);
}

}  // namespace dbb::platform
