// The program's resources as the headless face carries them: compiled-in byte arrays, generated
// at build time from the same files the native faces put into their executables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dbb::platform {

struct EmbeddedResource {
    std::string_view type;
    std::string_view name;
    const std::uint8_t* data;
    std::size_t size;
};

std::span<const EmbeddedResource> EmbeddedResources();

}  // namespace dbb::platform
