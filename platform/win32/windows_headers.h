// The parts of the Windows SDK the face, its tests and its tools use, in the order the SDK
// needs: <windows.h> before the others.
#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <imm.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>
// clang-format on
