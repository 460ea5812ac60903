/*
 * Builds the two shared helpers of WindowEvents on its virtual methods, so whatever a window
 * overrides decides the outcome.
 */
#include "platform/face.h"

#include <utility>

namespace dbb::platform {

GuardedChange WindowEvents::GuardChange(ControlId box, std::u16string_view before,
                                        std::u16string_view after) {
    const TextChange change = ChangeBetween(before, after);
    // Empty for a pure deletion, which is still put to Inserting.
    const std::u16string_view inserted = after.substr(change.start, change.inserted);
    std::optional<std::u16string> allowed =
        Inserting(box, before, inserted, change.start, change.removed);
    if (!allowed) return {.setByWindow = true, .start = 0, .span = 0, .kept = {}};
    // Start and span are positions in the text after the change, not before it.
    return {.setByWindow = false,
            .start = change.start,
            .span = change.inserted,
            .kept = std::move(*allowed)};
}

bool WindowEvents::CommandKeyDown(ControlId focused, const KeyChord& chord) {
    if (!TakesKey(focused, chord)) return false;
    KeyPressed(focused, chord);
    return true;
}

}  // namespace dbb::platform
