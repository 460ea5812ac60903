#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/headless/embedded_resources.h"

extern const std::uint8_t kCodeTables[];
extern const std::size_t kCodeTablesSize;

namespace dbb::platform {

std::span<const EmbeddedResource> EmbeddedResources() {
    // The code tables, as the Windows program carries them: type FILE1, name SRC1.
    static const std::array<EmbeddedResource, 1> resources{{
        {"FILE1", "SRC1", kCodeTables, kCodeTablesSize},
    }};
    return resources;
}

}  // namespace dbb::platform
