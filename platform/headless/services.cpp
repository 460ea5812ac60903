// The headless face's code page and resources: glibc's converter for code page 936, and the
// program's resources compiled in as byte arrays.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cp936.h"
#include "platform/face.h"
#include "platform/headless/embedded_resources.h"

namespace dbb::platform {

namespace {

// One converter for the life of the process; it is reset before every character.
class Converter {
  public:
    Converter() : handle_(iconv_open("CP936", "UTF-32LE")) {}
    ~Converter() {
        if (Valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const {
        // iconv_open's documented failure value.
        return handle_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
    }

    int Bytes(char32_t character) {
        char in[4] = {static_cast<char>(character & 0xFF),
                      static_cast<char>((character >> 8) & 0xFF),
                      static_cast<char>((character >> 16) & 0xFF),
                      static_cast<char>((character >> 24) & 0xFF)};
        char out[8];
        char* from = in;
        char* to = out;
        std::size_t fromLeft = sizeof in;
        std::size_t toLeft = sizeof out;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(handle_, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
            return -1;
        }
        const auto bytes = static_cast<int>(sizeof out - toLeft);
        // glibc writes nothing for a few characters it drops: those have no code either.
        return bytes > 0 ? bytes : -1;
    }

  private:
    iconv_t handle_;
};

}  // namespace

int Cp936Bytes(char32_t character) {
    // Windows' code page 936 gives its user-defined area and the codes no character took to
    // U+E000..U+E864, and the byte 0xFF to U+F8F5; glibc's has no code for them.
    if (character >= 0xE000 && character <= 0xE864) return 2;
    if (character == 0xF8F5) return 1;
    static Converter converter;
    if (!converter.Valid()) return character < 0x80 ? 1 : 2;
    return converter.Bytes(character);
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
