#include "jislib/jislib.h"

#include <algorithm>
#include <stdexcept>

#include "platform/face.h"

namespace dbb {

// Zero-initialised before any dynamic initialisation, so a static holder may load into them.
Jislib::Table Jislib::gb_{};
Jislib::Table Jislib::sjis_{};
bool Jislib::loaded_ = false;

namespace {

// Takes what the source still holds, up to one table.
std::span<const std::uint8_t> readInto(std::span<const std::uint8_t> source, Jislib::Table& table) {
    const auto taken = source.first(std::min<std::size_t>(source.size(), table.size()));
    std::copy(taken.begin(), taken.end(), table.begin());
    return source.subspan(taken.size());
}

}  // namespace

Jislib::Jislib() {
    if (!loaded_) loadResource();
}

void Jislib::loadResource() {
    const auto bytes = platform::ReadResource(kResourceType, kResourceName);
    if (!bytes) throw std::runtime_error("Resource SRC1 not found");
    loadFrom(*bytes);
}

void Jislib::loadFrom(std::span<const std::uint8_t> source) {
    gb_.fill(0);
    sjis_.fill(0);
    readInto(readInto(source, gb_), sjis_);
    loaded_ = true;
}

}  // namespace dbb
