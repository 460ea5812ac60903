// The fonts the layouts name, as Qt fonts.
#pragma once

#include <QFont>
#include <QString>

namespace dbb {

// The face names as the layouts give them; InstallFontSubstitutions maps them onto free faces.
inline const QString kSongFamily = QStringLiteral("宋体");
inline const QString kKaiFamily = QStringLiteral("楷体_GB2312");

// A font as a layout table gives it: face, character height in pixels (the layouts'
// negative heights, so -12 is 12), bold or regular.
QFont LayoutFont(const QString& family, int pixelHeight, bool bold = false);

// The windows' default font: 宋体 with 12-pixel characters, regular.
QFont WindowFont();

}  // namespace dbb
