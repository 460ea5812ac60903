// What the page is told of a window and of each of its rows: one record each, the fields named
// as face_calls.js and face_controls.js read them.
#pragma once

#include "platform/form.h"
#include "platform/layout.h"
#include "platform/web/page.h"

namespace dbb::platform::page {

Record LookRecord(const Look& look);
// The window: its form's row, what the layout says of the window as a whole, and the window's
// commands (buttons on the page beside the window, each with its hint).
Record WindowRecord(const Form& form);
// A row as the page builds it. `stop`: its place in the keyboard's order (from 1), 0 for a
// control that takes the focus only by a click, -1 for any other row.
Record RowRecord(const Form& form, ControlId id, int stop);

}  // namespace dbb::platform::page
