// The layouts name the Windows Chinese faces 宋体 and 楷体_GB2312; a Linux desktop has
// neither, so they are mapped onto free fonts of the same style (Debian's fonts-arphic-uming
// and fonts-arphic-ukai) instead of falling back to a sans-serif face.
#pragma once

#include "wizard/window_font.h"

namespace dbb {

// Registers the substitutions (宋体/SimSun → AR PL UMing CN, 楷体_GB2312/KaiTi → AR PL UKai CN,
// each followed by a few other Song- or Kai-style free faces). Call once, after the
// QApplication exists and before the first window is built; calling it again is harmless.
void InstallFontSubstitutions();

}  // namespace dbb
