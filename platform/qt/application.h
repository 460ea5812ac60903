// What the Qt face needs of the application object before the first window: the font
// configuration, the program's icon, the font faces the layouts name and the default font. The
// program's main, its start-up benchmark and the Qt tests call it alike, so that they all draw the
// same windows.
#pragma once

#include <QFont>

#include "platform/layout.h"

namespace dbb::platform::qt {

// Before the QApplication: the program's own font configuration when it finds the windows'
// faces, the system's otherwise (see font_configuration.h). Later calls do nothing.
void SetUpFontConfiguration();

// Call once the QApplication exists; calling it again is harmless.
void SetUpApplication();

// The layouts name the Windows Chinese faces 宋体 and 楷体_GB2312; a Linux desktop has neither,
// so they are mapped onto free faces of the same style (Debian's fonts-arphic-uming and
// fonts-arphic-ukai) instead of falling back to a sans-serif face. Part of SetUpApplication.
void InstallFontSubstitutions();

// A layout's font as a Qt font: face, character height in pixels, bold, underline.
QFont QtFont(const Font& font);

}  // namespace dbb::platform::qt
