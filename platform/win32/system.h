// What the Win32 face takes from Windows for the whole process.
#pragma once

namespace dbb::platform::win32 {

// Readies COM for this thread, apartment-threaded as the shell and the accessibility services
// want it; only the first call does anything.
void UseCom();

}  // namespace dbb::platform::win32
