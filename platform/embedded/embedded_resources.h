// The program's resources for a face without resources of its own (the headless face, the
// browser's): compiled-in byte arrays, generated at build time from the same files the native
// faces put into their executables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dbb::platform {

struct EmbeddedResource {
    std::string_view type;
    std::string_view name;
    const std::uint8_t* data;
    std::size_t size;
};

std::span<const EmbeddedResource> EmbeddedResources();

// The bytes of the resource of that type and name; none if there is no such resource.
std::optional<std::vector<std::uint8_t>> ReadEmbeddedResource(std::string_view type,
                                                              std::string_view name);

}  // namespace dbb::platform
