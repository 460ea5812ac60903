/*
 * Supplies one shared receiver, built on first call, that ignores reports.
 */
#include "platform/built_ahead.h"

namespace dbb::platform {

WindowEvents& NobodysEvents() {
    static Unowned nobody;
    return nobody;
}

}  // namespace dbb::platform
