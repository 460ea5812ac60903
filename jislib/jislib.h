#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace dbb {

// Holder of the two parallel code tables (GB2312 and Shift-JIS). The program keeps one static
// instance; constructing it loads the tables from the embedded resource the first time only.
// Nothing reads the tables: the accessors are there for inspection.
class Jislib {
  public:
    static constexpr int kEntryCount = 14757;
    static constexpr int kTableBytes = 2 * kEntryCount;
    // The program's resource that carries them.
    static constexpr const char* kResourceType = "FILE1";
    static constexpr const char* kResourceName = "SRC1";
    using Table = std::array<std::uint8_t, kTableBytes>;

    // Loads the tables unless they are loaded already. Safe during static initialisation.
    // Throws std::runtime_error if the resource is missing.
    Jislib();

    // What the first construction does: opens the resource and loads it.
    static void loadResource();

    // Clears both tables, then copies up to kTableBytes bytes into the first and the following
    // ones into the second; a short source leaves the rest zero. Sets the loaded flag.
    static void loadFrom(std::span<const std::uint8_t> source);

    static bool isLoaded() { return loaded_; }
    static const Table& gbTable() { return gb_; }
    static const Table& sjisTable() { return sjis_; }

  private:
    static Table gb_;
    static Table sjis_;
    static bool loaded_;
};

}  // namespace dbb
