// The headless face's code page and resources: code page 936 from our own table, and the
// program's resources compiled in as byte arrays.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cp936.h"
#include "platform/cp936_table.h"
#include "platform/face.h"
#include "platform/headless/embedded_resources.h"

namespace dbb::platform {

// Our own table rather than the C library's converter: some C libraries (Emscripten's) have no
// Chinese code page at all.
int Cp936Bytes(char32_t character) {
    return Cp936TableBytes(character);
}

std::optional<std::vector<std::uint8_t>> ReadResource(std::string_view type,
                                                      std::string_view name) {
    const auto resources = EmbeddedResources();
    const auto found =
        std::find_if(resources.begin(), resources.end(), [&](const EmbeddedResource& resource) {
            return resource.type == type && resource.name == name;
        });
    if (found != resources.end()) {
        return std::vector<std::uint8_t>(found->data, found->data + found->size);
    }
    return std::nullopt;
}

}  // namespace dbb::platform
