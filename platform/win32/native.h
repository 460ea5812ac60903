// The native side of a Win32 face window, for the face's own tests and tools.
#pragma once

#include "platform/face.h"
#include "platform/win32/windows_headers.h"

namespace dbb::platform::win32 {

// The control's window (0: the form); the window must come from the Win32 face.
HWND NativeHandle(FaceWindow& window, ControlId control);
// The tooltip that tells about a refused character; none before the first.
HWND NoticeTip(FaceWindow& window);
// The face window whose form is `form`; none for another window.
FaceWindow* FaceOf(HWND form);
// The height of a line in the control's own font, as an edit control lays out its lines.
int LineHeight(HWND control);
// The DPI the window is laid out for.
UINT LayoutDpi(FaceWindow& window);
// One step of the window that PrepareWhileIdle builds ahead, taken as the message loop takes it:
// only while no message waits. False when there was no step to take.
bool StepAhead();

}  // namespace dbb::platform::win32
