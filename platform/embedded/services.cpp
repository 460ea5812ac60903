// What a face takes from the system, for the faces that run without one (the headless face, the
// browser's): code page 936 counted by the program's own table, since some C libraries
// (Emscripten's) have no Chinese code page at all, and the program's resources compiled in.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cp936.h"
#include "platform/cp936_table.h"
#include "platform/face.h"

extern const std::uint8_t kCodeTables[];
extern const std::size_t kCodeTablesSize;

namespace dbb::platform {

namespace {

struct EmbeddedResource {
    std::string_view type;
    std::string_view name;
    const std::uint8_t* data;
    std::size_t size;
};

}  // namespace

int Cp936Bytes(char32_t character) {
    return Cp936TableBytes(character);
}

std::optional<std::vector<std::uint8_t>> ReadResource(std::string_view type,
                                                      std::string_view name) {
    // The code tables, as the Windows program carries them: type FILE1, name SRC1.
    static const std::array<EmbeddedResource, 1> resources{{
        {"FILE1", "SRC1", kCodeTables, kCodeTablesSize},
    }};
    const EmbeddedResource* const found =
        std::find_if(resources.begin(), resources.end(), [&](const EmbeddedResource& resource) {
            return resource.type == type && resource.name == name;
        });
    if (found == resources.end()) return std::nullopt;
    return std::vector<std::uint8_t>(found->data, found->data + found->size);
}

}  // namespace dbb::platform
