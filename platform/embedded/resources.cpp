/*
 * Serves the compiled-in resources from a fixed table: EmbeddedResources exposes it and
 * ReadEmbeddedResource searches it by exact type and name.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/embedded/embedded_resources.h"

extern const std::uint8_t kCodeTables[];
extern const std::size_t kCodeTablesSize;

namespace dbb::platform {

std::span<const EmbeddedResource> EmbeddedResources() {
    // The code tables, as the Windows program carries them: type FILE1, name SRC1.
    static const std::array<EmbeddedResource, 1> resources{{
        {"FILE1", "SRC1", kCodeTables, kCodeTablesSize},
    }};
    // The span points into the static array, so it stays valid after the call returns.
    return resources;
}

std::optional<std::vector<std::uint8_t>> ReadEmbeddedResource(std::string_view type,
                                                              std::string_view name) {
    const auto resources = EmbeddedResources();
    const auto found =
        std::find_if(resources.begin(), resources.end(), [&](const EmbeddedResource& resource) {
            return resource.type == type && resource.name == name;
        });
    if (found == resources.end()) return std::nullopt;
    // Copies the bytes, so the caller owns the result and may change it without touching the
    // compiled-in array.
    return std::vector<std::uint8_t>(found->data, found->data + found->size);
}

}  // namespace dbb::platform
