// The layouts name the Windows Chinese faces 宋体 and 楷体_GB2312; a Linux desktop has
// neither, so they are mapped onto free fonts of the same style (Debian's fonts-arphic-uming
// and fonts-arphic-ukai) instead of falling back to a sans-serif face.
#pragma once

#include <QFont>
#include <QString>

namespace dbb {

// The face names as the layouts give them.
inline const QString kSongFamily = QStringLiteral("宋体");
inline const QString kKaiFamily = QStringLiteral("楷体_GB2312");

// Registers the substitutions (宋体/SimSun → AR PL UMing CN, 楷体_GB2312/KaiTi → AR PL UKai CN,
// each followed by a few other Song- or Kai-style free faces). Call once, after the
// QApplication exists and before the first window is built; calling it again is harmless.
void InstallFontSubstitutions();

// A font as a layout table gives it: face, character height in pixels (the layouts'
// negative heights, so -12 is 12), bold or regular.
QFont LayoutFont(const QString& family, int pixelHeight, bool bold = false);

// The windows' default font: 宋体 with 12-pixel characters, regular.
QFont WindowFont();

}  // namespace dbb
