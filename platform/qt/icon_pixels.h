// The program's icon as pixels, decoded from its PNG images when the program is built, so that
// starting it decodes no image: premultiplied ARGB32, one 32-bit word a pixel, rows packed.
#pragma once

#include <cstdint>
#include <span>

namespace dbb::platform::qt {

struct IconPixels {
    int size;  // width and height
    const std::uint32_t* pixels;
};

// Every size a title bar or task bar shows, smallest first.
std::span<const IconPixels> ProgramIconPixels();

}  // namespace dbb::platform::qt
