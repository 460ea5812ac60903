// What the browser face takes from no system: a browser has no code page 936 of its own, so the
// program's table counts it.
#include "platform/cp936.h"
#include "platform/cp936_table.h"

namespace dbb::platform {

int Cp936Bytes(char32_t character) {
    return Cp936TableBytes(character);
}

}  // namespace dbb::platform
